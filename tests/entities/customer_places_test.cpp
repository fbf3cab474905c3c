// The customer's delivery places: the list's add, change and delete through
// the dialog with the places' keys, the map column, the postal code's two
// roads (local tables and the service), the document's caption, a failure that reaches the user,
// and the dialog's save left to the master's transaction.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entities_fixture.h"
#include "platform/forms/scripted_controls.h"
#include "platform/rtl/desktop_opener.h"
#include "registry/customers/cliente_locais_entrega.h"
#include "registry/customers/entidade2_cliente.h"
#include "tests/support/oracle_sql.h"
#include "tests/support/master_close.h"

namespace {

int consultas_cep = 0;  // the service's calls

constexpr const char* kLocais = R"sql(
INSERT INTO "KORVA_FIN.CIDADE" ("ID_CIDADE", "CODIGO", "DESCRICAO", "UF") VALUES (11, 5201108, 'Anápolis', 'GO');
INSERT INTO "KORVA_FIN.CEP" ("CEP", "LOGRADOURO", "CODIGO_CIDADE", "BAIRRO") VALUES ('75023-085', 'Rua Engenheiro Portela', 11, 'Centro');
INSERT INTO "KORVA_FIN.LOCAL_ENTREGA" ("SEQUENCIAL_LOCAL_ENTREGA", "CODIGO_CLIENTE", "CODIGO_LOCAL", "CEP", "ENDERECO", "NUMERO",
  "BAIRRO", "CIDADE", "UF", "TELEFONE") VALUES
  (1, 1, '1', '75023-085', 'RUA ENGENHEIRO PORTELA', '610', 'CENTRO', 'Anápolis', 'GO', '(62) 3324-0001'),
  (2, 1, '2', '74255-220', 'AVENIDA T-9', '2300', 'JARDIM AMÉRICA', 'Goiânia', 'GO', '(62) 3251-0002');
UPDATE "SYS.SEQUENCES" SET "LAST_VALUE" = 10 WHERE "NAME" = 'KORVA_FIN.SQ_LOCAL_ENTREGA';
INSERT INTO "KORVA_VEN.ENTIDADE" ("ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO",
  "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "ATIVA", "DOCUMENTO_TEMPORARIO", "DATA_CADASTRO") VALUES
  (5, 5, 'Joana Pereira', 'F', '123.456.789-09', '1234567', 'Avenida T-9', '500', 'Jardim América', 'Goiânia', 'GO', '74255-220', 1, 0, 45000),
  (6, 6, 'Export Meats Co', 'E', 'X-1234', NULL, '1 Harbour Rd', '1', 'Port', 'Montevideo', 'EX', NULL, 1, 0, 45000);
)sql";

class CustomerPlacesTest : public EntityMasterTest {
 protected:
  void SetUp() override {
    EntityMasterTest::SetUp();
    Sql(kLocais);
  }
  void TearDown() override {
    dialogo_.reset();
    cliente_.reset();
    InstalaConsultasExternas({}, {});
    EntityMasterTest::TearDown();
  }
  TF_Entidade2_Cliente* Customer(int64_t id) {
    Master(id);
    cliente_.reset(NewForm<TF_Entidade2_Cliente>(LibraryApplication(), form));
    return cliente_.get();
  }
  // Shows the customer form on its "Endereços" page and runs `passos` there.
  void Session(const std::function<void(TForm&)>& passos) {
    ui.ExpectModal("F_Entidade2_Cliente", [&](TForm& f) {
      SelectPage(f, "PageControl1", "Endereços");
      passos(f);
      ClickOn(f, "B_Sair");
    });
    cliente_->ShowModal();
  }
  TClienteLocaisEntrega& Places() { return *cliente_->locaisEntrega; }
  TQuery* Rows() { return Places().qryLocalEntrega; }
  // The dialog over the list's current row, unshown.
  TF_Entidade2_Cliente_Local_Entrega* Dialog() {
    dialogo_.reset(NewForm<TF_Entidade2_Cliente_Local_Entrega>(nullptr, cliente_.get(), Places().dsLocalEntrega));
    return dialogo_.get();
  }
  std::string Place(int seq, const std::string& column) {
    return Text("select " + column + " from korva_fin.local_entrega where sequencial_local_entrega = " +
                std::to_string(seq));
  }
  std::unique_ptr<TF_Entidade2_Cliente> cliente_;
  FreedForm<TF_Entidade2_Cliente_Local_Entrega> dialogo_;
};

// Add, change and delete from the list: the new place writes the number its
// row drew (key and place number alike), a change and a delete find their
// own row by it, and the list stands on the place the dialog left.
TEST_F(CustomerPlacesTest, AddChangeDeleteKeepTheirKeys) {
  Customer(1);
  ASSERT_EQ(2, Rows()->RecordCount());
  Session([&](TForm& f) {
    ui.ExpectModal("F_Entidade2_Cliente_Local_Entrega", [&](TForm& d) {
      EXPECT_EQ("Local de entrega", d.Caption());
      TypeInto(d, "dbeCEP", "74255-220");
      TypeInto(d, "DBENUMERO", "77");
      TypeInto(d, "dbeTelefone", "(62) 3251-0003");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "SpeedButton2");
    EXPECT_EQ("1", Place(11, "codigo_cliente"));
    EXPECT_EQ("11", Place(11, "codigo_local"));
    EXPECT_EQ("Avenida T-9", Place(11, "endereco"));
    EXPECT_EQ("Goiânia", Place(11, "cidade"));
    EXPECT_EQ("10", Place(11, "codigo_cidade"));
    EXPECT_EQ(3, Rows()->RecordCount());
    EXPECT_EQ("11", Rows()->FieldByName("CODIGO_LOCAL")->AsString());

    ui.ExpectModal("F_Entidade2_Cliente_Local_Entrega", [&](TForm& d) {
      TypeInto(d, "dbeTelefone", "(62) 3251-9999");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "SpeedButton4");  // the new place, where the list stands
    EXPECT_EQ("(62) 3251-9999", Place(11, "telefone"));
    EXPECT_EQ("(62) 3251-0002", Place(2, "telefone"));

    ChooseRow(f, "view_LocalEntrega", "CODIGO_LOCAL", Variant(std::string("1")));
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    ClickOn(f, "SpeedButton5");
    EXPECT_EQ(0, Count("select count(*) from korva_fin.local_entrega where sequencial_local_entrega = 1"));
    EXPECT_EQ(2, Count("select count(*) from korva_fin.local_entrega where codigo_cliente = 1"));
    EXPECT_EQ(2, Rows()->RecordCount());
  });
}

// The list's map column opens the map of the place clicked; a place without
// coordinates says so and opens nothing.
TEST_F(CustomerPlacesTest, MapColumnOpensThePlacesMap) {
  Sql("UPDATE \"KORVA_FIN.LOCAL_ENTREGA\" SET \"LATITUDE\" = '-16.3281', \"LONGITUDE\" = '-48.9534' "
      "WHERE \"SEQUENCIAL_LOCAL_ENTREGA\" = 2");
  std::vector<std::string> abertos;
  const TAbridorArquivo antes = DefineAbridorArquivo([&](const std::string& alvo) { abertos.push_back(alvo); });
  Customer(1);
  Session([&](TForm&) {
    TDBGrid* lista = Places().view_LocalEntrega;
    const int mapa = Places().view_LocalEntregaLocalizacao->Index();
    EXPECT_EQ("Visualizar Localização", lista->TitleCaptions().back());
    EXPECT_EQ("Ver no mapa", lista->Rows().front().back());
    ui.ExpectDialog("precisam estar informados", mrOk);
    lista->UserCellClick(1, mapa);
    lista->UserCellClick(2, mapa);
    lista->UserCellClick(2, 0);  // another column opens nothing
  });
  DefineAbridorArquivo(antes);
  EXPECT_EQ(std::vector<std::string>{"https://www.google.com/maps/search/?api=1&query=-16.3281%2C-48.9534"}, abertos);
}

// A customer without places: the delete says so and opens nothing.
TEST_F(CustomerPlacesTest, DeletingFromAnEmptyListOpensNothing) {
  Sql("DELETE FROM \"KORVA_FIN.LOCAL_ENTREGA\"");
  Customer(1);
  Session([&](TForm& f) {
    ui.ExpectDialog("Não existe nenhum registro para ser excluído!", IDOK);
    ClickOn(f, "SpeedButton5");
  });
}

// The database refuses a delete: the user reads why, the place stays listed
// and stored.
TEST_F(CustomerPlacesTest, ARefusedDeleteReachesTheUser) {
  RunOracleDdl(*host,
               "CREATE TRIGGER korva_fin.t_recusa_local BEFORE DELETE ON korva_fin.local_entrega "
               "FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20001, 'local recusado no teste'); END;");
  Customer(1);
  Session([&](TForm& f) {
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    ui.ExpectModal("F_Erro", [](TForm& erro) {
      EXPECT_NE(std::string::npos, FindControl<TMemo>(erro, "Memo1").Text().find("local recusado no teste"));
      ClickOn(erro, "SpeedButton1");
    });
    ClickOn(f, "SpeedButton5");
  });
  EXPECT_EQ(2, Count("select count(*) from korva_fin.local_entrega where codigo_cliente = 1"));
  EXPECT_EQ(2, Rows()->RecordCount());
}

// The local tables: a known code gives the city; an unknown one warns and
// leaves the city the place had, a new place and a changed one alike (never
// another party's), unless the company wants it emptied.
TEST_F(CustomerPlacesTest, PostalCodeFromTheLocalTables) {
  struct Case {
    const char* nome;
    bool novo;
    const char* cep;
    bool esvazia;  // APROVACAO_LIMITE_CREDITO = 1
    const char* cidade;
    bool aviso;
  };
  const Case cases[] = {
      {"alterado, conhecido", false, "74255-220", false, "Goiânia", false},
      {"alterado, desconhecido", false, "11111-111", false, "Anápolis", true},
      {"alterado, desconhecido, esvazia", false, "11111-111", true, "<null>", true},
      {"novo, desconhecido", true, "11111-111", false, "Pirenópolis", true},
      {"novo, desconhecido, esvazia", true, "11111-111", true, "<null>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    Sql(std::string("UPDATE \"KORVA.CONFIG_KORVA\" SET \"APROVACAO_LIMITE_CREDITO\" = ") + (c.esvazia ? "1" : "0"));
    Customer(1);
    ASSERT_TRUE(Rows()->Locate("CODIGO_LOCAL", Variant(std::string("1"))));
    if (c.novo) {
      Rows()->Append();
      Rows()->FieldByName("CIDADE")->SetAsString("Pirenópolis");
    } else {
      Rows()->Edit();
    }
    Rows()->FieldByName("CEP")->SetAsString(c.cep);
    Rows()->FieldByName("ENDERECO")->Clear();
    if (c.aviso) ui.ExpectDialog("CEP Inválido!!", mrOk);
    Dialog()->dbeCEPExit(nullptr);
    const TField* cidade = Rows()->FieldByName("CIDADE");
    EXPECT_EQ(c.cidade, cidade->IsNull() ? std::string("<null>") : cidade->AsString());
    EXPECT_EQ(c.aviso ? "" : "Avenida T-9", Rows()->FieldByName("ENDERECO")->AsString());
    EXPECT_TRUE(dialogo_->dbeEndereco->Enabled());
    Rows()->Cancel();
    dialogo_.reset();
    cliente_.reset();
    form->Free();
    form = nullptr;
  }
}

// The postal-code service: an answer with street and district closes those
// edits, one without leaves them open; not found and a failure keep the user
// on the code; a foreign party types everything, city and state included.
TEST_F(CustomerPlacesTest, PostalCodeFromTheService) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_WEBSERVICE_CEP\" = 1");
  struct TCepRespondido : TF_CEP {
    TCepRespondido() : TF_CEP(nullptr) {}
    int Consulta(const std::string& cep) override {
      ++consultas_cep;
      Dados = {};
      Dados.CEP = cep;
      Dados.Municipio = "Goiânia";
      Dados.UF = "GO";
      if (cep == "74000-000") {
        Dados.Endereco = "Rua 10";
        Dados.Bairro = "Centro";
      }
      return cep == "74999-999" ? -1 : cep == "74888-888" ? 9 : 0;
    }
  };
  InstalaConsultasExternas([] { return std::make_unique<TCepRespondido>(); }, {});
  Customer(1);
  auto* d = Dialog();
  Rows()->Edit();
  Rows()->FieldByName("CEP")->SetAsString("74000-000");
  d->dbeCEPExit(nullptr);
  EXPECT_EQ("Rua 10", Rows()->FieldByName("ENDERECO")->AsString());
  EXPECT_EQ("Goiânia", Rows()->FieldByName("CIDADE")->AsString());
  EXPECT_FALSE(d->dbeEndereco->Enabled());
  EXPECT_FALSE(d->dbeBairro->Enabled());
  Rows()->FieldByName("CEP")->SetAsString("74100-000");
  d->dbeCEPExit(nullptr);
  EXPECT_EQ("", Rows()->FieldByName("ENDERECO")->AsString());
  EXPECT_TRUE(d->dbeEndereco->Enabled());
  EXPECT_TRUE(d->dbeBairro->Enabled());
  for (auto [cep, mensagem] : {std::pair{"74999-999", "CEP não encontrado!"}, {"74888-888", "Falha na Comunicação!"}}) {
    Rows()->FieldByName("CEP")->SetAsString(cep);
    ui.ExpectDialog(mensagem, mrOk);
    EXPECT_THROW(d->dbeCEPExit(nullptr), EAbort);
  }
  Rows()->Cancel();
  dialogo_.reset();
  cliente_.reset();
  form = (form->Free(), nullptr);

  consultas_cep = 0;
  Customer(6);
  d = Dialog();
  Rows()->Append();
  Rows()->FieldByName("CEP")->SetAsString("11800");
  d->dbeCEPExit(nullptr);
  EXPECT_EQ(0, consultas_cep);
  for (TDBEdit* e : {d->dbeEndereco, d->dbeBairro, d->dbeCidade, d->dbeUF}) {
    EXPECT_TRUE(e->Enabled()) << e->Name();
    EXPECT_FALSE(e->ReadOnly()) << e->Name();
  }
  Rows()->Cancel();
}

// The document's caption and mask follow the party's legal form.
TEST_F(CustomerPlacesTest, DocumentCaptionByLegalForm) {
  struct Case {
    int64_t id;
    const char* documento;
    const char* mascara;
    const char* inscricao;
  };
  for (const Case& c : {Case{1, "CNPJ", "99.999.999/9999-99;0;_", "Inscrição Estadual"},
                        Case{5, "CPF", "999.999.999-99;0;_", "Inscrição Estadual"},
                        Case{6, "CNPJ", "", "Insc. Estadual"}}) {
    SCOPED_TRACE(c.id);
    Customer(c.id);
    auto* d = Dialog();
    Rows()->Append();
    d->FormShow(nullptr);
    EXPECT_EQ(c.documento, d->Label1->Caption());
    EXPECT_EQ(c.mascara, Rows()->FieldByName("CNPJ_COBRANCA")->EditMask());
    EXPECT_EQ(c.inscricao, d->Label5->Caption());
    Rows()->Cancel();
    dialogo_.reset();
    cliente_.reset();
    form = (form->Free(), nullptr);
  }
}

// A place saved in the dialog waits in the master's transaction: declining
// the master's close leaves nothing of it, nor of the customer saved first.
TEST_F(CustomerPlacesTest, APlaceSavedWaitsForTheMaster) {
  Customer(5);
  ASSERT_TRUE(InTransaction());
  cliente_->qryCliente->FieldByName("CODIGO_SITUACAO")->SetAsString("1");
  ui.ExpectModal("F_Entidade2_Cliente", [&](TForm& f) {
    ui.ExpectModal("F_Entidade2_Cliente_Local_Entrega", [&](TForm& d) {
      TypeInto(d, "dbeCEP", "75023-085");
      ClickOn(d, "B_Grava");
    });
    SelectPage(f, "PageControl1", "Endereços");
    ClickOn(f, "SpeedButton2");  // saves the new customer first
    EXPECT_EQ(1, Count("select count(*) from korva_fin.local_entrega where codigo_cliente = 5"));
    EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente where id_entidade = 5"));
    EXPECT_TRUE(InTransaction());
    ClickOn(f, "B_Sair");
  });
  cliente_->ShowModal();
  DeclineAtMasterClose(ui, *form);
  EXPECT_EQ(0, Count("select count(*) from korva_fin.local_entrega where codigo_cliente = 5"));
  EXPECT_EQ(0, Count("select count(*) from korva_fin.cliente where id_entidade = 5"));
  EXPECT_FALSE(InTransaction());
}

}  // namespace
