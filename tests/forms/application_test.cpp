// Exceptions leaving event handlers, the current application, dialogs, clipboard.
#include <vector>

#include "platform/forms/clipboard.h"
#include "platform/forms/menus.h"
#include "tests/forms/forms_fixture.h"

// The tests check where an exception raised in an event handler ends up, then what message dialogs
// record and return, and last the clipboard. The form tests share the fixture's `app` and `ui`:
// handlers fail through controls on a form, and `app.OnException` or a recorded dialog shows who
// was told. Dialogs open nothing on screen. An answer is queued with `ui.ExpectDialog` before the
// call that asks for it, and the request is read back from `ui.Dialogs()` afterwards.
TEST_F(FormsTest, HandlerExceptionReachesTheOwningApplicationOnly) {
  TApplication library_app;  // a plug-in's own application object
  std::vector<std::string> library_errors;
  std::vector<std::string> host_errors;
  library_app.OnException = [&](TComponent* sender, Exception& e) {
    library_errors.push_back(sender->Name() + ": " + e.Message);
  };
  app.OnException = [&](TComponent*, Exception& e) { host_errors.push_back(e.Message); };
  // The owner passed here decides who hears of the failure: the button sits on a form of
  // `library_app`, so `app`'s handler stays silent although it is set too.
  auto* form = new TForm(&library_app);
  auto* button = Add<TButton>(form, "B_Grava");
  button->OnClick = [](TComponent*) { throw EDatabaseError("ORA-00001: unique constraint (X.Y) violated"); };
  form->Show();
  // One click made by code and one made as the user would: both take the same route, which is why
  // two errors are expected.
  button->Click();
  button->UserClick();
  EXPECT_EQ(2u, library_errors.size());
  EXPECT_EQ("B_Grava: ORA-00001: unique constraint (X.Y) violated", library_errors[0]);
  EXPECT_TRUE(host_errors.empty());
  delete form;
}

TEST_F(FormsTest, EAbortIsDroppedAndOtherErrorsAreShownWithoutAHandler) {
  TForm* form = MakeForm("F");
  app.SetTitle("Quillet");
  auto* button = Add<TButton>(form, "B");
  // No answer is queued for this click, so a dialog for EAbort would have nothing to reply to it.
  button->OnClick = [](TComponent*) { throw EAbort(); };
  button->Click();
  EXPECT_TRUE(ui.Dialogs().empty());

  button->OnClick = [](TComponent*) { throw Exception("Registro não encontrado"); };
  ui.ExpectDialog(mrOk);
  button->Click();
  // Stops the test here if there is no dialog, since element 0 is read next.
  ASSERT_EQ(1u, ui.Dialogs().size());
  const MessageRequest& shown = ui.Dialogs()[0].request;
  EXPECT_EQ(DialogKind::ShowException, shown.kind);
  EXPECT_EQ("Registro não encontrado.", shown.text) << "a full stop is added";
  EXPECT_EQ("Quillet", shown.title);
  EXPECT_EQ(mtError, shown.type);
  EXPECT_EQ(TMsgDlgButtons(mbOK), shown.buttons);

  // A handler that itself fails: its own failure is shown.
  app.OnException = [](TComponent*, Exception&) { throw Exception("tradução falhou."); };
  // This text already ends in a full stop and is expected with just the one, unlike the message
  // above, which gained one.
  ui.ExpectDialog("tradução falhou.", mrOk);
  button->Click();
  delete form;
}

TEST_F(FormsTest, NestedHandlersLetTheExceptionReachTheOuterOne) {
  std::vector<std::string> errors;
  app.OnException = [&](TComponent* sender, Exception& e) { errors.push_back(sender->Name()); };
  TForm* form = MakeForm("F");
  auto* button = Add<TButton>(form, "B_Sair");
  auto* popup = new TPopupMenu(form);
  auto* item = NewMenuItem(form, popup->Items(), "Sair1", "&Sair", TextToShortCut("Esc"));
  bool after_inner_click = false;
  button->OnClick = [](TComponent*) { throw Exception("falha"); };
  // The inner click runs inside the outer handler. The exception passes through `button->Click()`
  // unreported, skips the assignment and is reported once, with the menu item as sender.
  item->OnClick = [&](TComponent*) {
    button->Click();
    after_inner_click = true;
  };
  item->Click();
  EXPECT_FALSE(after_inner_click) << "the failure stops the outer handler too";
  EXPECT_EQ((std::vector<std::string>{"Sair1"}), errors);

  // Code of an export is not an event: a failing handler reaches that code.
  {
    // While the scope lives, `Application()` is `app` and a failing click throws to its caller.
    // The block ends the scope, after which the process's own application is current again.
    TApplicationScope scope(&app);
    EXPECT_EQ(&app, Application());
    EXPECT_THROW(button->Click(), Exception);
  }
  EXPECT_EQ(ProcessApplication(), Application());
  // Still the single entry from the menu click: the exception caught by EXPECT_THROW was not
  // passed to `OnException` as well.
  EXPECT_EQ(1u, errors.size());
  delete form;
}

TEST_F(FormsTest, DisabledControlsRefuseUserClicksButNotCode) {
  TForm* form = MakeForm("F");
  auto* button = Add<TButton>(form, "B");
  int clicks = 0;
  button->OnClick = [&](TComponent*) { ++clicks; };
  form->Show();
  button->SetEnabled(false);
  // The user's routes are refused in two ways: `UserClick` returns false, while the script helper
  // `ClickOn` throws so that a test cannot click a disabled button unnoticed. `Click` from code
  // still runs the handler, hence a count of 1.
  EXPECT_FALSE(button->UserClick());
  EXPECT_THROW(ClickOn(*form, "B"), EUserInterfaceScriptError);
  button->Click();
  EXPECT_EQ(1, clicks);
  delete form;
}

TEST_F(FormsTest, MessageDlgRecordsTheRequestAndReturnsTheAnswer) {
  // Part of the message is enough to match: "gravar" stands for the whole question about saving
  // the record.
  ui.ExpectDialog("gravar", mrCancel);
  int answer = MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation,
                          mbYesNoCancel, 0);
  EXPECT_EQ(mrCancel, answer);
  const MessageRequest& r = ui.Dialogs().back().request;
  EXPECT_EQ(DialogKind::MessageDlg, r.kind);
  EXPECT_EQ("Confirmação", r.title);
  EXPECT_EQ(mtConfirmation, r.type);
  EXPECT_EQ(mbYesNoCancel, r.buttons);
  // The call names no default button, so these two are derived from the set: Yes is the default
  // and Cancel the one for cancelling.
  EXPECT_EQ(mbYes, r.default_button);
  EXPECT_EQ(mbCancel, r.cancel_button);

  ui.ExpectDialog(mrOk);  // not among Yes / No
  EXPECT_THROW(MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}, 0),
               EUserInterfaceScriptError);
  // The refused mrOk above was used up, otherwise it would answer this message. Each of the two
  // calls leaves one entry in `ui.Failures()`.
  EXPECT_THROW(ShowMessage("ninguém responde"), EUserInterfaceScriptError);
  EXPECT_EQ(2u, ui.Failures().size());
}

TEST_F(FormsTest, MessageBoxFlagsChooseButtonsIconAndDefault) {
  struct Case {
    int line;
    unsigned flags;
    TMsgDlgButtons buttons;
    TMsgDlgType type;
    TMsgDlgBtn default_button;
    int answer;
  };
  // Flags combine independently. MB_DEFBUTTON2 with Yes/No picks the second button, No, and
  // MB_DEFBUTTON3 with Yes/No/Cancel picks Cancel. Without an icon flag the type is mtCustom, and
  // without a default flag the first button is the default.
  const std::vector<Case> cases = {
      {__LINE__, MB_OK | MB_ICONERROR, mbOK, mtError, mbOK, IDOK},
      {__LINE__, MB_OK | MB_ICONWARNING, mbOK, mtWarning, mbOK, IDOK},
      {__LINE__, MB_YESNO | MB_ICONQUESTION, TMsgDlgButtons{mbYes, mbNo}, mtConfirmation, mbYes, IDNO},
      {__LINE__, MB_YESNO | MB_DEFBUTTON2, TMsgDlgButtons{mbYes, mbNo}, mtCustom, mbNo, IDYES},
      {__LINE__, MB_YESNOCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON3, mbYesNoCancel,
       mtInformation, mbCancel, IDCANCEL},
      {__LINE__, MB_OKCANCEL, mbOKCancel, mtCustom, mbOK, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    ui.ExpectDialog(c.answer);
    EXPECT_EQ(c.answer, app.MessageBox("Categoria não cadastrada!", "Atenção", c.flags));
    // Requests pile up over the loop, so the latest one belongs to this case.
    const MessageRequest& r = ui.Dialogs().back().request;
    EXPECT_EQ(DialogKind::MessageBox, r.kind);
    EXPECT_EQ("Atenção", r.title);
    EXPECT_EQ(c.buttons, r.buttons);
    EXPECT_EQ(c.type, r.type);
    EXPECT_EQ(c.default_button, r.default_button);
  }
}

// The clipboard is shared by the process, so the test clears it first, to not depend on earlier
// content, and again at the end, to leave nothing behind. The text must come back with its line
// breaks unchanged.
TEST(ClipboardTest, HoldsTextForTheWholeProcess) {
  Clipboard().Clear();
  EXPECT_FALSE(Clipboard().HasText());
  Clipboard().SetAsText("****** Mensagem Exibida ******\r\nErro\r\n");
  EXPECT_TRUE(Clipboard().HasText());
  EXPECT_EQ("****** Mensagem Exibida ******\r\nErro\r\n", Clipboard().AsText());
  Clipboard().Clear();
}
