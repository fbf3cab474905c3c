// The supply tab of the supplier form on both engines: the selected
// materials deleted from the supplier (and from no other), the refusals
// before it, and the searches as the user types over the family/group list
// and the material list.
#include <string>
#include <vector>

#include "platform/forms/grid_selection.h"
#include "suppliers_fixture.h"

namespace {

// The packaging supplier 9801 with its three cardboard boxes (family 3,
// group 1) linked; the farm 9803 supplies the boxes 301 and 303 as well.
class SupplierSupplyTabTest : public SupplierEngineTest {
 protected:
  void SetUp() override {
    SupplierEngineTest::SetUp();
    if (IsSkipped()) return;
    Run("insert into korva_mat.material_fornecedor (sequencial_material_fornecedor, codigo_fornecedor, "
        "codigo_material, codigo_unidade_medida, codigo_material_fornecedor) values (9830, 9803, 301, 'UN', '301')");
    Run("insert into korva_mat.material_fornecedor (sequencial_material_fornecedor, codigo_fornecedor, "
        "codigo_material, codigo_unidade_medida, codigo_material_fornecedor) values (9831, 9803, 303, 'UN', '303')");
    Supplier(9801);
  }
  void AddAllBoxes(TForm& f) {
    SelectPage(f, "PageControl1", "Fornecimento");
    ui.ExpectDialog("Deseja incluir todos os materiais pertencentes a família Embalagens e grupo Caixas de papelão ?",
                    mrYes);
    ClickOn(f, "sbInsMaterialFornecedor");
  }
  // The boxes linked to `fornecedor`, in order.
  std::vector<int64_t> Boxes(int fornecedor) {
    std::vector<int64_t> codigos;
    for (const auto& row : Run("select codigo_material from korva_mat.material_fornecedor where codigo_fornecedor = " +
                               std::to_string(fornecedor) +
                               " and codigo_material in (301, 302, 303) order by codigo_material")
                               .rows.rows)
      codigos.push_back(row[0].AsInteger());
    return codigos;
  }
  // Adds the material grid's row of `material` to the selection.
  void Select(TForm& f, double material) {
    ChooseRow(f, "DBGrid5", "CODIGO_MATERIAL", Variant(material));
    form_->DBGrid5->SelectedRows.SelecionaAtual(*form_->qryFornecimento);
  }
  std::string Current(TQuery* q, const char* campo) { return q->FieldByName(campo)->AsString(); }
  // Empties the search edit `nome` and types `texto` there.
  void Search(TForm& f, const char* nome, const std::string& texto) {
    FindControl<TEdit>(f, nome).Clear();
    TypeInto(f, nome, texto);
  }
};
SUPPLIER_SUITE(SupplierSupplyTabTest);

// "No" keeps everything; "Yes" without a selection is refused; the selected
// rows leave this supplier only, the list read again from its first row
// with no selection left; the last material gone, "Modifica" and "Exclui"
// turn off. The deletion waits for the master.
TEST_P(SupplierSupplyTabTest, DeletesTheSelectedMaterialsOfThisSupplierOnly) {
  Session([&](TForm& f) {
    AddAllBoxes(f);
    TQuery* q = form_->qryFornecimento;
    ASSERT_EQ(3, q->RecordCount());

    ui.ExpectDialog("Deseja excluir o(s) registro(s)?", mrYes);
    ui.ExpectDialog("ATENÇÃO: É necessário selecionar o(s) materiais(es) !", mrOk);
    ClickOn(f, "sbDelMaterialFornecedor");
    EXPECT_EQ(form_->DBGrid5, f.ActiveControl());

    Select(f, 303);
    Select(f, 301);
    ChooseRow(f, "DBGrid5", "CODIGO_MATERIAL", Variant(302.0));
    ui.ExpectDialog("Deseja excluir o(s) registro(s)?", mrNo);
    ClickOn(f, "sbDelMaterialFornecedor");
    EXPECT_EQ(3, q->RecordCount());

    ui.ExpectDialog("Deseja excluir o(s) registro(s)?", mrYes);
    ClickOn(f, "sbDelMaterialFornecedor");
    EXPECT_EQ(1, q->RecordCount());
    EXPECT_EQ("302", Current(q, "CODIGO_MATERIAL"));
    EXPECT_EQ(0, form_->DBGrid5->SelectedRows.Count());

    // A click selects the row clicked.
    form_->DBGrid5->UserCellClick(1, 0);
    ui.ExpectDialog("Deseja excluir o(s) registro(s)?", mrYes);
    ClickOn(f, "sbDelMaterialFornecedor");
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_FALSE(form_->sbDelMaterialFornecedor->Enabled());
    EXPECT_FALSE(form_->sbEditMaterialFornecedor->Enabled());
    EXPECT_TRUE(form_->sbInsMaterialFornecedor->Enabled());
  });
  EXPECT_TRUE(Boxes(9801).empty());
  EXPECT_EQ((std::vector<int64_t>{301, 303}), Boxes(9803));
  EXPECT_TRUE(InTransaction());
  CloseMaster("Papelão Goiás Embalagens S.A.", IDNO);
  EXPECT_EQ((std::vector<int64_t>{301}), Boxes(9801));
}

// The family/group search: the tab focuses it; code columns take digits
// only and find the first code beginning with them; text columns ignore
// case; a text found nowhere leaves the row; the column combo takes no
// typed keys and hands the focus to the text. The material list's search
// works the same way over its own two columns.
TEST_P(SupplierSupplyTabTest, SearchesMoveToTheFirstRowBeginningWithTheText) {
  Run("insert into korva_mat.grupo_fornecedor (codigo_fornecedor, codigo_familia, codigo_grupo) values (9801, 9811, 1)");
  Run("insert into korva_mat.grupo_fornecedor (codigo_fornecedor, codigo_familia, codigo_grupo) values (9801, 4, 1)");
  Reopen();
  Session([&](TForm& f) {
    TQuery* grupos = form_->qryGrupoFornecedor;
    TQuery* materiais = form_->qryFornecimento;
    auto linha = [&] { return Current(grupos, "CODIGO_FAMILIA") + "/" + Current(grupos, "CODIGO_GRUPO"); };
    SelectPage(f, "PageControl1", "Fornecimento");
    EXPECT_EQ(form_->edtPesqFornecimento, f.ActiveControl());
    EXPECT_EQ("Código Família", form_->cbPesqFornecimento->Text());

    Search(f, "edtPesqFornecimento", "9x8");
    EXPECT_EQ("98", form_->edtPesqFornecimento->Text());
    EXPECT_EQ("9811/1", linha());
    EXPECT_EQ("9811", materiais->ParamByName("CODIGO_FAMILIA")->AsString()) << "the materials follow the row";
    Search(f, "edtPesqFornecimento", "5");
    EXPECT_EQ("9811/1", linha());

    TypeInto(f, "cbPesqFornecimento", "D");
    EXPECT_EQ("Código Família", form_->cbPesqFornecimento->Text());
    ChooseItem(f, "cbPesqFornecimento", "Descrição Grupo");
    EXPECT_EQ(form_->edtPesqFornecimento, f.ActiveControl());
    Search(f, "edtPesqFornecimento", "mil");
    EXPECT_EQ("4/1", linha());
    Search(f, "edtPesqFornecimento", "FILMES");
    EXPECT_EQ("3/2", linha());
    ChooseItem(f, "cbPesqFornecimento", "Código Grupo");
    Search(f, "edtPesqFornecimento", "1");
    EXPECT_EQ("3/1", linha());

    AddAllBoxes(f);
    Search(f, "edtPesqMatFornecimento", "30a3");
    EXPECT_EQ("303", Current(materiais, "CODIGO_MATERIAL"));
    ChooseItem(f, "cbPesqMatFornecimento", "Descrição Material");
    Search(f, "edtPesqMatFornecimento", "caixa de papelão 1");
    EXPECT_EQ("302", Current(materiais, "CODIGO_MATERIAL"));
  });
}

// A title click sorts each list by its column, both ways; the popups repeat
// the buttons with their keys and run them only while they are enabled.
TEST_P(SupplierSupplyTabTest, TitlesSortAndPopupsRepeatTheButtons) {
  Session([&](TForm& f) {
    AddAllBoxes(f);
    TQuery* q = form_->qryFornecimento;
    const auto primeiro = [q] {
      q->First();
      return q->FieldByName("CODIGO_MATERIAL")->AsString();
    };
    ClickTitle(f, "DBGrid5", "CODIGO_MATERIAL");
    const std::string um = primeiro();
    ClickTitle(f, "DBGrid5", "CODIGO_MATERIAL");
    EXPECT_NE(um, primeiro());
    ClickTitle(f, "dbgGrupoFornecedor", "CODIGO_FAMILIA");
    EXPECT_FALSE(form_->qryGrupoFornecedor->IsEmpty());

    struct Item {
      const char* grade;
      const char* menu;
      std::vector<std::string> legendas;
    };
    for (const Item& i : {Item{"dbgGrupoFornecedor", "pmGrupoFornecedor",
                               {"&Adiciona", "&Modifica", "&Exclui", "Adiciona Todos"}},
                          Item{"DBGrid5", "pmMaterialFornecedor", {"&Adiciona", "&Modifica", "&Exclui"}}}) {
      SCOPED_TRACE(i.menu);
      auto* menu = dynamic_cast<TPopupMenu*>(f.FindComponent(i.menu));
      ASSERT_NE(nullptr, menu);
      EXPECT_EQ(menu, dynamic_cast<TControl*>(f.FindComponent(i.grade))->PopupMenu());
      ASSERT_EQ(i.legendas.size(), static_cast<size_t>(menu->Items()->Count()));
      for (size_t k = 0; k < i.legendas.size(); ++k) EXPECT_EQ(i.legendas[k], menu->Items()->Items(k)->Caption());
    }
    // "Exclui" of the materials through its popup item: the question is asked.
    Select(f, 301);
    ui.ExpectDialog("Deseja excluir o(s) registro(s)?", mrNo);
    dynamic_cast<TMenuItem*>(f.FindComponent("miExcluiMaterialFornecedor"))->Click();
    EXPECT_EQ(0, ui.PendingAnswers());
  });
}

}  // namespace
