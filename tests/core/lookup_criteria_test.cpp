// The search criterion of the lookup dialogs: operator texts and bound
// values with LIKE escapes, and the escape clause added to a caller's
// "LIKE :WordSearch" (only where it is safe to bind an escaped pattern).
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
  const std::vector<Case> cases = {
      {__LINE__, "Contendo", " ab ", "LIKE :valor ESCAPE '\\'", "%ab%"},
      {__LINE__, "Iniciado", "a%b_c\\", "LIKE :valor ESCAPE '\\'", "a\\%b\\_c\\\\%"},
      {__LINE__, "Finalizado", "x'y", "LIKE :valor ESCAPE '\\'", "%x'y"},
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
  for (const char* bad : {"", "LIKE", "= 1 OR 1=1 --", "contendo"})
    EXPECT_THROW(MontaCriterio(bad, "x"), Exception) << bad;
}

TEST(LookupCriteria, QuotedNamesCannotLeaveTheirQuotes) {
  EXPECT_EQ("\"DESCRICAO\"", NomeCitado("DESCRICAO"));
  EXPECT_EQ("\"A\"\" OR \"\"1\"", NomeCitado("A\" OR \"1"));
  EXPECT_EQ("Upper(\"X\"\"\")", ExpressaoColuna(OpcaoCaixa::Maiusculas, "X\""));
}

TEST(LookupCriteria, WordSearchGetsTheEscapeClauseOnlyWhereItIsALike) {
  struct Case {
    int line;
    const char* sql;
    const char* after;  // the statement afterwards (lines end in CR LF)
    bool literal;
  };
  const std::vector<Case> cases = {
      {__LINE__, "SELECT A FROM T WHERE UPPER(A) like  :wordsearch",
       "SELECT A FROM T WHERE UPPER(A) like  :wordsearch ESCAPE '\\'\r\n", true},
      {__LINE__, "SELECT A FROM T WHERE A LIKE :WordSearch ESCAPE '\\' ORDER BY A",
       "SELECT A FROM T WHERE A LIKE :WordSearch ESCAPE '\\' ORDER BY A\r\n", true},
      {__LINE__, "SELECT A FROM T WHERE A LIKE :WordSearch OR B LIKE\n:WordSearch",
       "SELECT A FROM T WHERE A LIKE :WordSearch ESCAPE '\\' OR B LIKE\r\n:WordSearch "
       "ESCAPE '\\'\r\n",
       true},
      {__LINE__, "SELECT A FROM T WHERE A = :WordSearch", "SELECT A FROM T WHERE A = :WordSearch\r\n",
       false},
      {__LINE__, "SELECT A FROM T WHERE A LIKE :WordSearch ESCAPE '!'",
       "SELECT A FROM T WHERE A LIKE :WordSearch ESCAPE '!'\r\n", false},
      {__LINE__, "SELECT A FROM T WHERE UNLIKE :WordSearch",
       "SELECT A FROM T WHERE UNLIKE :WordSearch\r\n", false},
      {__LINE__, "SELECT A FROM T WHERE A LIKE :WordSearch2",
       "SELECT A FROM T WHERE A LIKE :WordSearch2\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    TStringList sql;
    sql.SetText(c.sql);
    EXPECT_EQ(c.literal, PreparaWordSearch(sql));
    EXPECT_EQ(c.after, sql.Text());
    EXPECT_EQ(c.literal, PreparaWordSearch(sql)) << "a second call changes nothing";
    EXPECT_EQ(c.after, sql.Text());
  }
  EXPECT_EQ("%A\\%B%", PadraoWordSearch(ModoPalavra::Conteudo, " a%b ", true));
  EXPECT_EQ("%A%B", PadraoWordSearch(ModoPalavra::FinalizadoPor, "a%b", false));
}

}  // namespace
