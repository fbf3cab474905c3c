// The units of measure, reached from the supplier form of an agricultural
// company, on both engines: a new unit (upper-cased, decimal), the CT-e unit
// linked to one unit only, an unknown CT-e code, and the transaction rule (a
// unit saved waits in the master's transaction; a refused save undoes only
// its own work, the supplier's pending save stays).
#include <string>

#include "platform/forms/std_controls.h"
#include "registry/suppliers_staff/unidade_medida.h"
#include "suppliers_fixture.h"

namespace {

class UnitsOfMeasureTest : public FarmSupplierTest {
 protected:
  // Opens the units from a warehouse's dialog and runs `steps` on the list.
  void Units(TForm& f, const std::function<void(TForm&)>& steps) {
    SelectPage(f, "PageControl1", "Armazém");
    ui.ExpectModal("F_Entidade2_FornecedorArmazemDetalhe", [&](TForm& d) {
      ui.ExpectModal("F_Unidade_Medida", [&](TForm& lista) {
        steps(lista);
        ClickOn(lista, "B_Sair");
      });
      ClickOn(d, "bCadUnidade");
      ClickOn(d, "B_Sair");
    });
    ClickOn(f, "sbModificaArmazem");
  }
  // A new unit typed into the edit form and saved.
  void NewUnit(TForm& lista, const std::string& sigla, const std::string& descricao, const std::string& cte,
               const std::function<void(TForm&)>& after = {}) {
    ui.ExpectModal("F_Unidade_Medida_Detalhe", [&](TForm& d) {
      EXPECT_EQ("Decimal", DisplayedText(d, "rgFator"));
      TypeInto(d, "DBEdit2", sigla);
      TypeInto(d, "DBEdit3", descricao);
      if (!cte.empty()) TypeInto(d, "DBUnidMedCte", cte);
      ClickOn(d, "B_Grava");
      if (after) after(d);
    });
    ClickOn(lista, "B_Novo");
  }
  int64_t Units(const std::string& sigla) {
    return Count("select count(*) from korva_mat.unidade_medida where codigo_unidade_medida = '" + sigla + "'");
  }
};
SUPPLIER_SUITE(UnitsOfMeasureTest);

TEST_P(UnitsOfMeasureTest, NewUnitUpperCasedAndDecimal) {
  Session([&](TForm& f) {
    Units(f, [&](TForm& lista) { NewUnit(lista, "pc", "Peça", ""); });
  });
  EXPECT_EQ("D", Text("select fator from korva_mat.unidade_medida where codigo_unidade_medida = 'PC'"));
  EXPECT_EQ("Peça", Text("select descricao from korva_mat.unidade_medida where codigo_unidade_medida = 'PC'"));
}

// KG stands for the CT-e unit 01: no other unit may, KG itself may keep it.
TEST_P(UnitsOfMeasureTest, CteUnitLinkedToOneUnitOnly) {
  Session([&](TForm& f) {
    Units(f, [&](TForm& lista) {
      ui.ExpectDialog("A Unidade de Medida \"KG-Quilograma\" já está vinculada a esta Unidade de Medida CTe.", mrOk);
      NewUnit(lista, "QL", "Quilo", "01", [&](TForm& d) {
        ui.ExpectDialog("Deseja gravar o registro?", IDNO);
        ClickOn(d, "B_Sair");
      });
      ChooseRow(lista, "DBGrid1", "CODIGO_UNIDADE_MEDIDA", Variant("KG"));
      ui.ExpectModal("F_Unidade_Medida_Detalhe", [&](TForm& d) {
        TypeInto(d, "DBEdit3", "Quilograma bruto");
        ClickOn(d, "B_Grava");
      });
      ClickOn(lista, "B_Altera");
    });
  });
  EXPECT_EQ(0, Units("QL"));
  EXPECT_EQ("Quilograma bruto", Text("select descricao from korva_mat.unidade_medida where codigo_unidade_medida = 'KG'"));
}

TEST_P(UnitsOfMeasureTest, UnknownCteCodeCleared) {
  Session([&](TForm& f) {
    Units(f, [&](TForm& lista) {
      ui.ExpectModal("F_Unidade_Medida_Detalhe", [&](TForm& d) {
        TypeInto(d, "DBEdit2", "FD");
        TypeInto(d, "DBEdit3", "Fardo");
        ui.ExpectDialog("ATENÇÃO! Unidade Medida não localizada, por favor verifique!", mrOk);
        TypeInto(d, "DBUnidMedCte", "77");
        Leave(d, "DBEdit3");
        EXPECT_EQ("", DisplayedText(d, "DBUnidMedCte"));
        ClickOn(d, "B_Grava");
      });
      ClickOn(lista, "B_Novo");
    });
  });
  EXPECT_EQ("<null>", Text("select unidade_medida_cte from korva_mat.unidade_medida where codigo_unidade_medida = 'FD'"));
}

// The supplier's save waits; a unit refused by the database (its abbreviation
// is taken) undoes only itself: the supplier's save stays pending and is kept
// by the master, while a unit saved and declined at the master's close goes.
TEST_P(UnitsOfMeasureTest, RefusalKeepsTheMastersWorkAndDeclineDropsTheUnits) {
  Session([&](TForm& f) {
    TypeInto(f, "dbeVendedor", "Otávio Prado Filho");
    ClickOn(f, "B_Grava");
  });
  Reopen();
  Session([&](TForm& f) {
    Units(f, [&](TForm& lista) {
      ui.ExpectModal("F_Unidade_Medida_Detalhe", [&](TForm& d) {
        TypeInto(d, "DBEdit2", "KG");
        TypeInto(d, "DBEdit3", "Quilo repetido");
        ui.ExpectModal("F_Erro", [](TForm& erro) {
          EXPECT_NE(std::string::npos, FindControl<TMemo>(erro, "Memo1").Text().find("PK_UNIDADE_MEDIDA"));
          ClickOn(erro, "SpeedButton1");
        });
        ClickOn(d, "B_Grava");
        ui.ExpectDialog("Deseja gravar o registro?", IDNO);
        ClickOn(d, "B_Sair");
      });
      ClickOn(lista, "B_Novo");
    });
  });
  EXPECT_TRUE(InTransaction());
  EXPECT_EQ("OTÁVIO PRADO FILHO", Text("select nome_vendedor from korva_mat.fornecedor where id_entidade = 9803"));
  Reopen();
  Session([&](TForm& f) { Units(f, [&](TForm& lista) { NewUnit(lista, "PT", "Pacote", ""); }); });
  EXPECT_EQ(1, Units("PT"));
  CloseMaster("Agropecuária Vale do Rio Verde S.A.", IDNO);
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ(0, Units("PT"));
  EXPECT_EQ("Otávio Prado", Text("select nome_vendedor from korva_mat.fornecedor where id_entidade = 9803"));
}

}  // namespace
