// The search criterion of the lookup dialogs: operator texts and their bound
// values, with the user's "%" and "_" kept as wildcards, and the first
// generation's :WordSearch patterns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lookup/lookup_criteria.h"
#include "platform/rtl/exceptions.h"

namespace {

TEST(LookupCriteria, OperatorsGiveTheirTextAndBoundValue) {
  struct Case {
    int line;
    const char* operador;
    const char* valor;
    const char* texto;
    const char* bound;
  };
  // Blanks around the value are trimmed. The LIKE operators add "%" on the open side or sides,
  // while the comparisons bind the value as it is. Quotes stay untouched because the value is
  // bound and never becomes part of the statement text.
  const std::vector<Case> cases = {
      {__LINE__, "Contendo", " ab ", "LIKE :valor", "%ab%"},
      {__LINE__, "Iniciado", "a%b_c\\", "LIKE :valor", "a%b_c\\%"},
      {__LINE__, "Finalizado", "x'y", "LIKE :valor", "%x'y"},
      {__LINE__, "=", " 10 ", "= :valor", "10"},
      {__LINE__, "<>", "%", "<> :valor", "%"},
      {__LINE__, ">=", "a' OR 'b", ">= :valor", "a' OR 'b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    const CriterioBusca criterio = MontaCriterio(c.operador, c.valor);
    EXPECT_EQ(c.texto, criterio.texto);
    EXPECT_EQ(c.bound, criterio.valor);
  }
  // The operator does enter the statement text, so only the exact known names are accepted; even
  // "contendo" in lower case raises an exception.
  for (const char* bad : {"", "LIKE", "= 1 OR 1=1 --", "contendo"})
    EXPECT_THROW(MontaCriterio(bad, "x"), Exception) << bad;
}

// A quote inside a name is doubled, so A" OR "1 remains one single identifier.
TEST(LookupCriteria, QuotedNamesCannotLeaveTheirQuotes) {
  EXPECT_EQ("\"DESCRICAO\"", NomeCitado("DESCRICAO"));
  EXPECT_EQ("\"A\"\" OR \"\"1\"", NomeCitado("A\" OR \"1"));
  EXPECT_EQ("Upper(\"X\"\"\")", ExpressaoColuna(OpcaoCaixa::Maiusculas, "X\""));
}

// Upper case covers accented letters too: "ção " gives "%ÇÃO". A blank text leaves "%%", which
// matches any text that is not null.
TEST(LookupCriteria, WordSearchPatternIsTheTrimmedUpperCaseTextByMode) {
  EXPECT_EQ("%A%B%", PadraoWordSearch(ModoPalavra::Conteudo, " a%b "));
  EXPECT_EQ("X_Y%", PadraoWordSearch(ModoPalavra::IniciadoPor, "x_y"));
  EXPECT_EQ("%ÇÃO", PadraoWordSearch(ModoPalavra::FinalizadoPor, "ção "));
  EXPECT_EQ("%%", PadraoWordSearch(ModoPalavra::Conteudo, "  "));
}

}  // namespace
