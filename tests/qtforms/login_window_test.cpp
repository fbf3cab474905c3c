// The second login in a window: the dialog shows its captions and a hidden
// password, a wrong password answers with a message box of its own and keeps
// the dialog up, the right one confirms the typed user, Esc cancels.
#include <unistd.h>

#include <QLineEdit>
#include <QMessageBox>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "core/forms/login_confirmacao.h"
#include "dbside/database_side.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/session.h"
#include "qt_fixture.h"

namespace {

using namespace qttest;

// Creates a new database with one extra user and makes it known to the library as "Data_Base".
class LoginWindowTest : public QtFormsTest {
 protected:
  // Members are built in the order of their declaration, so session_ already exists when the scope
  // takes it.
  LoginWindowTest() : session_scope_(session_) {}

  void SetUp() override {
    dbside::InstallDatabaseSide();
    dir_ = std::filesystem::temp_directory_path() / ("quillet_login_window_" + std::to_string(::getpid()));
    // Clears what an aborted run with the same process id may have left.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::string path = (dir_ / "korva.db").string();
    dbside::CreateDatabase(path, false);
    {
      // The inner block closes this connection before the one used by the test is opened.
      auto admin = db::OpenConnection({{"PATH", path}});
      dbside::CreateUser(*admin, "BOI", "Boi2024x");
    }
    host_ = db::OpenConnection({{"PATH", path}});
    database_ = std::make_unique<TDatabase>();
    database_->SetDatabaseName("Data_Base");
    database_->Params().SetValues("SERVER NAME", path);
    // Only a bare pointer is passed and the fixture keeps the connection, which is why TearDown
    // drops database_ before host_.
    database_->SetHandle(host_.get());
  }
  void TearDown() override {
    database_.reset();
    host_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Replaces what an edit holds by `text`, typed as the person would.
  static void Retype(QLineEdit* edit, const QString& text) {
    QTest::keyClick(edit, Qt::Key_End);
    // The length is read once, before the text starts to shrink: "SYSTEM" takes six Backspaces,
    // and an empty edit takes none.
    for (int i = edit->text().size(); i > 0; --i) QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }

  TSession session_;
  TSessionScope session_scope_;
  TApplication app;
  std::filesystem::path dir_;
  std::unique_ptr<db::Connection> host_;
  std::unique_ptr<TDatabase> database_;
};

TEST_F(LoginWindowTest, ConfirmsTheTypedUserAfterAWrongPassword) {
  auto* form = new TF_Login_Confirmacao(&app);
  form->AfterConstruction();
  std::string mismatch;
  bool stayed_up = false;
  // Everything up to the accepted password runs inside ShowModal, so these steps are registered
  // first and their findings are kept in outer variables for the checks after it.
  WhenShown([&] {
    QWidget* window = TopWindow("F_Login_Confirmacao");
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(DrawsSomething(*form));
    const std::string shown = ShownTexts(*form);
    for (const char* caption : {"Digite o nome do usuário e a senha", "Usuário", "Senha"})
      EXPECT_NE(std::string::npos, shown.find(caption)) << shown;
    auto* usuario = WidgetOf<QLineEdit>(*form->Usuario);
    auto* senha = WidgetOf<QLineEdit>(*form->Senha);
    ASSERT_TRUE(usuario && senha);
    EXPECT_EQ("SYSTEM", usuario->text().toStdString()) << "the library's user is offered";
    EXPECT_EQ(QLineEdit::Password, senha->echoMode());
    // Each caption stands beside its own box: "Usuário" by the user, "Senha" by the password.
    for (auto [label, edit] : {std::pair<TControl*, QWidget*>{form->Label2, usuario},
                               std::pair<TControl*, QWidget*>{form->Label3, senha}}) {
      const QRect l = WidgetOf(*label)->geometry(), e = edit->geometry();
      EXPECT_LT(l.right(), e.left()) << label->Caption();
      // The centres may differ by up to half the edit's height: for a box 20 high, by 10.
      EXPECT_LE(std::abs(l.center().y() - e.center().y()), e.height() / 2) << label->Caption();
    }

    QTest::mouseClick(usuario, Qt::LeftButton);
    Retype(usuario, "boi");
    QTest::mouseClick(senha, Qt::LeftButton);
    // Typed in small letters, shown in capitals: the name matches the user made in SetUp.
    EXPECT_EQ("BOI", usuario->text().toStdString());
    QTest::keyClicks(senha, "errada");
    // The message box opens while the Return key below is being handled, so its answer must be
    // waiting beforehand.
    WhenShown([&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(nullptr, box);
      mismatch = box->text().toStdString();
      QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(senha, Qt::Key_Return);
    // Read once the box has been answered, so it shows that a failed attempt leaves the dialog
    // open.
    stayed_up = window->isVisible();
    // Retype and not plain typing, so the result is right whether or not the wrong password is
    // still in the box.
    Retype(senha, "Boi2024x");
    QTest::keyClick(senha, Qt::Key_Return);
  });
  form->ShowModal();
  EXPECT_EQ("Senha e usuário não combinam !", mismatch);
  EXPECT_TRUE(stayed_up);
  EXPECT_TRUE(form->conectou);
  EXPECT_EQ("BOI", form->current_user);
  EXPECT_EQ("", form->Senha->Text()) << "the password does not outlive the dialog";

  // The same form is shown again while conectou is still true from the first login, so the check
  // for false proves that cancelling resets it.
  WhenShown([&] { QTest::keyClick(WidgetOf<QLineEdit>(*form->Senha), Qt::Key_Escape); });
  form->ShowModal();
  EXPECT_FALSE(form->conectou);
  EXPECT_EQ(nullptr, TopWindow("F_Login_Confirmacao"));
  form->Free();
}

}  // namespace
