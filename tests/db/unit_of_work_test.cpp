// The unit of work on each engine: where it runs (its own transaction or a
// savepoint of the open one), what Commit keeps and what a failure undoes,
// for both scopes, with and without a form holding the transaction; a bulk
// of saves all or nothing; a statement that ends the transaction itself.
#include <optional>

#include "platform/db/unit_of_work.h"
#include "tests/db/components_fixture.h"

namespace {

class UnitOfWorkTest : public ComponentsTest {
 protected:
  int Count(int id) {
    return static_cast<int>(Scalar("SELECT COUNT(*) FROM KORVA.ITEM WHERE ID = " + std::to_string(id)).AsInteger());
  }
  void Insert(int id) { Exec("INSERT INTO KORVA.ITEM (ID, NOME) VALUES (" + std::to_string(id) + ", 'x')"); }
  // "caller unit" as 0/1 each: which of the rows 1 (the caller's) and 2
  // (the unit's) are there.
  std::string Rows() { return std::to_string(Count(1)) + std::to_string(Count(2)); }
};

TEST_P(UnitOfWorkTest, WhereItRunsAndWhatItKeeps) {
  struct Case {
    int line;
    bool open;    // the caller has a transaction open with its row 1 in it
    bool held;    // a form holds the session's transactions
    TUnitScope scope;
    bool fails;   // the unit's second statement fails (duplicate key)
    bool in_transaction_after;
    std::string rows_after;    // right after the unit
    std::string rows_durable;  // after the caller's transaction is rolled back
  };
  const TUnitScope own = TUnitScope::Own, session = TUnitScope::Session;
  const Case cases[] = {
      {__LINE__, false, false, own, false, false, "01", "01"},
      {__LINE__, false, false, own, true, false, "00", "00"},
      {__LINE__, false, true, session, false, false, "01", "01"},
      // A savepoint of the caller's transaction: nothing of it is ended.
      {__LINE__, true, false, own, false, true, "11", "00"},
      {__LINE__, true, false, own, true, true, "10", "00"},
      // The framework's save commits or rolls back the caller's work too...
      {__LINE__, true, false, session, false, false, "11", "11"},
      {__LINE__, true, false, session, true, false, "00", "00"},
      // ...unless a form holds the transaction.
      {__LINE__, true, true, session, false, true, "11", "00"},
      {__LINE__, true, true, session, true, true, "10", "00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    Exec("DELETE FROM KORVA.ITEM");
    std::optional<TTransactionHold> hold;
    if (c.held) hold.emplace(*database_);
    if (c.open) {
      database_->StartTransaction();
      Insert(1);
    }
    try {
      TUnitOfWork unit(*database_, c.scope);
      EXPECT_EQ(!c.open, unit.OwnTransaction());
      Insert(2);
      if (c.fails) Insert(2);
      unit.Commit();
      EXPECT_FALSE(c.fails);
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(c.fails) << e.Message;
    }
    EXPECT_EQ(c.in_transaction_after, database_->InTransaction());
    EXPECT_EQ(c.rows_after, Rows());
    database_->Rollback();
    EXPECT_EQ(c.rows_durable, Rows());
  }
}

// Saves in a loop inside one unit: none of them ends the transaction (not
// even the framework's, with nobody holding it), and a failure of the last
// undoes them all while the caller's work stays.
TEST_P(UnitOfWorkTest, ABulkOfSavesIsAllOrNothing) {
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "not held");
    Exec("DELETE FROM KORVA.ITEM");
    std::optional<TTransactionHold> hold;
    if (held) hold.emplace(*database_);
    database_->StartTransaction();
    Insert(1);
    for (bool fails : {true, false}) {
      SCOPED_TRACE(fails ? "the last save fails" : "every save succeeds");
      try {
        TUnitOfWork bulk(*database_);
        for (int id : {10, 11, 12, fails ? 10 : 13}) {
          TUnitOfWork save(*database_, TUnitScope::Session);
          Insert(id);
          save.Commit();
          EXPECT_TRUE(database_->InTransaction());
        }
        bulk.Commit();
        EXPECT_FALSE(fails);
      } catch (const EDatabaseError& e) {
        EXPECT_TRUE(fails) << e.Message;
      }
      EXPECT_TRUE(database_->InTransaction());
      EXPECT_EQ(1, Count(1));
      EXPECT_EQ(fails ? 0 : 4, Scalar("SELECT COUNT(*) FROM KORVA.ITEM WHERE ID >= 10").AsInteger());
    }
    database_->Rollback();
  }
}

// A block of the work that commits ends the unit's transaction: Commit has
// nothing left to do, nor has the unit left without it.
TEST_P(UnitOfWorkTest, WorkThatCommitsItselfLeavesNothingToEnd) {
  for (bool commit : {true, false}) {
    SCOPED_TRACE(commit ? "committed" : "left");
    Exec("DELETE FROM KORVA.ITEM");
    {
      TUnitOfWork unit(*database_);
      Insert(2);
      Exec("BEGIN UPDATE KORVA.ITEM SET NOME = 'y' WHERE ID = 2; COMMIT; END;");
      EXPECT_FALSE(database_->InTransaction());
      if (commit) unit.Commit();
    }
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ("01", Rows());
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, UnitOfWorkTest, engines::kEngines, engines::EngineCaseName);

}  // namespace
