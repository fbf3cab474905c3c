// The carrier form's subcontracting and card data on the demo database of
// each engine (the configuration restricts the types by person kind): the
// types each person kind may choose, the defaults of the payable title, the
// payment fields locked for current account, the card's lists, dates and
// bank, the holder's data, the card query's log row kept when the user
// declines everything at the master's close, and the card's registration.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "agents_fixture.h"
#include "fake_server.h"
#include "registry/agents_carriers/entidade2_transportadora.h"

namespace {

// Demo parties: 5 and 6 are legal persons (carriers 1, by automatic CIOT, and
// 2, by freight letter), 8801 a natural person paid by current account.
class CarrierSubcontractingTest : public AgentEngineTest {
 protected:
  void TearDown() override {
    carrier_.reset();
    ::unsetenv("QUILLET_PAMCARD_SERVICO_ENDERECO");
    ::unsetenv("QUILLET_CERTIFICADOS_CA");
    servico_.reset();
    AgentEngineTest::TearDown();
  }
  // Starts the fake card service, answering every call with one reply item
  // per value, and points the form at it.
  void CardService(std::vector<std::string> valores) {
    servico_ = std::make_unique<fake::Server>(
        [this, valores](const fake::Request& r) {
          ++chamadas_;
          corpo_ = r.body;
          std::string itens;
          for (const std::string& v : valores) itens += "<fields><key>k</key><value>" + v + "</value></fields>";
          return fake::Response{200, "<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/"
                                     "soap/envelope/\"><S:Body><executeResponse><return>" + itens +
                                     "</return></executeResponse></S:Body></S:Envelope>"};
        },
        true);
    ::setenv("QUILLET_PAMCARD_SERVICO_ENDERECO", (servico_->Url() + "/ws").c_str(), 1);
    ::setenv("QUILLET_CERTIFICADOS_CA", fake::DataFile("test-ca.pem").c_str(), 1);
  }
  TF_Entidade2_Transportadora& Carrier(int64_t id) {
    Master(id);
    carrier_.reset(NewForm<TF_Entidade2_Transportadora>(LibraryApplication(), master));
    return *carrier_;
  }
  // Shows the carrier form on its subcontracting page, runs `steps`, closes
  // it with `close` (an answer to "Deseja gravar os dados?", or 0).
  void Session(const std::function<void(TForm&)>& steps, int close = 0) {
    ui.ExpectModal("F_Entidade2_Transportadora", [&](TForm& f) {
      SelectPage(f, "PageControl1", "Frete Venda");
      SelectPage(f, "PageControlFrete", "Subcontratação");
      steps(f);
      if (close) ui.ExpectDialog("Deseja gravar os dados?", close);
      ClickOn(f, "B_Sair");
    });
    carrier_->ShowModal();
  }
  std::string Field(const char* name) { return carrier_->QryTransportadora->FieldByName(name)->AsString(); }
  bool PaymentFieldsOpen() {
    const TF_Entidade2_Transportadora& t = *carrier_;
    const bool editaveis = !t.dbeEmpresaLocalPag->ReadOnly() && !t.dbeEspecieTituloPag->ReadOnly() &&
                           !t.dbeContaContabilPag->ReadOnly();
    const bool botoes = t.btnPesquisaEmpresaLocalPag->Enabled() && t.btnPesquisaEspecieTituloPag->Enabled() &&
                        t.btnPesquisaContaContabilPag->Enabled();
    EXPECT_EQ(editaveis, botoes);
    return editaveis && botoes;
  }

  std::unique_ptr<TF_Entidade2_Transportadora> carrier_;
  std::unique_ptr<fake::Server> servico_;
  int chamadas_ = 0;
  std::string corpo_;  // of the last call
};
AGENT_SUITE(CarrierSubcontractingTest);

const char kSoJuridica[] =
    "Para Transportadora do tipo Juridica só é permitido selecionar o Tipo Subcontratação - Carta Frete.";
const char kSoFisica[] =
    "Para Transportadora do tipo Fisica só é permitido selecionar os Tipos Subcontratação - Conta Corrente e CIOT "
    "Manual.";

// A legal person pays by freight letter, or by automatic CIOT, the card's
// type; ticking the flag again proposes the freight letter with the
// configured account, company and species.
TEST_P(CarrierSubcontractingTest, LegalPersonFreightLetterOrCard) {
  TF_Entidade2_Transportadora& t = Carrier(6);
  Session([&](TForm& f) {
    EXPECT_EQ("CF", Field("TIPO_SUBCONTRATACAO"));
    EXPECT_TRUE(PaymentFieldsOpen());
    EXPECT_FALSE(t.gbCartao->Visible());
    for (const char* recusado : {"CIOT Manual", "Conta Corrente"}) {
      ui.ExpectDialog(kSoJuridica, mrOk);
      ChooseItem(f, "rdgTipoSubcontrato", recusado);
      EXPECT_EQ("CF", Field("TIPO_SUBCONTRATACAO")) << recusado;
      EXPECT_EQ("Carta Frete", DisplayedText(f, "rdgTipoSubcontrato"));
    }
    ChooseItem(f, "rdgTipoSubcontrato", "CIOT Automático");
    EXPECT_EQ("CA", Field("TIPO_SUBCONTRATACAO"));
    EXPECT_TRUE(t.gbCartao->Visible());

    // Unticked: type, payment and card data go; ticked on an empty type:
    // the freight letter and its defaults.
    ClickOn(f, "cbxSubcontratado");
    EXPECT_EQ("", Field("TIPO_SUBCONTRATACAO"));
    EXPECT_EQ("", Field("EMPRESA_LOCAL_PAGAR"));
    EXPECT_EQ("", Field("CODIGO_EMPENHO_PAGAR"));
    EXPECT_FALSE(t.rdgTipoSubcontrato->Enabled());
    EXPECT_FALSE(t.gbCartao->Visible());
    ClickOn(f, "cbxSubcontratado");
    EXPECT_TRUE(t.rdgTipoSubcontrato->Enabled());
    EXPECT_EQ("CF", Field("TIPO_SUBCONTRATACAO"));
    EXPECT_EQ("4102", Field("CODIGO_EMPENHO_PAGAR"));
    EXPECT_EQ("Fretes subcontratados", Field("DESCRICAO_EMPENHO"));
    EXPECT_EQ("1", Field("EMPRESA_LOCAL_PAGAR"));
    EXPECT_FALSE(Field("DESCRICAO_LOCAL_PAGAR").empty());
    EXPECT_EQ("CF", Field("CODIGO_ESPECIE"));
    EXPECT_EQ("Carta frete", Field("DESCRICAO_ESPECIE_TITULO"));
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ("CF|1|2|4102", Text("select tipo_subcontratacao || '|' || empresa_local_pagar || '|' || "
                                "especie_titulo_pagar || '|' || codigo_empenho_pagar from korva_ven.transportadora "
                                "where sequencial_transportadora = 2"));
  EXPECT_EQ("<null>", Text("select numero_cartao from korva_ven.transportadora where sequencial_transportadora = 2"));
}

// A natural person: current account (payment fields locked and cleared) or
// CIOT by hand with the CIOT defaults; the freight letter is refused.
TEST_P(CarrierSubcontractingTest, NaturalPersonCurrentAccountOrCiotByHand) {
  Carrier(8801);
  Session([&](TForm& f) {
    EXPECT_EQ("CC", Field("TIPO_SUBCONTRATACAO"));
    EXPECT_FALSE(PaymentFieldsOpen());
    ui.ExpectDialog(kSoFisica, mrOk);
    ChooseItem(f, "rdgTipoSubcontrato", "Carta Frete");
    EXPECT_EQ("CC", Field("TIPO_SUBCONTRATACAO"));
    ChooseItem(f, "rdgTipoSubcontrato", "CIOT Manual");
    EXPECT_EQ("CI", Field("TIPO_SUBCONTRATACAO"));
    EXPECT_TRUE(PaymentFieldsOpen());
    EXPECT_EQ("4102", Field("CODIGO_EMPENHO_PAGAR"));
    EXPECT_EQ("1", Field("EMPRESA_LOCAL_PAGAR"));
    EXPECT_EQ("RC", Field("CODIGO_ESPECIE"));
    // Refused from "CIOT Manual", the type stays there.
    ui.ExpectDialog(kSoFisica, mrOk);
    ChooseItem(f, "rdgTipoSubcontrato", "Carta Frete");
    EXPECT_EQ("CI", Field("TIPO_SUBCONTRATACAO"));
    ChooseItem(f, "rdgTipoSubcontrato", "Conta Corrente");
    EXPECT_FALSE(PaymentFieldsOpen());
    for (const char* campo : {"EMPRESA_LOCAL_PAGAR", "CODIGO_ESPECIE", "CODIGO_EMPENHO_PAGAR", "DESCRICAO_EMPENHO"})
      EXPECT_EQ("", Field(campo)) << campo;
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ("CC", Text("select tipo_subcontratacao from korva_ven.transportadora where sequencial_transportadora = 8801"));
  EXPECT_EQ("<null>", Text("select codigo_empenho_pagar from korva_ven.transportadora where sequencial_transportadora = 8801"));
}

// The card's lists take the row's keys and give the chosen ones back; the
// bank's name follows its code; the dates read with four-digit years; a
// local company that names no row is said on leaving the card's number and
// refused on saving.
TEST_P(CarrierSubcontractingTest, CardDataShownChosenAndSaved) {
  TF_Entidade2_Transportadora& t = Carrier(5);
  Session([&](TForm& f) {
    EXPECT_TRUE(t.gbCartao->Visible());
    EXPECT_EQ("Cartão frete", DisplayedText(f, "cbxTipoCartao"));
    EXPECT_EQ("Banco do Brasil S.A.", DisplayedText(f, "DBText50"));
    SelectPage(f, "PageControl2", "Portador");
    EXPECT_EQ("Claro", DisplayedText(f, "cbxOperadoraCelular"));
    EXPECT_EQ("Própria", DisplayedText(f, "cbxTipoPropriedade"));
    EXPECT_EQ("01/06/2015", DisplayedText(f, "edtResideDesde"));
    EXPECT_EQ("12/09/1978", DisplayedText(f, "edtPortadorDataNascimento"));
    // A legal person's holder is typed, once the row is being edited.
    EXPECT_FALSE(t.EDTPortador_Nome->Enabled());
    ChooseItem(f, "cbxOperadoraCelular", "TIM");
    EXPECT_TRUE(EmEdicao(t.QryTransportadora));
    SelectPage(f, "PageControl2", "Dados do Cartão");
    SelectPage(f, "PageControl2", "Portador");
    EXPECT_TRUE(t.EDTPortador_Nome->Enabled());
    EXPECT_EQ("Valdir Nogueira Campos", Field("PORTADOR_NOME"));
    TypeInto(f, "edtResideDesde", "15/08/2019");
    Leave(f, "EDTPortador_RG");
    SelectPage(f, "PageControl2", "Dados do Cartão");
    TypeInto(f, "dbeBanco", "341");
    Leave(f, "DBEdit10");
    EXPECT_EQ("Itaú Unibanco S.A.", DisplayedText(f, "DBText50"));
    ChooseItem(f, "cbxTipoCartao", "Cartão frete e pedágio");

    PressKeyOn(f, "DBEdit10", VK_SHIFT);  // in the card's number
    t.QryTransportadora->FieldByName("EMPRESA_LOCAL_PAGAR")->SetAsString("99");
    ui.ExpectDialog("ATENÇÃO! Empresa Local não localizada, por favor verifique!", mrOk);
    EXPECT_THROW(Leave(f, "DBEdit12"), std::exception);  // the focus stays in the card's number
    EXPECT_EQ(t.DBEdit10, f.ActiveControl());
    // Saved from an edit without that check, the post's own check says it.
    t.QryTransportadora->FieldByName("EMPRESA_LOCAL_PAGAR")->SetAsString("1");
    Leave(f, "dbeBanco");
    t.QryTransportadora->FieldByName("EMPRESA_LOCAL_PAGAR")->SetAsString("99");
    ui.ExpectDialog("ATENÇÃO! Empresa Local não localizado, por favor verifique!", mrOk);
    ClickOn(f, "B_Grava");
    EXPECT_TRUE(EmEdicao(t.QryTransportadora));
    t.QryTransportadora->FieldByName("EMPRESA_LOCAL_PAGAR")->SetAsString("1");
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ("2|3|1|341|15/08/2019",
            Text("select tipo_cartao || '|' || operadora_celular || '|' || tipo_propriedade || '|' || codigo_banco || "
                 "'|' || to_char(reside_desde, 'DD/MM/YYYY') from korva_ven.transportadora "
                 "where sequencial_transportadora = 1"));
}

// A natural person's holder is the person: the holder page takes the
// party's CPF, RG and name and keeps them locked.
TEST_P(CarrierSubcontractingTest, NaturalPersonIsTheHolder) {
  TF_Entidade2_Transportadora& t = Carrier(8801);
  Session([&](TForm& f) {
    ChooseItem(f, "rdgTipoSubcontrato", "CIOT Automático");
    EXPECT_TRUE(t.gbCartao->Visible());
    SelectPage(f, "PageControl2", "Portador");
    EXPECT_EQ("529.982.247-25", Field("PORTADOR_CPF"));
    EXPECT_EQ("4455667", Field("PORTADOR_RG"));
    EXPECT_EQ("Valdir Antunes Moreira", Field("PORTADOR_NOME"));
    for (TDBEdit* e : {t.EDTPortador_CPF, t.EDTPortador_RG, t.EDTPortador_Nome}) EXPECT_FALSE(e->Enabled());
  }, IDNO);
}

// The card query's log row is the service's record, not the user's edit: it
// stays when the user declines everything at the master's close, the card's
// new state does not.
TEST_P(CarrierSubcontractingTest, CardQueryLogOutlivesTheMastersRollback) {
  CardService({"0", "Consulta realizada", "5067220012345678", "1", "VALDIR", "2", "BLOQUEADO"});
  Carrier(5);
  Session([&](TForm& f) {
    ui.ExpectDialog("Consulta realizada", mrOk);
    ClickOn(f, "SpeedButton2");
    EXPECT_EQ("BLOQUEADO - ", Field("STATUS").substr(0, 12));
  });
  EXPECT_TRUE(InTransaction());
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    TypeInto(f, "dbeRazaoSocial", "Transportes Cerrado Ltda");
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  master->ShowModal();
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ("ATIVO - 04/03/2024 10:15:00",
            Text("select status from korva_ven.transportadora where sequencial_transportadora = 1"));
  EXPECT_EQ("FindCard|11|BLOQUEADO|0",
            Text("select identificador || '|' || id_integracao_recurso || '|' || situacao || '|' || resolve_integracao "
                 "from korva_mat.integracao_log where id_integracao_log > 1"));
}

// "Incluir Cartão" on the form: the stored holder data go to the service, its
// answer is shown and logged, and the carrier row stays as it was; a carrier
// without RNTRC is stopped before any call.
TEST_P(CarrierSubcontractingTest, CardRegistrationFromTheForm) {
  CardService({"0", "Cartão incluído"});
  Carrier(6);
  Session([&](TForm& f) {
    ChooseItem(f, "rdgTipoSubcontrato", "CIOT Automático");
    ui.ExpectDialog("Verifique o RNTRC está preenchido na aba Conhecimento de Transporte.", mrOk);
    ClickOn(f, "SpeedButton3");
  }, IDNO);
  EXPECT_EQ(0, chamadas_);

  Carrier(5);
  Session([&](TForm& f) {
    ui.ExpectDialog("Cartão incluído", mrOk);
    ClickOn(f, "SpeedButton3");
    EXPECT_EQ(dsBrowse, carrier_->QryTransportadora->State());
  });
  EXPECT_EQ(1, chamadas_);
  EXPECT_NE(std::string::npos, corpo_.find("InsertCardFreight"));
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) { ClickOn(f, "B_Sair"); });
  master->ShowModal();
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ("ATIVO - 04/03/2024 10:15:00",
            Text("select status from korva_ven.transportadora where sequencial_transportadora = 1"));
  EXPECT_EQ("InsertCardFreight|12|Inclusão OK|0",
            Text("select identificador || '|' || id_integracao_recurso || '|' || situacao || '|' || resolve_integracao "
                 "from korva_mat.integracao_log where id_integracao_log > 1"));
}

}  // namespace
