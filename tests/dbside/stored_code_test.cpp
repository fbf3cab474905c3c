// The stored-code stand-ins: error wording, POS, the CNPJ/CPF check, the form
// rights, the return tax functions and batch numbers.
#include <string>
#include <vector>

#include "dbside/embedded_sql.h"
#include "dbside/stored/stored_code.h"
#include "dbside_fixture.h"

namespace dbside_test {
namespace {

// Checks the C++ replacements for database stored code, first as plain function calls over tables
// of inputs, then as SQL on an open database. The StoredCodeTest cases prepare rows with Execute,
// using the engine's own quoted table names, and read the results through Ora with Oracle text, so
// the translation and the function are checked together. Each table row carries its own __LINE__,
// which SCOPED_TRACE prints, so a failure names the row and not the loop. The rights cases also
// depend on session state: the user and the current form.
struct TextCase {
  int line;
  std::string input;
  std::string expected;
};

// The code may stand on a later line than the first, and the name in parentheses is carried into
// the wording, without quotes for ORA-01400. The ORA-20015 and ORA-20001 texts come back without
// their code and without the ORA-06512 lines before or after them. A code with no wording, such as
// ORA-00942, and text with no code at all return unchanged.
TEST(MensagemErro, WordsTheKnownCodesAndKeepsTheRest) {
  const std::vector<TextCase> cases = {
      {__LINE__, "ORA-00001: unique constraint (KORVA_MAT.MAT0148_0005) violated",
       "Registro duplicado. Já existe um registro com estes dados (KORVA_MAT.MAT0148_0005)."},
      {__LINE__, "General SQL error.\nORA-00001: unique constraint (KORVA.UK_X) violated",
       "Registro duplicado. Já existe um registro com estes dados (KORVA.UK_X)."},
      {__LINE__, "ORA-02291: integrity constraint (KORVA_VEN.FK_PEDIDO_CLIENTE) violated - parent key not found",
       "Registro pai não encontrado. Verifique os códigos informados (KORVA_VEN.FK_PEDIDO_CLIENTE)."},
      {__LINE__, "ORA-02292: integrity constraint (KORVA_VEN.FK_PEDIDO_CLIENTE) violated - child record found",
       "Este registro possui dependentes e não pode ser excluído (KORVA_VEN.FK_PEDIDO_CLIENTE)."},
      {__LINE__, "ORA-01400: cannot insert NULL into (\"KORVA_VEN\".\"ENTIDADE\".\"NOME\")",
       "Campo obrigatório não informado: KORVA_VEN.ENTIDADE.NOME."},
      {__LINE__, "ORA-20015: Cliente bloqueado para faturamento.\nORA-06512: at \"KORVA_FIN.PKG_CLIENTE\", line 12",
       "Cliente bloqueado para faturamento."},
      {__LINE__, "ORA-06512: at line 3\nORA-20001: Limite de crédito excedido",
       "Limite de crédito excedido"},
      {__LINE__, "ORA-00942: table or view does not exist", "ORA-00942: table or view does not exist"},
      {__LINE__, "ORA-00001 sem detalhe", "Registro duplicado. Já existe um registro com estes dados."},
      {__LINE__, "Falha qualquer", "Falha qualquer"},
      {__LINE__, "", ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << c.line);
    EXPECT_EQ(c.expected, dbside::MensagemErro(c.input));
  }
}

// In UTF-8 the hyphen of "Ação-1" is the seventh byte, because ç and ã take two bytes each, but
// the fifth character, so 5 proves that characters are counted. An absent text gives the length
// plus one: "çã" has two characters, hence 3. An empty search text counts as null, as in Oracle.
TEST(Pos, CountsCodePointsAndPointsPastTheEndWhenAbsent) {
  struct Case {
    int line;
    Variant text, sub, expected;
  };
  const std::vector<Case> cases = {
      {__LINE__, Variant("123-2"), Variant("-"), Variant(4)},
      {__LINE__, Variant("Ação-1"), Variant("-"), Variant(5)},  // accented letters count once
      {__LINE__, Variant("1234"), Variant("-"), Variant(5)},    // absent: LENGTH + 1
      {__LINE__, Variant("çã"), Variant("x"), Variant(3)},
      {__LINE__, Variant("a-b-c"), Variant("-"), Variant(2)},  // the first occurrence
      {__LINE__, Variant::Null(), Variant("-"), Variant::Null()},
      {__LINE__, Variant("123"), Variant::Null(), Variant::Null()},
      {__LINE__, Variant("123"), Variant(""), Variant::Null()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << c.line);
    const Variant got = dbside::Pos(c.text, c.sub);
    // Nullness is compared first and stops the test on a mismatch, so the integers below are read
    // only when both sides hold a value.
    ASSERT_EQ(c.expected.IsNull(), got.IsNull());
    if (!got.IsNull()) {
      EXPECT_EQ(c.expected.AsInteger(), got.AsInteger());
    }
  }
}

// The check digits are weighted sums modulo 11. For 112223330001 the first sum is 102, remainder
// 3, digit 11 - 3 = 8; with that 8 included the second sum is 120, remainder 10, digit 1, hence
// 81. A letter counts as its ASCII code minus 48, so A is 17; 12ABC34501DE sums to 459 and then
// 424, giving 35. The all-zero CNPJ and the CPF of eleven ones satisfy this arithmetic, so only a
// separate rule against repeated digits can refuse them.
TEST(Cnpj, ChecksCnpjAndCpfDigits) {
  const std::vector<TextCase> cases = {
      {__LINE__, "11.222.333/0001-81", "S"},
      {__LINE__, "11222333000181", "S"},
      {__LINE__, "07.412.368/0005-30", "S"},
      {__LINE__, "11.222.333/0001-82", "N"},  // second digit wrong
      {__LINE__, "11.222.333/0001-71", "N"},  // first digit wrong
      {__LINE__, "99.999.999/9999-99", "N"},  // one digit repeated
      {__LINE__, "00000000000000", "N"},
      {__LINE__, "529.982.247-25", "S"},      // a CPF
      {__LINE__, "529.982.247-24", "N"},
      {__LINE__, "111.111.111-11", "N"},
      {__LINE__, "1122233300018", "N"},       // 13 digits
      {__LINE__, "", "N"},
      {__LINE__, "abc", "N"},
      // The alphanumeric CNPJ: letters in the first twelve positions.
      {__LINE__, "12.ABC.345/01DE-35", "S"},
      {__LINE__, "12ABC34501DE35", "S"},
      {__LINE__, "12.ABC.345/01DE-36", "N"},
      {__LINE__, "12.abc.345/01de-35", "N"},  // lower case is not the form
      {__LINE__, "12.ABC.345/01DE-3A", "N"},  // check digits are digits
      // Only digits, those letters and the mask's punctuation.
      {__LINE__, "11222a333000181", "N"},
      {__LINE__, "11 222 333 0001 81", "N"},
      {__LINE__, "11.222.333/0001-81 ", "N"},
      {__LINE__, "AAAAAAAAAAAA00", "N"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << c.line << ": " << c.input);
    EXPECT_EQ(c.expected, dbside::ValidaCnpjCpf(c.input));
  }
}

// A semicolon ends a statement only in plain SQL text. This script also has semicolons in line
// comments, a block comment, a quoted identifier and two literals, and the doubled quote in
// 'it''s; fine' must not close its literal. Comments and blanks after the last terminator add no
// entry, so the count is 2.
TEST(SplitStatements, SplitsOutsideLiteralsAndComments) {
  const auto parts = dbside::SplitStatements(
      "-- a; comment\nCREATE TABLE \"A;B\" (X VARCHAR2(3) DEFAULT ';');\n"
      "INSERT INTO \"A;B\" VALUES ('it''s; fine'); /* c; */\n  \n-- only a comment;\n");
  ASSERT_EQ(2u, parts.size());
  EXPECT_NE(std::string::npos, parts[0].find("DEFAULT ';'"));
  EXPECT_NE(std::string::npos, parts[1].find("'it''s; fine'"));
  // A literal still open at the end of the script is refused with an exception; no partial list
  // comes back.
  EXPECT_THROW(dbside::SplitStatements("INSERT INTO X VALUES ('open"), Exception);
  // A trigger's body keeps its statements: it ends at "END;".
  const auto trigger = dbside::SplitStatements(
      "-- guard\nCREATE TRIGGER T BEFORE INSERT ON X BEGIN SELECT 1; SELECT 2; END;\nSELECT 3;");
  // The semicolons after SELECT 1 and SELECT 2 stay inside the first part, and the SELECT 3 after
  // the trigger is a statement of its own.
  ASSERT_EQ(2u, trigger.size());
  EXPECT_NE(std::string::npos, trigger[0].find("SELECT 2; END"));
}

class StoredCodeTest : public DatabaseTest {};

// The calls vary the letter case of schema and function names, and the value for :cnpj is supplied
// as CNPJ, so neither names nor binds may depend on case.
TEST_F(StoredCodeTest, CallableFromSqlThroughTheDialect) {
  auto c = Open(Database());
  EXPECT_EQ("Registro duplicado. Já existe um registro com estes dados (K.X).",
            Ora(*c, "select korva.pkg_erro.mensagem_erro(:1) mensagem from dual",
                {{"1", Variant("ORA-00001: unique constraint (K.X) violated")}})
                .rows.rows.at(0).at(0).AsString());
  EXPECT_EQ("N", Ora(*c, "select /*PRG#4370*/ korva_mat.cnpj(:cnpj) \"valido\" from dual",
                     {{"CNPJ", Variant("99.999.999/9999-99")}}).rows.rows.at(0).at(0).AsString());
  // '123' has no hyphen, so POS gives 3 + 1 = 4. SUBSTR from position 4 is past the end and yields
  // null, which adds nothing to '457'. If POS gave 0, as INSTR does, SUBSTR would start at the
  // first character and the result would be 457123.
  EXPECT_EQ("457", Ora(*c, "SELECT '457' || SUBSTR('123', KORVA.POS('123', '-'), LENGTH('123')) T FROM DUAL")
                       .rows.rows.at(0).at(0).AsString());
}

// A real duplicate raised by the engine gets the user wording end to end.
TEST_F(StoredCodeTest, EngineDuplicateGetsTheUserWording) {
  auto c = Open(Database());
  // Stays empty if the update raises nothing. MensagemErro returns an empty text for it, so the
  // comparison below then fails.
  std::string raw;
  try {
    // Relies on the fixture holding another invoice with this number, series, kind and company;
    // the update moves invoice 1 onto that key.
    Ora(*c, "UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 300, SERIE = '1', ESPECIE = 'NF', CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
  } catch (const EDatabaseError& e) {
    raw = e.Message;
  }
  EXPECT_EQ("Registro duplicado. Já existe um registro com estes dados (KORVA_MAT.MAT0148_0005).",
            dbside::MensagemErro(raw))
      << raw;
}

// The flags are denials: 1 forbids the action, and the values follow the order insert, update,
// delete. A row for the form replaces the '*' row as a whole: MARIA gets 0, 1, 1 on F_ENTIDADE2,
// where merging both rows would give 1, 1, 1. JOAO's row denies everything, so it would show up if
// rights were read without regard to the user.
TEST_F(StoredCodeTest, RightsFollowTheUserAndTheCurrentForm) {
  auto c = Open(Database());
  c->Session().user = "MARIA";
  c->Execute("INSERT INTO \"KORVA.DIREITO_FORMULARIO\" VALUES ('MARIA', '*', 1, 0, 0)", {});
  c->Execute("INSERT INTO \"KORVA.DIREITO_FORMULARIO\" VALUES ('MARIA', 'F_ENTIDADE2', 0, 1, 1)", {});
  c->Execute("INSERT INTO \"KORVA.DIREITO_FORMULARIO\" VALUES ('JOAO', '*', 1, 1, 1)", {});
  // NVL turns a null right into 0, so the test accepts either answer from the functions as
  // allowed.
  const std::string rights =
      "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
      "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL";
  struct Case {
    int line;
    const char* user;
    const char* form;  // nullptr: none set
    int no_insert, no_update, no_delete;
  };
  const std::vector<Case> cases = {
      {__LINE__, "MARIA", nullptr, 1, 0, 0},          // only the '*' row
      {__LINE__, "MARIA", "F_ENTIDADE2", 0, 1, 1},    // the form's own row wins
      {__LINE__, "MARIA", "F_OUTRO", 1, 0, 0},
      {__LINE__, "ANA", "F_ENTIDADE2", 0, 0, 0},      // no row: allowed
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << k.line);
    c->Session().user = k.user;
    // The cases share one session, so the form set by the previous case must be cleared or it
    // would still apply where none is set.
    c->Session().vars.erase(dbside::kVarFormulario);
    if (k.form) Ora(*c, "BEGIN KORVA.PKG_KORVA.SET_FORMULARIO(:f); END;", {{"F", Variant(k.form)}});
    const auto row = Ora(*c, rights).rows.rows.at(0);
    EXPECT_EQ(k.no_insert, row.at(0).AsInteger());
    EXPECT_EQ(k.no_update, row.at(1).AsInteger());
    EXPECT_EQ(k.no_delete, row.at(2).AsInteger());
  }
}

// The three rights are read once per statement: a later statement sees
// rights changed since, by this session, by another one, or undone.
TEST_F(StoredCodeTest, RightsAreReadAgainAfterTheyChange) {
  // The path is kept because both connections must open the same database for one to see the
  // other's change.
  const std::string path = Database();
  auto c = Open(path);
  auto other = Open(path);
  c->Session().user = "MARIA";
  c->Execute("INSERT INTO \"KORVA.DIREITO_FORMULARIO\" VALUES ('MARIA', '*', 1, 0, 0)", {});
  const std::string rights =
      "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
      "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL";
  // Joins the flags in the order insert, update, delete: "110" means insert and update are denied
  // and delete is allowed.
  auto read = [&] {
    const auto row = Ora(*c, rights).rows.rows.at(0);
    return row.at(0).AsString() + row.at(1).AsString() + row.at(2).AsString();
  };
  EXPECT_EQ("100", read());
  c->Execute("UPDATE \"KORVA.DIREITO_FORMULARIO\" SET \"NO_UPDATE\" = 1", {});
  EXPECT_EQ("110", read()) << "changed by the session";
  other->Execute("UPDATE \"KORVA.DIREITO_FORMULARIO\" SET \"NO_DELETE\" = 1", {});
  EXPECT_EQ("111", read()) << "changed by another session";
  // The transaction starts only here, so the two earlier updates survive the rollback. Going from
  // "011" back to "111" shows that rights read inside the transaction are not kept after it is
  // undone.
  c->Begin();
  c->Execute("UPDATE \"KORVA.DIREITO_FORMULARIO\" SET \"NO_INSERT\" = 0", {});
  EXPECT_EQ("011", read()) << "changed in the transaction";
  c->Rollback();
  EXPECT_EQ("111", read()) << "the change undone";
}

TEST_F(StoredCodeTest, ReturnFunctionsReadTheEntryInvoice) {
  auto c = Open(Database());
  // The values differ from column to column, so a function that reads the wrong one fails. They
  // also agree with each other: 12% of 129 is 15.48.
  c->Execute("UPDATE \"KORVA_MAT.NOTA_ENTRADA\" SET \"CODIGO_NATUREZA_DEVOLUCAO\" = '2.201', \"ALIQUOTA_ICMS\" = 12,"
             " \"BASE_ICMS\" = 129, \"VALOR_ICMS\" = 15.48, \"VALOR_IPI\" = NULL, \"BASE_ICMS_SUBSTITUICAO\" = 140,"
             " \"VALOR_ICMS_SUBSTITUICAO\" = 1.32 WHERE \"SEQUENCIAL_NOTA_ENTRADA\" = 1", {});
  const auto row = Ora(*c,
      "SELECT KORVA_MAT.F_NATUREZA_OPERACAO(:n) A, KORVA_MAT.NATUREZA_DEVOLUCAO(:n) B, KORVA_MAT.F_ALIQUOTA_ICMS(:n) C,"
      " KORVA_MAT.F_BASE_ICMS(:n) D, KORVA_MAT.F_VALOR_ICMS(:n) E, KORVA_MAT.F_VALOR_IPI(:n) F,"
      " KORVA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(:n) G, KORVA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(:n) H FROM DUAL",
      {{"N", Variant(1.0)}}).rows.rows.at(0);
  // This code is not set by the update above, so it comes from the fixture row; the return code
  // next to it keeps its dot.
  EXPECT_EQ("1201", row.at(0).AsString());
  EXPECT_EQ("2.201", row.at(1).AsString());
  EXPECT_DOUBLE_EQ(12, row.at(2).AsFloat());
  EXPECT_DOUBLE_EQ(129, row.at(3).AsFloat());
  EXPECT_DOUBLE_EQ(15.48, row.at(4).AsFloat());
  EXPECT_DOUBLE_EQ(0, row.at(5).AsFloat());  // no IPI recorded
  EXPECT_DOUBLE_EQ(140, row.at(6).AsFloat());
  EXPECT_DOUBLE_EQ(1.32, row.at(7).AsFloat());
  // An invoice that does not exist gives null, unlike the existing invoice whose null IPI is read
  // as 0.
  const auto missing = Ora(*c, "SELECT KORVA_MAT.F_BASE_ICMS(999) X FROM DUAL").rows.rows.at(0);
  EXPECT_TRUE(missing.at(0).IsNull());
}

// Several batches come back as one text, separated by a comma and a space. For id 2 the query
// still returns a row, and its value is null.
TEST_F(StoredCodeTest, BatchNumbersJoinedOrNull) {
  auto c = Open(Database());
  const std::string sql =
      "SELECT korva_ven.pkg_devolucao_cliente_item.numero_lote(:id) LOTES FROM DUAL";
  EXPECT_EQ("L240301-07, L240301-09", Ora(*c, sql, {{"ID", Variant(1.0)}}).rows.rows.at(0).at(0).AsString());
  EXPECT_TRUE(Ora(*c, sql, {{"ID", Variant(2.0)}}).rows.rows.at(0).at(0).IsNull());
}

TEST_F(StoredCodeTest, InconsistencyBlocksOfTheErrorForm) {
  auto c = Open(Database());
  c->Execute("INSERT INTO \"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO\" (\"CODIGO_EMPRESA\", \"DESCRICAO_ERRO\") VALUES (1, 'Conta sem parametrização')", {});
  // The row inserted above must still be the only one after this block.
  Ora(*c, "BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  EXPECT_EQ(1, Scalar(*c, "SELECT COUNT(*) FROM \"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO\"").AsInteger());
  // One block holds a package call and a DELETE without FROM, a short form Oracle allows.
  Ora(*c, "BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
  EXPECT_EQ(0, Scalar(*c, "SELECT COUNT(*) FROM \"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO\"").AsInteger());
}

}  // namespace
}  // namespace dbside_test
