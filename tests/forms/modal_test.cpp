// ShowModal through the scripted user interface, the close protocol and release.
#include <vector>

#include "tests/forms/forms_fixture.h"

namespace {

// A login-like dialog: an edit that upper-cases, a password edit, OK and Cancel.
class LoginForm : public TForm {
 public:
  // Builds the whole dialog in code, so a test can script it by control name without a form file.
  explicit LoginForm(TComponent* owner) : TForm(owner) {
    SetName("F_Login");
    Usuario = Make<TEdit>("Usuario");
    Usuario->SetCharCase(ecUpperCase);
    Senha = Make<TEdit>("Senha");
    Senha->SetCharCase(ecLowerCase);
    Senha->SetPasswordChar(U'*');
    B_OK = Make<TButton>("B_OK");
    // The result is set before closing, so the close ends the modal loop with mrOk. The cancel
    // button just closes and leaves the result to the form.
    B_OK->OnClick = [this](TComponent*) {
      SetModalResult(mrOk);
      Close();
    };
    B_Cancela = Make<TButton>("B_Cancela");
    B_Cancela->OnClick = [this](TComponent*) { Close(); };
  }

  // Each control is owned by the form as well as placed on it, so deleting the form frees it and
  // the member pointers below go stale.
  template <class T>
  T* Make(const std::string& name) {
    T* c = new T(this);
    c->SetName(name);
    c->SetParent(this);
    return c;
  }

  TEdit* Usuario;
  TEdit* Senha;
  TButton* B_OK;
  TButton* B_Cancela;
};

}  // namespace

TEST_F(FormsTest, ShowModalRunsTheScriptAndReturnsItsResult) {
  auto* form = MakeForm<LoginForm>("F_Login");
  std::vector<std::string> events;
  form->OnShow = [&](TComponent*) { events.push_back("show"); };
  form->OnCloseQuery = [&](TComponent*, bool&) { events.push_back("closequery"); };
  form->OnClose = [&](TComponent*, TCloseAction&) { events.push_back("close"); };
  // Queued beforehand because ShowModal runs the script inside the call and returns only when the
  // loop has ended.
  ui.ExpectModal("F_Login", [](TForm& f) {
    TypeInto(f, "Usuario", "joão");
    TypeInto(f, "Senha", "SeGrEdO");
    ClickOn(f, "B_OK");
  });
  EXPECT_EQ(mrOk, form->ShowModal());
  // Both edits convert case while text is typed, so these are the stored values; the password
  // display has seven stars for seven characters.
  EXPECT_EQ("JOÃO", form->Usuario->Text());
  EXPECT_EQ("segredo", form->Senha->Text());
  EXPECT_EQ("*******", form->Senha->DisplayText());
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ((std::vector<std::string>{"show", "closequery", "close"}), events);
  EXPECT_EQ((std::vector<std::string>{"F_Login"}), ui.ModalForms());

  // Without a form name the script accepts whichever form is shown. No button was marked with
  // SetCancel, so UserClose is what ends the loop.
  ui.ExpectModal([](TForm& f) { f.PressKey(VK_ESCAPE); f.UserClose(); });
  EXPECT_EQ(mrCancel, form->ShowModal()) << "the same form shows again; closing means Cancel";
  delete form;
}

TEST_F(FormsTest, CloseQueryRefusalKeepsTheModalLoopRunning) {
  auto* form = MakeForm<LoginForm>("F_Login");
  // The script flips this while the loop is running, and the handler reads it by reference, so the
  // second close is allowed.
  bool may_close = false;
  int questions = 0;
  form->OnCloseQuery = [&](TComponent*, bool& can_close) {
    ++questions;
    can_close = may_close;
  };
  ui.ExpectModal([&](TForm& f) {
    // The refused close must reset the result, or a leftover value could end the loop that the
    // user was kept in.
    ClickOn(f, "B_Cancela");
    EXPECT_FALSE(f.ModalEnded());
    EXPECT_EQ(mrNone, f.ModalResult()) << "a refused close clears the result";
    may_close = true;
    ClickOn(f, "B_OK");
    EXPECT_TRUE(f.ModalEnded());
  });
  EXPECT_EQ(mrOk, form->ShowModal());
  EXPECT_EQ(2, questions);
  delete form;
}

TEST_F(FormsTest, CloseActionNoneKeepsOpenAndFreeReleasesAfterTheLoop) {
  int destroyed = 0;
  auto* form = MakeForm<CountedForm>("F", &destroyed);
  // Read by the handler at each close: the first one is refused with caNone, the second lets the
  // loop end and marks the form to be freed.
  TCloseAction action = caNone;
  form->OnClose = [&](TComponent*, TCloseAction& a) { a = action; };
  ui.ExpectModal([&](TForm& f) {
    f.UserClose();
    EXPECT_FALSE(f.ModalEnded());
    action = caFree;
    f.UserClose();
    EXPECT_EQ(0, destroyed) << "a form in its modal loop is not freed yet";
  });
  // The form outlives the call and goes when messages are processed. The test must not delete it
  // as well, or it would be freed twice.
  EXPECT_EQ(mrCancel, form->ShowModal());
  EXPECT_EQ(0, destroyed);
  app.ProcessMessages();
  EXPECT_EQ(1, destroyed);
}

TEST_F(FormsTest, ReleaseFreesAfterTheEventOrOnProcessMessages) {
  int destroyed = 0;
  auto* form = MakeForm<CountedForm>("F", &destroyed);
  form->Release();
  form->Release();  // twice is once
  EXPECT_EQ(0, destroyed);
  app.ProcessMessages();
  EXPECT_EQ(1, destroyed);

  form = MakeForm<CountedForm>("F2", &destroyed);
  auto* button = Add<TButton>(form, "B_Sair");
  bool alive_at_end_of_handler = false;
  button->OnClick = [&](TComponent*) {
    form->Release();
    // The first form has already raised the counter to 1, so 1 here means that this form is still
    // alive while its own handler runs.
    alive_at_end_of_handler = destroyed == 1;
  };
  form->Show();
  // The queued release runs once the click event is over, without ProcessMessages. From then on
  // both form and button point to freed objects.
  button->UserClick();
  EXPECT_TRUE(alive_at_end_of_handler);
  EXPECT_EQ(2, destroyed);

  form = MakeForm<CountedForm>("F3", &destroyed);
  form->Release();
  delete form;  // freed before the queue ran: the queue forgets it
  app.ProcessMessages();
  EXPECT_EQ(3, destroyed);
}

TEST_F(FormsTest, ModalLoopMisuseFailsLoudly) {
  TForm* form = MakeForm("F_Sem_Script");
  EXPECT_THROW(form->ShowModal(), EUserInterfaceScriptError) << "no script queued";
  // A failed ShowModal must hide the form again, since a visible form cannot be shown modally and
  // the next attempts reuse this one.
  EXPECT_FALSE(form->Visible());

  ui.ExpectModal([](TForm&) {});
  EXPECT_THROW(form->ShowModal(), EUserInterfaceScriptError) << "script left the form open";
  EXPECT_EQ(2u, ui.Failures().size());

  // The fixture's TearDown expects no scripts to be pending, so a script meant for another form
  // has to leave the queue when it fails.
  ui.ExpectModal("F_Outro", [](TForm& f) { f.Close(); });
  EXPECT_THROW(form->ShowModal(), EUserInterfaceScriptError) << "another form expected";

  // An error raised inside the script comes out of the ShowModal call that was running it.
  ui.ExpectModal([](TForm& f) { ClickOn(f, "B_Nao_Existe"); });
  EXPECT_THROW(form->ShowModal(), EUserInterfaceScriptError);

  form->Show();
  EXPECT_THROW(form->ShowModal(), EInvalidOperation) << "a visible form cannot become modal";
  delete form;
  ui.ClearLog();
}

TEST_F(FormsTest, OnShowMayEndTheLoopBeforeTheUserActs) {
  TForm* form = MakeForm("F");
  form->OnShow = [form](TComponent*) { form->SetModalResult(mrAbort); };
  // No script is queued, so asking the interface would throw; the result set in OnShow has to end
  // the loop first.
  EXPECT_EQ(mrAbort, form->ShowModal());
  EXPECT_TRUE(ui.ModalForms().empty()) << "the interface was never asked";
  delete form;
}

TEST_F(FormsTest, OnCreateRunsOnceAfterConstructionAndItsFailureIsHandled) {
  std::vector<std::string> errors;
  app.OnException = [&](TComponent* sender, Exception& e) {
    errors.push_back(sender->Name() + ": " + e.Message);
  };
  struct CreatingForm : TForm {
    explicit CreatingForm(TComponent* owner) : TForm(owner) {
      SetName("F_Cria");
      // Assigned in the constructor so that it is in place when the application calls it after
      // construction.
      OnCreate = [this](TComponent*) {
        ++creates;
        throw Exception("falhou");
      };
    }
    int creates = 0;
  };
  CreatingForm* form = nullptr;
  // Fills the pointer passed in. The exception from OnCreate goes to the application's handler,
  // and the form stays usable.
  app.CreateForm(form);
  // Showing the form must not run OnCreate a second time, so the counter stays at 1.
  form->Show();
  EXPECT_EQ(1, form->creates);
  EXPECT_EQ((std::vector<std::string>{"F_Cria: falhou"}), errors);
  EXPECT_EQ(form, app.FindComponent("F_Cria"));
  delete form;
}
