// The data module: its state at creation, the grid-texts file beside the host
// executable, the after-connect statements with and without the role
// password setting (which must never show in a message), and SetEmpresa.
#include <cstdlib>
#include <fstream>

#include "core/data_module/role_password.h"
#include "core/dbhelpers/db_helpers.h"
#include "library_fixture.h"

namespace {

// PastaExecutavelHost receives the address of TestExeDir, a free function without arguments, so
// the directory it returns has to travel through this variable.
std::string test_exe_dir;
std::string TestExeDir() { return test_exe_dir; }

// Binary mode keeps "\r\n" and "\n" as given, since the ini cases use both line endings. The
// stream closes on return, so the library can read the whole text at once.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Sets or clears an environment variable for one test, restoring it after.
class EnvGuard {
 public:
  // A null value removes the variable, which differs from setting it to an empty text. The old
  // value is copied into a string before the change because setenv may invalidate the pointer
  // getenv returned.
  EnvGuard(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~EnvGuard() {
    if (had_) ::setenv(name_, old_.c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Held as a pointer, not copied: the name must outlive the guard, as the string literals used
  // here do.
  const char* name_;
  std::string old_;
  // Tells a variable that was set to an empty text from one that was not set, so the destructor
  // can restore either state.
  bool had_ = false;
};

class DataModuleTest : public PluginLibraryTest {
 protected:
  // The base SetUp comes first because it chooses the database path from which dir_ is built. The
  // "quillet" subdirectory is where the configuration test puts quillet.conf, with XDG_CONFIG_HOME
  // pointing at dir_.
  void SetUp() override {
    PluginLibraryTest::SetUp();
    dir_ = DatabasePath() + ".dir";
    std::filesystem::create_directories(dir_ + "/quillet");
  }
  void TearDown() override {
    PluginLibraryTest::TearDown();
    std::filesystem::remove_all(dir_);
  }

  // Database1 opening a connection of its own on the test file.
  void OpenOwnConnection(const std::string& company) {
    TLibraryScope scope;
    TDatabase* database = DataModule_Library->Database1;
    // Drops the parameters set at creation, "DEFAULT COMPANY=1" among them. An empty company
    // therefore leaves that parameter absent instead of falling back on the one from creation.
    database->Params().Clear();
    database->Params().Add("PATH=" + DatabasePath());
    if (!company.empty()) database->Params().Add("DEFAULT COMPANY=" + company);
    database->Open();
  }

  std::string dir_;
};

TEST_F(DataModuleTest, StateAtCreation) {
  TDataModule_Library* dm = DataModule_Library;
  ASSERT_NE(nullptr, dm);
  EXPECT_EQ(LibraryApplication(), dm->Owner());
  EXPECT_EQ("Data_Base", dm->Database1->DatabaseName());
  EXPECT_FALSE(dm->Database1->Connected());
  EXPECT_FALSE(dm->Database1->LoginPrompt());
  EXPECT_EQ(18, dm->Database1->Params().Count());
  EXPECT_EQ("1", dm->Database1->Params().Values("DEFAULT COMPANY"));
  EXPECT_EQ("SHARED AUTOCOMMIT", dm->Database1->Params().Values("SQLPASSTHRU MODE"));
  EXPECT_EQ((std::vector<std::string>{"Portuguese", "Spanish", "English"}),
            dm->siLangDispatcher_Main->LangNames());
  // Languages count from 1 here, unlike the localizer's index, which starts at 0.
  EXPECT_EQ(1, dm->siLangDispatcher_Main->ActiveLanguage());
  // No TLibraryScope is active at this point, so Session() is the process's own and the library's
  // database must not be found in it.
  EXPECT_EQ(nullptr, Session().FindDatabase("Data_Base")) << "registered outside the library";
}

TEST_F(DataModuleTest, TranslationFileBesideTheHostExecutable) {
  struct Case {
    int line;
    const char* file;  // nullptr: no file
    bool active;
    int index;
    const char* text;  // Text("cxSGridNoDataInfoText", "<No data>")
  };
  // With two or more languages the second one is chosen (index 1), with a single one the first
  // (index 0). Section and key names match in any case. A language without the key, as B in the
  // fourth case, stays active but gives the default text. A line without "=" or an empty file
  // leaves the localizer inactive.
  const Case cases[] = {
      {__LINE__, nullptr, false, -1, "<No data>"},
      {__LINE__,
       "[Languages]\r\n1=English\r\n2=Português\r\n[English]\r\ncxSGridNoDataInfoText=<None>\r\n"
       "[Português]\r\ncxSGridNoDataInfoText=<Sem dados>\r\n",
       true, 1, "<Sem dados>"},
      {__LINE__, "; one language\n[Languages]\n1=Português\n[português]\nCXSGRIDNODATAINFOTEXT=<Vazio>\n",
       true, 0, "<Vazio>"},
      {__LINE__,
       "[Languages]\n1=A\n2=B\n3=C\n[B]\nOutra=x\n", true, 1, "<No data>"},
      {__LINE__, "[Languages]\n1=A\nsem igual\n", false, -1, "<No data>"},
      {__LINE__, "", false, -1, "<No data>"},
  };
  // Both assignments must precede the reload in the loop, because the localizer takes its file
  // while the library loads. The fixture's TearDown clears the function pointer again.
  test_exe_dir = dir_;
  PastaExecutavelHost = &TestExeDir;
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    const std::string path = dir_ + "/traducaodevexpress.ini";
    std::filesystem::remove(path);
    if (c.file) WriteFile(path, c.file);
    // SetUp already loaded the library without this file, so each case unloads and loads it again.
    // The data module is a new object afterwards, which is why its localizer is fetched only after
    // this step.
    FinalizaBiblioteca();
    InicializaBiblioteca("Quillet_test");
    const TcxLocalizer* localizer = DataModule_Library->cxLocalizer;
    EXPECT_EQ(c.active, localizer->Active());
    if (c.active) {
      EXPECT_EQ(c.index, localizer->LanguageIndex());
    }
    EXPECT_EQ(c.text, localizer->Text("cxSGridNoDataInfoText", "<No data>"));
  }
}

TEST(LocalizerTest, LoadingAndChoosingLanguages) {
  TcxLocalizer localizer;
  EXPECT_THROW(localizer.LoadFromFile("/nonexistent/quillet/traducao.ini"), Exception);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("quillet_loc_" + std::to_string(::getpid()))).string();
  // The value holds a second "=" and a leading space: only the first "=" separates key from value,
  // and the space is kept.
  WriteFile(path, "[Languages]\n1=Um\n2=Dois\n[Dois]\nK= texto com = dentro\n");
  localizer.LoadFromFile(path);
  std::filesystem::remove(path);
  EXPECT_EQ((std::vector<std::string>{"Um", "Dois"}), localizer.Languages());
  // Loading alone chooses no language; the index stays at -1 until SetLanguageIndex is called.
  EXPECT_EQ(-1, localizer.LanguageIndex());
  // Two languages allow the indexes 0 and 1, so 2 is the first one out of range.
  EXPECT_THROW(localizer.SetLanguageIndex(2), Exception);
  localizer.SetLanguageIndex(1);
  EXPECT_EQ("padrão", localizer.Text("K", "padrão")) << "inactive";
  localizer.SetActive(true);
  EXPECT_EQ(" texto com = dentro", localizer.Text("k", "padrão"));
  localizer.SetLanguageIndex(0);
  EXPECT_EQ("padrão", localizer.Text("K", "padrão")) << "language without a section";
}

TEST_F(DataModuleTest, AfterConnectSetsRoleLanguageAndCompany) {
  // Must be in place before the connection opens, because the role is set by the statements that
  // run right after connecting.
  EnvGuard env("QUILLET_KORVA_USER_ROLE_PASSWORD", "ABC123XYZ");
  OpenOwnConnection("2");
  db::Connection* own = DataModule_Library->Database1->Handle();
  ASSERT_NE(nullptr, own);
  // The role and company checked below belong to a session Database1 opened itself, not to the
  // host's connection it gets from DBSync.
  ASSERT_NE(host.get(), own);
  EXPECT_EQ("KORVA_USER", own->Session().role);
  TLibraryScope scope;
  // The 2 comes from "DEFAULT COMPANY=2" during the connect; SetEmpresa then replaces it on the
  // open connection.
  EXPECT_EQ(2, EmpresaAtual().AsInteger());
  DataModule_Library->SetEmpresa(5);
  EXPECT_EQ(5, EmpresaAtual().AsInteger());
}

TEST_F(DataModuleTest, AfterConnectCompanyDefaultsToOne) {
  EnvGuard env("QUILLET_KORVA_USER_ROLE_PASSWORD", "ABC123XYZ");
  struct Case {
    int line;
    const char* company;
    int64_t expected;
  };
  // An empty company means no parameter at all, and "abc" is no number: both end in company 1,
  // while "3" is taken as given.
  for (const Case& c : {Case{__LINE__, "", 1}, Case{__LINE__, "abc", 1}, Case{__LINE__, "3", 3}}) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    OpenOwnConnection(c.company);
    TLibraryScope scope;
    EXPECT_EQ(c.expected, EmpresaAtual().AsInteger());
    // Without closing, the next case would not connect anew and the after-connect statements would
    // not run for its company.
    DataModule_Library->Database1->Close();
  }
}

TEST_F(DataModuleTest, RolePasswordFromTheConfigurationFile) {
  // Removes a setting the machine may have, so the password can come only from the file written
  // below.
  EnvGuard env("QUILLET_KORVA_USER_ROLE_PASSWORD", nullptr);
  EnvGuard xdg("XDG_CONFIG_HOME", dir_.c_str());
  // The reader has to pass over the comment and the unrelated key, match the key in lower case and
  // trim the spaces around "=".
  WriteFile(dir_ + "/quillet/quillet.conf",
            "# installation settings\nother=1\nkorva_user_role_password = FROMFILE29\n");
  EXPECT_EQ("FROMFILE29", KorvaUserRolePassword());
  OpenOwnConnection("");
  EXPECT_EQ("KORVA_USER", DataModule_Library->Database1->Handle()->Session().role);
}

TEST_F(DataModuleTest, AfterConnectRefusesWithoutAUsablePassword) {
  EnvGuard xdg("XDG_CONFIG_HOME", dir_.c_str());  // no quillet.conf there
  struct Case {
    int line;
    const char* env;  // nullptr: no setting at all
    const char* message;  // nullptr: the engine's own, which must not show the password
  };
  // The first password is well formed but refused by the engine. The last two hold a semicolon or
  // a space and are refused with the library's own message, since the password becomes part of the
  // SET ROLE text.
  const Case cases[] = {
      {__LINE__, "123SEGREDO", nullptr},
      {__LINE__, nullptr, "Senha do papel KORVA_USER não configurada"},
      {__LINE__, "SEGREDO;DROP", "Senha do papel KORVA_USER inválida na configuração"},
      {__LINE__, "SEGREDO X", "Senha do papel KORVA_USER inválida na configuração"},
  };
  // A machine-wide file could supply a password, and the case without any setting would then not
  // fail as expected.
  if (std::filesystem::exists("/etc/quillet/quillet.conf")) GTEST_SKIP() << "machine setting present";
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    EnvGuard env("QUILLET_KORVA_USER_ROLE_PASSWORD", c.env);
    try {
      OpenOwnConnection("");
      FAIL() << "no error";
    } catch (const EDatabaseError& e) {
      if (c.message) {
        EXPECT_EQ(c.message, e.Message);
      }
      // Each password in the table contains "SEGREDO", so one search covers them all, including
      // the engine's message, which may quote the failed statement.
      if (c.env) {
        EXPECT_EQ(std::string::npos, e.Message.find("SEGREDO")) << e.Message;
      }
    }
    // The connection opened, but the role was not set on it.
    db::Connection* own = DataModule_Library->Database1->Handle();
    if (own) {
      EXPECT_EQ("", own->Session().role);
    }
    DataModule_Library->Database1->Close();
  }
}

// Every occurrence is replaced, and by eight asterisks whatever the length: the three characters
// of "PW1" do not show in the result. An empty password must leave the text alone, although an
// empty search text matches at every position.
TEST(RolePassword, HiddenInMessages) {
  EXPECT_EQ("SET ROLE KORVA_USER IDENTIFIED BY ******** (********)",
            HidePassword("SET ROLE KORVA_USER IDENTIFIED BY PW1 (PW1)", "PW1"));
  EXPECT_EQ("nada", HidePassword("nada", ""));
}

}  // namespace
