// The names the database helpers put into SQL text: which pass the plain
// identifier check, the lookup statement built from them, and the refusals
// as the lookups and the configuration reader raise them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/db_names.h"
#include "dbhelpers_fixture.h"

namespace {

using helpers_test::MessageOf;
using namespace dbhelpers;

// Used by both tables below: `name` is a single identifier in the first and a whole column list in
// the second, and `plain` tells whether it must be accepted.
struct NameCase {
  int line;
  std::string name;
  bool plain;
};

// Each part must start with an ASCII letter and may go on with letters, digits, _, $ or #, with at
// most one dot between two parts. Spaces are not trimmed here, so " ENTIDADE" is refused.
TEST(PlainSqlName, AcceptsIdentifiersWithOneSchemaDotOnly) {
  // The last row passes an explicit length of 3, because a plain literal would end at the zero
  // byte and reach the check as the valid name "A".
  const std::vector<NameCase> cases = {
      {__LINE__, "ENTIDADE", true},
      {__LINE__, "korva_ven.entidade", true},
      {__LINE__, "SYS.USER$", true},
      {__LINE__, "USER#", true},
      {__LINE__, "A1_$#", true},
      {__LINE__, "", false},
      {__LINE__, "a.b.c", false},
      {__LINE__, "t;drop", false},
      {__LINE__, "t--", false},
      {__LINE__, "t/*", false},
      {__LINE__, "\"ENTIDADE\"", false},
      {__LINE__, "'x'", false},
      {__LINE__, " ENTIDADE", false},
      {__LINE__, "ENTIDADE ", false},
      {__LINE__, "A B", false},
      {__LINE__, "A\tB", false},
      {__LINE__, ".ENTIDADE", false},
      {__LINE__, "KORVA.", false},
      {__LINE__, "1ABC", false},
      {__LINE__, "_ABC", false},
      {__LINE__, "KORVA._X", false},
      {__LINE__, "A,B", false},
      {__LINE__, "COUNT(*)", false},
      {__LINE__, "NOMÉ", false},
      {__LINE__, std::string("A\0B", 3), false},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(c.plain, IsPlainSqlName(c.name)) << "line " << c.line << ": '" << c.name << "'";
  }
}

// A list is either a lone star or names separated by commas, with blanks allowed around each
// entry. Mixing the two, leaving an entry empty or adding an alias as in "NOME X" is refused.
TEST(PlainSqlName, ColumnListsTakeStarOrPlainNames) {
  const std::vector<NameCase> cases = {
      {__LINE__, "*", true},
      {__LINE__, " * ", true},
      {__LINE__, "NOME", true},
      {__LINE__, "NOME, CIDADE ,UF", true},
      {__LINE__, "E.NOME", true},
      {__LINE__, "", false},
      {__LINE__, "NOME,", false},
      {__LINE__, ",NOME", false},
      {__LINE__, "NOME, *", false},
      {__LINE__, "NOME; DELETE", false},
      {__LINE__, "(SELECT 1)", false},
      {__LINE__, "NOME X", false},
  };
  for (const NameCase& c : cases) {
    // The check reports by raising an exception, so an empty message stands for acceptance. The
    // second argument is the role that appears in the error text.
    const std::string message = MessageOf([&] { CheckSqlColumnList(c.name, "campo"); });
    EXPECT_EQ(c.plain ? "" : "Nome de campo inválido: '" + c.name + "'", message)
        << "line " << c.line;
  }
}

// The statement comes back as separate lines, with the key as parameter :1 and never as text. The
// parentheses around the condition keep an OR inside it from widening the key test, since AND
// binds tighter than OR.
TEST(LookupStatement, ConditionAddsASecondLineOnlyWhenGiven) {
  EXPECT_EQ((std::vector<std::string>{"SELECT NOME FROM KORVA_VEN.ENTIDADE WHERE CODIGO = :1"}),
            LookupStatement("KORVA_VEN.ENTIDADE", "NOME", "CODIGO", ""));
  EXPECT_EQ((std::vector<std::string>{"SELECT NOME, UF FROM KORVA_VEN.ENTIDADE WHERE CODIGO = :1",
                                      "AND (ATIVO = 1)"}),
            LookupStatement("KORVA_VEN.ENTIDADE", "NOME, UF", "CODIGO", "ATIVO = 1"));
}

// Each row has one bad name and leaves the others valid, so the message must point at the right
// role: table, column or key. An empty key is refused too.
TEST(LookupStatement, RefusesEachBadNameByItsRole) {
  struct Case {
    int line;
    std::string tabela, campo, chave, expected;
  };
  const std::vector<Case> cases = {
      {__LINE__, "x; drop", "NOME", "ID", "Nome de tabela inválido: 'x; drop'"},
      {__LINE__, "a.b.c", "NOME", "ID", "Nome de tabela inválido: 'a.b.c'"},
      {__LINE__, "T", "NOME FROM X--", "ID", "Nome de campo inválido: 'NOME FROM X--'"},
      {__LINE__, "T", "NOME", "ID = ID OR 1", "Nome de campo chave inválido: 'ID = ID OR 1'"},
      {__LINE__, "T", "NOME", "", "Nome de campo chave inválido: ''"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, MessageOf([&] { LookupStatement(c.tabela, c.campo, c.chave, ""); }))
        << "line " << c.line;
  }
}

// The routines refuse before any statement runs: no database is needed.
TEST(PlainSqlName, RoutinesRefuseBadNamesBeforeAnyQuery) {
  // The fresh session has no "Data_Base", so a query attempted before the name check would fail
  // with another error, and the exact message would not match.
  TSession empty_session;
  TSessionScope scope(empty_session);
  EXPECT_EQ("Nome de tabela inválido: 't;drop'",
            MessageOf([] { PegaValorCampo("t;drop", "NOME", "ID", "", Variant(1)); }));
  EXPECT_EQ("Nome de campo inválido: 'NOME--'",
            MessageOf([] { PegaRegistro("T", "NOME--", "ID", "", Variant(1)); }));
  // The configuration reader takes a single column, and its message says "coluna" where the
  // lookups say "campo".
  EXPECT_EQ("Nome de coluna inválido: 'MASCARA_CPF FROM SYS.USER$ --'",
            MessageOf([] { PegaConfiguracao("MASCARA_CPF FROM SYS.USER$ --"); }));
}

}  // namespace
