// Opening and login, binding and reading values, the catalog, transactions
// and savepoints of the SQLite driver.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/db/driver.h"
#include "platform/rtl/exceptions.h"
#include "tests/sqlite/sqlite_test_support.h"

using namespace sqlite_test;

namespace {

// A database file holding one user KORVA (password "segredo") and one role.
std::string MakeUserDatabase(const ScratchDir& dir) {
  const std::string path = dir.File("users.db");
  auto conn = db::OpenConnection({{"PATH", path}, {"CREATE", "1"}});
  conn->Execute(
      "CREATE TABLE \"SYS.USER$\"(NAME TEXT, \"USER#\" INTEGER, \"TYPE#\" INTEGER, PASSWORD TEXT, "
      "SALT TEXT)", {});
  const std::string salt = db::NewSalt();
  conn->Execute("INSERT INTO \"SYS.USER$\" VALUES (?1, ?2, ?3, ?4, ?5)",
                {"KORVA", 10, 1, db::HashPassword("segredo", salt), salt});
  conn->Execute("INSERT INTO \"SYS.USER$\" VALUES (?1, ?2, ?3, ?4, ?5)",
                {"R_VENDAS", 11, 0, db::HashPassword("segredo", salt), salt});
  return path;
}

}  // namespace

TEST(SqliteOpen, LoginChecksUserAndPassword) {
  ScratchDir dir;
  const std::string path = MakeUserDatabase(dir);
  auto conn = db::OpenConnection({{"PATH", path}, {"USER NAME", "korva"}, {"PASSWORD", "segredo"}});
  EXPECT_EQ(conn->Session().user, "KORVA");
  EXPECT_EQ(Render(Scalar(*conn, "SELECT ora_user()")), "'KORVA'");
  // Session settings every connection gets.
  EXPECT_EQ(Render(Scalar(*conn, "PRAGMA journal_mode")), "'wal'");
  EXPECT_EQ(Render(Scalar(*conn, "PRAGMA foreign_keys")), "1");
  EXPECT_EQ(Render(Scalar(*conn, "PRAGMA recursive_triggers")), "0");
  EXPECT_EQ(Render(Scalar(*conn, "PRAGMA busy_timeout")), "30000");

  struct Case {
    int line;
    std::string user, password;
  };
  const std::vector<Case> refused = {
      {__LINE__, "KORVA", "errada"},
      {__LINE__, "KORVA", ""},
      {__LINE__, "NINGUEM", "segredo"},
      {__LINE__, "R_VENDAS", "segredo"},  // a role cannot log on
  };
  for (const Case& c : refused) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    try {
      db::OpenConnection({{"PATH", path}, {"USER NAME", c.user}, {"PASSWORD", c.password}});
      ADD_FAILURE() << "logon accepted";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message, "ORA-01017: invalid username/password; logon denied");
    }
  }
}

TEST(SqliteOpen, RefusesWhatCannotBeOpened) {
  ScratchDir dir;
  // A database without the users table refuses any user.
  db::OpenConnection({{"PATH", dir.File("plain.db")}, {"CREATE", "1"}});
  try {
    db::OpenConnection({{"PATH", dir.File("plain.db")}, {"USER NAME", "X"}, {"PASSWORD", "y"}});
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, "ORA-01017: invalid username/password; logon denied");
  }
  // A missing file is not created unless asked.
  try {
    db::OpenConnection({{"DATABASE NAME", dir.File("nao_existe.db")}});
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message.find("ORA-12154"), std::string::npos) << e.Message;
    EXPECT_NE(e.Message.find("nao_existe.db"), std::string::npos) << e.Message;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("nao_existe.db")));
  try {
    db::OpenConnection({{"PATH", ":memory:"}, {"DRIVER", "oracle"}});
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, "Driver de banco de dados desconhecido: ORACLE");
  }
  // A file that is not a database.
  { FILE* f = std::fopen(dir.File("lixo.db").c_str(), "w"); std::fputs("isto não é um banco de dados, de verdade", f); std::fclose(f); }
  EXPECT_THROW(db::OpenConnection({{"PATH", dir.File("lixo.db")}}), EDatabaseError);
}

// Only a database of this system is opened without CREATE: an empty file or a
// database of another program is refused and left as it was.
TEST(SqliteOpen, FilesThatAreNotOurDatabasesAreRefusedUntouched) {
  ScratchDir dir;
  { std::ofstream(dir.File("vazio.db")); }
  {
    auto other = db::OpenConnection({{"PATH", dir.File("outro.db")}, {"CREATE", "1"}});
    other->Execute("DROP TABLE \"SYS.SEQUENCES\"", {});
    other->Execute("DROP TABLE \"SYS.LOCKS\"", {});
    other->Execute("PRAGMA journal_mode=DELETE", {});
    other->Execute("CREATE TABLE CLIENTES(ID INTEGER)", {});
  }
  for (const char* name : {"vazio.db", "outro.db"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.File(name);
    const auto before = std::filesystem::file_size(path);
    try {
      db::OpenConnection({{"PATH", path}});
      ADD_FAILURE() << "opened";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message.find("não é um banco de dados deste sistema"), std::string::npos)
          << e.Message;
    }
    EXPECT_EQ(before, std::filesystem::file_size(path));
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
  }
}

// A new database and its -wal and -shm files are for the owner only, or for
// the group too when the site asks; the umask does not change that.
TEST(SqliteOpen, NewDatabaseFilesAreForTheOwnerOrTheGroupOnly) {
  ScratchDir dir;
  const mode_t old_umask = ::umask(022);
  for (const char* group : {"", "1"}) {
    ::setenv("QUILLET_GROUP_ACCESS", group, 1);
    const std::string path = dir.File(*group ? "grupo.db" : "dono.db");
    auto conn = db::OpenConnection({{"PATH", path}, {"CREATE", "1"}});
    conn->Execute("CREATE TABLE T(X INTEGER)", {});
    for (const std::string& file : {path, path + "-wal", path + "-shm"}) {
      struct stat st {};
      ASSERT_EQ(0, ::stat(file.c_str(), &st)) << file;
      EXPECT_EQ(*group ? 0660u : 0600u, st.st_mode & 0777) << file;
    }
  }
  ::unsetenv("QUILLET_GROUP_ACCESS");
  ::umask(old_umask);
}

TEST(SqliteOpen, SetupHookRunsOnEveryConnection) {
  int calls = 0;
  db::SetConnectionSetup([&](db::Connection& conn) {
    ++calls;
    conn.Session().vars["MARCA"] = Variant("ok");
  });
  auto a = OpenMemory();
  auto b = OpenMemory();
  db::SetConnectionSetup(nullptr);
  auto c = OpenMemory();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Render(b->Session().vars["MARCA"]), "'ok'");
  EXPECT_EQ(a->Session().user, "SYSTEM");
}

TEST(SqlitePassword, HashAndVerify) {
  const std::string salt = db::NewSalt();
  EXPECT_EQ(salt.size(), 32u);
  EXPECT_NE(salt, db::NewSalt());
  const std::string hash = db::HashPassword("senha", salt);
  EXPECT_EQ(hash.size(), 64u);
  EXPECT_TRUE(db::VerifyPassword("senha", salt, hash));
  EXPECT_FALSE(db::VerifyPassword("Senha", salt, hash));
  EXPECT_FALSE(db::VerifyPassword("senha", db::NewSalt(), hash));
  EXPECT_FALSE(db::VerifyPassword("senha", salt, hash.substr(1)));
}

TEST(SqliteValues, BindingAndReadingFollowOracle) {
  auto conn = OpenMemory();
  conn->Execute(
      "CREATE TABLE T(ID NUMBER(10), NOME VARCHAR2(40), EMISSAO DATE, VALOR NUMBER(15,2), "
      "FOTO BLOB, OBS CLOB, X)", {});
  const TDateTime emissao = 45366.6046875;  // 15/03/2024 14:30:45
  EXPECT_EQ(conn->Execute("INSERT INTO T VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                          {1, "", Variant::FromDate(emissao), 12.5, BlobData{std::string("\0\1", 2)},
                           Variant::Null(), true}),
            1);
  db::ResultSet rs = conn->Query("SELECT ID, NOME, EMISSAO, VALOR, FOTO, OBS, X FROM T", {});
  ASSERT_EQ(rs.rows.size(), 1u);
  const std::vector<db::ColumnKind> kinds = {db::ColumnKind::Number, db::ColumnKind::Text,
                                             db::ColumnKind::Date,   db::ColumnKind::Number,
                                             db::ColumnKind::Blob,   db::ColumnKind::Text,
                                             db::ColumnKind::Unknown};
  std::vector<std::string> rendered;
  for (size_t i = 0; i < rs.columns.size(); ++i) {
    EXPECT_EQ(rs.columns[i].kind, kinds[i]) << rs.columns[i].name;
    rendered.push_back(Render(rs.rows[0][i]));
  }
  EXPECT_EQ(rendered, (std::vector<std::string>{"1", "NULL", "date:45366.60469", "12.5", "blob[2]",
                                                "NULL", "1"}));
  EXPECT_EQ(rs.rows[0][2].GetDate(), emissao);
  EXPECT_EQ(rs.rows[0][4].AsBlob().bytes, std::string("\0\1", 2));
  // '' is NULL, as Oracle has it: it matches IS NULL and no '' comparison.
  EXPECT_EQ(Render(Scalar(*conn, "SELECT count(*) FROM T WHERE NOME IS NULL")), "1");
  EXPECT_EQ(Render(Scalar(*conn, "SELECT ?1 IS NULL", {""})), "1");
  // Too many parameters is a mistake of the caller.
  EXPECT_EQ(ErrorOf(*conn, "SELECT ?1", {1, 2}).substr(0, 9), "ORA-01036");
}

TEST(SqliteValues, ExecuteCountsChangedRowsAndRunsScripts) {
  auto conn = OpenMemory();
  EXPECT_EQ(conn->Execute("CREATE TABLE T(A NUMBER); INSERT INTO T VALUES (1); "
                          "INSERT INTO T VALUES (?1); -- fim\n", {2}), 1);
  EXPECT_EQ(conn->Execute("UPDATE T SET A = A + 10", {}), 2);
  EXPECT_EQ(conn->Execute("SELECT * FROM T", {}), 0);
  EXPECT_EQ(conn->Execute("DELETE FROM T WHERE A > ?1", {11}), 1);
  EXPECT_EQ(conn->Execute("CREATE INDEX TI ON T(A)", {}), 0);
}

TEST(SqliteCatalog, TablesColumnsRoutinesAndGeneration) {
  auto conn = OpenMemory();
  const db::Catalog& catalog = conn->GetCatalog();
  const uint64_t before = catalog.Generation();
  EXPECT_FALSE(catalog.HasTable("KORVA_VEN.ENTIDADE"));
  conn->Execute("CREATE TABLE \"KORVA_VEN.ENTIDADE\"(COD_ENTIDADE NUMBER, NOME VARCHAR2(60), DT_CADASTRO DATE)", {});
  const uint64_t after_table = catalog.Generation();
  EXPECT_NE(after_table, before);
  EXPECT_TRUE(catalog.HasTable("korva_ven.entidade"));
  EXPECT_EQ(catalog.ColumnType("KORVA_VEN.ENTIDADE", "dt_cadastro"), db::ColumnKind::Date);
  EXPECT_EQ(catalog.ColumnType("KORVA_VEN.ENTIDADE", "NOME"), db::ColumnKind::Text);
  EXPECT_EQ(catalog.ColumnType("KORVA_VEN.ENTIDADE", "NADA"), std::nullopt);
  EXPECT_EQ(catalog.Columns("KORVA_VEN.ENTIDADE"),
            (std::vector<std::string>{"COD_ENTIDADE", "NOME", "DT_CADASTRO"}));
  conn->Execute("ALTER TABLE \"KORVA_VEN.ENTIDADE\" ADD COLUMN FANTASIA VARCHAR2(60)", {});
  // The whole table at once, as of the last Generation(): the new column after asking it again.
  EXPECT_EQ(catalog.TableColumns("KORVA_VEN.ENTIDADE")->size(), 3u);
  EXPECT_NE(catalog.Generation(), after_table);
  auto columns = catalog.TableColumns("korva_ven.entidade");
  ASSERT_NE(columns, nullptr);
  ASSERT_EQ(columns->size(), 4u);
  EXPECT_EQ(columns->at(3).name, "FANTASIA");
  EXPECT_EQ(columns->at(3).kind, db::ColumnKind::Text);
  EXPECT_EQ(catalog.TableColumns("KORVA_VEN.NADA"), nullptr);
  EXPECT_EQ(catalog.ColumnType("KORVA_VEN.ENTIDADE", "FANTASIA"), db::ColumnKind::Text);
  // The session's own TEMP tables are tables too.
  conn->Execute("CREATE TEMP TABLE \"KORVA.KORVA_SESSION\"(CHAVE VARCHAR2(30), VALOR NUMBER)", {});
  EXPECT_TRUE(catalog.HasTable("KORVA.KORVA_SESSION"));
  EXPECT_EQ(catalog.ColumnType("korva.korva_session", "VALOR"), db::ColumnKind::Number);
  EXPECT_FALSE(catalog.HasRoutine("KORVA.PKG_KORVA.GET_EMPRESA"));
  const uint64_t before_routine = catalog.Generation();
  conn->RegisterRoutine({"korva.pkg_korva.get_empresa", 0, false, db::ColumnKind::Number,
                         [](db::Connection&, const std::vector<Variant>&) { return Variant(1); }});
  EXPECT_TRUE(catalog.HasRoutine("KORVA.PKG_KORVA.GET_EMPRESA"));
  EXPECT_NE(catalog.Generation(), before_routine);
  EXPECT_EQ(catalog.Generation(), catalog.Generation());
}

// On a file, the catalog reads the schema again only when a statement of its
// connection saw a commit (its own or another's), and a name it does not know
// is looked up once more before it is called unknown.
TEST(SqliteCatalog, SeesAnotherConnectionsSchemaChanges) {
  ScratchDir dir;
  const std::string path = dir.File("catalogo.db");
  auto a = db::OpenConnection({{"PATH", path}, {"CREATE", "1"}});
  auto b = db::OpenConnection({{"PATH", path}});
  const db::Catalog& catalog = b->GetCatalog();
  const uint64_t before = catalog.Generation();
  EXPECT_EQ(catalog.Generation(), before);  // nothing moved: the same schema

  a->Execute("CREATE TABLE \"KORVA.NOVA\"(A NUMBER)", {});
  // A table made by another connection is found at once.
  EXPECT_TRUE(catalog.HasTable("KORVA.NOVA"));
  EXPECT_EQ(catalog.ColumnType("KORVA.NOVA", "A"), db::ColumnKind::Number);
  EXPECT_FALSE(catalog.HasTable("KORVA.NENHUMA"));
  const uint64_t with_table = catalog.Generation();
  EXPECT_NE(with_table, before);

  // A column added by another connection: seen once this connection ran a statement.
  a->Execute("ALTER TABLE \"KORVA.NOVA\" ADD COLUMN B VARCHAR2(10)", {});
  EXPECT_EQ(Render(Scalar(*b, "SELECT count(*) FROM \"KORVA.NOVA\"")), "0");
  EXPECT_NE(catalog.Generation(), with_table);
  EXPECT_EQ(catalog.ColumnType("KORVA.NOVA", "B"), db::ColumnKind::Text);

  // This connection's own DDL is seen at once.
  b->Execute("CREATE TABLE \"KORVA.OUTRA\"(C DATE)", {});
  EXPECT_EQ(catalog.ColumnType("KORVA.OUTRA", "C"), db::ColumnKind::Date);
  b->Execute("DROP TABLE \"KORVA.OUTRA\"", {});
  EXPECT_FALSE(catalog.HasTable("KORVA.OUTRA"));
}

TEST(SqliteTransactions, CommitRollbackAndSavepoints) {
  auto conn = OpenMemory();
  conn->Execute("CREATE TABLE T(A NUMBER)", {});
  conn->Commit();  // nothing open: nothing to do
  conn->Rollback();
  EXPECT_FALSE(conn->InTransaction());

  conn->Begin();
  EXPECT_TRUE(conn->InTransaction());
  EXPECT_THROW(conn->Begin(), EDatabaseError);
  conn->Execute("INSERT INTO T VALUES (1)", {});
  conn->Savepoint("S1");
  conn->Execute("INSERT INTO T VALUES (2)", {});
  conn->RollbackToSavepoint("S1");
  conn->ReleaseSavepoint("S1");
  conn->Execute("INSERT INTO T VALUES (3)", {});
  conn->Commit();
  EXPECT_FALSE(conn->InTransaction());
  EXPECT_EQ(Render(Scalar(*conn, "SELECT group_concat(A) FROM T")), "'1,3'");

  conn->Begin();
  conn->Execute("DELETE FROM T", {});
  conn->Rollback();
  EXPECT_EQ(Render(Scalar(*conn, "SELECT count(*) FROM T")), "2");

  // A savepoint outside a transaction opens one; releasing it commits.
  conn->Savepoint("BLOCO");
  EXPECT_TRUE(conn->InTransaction());
  conn->Execute("INSERT INTO T VALUES (4)", {});
  conn->ReleaseSavepoint("BLOCO");
  EXPECT_FALSE(conn->InTransaction());
  EXPECT_EQ(Render(Scalar(*conn, "SELECT count(*) FROM T")), "3");
  EXPECT_NE(ErrorOf(*conn, "ROLLBACK TO SAVEPOINT NENHUM").find("ORA-01086"), std::string::npos);
}

TEST(SqliteOpen, LikeTellsCaseApart) {
  auto conn = OpenMemory();
  EXPECT_EQ(Render(Scalar(*conn, "SELECT 'ABC' LIKE 'a%'")), "0");
  EXPECT_EQ(Render(Scalar(*conn, "SELECT 'ABC' LIKE 'A%'")), "1");
}
