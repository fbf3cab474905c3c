// The carrier form's transport documents on the demo carriers, on both
// engines: the CT-e and MDF-e rules (PIS/COFINS situation, category, the
// series per company and their deletes), the insurance policies (the right,
// the checks, the validity search with a policy edited over itself), the
// certificates, and the dialogs' saves waiting in the master's transaction.
#include <cmath>
#include <string>

#include "agents_fixture.h"
#include "core/dbhelpers/db_helpers.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/rtl/sysutils.h"
#include "registry/agents_carriers/entidade2_transportadora.h"
#include "registry/agents_carriers/entidade2_transportadora_documentos.h"
#include "registry/agents_carriers/entidade2_transportadora_seguro.h"

namespace {

// Demo carrier 1 ("Transportes Rodoviários Cerrado", party 5): CT-e and
// MDF-e on, series of companies 1 (MDF-e too) and 2 (out of state, MDF-e),
// policies 1 and 2 of insurer 1 (validity to 31/01/2025 and 31/01/2026) and
// 3 of insurer 2, two certificates.
constexpr int64_t kCerrado = 5;

class CarrierFixture : public AgentTest {
 protected:
  void SetUp() override {
    AgentTest::SetUp();
    if (!host) return;
    // The session's user is the supervisor, who may change insurance data.
    Run("update korva_rh.funcionario set username = :u where codigo_funcionario = 810",
        {{"u", Variant(Text("select trim(user) from dual"))}});
  }
  void TearDown() override {
    carrier_.reset();
    AgentTest::TearDown();
  }

  TF_Entidade2_Transportadora* Carrier(int64_t id) {
    Master(id);
    carrier_.reset(NewForm<TF_Entidade2_Transportadora>(LibraryApplication(), master));
    return carrier_.get();
  }
  // Shows the carrier form, runs `steps` and leaves it (`close`: the answer
  // to "Deseja gravar os dados?", 0 when no question comes).
  void Session(const std::function<void(TF_Entidade2_Transportadora&)>& steps, int close = 0) {
    ui.ExpectModal("F_Entidade2_Transportadora", [&](TForm& f) {
      steps(*carrier_);
      if (close) ui.ExpectDialog("Deseja gravar os dados?", close);
      ClickOn(f, "B_Sair");
    });
    carrier_->ShowModal();
  }
  TDocumentosTransportadora& Docs() { return *carrier_->Documentos; }
  TSeguroTransportadora& Seguros() { return *carrier_->Seguros; }
  TField* Campo(const char* nome) { return carrier_->QryTransportadora->FieldByName(nome); }

  // Shows the page `aba` of "Conhecimento de Transporte" ("Seguro", "CND")
  // or, inside its "Geral", "Configuração por Empresa".
  static void CtePage(TForm& t, const std::string& aba) {
    SelectPage(t, "PageControl1", "Conhecimento de Transporte");
    if (aba == "Configuração por Empresa") {
      SelectPage(t, "pgConhecimento", "Geral");
      SelectPage(t, "pgGeral", aba);
    } else {
      SelectPage(t, "pgConhecimento", aba);
    }
  }

  // Types `valor` into the edit `nome` of `f` and leaves it.
  static void Types(TForm& f, const std::string& nome, const std::string& valor, const std::string& depois) {
    TypeInto(f, nome, valor);
    Leave(f, depois);
  }

  std::unique_ptr<TF_Entidade2_Transportadora> carrier_;
};

class CarrierDocumentsTest : public CarrierFixture, public ::testing::WithParamInterface<engines::Engine> {
 protected:
  engines::Engine Engine() const override { return GetParam(); }
};
AGENT_SUITE(CarrierDocumentsTest);

// A date field set to "YYYY-MM-DD", or cleared by "".
void Set(TField* f, const std::string& valor) {
  if (valor.empty())
    f->Clear();
  else if (f->FieldName().rfind("DATA_", 0) == 0)
    f->SetAsDateTime(EncodeDate(std::stoi(valor.substr(0, 4)), std::stoi(valor.substr(5, 2)), std::stoi(valor.substr(8, 2))));
  else
    f->SetAsString(valor);
}

TDateTime Hoje() { return std::floor(DataHoraServidor()); }

// The situation must be one of exit; an entry one is cleared. Unticking CT-e
// clears its series and PIS/COFINS data, not the RNTRC the MDF-e still uses.
TEST_P(CarrierDocumentsTest, WaybillChecksAndUnticking) {
  Carrier(kCerrado);
  Session([&](TF_Entidade2_Transportadora& t) {
    SelectPage(t, "PageControl1", "Conhecimento de Transporte");
    EXPECT_TRUE(Docs().chkGerarConhecimentoTransporte->Checked());
    EXPECT_FALSE(Docs().edtSerieForaEstado->Enabled());
    ui.ExpectDialog("ATENÇÃO: Situação Tributária inválida! Selecione uma Situação Tributária de Saída!", mrOk);
    Types(t, "edtSituacaoTributariaPisCofins", "50", "edtAliquotaPis");
    EXPECT_TRUE(Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->IsNull());
    ui.ExpectDialog("ATENÇÃO: Situação Tributária não cadastrada!", mrOk);
    Types(t, "edtSituacaoTributariaPisCofins", "77", "edtAliquotaPis");
    Types(t, "edtSituacaoTributariaPisCofins", "08", "edtAliquotaPis");
    EXPECT_EQ("Operação sem incidência da contribuição", Campo("DESC_SITUACAO_PIS_COFIS")->AsString());
    // An entry situation set by other means is refused by the save, and cleared.
    Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->SetAsString("50");
    ui.ExpectDialog("Selecione uma Situação Tributária de Saída", mrOk);
    ClickOn(t, "B_Grava");
    EXPECT_TRUE(Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->IsNull());

    ClickOn(t, "chkGerarConhecimentoTransporte");
    for (const char* limpo : {"SERIE_TRANSPORTE", "SITUACAO_TRIBUTARIA_PIS_COFINS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
      EXPECT_TRUE(Campo(limpo)->IsNull()) << limpo;
    EXPECT_EQ(0, Campo("GERAR_CONHECIMENTO_TRANSPORTE")->AsInteger());
    EXPECT_EQ("4158302", Campo("RNTRC")->AsString());
    EXPECT_FALSE(Seguros().btnIncluirSeguro->Enabled());
    EXPECT_FALSE(Seguros().MenuItem1->Enabled());
    ClickOn(t, "chkGerarConhecimentoTransporte");
    EXPECT_EQ(0, Campo("ALIQUOTA_PIS")->AsInteger());
    EXPECT_TRUE(Seguros().btnIncluirSeguro->Enabled());
  }, IDNO);
}

// MDF-e: the category must be one of the manifest; emitter type 2 forces the
// transporter type; unticking clears the manifest's data and the RNTRC when
// CT-e is off too.
TEST_P(CarrierDocumentsTest, ManifestChecksAndUnticking) {
  Carrier(kCerrado);
  Session([&](TF_Entidade2_Transportadora& t) {
    SelectPage(t, "PageControl1", "Manifesto de Documentos Fiscais");
    EXPECT_EQ(2, Docs().Q_SerieEmpresa->RecordCount());
    EXPECT_TRUE(Docs().B_ExcluiSerieEmpresa->Enabled());
    ui.ExpectDialog("Categoria inválida ou não cadastrada.", mrOk);
    TypeInto(t, "edtCategoriaPedido", "3");
    EXPECT_THROW(Leave(t, "edtRntrcManifesto"), std::exception);
    EXPECT_EQ("<Nenhuma>", Campo("DESCRICAO_CATEGORIA_PEDIDO")->AsString());
    Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Clear();
    Leave(t, "edtRntrcManifesto");
    EXPECT_EQ("<Nenhuma>", Campo("DESCRICAO_CATEGORIA_PEDIDO")->AsString());
    Types(t, "edtCategoriaPedido", "2", "edtRntrcManifesto");
    EXPECT_EQ("Venda interestadual", Campo("DESCRICAO_CATEGORIA_PEDIDO")->AsString());

    Campo("TIPO_TRANSPORTADOR")->SetAsString("ETC");
    ASSERT_TRUE(Docs().cbxTipoEmitente->UserSelectKey(Variant(2)));
    Docs().cbxTipoEmitenteCloseUp(Docs().cbxTipoEmitente);
    EXPECT_EQ("NS", Campo("TIPO_TRANSPORTADOR")->AsString());
    EXPECT_FALSE(Docs().dbTpTrnsp->Enabled());

    Docs().chkGerarConhecimentoTransporte->SetChecked(false);
    ClickOn(t, "cbxGerarManifesto");
    EXPECT_EQ(0, Campo("MDFE_GERAR")->AsInteger());
    EXPECT_EQ(0, Campo("TIPO_EMITENTE")->AsInteger());
    EXPECT_TRUE(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->IsNull());
    EXPECT_TRUE(Campo("RNTRC")->IsNull());
    EXPECT_FALSE(Docs().Q_SerieEmpresa->Active());
    EXPECT_FALSE(Docs().B_IncluiSerieEmpresa->Enabled());
  }, IDNO);
}

// The series per company: a CT-e row of a company with an MDF-e series is
// only emptied; an MDF-e series of a company with CT-e series likewise; the
// add lookup offers only companies without a row, and the row is written
// with the carrier's save. With the out-of-state series in use the dialog
// asks for it, and a row left with an MDF-e series alone is refused (and
// goes back as stored).
TEST_P(CarrierDocumentsTest, SeriesPerCompany) {
  Carrier(kCerrado);
  Session([&](TF_Entidade2_Transportadora& t) {
    auto* series = Docs().qryTransportadora_Serie;
    ASSERT_EQ(2, series->RecordCount());
    CtePage(t, "Configuração por Empresa");
    ui.ExpectDialog("Deseja excluir a Série?", IDYES);
    ui.ExpectDialog("Atenção as Séries da empresa 1 serão apenas modificadas para vazia", mrOk);
    ClickOn(t, "btnExcluirconfempresa");
    EXPECT_EQ("<null>|1", Text("select coalesce(to_char(serie_transporte), '<null>') || '|' || serie_mdfe "
                               "from korva_ven.transportadora_cte where sequencial_transportadora_cte = 1"));

    SelectPage(t, "PageControl1", "Manifesto de Documentos Fiscais");
    ASSERT_TRUE(Docs().Q_SerieEmpresa->Locate("CODIGO_EMPRESA", Variant(2)));
    ui.ExpectDialog("Excluir o Registro?", mrYes);
    ui.ExpectDialog("Atenção a Série MDFe da empresa 2 será apenas modificada para vazia", mrOk);
    ClickOn(t, "B_ExcluiSerieEmpresa");
    EXPECT_EQ("<null>", Text("select serie_mdfe from korva_ven.transportadora_cte where sequencial_transportadora_cte = 2"));

    ui.ExpectModal("F_PesquisaGlobal5", [](TForm& f) {
      auto& d = static_cast<TF_PesquisaGlobal5&>(f);
      d.Query->First();
      std::string oferecidas;
      for (; !d.Query->Eof(); d.Query->Next()) oferecidas += d.Query->Fields(0)->AsString() + " ";
      EXPECT_EQ("3 4 5 6 7 ", oferecidas);  // the companies without series
      ASSERT_TRUE(d.Query->Locate("Código Empresa", Variant(4)));
      ClickOn(f, "B_OK");
    });
    ClickOn(t, "B_IncluiSerieEmpresa");
    Docs().Q_SerieEmpresa->Edit();
    Docs().Q_SerieEmpresa->FieldByName("SERIE_MDFE")->SetAsString("7");
    EXPECT_EQ(0, Count("select count(*) from korva_ven.transportadora_cte where codigo_empresa = 4"));

    // Out-of-state series in use: the dialog wants it.
    CtePage(t, "Configuração por Empresa");
    SelectPage(t, "pgGeral", "Geral");
    ClickOn(t, "ckbUtilizaSerieForaDoEstado");
    Types(t, "edtSerieForaEstado", "9", "edtSerie");
    SelectPage(t, "pgGeral", "Configuração por Empresa");
    // Emptying the row of company 1 (MDF-e series kept) is refused by its own
    // check: the row goes back as stored.
    ASSERT_TRUE(series->Locate("CODIGO_EMPRESA", Variant(1)));
    ui.ExpectDialog("Deseja excluir a Série?", IDYES);
    ui.ExpectDialog("Atenção as Séries da empresa 1", mrOk);
    ui.ExpectDialog("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\"!", mrOk);
    ClickOn(t, "btnExcluirconfempresa");
    EXPECT_EQ(dsBrowse, series->State());
    EXPECT_EQ(1, series->FieldByName("SERIE_MDFE")->AsInteger());
    ui.ExpectModal("F_Entidade2_Transportadora_Serie", [&](TForm& d) {
      EXPECT_TRUE(FindControl<TDBEdit>(d, "edtSerieForaEstado").Enabled());
      Types(d, "edtNomeEmpresa", "5", "edtSerie");
      EXPECT_EQ("Frigorífico Boi Dourado Ltda - Unidade Cáceres", DisplayedText(d, "DBText2"));
      Types(d, "edtSerie", "4", "edtMDFE");
      ui.ExpectDialog("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\"!", mrOk);
      ClickOn(d, "B_Grava");
      Types(d, "edtSerieForaEstado", "8", "edtMDFE");
      ClickOn(d, "B_Grava");
    });
    ClickOn(t, "btnIncluirconfempresa");
    EXPECT_EQ("4|8", Text("select serie_transporte || '|' || serie_transporte_fora_estado "
                          "from korva_ven.transportadora_cte where sequencial_transportadora = 1 and codigo_empresa = 5"));
    ClickOn(t, "B_Grava");
  });
  EXPECT_EQ("<null>|7", Text("select coalesce(to_char(serie_transporte), '<null>') || '|' || serie_mdfe "
                             "from korva_ven.transportadora_cte where sequencial_transportadora = 1 and codigo_empresa = 4"));
  EXPECT_EQ(1, Count("select utiliza_serie_tran_fora_estado from korva_ven.transportadora where sequencial_transportadora = 1"));
}

// Without the right, each insurance button says so first and opens nothing.
TEST_P(CarrierDocumentsTest, InsuranceNeedsTheRight) {
  Run("update korva_rh.funcionario set permite_alterar_dados_seguro = 0 where codigo_funcionario = 810");
  Carrier(kCerrado);
  Session([&](TF_Entidade2_Transportadora& t) {
    CtePage(t, "Seguro");
    for (const char* botao : {"btnIncluirSeguro", "btnAlteraSeguro", "btnExcluiSeguro"}) {
      ui.ExpectDialog("Atenção! Usuário sem permissão para editar dados do seguro!", mrOk);
      ClickOn(t, botao);
    }
    EXPECT_EQ(dsBrowse, Seguros().qryTransportadora_Seguro->State());
  });
  EXPECT_EQ(4, Count("select count(*) from korva_ven.transportadora_seguro"));
}

// A policy's checks, one bad input at a time, and the validity search: a
// new policy of insurer 1 must end after 31/01/2026; the policy edited over
// itself is no rival of its own.
struct PolicyCase {
  const char* name;
  const char* campo;  // the field set wrong (empty: none)
  const char* valor;
  const char* mensagem;
};

const PolicyCase kPolicyCases[] = {
    {"NoInsurer", "ID_SEGURADORA", "", "ATENÇÃO! É necessário informar a Seguradora, por favor verifique."},
    {"NoPolicyNumber", "NUMERO_APOLICE", "  ", "ATENÇÃO! É necessário informar o Número da Apólice"},
    {"NoContractDate", "DATA_CONTRATO", "", "ATENÇÃO! É necessário informar a Data do Contrato"},
    {"NoValidity", "DATA_VALIDADE", "", "ATENÇÃO! É necessário informar a Data de Validade"},
    {"ValidityBeforeContract", "DATA_CONTRATO", "2028-01-01",
     "ATENÇÃO! A Data do Contrato não pode ser maior que a Data de Validade"},
    {"ValidityNotAfterAnother", "DATA_VALIDADE", "2026-01-31",
     "Atenção! Já possui um seguro cadastrado com a data de validade posterior a esta! "},
};

class PolicyChecksTest : public CarrierFixture,
                         public ::testing::WithParamInterface<std::tuple<PolicyCase, engines::Engine>> {
 protected:
  engines::Engine Engine() const override { return std::get<1>(GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(Engines, PolicyChecksTest, ::testing::Combine(::testing::ValuesIn(kPolicyCases), engines::kEngines),
                         engines::TableCaseName());

TEST_P(PolicyChecksTest, RefusedWithItsMessage) {
  const PolicyCase& c = std::get<0>(GetParam());
  Carrier(kCerrado);
  Session([&](TF_Entidade2_Transportadora& t) {
    CtePage(t, "Seguro");
    ui.ExpectModal("F_Entidade2_Transportadora_Seguro", [&](TForm& d) {
      auto* q = Seguros().qryTransportadora_Seguro;
      EXPECT_EQ(Hoje(), q->FieldByName("DATA_CONTRATO")->AsDateTime());
      EXPECT_EQ(Hoje(), q->FieldByName("DATA_VALIDADE")->AsDateTime());
      Types(d, "edtSeguradora", "1", "edtNumeroApolice");
      EXPECT_EQ("Cerrado Seguros S.A.", DisplayedText(d, "txtNomeSeguradora"));
      Types(d, "edtNumeroApolice", "RCTR-C 0112.9000", "edtValorApolice");
      Set(q->FieldByName("DATA_CONTRATO"), "2025-12-01");
      Set(q->FieldByName("DATA_VALIDADE"), "2027-12-31");
      Set(q->FieldByName(c.campo), c.valor);
      ui.ExpectDialog(c.mensagem, mrOk);
      ClickOn(d, "B_Grava");
      EXPECT_EQ(dsInsert, q->State());
      ui.ExpectDialog("Dados alterados", mrNo);
      ClickOn(d, "B_Sair");
    });
    ClickOn(t, "btnIncluirSeguro");
  });
  EXPECT_EQ(4, Count("select count(*) from korva_ven.transportadora_seguro"));
}

// A new policy that ends after the others is written, stamped; a policy
// edited over itself (only its number, then its validity moved earlier but
// still after every rival) is kept; moved to or before a rival's it is
// refused; an unknown insurer clears the field.
TEST_P(CarrierDocumentsTest, PolicyValidityAndEditingOverItself) {
  Carrier(kCerrado);
  Session([&](TF_Entidade2_Transportadora& t) {
    auto* q = Seguros().qryTransportadora_Seguro;
    CtePage(t, "Seguro");
    ui.ExpectModal("F_Entidade2_Transportadora_Seguro", [&](TForm& d) {
      ui.ExpectDialog("Seguradora não Cadastrada no Sistema!", mrOk);
      TypeInto(d, "edtSeguradora", "9");
      EXPECT_THROW(Leave(d, "edtNumeroApolice"), std::exception);
      EXPECT_TRUE(q->FieldByName("ID_SEGURADORA")->IsNull());
      Types(d, "edtSeguradora", "1", "edtNumeroApolice");
      Types(d, "edtNumeroApolice", "RCTR-C 0112.9000", "edtValorApolice");
      Set(q->FieldByName("DATA_VALIDADE"), "2027-01-31");
      ClickOn(d, "B_Grava");
    });
    ClickOn(t, "btnIncluirSeguro");
    EXPECT_EQ(1, Count("select count(*) from korva_ven.transportadora_seguro where id_transportadora_seguro = 5 "
                       "and usuario_criacao is not null and data_criacao is not null and id_seguradora = 1"));

    auto modifica = [&](const char* campo, const std::string& valor, const char* recusa) {
      ASSERT_TRUE(q->Locate("ID_TRANSPORTADORA_SEGURO", Variant(2)));
      ui.ExpectModal("F_Entidade2_Transportadora_Seguro", [&](TForm& d) {
        Set(q->FieldByName(campo), valor);
        if (recusa) ui.ExpectDialog(recusa, mrOk);
        ClickOn(d, "B_Grava");
        if (recusa) {
          ui.ExpectDialog("Dados alterados", mrNo);
          ClickOn(d, "B_Sair");
        }
      });
      ClickOn(t, "btnAlteraSeguro");
    };
    const char* posterior = "Atenção! Já possui um seguro cadastrado com a data de validade posterior a esta! ";
    // Policy 2 of insurer 1: the new policy 5 ends later, so any change of
    // its validity is refused; its number alone is not searched.
    modifica("NUMERO_APOLICE", "RCTR-C 0112.5822", nullptr);
    modifica("DATA_VALIDADE", "2026-01-30", posterior);
    // Without policy 5, policy 2 moved earlier is kept (it is no rival of itself).
    ASSERT_TRUE(q->Locate("ID_TRANSPORTADORA_SEGURO", Variant(5)));
    ui.ExpectDialog("Deseja excluir o Seguro?", IDYES);
    ClickOn(t, "btnExcluiSeguro");
    modifica("DATA_VALIDADE", "2026-01-30", nullptr);
  });
  EXPECT_EQ("RCTR-C 0112.5822", Text("select numero_apolice from korva_ven.transportadora_seguro where id_transportadora_seguro = 2"));
  EXPECT_EQ("30/01/2026", Text("select to_char(data_validade, 'DD/MM/YYYY') from korva_ven.transportadora_seguro "
                               "where id_transportadora_seguro = 2"));
  EXPECT_EQ(0, Count("select count(*) from korva_ven.transportadora_seguro where id_transportadora_seguro = 5"));
}

// Certificates: a new one is valid for 30 days; number, protocol and
// validity are required; the list shows the newest validity first.
TEST_P(CarrierDocumentsTest, Certificates) {
  Carrier(kCerrado);
  Session([&](TF_Entidade2_Transportadora& t) {
    auto* q = Seguros().qryCND;
    CtePage(t, "CND");
    EXPECT_EQ(2, q->FieldByName("ID_TRANSPORTADORA_CND")->AsInteger());
    ui.ExpectModal("F_Entidade2_Transportadora_CND", [&](TForm& d) {
      EXPECT_EQ(Hoje() + 30, q->FieldByName("DATA_VALIDADE")->AsDateTime());
      ui.ExpectDialog("ATENÇÃO! É necessário informar o Número da CND, por favor verifique.", mrOk);
      ClickOn(d, "B_Grava");
      Types(d, "edtNome", "0041.2287.7001", "edtProtocolo");
      ui.ExpectDialog("ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique.", mrOk);
      ClickOn(d, "B_Grava");
      Types(d, "edtProtocolo", "2026.0101.0001", "edtNome");
      q->FieldByName("DATA_VALIDADE")->Clear();
      ui.ExpectDialog("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.", mrOk);
      ClickOn(d, "B_Grava");
      Set(q->FieldByName("DATA_VALIDADE"), "2027-06-30");
      ClickOn(d, "B_Grava");
    });
    ClickOn(t, "btnIncluirCND");
    Seguros().Mostra();
    EXPECT_EQ(4, q->FieldByName("ID_TRANSPORTADORA_CND")->AsInteger());
    ui.ExpectDialog("Deseja excluir o CND?", IDYES);
    ClickOn(t, "btnExcluiCND");
  });
  EXPECT_EQ(2, Count("select count(*) from korva_ven.transportadora_cnd where sequencial_transportadora = 1"));
}

// The dialogs' saves wait in the master's transaction: declined at the
// master's close, no policy, certificate or series stays.
TEST_P(CarrierDocumentsTest, DeclinedAtTheMastersCloseNothingStays) {
  Carrier(kCerrado);
  Session([&](TF_Entidade2_Transportadora& t) {
    auto* seguro = Seguros().qryTransportadora_Seguro;
    CtePage(t, "Seguro");
    ui.ExpectModal("F_Entidade2_Transportadora_Seguro", [&](TForm& d) {
      Types(d, "edtSeguradora", "3", "edtNumeroApolice");
      Types(d, "edtNumeroApolice", "RCTR-C 3390.2000", "edtValorApolice");
      Set(seguro->FieldByName("DATA_VALIDADE"), "2027-06-30");
      ClickOn(d, "B_Grava");
    });
    ClickOn(t, "btnIncluirSeguro");
    CtePage(t, "CND");
    ui.ExpectModal("F_Entidade2_Transportadora_CND", [&](TForm& d) {
      Types(d, "edtNome", "0041.2287.7001", "edtProtocolo");
      Types(d, "edtProtocolo", "2026.0101.0001", "edtNome");
      ClickOn(d, "B_Grava");
    });
    ClickOn(t, "btnIncluirCND");
    CtePage(t, "Configuração por Empresa");
    ui.ExpectModal("F_Entidade2_Transportadora_Serie", [&](TForm& d) {
      Types(d, "edtNomeEmpresa", "4", "edtSerie");
      Types(d, "edtSerie", "3", "edtMDFE");
      ClickOn(d, "B_Grava");
    });
    ClickOn(t, "btnIncluirconfempresa");
    EXPECT_EQ(5, Count("select count(*) from korva_ven.transportadora_seguro"));
    EXPECT_EQ(4, Count("select count(*) from korva_ven.transportadora_cnd"));
    EXPECT_EQ(4, Count("select count(*) from korva_ven.transportadora_cte"));
    EXPECT_TRUE(InTransaction());
  });
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    TypeInto(f, "dbeRazaoSocial", "Transportes Rodoviários Cerrado S.A.");
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  master->ShowModal();
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ(4, Count("select count(*) from korva_ven.transportadora_seguro"));
  EXPECT_EQ(3, Count("select count(*) from korva_ven.transportadora_cnd"));
  EXPECT_EQ(3, Count("select count(*) from korva_ven.transportadora_cte"));
}

}  // namespace
