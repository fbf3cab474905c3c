// The Oracle run-time functions as the translated SQL calls them: one table
// of SQL expression -> expected value (or expected Oracle error), run on a
// session whose clock is fixed at 15/03/2024 14:30:45; then sequences.
#include <gtest/gtest.h>

#include "platform/db/driver.h"
#include "platform/rtl/exceptions.h"
#include "tests/sqlite/sqlite_test_support.h"

using namespace sqlite_test;

namespace {

// One row of the tables below. RunCases evaluates the expression on the fixture's connection and
// compares the rendered result with the expected text, so values, NULL and errors all go through
// one string comparison.
struct Case {
  int line;
  // Pasted after SELECT, so it may be a comparison or a subquery in parentheses as well as a call.
  std::string expr;
  std::string expected;  // Render() of the value, or "ERR:" and the message's start
};

// An EDatabaseError becomes a string like any other result, so an unexpected error fails its own
// case and the loop goes on.
void RunCases(db::Connection& conn, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.expr);
    std::string got;
    try {
      got = Render(Scalar(conn, "SELECT " + c.expr));
    } catch (const EDatabaseError& e) {
      // The message is cut to the length the case gives after "ERR:". "ERR:ORA-01722" has 13
      // characters, so 9 are kept and only the code is compared; a longer expectation checks the
      // wording too. For an expected value of 4 characters or fewer, such as "3", the guard keeps
      // the unsigned subtraction from wrapping round.
      got = "ERR:" + e.Message.substr(0, c.expected.size() > 4 ? c.expected.size() - 4 : 0);
    }
    EXPECT_EQ(got, c.expected);
  }
}

// GoogleTest builds a new fixture for each test, so session changes such as another user or
// variable do not reach the next one.
class OracleFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    conn_ = OpenMemory();
    // The fraction is 52245 of 86400 seconds. Besides ora_sysdate, date parsing depends on this
    // clock: ora_to_date('10', 'DD') takes its month and year from it.
    conn_->Session().fixed_clock = 45366.6046875;  // 15/03/2024 14:30:45, a Friday
  }
  std::unique_ptr<db::Connection> conn_;
};

}  // namespace

// Positions and lengths count characters, not UTF-8 bytes: the second 'ça' in 'çaçaça' is at 3,
// though it starts at byte 4. A result with no characters is NULL, as in ora_trim('   '), while
// ora_concat skips NULL arguments and returns NULL only if nothing is left.
TEST_F(OracleFunctions, Text) {
  // A negative start counts from the end, and ora_instr then searches backwards: from -3 in
  // 'abcabc' it starts at position 4 and finds 'b' at 2. Fractional arguments are cut, so 2.7 and
  // 2.9 both act as 2. In ora_translate a character without a counterpart is dropped, which turns
  // 'a1b2' into '12'.
  RunCases(*conn_, {
      {__LINE__, "ora_concat('a', NULL, 'b')", "'ab'"},
      {__LINE__, "ora_concat(NULL, '')", "NULL"},
      {__LINE__, "ora_concat('x', 0.5, 3.0, -0.25)", "'x.53-.25'"},
      {__LINE__, "ora_concat(0.1 + 0.2, '|', 1e20, '|', 12.50)", "'.3|100000000000000000000|12.5'"},
      {__LINE__, "ora_substr('Ação Final', 1, 4)", "'Ação'"},
      {__LINE__, "ora_substr('abcdef', -3)", "'def'"},
      {__LINE__, "ora_substr('abcdef', 0, 2)", "'ab'"},
      {__LINE__, "ora_substr('abcdef', 2.7, 2.9)", "'bc'"},
      {__LINE__, "ora_substr('abc', 5)", "NULL"},
      {__LINE__, "ora_substr('abc', -5)", "NULL"},
      {__LINE__, "ora_substr('abc', 2, 0)", "NULL"},
      {__LINE__, "ora_substr(12345, 2, 3)", "'234'"},
      {__LINE__, "ora_instr('çaçaça', 'ça', 2)", "3"},
      {__LINE__, "ora_instr('abcabc', 'c', 1, 2)", "6"},
      {__LINE__, "ora_instr('abcabc', 'b', -1)", "5"},
      {__LINE__, "ora_instr('abcabc', 'b', -1, 2)", "2"},
      {__LINE__, "ora_instr('abcabc', 'b', -3)", "2"},
      {__LINE__, "ora_instr('abc', 'z')", "0"},
      {__LINE__, "ora_instr('abc', NULL)", "NULL"},
      {__LINE__, "ora_instr('abc', 'b', 1, 0)", "ERR:ORA-01428"},
      {__LINE__, "ora_length('São Paulo')", "9"},
      {__LINE__, "ora_length('')", "NULL"},
      {__LINE__, "ora_length(12.5)", "4"},
      {__LINE__, "ora_replace('a-b-c', '-')", "'abc'"},
      {__LINE__, "ora_replace('a-b', '-', 'ção')", "'açãob'"},
      {__LINE__, "ora_replace('--', '-')", "NULL"},
      {__LINE__, "ora_replace('abc', NULL, 'x')", "'abc'"},
      {__LINE__, "ora_translate('Ação', 'çã', 'ca')", "'Acao'"},
      {__LINE__, "ora_translate('a1b2', '0123456789ab', '0123456789')", "'12'"},
      {__LINE__, "ora_translate('abc', 'b', NULL)", "NULL"},
      {__LINE__, "ora_upper('ação é ñ')", "'AÇÃO É Ñ'"},
      {__LINE__, "ora_lower('ÁRVORE Ç')", "'árvore ç'"},
      {__LINE__, "ora_upper(NULL)", "NULL"},
      {__LINE__, "ora_lpad('7', 3, '0')", "'007'"},
      {__LINE__, "ora_lpad('abcdef', 3)", "'abc'"},
      {__LINE__, "ora_lpad('ab', 7, 'xy')", "'xyxyxab'"},
      {__LINE__, "ora_lpad('x', 0)", "NULL"},
      {__LINE__, "ora_lpad(NULL, 3, '0')", "NULL"},
      {__LINE__, "ora_rpad('ão', 4, '*')", "'ão**'"},
      {__LINE__, "ora_rpad('ação', 2)", "'aç'"},
      {__LINE__, "ora_trim('  a b  ')", "'a b'"},
      {__LINE__, "ora_trim('   ')", "NULL"},
      {__LINE__, "ora_ltrim('xxaxx', 'x')", "'axx'"},
      {__LINE__, "ora_rtrim('ação  ')", "'ação'"},
      {__LINE__, "ora_rtrim('abcçç', 'ç')", "'abc'"},
      {__LINE__, "ora_ltrim('000120', '0')", "'120'"},
  });
}

// The arithmetic cases compare inside SQL because the rendered value shows about ten digits and
// would hide a binary error: plain 4.1 - 4 gives 0.0999999999999996, which would still print as
// 0.1. Integers stay exact up to 9223372036854775807 and go over to floating point beyond it. The
// window case gives '0,1,0' because its frames sum to 0.1, 0.3 and 0.6, so the aggregate must also
// be able to drop a row that leaves the frame.
TEST_F(OracleFunctions, Numbers) {
  // Without FM a format keeps a column for the sign: 5 in '990.00' fills seven characters, and a
  // number that does not fit gives as many '#'. The fit is judged after rounding, so 999.996
  // overflows '990.99'. Rounding works on decimal digits, which makes 1.005 into 1.01 although its
  // binary value lies just below. In ora_greatest and ora_least the first argument sets the
  // comparison: (2, '10') compares numbers, ('10', 9) compares text.
  RunCases(*conn_, {
      {__LINE__, "ora_to_char(12)", "'12'"},
      {__LINE__, "ora_to_char(0.5)", "'.5'"},
      {__LINE__, "ora_to_char(-1.50)", "'-1.5'"},
      {__LINE__, "ora_to_char('abc')", "'abc'"},
      {__LINE__, "ora_to_char(NULL)", "NULL"},
      {__LINE__, "ora_to_char(5, '990.00')", "'   5.00'"},
      {__LINE__, "ora_trim(ora_to_char(5, '990.00'))", "'5.00'"},
      {__LINE__, "ora_to_char(1234.5, 'FM9G999D00')", "'1.234,50'"},
      {__LINE__, "ora_to_char(1234567.891, '999G999G990D00')", "'   1.234.567,89'"},
      {__LINE__, "ora_to_char(1234567.891, '999,999,990.00')", "'   1,234,567.89'"},
      {__LINE__, "ora_to_char(-5, '999')", "'  -5'"},
      {__LINE__, "ora_to_char(1000, '999')", "'####'"},
      {__LINE__, "ora_to_char(999.996, '990.99')", "'#######'"},
      {__LINE__, "ora_to_char(0.5, '9.99')", "'  .50'"},
      {__LINE__, "ora_to_char(0.5, '0.99')", "' 0.50'"},
      {__LINE__, "ora_to_char(0, '999')", "'   0'"},
      {__LINE__, "ora_to_char(1, 'FM9.99')", "'1.'"},
      {__LINE__, "ora_to_char(1.5, 'FM990.99')", "'1.5'"},
      {__LINE__, "ora_to_char(-12.345, 'FM999.00')", "'-12.35'"},
      {__LINE__, "ora_to_char(5, '000')", "' 005'"},
      {__LINE__, "ora_to_char(5, 'fm000')", "'005'"},
      {__LINE__, "ora_to_char(-5, 'S999')", "'  -5'"},
      {__LINE__, "ora_to_char(5, 'S999')", "'  +5'"},
      {__LINE__, "ora_to_char(-5, '999MI')", "'  5-'"},
      {__LINE__, "ora_to_char(-5, '999PR')", "'  <5>'"},
      {__LINE__, "ora_to_char(1.005, 'FM0.00')", "'1.01'"},
      {__LINE__, "ora_to_char(45366.5, 'DD/MM/YYYY HH24:MI')", "'15/03/2024 12:00'"},
      {__LINE__, "ora_to_number('1.5')", "1.5"},
      {__LINE__, "ora_to_number(' -12 ')", "-12"},
      {__LINE__, "ora_to_number('1,5')", "1.5"},
      {__LINE__, "ora_to_number('1.234,56', '9G999D99')", "1234.56"},
      {__LINE__, "ora_to_number('1e3')", "1000"},
      {__LINE__, "ora_to_number('+3')", "3"},
      {__LINE__, "ora_to_number('1.')", "1"},
      {__LINE__, "ora_to_number('-.5')", "-0.5"},
      {__LINE__, "ora_to_number('1e')", "ERR:ORA-01722"},
      {__LINE__, "ora_to_number('1.234', '9G999')", "1234"},
      {__LINE__, "ora_to_number('1,234.5', '9,999.9')", "1234.5"},
      {__LINE__, "ora_to_number('')", "NULL"},
      {__LINE__, "ora_to_number('abc')", "ERR:ORA-01722: invalid number"},
      {__LINE__, "ora_to_number('1.2.3')", "ERR:ORA-01722: invalid number"},
      {__LINE__, "ora_trunc(1.15, 2)", "1.15"},
      {__LINE__, "ora_trunc(-2.7)", "-2"},
      {__LINE__, "ora_trunc(1234.5, -2)", "1200"},
      {__LINE__, "ora_trunc('12.9')", "12"},
      {__LINE__, "ora_trunc('x')", "ERR:ORA-01722"},
      {__LINE__, "ora_round(2.5)", "3"},
      {__LINE__, "ora_round(-2.5)", "-3"},
      {__LINE__, "ora_round(1.005, 2)", "1.01"},
      {__LINE__, "ora_round(1234.5678, -2)", "1200"},
      {__LINE__, "ora_round(0.4)", "0"},
      {__LINE__, "ora_round(99.96, 1)", "100"},
      {__LINE__, "ora_round(0.05, 1)", "0.1"},
      {__LINE__, "ora_round(NULL, 1)", "NULL"},
      {__LINE__, "ora_trunc(45366.75, 'MM')", "45352"},
      {__LINE__, "ora_greatest(1, 3, 2)", "3"},
      {__LINE__, "ora_greatest(2, '10')", "10"},
      {__LINE__, "ora_least(2, '10')", "2"},
      {__LINE__, "ora_least('10', 9)", "'10'"},
      {__LINE__, "ora_greatest('b', 'abc')", "'b'"},
      {__LINE__, "ora_greatest(1, NULL)", "NULL"},
      {__LINE__, "ora_greatest(1, 'x')", "ERR:ORA-01722"},
      {__LINE__, "ora_to_num_cmp('12')", "12"},
      {__LINE__, "ora_to_num_cmp(' 1.5')", "1.5"},
      {__LINE__, "ora_to_num_cmp('12a')", "'12a'"},
      {__LINE__, "ora_to_num_cmp(5)", "5"},
      // decimal arithmetic: the binary error of + - * / does not show
      {__LINE__, "ora_sub(4.1, 4) = 0.1", "1"},
      {__LINE__, "ora_add(0.1, 0.2) = 0.3", "1"},
      {__LINE__, "ora_sub(0.3, 0.1) = 0.2", "1"},
      {__LINE__, "ora_mul(1.1, 1.1) = 1.21", "1"},
      {__LINE__, "ora_sub(123456789.123456, 123456789) = 0.123456", "1"},
      {__LINE__, "ora_sub(-4.1, -4) = -0.1", "1"},
      {__LINE__, "ora_mul(1e-30, 3) = 3e-30", "1"},
      {__LINE__, "ora_add(1e30, 1.1e30) = 2.1e30", "1"},
      {__LINE__, "ora_div(1, 3)", "0.3333333333"},
      {__LINE__, "ora_div(1, 3) = 0.333333333333333", "1"},
      {__LINE__, "ora_div(6, 3)", "2"},
      {__LINE__, "ora_div(7, 2)", "3.5"},
      {__LINE__, "ora_div(1, 0)", "ERR:ORA-01476"},
      {__LINE__, "ora_add(9223372036854775807, 0)", "9223372036854775807"},
      {__LINE__, "ora_mul(9223372036854775807, 2)", "1.844674407e+19"},
      {__LINE__, "ora_add('1,5', 1)", "2.5"},
      {__LINE__, "ora_add(NULL, 1)", "NULL"},
      {__LINE__, "ora_sub(1, '')", "NULL"},
      {__LINE__, "ora_mul('x', 1)", "ERR:ORA-01722"},
      {__LINE__, "(SELECT ora_sum(x) FROM (SELECT 0.1 x UNION ALL SELECT 0.2 UNION ALL SELECT NULL)) = 0.3", "1"},
      {__LINE__, "(SELECT ora_avg(x) FROM (SELECT 0.1 x UNION ALL SELECT 0.2)) = 0.15", "1"},
      {__LINE__, "(SELECT ora_sum(x) FROM (SELECT 9223372036854775807 x UNION ALL SELECT 1))", "9.223372037e+18"},
      {__LINE__, "(SELECT ora_sum(x) FROM (SELECT '1,5' x UNION ALL SELECT 2))", "3.5"},
      {__LINE__, "(SELECT ora_sum(x) FROM (SELECT NULL x))", "NULL"},
      {__LINE__, "(SELECT group_concat(s) FROM (SELECT ora_sum(x) OVER (ORDER BY x ROWS 1 PRECEDING) = 0.3 s "
                 "FROM (SELECT 0.1 x UNION ALL SELECT 0.2 UNION ALL SELECT 0.4)))", "'0,1,0'"},
  });
}

// Dates are day numbers with the time as the fraction, so 45366 is midnight on 15/03/2024. Names
// are padded to the longest one unless fm is given: 'SEXTA-FEIRA' gets two blanks to match the 13
// letters of 'SEGUNDA-FEIRA'. In parsing, a time left out means midnight, and a four-digit year is
// taken as written even under RR, hence 8841 for 1924.
TEST_F(OracleFunctions, Dates) {
  // Rounding goes up at noon for days, on the 16th for months and in July for years. Truncating by
  // 'D' goes back to Sunday the 10th, by 'IW' to Monday the 11th. ora_add_months keeps a month end
  // a month end, so 29/02/2024 plus one month is 31/03/2024. ora_months_between counts odd days in
  // 31sts: from 15/01 to 16/03 is 2 + 1/31, while two month ends are a whole number apart.
  RunCases(*conn_, {
      {__LINE__, "ora_to_char_date(45366.6046875)", "'15/03/2024'"},
      {__LINE__, "ora_to_char_date(45366.6046875, 'DD/MM/YYYY HH24:MI:SS')", "'15/03/2024 14:30:45'"},
      {__LINE__, "ora_to_char_date(45366.6046875, 'HH:MI AM')", "'02:30 PM'"},
      {__LINE__, "ora_to_char_date(45366.25, 'fmHH12 a.m.')", "'6 a.m.'"},
      {__LINE__, "ora_to_char_date(45366, 'DAY, DD \"de\" MONTH \"de\" YYYY')",
       "'SEXTA-FEIRA  , 15 de MARÇO     de 2024'"},
      {__LINE__, "ora_to_char_date(45366, 'fmDay, dd \"de\" month')", "'Sexta-feira, 15 de março'"},
      {__LINE__, "ora_to_char_date(45366, 'DY MON YY')", "'SEX MAR 24'"},
      {__LINE__, "ora_to_char_date(45366, 'D J Q WW DDD')", "'6 2460385 1 11 075'"},
      {__LINE__, "ora_to_char_date(45292, 'fmDD/MM/YYYY')", "'1/1/2024'"},
      {__LINE__, "ora_to_char_date(45366, 'XX')", "ERR:ORA-01821"},
      {__LINE__, "ora_to_char_date(NULL, 'DD')", "NULL"},
      {__LINE__, "ora_to_char_date(ora_sysdate(), 'DD/MM/YYYY HH24:MI:SS')", "'15/03/2024 14:30:45'"},
      {__LINE__, "ora_to_date('15/03/2024')", "45366"},
      {__LINE__, "ora_to_date('15/03/2024 14:30:45')", "45366.60469"},
      {__LINE__, "ora_to_date('1/2/2024')", "45323"},
      {__LINE__, "ora_to_date('2024-03-15', 'YYYY-MM-DD')", "45366"},
      {__LINE__, "ora_to_date('20240315143045', 'YYYYMMDDHH24MISS')", "45366.60469"},
      {__LINE__, "ora_to_char_date(45366.6046875, 'YYYYMMDD\"T\"HH24MISS')", "'20240315T143045'"},
      {__LINE__, "ora_to_date('15-MAR-24', 'DD-MON-RR')", "45366"},
      {__LINE__, "ora_to_date('15-mar-1924', 'DD-MON-RR')", "8841"},
      {__LINE__, "ora_to_date('15 de março de 2024', 'DD \"de\" MONTH \"de\" YYYY')", "45366"},
      {__LINE__, "ora_to_date('02:30 PM 15/03/2024', 'HH:MI AM DD/MM/YYYY')", "45366.60417"},
      {__LINE__, "ora_to_char_date(ora_to_date('10', 'DD'))", "'10/03/2024'"},
      {__LINE__, "ora_to_date('')", "NULL"},
      {__LINE__, "ora_to_date('15/03/2024', 'DD/MM/YYYY HH24:MI')", "45366"},
      {__LINE__, "ora_to_date('15/03')", "ERR:ORA-01840"},
      {__LINE__, "ora_to_date('32/01/2024')", "ERR:ORA-01847"},
      {__LINE__, "ora_to_date('29/02/2023')", "ERR:ORA-01847"},
      {__LINE__, "ora_to_date('15/13/2024')", "ERR:ORA-01843"},
      {__LINE__, "ora_to_date('15-XYZ-2024', 'DD-MON-YYYY')", "ERR:ORA-01843"},
      {__LINE__, "ora_to_date('ab/01/2024')", "ERR:ORA-01858"},
      {__LINE__, "ora_to_date('15/03/2024 25:00:00')", "ERR:ORA-01850"},
      {__LINE__, "ora_to_date('15/03/2024 10:61')", "ERR:ORA-01851"},
      {__LINE__, "ora_to_date('15/03/2024x', 'DD/MM/YYYY')", "ERR:ORA-01830"},
      {__LINE__, "ora_trunc_date(45366.6046875)", "45366"},
      {__LINE__, "ora_trunc_date(45366.6, 'YYYY')", "45292"},
      {__LINE__, "ora_to_char_date(ora_trunc_date(45366.6046875, 'HH'), 'HH24:MI:SS')", "'14:00:00'"},
      {__LINE__, "ora_to_char_date(ora_trunc_date(45366.6046875, 'MI'), 'HH24:MI:SS')", "'14:30:00'"},
      {__LINE__, "ora_to_char_date(ora_trunc_date(45366.6, 'D'))", "'10/03/2024'"},
      {__LINE__, "ora_to_char_date(ora_trunc_date(45366.6, 'IW'))", "'11/03/2024'"},
      {__LINE__, "ora_to_char_date(ora_trunc_date(45366.6, 'Q'))", "'01/01/2024'"},
      {__LINE__, "ora_trunc_date(45366.6, 'XX')", "ERR:ORA-01821"},
      {__LINE__, "ora_to_char_date(ora_round_date(45366.6046875))", "'16/03/2024'"},
      {__LINE__, "ora_to_char_date(ora_round_date(45366.6, 'MM'))", "'01/03/2024'"},
      {__LINE__, "ora_to_char_date(ora_round_date(45367, 'MM'))", "'01/04/2024'"},
      {__LINE__, "ora_to_char_date(ora_round_date(45366, 'YYYY'))", "'01/01/2024'"},
      {__LINE__, "ora_to_char_date(ora_round(45480, 'YYYY'))", "'01/01/2025'"},
      {__LINE__, "ora_to_char_date(ora_add_months(ora_to_date('31/01/2024'), 1))", "'29/02/2024'"},
      {__LINE__, "ora_to_char_date(ora_add_months(ora_to_date('29/02/2024'), 1))", "'31/03/2024'"},
      {__LINE__, "ora_to_char_date(ora_add_months(ora_to_date('30/04/2024'), 1))", "'31/05/2024'"},
      {__LINE__, "ora_to_char_date(ora_add_months(ora_to_date('15/03/2024'), -14))", "'15/01/2023'"},
      {__LINE__, "ora_to_char_date(ora_add_months(45366.6046875, 1), 'DD/MM/YYYY HH24:MI:SS')",
       "'15/04/2024 14:30:45'"},
      {__LINE__, "ora_to_char_date(ora_last_day(ora_to_date('10/02/2023')))", "'28/02/2023'"},
      {__LINE__, "ora_months_between(ora_to_date('31/03/2024'), ora_to_date('29/02/2024'))", "1"},
      {__LINE__, "ora_months_between(ora_to_date('15/03/2024'), ora_to_date('15/01/2024'))", "2"},
      {__LINE__, "ora_months_between(ora_to_date('16/03/2024'), ora_to_date('15/01/2024'))", "2.032258065"},
      {__LINE__, "ora_months_between(ora_to_date('15/01/2024'), ora_to_date('16/03/2024'))", "-2.032258065"},
      {__LINE__, "ora_add_months(NULL, 1)", "NULL"},
  });
}

// An empty CLOB is a value of length 0 and not NULL, unlike '', whose ora_length is NULL.
TEST_F(OracleFunctions, SessionAndLobs) {
  // Session variables are found under the context name and the parameter joined by a dot.
  conn_->Session().vars["USERENV.MODULE"] = Variant("Faturamento");
  RunCases(*conn_, {
      {__LINE__, "ora_user()", "'SYSTEM'"},
      {__LINE__, "ora_sys_context('USERENV', 'SESSION_USER')", "'SYSTEM'"},
      {__LINE__, "ora_sys_context('userenv', 'current_user')", "'SYSTEM'"},
      {__LINE__, "ora_sys_context('USERENV', 'MODULE')", "'Faturamento'"},
      {__LINE__, "ora_sys_context('USERENV', 'LANGUAGE')", "'BRAZILIAN PORTUGUESE_BRAZIL.AL32UTF8'"},
      {__LINE__, "ora_sys_context('USERENV', 'HOST') IS NOT NULL", "1"},
      {__LINE__, "ora_sys_context('USERENV', 'NADA')", "NULL"},
      {__LINE__, "ora_sys_context('OUTRO', 'SESSION_USER')", "NULL"},
      {__LINE__, "ora_empty_clob()", "blob[0]"},
      {__LINE__, "ora_empty_clob() IS NULL", "0"},
      {__LINE__, "ora_length(ora_empty_clob())", "0"},
  });
  // The user is read at each call, so the change shows in the next statement.
  conn_->Session().user = "KORVA";
  EXPECT_EQ(Render(Scalar(*conn_, "SELECT ora_sys_context('USERENV', 'CURRENT_SCHEMA')")), "'KORVA'");
}

// Two connections share one file to separate what is common from what is not: the counter is
// stored in the database, the current value belongs to the session.
TEST(OracleSequences, NextvalCurrvalAndMissing) {
  ScratchDir dir;
  const std::string path = dir.File("seq.db");
  auto a = db::OpenConnection({{"PATH", path}, {"CREATE", "1"}});
  // LAST_VALUE is the last number handed out, so the first draws give 0 + 1 = 1 and 100 + 10 =
  // 110.
  a->Execute("INSERT INTO \"SYS.SEQUENCES\"(NAME, LAST_VALUE, INCREMENT_BY) VALUES ('KORVA.SQ_NOTA', 0, 1),"
             " ('KORVA.SQ_DEZ', 100, 10)", {});
  auto b = db::OpenConnection({{"PATH", path}});

  EXPECT_EQ(Render(Scalar(*a, "SELECT ora_nextval('KORVA.SQ_NOTA')")), "1");
  EXPECT_EQ(Render(Scalar(*a, "SELECT ora_nextval('korva.sq_nota')")), "2");
  // The other connection continues the same counter and never repeats 1 or 2.
  EXPECT_EQ(Render(Scalar(*b, "SELECT ora_nextval('KORVA.SQ_NOTA')")), "3");
  EXPECT_EQ(Render(Scalar(*a, "SELECT ora_currval('KORVA.SQ_NOTA')")), "2");  // per session
  EXPECT_EQ(Render(Scalar(*a, "SELECT ora_nextval('KORVA.SQ_DEZ')")), "110");
  EXPECT_EQ(a->Session().currval["KORVA.SQ_DEZ"], 110);

  // One value per row when the statement draws from it row by row.
  a->Execute("CREATE TABLE T(ID NUMBER, NOME VARCHAR2(10)); INSERT INTO T(NOME) VALUES ('a'), ('b')", {});
  // The counter stands at 3, so the two rows must get 4 and 5; a function evaluated once for the
  // statement would give both the same number.
  a->Execute("UPDATE T SET ID = ora_nextval('KORVA.SQ_NOTA')", {});
  EXPECT_EQ(Render(Scalar(*a, "SELECT group_concat(ID) FROM (SELECT ID FROM T ORDER BY ID)")), "'4,5'");

  // The draw of 110 was made by the other session, so this one has no current value yet. The check
  // must come before this session's own draw below.
  EXPECT_EQ(ErrorOf(*b, "SELECT ora_currval('KORVA.SQ_DEZ')"),
            "ORA-08002: sequence KORVA.SQ_DEZ.CURRVAL is not yet defined in this session");
  EXPECT_EQ(ErrorOf(*b, "SELECT ora_nextval('KORVA.SQ_NADA')"), "ORA-02289: sequence does not exist");
  // Unqualified names are looked up in the session user's schema.
  b->Session().user = "KORVA";
  // SQ_DEZ resolves to KORVA.SQ_DEZ and goes on from 110 to 120.
  EXPECT_EQ(Render(Scalar(*b, "SELECT ora_nextval('SQ_DEZ')")), "120");
  EXPECT_EQ(Render(Scalar(*b, "SELECT ora_currval('SQ_DEZ')")), "120");
}
