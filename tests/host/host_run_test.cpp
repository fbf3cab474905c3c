// quillet-host end to end: each case runs the built executable on a fresh
// database file, with the host's test plug-in (and the real libraries when
// they are built), and checks what it reported, its exit status, and that the
// hand-over rows were consumed and the password never shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "host_process.h"
#include "platform/db/driver.h"
#include "tests/support/demo_database.h"

namespace {

namespace fs = std::filesystem;
using hosttest::HostResult;
using hosttest::RunHost;

// Serves both as ana's real password and as the text searched for in the output, so it must be
// unlikely to turn up there by chance.
const char kPassword[] = "Tr0ca-Senha#1";

// GoogleTest builds a new fixture object for each test, so no test sees another's database, users
// or copied libraries. Cases of one table inside a test do share the database.
class HostRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/quillet-host-test-XXXXXX";
    // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body, so no
    // case runs without its directory.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    db_path_ = (dir_ / "banco.db").string();
    dbside::InstallDatabaseSide();
    dbside::CreateDatabase(db_path_, false);
    auto connection = db::OpenConnection({{"PATH", db_path_}});
    dbside::CreateUser(*connection, "ana", kPassword);
    dbside::GrantRole(*connection, "ana", "KORVA_USER");
  }
  void TearDown() override {
    // With an error_code, remove_all reports a failed clean-up through ec and does not throw out
    // of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Options that point the host at this case's database and the test plug-in.
  std::vector<std::string> Args(std::vector<std::string> tail) const {
    // The test plug-in's --library comes before the tail, so a --library in the tail adds a second
    // library after it and does not replace it.
    std::vector<std::string> args{"--db", db_path_, "--plugins", QUILLET_TEST_PLUGINS,
                                  "--library", "QuilletHostTest"};
    args.insert(args.end(), tail.begin(), tail.end());
    return args;
  }
  // Both streams are searched, since an error message could show the password as easily as the
  // normal report.
  static void ExpectPasswordHidden(const HostResult& r) {
    EXPECT_EQ(r.out.find(kPassword), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find(kPassword), std::string::npos) << r.err;
  }

  fs::path dir_;
  std::string db_path_;
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Checks the hand-over from both ends: the host's own count of rows delivered and left, and the
// list the plug-in printed from what it read.
TEST_F(HostRun, AttachHandsOverParametersInOrderAndDBSyncConsumesThem) {
  struct Case {
    int line;
    std::vector<std::string> options;
    bool login;
    std::string handed;   // the host's count
    std::string received; // what the plug-in read, in n_value order
    int company;          // the session's company the plug-in finds
  };
  // Without a user three parameters are handed over; a login adds USER NAME and PASSWORD, which
  // makes five. The plug-in prints (confere) only when the password it received equals
  // QUILLET_PASSWORD in the same process, so the match is proved without printing it.
  const std::vector<Case> cases = {
      {__LINE__, {}, false, "parâmetros entregues: 3",
       "SERVER NAME=" + db_path_ + "; LANGUAGE=1; DEFAULT COMPANY=1", 1},
      {__LINE__, {"--user", "ana", "--language", "3", "--company", "7"}, true,
       "parâmetros entregues: 5",
       "SERVER NAME=" + db_path_ +
           "; USER NAME=ana; PASSWORD=(confere); LANGUAGE=3; DEFAULT COMPANY=7", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    std::vector<std::string> args = c.options;
    args.push_back("attach");
    std::map<std::string, std::string> env;
    // The variable stays unset without a login; RunHost has already removed any value inherited
    // from the test's environment.
    if (c.login) env["QUILLET_PASSWORD"] = kPassword;
    HostResult r = RunHost(Args(args), env);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The closing newline makes the match run to the end of the list: a sixth parameter, or a
    // company 70 in place of 7, would fail.
    EXPECT_TRUE(Contains(r.out, "teste: DBSync recebeu " + c.received + "\n")) << r.out;
    EXPECT_TRUE(Contains(r.out, c.handed + ", restantes após DBSync: 0\n")) << r.out;
    // The host's session works for its company, as the ERP's login leaves it.
    EXPECT_TRUE(Contains(r.out, "teste: empresa da sessão " + std::to_string(c.company) + "\n")) << r.out;
    // Order of the protocol: load, DBSync, LibExit, unload.
    const size_t loaded = r.out.find("Biblioteca carregada: libQuilletHostTest.so");
    const size_t synced = r.out.find("teste: DBSync");
    const size_t exited = r.out.find("teste: LibExit");
    const size_t unloaded = r.out.find("Biblioteca descarregada: libQuilletHostTest.so");
    EXPECT_LT(loaded, synced) << r.out;
    EXPECT_LT(synced, exited) << r.out;
    EXPECT_LT(exited, unloaded) << r.out;
    // find gives npos, the largest size_t, for missing text. A missing earlier mark therefore
    // fails one of the comparisons above, but a missing last mark would pass them and needs this
    // check.
    EXPECT_NE(unloaded, std::string::npos) << r.out;
    ExpectPasswordHidden(r);
  }
}

// The plug-in asks the database for its current user, so the name it prints shows whose session it
// was given: SYSTEM with no --user, otherwise the user who logged in. The first case also fixes
// modal as the mode when none is named.
TEST_F(HostRun, RegistryExportRunsInTheHostSession) {
  struct Case {
    int line;
    std::vector<std::string> args;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {__LINE__, {"call", "ex_teste_cadastro"}, "teste: cadastro modal na sessão de SYSTEM"},
      {__LINE__, {"call", "ex_teste_cadastro", "modeless"},
       "teste: cadastro modeless na sessão de SYSTEM"},
      {__LINE__, {"--user", "ANA", "call", "ex_teste_cadastro", "modal"},
       "teste: cadastro modal na sessão de ANA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // The password is set in all cases, including those without --user, which must still run as
    // SYSTEM: the variable alone does not cause a login.
    HostResult r = RunHost(Args(c.args), {{"QUILLET_PASSWORD", kPassword}});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, c.expected + "\n")) << r.out;
    EXPECT_LT(r.out.find(c.expected), r.out.find("teste: LibExit")) << r.out;
  }
}

TEST_F(HostRun, TwoLibrariesAttachInOneProcess) {
  // A second copy under another name is a separate library with its own globals.
  const fs::path copy = dir_ / "libOutra.so";
  // The file is really copied because the loader recognises a library by its file: a symbolic link
  // would give back the one already loaded, with the same globals. The copy lies in dir_ and goes
  // away with it.
  fs::copy_file(fs::path(QUILLET_TEST_PLUGINS) / "libQuilletHostTest.so", copy);
  HostResult r = RunHost(Args({"--library", copy.string(), "attach"}));
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // Each library has to report three parameters of its own, so the rows consumed by the first
  // DBSync must be written again for the second.
  for (const std::string name : {"libQuilletHostTest.so", "libOutra.so"}) {
    EXPECT_TRUE(Contains(r.out, "DBSync " + name +
                                    ": parâmetros entregues: 3, restantes após DBSync: 0\n"))
        << r.out;
  }
  // Detach runs newest first.
  EXPECT_LT(r.out.find("Biblioteca descarregada: libOutra.so"),
            r.out.find("Biblioteca descarregada: libQuilletHostTest.so"))
      << r.out;
}

// Each case gives the status, a part of the message and whether the test plug-in was detached. In
// this table 2 stands for a command line that is refused before anything is loaded, and 1 for a
// failure after that, such as a refused login or an export that throws.
TEST_F(HostRun, FailuresEndWithAPortugueseMessageAndAStatus) {
  // A genuine shared library without DBSync: it gets past loading and fails at the export lookup,
  // unlike the database file used as a library in the case before it, which cannot be loaded at
  // all.
  const std::string platform_lib = std::string(QUILLET_BIN_DIR) + "/libquillet_platform.so";
  struct Case {
    int line;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    int exit_code;
    std::string message;  // on standard error
    bool detached;        // the test plug-in got LibExit and was unloaded
  };
  // Where a second --library fails, the test plug-in was loaded before it, so detached is true:
  // the failure must still unwind what was attached. The same holds for language 99, where DBSync
  // itself throws and LibExit is expected all the same. A failed login comes before loading, so
  // there detached is false.
  const std::vector<Case> cases = {
      {__LINE__, {"--user", "ana", "attach"}, {{"QUILLET_PASSWORD", "errada"}}, 1,
       "Erro: ORA-01017: invalid username/password; logon denied", false},
      {__LINE__, {"--user", "ana", "attach"}, {}, 1, "Senha não informada para o usuário ana",
       false},
      {__LINE__, {"--library", "NaoExiste", "attach"}, {}, 1, "Biblioteca não encontrada: ",
       true},
      {__LINE__, {"--library", db_path_, "attach"}, {}, 1,
       "Não foi possível carregar a biblioteca " + db_path_, true},
      {__LINE__, {"--library", platform_lib, "attach"}, {}, 1, "não exporta 'DBSync'", true},
      {__LINE__, {"--user", "ana", "--language", "99", "attach"},
       {{"QUILLET_PASSWORD", kPassword}}, 1,
       "Erro: DBSync libQuilletHostTest.so: Database handle owned by a different session", true},
      {__LINE__, {"call", "ex_teste_falha"}, {}, 1,
       "Erro: ORA-00942: table or view does not exist", true},
      {__LINE__, {"call", "ex_teste_desconhecida"}, {}, 1,
       "Erro: Exceção desconhecida lançada pela biblioteca", true},
      {__LINE__, {"call", "ex_nada"}, {}, 1, "Nenhuma biblioteca carregada exporta 'ex_nada'",
       true},
      {__LINE__, {"call", "ex_impressao_nota_saida_dravenko"}, {}, 1,
       "Nenhuma biblioteca carregada exporta 'ex_impressao_nota_saida_dravenko'", true},
      {__LINE__, {"call", "ex_impressao_teste"}, {}, 1, "é de impressão", true},
      {__LINE__, {"call", "ex_teste_cadastro", "talvez"}, {}, 1, "Modo inválido: talvez", true},
      {__LINE__, {"imprimir"}, {}, 2, "Comando desconhecido: imprimir", false},
      {__LINE__, {"call"}, {}, 2, "Argumentos inválidos para call", false},
      {__LINE__, {"--language", "x", "attach"}, {}, 2, "Valor inválido para --language: x",
       false},
      {__LINE__, {"--company", "0x0B", "attach"}, {}, 2, "Valor inválido para --company: 0x0B",
       false},
      {__LINE__, {"--password", kPassword, "attach"}, {}, 2,
       "A senha não é aceita na linha de comando", false},
      {__LINE__, {"--user"}, {}, 2, "Falta o valor de --user", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    HostResult r = RunHost(Args(c.args), c.env);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    EXPECT_TRUE(Contains(r.err, c.message)) << r.err;
    // Compared as two booleans, so a detach that should not happen fails as well as one that is
    // missing. The three lines must be adjacent: the plug-in's own LibExit line, the host's
    // confirmation, then the unload.
    EXPECT_EQ(Contains(r.out, "teste: LibExit\nLibExit libQuilletHostTest.so: concluído\n"
                              "Biblioteca descarregada: libQuilletHostTest.so\n"),
              c.detached)
        << r.out;
    // Matters most for the --password case, where the refusal must not repeat the value given on
    // the command line.
    ExpectPasswordHidden(r);
  }
}

// Only quillet-mkdb makes a database: an empty file given as --db stays empty.
TEST_F(HostRun, AnEmptyFileIsNotTakenForADatabase) {
  const std::string empty = (dir_ / "vazio.db").string();
  { std::ofstream touch(empty); }
  // The arguments are written out because Args would point --db at the case's good database.
  HostResult r = RunHost({"--db", empty, "--plugins", QUILLET_TEST_PLUGINS, "--library",
                          "QuilletHostTest", "attach"});
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_TRUE(Contains(r.err, "não é um banco de dados deste sistema")) << r.err;
  // The message alone is not enough: the size shows that the host refused the file without first
  // writing any tables into it.
  EXPECT_EQ(fs::file_size(empty), 0u);
}

TEST_F(HostRun, DefaultDatabaseIsCreatedWithDemoRowsOnce) {
  // The folder sub does not exist yet, so the host has to create the parent directory as well as
  // the database.
  const std::string demo = (dir_ / "sub" / "demo.db").string();
  const std::vector<std::string> args{"--plugins", QUILLET_TEST_PLUGINS, "--library",
                                      "QuilletHostTest", "attach"};
  // With no --db the path comes from QUILLET_DB, which RunHost strips from the inherited
  // environment but accepts from this map.
  HostResult first = RunHost(args, {{"QUILLET_DB", demo}});
  EXPECT_EQ(first.exit_code, 0) << first.err;
  EXPECT_TRUE(Contains(first.out, "Banco de dados de demonstração criado: " + demo)) << first.out;
  EXPECT_TRUE(fs::exists(demo));
  HostResult second = RunHost(args, {{"QUILLET_DB", demo}});
  EXPECT_EQ(second.exit_code, 0) << second.err;
  // The same path now holds a database, so the second run must open it and not announce a creation
  // again.
  EXPECT_FALSE(Contains(second.out, "criado")) << second.out;
  EXPECT_TRUE(Contains(second.out, "Banco de dados: " + demo + " (usuário SYSTEM)")) << second.out;
}

// The real libraries, when this build has them.
TEST_F(HostRun, RealLibrariesAttachAndDetach) {
  const fs::path plugins = fs::path(QUILLET_BIN_DIR) / "plugins";
  // The real libraries are optional in a build, so their absence skips the test and does not fail
  // it.
  if (!fs::exists(plugins / "libQuillet_2.so") || !fs::exists(plugins / "libQuillet.so"))
    GTEST_SKIP() << "libQuillet_2.so / libQuillet.so not built in " << plugins;
  // Args is not used here, since it would load the test plug-in too.
  HostResult r = RunHost({"--db", db_path_, "--plugins", plugins.string(), "--library",
                          "Quillet_2", "--library", "Quillet", "attach"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  for (const std::string name : {"libQuillet_2.so", "libQuillet.so"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Contains(r.out, "DBSync " + name + ": parâmetros entregues: 3, restantes após "
                                "DBSync: 0\n")) << r.out;
    EXPECT_TRUE(Contains(r.out, "LibExit " + name + ": concluído\n")) << r.out;
    EXPECT_TRUE(Contains(r.out, "Biblioteca descarregada: " + name + "\n")) << r.out;
  }
}

TEST_F(HostRun, RealRegistryExportWhenExported) {
  const fs::path plugins = fs::path(QUILLET_BIN_DIR) / "plugins";
  if (!fs::exists(plugins / "libQuillet_2.so"))
    GTEST_SKIP() << "libQuillet_2.so not built in " << plugins;
  // No --library is given, so the choice of libraries is left to the host; the checks below expect
  // libQuillet_2.so among them.
  HostResult r = RunHost({"--db", db_path_, "--plugins", plugins.string(), "call",
                          "ex_entidade2", "modeless"});
  // This has to come before the status check: a call to an export nobody has ends with 1, which
  // would be counted as a failure and not as a skip.
  if (Contains(r.err, "Nenhuma biblioteca carregada exporta 'ex_entidade2'"))
    GTEST_SKIP() << "libQuillet_2.so does not export ex_entidade2 yet; attach is covered above";
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(Contains(r.out, "ex_entidade2: concluída\n")) << r.out;
  EXPECT_TRUE(Contains(r.out, "Biblioteca descarregada: libQuillet_2.so\n")) << r.out;
}

// The entity master on a demo party, through the library's export; on a
// database without the kinds of party it refuses to open, naming the kind.
TEST_F(HostRun, EntityMasterOnAPartyKey) {
  const fs::path plugins = fs::path(QUILLET_BIN_DIR) / "plugins";
  if (!fs::exists(plugins / "libQuillet_2.so"))
    GTEST_SKIP() << "libQuillet_2.so not built in " << plugins;
  const std::string demo = (dir_ / "demo.db").string();
  // The parties looked up below come from this demo copy; the database made by SetUp serves the
  // refusal case further down.
  engines::CopySqliteDemo(demo);
  HostResult r = RunHost({"--db", demo, "--plugins", plugins.string(), "entidade", "5002"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(Contains(r.out, "dbeRazaoSocial: Embalagens Cerrado Indústria Ltda")) << r.out;
  EXPECT_TRUE(Contains(r.out, "ex_entidade2: concluída\n")) << r.out;
  // An inactive party is found among the inactive ones; an unknown key is said so.
  r = RunHost({"--db", demo, "--plugins", plugins.string(), "entidade", "5007"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(Contains(r.out, "ENTIDADE INATIVADA")) << r.out;
  r = RunHost({"--db", demo, "--plugins", plugins.string(), "entidade", "777777"});
  EXPECT_NE(r.exit_code, 0);
  EXPECT_TRUE(Contains(r.err, "Entidade 777777 não encontrada.")) << r.err;
  // The only run here on the SetUp database. The message is accepted on either stream and the exit
  // status is left unchecked.
  r = RunHost({"--db", db_path_, "--plugins", plugins.string(), "entidade", "0"});
  EXPECT_TRUE(Contains(r.out + r.err, "\"Assessor\" (código 6)")) << r.out << r.err;
  // A key that is not a number gets its own message, distinct from the one for a number that
  // matches no party.
  r = RunHost({"--db", demo, "--plugins", plugins.string(), "entidade", "abc"});
  EXPECT_NE(r.exit_code, 0);
  EXPECT_TRUE(Contains(r.err, "Chave de entidade inválida: abc")) << r.err;
}

}  // namespace

// --interface chooses windows or the terminal; a modeless call in windows
// returns once no form is left on screen.
TEST_F(HostRun, InterfaceOption) {
  // Qt's offscreen platform allows windows without a display. RunHost waits until the child closes
  // its output, so a host that stayed in its event loop with no form open would hang this test.
  HostResult r = RunHost(Args({"--interface", "janelas", "call", "ex_teste_cadastro", "modeless"}),
                         {{"QT_QPA_PLATFORM", "offscreen"}});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "teste: cadastro modeless na sessão de SYSTEM\n")) << r.out;
  r = RunHost(Args({"--interface", "tela", "attach"}));
  // An unknown interface is a command-line error and ends with 2, like the other invalid option
  // values.
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_TRUE(Contains(r.err, "Interface inválida: tela (use janelas ou terminal).")) << r.err;
}
