// HabilitaControles over the data-aware and DevExpress-style controls (which
// turn read-only, which are switched, which are left alone) and the base
// forms' Enter key in a data grid (next column, from the last to the first).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/global_form5.h"
#include "platform/forms/cx_grid.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/lookup_combo.h"

namespace {

// Builds a control with `parent` as constructor argument and as parent, and returns the concrete
// type, so a test can call members such as ReadOnly() that a TControl pointer need not offer.
template <class T>
T* Child(TWinControl* parent, const std::string& name) {
  auto* control = new T(parent);
  control->SetName(name);
  control->SetParent(parent);
  return control;
}

// One root holds one control of each class, so a single call per state covers the whole table.
// TDBEdit is marked false because it is expected to turn read-only while staying enabled.
TEST(HabilitaControles, DataAwareAndDevExpressClasses) {
  TGroupBox root(nullptr);
  auto* db_edit = Child<TDBEdit>(&root, "DBEdit1");
  struct Expect {
    TControl* control;
    bool switches_enabled;
  };
  const std::vector<Expect> expects = {
      {db_edit, false},
      {Child<TDBMemo>(&root, "DBMemo1"), true},
      {Child<TDBCheckBox>(&root, "DBCheckBox1"), true},
      {Child<TcxDBCheckBox>(&root, "cxDBCheckBox1"), true},
      {Child<TcxRadioGroup>(&root, "cxRadioGroup1"), true},
      {Child<TcxDBRadioGroup>(&root, "cxDBRadioGroup1"), true},
      {Child<TDBRadioGroup>(&root, "DBRadioGroup1"), true},
      {Child<TcxDateEdit>(&root, "cxDateEdit1"), true},
      {Child<TcxDBDateEdit>(&root, "cxDBDateEdit1"), true},
      {Child<TDBLookupComboBox>(&root, "DBLookupComboBox1"), true},
      {Child<TcxDBCurrencyEdit>(&root, "cxDBCurrencyEdit1"), true},
      {Child<TcxGrid>(&root, "cxGrid1"), true},
      {Child<TDBNumEdit>(&root, "DBNumEdit1"), true},
      // Not named by the helper: left as they are.
      {Child<TcxDBTextEdit>(&root, "cxDBTextEdit1"), false},
      {Child<TcxCurrencyEdit>(&root, "cxCurrencyEdit1"), false},
      {Child<TcxCheckBox>(&root, "cxCheckBox1"), false},
      {Child<TcxDBLookupComboBox>(&root, "cxDBLookupComboBox1"), false},
      {Child<TDBComboBox>(&root, "DBComboBox1"), false},
      {Child<TDBGrid>(&root, "DBGrid1"), false},
      {Child<TDBText>(&root, "DBText1"), false},
  };
  // False comes first, since a fresh control is already enabled and true alone would prove
  // nothing; the second pass shows the switch is undone.
  for (bool habilita : {false, true}) {
    HabilitaControles(&root, habilita);
    // A control that is not switched must stay enabled in both passes: with habilita false,
    // DBGrid1 is still expected to give true and DBMemo1 false.
    for (const Expect& e : expects)
      EXPECT_EQ(e.switches_enabled ? habilita : true, e.control->Enabled())
          << e.control->Name() << " habilita=" << habilita;
    EXPECT_EQ(!habilita, db_edit->ReadOnly());
  }
}

// The grid gets three columns from the fields and must hold the focus before the key is sent, so
// the form is shown first.
TEST(EnterNavigation, MovesTheGridColumnAndWraps) {
  TDataSet data;
  data.AddField("A", ftString, 10);
  data.AddField("B", ftString, 10);
  data.AddField("C", ftString, 10);
  data.Open();
  TDataSource source;
  source.SetDataSet(&data);
  TForm form(nullptr);
  auto* grid = Child<TDBGrid>(&form, "DBGrid1");
  grid->SetDataSource(&source);
  form.Show();
  grid->SetFocus();
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    // The key is set again on each pass, because EnterNavigation takes it by reference and zeroes
    // it.
    char32_t key = U'\r';
    EnterNavigation(&form, key);
    EXPECT_EQ(0u, static_cast<unsigned>(key)) << "the key is taken";
    seen.push_back(grid->SelectedIndex());
  }
  // Starting from column 0, four presses give 1, 2, back to 0 after the last column, then 1.
  EXPECT_EQ((std::vector<int>{1, 2, 0, 1}), seen);
  EXPECT_EQ(grid, form.ActiveControl());
}

}  // namespace
