// The login confirmation: a second login with the typed user and password
// against the database users, what stays behind afterwards (no password
// anywhere, the second connection closed), the ways to cancel, and the
// returns permission read from the staff table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/forms/login_confirmacao.h"
#include "dbside/database_side.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_ui.h"

namespace {

// Runs the login confirmation dialog against a real database file created afresh for each test,
// with one known user, BOI. The library connection is bound as "Data_Base", and the dialog makes
// its own second login through Database_Login. The outcome is read from conectou and current_user,
// and after closing, the password must be gone from the parameters, the edit box and the messages
// shown. The permission check is called on the form directly, without a login, and depends on the
// user box and the staff table.
constexpr const char* kMismatch = "Senha e usuário não combinam !";

class LoginTest : public ::testing::Test {
 protected:
  LoginTest() : session_scope_(session_), ui_scope_(&ui) {}

  void SetUp() override {
    // Comes first, before the database is created and any connection to it is opened.
    dbside::InstallDatabaseSide();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id keep parallel runs apart. The directory is still cleared before
    // use, in case an earlier run with the same id left files behind.
    dir_ = std::filesystem::temp_directory_path() /
           ("quillet_login_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "korva.db").string();
    dbside::CreateDatabase(path_, false);
    {
      // The inner block closes the administrator's connection before the library opens its own.
      auto admin = db::OpenConnection({{"PATH", path_}});
      // The mixed-case password is what lets the mismatch cases tell a changed case from the right
      // password.
      dbside::CreateUser(*admin, "BOI", "Boi2024x");
    }
    BindLibraryConnection();
  }

  void TearDown() override {
    EXPECT_EQ(0, ui.PendingAnswers()) << "dialog answers left unused";
    EXPECT_EQ(0, ui.PendingScripts()) << "modal scripts left unused";
    // The order matters: the database object uses the host connection's raw handle, so it goes
    // first, then the connection, and only then the files they had open.
    database_.reset();
    host_conn_.reset();
    std::filesystem::remove_all(dir_);
  }

  // "Data_Base" bound to a connection someone else opened, with the parameters
  // the host handed over, as the library attaches to it.
  void BindLibraryConnection() {
    // A test may call this again on a bound fixture, so the old database object is dropped before
    // the connection it points to is replaced.
    database_.reset();
    host_conn_ = db::OpenConnection({{"PATH", path_}});
    database_ = std::make_unique<TDatabase>();
    database_->SetDatabaseName("Data_Base");
    database_->Params().SetValues("SERVER NAME", path_);
    // Only the raw pointer is passed; host_conn_ keeps ownership and must outlive the binding.
    database_->SetHandle(host_conn_.get());
  }

  // "Data_Base" opened by the library itself from its parameters.
  void OpenLibraryConnection() {
    database_.reset();
    host_conn_.reset();
    database_ = std::make_unique<TDatabase>();
    database_->SetDatabaseName("Data_Base");
    database_->Params().SetValues("SERVER NAME", path_);
    // No handle is set on this path, so Open has to connect from the SERVER NAME parameter alone.
    database_->Open();
  }

  TF_Login_Confirmacao* NewDialog() {
    auto* form = new TF_Login_Confirmacao(&app);
    form->AfterConstruction();
    // Each test starts with an empty password box, so whatever it finds there later was typed by
    // its script.
    form->Senha->Clear();
    return form;
  }

  // What must never stay behind once the dialog is closed.
  void ExpectNoPasswordLeft(TF_Login_Confirmacao& form, const std::string& password) {
    EXPECT_EQ(-1, form.Database_Login->Params().IndexOfName("PASSWORD"));
    // The first check looks for the parameter by name, this one for the value under any name. The
    // password must not be empty, because find("") matches at position 0 and would fail the check.
    EXPECT_EQ(std::string::npos, form.Database_Login->Params().Text().find(password));
    EXPECT_EQ("", form.Senha->Text());
    for (const auto& shown : ui.Dialogs())
      EXPECT_EQ(std::string::npos, shown.request.text.find(password)) << shown.request.text;
  }

  // Runs over whichever connection is currently bound as "Data_Base".
  void Exec(const std::string& sql) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(sql);
    q.ExecSQL();
  }

  // Members are destroyed in reverse order, so the database and its connection go before the
  // session they were registered in.
  TSession session_;
  TSessionScope session_scope_;
  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope_;
  TApplication app;
  std::filesystem::path dir_;
  std::string path_;
  std::unique_ptr<db::Connection> host_conn_;
  std::unique_ptr<TDatabase> database_;
};

TEST_F(LoginTest, TheUserOwnPasswordConfirmsForBothKindsOfLibraryConnection) {
  // The second login must work both when the library was handed an open connection and when it
  // connected by itself, so the same script runs for each.
  for (bool bound : {true, false}) {
    SCOPED_TRACE(bound ? "library bound to the host's handle" : "library with its own params");
    if (bound) BindLibraryConnection(); else OpenLibraryConnection();
    auto* form = NewDialog();
    ui.ExpectModal("F_Login_Confirmacao", [&](TForm& f) {
      EXPECT_EQ("SYSTEM", form->Usuario->Text()) << "the library's user is offered";
      TypeInto(f, "Usuario", "boi");
      // The user name is put in upper case as it is typed, while the password keeps its case; its
      // eight characters show as eight asterisks.
      EXPECT_EQ("BOI", form->Usuario->Text());
      TypeInto(f, "Senha", "Boi2024x");
      EXPECT_EQ("********", form->Senha->DisplayText());
      // Enter in the password box confirms, with no click on B_OK.
      f.PressKey(VK_RETURN);
    });
    form->ShowModal();
    EXPECT_TRUE(form->conectou);
    EXPECT_EQ("BOI", form->current_user);
    EXPECT_FALSE(form->Database_Login->Connected()) << "closing disconnects the second login";
    EXPECT_TRUE(ui.Dialogs().empty());
    ExpectNoPasswordLeft(*form, "Boi2024x");
    form->Free();
  }
}

// Every mismatch keeps the dialog open on Senha; the password keeps its case.
TEST_F(LoginTest, AMismatchShowsTheMessageAndKeepsTheDialogOpen) {
  struct Case {
    int line;
    std::string user;
    std::string password;
  };
  // The first two rows differ from the real password only in letter case. The blank users matter
  // because a login without a user must count as a mismatch and not fall back to another session.
  const std::vector<Case> cases = {
      {__LINE__, "BOI", "boi2024x"},  // a lower-cased password is not the password
      {__LINE__, "BOI", "BOI2024X"},
      {__LINE__, "BOI", ""},
      {__LINE__, "NINGUEM", "Boi2024x"},
      {__LINE__, "", "Boi2024x"},  // no user: not the file owner's session either
      {__LINE__, "  ", "Boi2024x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // The log would otherwise carry over from earlier cases and break the count of exactly one
    // message below.
    ui.ClearLog();
    auto* form = NewDialog();
    // A true left from before has to be cleared by the failed attempt, not merely left unset.
    form->conectou = true;  // left over from an earlier confirmation
    ui.ExpectDialog(kMismatch, mrOk);
    ui.ExpectModal([&](TForm& f) {
      // SetText replaces the user the dialog offers and can also leave the box empty or blank.
      form->Usuario->SetText(c.user);
      if (!c.password.empty()) TypeInto(f, "Senha", c.password);
      ClickOn(f, "B_OK");
      EXPECT_FALSE(form->conectou);
      EXPECT_EQ(mrNone, f.ModalResult()) << "the dialog stays open";
      EXPECT_EQ(form->Senha, f.ActiveControl());
      EXPECT_FALSE(form->Database_Login->Connected());
      // Skipped for the empty password, since searching for an empty text always finds it.
      if (!c.password.empty()) {
        EXPECT_EQ(-1, form->Database_Login->Params().IndexOfName("PASSWORD"));
        EXPECT_EQ(std::string::npos, form->Database_Login->Params().Text().find(c.password));
      }
      // After a mismatch only a cancel ends the dialog, so the script has to close it.
      ClickOn(f, "B_Cancela");
    });
    form->ShowModal();
    // An ASSERT, because the next line takes the first entry.
    ASSERT_EQ(1u, ui.Dialogs().size());
    const MessageRequest& shown = ui.Dialogs()[0].request;
    EXPECT_EQ(kMismatch, shown.text);
    EXPECT_EQ(mtError, shown.type);
    EXPECT_EQ(TMsgDlgButtons(mbOK), shown.buttons);
    EXPECT_FALSE(form->conectou);
    if (!c.password.empty()) ExpectNoPasswordLeft(*form, c.password);
    form->Free();
  }
}

TEST_F(LoginTest, ASecondTryAfterAMismatchConfirms) {
  auto* form = NewDialog();
  // One message for two attempts: the second login has to succeed without showing anything.
  ui.ExpectDialog(kMismatch, mrOk);
  ui.ExpectModal([&](TForm& f) {
    TypeInto(f, "Usuario", "BOI");
    TypeInto(f, "Senha", "errada");
    f.PressKey(VK_RETURN);
    EXPECT_EQ(form->Senha, f.ActiveControl());
    // With the old text selected, typing replaces it; otherwise the new password could be joined
    // to the wrong one.
    form->Senha->SelectAll();  // the user selects the wrong password to retype it
    TypeInto(f, "Senha", "Boi2024x");
    f.PressKey(VK_RETURN);
  });
  form->ShowModal();
  EXPECT_TRUE(form->conectou);
  EXPECT_EQ("BOI", form->current_user);
  form->Free();
}

TEST_F(LoginTest, EveryWayToCancelAnswersNotConnected) {
  struct Case {
    int line;
    std::function<void(TForm&)> action;
  };
  const std::vector<Case> cases = {
      {__LINE__, [](TForm& f) { ClickOn(f, "B_Cancela"); }},
      {__LINE__, [](TForm& f) { ClickOn(f, "Cancel1"); }},
      {__LINE__, [](TForm& f) {
         TypeInto(f, "Senha", "Boi2024x");
         f.PressKey(VK_ESCAPE);
       }},
      {__LINE__, [](TForm& f) {
         TypeInto(f, "Usuario", "BOI");
         // Enter in the user box neither moves to the password nor confirms; the dialog stays as
         // it was until Esc.
         f.PressKey(VK_RETURN);  // no Enter navigation in this dialog
         EXPECT_EQ("Usuario", f.ActiveControl()->Name());
         f.PressKey(VK_ESCAPE);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    auto* form = NewDialog();
    // Set to true so that the check after closing proves that cancelling resets it.
    form->conectou = true;
    ui.ExpectModal([&](TForm& f) { c.action(f); });
    EXPECT_EQ(mrCancel, form->ShowModal());
    EXPECT_FALSE(form->conectou);
    // One of the cases types a correct password before Esc, and it must be wiped just as after a
    // confirmed login.
    EXPECT_EQ("", form->Senha->Text());
    EXPECT_EQ(-1, form->Database_Login->Params().IndexOfName("PASSWORD"));
    form->Free();
  }
}

TEST_F(LoginTest, ReturnsPermissionFollowsTheStaffRow) {
  // The four rows cover the values the flag can hold here: 1, 0, NULL and 2.
  Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_EMPRESA, CODIGO_FUNCIONARIO, NOME, USERNAME, "
       "PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (1, 1, 'Fulano', 'BOI', 1)");
  Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_EMPRESA, CODIGO_FUNCIONARIO, NOME, USERNAME, "
       "PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (1, 2, 'Beltrano', 'VACA', 0)");
  Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_EMPRESA, CODIGO_FUNCIONARIO, NOME, USERNAME, "
       "PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (1, 3, 'Sicrano', 'TOURO', NULL)");
  Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_EMPRESA, CODIGO_FUNCIONARIO, NOME, USERNAME, "
       "PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (1, 4, 'Outro', 'BEZERRO', 2)");
  struct Case {
    int line;
    std::string user;
    bool allowed;
  };
  // Only exactly 1 grants the permission: 0, NULL and 2 do not, and neither does a user without a
  // staff row. In the last case the whole text is compared as one user name, so it matches no row.
  const std::vector<Case> cases = {
      {__LINE__, "BOI", true},      {__LINE__, "VACA", false},     {__LINE__, "TOURO", false},
      {__LINE__, "BEZERRO", false}, {__LINE__, "NINGUEM", false},
      {__LINE__, "BOI' OR '1'='1", false},  // bound, never spliced into the text
  };
  auto* form = NewDialog();
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // The check reads the user box as it stands, so one form serves all cases without being shown.
    form->Usuario->SetText(c.user);
    EXPECT_EQ(c.allowed, form->permiteClienteDevRomaneio());
  }
  form->Free();
}

TEST_F(LoginTest, ReturnsPermissionPassesAQueryFailureOn) {
  auto* form = NewDialog();
  form->Usuario->SetText("BOI");
  // Both steps are needed: without the handle the database could still reconnect from its
  // parameters, so the path is pointed at a file that does not exist.
  database_->SetHandle(nullptr);  // the library's connection is gone
  database_->Params().SetValues("SERVER NAME", dir_.string() + "/sumiu.db");  // and cannot be reopened
  // The error reaches the caller and is not turned into false, which keeps a failed query apart
  // from a refused permission.
  EXPECT_THROW(form->permiteClienteDevRomaneio(), EDatabaseError);
  form->Free();
}

}  // namespace
