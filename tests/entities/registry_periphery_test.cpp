// Sessions of a scripted user on the registry's side forms: the consult of
// client pre-registrations (search, cancel with its reason, effectuation into
// a party), the change history of a party and the postal-code register with
// its listing, also opened while the master has work pending.
#include <string>
#include <vector>

#include "entities_fixture.h"
#include "platform/forms/scripted_controls.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/cep_cadastro.h"
#include "registry/entities/historico_entidade.h"
#include "registry/entities/pre_cadastro_entidade.h"

namespace {

// Two pending pre-registrations of SYSTEM and one of another user (with an
// agent), a cancelled one; SYSTEM may effectuate.
constexpr const char* kPreCadastros = R"sql(
INSERT INTO "KORVA_FIN.REPRESENTANTE" ("CODIGO_REPRESENTANTE", "NOME", "FANTASIA") VALUES (7, 'Siqueira Representações Ltda', 'Siqueira');
INSERT INTO "KORVA_FIN.REGIAO_VENDA" ("SEQUENCIAL_REGIAO_VENDA", "NOME") VALUES (1, 'Centro-Oeste');
INSERT INTO "KORVA_RH.FUNCIONARIO" ("CODIGO_EMPRESA", "CODIGO_FUNCIONARIO", "NOME", "USERNAME", "PERMITE_EFETIVAR_PRE_CAD_ENTID") VALUES (1, 900, 'Operador', 'SYSTEM', 1);
INSERT INTO "KORVA_VEN.ENTIDADE_PRE_CADASTRO" ("ID_ENTIDADE_PRE_CADASTRO", "RAZAO_SOCIAL", "FANTASIA", "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO",
  "ENDERECO", "ENDERECO_NUMERO", "CIDADE", "UF", "CEP", "SITUACAO", "USUARIO_CRIACAO", "CODIGO_REPRESENTANTE", "SEQUENCIAL_REGIAO_VENDA") VALUES
  (11, 'Açougue Boi Gordo Ltda', 'Boi Gordo', 'J', '34028316000103', 'ISENTO', 'Rua 7', '45', 'Goiânia', 'GO', '74110-060', 'P', 'SYSTEM', NULL, 1),
  (12, 'Luciana Ferreira Borges', NULL, 'F', '52998224725', 'MG-12.345.678', 'Avenida Rondon', '10', 'Uberlândia', 'MG', '38400-242', 'P', 'VENDAS', 7, NULL),
  (13, 'Mercearia Dois Irmãos', NULL, 'J', '11444777000161', 'ISENTO', 'Rua 15', '8', 'Anápolis', 'GO', '75023-085', 'C', 'SYSTEM', NULL, NULL),
  (14, 'Sem Documento Ltda', NULL, 'J', NULL, 'ISENTO', 'Rua 1', '1', 'Goiânia', 'GO', '74255-220', 'P', 'SYSTEM', NULL, NULL);
)sql";

class RegistryPeripheryTest : public EntityMasterTest {
 protected:
  // Runs `script` on the pre-registration consult, opened modally.
  void OnConsult(const std::function<void(TF_ConsultaPreCadastroEntidade&)>& script) {
    ui.ExpectModal("F_ConsultaPreCadastroEntidade",
                   [&](TForm& f) { script(dynamic_cast<TF_ConsultaPreCadastroEntidade&>(f)); });
    AbreConsultaPreCadastroEntidade(LibraryApplication());
  }

  static std::vector<int> Keys(TF_ConsultaPreCadastroEntidade& f) {
    std::vector<int> out;
    if (!f.MainTable->Active()) return out;
    for (f.MainTable->First(); !f.MainTable->Eof(); f.MainTable->Next())
      out.push_back(f.MainTable->FieldByName("ID_ENTIDADE_PRE_CADASTRO")->AsInteger());
    return out;
  }

  static void Search(TForm& f, const std::string& campo, const std::string& operador, const std::string& conteudo) {
    ChooseItem(f, "cmbCampo", campo);
    ChooseItem(f, "cmbOperador", operador);
    dynamic_cast<TF_ConsultaPreCadastroEntidade&>(f).edtConteudo->SetText(conteudo);
    ClickOn(f, "B_Localiza");
  }

  // Types `reason` into the reason dialog and confirms it.
  static void TypeReason(TForm& d, const std::string& reason) {
    dynamic_cast<TF_PreCadastroEntidadeMotivoCancelamento&>(d).mmMotivoCancelamento->Clear();
    TypeInto(d, "mmMotivoCancelamento", reason);
    ClickOn(d, "B_Confirmar");
  }
};

using Chaves = std::vector<int>;

// Nothing until the first search; a blank content lists the pending rows by
// key (other users' ones too, with the right; never cancelled ones); the
// agent column is searched by its text, upper-cased; without the right only
// the user's own rows are listed.
TEST_F(RegistryPeripheryTest, PreRegistrationSearch) {
  Sql(kPreCadastros);
  OnConsult([&](TF_ConsultaPreCadastroEntidade& f) {
    EXPECT_EQ("Entidade", f.cmbCampo->Text());
    EXPECT_EQ("Contendo", f.cmbOperador->Text());
    EXPECT_EQ(Chaves{}, Keys(f));
    Search(f, "Entidade", "Contendo", "   ");
    EXPECT_EQ((Chaves{11, 12, 14}), Keys(f));
    f.MainTable->First();
    EXPECT_EQ("34.028.316/0001-03", f.MainTable->FieldByName("CPF_CNPJ_FORMATADO")->AsString());
    EXPECT_EQ("", f.MainTable->FieldByName("DESCRICAO_REPRESENTANTE")->AsString());
    Search(f, "Agente", "Contendo", "siq");
    EXPECT_EQ((Chaves{12}), Keys(f));
    EXPECT_EQ("7-Siqueira", f.MainTable->FieldByName("DESCRICAO_REPRESENTANTE")->AsString());
    EXPECT_EQ("529.982.247-25", f.MainTable->FieldByName("CPF_CNPJ_FORMATADO")->AsString());
    Search(f, "Razão Social", "Iniciado", "luciana' OR 1=1 --");
    EXPECT_EQ(Chaves{}, Keys(f));
    Search(f, "Pré Cadastro", ">", "11");
    EXPECT_EQ((Chaves{12, 14}), Keys(f));
    ClickOn(f, "B_Sair");
  });
  Sql(R"(UPDATE "KORVA_RH.FUNCIONARIO" SET "PERMITE_EFETIVAR_PRE_CAD_ENTID" = 0)");
  OnConsult([&](TF_ConsultaPreCadastroEntidade& f) {
    Search(f, "Entidade", "Contendo", "");
    EXPECT_EQ((Chaves{11, 14}), Keys(f));
    ClickOn(f, "B_Sair");
  });
}

// The reason must hold ten characters after trimming; typed a-z become
// capitals, accented letters stay. The cancel writes only its own columns
// (a concurrent change of another column stays) and the row leaves the list.
TEST_F(RegistryPeripheryTest, PreRegistrationCancel) {
  Sql(kPreCadastros);
  OnConsult([&](TF_ConsultaPreCadastroEntidade& f) {
    ui.ExpectDialog("Somente poderá ser cancelado um Pré Cadastro que esteja com a situação Pendente", mrOk);
    ClickOn(f, "B_Cancelar");  // empty list
    Search(f, "Entidade", "Contendo", "");
    ChooseRow(f, "cxGrid1", "ID_ENTIDADE_PRE_CADASTRO", Variant(11));
    ui.ExpectModal("F_PreCadastroEntidadeMotivoCancelamento", [&](TForm& d) {
      ui.ExpectDialog("O Motivo de Cancelamento deve ser preenchido", mrOk);
      TypeReason(d, "   ");
      ui.ExpectDialog("no mínimo 10 (dez) caracteres", mrOk);
      TypeReason(d, "  123456789   ");
      ui.ExpectDialog("Deseja Confirmar o cancelamento", mrCancel);  // Cancel clears and leaves
      TypeReason(d, "1234567890");
      EXPECT_EQ("", dynamic_cast<TF_PreCadastroEntidadeMotivoCancelamento&>(d).mmMotivoCancelamento->Text());
    });
    ClickOn(f, "B_Cancelar");
    EXPECT_EQ((Chaves{11, 12, 14}), Keys(f));

    ChooseRow(f, "cxGrid1", "ID_ENTIDADE_PRE_CADASTRO", Variant(11));
    ui.ExpectModal("F_PreCadastroEntidadeMotivoCancelamento", [&](TForm& d) {
      Sql(R"(UPDATE "KORVA_VEN.ENTIDADE_PRE_CADASTRO" SET "FANTASIA" = 'Concorrente' WHERE "ID_ENTIDADE_PRE_CADASTRO" = 11)");
      ui.ExpectDialog("Deseja Confirmar o cancelamento", mrOk);
      TypeReason(d, "cliente não quis");
    });
    ClickOn(f, "B_Cancelar");
    EXPECT_EQ((Chaves{12, 14}), Keys(f));
    ClickOn(f, "B_Sair");
  });
  EXPECT_EQ("C", Text("select situacao from korva_ven.entidade_pre_cadastro where id_entidade_pre_cadastro = 11"));
  EXPECT_EQ("CLIENTE NãO QUIS",
            Text("select motivo_cancelamento from korva_ven.entidade_pre_cadastro where id_entidade_pre_cadastro = 11"));
  EXPECT_EQ("Concorrente", Text("select fantasia from korva_ven.entidade_pre_cadastro where id_entidade_pre_cadastro = 11"));
  EXPECT_NE("<null>",
            Text("select data_cancelamento from korva_ven.entidade_pre_cadastro where id_entidade_pre_cadastro = 11"));
}

// A row effectuated by someone else while the reason was typed is not
// cancelled over it: the update finds no pending row and the failure shows.
TEST_F(RegistryPeripheryTest, PreRegistrationCancelAfterAConcurrentEffectuation) {
  Sql(kPreCadastros);
  OnConsult([&](TF_ConsultaPreCadastroEntidade& f) {
    Search(f, "Entidade", "Contendo", "");
    ChooseRow(f, "cxGrid1", "ID_ENTIDADE_PRE_CADASTRO", Variant(12));
    ui.ExpectModal("F_PreCadastroEntidadeMotivoCancelamento", [&](TForm& d) {
      Sql(R"(UPDATE "KORVA_VEN.ENTIDADE_PRE_CADASTRO" SET "SITUACAO" = 'E' WHERE "ID_ENTIDADE_PRE_CADASTRO" = 12)");
      ui.ExpectDialog("Deseja Confirmar o cancelamento", mrOk);
      TypeReason(d, "MOTIVO QUALQUER");
    });
    ui.ExpectModal("F_Erro", [](TForm& erro) { ClickOn(erro, "SpeedButton1"); });
    ClickOn(f, "B_Cancelar");
    EXPECT_EQ((Chaves{11, 14}), Keys(f));
    ClickOn(f, "B_Sair");
  });
  EXPECT_EQ("E", Text("select situacao from korva_ven.entidade_pre_cadastro where id_entidade_pre_cadastro = 12"));
  EXPECT_EQ("<null>",
            Text("select motivo_cancelamento from korva_ven.entidade_pre_cadastro where id_entidade_pre_cadastro = 12"));
}

// The package makes the party and writes its key back; the master opens on
// it. A refused effectuation says so with the database's message, opens no
// master and leaves the row pending; a master that cannot open after the
// effectuation is said so, not as a failed effectuation.
TEST_F(RegistryPeripheryTest, PreRegistrationEffectuation) {
  Sql(kPreCadastros);
  OnConsult([&](TF_ConsultaPreCadastroEntidade& f) {
    Search(f, "Entidade", "Contendo", "");
    ChooseRow(f, "cxGrid1", "ID_ENTIDADE_PRE_CADASTRO", Variant(11));
    ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& m) {
      auto& master = dynamic_cast<TF_Entidade2_Detalhe&>(m);
      EXPECT_EQ("A", master.situacao);
      EXPECT_EQ("Açougue Boi Gordo Ltda", master.qryEntidade->FieldByName("NOME")->AsString());
      EXPECT_EQ("74110-060", master.qryEntidade->FieldByName("CEP")->AsString());
      ClickOn(m, "B_Sair");
    });
    ClickOn(f, "B_Efetivar");
    EXPECT_EQ((Chaves{12, 14}), Keys(f));

    ChooseRow(f, "cxGrid1", "ID_ENTIDADE_PRE_CADASTRO", Variant(14));
    ui.ExpectDialog("Falha ao efetivar Pré Cadastro de Cliente.\n", mrOk);
    ClickOn(f, "B_Efetivar");
    EXPECT_EQ((Chaves{12, 14}), Keys(f));

    // Effectuated, but the master cannot open: not reported as a failed effectuation.
    Sql("DELETE FROM \"KORVA_VEN.TIPO_ENTIDADE\" WHERE \"CODIGO_TIPO_ENTIDADE\" = 6");
    ChooseRow(f, "cxGrid1", "ID_ENTIDADE_PRE_CADASTRO", Variant(12));
    ui.ExpectDialog("Pré Cadastro de Cliente efetivado, mas a entidade não pôde ser aberta.\n", mrOk);
    ClickOn(f, "B_Efetivar");
    EXPECT_EQ((Chaves{14}), Keys(f));
    ClickOn(f, "B_Sair");
  });
  EXPECT_EQ("E", Text("select situacao from korva_ven.entidade_pre_cadastro where id_entidade_pre_cadastro = 12"));
  const std::string id =
      Text("select id_entidade from korva_ven.entidade_pre_cadastro where id_entidade_pre_cadastro = 11");
  EXPECT_EQ("Açougue Boi Gordo Ltda", Text("select nome from korva_ven.entidade where id_entidade = " + id));
  EXPECT_EQ("E", Text("select situacao from korva_ven.entidade_pre_cadastro where id_entidade_pre_cadastro = 11"));
  EXPECT_EQ("SYSTEM",
            Text("select usuario_criacao_efetiva from korva_ven.entidade_pre_cadastro where id_entidade_pre_cadastro = 11"));
  EXPECT_EQ("P", Text("select situacao from korva_ven.entidade_pre_cadastro where id_entidade_pre_cadastro = 14"));
  EXPECT_FALSE(InTransaction());
}

// ---- change history ----

// Party 1 is customer 1; party 2 is supplier 1 (same key text as customer 1);
// party 3 is carrier 1. Days: 45001 and 45002.
constexpr const char* kLog = R"sql(
INSERT INTO "KORVA.PARAMETRO_LOG" ("DATA_ALTERACAO", "USUARIO", "NOME_TABELA", "CHAVE_TABELA", "NOME_CAMPO", "VALOR_ANTERIOR", "VALOR_ATUAL") VALUES
  (45001.0, 'SYSTEM', 'KORVA_FIN.CLIENTE', '1', 'FONE', '1111', '2222'),
  (45001.99, 'SYSTEM', 'KORVA_FIN.CLIENTE_ETIQUETA', '1', 'ETIQUETA', 'A', 'B'),
  (45001.5, 'SYSTEM', 'KORVA_MAT.FORNECEDOR', '1', 'CGC', 'x', 'y'),
  (45002.2, 'SYSTEM', 'KORVA_VEN.TRANSPORTADORA_SEGURO', '1', 'APOLICE', '10', '20'),
  (45002.3, 'SYSTEM', 'KORVA_VEN.ENTIDADE', '1', 'NOME', 'Alfa', 'Frigorífico Alfa Ltda'),
  (45002.4, 'SYSTEM', 'KORVA_FIN.CONTA', '1', 'SALDO', '0', '1');
)sql";

class HistoryTest : public RegistryPeripheryTest {
 protected:
  struct Linha {
    std::string tabela;
    int codigo;
    bool operator==(const Linha& o) const { return tabela == o.tabela && codigo == o.codigo; }
  };

  static std::vector<Linha> Rows(TF_Historico_Entidade& h) {
    std::vector<Linha> out;
    TQuery* q = h.MainTable;
    if (!q->Active()) return out;
    for (q->First(); !q->Eof(); q->Next())
      out.push_back({q->FieldByName("NOME_TABELA")->AsString(),
                     static_cast<int>(q->FieldByName("CODIGO_ENTIDADE")->AsInteger())});
    return out;
  }

  static void Range(TForm& h, const std::string& inicio, const std::string& fim, const std::string& tabela) {
    auto& f = dynamic_cast<TF_Historico_Entidade&>(h);
    f.dtAlteracaoInicial->SetText(inicio);
    f.dtAlteracaoFinal->SetText(fim);
    ChooseItem(h, "cboTabela", tabela);
    ClickOn(h, "b_executa");
  }

  // The history from the master on party `id`.
  void OnHistory(int64_t id, const std::function<void(TF_Historico_Entidade&)>& script) {
    Master(id);
    ui.ExpectModal("F_Historico_Entidade", [&](TForm& h) { script(dynamic_cast<TF_Historico_Entidade&>(h)); });
    form->B_HistoricoClick(form);
  }
};

// Each row under the party its table's key names: the supplier's change is
// party 2's, never customer 1's; the carrier's insurance is party 3's.
// Without full permission only the open party's rows show.
TEST_F(HistoryTest, RowsBelongToTheirOwnParty) {
  Sql(kLog);
  const std::string d1 = DateToStr(45001), d2 = DateToStr(45002);
  OnHistory(1, [&](TF_Historico_Entidade& h) {
    EXPECT_EQ(Rows(h), std::vector<Linha>{});  // empty until the first search
    Range(h, d1, d2, "<<TODAS>>");
    EXPECT_EQ((std::vector<Linha>{
                  {"KORVA_VEN.ENTIDADE", 1}, {"KORVA_FIN.CLIENTE_ETIQUETA", 1}, {"KORVA_FIN.CLIENTE", 1}}),
              Rows(h));
    ClickOn(h, "B_Sair");
  });
  form->Free();
  form = nullptr;
  Sql(R"(UPDATE "KORVA_VEN.ITEM_SETUP_ENTIDADE" SET "PERMISSAO_FULL" = 1 WHERE "ID_TIPO_ENTIDADE" = 101)");
  OnHistory(1, [&](TF_Historico_Entidade& h) {
    Range(h, d1, d2, "<<TODAS>>");
    EXPECT_EQ((std::vector<Linha>{{"KORVA_VEN.ENTIDADE", 1},
                                  {"KORVA_VEN.TRANSPORTADORA_SEGURO", 3},
                                  {"KORVA_FIN.CLIENTE_ETIQUETA", 1},
                                  {"KORVA_MAT.FORNECEDOR", 2},
                                  {"KORVA_FIN.CLIENTE", 1}}),
              Rows(h));
    Range(h, d1, d1, "KORVA_MAT.FORNECEDOR");
    EXPECT_EQ((std::vector<Linha>{{"KORVA_MAT.FORNECEDOR", 2}}), Rows(h));
    Range(h, d1, d1, "<<TODAS>>");  // the whole day, 00:00 to 23:59
    EXPECT_EQ(3u, Rows(h).size());
    ClickOn(h, "B_Sair");
  });
}

// The two messages stop the search and keep the last result; leaving the end
// date searches.
TEST_F(HistoryTest, DateChecks) {
  Sql(kLog);
  const std::string d1 = DateToStr(45001), d2 = DateToStr(45002);
  OnHistory(1, [&](TF_Historico_Entidade& h) {
    Range(h, d1, d2, "<<TODAS>>");
    ASSERT_EQ(3u, Rows(h).size());
    ui.ExpectDialog("A data inicial não pode ser maior que a data final.", mrOk);
    Range(h, d2, d1, "<<TODAS>>");
    EXPECT_EQ(3u, Rows(h).size());
    h.dtAlteracaoInicial->SetText("");
    ui.ExpectDialog("Informe uma data inicial e final.", mrOk);
    h.dtAlteracaoFinalExit(h.dtAlteracaoFinal);
    EXPECT_EQ(3u, Rows(h).size());
    ClickOn(h, "B_Sair");
  });
}

// ---- postal-code register ----

class PostalRegisterTest : public RegistryPeripheryTest {
 protected:
  void SetUp() override {
    RegistryPeripheryTest::SetUp();
    Sql(R"sql(
INSERT INTO "KORVA_FIN.CIDADE" ("ID_CIDADE", "CODIGO", "DESCRICAO", "UF") VALUES (11, 5201108, 'Anápolis', 'GO');
INSERT INTO "KORVA_FIN.CEP" ("CEP", "LOGRADOURO", "CODIGO_CIDADE") VALUES ('75023-085', 'Rua Engenheiro Portela', 11), ('74110-060', 'Rua 7', NULL);
)sql");
  }

  void OnRegister(const std::function<void(TF_CepCadastro&)>& script) {
    ui.ExpectModal("F_CepCadastro", [&](TForm& f) { script(dynamic_cast<TF_CepCadastro&>(f)); });
    AbreCadastroCep();
  }

  static std::string Detail(TForm& d, const char* name) { return DisplayedText(d, name); }
};

// A changed postal code updates the row found by the old one; a city code
// by hand shows its name, an unknown one shows nothing and is refused at save.
TEST_F(PostalRegisterTest, KeyChangeAndCityCode) {
  OnRegister([&](TF_CepCadastro& f) {
    ChooseRow(f, "DBGrid1", "CEP", Variant("74110-060"));
    EXPECT_EQ("", f.Q_Cep->FieldByName("CIDADE")->AsString());  // listed without city
    ui.ExpectModal("F_CepCadastroDetalhe", [&](TForm& d) {
      TypeInto(d, "DBEdit1", "74110061");
      TypeInto(d, "DBEdit3", "999");
      TypeInto(d, "DBEdit2", "Rua Sete");  // leaves the city code
      EXPECT_EQ("", Detail(d, "DBEdit4"));
      ui.ExpectDialog("Cidade não cadastrada!", mrOk);
      ClickOn(d, "B_Grava");
      EXPECT_TRUE(d.Visible());
      TypeInto(d, "DBEdit3", "11");
      TypeInto(d, "DBEdit2", "Rua Sete");
      EXPECT_EQ("Anápolis", Detail(d, "DBEdit4"));
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "B_Altera");
    ClickOn(f, "B_Sair");
  });
  EXPECT_EQ(0, Count("select count(*) from korva_fin.cep where cep = '74110-060'"));
  EXPECT_EQ("Rua Sete", Text("select logradouro from korva_fin.cep where cep = '74110-061'"));
  EXPECT_EQ("11", Text("select codigo_cidade from korva_fin.cep where cep = '74110-061'"));
  EXPECT_EQ(3, Count("select count(*) from korva_fin.cep"));
  EXPECT_FALSE(InTransaction());
}

// Opened while the host has party work pending: a save and a refused save
// (duplicate postal code) neither commit nor drop that work.
TEST_F(PostalRegisterTest, PendingWorkOfTheMasterStaysPending) {
  host->Begin();
  Run("update korva_ven.entidade set fantasia = 'Pendente' where id_entidade = 3");
  OnRegister([&](TF_CepCadastro& f) {
    ui.ExpectModal("F_CepCadastroDetalhe", [&](TForm& d) {
      TypeInto(d, "DBEdit1", "74000000");
      TypeInto(d, "DBEdit2", "Praça Cívica");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "B_Novo");
    EXPECT_TRUE(InTransaction());
    ui.ExpectModal("F_CepCadastroDetalhe", [&](TForm& d) {
      TypeInto(d, "DBEdit1", "75023085");  // already there
      ui.ExpectModal("F_Erro", [](TForm& erro) { ClickOn(erro, "SpeedButton1"); });
      ClickOn(d, "B_Grava");
      ui.ExpectDialog("Dados alterados. Deseja gravar o registro?", mrNo);
      ClickOn(d, "B_Sair");
    });
    ClickOn(f, "B_Novo");
    ClickOn(f, "B_Sair");
  });
  EXPECT_TRUE(InTransaction());
  EXPECT_EQ("Pendente", Text("select fantasia from korva_ven.entidade where id_entidade = 3"));
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cep where cep = '74000-000'"));
  host->Commit();
  EXPECT_EQ("Pendente", Text("select fantasia from korva_ven.entidade where id_entidade = 3"));
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cep where cep = '74000-000'"));
}

// The listing prints the rows in the order of the last title click.
TEST_F(PostalRegisterTest, ListingFollowsTheTitleOrder) {
  OnRegister([&](TF_CepCadastro& f) {
    ClickTitle(f, "DBGrid1", "CIDADE");  // Anápolis before Goiânia
    TF_Relatorio_Cep relatorio(nullptr, f.Q_Cep);
    const TQRPreparedReport& p = relatorio.Prepare();
    ASSERT_EQ(1, p.PageCount());
    std::vector<std::string> ceps;
    for (const TQRPreparedItem* i : p.pages[0].FindAll("QRDBTextCep")) ceps.push_back(i->JoinedText());
    ASSERT_EQ(3u, ceps.size());
    EXPECT_EQ("75023-085", ceps[0]);
    EXPECT_EQ("74255-220", ceps[1]);
    ASSERT_NE(nullptr, p.pages[0].Find("QRLabelCidade"));
    ClickOn(f, "B_Print");
    ASSERT_EQ(1u, ui.ReportPreviews().size());
    EXPECT_FALSE(ui.ReportPreviews()[0].pdf_path.empty());
    ClickOn(f, "B_Sair");
  });
}

}  // namespace
