// ExibeFormulario: the 0.125-day clock check of the modal case, the freeing of
// the form, the modeless case, and a failing clock query.
#include "core/library/exibe_formulario.h"
#include "library_fixture.h"
#include "platform/rtl/sysutils.h"

namespace {

// RelogioLocal takes a plain function pointer, so the test sets the time through this variable.
TDateTime local_clock = 0;
TDateTime FixedLocalClock() { return local_clock; }

class CountedForm : public TForm {
 public:
  CountedForm(TComponent* owner, int* destroyed) : TForm(owner), destroyed_(destroyed) {
    SetName("F_Contado");
  }
  ~CountedForm() override { ++*destroyed_; }

 private:
  // Points at the fixture's counter, which outlives the form: forms still open are freed by the
  // unload in TearDown, before the fixture object itself is destroyed.
  int* destroyed_;
};

class ExibeFormularioTest : public PluginLibraryTest {
 protected:
  void SetUp() override {
    PluginLibraryTest::SetUp();
    // Binds Database1 to the host's connection, where the server clock is read; the modal case
    // fails without it.
    DBSync(nullptr, host.get(), nullptr);
    // Whole hours: both clocks and their 0.125-day offsets are exact binary fractions.
    local_clock = EncodeDateTime(2024, 5, 10, 12, 0, 0, 0);
    RelogioLocal = &FixedLocalClock;
  }

  CountedForm* NewCounted() {
    TLibraryScope scope;
    CountedForm* form = nullptr;
    // CreateForm stores the new form in the variable and passes the counter on to its constructor;
    // the application object becomes the owner.
    LibraryApplication()->CreateForm(form, &destroyed);
    return form;
  }

  int destroyed = 0;
};

TEST_F(ExibeFormularioTest, ModalChecksTheClocksAndFreesTheForm) {
  struct Case {
    int line;
    double server_minus_local;  // days
    bool shown;
  };
  // The limit is inclusive in both directions: exactly 0.125 day, three hours, still shows the
  // form. Four hours either way, or three hours and one second ahead, gives the warning.
  const Case cases[] = {
      {__LINE__, 0.0, true},         {__LINE__, 0.125, true},
      {__LINE__, -0.125, true},      {__LINE__, 4.0 / 24, false},
      {__LINE__, -4.0 / 24, false},  {__LINE__, 0.125 + 1.0 / 86400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // Moves only the server's clock; the local one stays at noon for every case.
    host->Session().fixed_clock = local_clock + c.server_minus_local;
    ui.ClearLog();
    destroyed = 0;
    CountedForm* global = NewCounted();
    if (c.shown) {
      ui.ExpectModal("F_Contado", [](TForm& f) { f.SetModalResult(mrOk); });
    } else {
      ui.ExpectDialog(mrOk);
    }
    {
      TLibraryScope scope;
      ExibeFormulario(global, true);
    }
    // The variable is passed by reference and comes back null. The form is freed in both outcomes,
    // whether it was shown or refused.
    EXPECT_EQ(nullptr, global);
    EXPECT_EQ(1, destroyed);
    if (c.shown) {
      EXPECT_EQ(1u, ui.ModalForms().size());
      EXPECT_TRUE(ui.Dialogs().empty());
    } else {
      EXPECT_TRUE(ui.ModalForms().empty());
      ASSERT_EQ(1u, ui.Dialogs().size());
      const MessageRequest& r = ui.Dialogs()[0].request;
      EXPECT_EQ("Data/hora do servidor é muito diferente do computador local.", r.text);
      EXPECT_EQ(mtWarning, r.type);
      EXPECT_EQ(TMsgDlgButtons(mbOK), r.buttons);
    }
  }
}

TEST_F(ExibeFormularioTest, ModelessShowsAndKeepsTheFormWhateverTheClocks) {
  // The same difference in the modal case would end in the warning and a freed form.
  host->Session().fixed_clock = local_clock + 1;  // a day apart: not checked modeless
  CountedForm* global = NewCounted();
  {
    TLibraryScope scope;
    ExibeFormulario(global, false);
  }
  ASSERT_NE(nullptr, global);
  EXPECT_TRUE(global->Visible());
  EXPECT_EQ(0, destroyed);
  EXPECT_EQ(LibraryApplication(), global->Owner());
  EXPECT_TRUE(ui.Dialogs().empty());
}

TEST_F(ExibeFormularioTest, FailingClockQueryShowsNothingAndKeepsTheForm) {
  CountedForm* global = NewCounted();
  DataModule_Library->Database1->SetHandle(nullptr);  // no host session: the query fails
  {
    TLibraryScope scope;
    EXPECT_THROW(ExibeFormulario(global, true), EDatabaseError);
  }
  // The error leaves ExibeFormulario before the form is shown or freed, so the pointer stays valid
  // and the application still owns the form.
  EXPECT_NE(nullptr, global);
  EXPECT_EQ(0, destroyed);
  EXPECT_FALSE(global->Visible());
}

}  // namespace
