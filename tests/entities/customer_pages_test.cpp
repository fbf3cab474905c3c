// The customer form's pages: the show steps that set up the personal data
// (rights, the situation, the municipal registration, the descriptions of an
// existing customer), the owners and their checks, the billing address from
// its postal code (local tables and the postal-code service), the
// coordinates and the map, and the pop-up menus as a table.
#include <map>
#include <string>
#include <vector>

#include "entities_fixture.h"
#include "platform/forms/keys.h"
#include "platform/forms/menus.h"
#include "platform/forms/scripted_controls.h"
#include "platform/rtl/desktop_opener.h"
#include "registry/customers/cliente_campos.h"
#include "registry/customers/cliente_dados_pessoais.h"
#include "registry/customers/cliente_enderecos.h"
#include "registry/customers/cliente_menus.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consultas_externas.h"

namespace {

// ---- Rules without a form ----

TEST(CustomerOwnerRules, DocumentIsCheckedByItsCharactersWithoutTheMask) {
  struct Case {
    const char* documento;
    bool cnpj_valido;
    const char* mensagem;  // nullptr: accepted
    bool pergunta_cnpj;    // the CNPJ check is asked
  };
  const Case cases[] = {
      {"111.444.777-35", true, nullptr, false},  // a masked CPF: 14 characters, 11 digits
      {"11144477735", true, nullptr, false},
      {"111.444.777-36", true, "CPF inválido !", false},
      {"111.444.777-3", true, "CPF inválido !", false},
      {"11.222.333/0001-81", true, nullptr, true},
      {"11.222.333/0001-82", false, "CNPJ inválido !", true},
      {"11.222.333/0001", true, "CNPJ inválido !", false},  // 12 characters
      {"1122233300018", true, "CNPJ inválido !", false},
      {"123456789012345", true, nullptr, false},  // longer: not checked
      {"", true, "CPF inválido !", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.documento);
    bool perguntou = false;
    const TRegra r = RegraDocumentoProprietario(DocumentoProprietario(c.documento), [&] {
      perguntou = true;
      return c.cnpj_valido;
    });
    EXPECT_EQ(c.pergunta_cnpj, perguntou);
    if (c.mensagem) {
      ASSERT_TRUE(r.has_value());
      EXPECT_EQ(c.mensagem, r->mensagem);
    } else {
      EXPECT_FALSE(r.has_value()) << r->mensagem;
    }
  }
}

TEST(CustomerOwnerRules, SharesUpToAHundredPercent) {
  EXPECT_EQ(mtWarning, RegraParticipacaoProprietarios(99.5)->tipo);
  EXPECT_EQ("Percentual sobre participação não Excedeu 100%", RegraParticipacaoProprietarios(99.5)->mensagem);
  EXPECT_FALSE(RegraParticipacaoProprietarios(100).has_value());
  EXPECT_FALSE(RegraParticipacaoProprietarios(33.33 + 33.33 + 33.34).has_value());  // no rounding noise
  EXPECT_EQ("Percentual sobre participação Excede 100%", RegraParticipacaoProprietarios(100.01)->mensagem);
}

TEST(CustomerAddressRules, CoordinateKeys) {
  struct Case {
    const char* texto;
    char32_t tecla;
    bool passa;
  };
  const Case cases[] = {
      {"", U'-', true},   {"1", U'-', false},   {"-16", U'.', true}, {"-16.7", U'.', false},
      {"", U'7', true},   {"", U'a', false},    {"1", U',', false},  {"1", U' ', false},
      {"1", 8, true},     {"1", 13, true},      {"1", 15, true},     {"-16.7", 22, true},  // Ctrl+V passes
      {"-16.7", 3, true}, {"-16.7", 24, true},  {"", 27, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.texto) + " + " + std::to_string(static_cast<int>(c.tecla)));
    char32_t tecla = c.tecla;
    FiltraTeclaCoordenada(c.texto, tecla);
    EXPECT_EQ(c.passa ? c.tecla : 0, tecla);
  }
}

// Only numbers within range reach the page, encoded; nothing else does.
TEST(CustomerAddressRules, MapPageOfCoordinates) {
  EXPECT_EQ("https://www.google.com/maps/search/?api=1&query=-16.7064%2C-49.2647",
            EnderecoMapa(" -16.7064", "-49.2647 ").value_or("<none>"));
  EXPECT_EQ("https://www.google.com/maps/search/?api=1&query=90%2C180", EnderecoMapa("90", "180").value_or("<none>"));
  for (auto [lat, lon] : std::vector<std::pair<const char*, const char*>>{{"90.01", "0"},
                                                                          {"0", "-180.5"},
                                                                          {"16,7", "49"},
                                                                          {"-", "1"},
                                                                          {"1&x=2", "3"},
                                                                          {"1", "2;xdg-open /etc"},
                                                                          {"1 2", "3"},
                                                                          {"1e3", "2"},
                                                                          {"", "2"}}) {
    SCOPED_TRACE(std::string(lat) + " " + lon);
    EXPECT_FALSE(EnderecoMapa(lat, lon).has_value());
  }
}

class CustomerMapTest : public PluginLibraryTest {
 protected:
  void SetUp() override {
    PluginLibraryTest::SetUp();
    antes_ = DefineAbridorArquivo([this](const std::string& alvo) { abertos.push_back(alvo); });
  }
  void TearDown() override {
    DefineAbridorArquivo(antes_);
    PluginLibraryTest::TearDown();
  }
  std::vector<std::string> abertos;

 private:
  TAbridorArquivo antes_;
};

// The browser gets the page (through the opener, never a shell); an empty
// or a wrong pair is told and opens nothing.
TEST_F(CustomerMapTest, OpensOnlyAPageOfValidCoordinates) {
  AbreMapa("-16.7064", "-49.2647");
  ASSERT_EQ(1u, abertos.size());
  EXPECT_EQ("https://www.google.com/maps/search/?api=1&query=-16.7064%2C-49.2647", abertos[0]);
  ui.ExpectDialog("precisam estar informados", mrOk);
  AbreMapa(" ", "-49.2647");
  ui.ExpectDialog("precisam ser números", mrOk);
  AbreMapa("-16.7064'; rm -rf ~", "-49.2647");
  EXPECT_EQ(1u, abertos.size());
  EXPECT_THROW(AbreEnderecoWebNoDesktop("file:///etc/passwd"), EFOpenError);
  EXPECT_THROW(AbreEnderecoWebNoDesktop("https://x/ y"), EFOpenError);
  EXPECT_EQ(1u, abertos.size());
}

// ---- The pop-up menus ----

// A form with every list and button of the table: each item is on its
// list's menu with its caption and clicks its button (the button as sender)
// only while the button is enabled; the two direct menus run the handler
// whatever the button's state.
TEST(CustomerMenus, ForwardingTable) {
  TForm form(nullptr);
  std::map<std::string, TSpeedButton*> botoes;
  std::map<std::string, TComponent*> clicado;  // button -> sender seen
  for (const TEncaminhamentoMenu& e : EncaminhamentosCliente()) {
    if (!form.FindComponent(e.grade)) NewChild<TDBGrid>(&form, &form, e.grade);
    auto* b = NewChild<TSpeedButton>(&form, &form, e.botao);
    b->OnClick = [&clicado, nome = std::string(e.botao)](TComponent* s) { clicado[nome] = s; };
    botoes[e.botao] = b;
  }
  CriaMenusEncaminhamento(&form);
  CriaMenusEncaminhamento(&form);  // a second pass adds nothing
  EXPECT_EQ(44u, EncaminhamentosCliente().size());
  for (const TEncaminhamentoMenu& e : EncaminhamentosCliente()) {
    SCOPED_TRACE(e.item);
    auto* menu = dynamic_cast<TPopupMenu*>(form.FindComponent(e.menu));
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(menu, dynamic_cast<TControl*>(form.FindComponent(e.grade))->PopupMenu());
    auto* item = dynamic_cast<TMenuItem*>(form.FindComponent(e.item));
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(menu->Items(), item->Parent());
    EXPECT_EQ(e.legenda, item->Caption());
    for (bool habilitado : {false, true}) {
      clicado.clear();
      botoes[e.botao]->SetEnabled(habilitado);
      item->Click();
      const bool deve = habilitado || e.direto;
      ASSERT_EQ(deve ? 1u : 0u, clicado.size());
      if (deve) {
        EXPECT_EQ(botoes[e.botao], clicado[e.botao]);
      }
    }
  }
  // The menus of one list are one menu; 14 lists forward, two run directly.
  int menus = 0;
  for (int i = 0; i < form.ComponentCount(); ++i) menus += dynamic_cast<TPopupMenu*>(form.Components(i)) != nullptr;
  EXPECT_EQ(16, menus);
}

// ---- The form ----

constexpr const char* kCadastros = R"sql(
INSERT INTO "KORVA_FIN.REGIAO_VENDA" ("SEQUENCIAL_REGIAO_VENDA", "NOME") VALUES (1, 'Centro-Oeste');
INSERT INTO "KORVA_VEN.SETOR_ENTREGA" ("ID_SETOR_ENTREGA", "CODIGO_SETOR_ENTREGA", "DESCRICAO") VALUES (71, 7, 'Goiânia Sul');
INSERT INTO "KORVA_FIN.CIDADE_REGIAO" ("ID_CIDADE_REGIAO", "ID_CIDADE", "KM_ROTA") VALUES (3, 10, 12);
INSERT INTO "KORVA_FIN.CEP" ("CEP", "LOGRADOURO", "CODIGO_CIDADE", "BAIRRO") VALUES ('78700-000', NULL, 99, NULL);
INSERT INTO "KORVA_VEN.ENTIDADE" ("ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO",
  "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "ATIVA", "DOCUMENTO_TEMPORARIO", "DATA_CADASTRO") VALUES
  (4, 4, 'Delta Alimentos Ltda', 'J', '11.444.777/0001-61', 'ISENTO', 'Avenida T-9', '400', 'Jardim América', 'Goiânia', 'GO', '74255-220', 1, 0, 45000),
  (5, 5, 'Joana Pereira', 'F', '123.456.789-09', '1234567', 'Avenida T-9', '500', 'Jardim América', 'Goiânia', 'GO', '74255-220', 1, 0, 45000),
  (6, 6, 'Export Meats Co', 'E', 'X-1234', NULL, '1 Harbour Rd', '1', 'Port', 'Montevideo', 'EX', NULL, 1, 0, 45000);
UPDATE "KORVA_FIN.CLIENTE" SET "SEQUENCIAL_REGIAO_VENDA" = 1, "SEQUENCIAL_SITUACAO_CLIENTE" = 31, "ID_SETOR_ENTREGA" = 71,
  "ID_CIDADE_REGIAO" = 3 WHERE "CODIGO_CLIENTE" = 1;
)sql";

class CustomerPagesTest : public EntityMasterTest {
 protected:
  void SetUp() override {
    EntityMasterTest::SetUp();
    Sql(kCadastros);
  }
  void TearDown() override {
    cliente_.reset();
    EntityMasterTest::TearDown();
  }
  TF_Entidade2_Cliente* Customer(int64_t id) {
    cliente_.reset();
    if (form) form->Free();
    Master(id);
    cliente_.reset(NewForm<TF_Entidade2_Cliente>(LibraryApplication(), form));
    cliente_->FormShow(nullptr);
    return cliente_.get();
  }
  TField* Field(const char* name) { return cliente_->qryCliente->FieldByName(name); }
  std::unique_ptr<TF_Entidade2_Cliente> cliente_;
};

// An existing customer shows its region, situation, sector and route by
// name, unchanged; its situation is locked, its region follows the user's
// right; a new customer may set both.
TEST_F(CustomerPagesTest, ShowStepsOfThePersonalData) {
  TF_Entidade2_Cliente* c = Customer(1);
  EXPECT_EQ(dsBrowse, c->qryCliente->State());
  EXPECT_EQ("Centro-Oeste", Field("DESCRICAO_REGIAO")->AsString());
  EXPECT_EQ("Normal", Field("DESCRICAO_SITUACAO")->AsString());
  EXPECT_EQ("7", Field("CODIGO_SETOR_ENTREGA")->AsString());
  EXPECT_EQ("Goiânia Sul", Field("DESCRICAO_SETOR_ENTREGA")->AsString());
  EXPECT_EQ("Goiânia - GO - Km Rota 12", Field("DESCRICAO_CIDADE_REGIAO")->AsString());
  EXPECT_FALSE(c->DBESITUACAO->Enabled());
  EXPECT_FALSE(c->dbeRegiaoVenda->Enabled());
  EXPECT_FALSE(c->abaDadosPessoais->sbPesquisaRegiao->Enabled());
  EXPECT_TRUE(c->abaDadosPessoais->DBEdit21->Visible());  // a company's municipal registration
  EXPECT_TRUE(c->abaDadosPessoais->dbeCNPJMatriz->ReadOnly());
  // The copies of the party stay shut once the page's controls are unlocked.
  for (const char* copia : {"dbeCodigo", "dbeRazaoSocial", "dbeOrigem", "DBEdit5", "dbeEnderecoPrincipal",
                            "dbeEmailPrincipal", "dbeCidade"})
    EXPECT_FALSE(EditCliente(c, copia)->Enabled()) << copia;

  Sql("INSERT INTO \"KORVA_RH.FUNCIONARIO\" (\"CODIGO_EMPRESA\", \"CODIGO_FUNCIONARIO\", \"NOME\", \"USERNAME\", "
      "\"ALTERAR_REGIAO_VENDA\") VALUES (1, 70, 'Operador', 'system', 1)");
  Sql("UPDATE \"KORVA_VEN.ITEM_SETUP_ENTIDADE\" SET \"ALTERA_CNPJ_MATRIZ\" = 1");
  c = Customer(1);
  EXPECT_TRUE(c->dbeRegiaoVenda->Enabled());
  EXPECT_FALSE(c->abaDadosPessoais->dbeCNPJMatriz->ReadOnly());

  c = Customer(5);  // a new customer, a person
  EXPECT_EQ(dsInsert, c->qryCliente->State());
  EXPECT_TRUE(c->DBESITUACAO->Enabled());
  EXPECT_TRUE(c->abaDadosPessoais->sbPesquisaSituacao->Enabled());
  EXPECT_FALSE(c->abaDadosPessoais->DBEdit21->Visible());
  // Leaving a code fills its description; a route without a row says so.
  Field("ID_CIDADE_REGIAO")->SetAsString("3");
  c->abaDadosPessoais->edtRotaExit();
  EXPECT_EQ("Goiânia - GO - Km Rota 12", Field("DESCRICAO_CIDADE_REGIAO")->AsString());
  Field("ID_CIDADE_REGIAO")->SetAsString("8");
  ui.ExpectDialog("ATENÇÃO! Rota não localizado, por favor verifique!", mrOk);
  c->abaDadosPessoais->edtRotaExit();
  EXPECT_TRUE(Field("DESCRICAO_CIDADE_REGIAO")->IsNull());
  Field("CODIGO_SETOR_ENTREGA")->SetAsString("7");
  c->abaDadosPessoais->DBEdit19Exit();
  EXPECT_EQ("Goiânia Sul", Field("DESCRICAO_SETOR_ENTREGA")->AsString());
  // The sector's code gives the row its key.
  Field("CODIGO_SITUACAO")->SetAsString("1");
  ASSERT_TRUE(c->GravaCliente());
  EXPECT_EQ("71", Text("select id_setor_entrega from korva_fin.cliente where id_entidade = 5"));
}

// F3 in the region edit does nothing while the user may not change the
// region; with the right, the region chosen in the lookup gives the code
// and its name, and puts the customer into edit.
TEST_F(CustomerPagesTest, RegionLookupFollowsTheRight) {
  Sql("INSERT INTO \"KORVA_FIN.REGIAO_VENDA\" (\"SEQUENCIAL_REGIAO_VENDA\", \"NOME\") VALUES (2, 'Triângulo Mineiro')");
  TF_Entidade2_Cliente* c = Customer(1);
  WORD f3 = VK_F3;
  c->dbeRegiaoVenda->OnKeyDown(c->dbeRegiaoVenda, f3, {});  // no lookup opens
  EXPECT_EQ(dsBrowse, c->qryCliente->State());
  Sql("INSERT INTO \"KORVA_RH.FUNCIONARIO\" (\"CODIGO_EMPRESA\", \"CODIGO_FUNCIONARIO\", \"NOME\", \"USERNAME\", "
      "\"ALTERAR_REGIAO_VENDA\") VALUES (1, 70, 'Operador', 'system', 1)");
  c = Customer(1);
  ui.ExpectModal("F_PesquisaGlobal", [](TForm& d) {
    ChooseRow(d, "DBGrid1", 2);  // by name: Centro-Oeste, Triângulo Mineiro
    ClickOn(d, "B_OK");
  });
  c->dbeRegiaoVenda->OnKeyDown(c->dbeRegiaoVenda, f3, {});
  EXPECT_EQ(dsEdit, c->qryCliente->State());
  EXPECT_EQ("2", Field("SEQUENCIAL_REGIAO_VENDA")->AsString());
  EXPECT_EQ("Triângulo Mineiro", Field("DESCRICAO_REGIAO")->AsString());
}

// The owners of a customer with credit approval: a masked CPF is a CPF, the
// shares are told below 100% and refused above, the party's own document is
// refused, and an owner of other customers is asked about ("No" keeps the
// owner form open, with no empty error box).
TEST_F(CustomerPagesTest, OwnersAndTheirChecks) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"APROVACAO_LIMITE_CREDITO\" = 1");
  Sql("INSERT INTO \"KORVA_FIN.CLIENTE_PROPRIETARIO\" (\"ID_CLIENTE_PROPRIETARIO\", \"CODIGO_CLIENTE\", \"NOME\", \"CPF\", "
      "\"PERCENTUAL\") VALUES (90, 99, 'Beto', '390.533.447-05', 100)");
  TF_Entidade2_Cliente* c = Customer(1);
  auto owners = [this] { return Count("select count(*) from korva_fin.cliente_proprietario where codigo_cliente = 1"); };
  auto dono = [this](const char* nome, const char* documento, const char* percentual,
                     const std::function<void(TForm&)>& depois) {
    ui.ExpectModal("F_Entidade2_Cliente_Proprietario", [=](TForm& d) {
      TypeInto(d, "DBEdit3", nome);
      TypeInto(d, "DBEdit4", documento);
      TypeInto(d, "DBEdit1", percentual);
      depois(d);
    });
    cliente_->abaDadosPessoais->B_ADICIONA2->Click();
  };
  auto recusa = [this](const char* mensagem) {
    return [this, mensagem](TForm& d) {
      ui.ExpectModal("F_Erro", [mensagem](TForm& erro) {
        EXPECT_NE(std::string::npos, FindControl<TMemo>(erro, "Memo1").Text().find(mensagem));
        ClickOn(erro, "SpeedButton1");
      });
      ClickOn(d, "B_Grava");
      EXPECT_TRUE(d.Visible());
      ui.ExpectDialog("Dados alterados. Deseja gravar o registro?", IDNO);
      ClickOn(d, "B_Sair");
    };
  };
  dono("Ana", "111.444.777-35", "60", [this](TForm& d) {
    ui.ExpectDialog("Percentual sobre participação não Excedeu 100%", mrOk);
    ClickOn(d, "B_Grava");
  });
  EXPECT_EQ(1, owners());
  EXPECT_EQ("111.444.777-35", Text("select cpf from korva_fin.cliente_proprietario where codigo_cliente = 1"));
  dono("Caio", "529.982.247-25", "50", recusa("Percentual sobre participação Excede 100%"));
  dono("Dora", "111.444.777-36", "10", recusa("CPF inválido !"));
  dono("Alfa", "11.222.333/0001-81", "10", recusa("CPF/CNPJ Inválido !"));
  const char* pergunta = "O sócio Beto é também sócio do(s) seguinte(s) cliente(s): 99. Deseja continuar o "
                         "Cadastramento do mesmo?";
  dono("Beto", "390.533.447-05", "40", [&](TForm& d) {
    ui.ExpectDialog(pergunta, mrNo);
    ClickOn(d, "B_Grava");
    EXPECT_TRUE(d.Visible());
    ui.ExpectDialog(pergunta, mrYes);
    ClickOn(d, "B_Grava");
  });
  EXPECT_EQ(2, owners());
  EXPECT_EQ(2, c->abaDadosPessoais->Q_Entidade2_Proprietario->RecordCount());
}

// The billing address from the local postal-code tables: the table's street
// only where none is typed; a code without city empties city and state only
// with credit approval; an unknown code is told.
TEST_F(CustomerPagesTest, BillingAddressFromTheLocalTables) {
  struct Case {
    const char* cep;
    const char* rua;
    bool aprovacao;
    std::vector<const char*> mensagens;
    const char* rua_depois;
    const char* cidade;
    const char* uf;
  };
  const Case cases[] = {
      {"74255-220", "Rua Digitada", false, {}, "Rua Digitada", "Goiânia", "GO"},
      {"74255-220", "", false, {}, "Avenida T-9", "Goiânia", "GO"},
      {"78700-000", "Rua A", false, {"CEP Inválido!!"}, "Rua A", "Anápolis", "GO"},
      {"78700-000", "Rua A", true, {"CEP Inválido!!"}, "Rua A", "<null>", "<null>"},
      {"11111-111", "", false, {"O CEP 11111-111 não está cadastrado.", "CEP Inválido!!"}, "", "Anápolis", "GO"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.cep) + (k.aprovacao ? " aprovação" : ""));
    Sql(std::string("UPDATE \"KORVA.CONFIG_KORVA\" SET \"APROVACAO_LIMITE_CREDITO\" = ") + (k.aprovacao ? "1" : "0"));
    Customer(4);
    Field("CIDADE_COBRANCA")->SetAsString("Anápolis");
    Field("UF_COBRANCA")->SetAsString("GO");
    Field("ENDERECO_COBRANCA")->SetAsString(k.rua);
    Field("CEP_COBRANCA")->SetAsString(k.cep);
    for (const char* m : k.mensagens) ui.ExpectDialog(m, mrOk);
    cliente_->abaEnderecos->dbeCEPExit();
    auto texto = [this](const char* c) { return Field(c)->IsNull() ? std::string("<null>") : Field(c)->AsString(); };
    EXPECT_EQ(k.rua_depois, Field("ENDERECO_COBRANCA")->AsString());
    EXPECT_EQ(k.cidade, texto("CIDADE_COBRANCA"));
    EXPECT_EQ(k.uf, texto("UF_COBRANCA"));
    EXPECT_TRUE(cliente_->abaEnderecos->dbeEndereco->Enabled());
  }
}

// A postal-code service that answers what the case says.
class TCepRespondido : public TF_CEP {
 public:
  using TF_CEP::TF_CEP;
  int Consulta(const std::string&) override {
    Dados = dados;
    return resposta;
  }
  int resposta = 0;
  TDadosCEP dados;
};

// The billing address from the postal-code service: what it gives is
// locked, what it leaves empty is typed; a code it does not know stops a
// customer of Brazil (not a foreign one); a failed call stops it too.
TEST_F(CustomerPagesTest, BillingAddressFromThePostalCodeService) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_WEBSERVICE_CEP\" = 1");
  struct Case {
    int64_t parte;
    int resposta;
    const char* rua;  // what the service gives
    const char* mensagem;
    bool aborta;
  };
  const Case cases[] = {
      {4, 0, "AVENIDA T-9", nullptr, false},
      {4, 0, "", nullptr, false},
      {4, -1, "", "CEP não encontrado!", true},
      {6, -1, "", nullptr, false},
      {4, 9, "", "Falha na Comunicação!", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.parte) + " " + std::to_string(k.resposta) + " " + k.rua);
    Customer(k.parte);
    EXPECT_FALSE(cliente_->abaEnderecos->dbeEndereco->Enabled() && k.parte != 6);  // locked for the service
    TCepRespondido servico(nullptr);
    servico.resposta = k.resposta;
    servico.dados.CEP = "74255-220";
    servico.dados.Endereco = k.rua;
    servico.dados.UF = "GO";
    servico.dados.Municipio = "GOIANIA";
    servico.dados.Bairro = "JARDIM AMERICA";
    TF_CEP* antes = std::exchange(F_CEP, &servico);
    Field("ENDERECO_COBRANCA")->Clear();
    if (k.mensagem) ui.ExpectDialog(k.mensagem, mrOk);
    if (k.aborta) EXPECT_THROW(cliente_->abaEnderecos->dbeCEPExit(), EAbort);
    else cliente_->abaEnderecos->dbeCEPExit();
    F_CEP = antes;
    if (k.resposta != 0) {
      EXPECT_TRUE(Field("ENDERECO_COBRANCA")->IsNull());
      continue;
    }
    EXPECT_EQ(k.rua, Field("ENDERECO_COBRANCA")->AsString());
    EXPECT_EQ("GOIANIA", Field("CIDADE_COBRANCA")->AsString());
    const bool veio = *k.rua != '\0';
    EXPECT_EQ(!veio, cliente_->abaEnderecos->dbeEndereco->Enabled());
    EXPECT_EQ(veio ? clMenu : clWindow, cliente_->abaEnderecos->dbeEndereco->Color());
    EXPECT_FALSE(cliente_->abaEnderecos->dbeBairro->Enabled());
  }
}

// With the service, saving a customer whose billing code is not in the local
// tables goes to "Endereços" and saves nothing.
TEST_F(CustomerPagesTest, SaveWithAnUnknownBillingCodeGoesToTheAddresses) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_WEBSERVICE_CEP\" = 1");
  TF_Entidade2_Cliente* c = Customer(4);
  Field("CODIGO_SITUACAO")->SetAsString("1");
  Field("CEP_COBRANCA")->Clear();
  c->B_GravaClick(nullptr);  // empty: no message
  EXPECT_EQ(c->tsEnderecoCobranca, c->PageControl1->ActivePage());
  Field("CEP_COBRANCA")->SetAsString("11111-111");
  c->PageControl1->SetActivePage(c->tsDadosPessoais);
  ui.ExpectDialog("O CEP 11111-111 não está cadastrado.", mrOk);
  c->B_GravaClick(nullptr);
  EXPECT_EQ(c->tsEnderecoCobranca, c->PageControl1->ActivePage());
  EXPECT_EQ(0, Count("select count(*) from korva_fin.cliente where id_entidade = 4"));
  EXPECT_EQ(mrNone, c->ModalResult());
}

// A state tax registry that records what it was asked and finds nothing.
class TSefazAnotado : public TF_SEFAZ {
 public:
  using TF_SEFAZ::TF_SEFAZ;
  int ConsultaCNPJ(double codigo, const std::string& cnpj, const std::string& uf) override {
    pedidos.push_back(std::to_string(static_cast<int64_t>(codigo)) + " " + cnpj + " " + uf);
    return -1;
  }
  std::vector<std::string> pedidos;
};

// With the service, the save asks it for the billing code: a code it does
// not know keeps nothing; a known one saves, and a new company is then looked
// up silently in the state tax registry (a person is not).
TEST_F(CustomerPagesTest, SaveAsksTheServiceAndLooksUpANewCompany) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_WEBSERVICE_CEP\" = 1");
  TCepRespondido servico(nullptr);
  TSefazAnotado sefaz(nullptr);
  for (int64_t parte : {4, 5}) {
    SCOPED_TRACE(parte);
    TF_Entidade2_Cliente* c = Customer(parte);  // the master makes its own consults
    TF_CEP* cep_antes = std::exchange(F_CEP, &servico);
    TF_SEFAZ* sefaz_antes = std::exchange(F_SEFAZ, &sefaz);
    Field("CODIGO_SITUACAO")->SetAsString("1");
    Field("CEP_COBRANCA")->SetAsString("78700-000");  // known to the local tables too
    servico.resposta = -1;
    const size_t pedidos = sefaz.pedidos.size();
    ui.ExpectDialog("CEP não encontrado!", mrOk);
    c->B_GravaClick(nullptr);
    EXPECT_EQ(0, Count("select count(*) from korva_fin.cliente where id_entidade = " + std::to_string(parte)));
    EXPECT_EQ(mrNone, c->ModalResult());
    EXPECT_EQ(pedidos, sefaz.pedidos.size()) << "nothing saved, nothing looked up";
    servico.resposta = 0;
    c->B_GravaClick(nullptr);
    EXPECT_EQ(mrOk, c->ModalResult());
    EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente where id_entidade = " + std::to_string(parte)));
    F_CEP = cep_antes;
    F_SEFAZ = sefaz_antes;
  }
  EXPECT_EQ(std::vector<std::string>{"4 11.444.777/0001-61 GO"}, sefaz.pedidos);
}

}  // namespace
