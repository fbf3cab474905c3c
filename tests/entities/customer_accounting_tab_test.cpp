// The customer form's "Contabilidade" tab on both engines, over the demo
// (company 1 makes customers' analytic accounts under an asset account;
// customer 7702 has no account, 7701 has one in company 1): the automatic
// analytic account asked for before the customer's pending changes are
// saved, the synthetic account's checks, the record's own account, an
// account per order category through the tab (a repeated one refused with
// its message), and the master's "No" taking the tab's work back.
#include <memory>
#include <string>

#include "core/lookup/f_pesquisa_global5.h"
#include "customer_commercial_fixture.h"
#include "platform/forms/keys.h"
#include "platform/forms/scripted_controls.h"
#include "platform/rtl/exceptions.h"
#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_contabilidade.h"
#include "registry/customers/entidade2_cliente.h"

namespace {

class CustomerAccountingTabTest : public CustomerCommercialEngineTest {
 protected:
  void SetUp() override {
    CustomerCommercialEngineTest::SetUp();
    if (IsSkipped()) return;
    // A situation, as the customer's save asks for.
    Run("update korva_fin.cliente set sequencial_situacao_cliente = 1, cep_cobranca = '74255-220' "
        "where codigo_cliente in (7701, 7702)");
    // No registration type is asked for: these customers have none.
    Run("update korva.config_korva set aprovacao_limite_credito = 0");
  }
  void TearDown() override {
    cliente_.reset();
    CustomerCommercialEngineTest::TearDown();
  }
  void Customer(int64_t id) { cliente_.reset(NewForm<TF_Entidade2_Cliente>(LibraryApplication(), Master(id))); }
  // Shows the customer form on the accounting page, runs `steps` there and leaves.
  void OnAccountingPage(const std::function<void(TForm&, TClienteContabilidade&)>& steps) {
    ui.ExpectModal("F_Entidade2_Cliente", [&](TForm& f) {
      SelectPage(f, "PageControl1", "Contabilidade");
      steps(f, *cliente_->abas->contabilidade);
      if (cliente_->Editando()) ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(f, "B_Sair");
    });
    cliente_->ShowModal();
  }
  // A change of the customer that only a save writes.
  void Pending() {
    if (!cliente_->Editando()) cliente_->qryCliente->Edit();
    cliente_->qryCliente->FieldByName("OBSERVACAO")->SetAsString("alterada");
  }
  std::string Observacao(int codigo) {
    return Text("select nvl(observacao, '-') from korva_fin.cliente where codigo_cliente = " + std::to_string(codigo));
  }
  std::string ContaDoCliente(int codigo) {
    return Text("select cc.conta || '|' || cc.descricao || '|' || cc.tipo_classificacao from korva_fin.cliente c, "
                "korva_fis.conta_contabil cc where cc.codigo_conta_contabil = c.codigo_conta_contabil "
                "and c.codigo_cliente = " + std::to_string(codigo));
  }
  // Adds through the tab the rule of company 1 for order category 3 with
  // account `conta`; a repeated rule is refused and the dialog left.
  void AddRule(TForm& f, const char* conta, bool repetida = false) {
    ui.ExpectModal("F_Entidade2ClienteContaCategoria", [&](TForm& d) {
      TypeInto(d, "DBEdit4", "1");
      TypeInto(d, "DBEdit1", "3");
      TypeInto(d, "DBEdit2", conta);
      if (repetida) ui.ExpectDialog("Esta Categoria de Entrada já está cadastrada.", mrOk);
      ClickOn(d, "B_Grava");
      if (!repetida) return;
      ui.ExpectDialog(mrNo);  // the close question
      ClickOn(d, "B_Sair");
    });
    ClickOn(f, "SpeedButton23");
  }
  std::unique_ptr<TF_Entidade2_Cliente> cliente_;
};
CUSTOMER_SUITE(CustomerAccountingTabTest);

// "No" leaves the customer's changes pending and unsaved; "Yes" saves them,
// makes the account under 1120 and shows it as the customer's; the panel is
// then shut. With an account of its own in the company (7701) the user is
// asked to replace it, and a "No" there saves nothing either.
TEST_P(CustomerAccountingTabTest, AsksBeforeSavingTheCustomerAndMakesTheAnalyticAccount) {
  Customer(7702);
  const std::string antes = Observacao(7702);
  OnAccountingPage([&](TForm& f, TClienteContabilidade& a) {
    ASSERT_TRUE(a.Pnl_ContaAnaliticaAutomatica->Visible());
    ASSERT_TRUE(a.Edt_ContaSintetica->Enabled());
    Pending();
    TypeInto(f, "Edt_ContaSintetica", "1120");
    PressKeyOn(f, "DBGrid18", VK_SHIFT);
    EXPECT_EQ("Clientes", DisplayedText(f, "Lbl_ContaAnalitica"));
    ui.ExpectDialog("Deseja incluir Conta Contábil Automaticamente?", mrNo);
    ClickOn(f, "SpB_ConfirmaContaAnalitica");
    EXPECT_TRUE(cliente_->Editando());
    EXPECT_EQ(antes, Observacao(7702));
    ui.ExpectDialog("Deseja incluir Conta Contábil Automaticamente?", mrYes);
    ui.ExpectDialog("Processo realizado com sucesso.", mrOk);
    ClickOn(f, "SpB_ConfirmaContaAnalitica");
    EXPECT_EQ("alterada", Observacao(7702));
    EXPECT_EQ("11207702|" + Text("select razao_social from korva_fin.cliente where codigo_cliente = 7702") + "|A",
              ContaDoCliente(7702));
    EXPECT_EQ("11207702", DisplayedText(f, "DBEdit2"));
    EXPECT_FALSE(a.Edt_ContaSintetica->Enabled());
    EXPECT_FALSE(a.SpB_ConfirmaContaAnalitica->Enabled());
  });
  cliente_.reset();
  master->Free();
  master = nullptr;
  Customer(7701);
  const std::string antes_7701 = Observacao(7701);
  OnAccountingPage([&](TForm& f, TClienteContabilidade&) {
    Pending();
    TypeInto(f, "Edt_ContaSintetica", "1120");
    ui.ExpectDialog("Deseja incluir Conta Contábil Automaticamente?", mrYes);
    ui.ExpectDialog("Já existe Conta Contábil vinculada a este Cliente! Deseja substituir?", mrNo);
    ClickOn(f, "SpB_ConfirmaContaAnalitica");
    EXPECT_EQ(antes_7701, Observacao(7701));
  });
  EXPECT_EQ("<null>", ContaDoCliente(7701));
}

// The synthetic account typed: each refusal with its warning; the label stays empty.
TEST_P(CustomerAccountingTabTest, SyntheticAccountChecks) {
  Run("update korva_fis.parametros set tipo_classificacao_cliente = 'P' where codigo_empresa = 1");
  Customer(7702);
  struct Case { const char* conta; const char* mensagem; };
  const Case casos[] = {
      {"9999", "Atenção! Conta não cadastrada."},
      {"1123", "Atenção! Conta cadastrada e não ativa."},
      {"1121", "Atenção! A conta não é Sintética."},
      {"1120", "Atenção! O Tipo da Conta Sintética Informada \"Ativo\" não é o mesmo tipo de conta parametrizado em "
               "Parâmetros Contábil, Aba Contas Contábeis/Conta Analítica Automática/Cliente \"Passivo\"."},
  };
  OnAccountingPage([&](TForm&, TClienteContabilidade& a) {
    for (const Case& c : casos) {
      SCOPED_TRACE(c.conta);
      a.Edt_ContaSintetica->SetText(c.conta);
      ui.ExpectDialog(c.mensagem, mrOk);
      EXPECT_THROW(a.Edt_ContaSinteticaExit(nullptr), EAbort);
      EXPECT_EQ("", a.Lbl_ContaAnalitica->Caption());
    }
    a.Edt_ContaSintetica->SetText("");
    ui.ExpectDialog("Conta Sintética não foi informada. Por Favor Verifique.", mrOk);
    EXPECT_THROW(a.SpB_ConfirmaContaAnaliticaClick(nullptr), EAbort);
  });
}

// The record's own account: typed, checked among the accounts that serve
// customers, and written with the customer.
TEST_P(CustomerAccountingTabTest, RecordsOwnAccount) {
  Customer(7702);
  OnAccountingPage([&](TForm& f, TClienteContabilidade& a) {
    Pending();
    a.DBEdit2->Field()->SetAsString("1125");
    a.DBEdit2Exit(nullptr);
    EXPECT_EQ("Clientes do comércio", DisplayedText(f, "DBText_DescricaoConta"));
    a.DBEdit2->Field()->SetAsString("1120");
    ui.ExpectDialog("Conta não parametrizada, ou não existe no Tevarion", mrOk);
    EXPECT_THROW(a.DBEdit2Exit(nullptr), EAbort);
    a.DBEdit2->Field()->SetAsString("1122");
    a.DBEdit2Exit(nullptr);
    ASSERT_TRUE(cliente_->GravaCliente());
  });
  EXPECT_EQ("1122|Clientes interestaduais|A", ContaDoCliente(7702));
}

// A rule per order category added through the tab; the same category again
// is refused with its message and not written.
TEST_P(CustomerAccountingTabTest, AccountPerCategoryThroughTheTab) {
  Customer(7701);
  OnAccountingPage([&](TForm& f, TClienteContabilidade& a) {
    EXPECT_EQ(2, a.Q_CategoriaSaida->RecordCount());
    AddRule(f, "1122");
    EXPECT_EQ(3, a.Q_CategoriaSaida->RecordCount());
    AddRule(f, "1121", true);
    EXPECT_EQ(3, a.Q_CategoriaSaida->RecordCount());
  });
  EXPECT_EQ("1122", Text("select cc.conta from korva_ven.conta_categoria c, korva_fis.conta_contabil cc "
                         "where cc.codigo_conta_contabil = c.codigo_conta_contabil and c.codigo_cliente = 7701 "
                         "and c.sequencial_categoria_pedido = 3"));
}

// Accounts per company: only "Adiciona" adds a row, and a row left without
// its company is dropped; a row's account must be
// of its company; a written row is deleted after the question; a customer
// with an account of its own gets none.
TEST_P(CustomerAccountingTabTest, AccountsPerCompany) {
  Customer(7702);
  const char* const linhas = "select count(*) from korva_fis.parametro_cliente where codigo_cliente = 7702";
  OnAccountingPage([&](TForm& f, TClienteContabilidade& a) {
    TQuery* q = a.Q_ParametroConta;
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_THROW(q->Append(), EAbort);  // the grid's arrow or Insert key
    ClickOn(f, "SpeedButton21");
    EXPECT_THROW(q->Post(), EAbort);  // left without its company: dropped
    EXPECT_NE(dsInsert, q->State());
    EXPECT_EQ(0, Count(linhas));
    ClickOn(f, "SpeedButton21");
    ASSERT_EQ(dsInsert, q->State());
    q->FieldByName("CODIGO_EMPRESA")->SetAsString("1");
    q->FieldByName("CONTA")->SetAsString("1125");  // of company 2
    ui.ExpectDialog("Conta inexistente ou não cadastrada para esta empresa!", mrOk);
    EXPECT_THROW(q->Post(), EAbort);
    q->FieldByName("CONTA")->SetAsString("1120");
    ui.ExpectDialog("A conta não é do último nível !", mrOk);
    Run("insert into korva_fis.conta_contabil_cliente (id_conta_contabil_cliente, codigo_conta_contabil) "
        "values (9, 910)");
    EXPECT_THROW(q->Post(), EAbort);
    q->FieldByName("CONTA")->SetAsString("1121");
    q->Post();
    EXPECT_EQ(1, Count(linhas));
    EXPECT_EQ("Clientes mercado interno", q->FieldByName("DESCRICAO_CONTA")->AsString());
    ui.ExpectDialog("Deseja excluir o registro?", IDYES);
    ClickOn(f, "SpeedButton22");
    EXPECT_EQ(0, Count(linhas));
    Pending();
    a.DBEdit2->Field()->SetAsString("1122");
    ui.ExpectDialog("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação.",
                    mrOk);
    ClickOn(f, "SpeedButton21");
    EXPECT_NE(dsInsert, q->State());
  });
}

// The per-company grid as the user types in it: F3 on "Empresa" lists the
// companies with accounts and takes the one chosen with its name; F3 on
// "Conta" lists that company's accounts for customers and writes the row
// with the one chosen, back on the first column. Leaving "Empresa" empty
// drops the row; leaving it with a company without accounts, or "Conta"
// with an account the company cannot use, is refused and keeps the column.
// F3 outside a row being edited opens nothing.
TEST_P(CustomerAccountingTabTest, PerCompanyGridLookupsAndColumnExits) {
  Customer(7702);
  const char* const linhas = "select count(*) from korva_fis.parametro_cliente where codigo_cliente = 7702";
  OnAccountingPage([&](TForm& f, TClienteContabilidade& a) {
    TQuery* q = a.Q_ParametroConta;
    TDBGrid* g = a.DBGrid15;
    auto escolhe = [&](int linhas_listadas, int linha) {
      ui.ExpectModal("F_PesquisaGlobal5", [=](TForm& l) {
        EXPECT_EQ(linhas_listadas, static_cast<TF_PesquisaGlobal5&>(l).Query->RecordCount());
        ChooseRow(l, "DBGrid1", linha);
        ClickOn(l, "B_OK");
      });
      PressKeyOn(f, "DBGrid15", VK_F3);
    };
    ClickOn(f, "SpeedButton21");
    ASSERT_EQ(0, g->SelectedIndex());
    escolhe(4, 3);  // by name: Agropecuária (7), Comércio de Carnes (2), Frigorífico (1), Unidade Araguaína (4)
    EXPECT_EQ(1, q->FieldByName("CODIGO_EMPRESA")->AsInteger());
    EXPECT_EQ("Frigorífico Boi Dourado Ltda", q->FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString());
    g->SetSelectedIndex(2);
    escolhe(2, 2);  // by classification: 1121, 1122 (1123 is inactive, 1125 of company 2)
    EXPECT_EQ(1, Count(linhas));
    EXPECT_EQ("912|1", Text("select to_char(codigo_conta_contabil) || '|' || to_char(codigo_empresa) "
                            "from korva_fis.parametro_cliente where codigo_cliente = 7702"));
    EXPECT_EQ("1122", q->FieldByName("CONTA")->AsString());
    EXPECT_EQ("Clientes interestaduais", q->FieldByName("DESCRICAO_CONTA")->AsString());
    EXPECT_EQ(0, g->SelectedIndex());
    EXPECT_NE(dsInsert, q->State());
    PressKeyOn(f, "DBGrid15", VK_F3);  // the row is written: no lookup
    ui.ExpectDialog("Deseja excluir o registro?", IDYES);  // one row per company
    ClickOn(f, "SpeedButton22");

    ClickOn(f, "SpeedButton21");
    g->SetSelectedIndex(2);  // "Empresa" left empty: the row goes
    EXPECT_NE(dsInsert, q->State());
    EXPECT_EQ(0, Count(linhas));

    ClickOn(f, "SpeedButton21");
    for (const char* empresa : {"5", "9"}) {  // without accounts; not a company
      SCOPED_TRACE(empresa);
      q->FieldByName("CODIGO_EMPRESA")->SetAsString(empresa);
      ui.ExpectDialog("Empresa inexistente ou não possui Plano de Contas cadastrado!", mrOk);
      EXPECT_THROW(g->SetSelectedIndex(2), EAbort);
      EXPECT_EQ(0, g->SelectedIndex());
    }
    q->FieldByName("CODIGO_EMPRESA")->SetAsString("1");
    g->SetSelectedIndex(2);
    EXPECT_EQ("Frigorífico Boi Dourado Ltda", q->FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString());
    struct Recusa {
      const char* conta;
      const char* mensagem;
    };
    for (const Recusa& r : {Recusa{"1125", "Conta inexistente ou não cadastrada para esta empresa!"},
                            Recusa{"1123", "Conta Contábil informada está desativada!"}}) {
      SCOPED_TRACE(r.conta);
      q->FieldByName("CONTA")->SetAsString(r.conta);
      ui.ExpectDialog(r.mensagem, mrOk);
      EXPECT_THROW(g->SetSelectedIndex(3), EAbort);
      EXPECT_EQ(2, g->SelectedIndex());
      EXPECT_EQ(dsInsert, q->State());
    }
    q->FieldByName("CONTA")->SetAsString("1121");
    g->SetSelectedIndex(3);
    EXPECT_EQ(1, Count(linhas));
    EXPECT_EQ("Clientes mercado interno", q->FieldByName("DESCRICAO_CONTA")->AsString());
  });
}

// The analytic account and a rule per category made through the tab, the
// customer saved with them; then "No" at the master's close: none of it stays.
TEST_P(CustomerAccountingTabTest, DeclinedAtTheMastersCloseNothingStays) {
  const int64_t contas = Count("select count(*) from korva_fis.conta_contabil");
  const char* const regras = "select count(*) from korva_ven.conta_categoria where codigo_cliente = 7702";
  const int64_t antes = Count(regras);
  Customer(7702);
  OnAccountingPage([&](TForm& f, TClienteContabilidade&) {
    Pending();
    TypeInto(f, "Edt_ContaSintetica", "1120");
    ui.ExpectDialog("Deseja incluir Conta Contábil Automaticamente?", mrYes);
    ui.ExpectDialog("Processo realizado com sucesso.", mrOk);
    ClickOn(f, "SpB_ConfirmaContaAnalitica");
    AddRule(f, "1122");
    EXPECT_EQ(contas + 1, Count("select count(*) from korva_fis.conta_contabil"));
    EXPECT_EQ(antes + 1, Count(regras));
    EXPECT_EQ("alterada", Observacao(7702));
  });
  DeclineAtTheMastersClose();
  EXPECT_EQ(contas, Count("select count(*) from korva_fis.conta_contabil"));
  EXPECT_EQ("<null>", ContaDoCliente(7702));
  EXPECT_EQ(antes, Count(regras));
  EXPECT_NE("alterada", Observacao(7702));
  EXPECT_FALSE(InTransaction());
}

}  // namespace
