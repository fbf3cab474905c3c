// The supplier's accounts beyond its record's own, on both engines: the
// automatic analytic account (made under the synthetic account chosen, its
// checks as a table, taken back when the master's close is declined) and
// the accounts per company (two companies' accounts of the same number, a
// party without a supplier row getting it first).
#include <string>

#include "platform/forms/keys.h"
#include "suppliers_fixture.h"

namespace {

class SupplierAccountsTest : public SupplierEngineTest {
 protected:
  void SetUp() override {
    SupplierEngineTest::SetUp();
    if (IsSkipped()) return;
    Run("update korva_mat.fornecedor set codigo_conta_contabil = null where codigo_fornecedor = 9802");
  }
  // Shows the supplier form on its accounting page, runs `steps` there and leaves.
  void OnAccountingPage(const std::function<void(TForm&)>& steps) {
    Session([&](TForm& f) {
      SelectPage(f, "PageControl1", "Contabilidade");
      steps(f);
      if (EmEdicao(Record())) ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    });
  }
  std::string ContaDoFornecedor(int codigo) {
    return Text("select cc.conta || '|' || cc.descricao from korva_mat.fornecedor f, korva_fis.conta_contabil cc "
                "where cc.codigo_conta_contabil = f.codigo_conta_contabil and f.codigo_fornecedor = " +
                std::to_string(codigo));
  }
  void Confirma(TForm& f) {
    ui.ExpectDialog("Deseja incluir Conta Contábil Automaticamente?", mrYes);
    ui.ExpectDialog("Processo realizado com sucesso.", mrOk);
    ClickOn(f, "SpB_ConfirmaContaAnalitica");
  }
};
SUPPLIER_SUITE(SupplierAccountsTest);

// The account is made under "2110" in the session's company, loaded into the
// record and saved with it; the panel is then disabled.
TEST_P(SupplierAccountsTest, AnalyticAccountMadeAndLoaded) {
  Supplier(9802);
  OnAccountingPage([&](TForm& f) {
    TContaAnaliticaAutomatica& a = *form_->analitica;
    ASSERT_TRUE(a.Pnl_ContaAnaliticaAutomatica->Visible());
    ASSERT_TRUE(a.Edt_ContaSintetica->Enabled());
    TypeInto(f, "Edt_ContaSintetica", "2110");
    a.Edt_ContaSinteticaExit(nullptr);
    EXPECT_EQ("Fornecedores", a.Lbl_ContaAnalitica->Caption());
    Confirma(f);
    EXPECT_EQ("21109802", Record()->FieldByName("CONTA")->AsString());
    EXPECT_FALSE(a.Edt_ContaSintetica->Enabled());
  });
  EXPECT_EQ("21109802|" + Text("select razao_social from korva_mat.fornecedor where codigo_fornecedor = 9802"),
            ContaDoFornecedor(9802));
  EXPECT_EQ(1, Count("select count(*) from korva_fis.conta_contabil_fornecedor f, korva_fis.conta_contabil c "
                     "where c.codigo_conta_contabil = f.codigo_conta_contabil and c.conta = '21109802'"));
}

// Each refusal of the synthetic account, with its warning; the label stays
// empty. What the lookup does not offer the check refuses: text that is no
// number, an account of a company outside the session's group.
TEST_P(SupplierAccountsTest, SyntheticAccountChecks) {
  Run("insert into korva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, "
      "codigo_conta_pai, ativa, codigo_empresa, tipo_classificacao) values (970, '2120', 'Fornecedores agro', "
      "'2.1.2', null, 1, 7, 'P')");
  Run("insert into korva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, "
      "codigo_conta_pai, ativa, codigo_empresa, tipo_classificacao) values (971, '2121', 'Fornecedores agro 1', "
      "'2.1.2.01', 970, 1, 7, 'P')");
  Supplier(9802);
  struct Case {
    const char* conta;
    const char* mensagem;
  };
  const Case casos[] = {
      {"21A0", "Atenção! Conta não cadastrada."},
      {"9999", "Atenção! Conta não cadastrada."},
      {"2120", "Atenção! Conta não cadastrada."},  // company 7's
      {"2113", "Atenção! Conta cadastrada e não ativa."},
      {"2111", "Atenção! A conta não é Sintética."},
      {"1120", "Atenção! O Tipo da Conta Sintética Informada \"Ativo\" não é o mesmo tipo de conta parametrizado em "
               "Parâmetros Contábil, Aba Contas Contábeis/Conta Analítica Automática/Fornecedor \"Passivo\"."},
  };
  OnAccountingPage([&](TForm&) {
    TContaAnaliticaAutomatica& a = *form_->analitica;
    for (const Case& c : casos) {
      SCOPED_TRACE(c.conta);
      a.Edt_ContaSintetica->SetText(c.conta);
      ui.ExpectDialog(c.mensagem, mrOk);
      EXPECT_THROW(a.Edt_ContaSinteticaExit(nullptr), EAbort);
      EXPECT_EQ("", a.Lbl_ContaAnalitica->Caption());
    }
    // "Confirma" checks the account typed too, before anything is asked or saved.
    a.Edt_ContaSintetica->SetText("21A0");
    ui.ExpectDialog("Atenção! Conta não cadastrada.", mrOk);
    EXPECT_THROW(a.SpB_ConfirmaContaAnaliticaClick(nullptr), EAbort);
    a.Edt_ContaSintetica->SetText("");
    ui.ExpectDialog("Conta Sintética não foi informada. Por Favor Verifique.", mrOk);
    EXPECT_THROW(a.SpB_ConfirmaContaAnaliticaClick(nullptr), EAbort);
  });
  EXPECT_EQ(0, Count("select count(*) from korva_fis.conta_contabil where conta like '2110%' and conta <> '2110'"));
}

// The account waits in the master's transaction: declined at the master's
// close, neither the account nor the supplier's link to it stays.
TEST_P(SupplierAccountsTest, AnalyticAccountDeclinedAtTheMastersClose) {
  Supplier(9802);
  OnAccountingPage([&](TForm& f) {
    TypeInto(f, "Edt_ContaSintetica", "2110");
    Confirma(f);
  });
  EXPECT_EQ(1, Count("select count(*) from korva_fis.conta_contabil where conta = '21109802'"));
  CloseMaster("Outro nome Ltda", IDNO);
  EXPECT_EQ(0, Count("select count(*) from korva_fis.conta_contabil where conta = '21109802'"));
  EXPECT_EQ("<null>", ContaDoFornecedor(9802));
}

// "2111" is numbered alike in companies 1 and 2: each company's row takes its
// own company's account. A party without a supplier row gets it first.
TEST_P(SupplierAccountsTest, AccountsPerCompanyOfTheRowsCompany) {
  Supplier(5001);
  const char* const linhas =
      "select to_char(p.codigo_empresa) || ':' || to_char(p.codigo_conta_contabil) from korva_fis.parametro_fornecedor p "
      "where p.codigo_fornecedor = 5001 order by p.codigo_empresa";
  OnAccountingPage([&](TForm& f) {
    TQuery* q = form_->porEmpresa->Q_ParametroConta;
    for (const char* empresa : {"2", "1"}) {
      ClickOn(f, "sbAdicionaParametroConta");
      ASSERT_EQ(dsInsert, q->State());
      q->FieldByName("CODIGO_EMPRESA")->SetAsString(empresa);
      q->FieldByName("CONTA")->SetAsString("2111");
      q->Post();
    }
    EXPECT_EQ("Fornecedores nacionais", q->FieldByName("DESCRICAO_CONTA")->AsString());
  });
  EXPECT_EQ(1, Count("select count(*) from korva_mat.fornecedor where id_entidade = 5001"));
  EXPECT_EQ("1:961", Text(linhas));
  EXPECT_EQ(1, Count("select count(*) from korva_fis.parametro_fornecedor where codigo_fornecedor = 5001 "
                     "and codigo_empresa = 2 and codigo_conta_contabil = 964"));
}

}  // namespace
