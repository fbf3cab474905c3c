// The supplier's warehouse dialog on both engines, for the farm 9803 in the
// agricultural company 7: a new warehouse with the supplier locked, its
// address from the local postal codes, its unit upper-cased or emptied when
// unknown; the postal-code dialog of its own; a warehouse deleted from the
// list without its dialog.
#include <string>

#include "registry/entities/consultas_externas.h"
#include "registry/suppliers_staff/fornecedor_satelites.h"
#include "suppliers_fixture.h"

namespace {

// Runs on the form that FarmSupplierTest opens for supplier 9803 under company 7, where the
// warehouse tab is visible. The farm starts with three warehouses, so the tests expect 4 after an
// insert and 2 after a delete.
class SupplierWarehouseTest : public FarmSupplierTest {
 protected:
  // The modal expectation is queued before the click, because the click opens the dialog and
  // `steps` runs while it is open. `steps` must also close the dialog, with B_Grava or B_Sair. The
  // cast is unchecked and relies on the form name given to ExpectModal.
  void OnDialog(TForm& f, const char* botao, const std::function<void(TF_Entidade2_FornecedorArmazemDetalhe&)>& steps) {
    SelectPage(f, "PageControl1", "Armazém");
    ui.ExpectModal("F_Entidade2_FornecedorArmazemDetalhe",
                   [&](TForm& d) { steps(static_cast<TF_Entidade2_FornecedorArmazemDetalhe&>(d)); });
    ClickOn(f, botao);
  }
  int64_t Warehouses() { return Count("select count(*) from korva_mat.armazem where codigo_fornecedor = 9803"); }
};
SUPPLIER_SUITE(SupplierWarehouseTest);

TEST_P(SupplierWarehouseTest, NewWarehouseFilledFromPostalCodeAndUnit) {
  Session([&](TForm& f) {
    OnDialog(f, "sbAdicionaArmazem", [&](TF_Entidade2_FornecedorArmazemDetalhe& d) {
      // The dialog edits the supplier form's own query, so the checks below read the unsaved
      // record through it.
      TQuery* q = form_->qryArmazem;
      EXPECT_EQ("9803|Agropecuária Vale do Rio Verde Ltda",
                q->FieldByName("CODIGO_FORNECEDOR")->AsString() + "|" + q->FieldByName("RAZAO_SOCIAL")->AsString());
      EXPECT_FALSE(d.dbdtCODIGO_FORNECEDOR->Enabled());
      EXPECT_FALSE(d.bFornecedor->Enabled());
      TypeInto(d, "dbdtNOME", "silo norte");
      // This address is typed only to be overwritten: leaving the postal code field replaces it
      // with the street found for 75905-440.
      TypeInto(d, "dbdtENDERECO", "estrada velha");
      TypeInto(d, "dbdtCEP", "75905-440");
      Leave(d, "dbdtBairro");
      EXPECT_EQ("Avenida Presidente Vargas|Rio Verde|GO", q->FieldByName("ENDERECO")->AsString() + "|" +
                                                             q->FieldByName("CIDADE")->AsString() + "|" +
                                                             q->FieldByName("ESTADO")->AsString());
      // The field is emptied in the dataset and the exit handler called directly, without moving
      // the focus. An empty code must clear street, city and state together.
      q->FieldByName("CEP")->Clear();
      d.dbdtCEPExit(nullptr);
      EXPECT_TRUE(q->FieldByName("ENDERECO")->IsNull() && q->FieldByName("CIDADE")->IsNull() &&
                  q->FieldByName("ESTADO")->IsNull());
      TypeInto(d, "dbdtUnidade", "xx");
      Leave(d, "dbdtFone");
      EXPECT_TRUE(q->FieldByName("UNIDADE_MEDIDA")->IsNull());
      TypeInto(d, "dbdtUnidade", "ton");
      Leave(d, "dbdtFone");
      // The address is empty again by now, so the stored row can only get Rodovia GO-174 from this
      // second code.
      TypeInto(d, "dbdtCEP", "75905-000");
      Leave(d, "dbdtBairro");
      ClickOn(d, "B_Grava");
    });
  });
  EXPECT_EQ(4, Warehouses());
  EXPECT_EQ("SILO NORTE|Rodovia GO-174|Rio Verde|GO|TON",
            Text("select nome || '|' || endereco || '|' || cidade || '|' || estado || '|' || unidade_medida "
                 "from korva_mat.armazem where codigo_fornecedor = 9803 and nome = 'SILO NORTE'"));
}

// The postal-code dialog is one of the warehouse's own: the master's stays.
TEST_P(SupplierWarehouseTest, PostalCodeDialogOfItsOwn) {
  // Keeps the global pointer from before the session, to compare with the dialog opened inside and
  // with the global afterwards.
  TF_CEP* do_mestre = F_CEP;
  ASSERT_NE(nullptr, do_mestre);
  Session([&](TForm& f) {
    OnDialog(f, "sbModificaArmazem", [&](TF_Entidade2_FornecedorArmazemDetalhe& d) {
      ui.ExpectModal("F_CEP", [&](TForm& cep) {
        EXPECT_NE(static_cast<TForm*>(do_mestre), &cep);
        ClickOn(cep, "B_Cancela");
      });
      ClickOn(d, "bCadRegiao");
      ClickOn(d, "B_Sair");
    });
  });
  EXPECT_EQ(do_mestre, F_CEP);
}

TEST_P(SupplierWarehouseTest, DeletedAfterTheQuestionWithoutTheDialog) {
  Session([&](TForm& f) {
    SelectPage(f, "PageControl1", "Armazém");
    ChooseRow(f, "DBGrid2", "NOME", Variant(std::string("SILO SEDE")));
    ui.ExpectDialog("Deseja excluir registro?", mrNo);
    ClickOn(f, "sbExcluiArmazem");
    // The row is chosen again so that the second click does not depend on where the refused
    // deletion left the cursor.
    ChooseRow(f, "DBGrid2", "NOME", Variant(std::string("SILO SEDE")));
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    ClickOn(f, "sbExcluiArmazem");
    EXPECT_EQ(2, form_->qryArmazem->RecordCount());
  });
  EXPECT_EQ(2, Warehouses());
  // The count alone would accept the loss of another row; this ties the deletion to the chosen
  // one.
  EXPECT_EQ(0, Count("select count(*) from korva_mat.armazem where nome = 'SILO SEDE'"));
}

}  // namespace
