// Oracle built-ins through the translator on each engine: masks of TO_CHAR /
// TO_DATE / TO_NUMBER, positions of SUBSTR / INSTR, padding and trimming to
// NULL, rounding half away from zero, MOD, day arithmetic, GREATEST with NULL
// and the session's USER / SYSDATE. Each case is one expression and the
// value it shows (dates as D<days>), or the error it raises.
#include "tests/oracle/run_fixture.h"

namespace {

// Evaluates single Oracle expressions on each engine and compares the text they show, or the error
// they raise, with a fixed answer. A table of cases feeds one loop that wraps each expression in a
// select from dual, runs it through the fixture's Rows and checks the one row that comes back. No
// tables are needed, as the expressions draw only on literals and on the session's fixed user and
// clock. A second test passes a date as a bind instead of a literal.
struct FunctionCase {
  int line;
  std::string expression;
  std::string shown;  // or "ERR:<part of the message>"
};

class OracleFunctions : public OracleRun {};

TEST_P(OracleFunctions, FollowOracle) {
  // Some answers worked out: '990.00' gives seven characters, six for the mask and one for the
  // sign, so 5 is padded with three blanks; 1000 overflows '999' and fills its four places with #.
  // to_date('1/2/2024') reads the day first, hence 1 February, D45323. 14:30 is 14.5 / 24 =
  // 0.604167 of a day. round(1.005, 2) must be 1.01, though the nearest double lies just under
  // 1.005 and would round to 1. instr on 'çaçaça' counts characters: the second 'ça' is at 3, not
  // at its UTF-8 byte position 4.
  const std::vector<FunctionCase> cases = {
      {__LINE__, "to_char(0.5)", ".5"},
      {__LINE__, "to_char(-1.50) || 'x'", "-1.5x"},
      {__LINE__, "to_char(-0.25) || '|' || to_char(100.10) || '|' || to_char(0)", "-.25|100.1|0"},
      {__LINE__, "to_char(5, '990.00')", "   5.00"},
      {__LINE__, "to_char(1234.5, 'FM9G999D00')", "1.234,50"},
      {__LINE__, "to_char(1000, '999')", "####"},
      {__LINE__, "to_char(-5, '999PR')", "  <5>"},
      {__LINE__, "to_char(5, 'fm000')", "005"},
      {__LINE__, "to_char(to_date('15/03/2024 14:30:45', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:MI:SS')",
       "15/03/2024 14:30:45"},
      {__LINE__, "to_char(to_date('15/03/2024 14:30', 'DD/MM/YYYY HH24:MI'), 'HH:MI AM')", "02:30 PM"},
      {__LINE__, "to_char(to_date('15/03/2024', 'DD/MM/YYYY'), 'fmDay, dd \"de\" month')", "Sexta-feira, 15 de março"},
      {__LINE__, "to_char(to_date('15/03/2024', 'DD/MM/YYYY'), 'DY MON YY')", "SEX MAR 24"},
      {__LINE__, "to_char(to_date('01/01/2024', 'DD/MM/YYYY'), 'fmDD/MM/YYYY')", "1/1/2024"},
      {__LINE__, "to_char(to_date('15/03/2024', 'DD/MM/YYYY'))", "15/03/2024"},
      {__LINE__, "to_char(to_date('05/03/2024 04:03:02', 'DD/MM/YYYY HH24:MI:SS'), 'HH24:MI:SS YYYYMMDD')",
       "04:03:02 20240305"},
      {__LINE__, "'[' || to_char(to_date('05/03/2024', 'DD/MM/YYYY'), 'dd/mm') || ']'", "[05/03]"},
      {__LINE__, "to_char(to_date('05/03/2024', 'DD/MM/YYYY'), ' ') || 'x'", " x"},
      {__LINE__, "to_date('1/2/2024')", "D45323"},
      {__LINE__, "to_date('15-MAR-24', 'DD-MON-RR')", "D45366"},
      {__LINE__, "to_date('15 de março de 2024', 'DD \"de\" MONTH \"de\" YYYY')", "D45366"},
      {__LINE__, "to_date('02:30 PM 15/03/2024', 'HH:MI AM DD/MM/YYYY') - to_date('15/03/2024')", "0.604167"},
      {__LINE__, "to_date('29/02/2023')", "ERR:ORA-01847"},
      {__LINE__, "to_date('15/13/2024')", "ERR:ORA-01843"},
      {__LINE__, "to_date('15/03/2024x', 'DD/MM/YYYY')", "ERR:ORA-01830"},
      {__LINE__, "to_number('1,5') * 2", "3"},
      {__LINE__, "to_number('1.234,56', '9G999D99')", "1234.56"},
      {__LINE__, "to_number('-.5')", "-0.5"},
      {__LINE__, "to_number('1.2.3')", "ERR:ORA-01722: invalid number"},
      {__LINE__, "to_number('12') + '3' + to_number('1,5', '9D9')", "16.5"},
      {__LINE__, "case when 1 = 0 then to_number('x') else 5 end", "5"},
      {__LINE__, "substr('abcdef', -3)", "def"},
      {__LINE__, "substr('abcdef', 0, 2)", "ab"},
      {__LINE__, "nvl(substr('abc', 2, 0), 'nulo')", "nulo"},
      {__LINE__, "substr(12345, 2, 3)", "234"},
      {__LINE__, "substr('abcdef', -6, 2) || '|' || nvl(substr('abcdef', -7, 2), 'nulo')", "ab|nulo"},
      {__LINE__, "substr('abcdef', 0.9, 2.9) || substr('abcdef', -1) || nvl(substr('abc', 4), 'nulo')", "abfnulo"},
      {__LINE__, "substr('NF-12', instr('NF-12', '-'), length('NF-12'))", "-12"},
      // the same with arguments that are expressions (the form that reads each once)
      {__LINE__, "substr('abc' || 'def', 0 - 6, 2) || '|' || nvl(substr('abc' || 'def', 0 - 7, 2), 'nulo')", "ab|nulo"},
      {__LINE__, "substr('abc' || 'def', 0 + 0.9, 2 + 0.9) || substr('abc' || 'def', 0 - 1) || nvl(substr('abc' || '', 2 + 2), 'nulo')",
       "abfnulo"},
      {__LINE__, "nvl(substr('abc' || '', 1 + 1, 0 + 0), 'nulo') || substr(12340 + 5, 1 + 1, 3)", "nulo234"},
      {__LINE__, "to_number('1,' || '5') * 2 + to_number('1.234,' || '56', '9G999D99')", "1237.56"},
      {__LINE__, "to_number('1.2' || '.3')", "ERR:ORA-01722: invalid number"},
      {__LINE__, "instr('çaçaça', 'ça', 2)", "3"},
      {__LINE__, "instr('abcabc', 'b', -1, 2)", "2"},
      {__LINE__, "instr('abc', 'z')", "0"},
      {__LINE__, "lpad('7', 3, '0') || rpad('a', 3, '.')", "007a.."},
      {__LINE__, "lpad('abcdef', 3)", "abc"},
      {__LINE__, "nvl(lpad('x', 0), 'nulo')", "nulo"},
      {__LINE__, "nvl(trim('   '), 'nulo')", "nulo"},
      {__LINE__, "ltrim('000120', '0')", "120"},
      {__LINE__, "nvl(replace('--', '-'), 'nulo') || replace('abc', null, 'x')", "nuloabc"},
      {__LINE__, "round(2.5) || ' ' || round(-2.5) || ' ' || round(1.005, 2) || ' ' || round(1234.5678, -2)",
       "3 -3 1.01 1200"},
      {__LINE__, "trunc(-2.7) || ' ' || trunc(1234.5, -2)", "-2 1200"},
      {__LINE__, "mod(-11, 4) || ' ' || mod(11, -4) || ' ' || mod(7, 0)", "-3 3 7"},
      {__LINE__, "nvl(greatest(1, null), -1) || ' ' || greatest(1, 3, 2) || ' ' || least('b', 'abc')", "-1 3 abc"},
      {__LINE__, "trunc(to_date('15/03/2024 14:00', 'DD/MM/YYYY HH24:MI'), 'MM')", "D45352"},
      {__LINE__, "add_months(to_date('31/01/2024'), 1)", "D45351"},
      {__LINE__, "last_day(to_date('10/02/2024'))", "D45351"},
      {__LINE__, "months_between(to_date('15/03/2024'), to_date('15/01/2024'))", "2"},
      {__LINE__, "to_date('15/03/2024') + 1.5", "D45367.5"},
      {__LINE__, "sysdate - trunc(sysdate)", "0.25"},
      {__LINE__, "user || '@' || sys_context('USERENV', 'SESSION_USER')", "ANA@ANA"},
      {__LINE__, "length('ação') || upper('ção')", "4ÇÃO"},
      {__LINE__, "decode(null, null, 'igual', 'diferente')", "igual"},
  };
  for (const FunctionCase& c : cases) {
    // The line number comes from __LINE__ in the table, so a failure points at its case and not at
    // this loop.
    SCOPED_TRACE("case at line " + std::to_string(c.line) + ": " + c.expression);
    try {
      std::vector<std::string> rows = Rows("select " + c.expression + " v from dual");
      // The row count is checked before rows[0] is read; a wrong count ends the whole test, while
      // the other checks let the loop go on.
      ASSERT_EQ(rows.size(), 1u);
      // A case that expects an error but returns a value fails here too, since its text can't
      // equal "ERR:...".
      EXPECT_EQ(rows[0], c.shown);
    } catch (const std::exception& e) {
      // rfind with position 0 tests for the prefix only. substr(4) drops "ERR:", and the rest may
      // stand anywhere in the message, so "ERR:ORA-01847" needs just the code to be present.
      if (c.shown.rfind("ERR:", 0) != 0) ADD_FAILURE() << e.what();
      else EXPECT_NE(std::string(e.what()).find(c.shown.substr(4)), std::string::npos) << e.what();
    }
  }
}

TEST_P(OracleFunctions, DateBindsWhereTheKindIsNotKnown) {
  // Translate gets the text without the parameters, so it can't know that :d is a date; to_char
  // has to settle that from the value at run time. 45000.75 is 15/03/2023 plus 18 hours.
  EXPECT_EQ(Rows("select to_char(:d, 'DD/MM/YYYY HH24:MI') a from dual", {{"D", Variant::FromDate(45000.75)}}),
            std::vector<std::string>{"15/03/2023 18:00"});
}

INSTANTIATE_TEST_SUITE_P(Engines, OracleFunctions, engines::kEngines, engines::EngineCaseName);

}  // namespace
