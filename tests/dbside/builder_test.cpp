// The database builder: a complete file or none. It never touches an existing
// file, cleans up after a failing script, and replaces a stale build left by
// an interrupted run.
#include <filesystem>
#include <fstream>
#include <string>

#include "dbside/embedded_sql.h"
#include "dbside_fixture.h"

namespace dbside_test {
namespace {

namespace fs = std::filesystem;

// Nothing is added to the fixture; the class gives these tests their own suite name, which the
// fixture also uses in the name of the scratch folder.
class BuilderTest : public DatabaseTest {};

TEST_F(BuilderTest, RefusesAnExistingFileAndLeavesIt) {
  const std::string path = PathOf("existente.db");
  { std::ofstream(path) << "dados do usuário"; }
  try {
    dbside::CreateDatabase(path, true);
    // Reached when the build raises nothing, which would mean that the existing file was accepted.
    ADD_FAILURE() << "an existing file was overwritten";
  } catch (const Exception& e) {
    EXPECT_EQ("Arquivo já existe: " + path, e.Message);
  }
  // The bytes are read back because the right error alone would not show that the file was left as
  // it was.
  std::ifstream in(path);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ("dados do usuário", content);
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(BuilderTest, FailingScriptLeavesNoFile) {
  const std::string path = PathOf("falha.db");
  std::vector<dbside::SqlFile> rows = dbside::DemoFiles();
  // The broken script is appended after the schema and the demo scripts, so the failure comes when
  // much of the file has been built. Company 1 is already among the demo rows.
  rows.push_back({"99_quebrado.sql", "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1);"});
  try {
    dbside::BuildDatabase(path, dbside::SchemaFiles(), rows);
    ADD_FAILURE() << "the broken script was accepted";
  } catch (const EDatabaseError& e) {
    // The message has to name the script that failed, since a build runs many of them.
    EXPECT_NE(std::string::npos, e.Message.find("99_quebrado.sql")) << e.Message;
  }
  // SQLite names its journal files by adding a suffix to the database name, so the temporary build
  // can leave companions of its own besides the target and the .tmp file.
  for (const char* suffix : {"", ".tmp", ".tmp-journal", ".tmp-wal"}) {
    EXPECT_FALSE(fs::exists(path + suffix)) << suffix;
  }
}

TEST_F(BuilderTest, StaleTemporaryBuildIsReplaced) {
  const std::string path = PathOf("novo.db");
  { std::ofstream(path + ".tmp") << "lixo de uma execução interrompida"; }
  // Success here means the junk under the temporary name was not opened as a database, and the
  // finished build no longer carries that name.
  dbside::CreateDatabase(path, false);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  auto c = Open(path);
  EXPECT_EQ(0, Scalar(*c, "SELECT COUNT(*) FROM \"KORVA_FIS.EMPRESA\"").AsInteger());
  // KORVA_USER is there although demo rows were switched off, so it belongs to the schema part of
  // the build.
  EXPECT_EQ(1, Scalar(*c, "SELECT COUNT(*) FROM \"SYS.USER$\" WHERE \"NAME\" = 'KORVA_USER' AND \"TYPE#\" = 0").AsInteger());
}

TEST_F(BuilderTest, DemoRowsHaveWhatTheFirstPrintsNeed) {
  auto c = Open(Database());
  struct Count {
    int line;
    const char* sql;
    int64_t expected;
  };
  // These statements go straight to the engine without translation. The SQLite file keeps schema
  // and table as one dotted name, hence the single pair of quotes around both. In the long query
  // the inner joins drop an invoice that lacks a partner, so a broken link lowers the count below
  // 49.
  const std::vector<Count> counts = {
      {__LINE__, "SELECT COUNT(*) FROM \"KORVA_FIS.EMPRESA\" WHERE \"CODIGO_EMPRESA\" IN (1, 2, 4, 5)", 4},
      {__LINE__, "SELECT COUNT(*) FROM \"KORVA.CONFIG_KORVA\"", 1},
      {__LINE__, "SELECT COUNT(*) FROM \"KORVA_MAT.NOTA_SAIDA\" WHERE \"CODIGO_EMPRESA\" = 1 AND \"SITUACAO\" = 'G'", 47},
      {__LINE__, "SELECT COUNT(*) FROM \"KORVA_FIN.TITULO_RECEBER\" WHERE \"NUMERO_TITULO\" IN ('123-1', '123-2')", 2},
      {__LINE__, "SELECT COUNT(*) FROM \"KORVA_VEN.PARAMETROS\"", 5},
      {__LINE__, "SELECT COUNT(*) FROM \"KORVA_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE \"CODIGO_EMPRESA\" = 1", 1},
      // Every invoice (all but the loose one, which has no order) reaches its
      // order, customer, party and category.
      {__LINE__,
       "SELECT COUNT(*) FROM \"KORVA_MAT.NOTA_SAIDA\" NS JOIN \"KORVA_VEN.PEDIDO\" P USING (\"SEQUENCIAL_PEDIDO\")"
       " JOIN \"KORVA_FIN.CLIENTE\" C ON C.\"CODIGO_CLIENTE\" = NS.\"CODIGO_CLIENTE\""
       " JOIN \"KORVA_VEN.ENTIDADE\" E ON E.\"ID_ENTIDADE\" = C.\"ID_ENTIDADE\""
       " JOIN \"KORVA_VEN.CATEGORIA_PEDIDO\" K ON K.\"SEQUENCIAL_CATEGORIA_PEDIDO\" = NS.\"SEQUENCIAL_CATEGORIA_PEDIDO\"",
       49},
      {__LINE__, "SELECT COUNT(*) FROM \"KORVA_MAT.NOTA_SAIDA\" WHERE \"ORIGEM\" <> 'M'", 49},
  };
  for (const Count& k : counts) {
    // The trace carries the source line of the entry, so a failed count leads back to its query.
    SCOPED_TRACE(::testing::Message() << "line " << k.line);
    EXPECT_EQ(k.expected, Scalar(*c, k.sql).AsInteger());
  }
  // Tax ids of the demo parties carry valid check digits (a party abroad has
  // a document of its own country).
  const auto ids = c->Query("SELECT \"CPF_CNPJ\" FROM \"KORVA_VEN.ENTIDADE\" WHERE \"TIPO_ENTIDADE\" <> 'E' UNION ALL SELECT \"CGC\" FROM \"KORVA_FIS.EMPRESA\"", {});
  for (const auto& row : ids.rows) {
    // The check goes through Ora because it calls the database's own KORVA_MAT.CNPJ function in
    // Oracle text; 'S' is its answer for a valid id.
    const Variant valid = Ora(*c, "SELECT KORVA_MAT.CNPJ(:d) V FROM DUAL", {{"D", row[0]}}).rows.rows.at(0).at(0);
    EXPECT_EQ("S", valid.AsString()) << row[0].AsString();
  }
}

}  // namespace
}  // namespace dbside_test
