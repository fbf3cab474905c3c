// Users and roles on a PostgreSQL server: real roles that the server itself
// checks at login (the second login of the registry included), grants seen by
// the system's role check through the dictionary views, and the same refusals
// as on SQLite. Roles belong to the whole cluster: each test makes its own
// names and drops them. Passwords are made up per run, never fixed.
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "platform/db/database.h"
#include "platform/db/oracle/generate_postgres.h"
#include "platform/db/oracle/translator.h"
#include "platform/rtl/exceptions.h"
#include "tests/support/engines.h"

namespace {

class ServerUsers : public ::testing::Test {
 protected:
  void SetUp() override {
    dbside::InstallDatabaseSide();
    db_ = std::make_unique<engines::FreshDatabase>(engines::Engine::Postgres);
    if (!db_->Available()) GTEST_SKIP() << engines::PgSkipReason();
    admin_ = db_->Open();
    for (const std::string& sql : oracle::PostgresRuntimeStatements()) admin_->Execute(sql, {});
    dbside::InstallStoredCode(*admin_);
  }
  // The database goes first: its sessions' temporary tables belong to the roles.
  void TearDown() override {
    const bool made = db_ && db_->Available();
    admin_.reset();
    db_.reset();
    if (!made) return;
    db::postgres::PgConnection cluster({{"CONNINFO", engines::PgConnInfo()}});
    for (const std::string& name : made_) cluster.ExecRaw("DROP ROLE IF EXISTS \"" + name + "\"");
  }

  // A role name of this test alone (the cluster is shared by every test).
  std::string Name(const std::string& base) {
    made_.push_back(base + "_" + std::to_string(::getpid()) + "_" + std::to_string(made_.size()));
    return made_.back();
  }
  static std::string MadeUpPassword() {
    return "t" + std::to_string(::getpid()) + "'x\"; " + std::to_string(std::rand());  // quotes too
  }
  std::unique_ptr<db::Connection> Login(const std::string& user, const std::string& password) {
    return db_->Open({{"USER NAME", user}, {"PASSWORD", password}});
  }
  static void ExpectRefused(const std::function<void()>& action, const std::string& code) {
    try {
      action();
      ADD_FAILURE() << "accepted";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message.rfind(code, 0), 0u) << e.Message;
    }
  }

  std::unique_ptr<engines::FreshDatabase> db_;
  std::unique_ptr<db::Connection> admin_;
  std::vector<std::string> made_;
};

TEST_F(ServerUsers, CreatedUserLogsInWithItsPasswordOnly) {
  const std::string user = Name("MARIA");
  const std::string first = MadeUpPassword(), second = first + "2";
  dbside::CreateUser(*admin_, user, first);
  // the server keeps a SCRAM verifier, never the password
  const auto stored = admin_->Query("SELECT rolpassword FROM pg_authid WHERE rolname = $1", {Variant(user)});
  ASSERT_EQ(stored.rows.size(), 1u);
  EXPECT_EQ(stored.rows[0][0].AsString().rfind("SCRAM-SHA-256$", 0), 0u);
  EXPECT_EQ(stored.rows[0][0].AsString().find(first), std::string::npos);

  EXPECT_EQ(Login(user, first)->Session().user, user);
  ExpectRefused([&] { Login(user, first + "y"); }, "ORA-01017");

  dbside::ChangePassword(*admin_, user, second);
  EXPECT_NO_THROW(Login(user, second));
  ExpectRefused([&] { Login(user, first); }, "ORA-01017");
}

// The registry's login confirmation: a TDatabase with the host's parameters
// (the server as the host was given it) and the typed user and password.
TEST_F(ServerUsers, SecondLoginIsARealServerLogin) {
  const std::string user = Name("SUPERVISOR");
  const std::string password = MadeUpPassword();
  dbside::CreateUser(*admin_, user, password);
  const auto attempt = [&](const std::string& typed) {
    TDatabase login;
    login.SetDatabaseName("Database_Senha");
    login.SetDriverName("ORACLE");
    login.Params().Add("SERVER NAME=pg:" + db_->ParamsWith().at("CONNINFO"));
    login.Params().Add("DEFAULT COMPANY=1");
    login.Params().Add("USER NAME=" + user);
    login.Params().Add("PASSWORD=" + typed);
    login.Open();
    EXPECT_EQ(login.Connection().Dialect(), "postgres");
    return login.Connection().Session().user;
  };
  EXPECT_EQ(attempt(password), user);
  ExpectRefused([&] { attempt(password + "x"); }, "ORA-01017");
}

TEST_F(ServerUsers, GrantedRoleIsSeenByTheRoleCheck) {
  const std::string role = Name("KORVA_USER");
  const std::string granted = Name("JOAO"), other = Name("ANA");
  const std::string password = MadeUpPassword();
  dbside::CreateRole(*admin_, role);
  dbside::CreateUser(*admin_, granted, password);
  dbside::CreateUser(*admin_, other, password);
  dbside::GrantRole(*admin_, granted, role);
  dbside::GrantRole(*admin_, granted, role);  // again: no change
  const std::string check =
      "SELECT name USERNAME, user# USER_ID\n    FROM sys.user$\n"
      "    WHERE exists (select * from sys.sysauth$ privs, sys.user$ role\n"
      "                          where privs.grantee# = user$.user#\n"
      "                            and privs.privilege# = role.user#\n"
      "                            and role.name = :ROLE)\n      AND name = USER";
  struct Case {
    int line;
    std::string user;
    size_t rows;
  };
  for (const Case& k : {Case{__LINE__, granted, 1}, Case{__LINE__, other, 0}}) {
    SCOPED_TRACE(::testing::Message() << "line " << k.line);
    auto session = Login(k.user, password);
    auto program = oracle::Translate(check, session->GetCatalog(), session->Dialect());
    EXPECT_EQ(oracle::Run(*program, *session, {{"ROLE", Variant(role)}}).rows.rows.size(), k.rows);
  }
}

TEST_F(ServerUsers, RefusesBadNamesDuplicatesAndUnknownRoles) {
  const std::string user = Name("CARLOS"), role = Name("PAPEL");
  const std::string password = MadeUpPassword();
  dbside::CreateUser(*admin_, user, password);
  dbside::CreateRole(*admin_, role);
  struct Case {
    int line;
    std::function<void()> action;
    const char* code;
  };
  std::string lower = user;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::vector<Case> cases = {
      {__LINE__, [&] { dbside::CreateUser(*admin_, lower, password); }, "ORA-01920"},
      {__LINE__, [&] { dbside::CreateUser(*admin_, role, password); }, "ORA-01920"},
      {__LINE__, [&] { dbside::CreateRole(*admin_, user); }, "ORA-01920"},
      {__LINE__, [&] { dbside::CreateUser(*admin_, "A\"B", password); }, "ORA-00911"},
      {__LINE__, [&] { dbside::CreateUser(*admin_, "", password); }, "ORA-01935"},
      {__LINE__, [&] { dbside::CreateUser(*admin_, Name("BETO"), ""); }, "ORA-00988"},
      {__LINE__, [&] { dbside::GrantRole(*admin_, Name("NINGUEM"), role); }, "ORA-01917"},
      {__LINE__, [&] { dbside::GrantRole(*admin_, role, user); }, "ORA-01919"},
      {__LINE__, [&] { dbside::ChangePassword(*admin_, role, password); }, "ORA-01918"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << k.line);
    ExpectRefused(k.action, k.code);
  }
  // a role cannot log in
  ExpectRefused([&] { Login(role, password); }, "ORA-01017");
}

}  // namespace
