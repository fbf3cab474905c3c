// Hostile statements: each gives an error or a result, never a crash. Deep
// nesting is refused with its line and column; long flat chains of AND / OR
// still run; numbers out of range fail as Oracle's do. The translator also
// survives the deepest statement it accepts on a small thread stack.
#include <pthread.h>

#include <functional>

#include "platform/rtl/exceptions.h"
#include "tests/oracle/fake_catalog.h"
#include "tests/oracle/run_fixture.h"

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * n);
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// "select <open>^n <core> <close>^n from dual"
std::string Nested(const std::string& open, const std::string& core, const std::string& close, int n) {
  return "select " + Repeat(open, n) + core + Repeat(close, n) + " x from dual";
}

std::string Chain(const std::string& term, const std::string& op, int n) {
  std::string out = term;
  out.reserve((term.size() + op.size()) * n);
  for (int i = 1; i < n; ++i) out += op + term;
  return out;
}

struct Hostile {
  int line;
  std::string oracle;
  std::string error;               // part of the message, or empty when it runs
  std::vector<std::string> rows;   // when it runs
};

// The limits met are SQLite's (its parser stack, REAL overflow).
class OracleHostile : public OracleRun {};

TEST_P(OracleHostile, GivesAnErrorOrAResultNeverACrash) {
  const std::string too_deep = "aninhamento com mais de 200 níveis";
  const std::vector<Hostile> cases = {
      {__LINE__, Nested("(", "1", ")", 10000), too_deep, {}},
      {__LINE__, Nested("nvl(", "1", ", 2)", 5000), too_deep, {}},
      {__LINE__, Nested("(select ", "1", " from dual)", 1200), too_deep, {}},
      {__LINE__, "select * from " + Repeat("(select * from ", 1000) + "dual" + Repeat(")", 1000), too_deep, {}},
      {__LINE__, "select 1 x from dual where " + Repeat("not ", 10000) + "1 = 1", too_deep, {}},
      {__LINE__, "select " + Repeat("- ", 10000) + "1 x from dual", too_deep, {}},
      {__LINE__, "select " + Chain("2", " * 1 - ", 5000) + " x from dual", too_deep, {}},
      {__LINE__, "select " + Chain("1", " / ", 5000) + " x from dual", too_deep, {}},
      {__LINE__, Repeat("BEGIN ", 1000) + "NULL;" + Repeat(" END;", 1000), too_deep, {}},
      // long flat chains are one level each
      {__LINE__, "select 1 x from dual where " + Chain("1 = 1", " and ", 50000), "", {"1"}},
      {__LINE__, "select " + Chain("1", " + ", 100000) + " x from dual", "", {"100000"}},
      {__LINE__, "select " + Chain("1", " * ", 50000) + " x from dual", "", {"1"}},
      {__LINE__, "select length(" + Chain("'ab'", " || ", 50000) + ") x from dual", "", {"100000"}},
      {__LINE__, "select 1 + 2 * 3 - 4 + 5 + 6 || 7 || 8 x, sysdate + 1 + 2 - sysdate d from dual", "",
       {"1478|3"}},
      {__LINE__, "select 1 x from dual where " + Chain("1 = 2", " or ", 50000) + " or 2 = 2", "", {"1"}},
      {__LINE__, "select count(*) x from dual where 7 in (" + Chain("1", ", ", 20000) + ", 7)", "", {"1"}},
      {__LINE__, Nested("(", "1", ")", 150), "", {"1"}},
      {__LINE__, Nested("nvl(", "1", ", 2)", 30), "", {"1"}},
      // accepted by the translator, past the engine's parser stack
      {__LINE__, Nested("nvl(", "1", ", 2)", 150), "parser stack overflow", {}},
      // copies made by DECODE and TRIM do not multiply with nesting
      {__LINE__, Nested("decode(", "1", ", 1, 2, 3, 4)", 60), "grande demais", {}},
      {__LINE__, Nested("trim(both ", "'a'", " from 'b')", 60), "grande demais", {}},
      // numbers
      {__LINE__, "select 1/0 x from dual", "ORA-01476: divisor is equal to zero", {}},
      {__LINE__, "select 1e400 x from dual", "ORA-01426: numeric overflow", {}},
      {__LINE__, "select power(10, 400) x from dual", "ORA-01426: numeric overflow", {}},
      {__LINE__, "select to_char(1e308 * 10) x from dual", "ORA-01426: numeric overflow", {}},
      {__LINE__, "select -1e308 - 1e308 x from dual", "ORA-01426: numeric overflow", {}},
      {__LINE__, "select sum(v) x from (select 1e308 v from dual union all select 1e308 from dual)",
       "ORA-01426: numeric overflow", {}},
      {__LINE__, "select mod(-9223372036854775808, -1) a, mod(-11, 4) b, mod(11, -4) c, mod(7, 0) d, "
                 "mod(5.5, 0.1) e, power(2, 10) f, power(2, -1) g from dual", "", {"0|-3|3|7|0|1024|0.5"}},
      // text the lexer or parser cannot read
      {__LINE__, "select 'sem fim from dual", "", {}},
      {__LINE__, "select \"sem fim from dual", "", {}},
      {__LINE__, "select 1 x from dual /* sem fim", "", {}},
      {__LINE__, "", "", {}},
      {__LINE__, std::string("select 1 x\0 from dual", 21), "", {}},
      {__LINE__, "select " + Repeat("a", 100000) + " from dual", "", {}},
      {__LINE__, Repeat(")", 1000), "", {}},
      {__LINE__, "select 1 x from dual " + Repeat("union all select 1 from dual ", 2000), "", {}},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    try {
      std::vector<std::string> rows = Rows(c.oracle);
      if (!c.error.empty() || c.rows.empty()) ADD_FAILURE() << "ran, giving " << rows.size() << " rows";
      else EXPECT_EQ(rows, c.rows);
    } catch (const std::exception& e) {
      // an empty expectation with no rows: any clean error will do
      if (!c.rows.empty()) ADD_FAILURE() << e.what();
      else EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, OracleHostile, ::testing::Values(engines::Engine::Sqlite), engines::EngineCaseName);

TEST(OracleNesting, RefusalNamesLineAndColumn) {
  FakeCatalog cat;
  try {
    oracle::Translate("select 1 x\n  from dual\n where 1 = " + Repeat("(", 300) + "1" + Repeat(")", 300), cat,
                      "sqlite");
    ADD_FAILURE();
  } catch (const ESqlTranslateError& e) {
    EXPECT_NE(e.Message.find("aninhamento com mais de 200 níveis (linha 3, coluna 211)"), std::string::npos)
        << e.Message;
    EXPECT_EQ(e.Line, 3);
    EXPECT_EQ(e.Column, 211);  // the parenthesis one level too deep
  }
}

// Runs fn on a thread with a 1 MB stack (an eighth of the usual 8 MB; the
// deepest statements take about half of it). AddressSanitizer's red zones
// make every frame several times larger: that build gives the usual 8 MB.
void OnSmallStack(const std::function<void()>& fn) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr size_t kStack = 8 * 1024 * 1024;
#else
  constexpr size_t kStack = 1024 * 1024;
#endif
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStack);
  pthread_t thread;
  auto body = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&fn)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

// Each shape nested one level more until refused: the deepest accepted one
// went through every pass and the generator.
TEST(OracleNesting, DeepestAcceptedStatementsTranslateOnASmallStack) {
  FakeCatalog cat;
  const std::vector<std::function<std::string(int)>> shapes = {
      [](int n) { return Nested("(", "1", ")", n); },
      [](int n) { return Nested("nvl(", "1", ", 2)", n); },
      [](int n) { return Nested("decode(", "1", ", 1, 2)", n); },
      [](int n) { return Nested("(select ", "1 + 1", " from dual)", n); },
      [](int n) { return "select * from " + Repeat("(select * from ", n) + "dual" + Repeat(")", n); },
      [](int n) { return "select 1 x from dual where " + Repeat("exists (select 1 from dual where ", n) + "1 = 1" +
                         Repeat(")", n); },
      [](int n) { return "select 1 x from dual where " + Repeat("(1 = 1 and ", n) + "1 = 1" + Repeat(")", n); },
      [](int n) { return "select " + Chain("1 + 1", " - ", n) + " || 'a' x from dual"; },
      [](int n) { return Repeat("BEGIN IF SQL%FOUND THEN ", n) + "NULL;" + Repeat(" END IF; END;", n); },
  };
  for (size_t i = 0; i < shapes.size(); ++i) {
    SCOPED_TRACE("shape " + std::to_string(i));
    int deepest = 0;
    std::string last_error;
    OnSmallStack([&] {
      for (int n = 1; n <= 1000; ++n) {
        try {
          oracle::Translate(shapes[i](n), cat, "sqlite");
          deepest = n;
        } catch (const ESqlTranslateError& e) {
          last_error = e.Message;
          return;
        }
      }
    });
    EXPECT_GE(deepest, 40);
    EXPECT_NE(last_error.find("aninhamento"), std::string::npos) << last_error;
  }
}

}  // namespace
