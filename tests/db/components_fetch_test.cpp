// Reading a query's rows as they are needed: the first rows show at Open
// without the rest being read, and everything that needs the other rows
// reads them, answering as if the whole result had been read at Open —
// across writes, COMMIT, ROLLBACK and DDL of the same session, and with an
// error in a row met only when a move reaches it.
#include <atomic>

#include "tests/db/components_fixture.h"

namespace {

constexpr int kRows = 1000;

class FetchTest : public ComponentsTest {
 protected:
  void SetUp() override {
    ComponentsTest::SetUp();
    if (IsSkipped()) return;
    // Rows 1..kRows, in the order a plain scan reads them.
    if (IsPostgres()) {
      conn_->Execute("INSERT INTO \"KORVA\".\"ITEM\" (\"ID\", \"NOME\", \"PRECO\", \"PEDIDO\") SELECT x, 'Item ' || x, "
                     "x, 10 FROM generate_series(1, " + std::to_string(kRows) + ") x",
                     {});
    } else {
      conn_->Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
                         std::to_string(kRows) +
                         ") INSERT INTO \"KORVA.ITEM\" (\"ID\", \"NOME\", \"PRECO\", \"PEDIDO\") SELECT x, "
                         "'Item ' || x, x, 10 FROM c",
                     {});
    }
  }

  std::unique_ptr<TQuery> OpenItems(const std::string& sql = "SELECT ID, NOME, PRECO FROM KORVA.ITEM") {
    auto q = MakeQuery("Q_Itens", sql);
    q->Open();
    return q;
  }

  // A second session on the same database, to see what was committed.
  Variant Committed(const std::string& engine_sql) {
    auto other = db_->Open();
    db::ResultSet rs = other->Query(engine_sql, {});
    return rs.rows.empty() ? Variant::Null() : rs.rows[0][0];
  }
  std::string ItemTable() const { return IsPostgres() ? "\"KORVA\".\"ITEM\"" : "\"KORVA.ITEM\""; }
};

// The rows the query's function was called for tell how far the engine read.
TEST_P(FetchTest, OpenReadsTheFirstRowsOnlyAndTheRestWhenNeeded) {
  if (IsPostgres()) GTEST_SKIP() << "a função C++ de contagem só roda no SQLite";
  static std::atomic<int> calls{0};
  calls = 0;
  conn_->RegisterRoutine({"KORVA.PKG_T.CONTA", 1, false, db::ColumnKind::Number,
                          [](db::Connection&, const std::vector<Variant>& args) -> Variant {
                            ++calls;
                            return args[0];
                          }});
  auto q = OpenItems("SELECT ID, NOME, KORVA.PKG_T.CONTA(ID) AS C FROM KORVA.ITEM");
  EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Item 1");
  EXPECT_LT(calls.load(), 100);
  EXPECT_FALSE(q->AllRecordsFetched());
  int n = 0;
  for (; !q->Eof() && n < 40; q->Next()) ++n;
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 41);
  EXPECT_LT(calls.load(), kRows);

  EXPECT_EQ(q->RecordCount(), kRows);
  EXPECT_EQ(calls.load(), kRows);
  EXPECT_EQ(q->RecNo(), 41);  // counting does not move
  EXPECT_TRUE(q->AllRecordsFetched());
}

// A query whose function writes (a sequence's NEXTVAL), outside a
// transaction: each row's write is committed as the row is read (as an
// Oracle cursor does), never held back by the open cursor.
TEST_P(FetchTest, WritesOfAQuerysFunctionsAreCommittedAsItsRowsAreRead) {
  if (IsPostgres()) GTEST_SKIP() << "no PostgreSQL a sequência não depende da transação";
  Ddl("CREATE SEQUENCE KORVA.SEQ_T");
  auto committed = [&] {
    return Committed("SELECT LAST_VALUE FROM \"SYS.SEQUENCES\" WHERE NAME LIKE '%SEQ_T'").AsInteger();
  };
  auto q = OpenItems("SELECT ID, KORVA.SEQ_T.NEXTVAL AS N FROM KORVA.ITEM WHERE ID <= 300");
  EXPECT_EQ(q->FieldByName("N")->AsInteger(), 1);
  EXPECT_GE(committed(), 1);
  EXPECT_LT(committed(), 300);
  q->Last();
  EXPECT_EQ(q->FieldByName("N")->AsInteger(), 300);
  EXPECT_EQ(committed(), 300);
}

// Each check on a freshly opened set, as a caller would meet it.
TEST_P(FetchTest, ALazySetAnswersAsTheWholeResultWould) {
  struct Case {
    const char* what;
    std::function<std::string(TQuery&)> run;
    std::string expected;
  };
  auto id = [](TQuery& q) { return q.FieldByName("ID")->AsString(); };
  const std::vector<Case> cases = {
      {"RecordCount", [](TQuery& q) { return std::to_string(q.RecordCount()); }, "1000"},
      {"Last", [&](TQuery& q) { q.Last(); return id(q) + (q.Eof() ? " eof" : ""); }, "1000 eof"},
      {"Locate far", [&](TQuery& q) { bool found = q.Locate("NOME", Variant("Item 900")); return std::to_string(found) + " " + id(q); },
       "1 900"},
      {"Locate missing", [&](TQuery& q) { bool found = q.Locate("ID", Variant(5000)); return std::to_string(found) + " " + id(q); },
       "0 1"},
      {"Lookup", [](TQuery& q) { return q.Lookup("ID", {Variant(777)}, "NOME").AsString(); }, "Item 777"},
      {"SetRecNo", [&](TQuery& q) { q.SetRecNo(500); return id(q) + " " + std::to_string(q.RecNo()); },
       "500 500"},
      {"MoveBy past the end", [&](TQuery& q) { int moved = q.MoveBy(5000); return std::to_string(moved) + " " + id(q) + (q.Eof() ? " eof" : ""); },
       "999 1000 eof"},
      {"Filter", [](TQuery& q) {
         q.SetFilter("PRECO > 990");
         q.SetFiltered(true);
         return std::to_string(q.RecordCount()) + " " + q.FieldByName("ID")->AsString();
       },
       "10 991"},
      {"Append", [&](TQuery& q) {
         q.Append();
         int rec = q.RecNo();
         q.Cancel();
         return std::to_string(rec);
       },
       "1001"},
      {"Refresh keeps the position", [&](TQuery& q) {
         q.SetRecNo(700);
         q.Refresh();
         return id(q);
       },
       "700"},
      {"grid row beyond the first", [](TQuery& q) {
         std::string name;
         q.ReadRecord(300, [&] { name = q.FieldByName("NOME")->AsString(); });
         return name + " " + std::to_string(q.RecNo());
       },
       "Item 300 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto q = OpenItems();
    EXPECT_EQ(c.run(*q), c.expected);
  }

  // Walking it all reads every row once, in order.
  auto q = OpenItems();
  int n = 0;
  long long sum = 0;
  for (q->First(); !q->Eof(); q->Next()) ++n, sum += q->FieldByName("ID")->AsInteger();
  EXPECT_EQ(n, kRows);
  EXPECT_EQ(sum, 1LL * kRows * (kRows + 1) / 2);
}

TEST_P(FetchTest, AFilterSetBeforeOpenAndCachedEditsSeeEveryRow) {
  auto q = MakeQuery("Q_Itens", "SELECT ID, NOME, PRECO FROM KORVA.ITEM");
  q->SetFilter("PRECO >= 995");
  q->SetFiltered(true);
  q->Open();
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 995);
  EXPECT_EQ(q->RecordCount(), 6);

  // Cached changes on rows read early, then the rest read: all kept in order.
  auto c = OpenItems();
  c->SetCachedUpdates(true);
  c->Edit();
  c->FieldByName("NOME")->SetAsString("Primeiro");
  c->Post();
  c->Next();
  c->Delete();
  EXPECT_EQ(c->FieldByName("ID")->AsInteger(), 3);
  EXPECT_TRUE(c->UpdatesPending());
  EXPECT_EQ(c->RecordCount(), kRows - 1);
  c->CancelUpdates();
  EXPECT_EQ(c->RecordCount(), kRows);
  c->First();
  EXPECT_EQ(c->FieldByName("NOME")->AsString(), "Item 1");
}

// Writes, COMMIT, ROLLBACK and DDL of the same session while a query has
// rows not read yet: its rows stay as they were at Open, and the writes are
// committed (or not) as without the open query.
TEST_P(FetchTest, WritesCommitRollbackAndDdlLeaveAnOpenSetAsItWasRead) {
  auto q = OpenItems();
  ASSERT_FALSE(q->AllRecordsFetched());

  // Outside a transaction a write commits at once, open query or not.
  Exec("UPDATE KORVA.ITEM SET NOME = 'Mudado' WHERE ID = 900");
  EXPECT_EQ(Committed("SELECT \"NOME\" FROM " + ItemTable() + " WHERE \"ID\" = 900").AsString(), "Mudado");

  // In a transaction: a change committed, another rolled back.
  auto q2 = OpenItems();
  database_->StartTransaction();
  auto q3 = OpenItems();
  Exec("UPDATE KORVA.ITEM SET NOME = 'Confirmado' WHERE ID = 800");
  database_->Commit();
  database_->StartTransaction();
  Exec("UPDATE KORVA.ITEM SET NOME = 'Desfeito' WHERE ID = 700");
  auto q4 = OpenItems();
  database_->Rollback();
  EXPECT_FALSE(database_->InTransaction());
  EXPECT_EQ(Committed("SELECT \"NOME\" FROM " + ItemTable() + " WHERE \"ID\" = 800").AsString(), "Confirmado");
  EXPECT_EQ(Committed("SELECT \"NOME\" FROM " + ItemTable() + " WHERE \"ID\" = 700").AsString(), "Item 700");

  // The table dropped under the open queries.
  conn_->Execute("DROP TABLE " + ItemTable(), {});

  auto name_of = [](TQuery& query, int id) {
    EXPECT_TRUE(query.Locate("ID", Variant(id)));
    return query.FieldByName("NOME")->AsString();
  };
  EXPECT_EQ(name_of(*q, 900), "Item 900");
  EXPECT_EQ(name_of(*q2, 800), "Item 800");
  EXPECT_EQ(name_of(*q3, 800), "Item 800");
  EXPECT_EQ(name_of(*q3, 900), "Mudado");
  EXPECT_EQ(name_of(*q4, 700), "Desfeito");  // read inside the transaction, as it was then
  EXPECT_EQ(q->RecordCount(), kRows);
  EXPECT_EQ(q4->RecordCount(), kRows);
}

// The same session reads other queries while one is open half read.
TEST_P(FetchTest, OtherQueriesRunWhileOneIsOpen) {
  auto q = OpenItems();
  auto again = OpenItems();  // the very same text
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.ITEM").AsInteger(), kRows);
  for (int i = 0; i < 100; ++i) again->Next();
  EXPECT_EQ(again->FieldByName("ID")->AsInteger(), 101);
  q->Last();
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), kRows);
  again->Close();
  again->Open();
  EXPECT_EQ(again->RecordCount(), kRows);
}

// Row 600 fails: Open shows the first rows; the error comes, named with the
// query, on the move that needs that row, and the set stays open and whole
// up to where it was read.
TEST_P(FetchTest, AnErrorInALaterRowSurfacesOnTheMoveThatReachesIt) {
  auto q = MakeQuery("Q_Itens", "SELECT ID, 1 / (ID - 600) AS X FROM KORVA.ITEM");
  ASSERT_NO_THROW(q->Open());
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);
  std::string message;
  int last_good = 0;
  try {
    for (; !q->Eof(); q->Next()) last_good = q->FieldByName("ID")->AsInteger();
  } catch (const EDatabaseError& e) {
    message = e.Message;
  }
  EXPECT_NE(message.find("ORA-01476"), std::string::npos) << message;
  EXPECT_NE(message.find("Q_Itens"), std::string::npos) << message;
  // The engine reads in batches on PostgreSQL: the error may come with the batch.
  if (IsPostgres()) EXPECT_LT(last_good, 600);
  else EXPECT_EQ(last_good, 599);
  EXPECT_GT(last_good, 32);
  EXPECT_TRUE(q->Active());
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), last_good);  // the failed move did not move
  EXPECT_EQ(q->RecordCount(), last_good);
  q->Next();
  EXPECT_TRUE(q->Eof());

  // Opened again, the error comes again at the same place.
  q->Close();
  q->Open();
  EXPECT_THROW(q->Last(), EDatabaseError);
}

INSTANTIATE_TEST_SUITE_P(Engines, FetchTest, engines::kEngines, engines::EngineCaseName);

}  // namespace
