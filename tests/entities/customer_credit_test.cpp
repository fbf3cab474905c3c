// The customer's credit on the demo database and on both engines (customer
// 1001, party 1: an approved, a refused and a pending request, a document
// handed in and one due, an open order, the head office of a network with
// 1002): the credit functions and the situation against hand-computed
// figures, when the tab and the request panel show, the requests through
// their states and who may change them, the documents, the simulator, the
// request started from the personal-data page, and the dialogs' work waiting
// for the entity master.
#include <functional>
#include <string>

#include "customer_form_fixture.h"
#include "platform/forms/keys.h"
#include "registry/customers/cliente_credito.h"
#include "registry/customers/credito_simulador.h"
#include "registry/customers/credito_solicitacao.h"

namespace {

TEST(CreditSimulatorFigures, HectaresWholeAndKilogramsToTheGram) {
  struct Case {
    double quantidade, media, fator, hectares, quilos;
  };
  const Case cases[] = {
      {250, 60, 60, 4, 15000},       // 4,17 ha
      {90, 60, 60, 2, 5400},         // 1,5 ha: a half goes up
      {89, 60, 60, 1, 5340},         // 1,48 ha
      {250, 0, 15, 0, 3750},         // no average yield: no area
      {3, 150, 0.3335, 0, 1.001},    // 1,0005 kg: a half goes up
      {7, 10, 15.1235, 1, 105.865},  // 105,8645 kg
      {0, 60, 60, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.quantidade) + " / " + std::to_string(c.media) + " x " + std::to_string(c.fator));
    const TConversaoCultura r = ConverteQuantidade(c.quantidade, c.media, c.fator);
    EXPECT_EQ(c.hectares, r.hectares);
    EXPECT_DOUBLE_EQ(c.quilos, r.quilos);
  }
}

class CustomerCreditTest : public CustomerCreditFixture {
 protected:
  // Places `q` on the row whose `coluna` is `valor`.
  static void Vai(TQuery* q, const char* coluna, double valor) {
    for (q->First(); !q->Eof(); q->Next())
      if (q->FieldByName(coluna)->AsFloat() == valor) return;
    FAIL() << coluna << " " << valor << " não listado";
  }
  void Pede(const std::string& sql) { Run(sql); }
  int64_t Requests(int64_t cliente) {
    return Count("select count(*) from korva_fin.limite_solicitacao where codigo_cliente = " + std::to_string(cliente));
  }
};

// Bom Preço's open titles as the demo has them: 11.241,22 + 11.241,23 of
// invoice 123; its open order; its network with Santa Luzia.
TEST_P(CustomerCreditTest, CreditFiguresOfTheCustomerAndItsNetwork) {
  // Only the titles of the scenario: the demo's loose invoices and bank slips
  // add open titles to these customers too.
  Run("delete from korva_fin.titulo_receber where codigo_cliente in (1001, 1002) "
      "and sequencial_titulo_receber not in (1, 2, 115, 116)");
  auto numero = [this](const std::string& sql) { return Run(sql).rows.rows.at(0).at(0).AsFloat(); };
  const double d1 =
      numero("select sum(valor) from korva_fin.titulo_receber where codigo_cliente = 1001 and situacao = 'A'");
  const double d2 =
      numero("select sum(valor) from korva_fin.titulo_receber where codigo_cliente = 1002 and situacao = 'A'");
  EXPECT_DOUBLE_EQ(22482.45, d1);
  const auto funcoes =
      Run("select korva_fin.pkg_cliente.limite_credito(1001), korva_fin.pkg_cliente.valor_debito(1001), "
          "korva_fin.pkg_cliente.pedidos_pendentes(1001, 0, 0), "
          "korva_fin.pkg_cliente.pedidos_pendentes(1001, 9701, 0), "
          "korva_fin.pkg_cliente.pedidos_pendentes(1001, 0, 2), "
          "korva_fin.pkg_cliente.limite_credito(999) from dual")
          .rows.rows.at(0);
  EXPECT_DOUBLE_EQ(150000, funcoes.at(0).AsFloat());
  EXPECT_DOUBLE_EQ(d1, funcoes.at(1).AsFloat());
  EXPECT_DOUBLE_EQ(6234.5, funcoes.at(2).AsFloat());  // 10 x 123,45 + 2 x 2.500,00
  EXPECT_DOUBLE_EQ(0, funcoes.at(3).AsFloat());       // that order left out
  EXPECT_DOUBLE_EQ(0, funcoes.at(4).AsFloat());       // another company
  EXPECT_TRUE(funcoes.at(5).IsNull());
  const TSituacaoCredito s = LeSituacaoCredito(Variant(1001.0));
  EXPECT_EQ("Normal", s.descricao_situacao);
  EXPECT_EQ("18342596000173", s.cgc_matriz);
  EXPECT_DOUBLE_EQ(150000, s.limite);
  EXPECT_DOUBLE_EQ(15000, s.tolerancia);  // 10% of the home-market category, Bom Preço's default
  EXPECT_DOUBLE_EQ(d1, s.debito);
  EXPECT_DOUBLE_EQ(6234.5, s.pedidos);
  EXPECT_DOUBLE_EQ(136283.05, s.saldo);  // 150.000,00 + 15.000,00 - 22.482,45 - 6.234,50
  EXPECT_DOUBLE_EQ(40000, s.limite_pedido);
  // The network adds Santa Luzia (limit 30.000,00, no default category).
  EXPECT_DOUBLE_EQ(180000, s.rede_limite);
  EXPECT_DOUBLE_EQ(15000, s.rede_tolerancia);
  EXPECT_DOUBLE_EQ(d1 + d2, s.rede_debito);
  EXPECT_DOUBLE_EQ(6234.5, s.rede_pedidos);
  EXPECT_NEAR(180000 + 15000 - d1 - d2 - 6234.5, s.rede_saldo, 0.001);
  EXPECT_DOUBLE_EQ(40000, s.rede_limite_pedido);  // the head office's
  const TSituacaoCredito sozinho = LeSituacaoCredito(Variant(1004.0));
  EXPECT_EQ("Bloqueado", sozinho.descricao_situacao);
  EXPECT_TRUE(sozinho.cgc_matriz.empty());
  EXPECT_DOUBLE_EQ(0, sozinho.tolerancia);
  EXPECT_DOUBLE_EQ(0, sozinho.rede_limite);
}

// The tab by the company's approval of limits; the request panel by its
// credit analysis and the user's right.
TEST_P(CustomerCreditTest, TabAndRequestPanelShowRules) {
  struct Case {
    const char* aprovacao;  // APROVACAO_LIMITE_CREDITO
    const char* ativar;     // ATIVAR_CONTROLE_ANALI_CREDITO
    const char* solicitar;  // the session user's SOLICITAR_CREDITO; nullptr: no row
    bool aba, painel, botao;
  };
  const Case cases[] = {
      {"1", "1", "1", true, true, true},       {"0", "1", "1", false, true, true},
      {"NULL", "0", "1", false, false, false}, {"1", "1", "0", true, true, false},
      {"1", "1", nullptr, true, true, false},
  };
  Session("Dados pessoais", [&](TForm&) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.aprovacao) + "/" + c.ativar + "/" + (c.solicitar ? c.solicitar : "-"));
      Run(std::string("update korva.config_korva set aprovacao_limite_credito = ") + c.aprovacao);
      Run(std::string("update korva_ven.parametros set ativar_controle_anali_credito = ") + c.ativar +
          " where codigo_empresa = 1");
      Run("delete from korva_ven.permissao_analise_credito where usuario = user");
      if (c.solicitar)
        Run(std::string("insert into korva_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito) "
                        "values (1, user, ") +
            c.solicitar + ")");
      Credito().Q_Limite->Close();
      Credito().Abre(false);
      EXPECT_EQ(c.aba, cliente_->FindComponent("TbSCredito") &&
                           dynamic_cast<TTabSheet*>(cliente_->FindComponent("TbSCredito"))->TabVisible());
      EXPECT_EQ(c.aba, Credito().Q_Limite->Active());
      EXPECT_EQ(c.painel, Credito().panLimiteCredito->Visible());
      EXPECT_EQ(c.botao, Credito().B_SolicitarCredito->Enabled());
    }
  });
}

// Requests through their states: the newest pending one keeps "Adiciona"
// off; approved and refused requests are neither changed nor deleted; a
// pending one is changed (observation only) and deleted; a new one with an
// unknown situation is refused with its message, then saved pending, from
// the registry (ES), with its situation. All of it goes when the user
// declines the master's close.
TEST_P(CustomerCreditTest, RequestsThroughTheirStatesWaitForTheMaster) {
  Customer();
  Session("Crédito", [&](TForm& f) {
    TQuery* q = Credito().Q_Limite;
    ASSERT_EQ(3, q->RecordCount());
    q->First();
    EXPECT_EQ(3, q->FieldByName("ID_LIMITE_SOLICITACAO")->AsInteger());  // newest first
    EXPECT_FALSE(Credito().b_adiciona_solicitacao->Enabled());
    EXPECT_TRUE(Credito().b_exclui_solicitacao->Enabled());
    for (auto [id, texto] : {std::pair{1.0, "Aprovada"}, {2.0, "Recusada"}}) {
      Vai(q, "ID_LIMITE_SOLICITACAO", id);
      ui.ExpectDialog(std::string("Solicitação ") + texto + ", não pode ser alterada!", mrOk);
      ClickOn(f, "b_modifica_solicitacao");
      ui.ExpectDialog("Solicitação não está pendente, não pode ser excluída!", mrOk);
      ClickOn(f, "b_exclui_solicitacao");
    }
    EXPECT_EQ(3, Requests(1001));
    Vai(q, "ID_LIMITE_SOLICITACAO", 3);
    ui.ExpectModal("F_Entidade2_Cliente_Solicitacao_Credito", [&](TForm& d) {
      EXPECT_FALSE(FindControl<TControl>(d, "DBEdit1").Enabled());
      EXPECT_FALSE(FindControl<TControl>(d, "DBEdit2").Enabled());
      TypeInto(d, "DBMemo1", " - inaugurada");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "b_modifica_solicitacao");
    EXPECT_EQ("Segunda loja - inaugurada",
              Text("select observacao from korva_fin.limite_solicitacao where id_limite_solicitacao = 3"));
    Vai(q, "ID_LIMITE_SOLICITACAO", 3);
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    ClickOn(f, "b_exclui_solicitacao");
    EXPECT_EQ(2, Requests(1001));
    EXPECT_TRUE(Credito().b_adiciona_solicitacao->Enabled());
    EXPECT_FALSE(Credito().b_exclui_solicitacao->Enabled());
    ui.ExpectModal("F_Entidade2_Cliente_Solicitacao_Credito", [&](TForm& d) {
      EXPECT_FALSE(FindControl<TControl>(d, "b_simulador").Visible());  // not an agribusiness
      TypeInto(d, "DBEdit1", "210000");
      TypeInto(d, "DBEdit2", "99");
      ui.ExpectModal("F_Erro", [](TForm& erro) {
        EXPECT_NE(std::string::npos, FindControl<TMemo>(erro, "Memo1").Text().find("Situação 99 não cadastrada!"));
        ClickOn(erro, "SpeedButton1");
      });
      ClickOn(d, "B_Grava");
      EXPECT_TRUE(d.Visible());
      TypeInto(d, "DBEdit2", "3");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "b_adiciona_solicitacao");
    EXPECT_EQ(
        "210000|P|ES|3|1",
        Text("select valor_solicitado || '|' || situacao || '|' || origem || '|' || sequencial_situacao_cliente "
             "|| '|' || decode(usuario, user, 1, 0) from korva_fin.limite_solicitacao where codigo_cliente = 1001 "
             "and id_limite_solicitacao >= 6"));
    q->First();
    EXPECT_EQ("Crédito especial", q->FieldByName("DESCRICAO")->AsString());
    EXPECT_FALSE(Credito().b_adiciona_solicitacao->Enabled());  // one pending request at a time
  });
  EXPECT_TRUE(InTransaction());
  DeclineMaster();
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ(3, Requests(1001));
  EXPECT_EQ("Segunda loja",
            Text("select observacao from korva_fin.limite_solicitacao where id_limite_solicitacao = 3"));
}

// Documents: only a type of the customer's registration kind that it does
// not hold yet; the due date from the type's term; the delivery registered
// with the server's date and the user, after which it is neither
// registered nor deleted again.
TEST_P(CustomerCreditTest, DocumentsAddedAndDelivered) {
  Customer();
  Session("Crédito", [&](TForm& f) {
    TQuery* q = Credito().Q_Documentacao;
    ASSERT_EQ(2, q->RecordCount());
    Vai(q, "ID_CLIENTE_DOCUMENTO", 1);  // handed in
    EXPECT_FALSE(Credito().b_Registrar->Enabled());
    EXPECT_FALSE(Credito().b_Exclui_Documento->Enabled());
    for (auto [codigo, recusa] :
         {std::pair{"4", "Este documento não pertence ao tipo de cadastro informado no cliente !"},
          {"1", "Este documento já foi incluído para o cliente !"}}) {
      ui.ExpectModal("F_Entidade2_Cliente_Documento_Credito", [&](TForm& d) {
        TypeInto(d, "DBEdit1", codigo);
        ui.ExpectDialog(recusa, mrOk);
        ClickOn(d, "B_Grava");
        EXPECT_TRUE(d.Visible());
        ui.ExpectDialog("Dados alterados. Deseja gravar o registro?", IDNO);
        ClickOn(d, "B_Sair");
      });
      ClickOn(f, "b_Adiciona_Documento");
    }
    EXPECT_EQ(2, q->RecordCount());
    ui.ExpectModal("F_Entidade2_Cliente_Documento_Credito", [&](TForm& d) {
      TypeInto(d, "DBEdit1", "3");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "b_Adiciona_Documento");
    ASSERT_EQ(3, q->RecordCount());
    EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente_documentos where codigo_cliente = 1001 and "
                       "id_tipo_cadastro_documento = 3 and trunc(data_vencimento) = trunc(sysdate) + 15 "
                       "and data_entrega is null"));
    Vai(q, "ID_CLIENTE_DOCUMENTO", 2);
    ASSERT_TRUE(Credito().b_Registrar->Enabled());
    ClickOn(f, "b_Registrar");
    EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente_documentos where id_cliente_documento = 2 "
                       "and trunc(data_entrega) = trunc(sysdate) and usuario = user"));
    Vai(q, "ID_CLIENTE_DOCUMENTO", 2);
    EXPECT_FALSE(Credito().b_Registrar->Enabled());
    EXPECT_FALSE(Credito().b_Exclui_Documento->Enabled());
    Vai(q, "ID_TIPO_CADASTRO_DOCUMENTO", 3);
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    ClickOn(f, "b_Exclui_Documento");
    EXPECT_EQ(2, q->RecordCount());
  });
}

// The simulator of an agribusiness: the crop's quantity at the base date's
// quote, its hectares and kilograms; OK hands the value to the new request.
TEST_P(CustomerCreditTest, SimulatorFiguresAndTheValueHandedBack) {
  Run("update korva_fis.empresa set ramo_atividade = 'AGRI' where codigo_empresa = 1");
  Run("delete from korva_fin.limite_solicitacao where id_limite_solicitacao = 3");
  struct Case {
    const char* cultura;
    const char* data;  // the base date; empty: today's
    const char* unidade;
    double quantidade, hectares, quilos;
  };
  const Case cases[] = {
      {"10", "", "SC", 200, 3, 12000},            // 26.000,00 / 130,00 (June 2024 on)
      {"10", "15/03/2024", "SC", 217, 4, 13020},  // / 120,00 = 216,67
      {"20", "", "SC", 468, 3, 28080},            // / 55,50 = 468,47; 3,12 ha
      {"30", "", "AR", 186, 0, 2790},             // no average yield
      {"99", "", "", 0, 0, 0},                    // no such crop
  };
  Customer();
  Session("Crédito", [&](TForm& f) {
    ui.ExpectModal("F_Entidade2_Cliente_Solicitacao_Credito", [&](TForm& d) {
      ASSERT_TRUE(FindControl<TControl>(d, "b_simulador").Visible());
      TypeInto(d, "DBEdit1", "1000");
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cultura) + " " + c.data);
        ui.ExpectModal("F_Simulador_Credito", [&](TForm& s) {
          EXPECT_EQ(1000, dynamic_cast<TF_Simulador_Credito&>(s).edValor->Value());
          TypeInto(s, "edValor", "26000");
          if (*c.data) TypeInto(s, "edDataBase", c.data);
          TypeInto(s, "edCultura", c.cultura);
          PressKeyOn(s, "edCultura", VK_TAB);
          auto& sim = dynamic_cast<TF_Simulador_Credito&>(s);
          sim.edCulturaExit();
          EXPECT_EQ(c.quantidade, sim.edQuantidade->Value());
          EXPECT_EQ(c.unidade, sim.lbUnidade->Caption());
          EXPECT_EQ(c.hectares, sim.edQuantidadeHA->Value());
          EXPECT_DOUBLE_EQ(c.quilos, sim.edQuantidadeKG->Value());
          ClickOn(s, "B_Cancela");
        });
        ClickOn(d, "b_simulador");
      }
      ui.ExpectModal("F_Simulador_Credito", [&](TForm& s) {
        TypeInto(s, "edValor", "26000");
        ClickOn(s, "B_OK");
      });
      ClickOn(d, "b_simulador");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "b_adiciona_solicitacao");
  });
  EXPECT_EQ("26000",
            Text("select valor_solicitado from korva_fin.limite_solicitacao where id_limite_solicitacao >= 6"));
}

// "Solicitar Crédito": the customer fixed, its situation and its network's
// shown, the request saved with the origin ES. A user without the right is
// told and writes nothing.
TEST_P(CustomerCreditTest, RequestFromThePersonalDataPage) {
  Customer();
  Session("Dados pessoais", [&](TForm& f) {
    ASSERT_TRUE(Credito().B_SolicitarCredito->Enabled());
    ui.ExpectModal("F_Solicita_Alteracao_Limite_Credito_Detalhe", [&](TForm& d) {
      EXPECT_FALSE(FindControl<TControl>(d, "DBE_Codigo").Enabled());
      EXPECT_FALSE(FindControl<TControl>(d, "B_ProcuraCliente").Enabled());
      EXPECT_EQ("150.000,00", FindControl<TLabel>(d, "lblCliente_CREDITO_TOTAL").Caption());
      EXPECT_EQ("15.000,00", FindControl<TLabel>(d, "lblCliente_TOLERANCIA_CTG").Caption());
      EXPECT_EQ("180.000,00", FindControl<TLabel>(d, "lblRede_CREDITO_TOTAL").Caption());
      EXPECT_EQ("40.000,00", FindControl<TLabel>(d, "lblRede_LIMITE_PEDIDO").Caption());
      EXPECT_TRUE(FindControl<TLabel>(d, "lblRede_DISPONIVEL").Visible());
      EXPECT_EQ("Normal", FindControl<TLabel>(d, "DBT_Dias").Caption());
      EXPECT_EQ("Entidade Solicitação", DisplayedText(d, "DBT_Origem"));
      TypeInto(d, "DBE_LimiteSolicitado", "200000");
      TypeInto(d, "DBM_Motivo", "Nova loja");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "B_SolicitarCredito");
    EXPECT_EQ("200000|P|ES|Nova loja",
              Text("select valor_solicitado || '|' || situacao || '|' || origem || '|' || motivo "
                   "from korva_fin.limite_solicitacao where id_limite_solicitacao >= 6"));
    Run("update korva_ven.permissao_analise_credito set solicitar_credito = 0 where usuario = user");
    ui.ExpectDialog("Usuário concectado não possui permissão para Solicitar Crédito!", mrOk);
    SolicitaCreditoCliente(1001);
    EXPECT_EQ(4, Requests(1001));
  });
}

// The request list: an approved request is only viewed and never deleted;
// a pending one is listed in red and goes.
TEST_P(CustomerCreditTest, TheListDeletesNoApprovedRequest) {
  auto lista = FreedForm<TF_Solicita_Alteracao_Limite_Credito>(
      NewForm<TF_Solicita_Alteracao_Limite_Credito>(LibraryApplication()));
  lista->edtCliente->SetValue(1001);
  lista->edtDataInicial->SetDate(EncodeDate(2024, 1, 1));
  lista->Reabre();
  ASSERT_EQ(3, lista->MainTable->RecordCount());
  Vai(lista->MainTable, "ID_LIMITE_SOLICITACAO", 1);
  EXPECT_EQ("Entidade Novo", lista->MainTable->FieldByName("ORIGEM_SOLICITACAO")->AsString());
  // Opened for change: an approved request is only viewed; a refused one
  // changes its amount and reason, never its customer.
  for (auto [id, editavel] : {std::pair{1.0, false}, {2.0, true}}) {
    Vai(lista->MainTable, "ID_LIMITE_SOLICITACAO", id);
    ui.ExpectModal("F_Solicita_Alteracao_Limite_Credito_Detalhe", [&](TForm& d) {
      for (const char* c : {"DBE_LimiteSolicitado", "DBM_Motivo", "B_Grava"})
        EXPECT_EQ(editavel, FindControl<TControl>(d, c).Enabled()) << c;
      EXPECT_FALSE(FindControl<TControl>(d, "DBE_Codigo").Enabled());
      ClickOn(d, "B_Sair");
    });
    lista->B_AlteraClick(lista->B_Altera);
  }
  Vai(lista->MainTable, "ID_LIMITE_SOLICITACAO", 1);
  ui.ExpectDialog("Solicitação aprovada não pode ser excluída!", mrOk);
  lista->B_ExcluiClick(lista->B_Exclui);
  Vai(lista->MainTable, "ID_LIMITE_SOLICITACAO", 3);
  EXPECT_EQ(clRed, lista->gridManutencaoCredito->RowTextColor(3));
  ui.ExpectDialog(mrYes);
  lista->B_ExcluiClick(lista->B_Exclui);
  EXPECT_EQ(2, Requests(1001));
  EXPECT_EQ(1, Count("select count(*) from korva_fin.limite_solicitacao where id_limite_solicitacao = 1"));
}

AGENT_SUITE(CustomerCreditTest);

}  // namespace
