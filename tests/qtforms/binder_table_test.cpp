// The binder table: each control finds the binder of its most derived listed
// class, so a data-aware or cx control draws as its base kind, never as a
// base of that kind (a memo as a one-line edit, a tab sheet as a container).
#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/application.h"
#include "platform/forms/cx_grid.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/db_navigator.h"
#include "platform/forms/forms.h"
#include "platform/forms/grids.h"
#include "platform/forms/list_box.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"
#include "platform/qtforms/binder.h"

namespace {

using qtforms::Binder;
using qtforms::BinderOf;

struct Case {
  int line;
  std::function<TControl*(TForm*)> make;
  const Binder& (*expected)();
};

template <class T>
TControl* Make(TForm* form) {
  return new T(form);
}

TEST(BinderTable, EachControlFindsItsMostDerivedKind) {
  const Case cases[] = {
      {__LINE__, Make<TDBMemo>, qtforms::MemoBinder},
      {__LINE__, Make<TMemo>, qtforms::MemoBinder},
      {__LINE__, Make<TcxDBTextEdit>, qtforms::LineEditBinder},
      {__LINE__, Make<TEdit>, qtforms::LineEditBinder},
      {__LINE__, Make<TBitBtn>, qtforms::ButtonBinder},
      {__LINE__, Make<TSpeedButton>, qtforms::SpeedButtonBinder},
      {__LINE__, Make<TcxTabSheet>, qtforms::TabSheetBinder},
      {__LINE__, Make<TPageControl>, qtforms::PageControlBinder},
      {__LINE__, Make<TcxDBLookupComboBox>, qtforms::LookupComboBinder},
      {__LINE__, Make<TComboBox>, qtforms::ComboBoxBinder},
      {__LINE__, Make<TDBRadioGroup>, qtforms::RadioGroupBinder},
      {__LINE__, Make<TDBCheckBox>, qtforms::CheckBoxBinder},
      {__LINE__, Make<TDBText>, qtforms::LabelBinder},
      {__LINE__, Make<TLabel>, qtforms::LabelBinder},
      {__LINE__, Make<TToolBar>, qtforms::ToolBarBinder},
      {__LINE__, Make<TPanel>, qtforms::PanelBinder},
      {__LINE__, Make<TDBGrid>, qtforms::DBGridBinder},
      {__LINE__, Make<TcxGrid>, qtforms::CxGridBinder},
      {__LINE__, Make<TDBNavigator>, qtforms::NavigatorBinder},
      {__LINE__, Make<TListBox>, qtforms::ListBoxBinder},
      {__LINE__, Make<TBevel>, qtforms::BevelBinder},
      {__LINE__, Make<TImage>, qtforms::ImageBinder},
  };
  TApplication app;
  auto* form = new TForm(&app);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(&BinderOf(c.make(form)), &c.expected());
  }
  // A windowed control of no listed kind holds others, as a form does.
  EXPECT_EQ(&BinderOf(form), &qtforms::ContainerBinder());
  form->Free();
}

}  // namespace
