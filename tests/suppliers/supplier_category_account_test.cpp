// The supplier's category ledger-account dialog on both engines: the checks
// before a rule is saved (each refusal keeps the row to correct), a rule
// without company checked against the session's, an account of a branch
// taken as its group head's, a repeated rule, the account kept when a rule
// is opened and dropped when the user changes its category, and the
// warnings of the account's exit and lookup.
#include <string>

#include "core/forms/detail_grid_common.h"
#include "core/lookup/f_pesquisa_global.h"
#include "platform/rtl/exceptions.h"
#include "registry/suppliers_staff/fornecedor_conta_categoria.h"
#include "suppliers_fixture.h"

namespace {

// Runs `steps` in the category dialog opened by `botao` of the accounting tab.
void OnCategoryDialog(ScriptedUserInterface& ui, TForm& f, const char* botao,
                      const std::function<void(TF_Entidade2_Fornecedor_Conta_Categoria&)>& steps) {
  SelectPage(f, "PageControl1", "Contabilidade");
  ui.ExpectModal("F_Entidade2_Fornecedor_Conta_Categoria",
                 [&](TForm& d) { steps(static_cast<TF_Entidade2_Fornecedor_Conta_Categoria&>(d)); });
  ClickOn(f, botao);
}

// The rule's values as typed (empty: left empty).
void Fill(TF_Entidade2_Fornecedor_Conta_Categoria& d, const std::string& empresa, const std::string& categoria,
          const std::string& conta, const std::string& historico) {
  TQuery* q = d.qryContaCategoria;
  const std::pair<const char*, const std::string*> campos[] = {{"CODIGO_EMPRESA", &empresa},
                                                               {"SEQUENCIAL_CATEGORIA_ENTRADA", &categoria},
                                                               {"NUMERO_CONTA", &conta},
                                                               {"CODIGO_HISTORICO", &historico}};
  for (const auto& [campo, valor] : campos)
    if (!valor->empty()) q->FieldByName(campo)->SetAsString(*valor);
}

struct RefusalCase {
  const char* name;
  const char* setup;  // SQL run first, or nullptr
  const char* empresa;
  const char* categoria;
  const char* conta;
  const char* mensagem;
};

class SupplierCategoryRefusalTest : public SupplierTableTest<RefusalCase> {};

TEST_P(SupplierCategoryRefusalTest, RefusedAndKeptToCorrect) {
  const RefusalCase& c = Param();
  if (c.setup) Run(c.setup);
  Supplier(9801);
  const int64_t antes = Count("select count(*) from korva_mat.conta_categoria");
  Session([&](TForm& f) {
    OnCategoryDialog(ui, f, "sbAdicionaContaCategoria", [&](TF_Entidade2_Fornecedor_Conta_Categoria& d) {
      Fill(d, c.empresa, c.categoria, c.conta, "");
      ui.ExpectDialog(c.mensagem, mrOk);
      ClickOn(d, "B_Grava");
      EXPECT_TRUE(EmEdicao(d.qryContaCategoria));
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(d, "B_Sair");
    });
  });
  EXPECT_EQ(antes, Count("select count(*) from korva_mat.conta_categoria"));
}

const RefusalCase kRefusals[] = {
    {"NoAccount", nullptr, "1", "2", "", "A conta contábil deve ser informada!"},
    {"OtherCompanysAccount", nullptr, "2", "9811", "2112",
     "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
    {"NotReleasedForSuppliers", nullptr, "1", "9811", "2116",
     "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
    {"Inactive", nullptr, "1", "9811", "2113", "Conta Contábil informada está desativada!!"},
    {"NotLastLevel",
     "insert into korva_fis.conta_contabil_fornecedor (id_conta_contabil_fornecedor, codigo_conta_contabil) "
     "values (9812, 960)",
     "1", "9811", "2110", "Conta Contábil informada não é de último nível!!"},
    {"CompanyNotAllowed", "insert into korva.usuario_empresa (usuario, codigo_empresa) select user, 2 from dual", "1",
     "9811", "2112",
     "A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão para usá-la!!"},
    {"NoCategory", nullptr, "1", "", "2112", "A categoria informada não está ativa!"},
    {"InactiveCategory", nullptr, "1", "9812", "2112", "A categoria informada não está ativa!"},
};
SUPPLIER_TABLE_SUITE(SupplierCategoryRefusalTest, kRefusals);

class SupplierCategoryAccountTest : public SupplierEngineTest {
 protected:
  void SetUp() override {
    SupplierEngineTest::SetUp();
    if (IsSkipped()) return;
    Supplier(9801);
  }
  std::string Rule(const std::string& categoria) {
    return Text("select nvl(to_char(codigo_empresa), '-') || '|' || to_char(codigo_conta_contabil) || '|' || "
                "nvl(to_char(id_historico), '-') from korva_mat.conta_categoria where codigo_fornecedor = 9801 "
                "and sequencial_categoria_entrada = " + categoria + " order by sequencial_conta_categoria desc");
  }
};
SUPPLIER_SUITE(SupplierCategoryAccountTest);

// Without company the session's accounts count (an unknown history is left
// out); with company 1 the account of its branch 4 is one of its own; the
// same category and company again is a repeat.
TEST_P(SupplierCategoryAccountTest, SavedAgainstTheSessionOrTheBranchAndRepeatRefused) {
  Run("delete from korva_mat.conta_categoria where sequencial_conta_categoria = 3");
  Session([&](TForm& f) {
    OnCategoryDialog(ui, f, "sbAdicionaContaCategoria", [&](TF_Entidade2_Fornecedor_Conta_Categoria& d) {
      Fill(d, "", "9811", "2111", "999");
      ClickOn(d, "B_Grava");
    });
    EXPECT_EQ("-|961|-", Rule("9811"));
    OnCategoryDialog(ui, f, "sbAdicionaContaCategoria", [&](TF_Entidade2_Fornecedor_Conta_Categoria& d) {
      Fill(d, "1", "9811", "2115", "40");
      ClickOn(d, "B_Novo");
      EXPECT_EQ(dsInsert, d.qryContaCategoria->State());
      Fill(d, "1", "9811", "2112", "");
      ui.ExpectDialog("Esta Categoria de Entrada e esta Conta Contábil já estão cadastradas.", IDOK);
      ClickOn(d, "B_Grava");
      EXPECT_TRUE(EmEdicao(d.qryContaCategoria));
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(d, "B_Sair");
    });
    EXPECT_EQ(Count("select count(*) from korva_mat.conta_categoria where codigo_fornecedor = 9801"),
              form_->qryContaCategoria->RecordCount());
  });
  EXPECT_EQ("1|966|9811", Rule("9811"));
}

// A rule opened keeps its account; a category the user chooses asks for the
// account again, and the lookup takes its value into the rule.
TEST_P(SupplierCategoryAccountTest, AccountKeptOnOpeningAndDroppedOnTheUsersCategory) {
  Session([&](TForm& f) {
    SelectPage(f, "PageControl1", "Contabilidade");
    ChooseRow(f, "dbeContabilidade", "SEQUENCIAL_CONTA_CATEGORIA", Variant(3.0));
    OnCategoryDialog(ui, f, "sbModificaContaCategoria", [&](TF_Entidade2_Fornecedor_Conta_Categoria& d) {
      TQuery* q = d.qryContaCategoria;
      EXPECT_EQ("2111", q->FieldByName("NUMERO_CONTA")->AsString());
      EXPECT_EQ("Fornecedores nacionais", d.lbCtaContabil->Caption());
      EXPECT_EQ("Compra de grãos", d.lbCtaEntrada->Caption());
      ui.ExpectModal("F_PesquisaGlobal", [&](TForm& l) {
        ChooseRow(l, "DBGrid1", "Categoria Entrada", Variant(2.0));
        ClickOn(l, "B_OK");
      });
      ClickOn(d, "sbPesquisaCategoriaEntrada");
      EXPECT_EQ(dsEdit, q->State());
      EXPECT_EQ("2", q->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->AsString());
      EXPECT_TRUE(q->FieldByName("NUMERO_CONTA")->IsNull());
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(d, "B_Sair");
    });
  });
  EXPECT_EQ("-|961|-", Rule("9811"));
}

// An account not of the company is refused as the edit is left; a company
// without usable accounts is told so, and the lookup opens all the same.
TEST_P(SupplierCategoryAccountTest, AccountExitAndLookupWarnings) {
  Session([&](TForm& f) {
    OnCategoryDialog(ui, f, "sbAdicionaContaCategoria", [&](TF_Entidade2_Fornecedor_Conta_Categoria& d) {
      TQuery* q = d.qryContaCategoria;
      q->FieldByName("NUMERO_CONTA")->SetAsString("2114");
      ui.ExpectDialog("Não foi localizado conta contábil para empresa, ou não existe no Tevarion!", mrOk);
      EXPECT_THROW(d.dbeCtaContabilExit(nullptr), EAbort);
      EXPECT_EQ("", d.lbCtaContabil->Caption());
      q->FieldByName("CODIGO_EMPRESA")->SetAsString("7");
      d.dbeCtaContabilExit(nullptr);
      EXPECT_EQ("Fornecedores agrícolas", d.lbCtaContabil->Caption());
      q->FieldByName("CODIGO_EMPRESA")->SetAsString("5");
      ui.ExpectDialog("Atenção: Por favor, parametrizar as contas na tela de \"Parâmetros Contábeis\"", mrOk);
      ui.ExpectModal("F_PesquisaGlobal5", [](TForm& l) { ClickOn(l, "B_Cancela"); });
      ClickOn(d, "sbPesquisaContaContabil");
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(d, "B_Sair");
    });
  });
}

}  // namespace
