// Session privacy: the hand-over rows (passwords among them) and the document
// selection belong to the session that wrote them; the session company too.
#include "dbside_fixture.h"

namespace dbside_test {
namespace {

// Adds nothing to the base fixture. Each test takes one path from Database() and calls Open() once
// per session, so two connections on the same path share the stored tables but not the session
// state under test.
class SessionTest : public DatabaseTest {};

TEST_F(SessionTest, SessionTablesAreInvisibleToOtherConnections) {
  // One path for all the connections: with separate databases the zero counts below would prove
  // nothing.
  const std::string path = Database();
  auto host = Open(path);
  auto other = Open(path);
  Ora(*host, "INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:1, :2, :3)",
      {{"1", Variant("*BDE*PASSWORD")}, {"2", Variant("segredo")}, {"3", Variant(1)}});
  Ora(*host, "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 3)");

  const char* tables[] = {"KORVA.KORVA_SESSION", "KORVA.CLAUSULA_IN"};
  for (const char* table : tables) {
    SCOPED_TRACE(table);
    // The dot is part of the quoted name: "KORVA.KORVA_SESSION" is one identifier here, not a
    // schema and a table, because Scalar is given the engine's own SQL and not Oracle text.
    const std::string count = std::string("SELECT COUNT(*) FROM \"") + table + "\"";
    EXPECT_EQ(1, Scalar(*host, count).AsInteger());
    EXPECT_EQ(0, Scalar(*other, count).AsInteger());
  }
  // Nor do they outlive the session.
  host.reset();
  // The second connection is still open here, so only the end of the writing session can account
  // for the empty table.
  auto later = Open(path);
  EXPECT_EQ(0, Scalar(*later, "SELECT COUNT(*) FROM \"KORVA.KORVA_SESSION\"").AsInteger());
}

TEST_F(SessionTest, HandOverRowsAreReadAndDeletedAsTheLibraryDoes) {
  auto c = Open(Database());
  Ora(*c, "INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '2', 2)");
  Ora(*c, "INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*USER NAME', 'MARIA', 1)");
  Ora(*c, "INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('OUTRO', 'x', 0)");
  // OUTRO has the lowest N_VALUE, 0, and would come first if the LIKE filter let it through. The
  // user name (1) must precede the language (2) although it was inserted later.
  const auto rows = Ora(*c, "select * from korva.korva_session where name like '*BDE*%' order by n_value");
  ASSERT_EQ(2u, rows.rows.rows.size());
  EXPECT_EQ("*BDE*USER NAME", rows.rows.rows[0][0].AsString());
  // Oracle accepts DELETE without FROM, so the translation must too. The one row left is OUTRO.
  Ora(*c, "delete korva.korva_session where name like '*BDE*%'");
  EXPECT_EQ(1, Scalar(*c, "SELECT COUNT(*) FROM \"KORVA.KORVA_SESSION\"").AsInteger());
}

TEST_F(SessionTest, CompanyIsPerSessionAndStartsAtOne) {
  const std::string path = Database();
  auto a = Open(path);
  auto b = Open(path);
  const std::string get = "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual";
  EXPECT_EQ(1, Ora(*a, get).rows.rows.at(0).at(0).AsInteger());
  // Bound as a floating value, yet read back as the integer 4.
  Ora(*a, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", {{"EMPRESA", Variant(4.0)}});
  EXPECT_EQ(4, Ora(*a, get).rows.rows.at(0).at(0).AsInteger());
  EXPECT_EQ(1, Ora(*b, get).rows.rows.at(0).at(0).AsInteger());
  // The logo query of the helpers follows the session company.
  const auto company = Ora(*a, "SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA");
  EXPECT_EQ("Frigorífico Boi Dourado Ltda - Unidade Araguaína", company.rows.rows.at(0).at(0).AsString());
}

TEST_F(SessionTest, NlsParametersAreRecordedInTheSession) {
  auto c = Open(Database(false));
  Ora(*c, "BEGIN KORVA.SET_NLS_PARAMETERS; END;");
  // at() throws when the variable was never recorded, so a missing name fails the test as surely
  // as a wrong value.
  EXPECT_EQ("DD/MM/YYYY", c->Session().vars.at("NLS_DATE_FORMAT").AsString());
  EXPECT_EQ(",.", c->Session().vars.at("NLS_NUMERIC_CHARACTERS").AsString());
}

}  // namespace
}  // namespace dbside_test
