// Database users: login through the driver with the right and a wrong
// password, role grants as the system's role check reads them, and the rules
// on names and passwords. Test passwords are made up per test, never fixed.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dbside_fixture.h"

namespace dbside_test {
namespace {

// Checks database users from creation to login, role grants, password changes and refused
// requests. An owner connection prepares the accounts, and the login tests then open new sessions
// on the same path, so an account has to be stored in the database and not in the connection that
// made it. Refusals are recognised by the ORA code that starts the message. A test keeps its
// generated password in a variable, because another call to the generator draws a new number.
class UsersTest : public DatabaseTest {
 protected:
  // A throw-away password, different on every run.
  static std::string MadeUpPassword() { return "t" + std::to_string(::getpid()) + "x" + std::to_string(rand()); }
};

// The name is given as "maria" but found and logged in as MARIA, so creation folds it to upper
// case.
TEST_F(UsersTest, CreatedUserLogsInWithItsPasswordOnly) {
  const std::string path = Database();
  const std::string password = MadeUpPassword();
  {
    auto owner = Open(path);
    dbside::CreateUser(*owner, "maria", password);
    // Only the salted hash is kept.
    const auto row = owner->Query("SELECT \"PASSWORD\", \"SALT\", \"TYPE#\" FROM \"SYS.USER$\" WHERE \"NAME\" = 'MARIA'", {});
    ASSERT_EQ(1u, row.rows.size());
    EXPECT_NE(password, row.rows[0][0].AsString());
    EXPECT_FALSE(row.rows[0][1].IsNull());
    // In Oracle's user$ table, type 1 is a user and type 0 a role; both kinds share the table.
    EXPECT_EQ(1, row.rows[0][2].AsInteger());
  }
  auto session = db::OpenConnection({{"PATH", path}, {"USER NAME", "MARIA"}, {"PASSWORD", password}});
  EXPECT_EQ("MARIA", session->Session().user);
  try {
    db::OpenConnection({{"PATH", path}, {"USER NAME", "MARIA"}, {"PASSWORD", password + "y"}});
    ADD_FAILURE() << "a wrong password was accepted";
  } catch (const EDatabaseError& e) {
    // Position 0 means that the message begins with the code; a code further on in the text, or
    // none, fails.
    EXPECT_EQ(0u, e.Message.find("ORA-01017")) << e.Message;
  }
}

TEST_F(UsersTest, GrantedRoleIsSeenByTheRoleCheck) {
  const std::string path = Database();
  const std::string password = MadeUpPassword();
  {
    auto owner = Open(path);
    dbside::CreateUser(*owner, "JOAO", password);
    // ANA gets the same password and no grant, so the role is the only difference between the two
    // sessions compared below.
    dbside::CreateUser(*owner, "ANA", password);
    dbside::GrantRole(*owner, "joao", "KORVA_USER");
    dbside::GrantRole(*owner, "joao", "KORVA_USER");  // again: no change
    EXPECT_EQ(1, Scalar(*owner, "SELECT COUNT(*) FROM \"SYS.SYSAUTH$\"").AsInteger());
  }
  // A grant links two rows of user$: grantee# is the number of the user and privilege# the number
  // of the role. USER is the name of the session, so the query returns one row when the logged-in
  // user holds the role and none otherwise.
  const std::string check =
      "SELECT name USERNAME, user# USER_ID\n    FROM sys.user$\n"
      "    WHERE exists (select * from sys.sysauth$ privs, sys.user$ role\n"
      "                          where privs.grantee# = user$.user#\n"
      "                            and privs.privilege# = role.user#\n"
      "                            and role.name = :ROLE)\n      AND name = USER";
  struct Case {
    int line;
    const char* user;
    size_t rows;
  };
  for (const Case& k : {Case{__LINE__, "JOAO", 1}, Case{__LINE__, "ANA", 0}}) {
    SCOPED_TRACE(::testing::Message() << "line " << k.line);
    auto s = db::OpenConnection({{"PATH", path}, {"USER NAME", k.user}, {"PASSWORD", password}});
    EXPECT_EQ(k.rows, Ora(*s, check, {{"ROLE", Variant("KORVA_USER")}}).rows.rows.size());
  }
}

// Users and roles share one set of names, so creating KORVA_USER fails as a duplicate, just as
// "carlos" does once folded to CARLOS. The kinds still differ: CARLOS cannot be granted as a role,
// and KORVA_USER has no password to change.
TEST_F(UsersTest, RefusesBadNamesDuplicatesAndUnknownRoles) {
  auto owner = Open(Database(false));
  const std::string password = MadeUpPassword();
  dbside::CreateUser(*owner, "CARLOS", password);
  struct Case {
    int line;
    std::function<void()> action;
    const char* code;
  };
  const std::vector<Case> cases = {
      {__LINE__, [&] { dbside::CreateUser(*owner, "carlos", password); }, "ORA-01920"},
      {__LINE__, [&] { dbside::CreateUser(*owner, "KORVA_USER", password); }, "ORA-01920"},
      {__LINE__, [&] { dbside::CreateUser(*owner, "", password); }, "ORA-01935"},
      {__LINE__, [&] { dbside::CreateUser(*owner, "1ABC", password); }, "ORA-00911"},
      {__LINE__, [&] { dbside::CreateUser(*owner, "A'B", password); }, "ORA-00911"},
      {__LINE__, [&] { dbside::CreateUser(*owner, "BETO", ""); }, "ORA-00988"},
      {__LINE__, [&] { dbside::GrantRole(*owner, "NINGUEM", "KORVA_USER"); }, "ORA-01917"},
      {__LINE__, [&] { dbside::GrantRole(*owner, "CARLOS", "CARLOS"); }, "ORA-01919"},
      {__LINE__, [&] { dbside::ChangePassword(*owner, "KORVA_USER", password); }, "ORA-01918"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << k.line);
    try {
      k.action();
      // Records the failure without throwing, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(0u, e.Message.find(k.code)) << e.Message;
    }
  }
}

TEST_F(UsersTest, ChangedPasswordReplacesTheOldOne) {
  const std::string path = Database(false);
  const std::string first = MadeUpPassword();
  // Built from the first password, so the two are certain to differ.
  const std::string second = first + "2";
  {
    auto owner = Open(path);
    dbside::CreateUser(*owner, "PAULO", first);
    dbside::ChangePassword(*owner, "paulo", second);
  }
  EXPECT_NO_THROW(db::OpenConnection({{"PATH", path}, {"USER NAME", "PAULO"}, {"PASSWORD", second}}));
  // The old password must stop working; a change that only added the new one would fail here.
  EXPECT_THROW(db::OpenConnection({{"PATH", path}, {"USER NAME", "PAULO"}, {"PASSWORD", first}}),
               EDatabaseError);
}

}  // namespace
}  // namespace dbside_test
