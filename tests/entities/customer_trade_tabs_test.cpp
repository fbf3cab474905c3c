// The customer form's commercial pages on the demo database and both
// engines: the classification's exits (what a service type proposes, the
// sales channel, unregistered codes), a standard price table given by the
// customer's type, the certificates (default validity, the three checks),
// the PIS/COFINS rates, the point-of-sale export of an integrated and of a
// never-integrated customer (and the save's check), the network of a
// head-office CNPJ, the block history, and the work of these pages waiting
// for the entity master: "No" at its close leaves nothing.
#include <string>

#include "platform/rtl/exceptions.h"
#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_comercial_abas.h"
#include "registry/customers/entidade2_cliente.h"
#include "tests/agents/agents_fixture.h"
#include "tests/support/master_close.h"

namespace {

// A certificate row needs number, protocol and a real date.
TEST(CustomerCertificateRules, NumberProtocolAndValidity) {
  struct Case {
    const char* numero;
    const char* protocolo;
    Variant validade;
    const char* campo;  // nullptr: accepted
  };
  const Case cases[] = {
      {"0412", "GO-1", Variant::FromDate(45500), nullptr},
      {" ", "GO-1", Variant::FromDate(45500), "NUMERO"},
      {"0412", "", Variant::FromDate(45500), "PROTOCOLO"},
      {"0412", "GO-1", Variant(), "DATA_VALIDADE"},
      {"0412", "GO-1", Variant::FromDate(0), "DATA_VALIDADE"},  // 30/12/1899, the empty date
      {"", "", Variant(), "NUMERO"},                          // the first one missing is told
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.numero) + "/" + c.protocolo);
    const TRegra r = RegraCND(c.numero, c.protocolo, c.validade);
    if (!c.campo) {
      EXPECT_FALSE(r.has_value());
      continue;
    }
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(c.campo, r->campo);
    EXPECT_EQ(mtWarning, r->tipo);
  }
  EXPECT_EQ("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.",
            RegraCND("1", "2", Variant())->mensagem);
}

// Only a company that asks for the classification checks it: the item first,
// then the channel.
TEST(CustomerClassificationRules, CheckedOnlyWhenAskedFor) {
  EXPECT_FALSE(RegraInfoComerciais(false, false, 0).has_value());
  EXPECT_FALSE(RegraInfoComerciais(true, true, 2).has_value());
  EXPECT_EQ("Dados da Aba \"Informações Comerciais\" não Conferem!\r\nVerifique o Cadastro de Tipo de Atendimento.",
            RegraInfoComerciais(true, false, 0)->mensagem);
  EXPECT_EQ("Canal de Vendas não localizado para o Tipo de Cliente e Tipo de Atendimento, Verifique o Cadastro Tipo "
            "Cliente!",
            RegraInfoComerciais(true, true, 0)->mensagem);
}

class CustomerTradeTabsTest : public AgentTest, public ::testing::WithParamInterface<engines::Engine> {
 protected:
  engines::Engine Engine() const override { return GetParam(); }
  void TearDown() override {
    cliente_.reset();
    AgentTest::TearDown();
  }
  TF_Entidade2_Cliente* Customer(int64_t party) {
    Master(party);
    cliente_.reset(NewForm<TF_Entidade2_Cliente>(LibraryApplication(), master));
    return cliente_.get();
  }
  // Shows the customer form on the page `aba`, runs `passos`, and leaves it
  // (its record's pending changes dropped).
  void Session(const std::string& aba, const std::function<void(TForm&)>& passos) {
    ui.ExpectModal("F_Entidade2_Cliente", [&](TForm& f) {
      SelectPage(f, "PageControl1", aba);
      passos(f);
      if (EmEdicao(cliente_->qryCliente)) ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(f, "B_Sair");
    });
    cliente_->ShowModal();
  }
  // The master is closed and its pending work declined.
  void DeclineMaster() {
    DeclineAtMasterClose(ui, *master);
    EXPECT_FALSE(InTransaction());
  }
  TField* Field(const char* name) { return cliente_->qryCliente->FieldByName(name); }
  TClienteAbas& Abas() { return *cliente_->abas; }
  std::unique_ptr<TF_Entidade2_Cliente> cliente_;
};

// A service type proposes its first item's floor area, staff, level and tray
// option and refreshes the channel (the type's channel row for it, else the
// type's own); the same code again changes nothing; unregistered codes and
// codes the service type does not allow are told and refused, also a second
// time.
TEST_P(CustomerTradeTabsTest, ClassificationExits) {
  Customer(1);
  Session("Informações Comerciais", [&](TForm&) {
    TClienteInfoComerciais& info = *Abas().infoComerciais;
    EXPECT_EQ("Supermercado", Field("DESCRICAO_TIPO_CLIENTE")->AsString());
    EXPECT_EQ("Pronta entrega", Field("DESCRICAO_TIPO_ATENDIMENTO")->AsString());
    EXPECT_EQ("Prata", Field("NIVEL")->AsString());
    EXPECT_EQ("Auto-serviço", Field("DESCRICAO_CANAL_VENDAS")->AsString());

    cliente_->qryCliente->Edit();
    Field("ID_TIPO_ATENDIMENTO")->SetAsString("2");
    info.edtTipoAtendimentoExit();
    EXPECT_EQ("Televendas", Field("DESCRICAO_TIPO_ATENDIMENTO")->AsString());
    EXPECT_EQ("Até 100 m²", Field("DESCRICAO_CLIENTE_METRAGEM")->AsString());
    EXPECT_EQ("Até 10", Field("DESCRICAO_CLIENTE_FUNCIONARIO")->AsString());
    EXPECT_EQ("Bronze", Field("NIVEL")->AsString());
    EXPECT_EQ(0, Field("BANDEJADO")->AsInteger());
    EXPECT_EQ("Food service", Field("DESCRICAO_CANAL_VENDAS")->AsString());
    EXPECT_EQ(3, Field("ID_CANAL_VENDAS")->AsInteger());
    // The same service type again: the level chosen since stays.
    Field("ID_CLIENTE_NIVEIS")->SetAsString("3");
    info.edtNivelExit();
    info.edtTipoAtendimentoExit();
    EXPECT_EQ("Ouro", Field("NIVEL")->AsString());

    Field("ID_TIPO_ATENDIMENTO")->SetAsString("1");  // no channel row: the type's own
    info.edtTipoAtendimentoExit();
    EXPECT_EQ("Auto-serviço", Field("DESCRICAO_CANAL_VENDAS")->AsString());
    EXPECT_EQ("De 101 a 500 m²", Field("DESCRICAO_CLIENTE_METRAGEM")->AsString());

    struct Recusa {
      const char* campo;
      const char* valor;
      void (TClienteInfoComerciais::*saida)();
      const char* mensagem;
    };
    const Recusa recusas[] = {
        {"ID_TIPO_ATENDIMENTO", "3", &TClienteInfoComerciais::edtTipoAtendimentoExit,
         "Itens do Tipo de Atendimento não Cadastrado!"},
        {"ID_TIPO_ATENDIMENTO", "9", &TClienteInfoComerciais::edtTipoAtendimentoExit,
         "Itens do Tipo de Atendimento não Cadastrado!"},
        {"ID_CLIENTE_METRAGEM", "1", &TClienteInfoComerciais::edtMetragemExit,
         "Metragem Cliente não Cadastrada para este Tipo de Atendimento!"},
        {"ID_CLIENTE_FUNCIONARIOS", "1", &TClienteInfoComerciais::edtFuncionariosExit,
         "Funcionário Cliente não Cadastrado!"},
        {"ID_CLIENTE_NIVEIS", "9", &TClienteInfoComerciais::edtNivelExit, "Níveis Cliente não Cadastrado!"},
        {"ID_CLIENTE_TAMANHO", "9", &TClienteInfoComerciais::edtTamanhoExit, "Tamanho Cliente não Cadastrado!"},
        {"ID_PUBLICO_VENDAS", "9", &TClienteInfoComerciais::edtPublicoExit, "Publico Vendas não Cadastrado!"},
        {"CODIGO_TIPO_CLIENTE", "9", &TClienteInfoComerciais::edtTipoClienteExit, "Tipo Cliente não Cadastrado!"},
    };
    for (const Recusa& r : recusas) {
      SCOPED_TRACE(r.mensagem);
      Field(r.campo)->SetAsString(r.valor);
      for (int vez = 0; vez < 2; ++vez) {  // told again on the next exit
        ui.ExpectDialog(r.mensagem, mrOk);
        EXPECT_THROW((info.*r.saida)(), EAbort);
      }
      Field(r.campo)->SetAsString(std::string(r.campo) == "ID_TIPO_ATENDIMENTO" ? "1" : "2");
      (info.*r.saida)();
    }
    EXPECT_EQ("Açougue", Field("DESCRICAO_TIPO_CLIENTE")->AsString());
    EXPECT_EQ("Varejo tradicional", Field("DESCRICAO_CANAL_VENDAS")->AsString());

    // Without a service type, floor area, staff and level need one first.
    Field("ID_TIPO_ATENDIMENTO")->Clear();
    info.edtTipoAtendimentoExit();
    EXPECT_TRUE(Field("ID_CLIENTE_METRAGEM")->IsNull());
    EXPECT_TRUE(Field("NIVEL")->IsNull());
    ui.ExpectDialog("É Necessário Informar o Tipo de Atendimento!", mrOk);
    ClickOn(*cliente_, "btnNivel");
  });
}

// With the company asking for it, a save refuses a level its service type
// does not list and a record without a channel; a consistent one is saved.
TEST_P(CustomerTradeTabsTest, ClassificationCheckedOnSave) {
  Run("update korva_ven.parametros set obrig_inf_adic_pre_cadastro = 1 where codigo_empresa = 1");
  Customer(1);
  cliente_->FormShow(nullptr);
  cliente_->qryCliente->Edit();
  Field("ID_CLIENTE_NIVEIS")->SetAsString("3");
  ui.ExpectDialog("Dados da Aba \"Informações Comerciais\" não Conferem!", mrOk);
  EXPECT_THROW(cliente_->GravaCliente(), EAbort);
  Field("ID_CLIENTE_NIVEIS")->SetAsString("2");
  Field("ID_CANAL_VENDAS")->Clear();
  ui.ExpectDialog("Canal de Vendas não localizado", mrOk);
  EXPECT_THROW(cliente_->GravaCliente(), EAbort);
  Field("ID_CANAL_VENDAS")->SetAsString("2");
  ASSERT_TRUE(cliente_->GravaCliente());
  EXPECT_EQ("2", Text("select id_cliente_niveis from korva_fin.cliente where codigo_cliente = 1001"));
}

// A type with a standard price table gives the customer that table at once;
// its work, and the certificates saved in their dialog, wait for the master:
// "No" at its close leaves the customer's tables and certificates as they were.
TEST_P(CustomerTradeTabsTest, PriceTableAndCertificatesWaitForTheMaster) {
  Run("delete from korva_fin.cliente_tabela_preco where codigo_cliente = 1001");  // no table before the type's
  Customer(1);
  ASSERT_TRUE(InTransaction());
  const std::string validade = Text("select to_char(trunc(sysdate) + 30, 'DD/MM/YYYY') from dual");
  Session("CND", [&](TForm& f) {
    TQuery* cnd = Abas().cnd->qryCND;
    ASSERT_EQ(2, cnd->RecordCount());
    EXPECT_EQ("0977.1203.2025", cnd->FieldByName("NUMERO")->AsString());  // newest validity first
    ui.ExpectModal("F_Entidade2_Cliente_CND", [&](TForm& d) {
      EXPECT_EQ(validade, FormatDateTime("dd/mm/yyyy", cnd->FieldByName("DATA_VALIDADE")->AsDateTime()));
      TypeInto(d, "edtProtocolo", "GO-2026-000001");
      ui.ExpectDialog("ATENÇÃO! É necessário informar o Número da CND, por favor verifique.", mrOk);
      ClickOn(d, "B_Grava");
      EXPECT_TRUE(d.Visible());
      TypeInto(d, "edtNome", "1234.5678.2026");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "btnIncluirCND");
    ASSERT_EQ(3, cnd->RecordCount());
    EXPECT_EQ("1234.5678.2026", cnd->FieldByName("NUMERO")->AsString());
    EXPECT_EQ(3, Count("select count(*) from korva_fin.cliente_cnd where codigo_cliente = 1001"));

    SelectPage(f, "PageControl1", "Informações Comerciais");
    cliente_->qryCliente->Edit();
    Field("CODIGO_TIPO_CLIENTE")->SetAsString("3");
    Abas().infoComerciais->edtTipoClienteExit();
    EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente_tabela_preco where codigo_cliente = 1001 "
                       "and sequencial_tabela_preco = 2 and padrao = 1"));
    EXPECT_TRUE(InTransaction());
  });
  DeclineMaster();
  EXPECT_EQ(2, Count("select count(*) from korva_fin.cliente_cnd where codigo_cliente = 1001"));
  EXPECT_EQ(0, Count("select count(*) from korva_fin.cliente_tabela_preco where codigo_cliente = 1001"));
}

// Unticking the export of a customer never integrated zeroes and shuts the
// discount and cancels its pending entries (not the other tables' entries
// of the same key), inside the master's transaction; an integrated customer
// keeps the box ticked, and its save refuses an export turned off by code.
TEST_P(CustomerTradeTabsTest, PointOfSaleExport) {
  const char* canceladas = "select count(*) from korva_pdv.tabela_exportar_ponto_venda "
                           "where data_cancelamento is not null and usuario_cancelamento is not null";
  Customer(4);
  Session("ECF", [&](TForm& f) {
    TClienteECF& ecf = *Abas().ecf;
    EXPECT_FALSE(ecf.edtDescontoVendaECF->ReadOnly());
    ClickOn(f, "cbExportarParaModuloPDV");
    EXPECT_FALSE(ecf.cbExportarParaModuloPDV->Checked());
    EXPECT_EQ(0, Field("EXPORTAR_MODULO_PDV")->AsInteger());
    EXPECT_EQ(0, Field("DESCONTO_VENDA_ECF")->AsFloat());
    EXPECT_TRUE(ecf.edtDescontoVendaECF->ReadOnly());
    EXPECT_EQ(2, Count(canceladas));
    EXPECT_EQ(1, Count("select count(*) from korva_pdv.tabela_exportar_ponto_venda "
                       "where id_tabela_exportar = 3 and data_cancelamento is null"));
  });
  DeclineMaster();
  EXPECT_EQ(0, Count(canceladas));
  EXPECT_EQ("1", Text("select exportar_modulo_pdv from korva_fin.cliente where codigo_cliente = 1004"));

  cliente_.reset();
  master->Free();
  Customer(1);
  const char* integrado = "Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!";
  Session("ECF", [&](TForm& f) {
    ui.ExpectDialog(integrado, mrOk);
    ClickOn(f, "cbExportarParaModuloPDV");
    EXPECT_TRUE(Abas().ecf->cbExportarParaModuloPDV->Checked());
    EXPECT_EQ(1, Field("EXPORTAR_MODULO_PDV")->AsInteger());
    cliente_->qryCliente->Edit();
    Field("EXPORTAR_MODULO_PDV")->SetAsString("0");
    ui.ExpectDialog(integrado, mrOk);
    EXPECT_THROW(cliente_->GravaCliente(), EAbort);
    EXPECT_EQ("1", Text("select exportar_modulo_pdv from korva_fin.cliente where codigo_cliente = 1001"));
  });
}

// Without the point-of-sale module the page is not shown.
TEST_P(CustomerTradeTabsTest, PointOfSalePageOnlyWithTheModule) {
  Run("delete from korva_pdv.parametro_empresa");
  Customer(1);
  cliente_->FormShow(nullptr);
  EXPECT_FALSE(dynamic_cast<TTabSheet*>(cliente_->FindComponent("tabECF"))->TabVisible());
}

// Without either benefit box the rates are emptied and shut; a box ticked
// opens them again.
TEST_P(CustomerTradeTabsTest, SuframaRates) {
  Customer(1);
  Session("Suframa", [&](TForm& f) {
    TClienteSuframa& s = *Abas().suframa;
    EXPECT_EQ(0.65, Field("ALIQUOTA_PIS")->AsFloat());
    ClickOn(f, "DBCheckBox7");
    EXPECT_TRUE(s.DBNumEdit1->Enabled());  // the other box still ticked
    ClickOn(f, "DBCheckBox8");
    EXPECT_TRUE(Field("ALIQUOTA_PIS")->IsNull());
    EXPECT_TRUE(Field("ALIQUOTA_COFINS")->IsNull());
    EXPECT_FALSE(s.DBNumEdit1->Enabled());
    EXPECT_FALSE(s.DBNumEdit2->Enabled());
    ClickOn(f, "DBCheckBox8");
    EXPECT_TRUE(s.DBNumEdit2->Enabled());
  });
}

// A branch shows its head office and every store of the network but the
// head office, by CNPJ; another head-office CNPJ shows its own network.
TEST_P(CustomerTradeTabsTest, NetworkOfTheHeadOfficeCnpj) {
  Customer(1602);
  Session("Rede", [&](TForm&) {
    TClienteRede& rede = *Abas().rede;
    EXPECT_EQ("CNPJ", rede.dbgRede->Columns()[0]->Title().Caption());
    ASSERT_EQ(1, rede.qryMatriz->RecordCount());
    EXPECT_EQ("Rede Estrela de Supermercados Ltda", rede.qryMatriz->FieldByName("NOME")->AsString());
    ASSERT_EQ(2, rede.qryFilial->RecordCount());
    rede.qryFilial->First();
    EXPECT_EQ("27.415.368/0002-58", rede.qryFilial->FieldByName("CPF_CNPJ")->AsString());
    rede.qryFilial->Last();
    EXPECT_EQ("Estrela Anápolis", rede.qryFilial->FieldByName("FANTASIA")->AsString());
    cliente_->qryCliente->Edit();
    Field("CGC_MATRIZ")->SetAsString("18.342.596/0001-73");
    EXPECT_EQ(0, rede.qryMatriz->RecordCount());
    EXPECT_EQ(0, rede.qryFilial->RecordCount());
  });
}

// The block history, oldest first, its kind in words.
TEST_P(CustomerTradeTabsTest, BlockHistory) {
  Customer(1);
  Session("Bloqueios", [&](TForm&) {
    TQuery* q = Abas().bloqueios->Q_Bloqueio;
    ASSERT_EQ(2, q->RecordCount());
    q->First();
    EXPECT_EQ("Bloqueado", q->FieldByName("TIPO")->AsString());
    EXPECT_EQ("Limite de crédito excedido", q->FieldByName("MOTIVO")->AsString());
    q->Last();
    EXPECT_EQ("Desbloqueado", q->FieldByName("TIPO")->AsString());
    EXPECT_TRUE(Abas().bloqueios->DBGrid3->ReadOnly());
  });
}

AGENT_SUITE(CustomerTradeTabsTest);

}  // namespace
