// The value lookups of the database helpers on a fresh demo database:
// company name and activity, session user, company and clock, lookups by
// key, the configuration, sequences, roles, order categories (with their
// messages), export layouts and the company logo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "dbhelpers_fixture.h"
#include "platform/rtl/sysutils.h"

namespace {

using helpers_test::HelpersTest;
using helpers_test::MessageOf;

// Capitals must include accented letters, as in "FRIGORÍFICO". An unknown code gives an empty
// name, whereas zero and negative codes stand for all companies.
TEST_F(HelpersTest, NomeDaEmpresaGivesTheNameInCapitals) {
  struct Case {
    int line;
    double codigo;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {__LINE__, 1, "FRIGORÍFICO BOI DOURADO LTDA"},
      {__LINE__, 5, "FRIGORÍFICO BOI DOURADO LTDA - UNIDADE CÁCERES"},
      {__LINE__, 99, ""},
      {__LINE__, 0, "<Todas>"},
      {__LINE__, -4, "<Todas>"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, NomeDaEmpresa(c.codigo)) << "line " << c.line;
}

// Without "Data_Base" any query fails: these answers come without one.
TEST(HelpersWithoutDatabase, AnswerWithoutAQuery) {
  // The scope makes this session current until the test ends, so the helpers find no database
  // under the name they use. An answer that still comes was given before a query, or after its
  // failure was caught.
  TSession empty_session;
  TSessionScope scope(empty_session);
  EXPECT_EQ("<Todas>", NomeDaEmpresa(0));
  EXPECT_EQ("<Todas>", NomeDaEmpresa(-1));
  EXPECT_TRUE(CategoriaPedidoAtiva(0));
  EXPECT_EQ(nullptr, LogotipoEmpresa());  // a failure gives no logo
  // Unlike the logo lookup, this helper lets the database error through to the caller.
  EXPECT_THROW(UsuarioAtual(), EDatabaseError);
}

// The fixture connects without a user name, which gives SYSTEM and company 1 as the starting
// state.
TEST_F(HelpersTest, SessionUserCompanyAndClock) {
  EXPECT_EQ("SYSTEM", UsuarioAtual());
  EXPECT_EQ(Variant(1), EmpresaAtual());
  // The company belongs to the database session, so the helper must see the change on the same
  // connection. It is set through the package, not by an update of a table.
  Exec("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
  const Variant empresa = EmpresaAtual();
  EXPECT_EQ(VarType::Integer, empresa.Type());
  EXPECT_EQ(4, empresa.AsInteger());

  const TDateTime clock = EncodeDateTime(2024, 3, 15, 10, 45, 30, 0);
  // Pins the clock of this connection, so the expected value does not depend on when the test
  // runs. The comparison is made on formatted text, to the precision DateTimeToStr prints.
  conn_->Session().fixed_clock = clock;
  EXPECT_EQ(DateTimeToStr(clock), DateTimeToStr(DataHoraServidor()));
}

// Covers a hit, a hit with an extra condition, the cases that give Null and those that raise. Null
// means that no row matched; invalid SQL must raise instead of looking like an empty result.
TEST_F(HelpersTest, PegaValorCampoReadsOneColumnByKey) {
  // The key is bound as text; the engine compares it with the number column.
  EXPECT_EQ("Boi Dourado Comércio",
            VarToStr(PegaValorCampo("KORVA_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "",
                                    Variant(2))));
  // The key may be a number or text: Variant("1") finds the same company as Variant(1). The
  // condition is ordinary SQL text, literals included.
  EXPECT_EQ("GO", VarToStr(PegaValorCampo("KORVA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA",
                                          "CIDADE = 'Rio Verde'", Variant("1"))));
  // The condition is part of the statement: a row that fails it is no row.
  EXPECT_TRUE(PegaValorCampo("KORVA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "UF = 'MT'", Variant(1))
                  .IsNull());
  EXPECT_TRUE(PegaValorCampo("KORVA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "", Variant(77)).IsNull());
  // A key is only ever a value.
  EXPECT_TRUE(PegaValorCampo("KORVA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "",
                             Variant("1 OR 1=1"))
                  .IsNull());
  // A table or condition that is not valid SQL fails as the database layer reports it.
  EXPECT_THROW(PegaValorCampo("KORVA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "UF = = 'GO'",
                              Variant(1)),
               EDatabaseError);
  // The table name is a well-formed identifier and so passes the name check; the failure comes
  // from the database when the statement runs.
  EXPECT_THROW(PegaValorCampo("KORVA_FIS.NAO_EXISTE", "UF", "CODIGO_EMPRESA", "", Variant(1)),
               EDatabaseError);
}

// Disabled while the engine reads an unknown double-quoted column name as a
// text literal (the select then returns the name itself instead of failing).
TEST_F(HelpersTest, UnknownColumnsFailAsInvalidIdentifiers) {
  EXPECT_THROW(PegaValorCampo("KORVA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "NAO_EXISTE = 1",
                              Variant(1)),
               EDatabaseError);
  EXPECT_THROW(PegaValorCampo("KORVA_FIS.EMPRESA", "NAO_EXISTE", "CODIGO_EMPRESA", "", Variant(1)),
               EDatabaseError);
  EXPECT_THROW(PegaConfiguracao("COLUNA_QUE_NAO_EXISTE"), EDatabaseError);
}

// The row is returned as a parameter list that no longer needs an open query. Values are held as
// text, while DataType() keeps the kind of the column.
TEST_F(HelpersTest, PegaRegistroGivesTheRowAsParameters) {
  // Clears a column first, so the row has a null to convert.
  Exec("UPDATE KORVA_FIS.EMPRESA SET FAX = NULL WHERE CODIGO_EMPRESA = 2");
  const auto row = PegaRegistro("KORVA_FIS.EMPRESA", "CODIGO_EMPRESA, NOME_FANTASIA, FAX",
                                "CODIGO_EMPRESA", "", Variant(2));
  // Both checks are fatal because the loop below dereferences the list and reads three entries
  // from it.
  ASSERT_NE(nullptr, row);
  ASSERT_EQ(3, row->Count());
  const std::vector<std::string> names{"CODIGO_EMPRESA", "NOME_FANTASIA", "FAX"};
  const std::vector<std::string> values{"2", "Boi Dourado Comércio", ""};
  // The parameters must follow the order of the requested columns. The null FAX arrives as an
  // empty string, so a caller cannot tell it from empty text by the value.
  for (int i = 0; i < 3; ++i) {
    const TParam* p = row->Items(i);
    EXPECT_EQ(names[i], p->Name()) << i;
    EXPECT_EQ(ptInputOutput, p->ParamType()) << i;
    EXPECT_EQ(VarType::String, p->Value().Type()) << i;
    EXPECT_EQ(values[i], p->AsString()) << i;
  }
  // The code is held as the text "2", yet its declared type stays numeric.
  EXPECT_TRUE(IsNumericFieldType(row->ParamByName("CODIGO_EMPRESA")->DataType()));
  EXPECT_EQ(ftString, row->ParamByName("NOME_FANTASIA")->DataType());

  // No match gives a null pointer rather than an empty list, so callers must test the result
  // before using it.
  EXPECT_EQ(nullptr, PegaRegistro("KORVA_FIS.EMPRESA", "*", "CODIGO_EMPRESA", "", Variant(99)));
  const auto all = PegaRegistro("KORVA_FIS.EMPRESA", "*", "CODIGO_EMPRESA", "UF = 'TO'", Variant(4));
  ASSERT_NE(nullptr, all);
  EXPECT_EQ("Araguaína", all->ParamByName("CIDADE")->AsString());
}

// Column names are accepted in any case: lower, upper and mixed spellings all find their column.
// The result keeps its own type, number or text.
TEST_F(HelpersTest, PegaConfiguracaoReadsTheNamedColumn) {
  EXPECT_EQ(1, PegaConfiguracao("validar_cnpj_cpf").AsInteger());
  EXPECT_EQ("999.999.999-99;1;_", VarToStr(PegaConfiguracao("MASCARA_CPF")));
  EXPECT_EQ(55, PegaConfiguracao("Codigo_Pais_Empresa").AsInteger());
  // With the configuration table emptied, the answer is Null and not an exception. The fixture
  // builds a new database file for each test, so the deletion affects no other.
  Exec("DELETE FROM KORVA.CONFIG_KORVA");
  EXPECT_TRUE(PegaConfiguracao("MASCARA_CPF").IsNull());
}

// The first two calls must return 1 and 2, which shows that the padded name reaches the same
// sequence. Trimming removes tabs as well as spaces.
TEST_F(HelpersTest, ProximoSequencialTrimsTheNameAndNamesItOnFailure) {
  EXPECT_EQ(1.0, ProximoSequencial("KORVA.SQ_PREFERENCIA_USUARIO"));
  EXPECT_EQ(2.0, ProximoSequencial("  KORVA.SQ_PREFERENCIA_USUARIO \t"));
  struct Case {
    int line;
    std::string sequence, expected;
  };
  // Each failure gives the same message with the trimmed name inside, even when the name is not an
  // identifier. The empty name leaves two spaces in a row in the text.
  const std::vector<Case> cases = {
      {__LINE__, "KORVA.SQ_NAO_EXISTE", "Sequence KORVA.SQ_NAO_EXISTE não existe!"},
      {__LINE__, "  KORVA.SQ_NAO_EXISTE  ", "Sequence KORVA.SQ_NAO_EXISTE não existe!"},
      {__LINE__, "X FROM DUAL; DELETE", "Sequence X FROM DUAL; DELETE não existe!"},
      {__LINE__, "", "Sequence  não existe!"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, MessageOf([&] { ProximoSequencial(c.sequence); })) << "line " << c.line;
  }
  // The failed calls above must not have advanced the sequence: after 1 and 2 the next value is 3.
  // The lower-case spelling names the same sequence.
  EXPECT_EQ(3.0, ProximoSequencial("korva.sq_preferencia_usuario"));
}

// The answer depends on who is connected, so the test asks once as SYSTEM and again as MARIA,
// after the same grant.
TEST_F(HelpersTest, UsuarioPossuiRoleSeesDirectGrantsOfTheSessionUser) {
  dbside::CreateUser(*conn_, "MARIA", "segredo1");
  dbside::CreateRole(*conn_, "KORVA_GERENTE");
  dbside::GrantRole(*conn_, "MARIA", "KORVA_GERENTE");
  EXPECT_FALSE(UsuarioPossuiRole("KORVA_GERENTE"));  // SYSTEM has no such grant
  // Replaces the connection held in conn_, so references to the earlier one end here. The new one
  // opens the same file, where the user and the grant were stored.
  Connect({{"USER NAME", "MARIA"}, {"PASSWORD", "segredo1"}});
  EXPECT_EQ("MARIA", UsuarioAtual());
  EXPECT_TRUE(UsuarioPossuiRole("KORVA_GERENTE"));
  EXPECT_FALSE(UsuarioPossuiRole("KORVA_USER"));
  // The quote must be treated as part of the role name. If it were pasted into the SQL text, the
  // OR would make the test true for this user.
  EXPECT_FALSE(UsuarioPossuiRole("KORVA_GERENTE' OR 'A'='A"));
}

// An unknown company gives an empty activity. Layouts answer with a number: 1 for an active one,
// and 0 both for an inactive one and for an id with no row.
TEST_F(HelpersTest, RamoAtividadeAndLayoutExportacao) {
  EXPECT_EQ("Comércio atacadista de carnes", RamoAtividadeEmpresa(2));
  EXPECT_EQ("", RamoAtividadeEmpresa(42));
  Exec("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO) VALUES (7, 'EDI', 1)");
  Exec("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO) VALUES (8, 'Antigo', 0)");
  EXPECT_EQ(1.0, LayoutExportacaoAtivo(7));
  EXPECT_EQ(0.0, LayoutExportacaoAtivo(8));
  EXPECT_EQ(0.0, LayoutExportacaoAtivo(9));
}

// Inactive and unregistered categories both give false but differ in text and dialog type, so the
// test checks the dialog as well as the result.
TEST_F(HelpersTest, CategoriaPedidoAtivaWarnsAboutInactiveAndMissingCategories) {
  Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
       "VALUES (90, 'Desativada', 0)");
  // The flag value 2 checks that a category counts as inactive at 0, and not at any value other
  // than 1.
  Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
       "VALUES (91, 'Outro valor', 2)");
  // `icon_type` is unsigned so that rows without a message can hold a plain 0; it is cast to the
  // dialog type just where a message is expected.
  struct Case {
    int line;
    double sequencial;
    bool expected;
    std::string message;  // "" when none is shown
    unsigned icon_type;   // dialog type of the message
  };
  const std::vector<Case> cases = {
      {__LINE__, 1, true, "", 0},
      {__LINE__, 91, true, "", 0},
      {__LINE__, 0, true, "", 0},
      {__LINE__, 90, false, "Atenção! Esta categoria está desativada!", mtError},
      {__LINE__, 999, false, "Categoria não cadastrada!", mtWarning},
  };
  for (const Case& c : cases) {
    // Clearing the log makes Dialogs() hold this case's messages alone, which the count and the
    // index 0 below depend on.
    ui_.ClearLog();
    // The answer has to be scripted before the call, because the helper shows its dialog and waits
    // for the reply inside CategoriaPedidoAtiva.
    if (!c.message.empty()) ui_.ExpectDialog(c.message, IDOK);
    EXPECT_EQ(c.expected, CategoriaPedidoAtiva(c.sequencial)) << "line " << c.line;
    if (c.message.empty()) {
      EXPECT_TRUE(ui_.Dialogs().empty()) << "line " << c.line;
      continue;
    }
    // Fatal, since the next line refers to the first entry of the log.
    ASSERT_EQ(1u, ui_.Dialogs().size()) << "line " << c.line;
    const MessageRequest& shown = ui_.Dialogs()[0].request;
    EXPECT_EQ(DialogKind::MessageBox, shown.kind) << "line " << c.line;
    EXPECT_EQ(c.message, shown.text) << "line " << c.line;
    EXPECT_EQ("Atenção", shown.title) << "line " << c.line;
    EXPECT_EQ(static_cast<TMsgDlgType>(c.icon_type), shown.type) << "line " << c.line;
  }
  EXPECT_TRUE(ui_.Failures().empty());
}

// The lookup takes no argument and follows the session's company. The same stored picture is
// therefore invisible while company 1 is current and is found once the session moves to company 2.
TEST_F(HelpersTest, LogotipoEmpresaLoadsTheSessionCompanysPicture) {
  EXPECT_EQ(nullptr, LogotipoEmpresa());  // the demo companies have no logo
  // The length 17 counts four marker bytes, 12 characters of text and a zero byte. With a plain
  // literal the string would stop before the zero, and the test could not show that binary data
  // survives.
  const std::string jpeg("\xFF\xD8\xFF\xE0 logo bytes \x00\x01", 17);
  // Uses its own query because the picture has to be bound as a blob, while Exec binds plain
  // values.
  TQuery q;
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 2");
  q.ParamByName("LOGO")->SetAsBlob(jpeg);
  q.ExecSQL();
  EXPECT_EQ(nullptr, LogotipoEmpresa());  // company 1 is the session's
  Exec("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(2); END;");
  const auto picture = LogotipoEmpresa();
  // Fatal, because the two checks below dereference the picture.
  ASSERT_NE(nullptr, picture);
  // The bytes must come back unchanged, zero byte included. The body is not a real picture, so
  // loading must not depend on decoding it.
  EXPECT_EQ(jpeg, picture->Bytes());
  EXPECT_EQ("JPG", picture->Format());
}

}  // namespace
