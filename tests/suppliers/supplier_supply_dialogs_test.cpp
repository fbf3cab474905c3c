// The supplier's supply dialogs on both engines: a family/group link added,
// refused as a repeat, dropped at the close; the links added in one step
// (one, a family's active groups, every active group, or none); the
// material of a supplier added under its own code, refused as a repeat and
// changed with its material locked.
#include <string>
#include <vector>

#include "core/forms/detail_grid_common.h"
#include "core/lookup/f_pesquisa_global.h"
#include "platform/forms/keys.h"
#include "registry/suppliers_staff/fornecedor_fornecimento.h"
#include "suppliers_fixture.h"

namespace {

// The supplier 9801's links as "family/group" in order.
std::string LinksOf(const oracle::RunResult& r) {
  std::string texto;
  for (const auto& row : r.rows.rows) texto += (texto.empty() ? "" : " ") + row[0].AsString() + "/" + row[1].AsString();
  return texto;
}
const char kLinks[] =
    "select codigo_familia, codigo_grupo from korva_mat.grupo_fornecedor where codigo_fornecedor = 9801 "
    "order by codigo_familia, codigo_grupo";

class SupplierSupplyDialogsTest : public SupplierEngineTest {
 protected:
  void SetUp() override {
    SupplierEngineTest::SetUp();
    if (IsSkipped()) return;
    Supplier(9801);
  }
  // On "Fornecimento", clicks `botao`; the dialog `dialogo` then runs `steps`.
  void OnDialog(TForm& f, const char* botao, const char* dialogo, const std::function<void(TForm&)>& steps) {
    SelectPage(f, "PageControl1", "Fornecimento");
    ui.ExpectModal(dialogo, steps);
    ClickOn(f, botao);
  }
  std::string Links() { return LinksOf(Run(kLinks)); }
  // The column `coluna` of every row a lookup offers.
  static std::vector<std::string> Offered(TForm& lookup, int coluna) {
    std::vector<std::string> valores;
    TQuery* q = static_cast<TF_PesquisaGlobal&>(lookup).Query;
    for (q->First(); !q->Eof(); q->Next()) valores.push_back(q->Fields(coluna)->AsString());
    return valores;
  }
};
SUPPLIER_SUITE(SupplierSupplyDialogsTest);

// "Adiciona" starts a row of the supplier; the group lookup wants a family;
// a link the supplier has is refused and the row stays to correct; the
// saved link is the list's current row.
TEST_P(SupplierSupplyDialogsTest, LinkAddedAfterTheRepeatIsRefused) {
  Session([&](TForm& f) {
    OnDialog(f, "sbInsGrupoFornecedor", "F_Entidade2_Fornecedor_Grupo", [&](TForm& d) {
      auto& dialogo = static_cast<TF_Entidade2_Fornecedor_Grupo&>(d);
      TQuery* q = dialogo.qryGrupoFornecedor;
      EXPECT_EQ(dsInsert, q->State());
      EXPECT_EQ("9801", q->FieldByName("CODIGO_FORNECEDOR")->AsString());
      ui.ExpectDialog("O código da família não é válido.", IDOK);
      ClickOn(d, "sbPesquisaGrupo");
      TypeInto(d, "dbeFamilia", "3");
      TypeInto(d, "dbeGrupo", "1");
      Leave(d, "dbeFamilia");
      EXPECT_EQ("Embalagens|Caixas de papelão", dialogo.lbFamilia->Caption() + "|" + dialogo.lbGrupo->Caption());
      ui.ExpectDialog("Esta família e este grupo de materiais já estão cadastrados.", IDOK);
      ClickOn(d, "B_Grava");
      EXPECT_TRUE(EmEdicao(q));
      ui.ExpectModal("F_PesquisaGlobal", [&](TForm& l) {
        EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "9811"}), Offered(l, 1));
        ChooseRow(l, "DBGrid1", "Código", Variant(9811.0));
        ClickOn(l, "B_OK");
      });
      ClickOn(d, "sbPesquisaFamilia");
      EXPECT_EQ("Produtos de limpeza", dialogo.lbFamilia->Caption());
      ClickOn(d, "B_Grava");
    });
    TQuery* lista = form_->qryGrupoFornecedor;
    EXPECT_EQ("9811/1", lista->FieldByName("CODIGO_FAMILIA")->AsString() + "/" +
                            lista->FieldByName("CODIGO_GRUPO")->AsString());
  });
  EXPECT_EQ("3/1 3/2 9811/1", Links());
}

// "Modifica" opens on the current link; closing with the change unsaved
// asks, and "No" leaves the link as it was.
TEST_P(SupplierSupplyDialogsTest, LinkChangeDroppedAtTheClose) {
  Session([&](TForm& f) {
    SelectPage(f, "PageControl1", "Fornecimento");
    ChooseRow(f, "dbgGrupoFornecedor", 2);
    OnDialog(f, "sbEditGrupoFornecedor", "F_Entidade2_Fornecedor_Grupo", [&](TForm& d) {
      EXPECT_EQ("Filmes e sacos", static_cast<TF_Entidade2_Fornecedor_Grupo&>(d).lbGrupo->Caption());
      TypeInto(d, "dbeGrupo", "3");
      Leave(d, "dbeFamilia");
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(d, "B_Sair");
    });
  });
  EXPECT_EQ("3/1 3/2", Links());
}

struct AddCase {
  const char* name;
  double familia;
  double grupo;
  const char* question;  // nullptr: none is asked
  int answer;
  const char* links;
};

class SupplierAddLinksTest : public SupplierTableTest<AddCase> {};

// Family and group, a family's active groups, every active group, or
// nothing on "No"; the list is read again in every case.
TEST_P(SupplierAddLinksTest, AddsWhatTheValuesSay) {
  const AddCase& c = Param();
  Supplier(9801);
  Session([&](TForm& f) {
    SelectPage(f, "PageControl1", "Fornecimento");
    ui.ExpectModal("F_Entidade2_Fornecedor_Grupo_Adiciona", [&](TForm& d) {
      auto& dialogo = static_cast<TF_Entidade2_Fornecedor_Grupo_Adiciona&>(d);
      EXPECT_FALSE(dialogo.neditGrupo->Enabled());
      dialogo.neditFamilia->SetEditValue(Variant(c.familia));
      dialogo.neditFamiliaExit(nullptr);
      EXPECT_EQ(c.familia != 0, dialogo.neditGrupo->Enabled());
      dialogo.neditGrupo->SetEditValue(Variant(c.grupo));
      if (c.question) ui.ExpectDialog(c.question, c.answer);
      ClickOn(d, "SpeedButton2");
    });
    ClickOn(f, "sbAdicionaTodosGrupoFornecedor");
    EXPECT_EQ(Count("select count(*) from korva_mat.grupo_fornecedor where codigo_fornecedor = 9801"),
              form_->qryGrupoFornecedor->RecordCount());
  });
  EXPECT_EQ(c.links, LinksOf(Run(kLinks)));
}

const AddCase kAddCases[] = {
    {"OneGroup", 9811, 2, nullptr, 0, "3/1 3/2 9811/2"},
    {"FamilyActiveGroups", 9811, 0, "Deseja incluir todos os registros da familia \"Produtos de limpeza\" ?", mrYes,
     "3/1 3/2 9811/1 9811/2"},
    {"EveryActiveGroup", 0, 0, "Deseja incluir todas as familias e grupos ?", mrYes, "1/1 1/2 2/1 3/1 3/2 4/1 9811/1 9811/2"},
    {"EveryGroupDeclined", 0, 0, "Deseja incluir todas as familias e grupos ?", mrNo, "3/1 3/2"},
};
SUPPLIER_TABLE_SUITE(SupplierAddLinksTest, kAddCases);

// The family lookup leaves out a family whose active groups the supplier
// has all; the group lookup offers only the family's free active groups.
TEST_P(SupplierSupplyDialogsTest, AddLookupsOfferWhatIsFree) {
  Session([&](TForm& f) {
    OnDialog(f, "sbAdicionaTodosGrupoFornecedor", "F_Entidade2_Fornecedor_Grupo_Adiciona", [&](TForm& d) {
      ui.ExpectModal("F_PesquisaGlobal", [&](TForm& l) {
        EXPECT_EQ((std::vector<std::string>{"1", "2", "4", "9811"}), Offered(l, 0));
        ChooseRow(l, "DBGrid1", "Código", Variant(9811.0));
        ClickOn(l, "B_OK");
      });
      ClickOn(d, "sbPesquisaFamilia");
      EXPECT_EQ("Produtos de limpeza", DisplayedText(d, "lbFamilia"));
      ui.ExpectModal("F_PesquisaGlobal", [&](TForm& l) {
        EXPECT_EQ((std::vector<std::string>{"1", "2"}), Offered(l, 0));
        ClickOn(l, "B_Cancela");
      });
      ClickOn(d, "sbPesquisaGrupo");
      ClickOn(d, "SpeedButton1");
    });
  });
  EXPECT_EQ("3/1 3/2", Links());
}

// Declining the bulk addition opens the dialog for one material: its lookup
// offers the group's materials, the supplier's own code starts as the
// material's, a material linked already is refused.
TEST_P(SupplierSupplyDialogsTest, MaterialAddedUnderItsOwnCode) {
  Session([&](TForm& f) {
    SelectPage(f, "PageControl1", "Fornecimento");
    ui.ExpectDialog("Deseja incluir todos os materiais pertencentes a família Embalagens e grupo Caixas de papelão ?",
                    mrNo);
    ui.ExpectModal("F_Entidade2_Fornecedor_Material", [&](TForm& d) {
      auto& dialogo = static_cast<TF_Entidade2_Fornecedor_Material&>(d);
      TQuery* q = dialogo.qryFornecimento;
      EXPECT_TRUE(dialogo.dbeMaterial->Enabled());
      EXPECT_EQ("9801", q->FieldByName("CODIGO_FORNECEDOR")->AsString());
      TypeInto(d, "dbeMaterial", "301");
      Leave(d, "DBEdit2");
      EXPECT_EQ("Caixa de papelão 20 kg", dialogo.lbDescricao->Caption());
      EXPECT_EQ("301", q->FieldByName("CODIGO_MATERIAL_FORNECEDOR")->AsString());
      ui.ExpectDialog("Este material já está cadastrado.", IDOK);
      ClickOn(d, "B_Grava");
      EXPECT_TRUE(EmEdicao(q));
      q->FieldByName("CODIGO_MATERIAL_FORNECEDOR")->SetAsString("PG-CX05");
      ui.ExpectModal("F_PesquisaGlobal", [&](TForm& l) {
        EXPECT_EQ((std::vector<std::string>{"302", "301", "303"}), Offered(l, 1));
        ChooseRow(l, "DBGrid1", "Código", Variant(303.0));
        ClickOn(l, "B_OK");
      });
      PressKeyOn(d, "dbeCtrlInterno", VK_F3);
      EXPECT_EQ("303|PG-CX05", q->FieldByName("CODIGO_MATERIAL")->AsString() + "|" +
                                   q->FieldByName("CODIGO_MATERIAL_FORNECEDOR")->AsString());
      ChooseItem(d, "DBLookupComboBox1", "Caixa");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "sbInsMaterialFornecedor");
    EXPECT_EQ("303", form_->qryFornecimento->FieldByName("CODIGO_MATERIAL")->AsString());
  });
  EXPECT_EQ("PG-CX05|CX", Text("select codigo_material_fornecedor || '|' || codigo_unidade_medida "
                               "from korva_mat.material_fornecedor where codigo_fornecedor = 9801 "
                               "and codigo_material = 303"));
}

// "Modifica" locks the material: F3 opens no lookup; the supplier's data
// change. A new row closed with "No" leaves nothing.
TEST_P(SupplierSupplyDialogsTest, MaterialChangedWithItsMaterialLocked) {
  Session([&](TForm& f) {
    OnDialog(f, "sbEditMaterialFornecedor", "F_Entidade2_Fornecedor_Material", [&](TForm& d) {
      auto& dialogo = static_cast<TF_Entidade2_Fornecedor_Material&>(d);
      EXPECT_FALSE(dialogo.dbeMaterial->Enabled());
      EXPECT_FALSE(dialogo.sbPesquisaMaterial->Enabled());
      EXPECT_EQ(dialogo.dbeCtrlInterno, d.ActiveControl());
      PressKeyOn(d, "dbeCtrlInterno", VK_F3);
      TypeInto(d, "DBEdit1", "Embalagem secundária");
      ClickOn(d, "B_Novo");
      EXPECT_EQ(dsInsert, dialogo.qryFornecimento->State());
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(d, "B_Sair");
    });
  });
  EXPECT_EQ("Embalagem secundária", Text("select categoria from korva_mat.material_fornecedor "
                                         "where codigo_fornecedor = 9801 and codigo_material = 301"));
  EXPECT_EQ(2, Count("select count(*) from korva_mat.material_fornecedor where codigo_fornecedor = 9801"));
}

// A link saved in its dialog stays only with the master's "Yes".
TEST_P(SupplierSupplyDialogsTest, LinkSavedWaitsForTheMaster) {
  Session([&](TForm& f) {
    OnDialog(f, "sbInsGrupoFornecedor", "F_Entidade2_Fornecedor_Grupo", [&](TForm& d) {
      TypeInto(d, "dbeFamilia", "4");
      TypeInto(d, "dbeGrupo", "1");
      ClickOn(d, "B_Grava");
    });
  });
  EXPECT_EQ("3/1 3/2 4/1", Links());
  EXPECT_TRUE(InTransaction());
  CloseMaster("Papelão Goiás Embalagens S.A.", IDNO);
  EXPECT_EQ("3/1 3/2", Links());
}

}  // namespace
