// The connection hand-over rows of KORVA.KORVA_SESSION carry passwords: they
// are private to the session that wrote them, read in n_value order and
// consumed by the delete of the same session.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "dbside/database_side.h"
#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"

namespace {

// Text is translated with the catalog and dialect of the connection it then runs on, so the
// connection passed in decides whose private rows a statement can see.
oracle::RunResult RunText(db::Connection& c, const std::string& text,
                          const std::map<std::string, Variant>& params = {}) {
  auto program = oracle::Translate(text, c.GetCatalog(), c.Dialect());
  return oracle::Run(*program, c, params);
}

TEST(HandOverRows, PrivateToTheWritingSessionAndConsumedInOrder) {
  dbside::InstallDatabaseSide();
  auto path = std::filesystem::temp_directory_path() /
              ("quillet_handover_" + std::to_string(::getpid()) + ".db");
  // CreateDatabase refuses an existing file, so a leftover under the same process id has to go
  // first.
  std::filesystem::remove(path);
  dbside::CreateDatabase(path.string(), false);
  auto host = db::OpenConnection({{"PATH", path.string()}});
  auto other = db::OpenConnection({{"PATH", path.string()}});

  const char* insert = "INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :c, :v)";
  // The N_VALUE numbers go in as 3, 1, 2, so insertion order cannot pass for the sorted order
  // checked below.
  RunText(*host, insert, {{"N", "*BDE*SERVER NAME"}, {"C", "srv"}, {"V", 3}});
  RunText(*host, insert, {{"N", "*BDE*USER NAME"}, {"C", "joao"}, {"V", 1}});
  RunText(*host, insert, {{"N", "*BDE*LANGUAGE"}, {"C", "2"}, {"V", 2}});
  // The name holds *BDE* but does not begin with it. LIKE treats the asterisk as a plain
  // character, so the pattern '*BDE*%' skips this row in both the select and the delete.
  RunText(*host, insert, {{"N", "X*BDE*NOT"}, {"C", "no"}, {"V", 0}});
  RunText(*host, insert, {{"N", "*BDE*NULL"}, {"C", ""}, {"V", 4}});

  const char* select = "SELECT * FROM KORVA.KORVA_SESSION WHERE NAME LIKE '*BDE*%' ORDER BY N_VALUE";
  EXPECT_TRUE(RunText(*other, select).rows.rows.empty()) << "another session sees the hand-over";

  auto rows = RunText(*host, select).rows;
  ASSERT_EQ(rows.rows.size(), 4u);
  std::vector<std::string> names;
  int name_col = -1, value_col = -1;
  for (size_t i = 0; i < rows.columns.size(); ++i) {
    if (rows.columns[i].name == "NAME") name_col = static_cast<int>(i);
    if (rows.columns[i].name == "C_VALUE") value_col = static_cast<int>(i);
  }
  // An index still at -1 would read outside the row, so a missing column stops the test here.
  ASSERT_GE(name_col, 0);
  ASSERT_GE(value_col, 0);
  for (auto& r : rows.rows) names.push_back(r[name_col].AsString());
  EXPECT_EQ(names, (std::vector<std::string>{"*BDE*USER NAME", "*BDE*LANGUAGE", "*BDE*SERVER NAME", "*BDE*NULL"}));
  // Row 3 is the one with N_VALUE 4: its empty string comes back as null, as in Oracle.
  EXPECT_TRUE(rows.rows[3][value_col].IsNull());

  RunText(*host, "delete korva.korva_session where name like '*BDE*%'");
  EXPECT_TRUE(RunText(*host, select).rows.rows.empty());
  // Five rows went in and the delete took four; X*BDE*NOT is the one left.
  EXPECT_EQ(RunText(*host, "SELECT COUNT(*) N FROM KORVA.KORVA_SESSION").rows.rows.at(0).at(0).AsInteger(), 1);

  // Both connections close before the database file and its SQLite companion files are removed.
  host.reset();
  other.reset();
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
