// The schema built from its one Oracle-DDL source on either engine: the same
// tables, views, columns, keys, indexes and sequences; constraint violations
// with the same Oracle texts and names; and a server database built once,
// refused the second time, left untouched by a failing build.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dbside/embedded_sql.h"
#include "dbside_fixture.h"
#include "tests/support/engines.h"

namespace dbside_test {
namespace {

using engines::Engine;
using engines::FreshDatabase;

// A column as both engines can tell it.
struct ColumnFact {
  std::string name;
  // Holds the result of KindOfDeclared, since the engines spell the same type differently.
  std::string kind;  // number, text, date, blob ("" for a view's column)
  bool nullable = true;
  bool operator==(const ColumnFact&) const = default;
};

// A picture of a schema that does not depend on the engine: SqliteFacts and PostgresFacts each
// fill one and the test compares them. The maps and sets are sorted, so the order in which an
// engine lists its objects does not matter, but the texts must match character for character.
struct SchemaFacts {
  // The vector keeps the declared column order, and that order is part of the comparison.
  std::map<std::string, std::vector<ColumnFact>> tables;  // "SCHEMA.NAME"
  std::map<std::string, std::vector<std::string>> views;  // column names
  std::map<std::string, std::string> primary_keys;        // table -> "A,B"
  std::set<std::string> indexes;                          // "SCHEMA.NAME ON TABLE (A,B) UNIQUE"
  std::set<std::string> sequences;
};

// Reduces a declared type to a kind both engines share. The text is upper-cased first, so
// "VARCHAR2(100)" and "character varying" both become "text", and "timestamp without time zone"
// becomes "date" just as DATE does.
std::string KindOfDeclared(std::string type) {
  for (char& ch : type) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // Comparing the beginning is enough and necessary, because a declared type can carry a size, as
  // in NUMBER(10,2).
  if (type.rfind("NUMBER", 0) == 0 || type.rfind("NUMERIC", 0) == 0) return "number";
  if (type.rfind("VARCHAR", 0) == 0 || type.rfind("CHAR", 0) == 0 || type == "CLOB" ||
      type.rfind("CHARACTER", 0) == 0 || type == "TEXT")
    return "text";
  if (type == "DATE" || type.rfind("TIMESTAMP", 0) == 0) return "date";
  if (type == "BLOB" || type == "BYTEA") return "blob";
  // An unknown type keeps its name behind a question mark, so it cannot equal a known kind and a
  // failed comparison shows what it was.
  return "?" + type;
}

// "A" and "B" give "A,B", and an empty list gives an empty string. The comma without a space is
// the separator the string_agg calls in PostgresFacts use too.
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ",") + p;
  return out;
}

SchemaFacts SqliteFacts(db::Connection& c) {
  SchemaFacts facts;
  // SYS.SEQUENCES is left out as a table because its rows are read at the end as the sequences
  // themselves. The sqlite% filter drops the engine's internal tables.
  const auto objects = c.Query(
      "SELECT type, name FROM sqlite_schema WHERE type IN ('table', 'view') AND name NOT IN "
      "('SYS.SEQUENCES', 'SYS.LOCKS') AND name NOT LIKE 'sqlite%' ORDER BY name",
      {});
  for (const auto& object : objects.rows) {
    const std::string name = object[1].GetString();
    const auto columns = c.Query("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid",
                                 {Variant(name)});
    // The pk value is the column's position in the key, counted from 1, and 0 means outside the
    // key. Columns arrive in table order, so the pairs are sorted afterwards: A with pk 2 and B
    // with pk 1 give "B,A".
    std::vector<std::pair<int64_t, std::string>> key;
    for (const auto& col : columns.rows) {
      if (object[0].GetString() == "view") {
        // Views are recorded by column name alone; kind, nullability and key are skipped, as they
        // are on the server side.
        facts.views[name].push_back(col[0].GetString());
        continue;
      }
      facts.tables[name].push_back({col[0].GetString(), KindOfDeclared(col[1].AsString()), col[2].AsInteger() == 0});
      if (col[3].AsInteger() > 0) key.emplace_back(col[3].AsInteger(), col[0].GetString());
    }
    std::sort(key.begin(), key.end());
    std::vector<std::string> key_columns;
    for (const auto& k : key) key_columns.push_back(k.second);
    if (!key_columns.empty()) facts.primary_keys[name] = Joined(key_columns);
    if (object[0].GetString() != "table") continue;
    // Origin 'c' keeps the indexes made by CREATE INDEX and drops those SQLite makes for primary
    // key and unique constraints. PostgresFacts excludes the same group through pg_constraint.
    const auto indexes =
        c.Query("SELECT name, \"unique\" FROM pragma_index_list(?1) WHERE origin = 'c'", {Variant(name)});
    for (const auto& index : indexes.rows) {
      std::vector<std::string> index_columns;
      for (const auto& col : c.Query("SELECT name FROM pragma_index_info(?1) ORDER BY seqno", {index[0]}).rows)
        index_columns.push_back(col[0].GetString());
      // Gives, for example, "S.IX ON S.T (A,B) UNIQUE". PostgresFacts builds the same text, so a
      // change of format here has to be made there as well.
      facts.indexes.insert(index[0].GetString() + " ON " + name + " (" + Joined(index_columns) + ")" +
                           (index[1].AsInteger() ? " UNIQUE" : ""));
    }
  }
  for (const auto& row : c.Query("SELECT NAME FROM \"SYS.SEQUENCES\"", {}).rows)
    facts.sequences.insert(row[0].GetString());
  return facts;
}

// Reads the same facts from information_schema and, for indexes, from the pg_ catalogs. Schema and
// object are joined with a dot to match the single dotted names of the SQLite file.
SchemaFacts PostgresFacts(db::Connection& c) {
  SchemaFacts facts;
  // Builds the schema filter for a given table alias. The alias must stand for a relation with a
  // table_schema column.
  auto ours = [](const char* alias) {
    return std::string("(") + alias + ".table_schema = 'SYS' OR " + alias + ".table_schema LIKE 'KORVA%')";
  };
  // The join adds the table type, which tells views from tables, and ordinal_position keeps the
  // columns in declared order.
  const auto columns = c.Query(
      "SELECT c.table_schema || '.' || c.table_name, c.column_name, c.data_type, c.is_nullable, t.table_type "
      "FROM information_schema.columns c JOIN information_schema.tables t USING (table_schema, table_name) "
      "WHERE " + ours("c") + " ORDER BY 1, c.ordinal_position",
      {});
  for (const auto& col : columns.rows) {
    const std::string table = col[0].GetString();
    if (col[4].GetString() == "VIEW") facts.views[table].push_back(col[1].GetString());
    else facts.tables[table].push_back({col[1].GetString(), KindOfDeclared(col[2].GetString()), col[3].GetString() == "YES"});
  }
  const auto keys = c.Query(
      "SELECT k.table_schema || '.' || k.table_name, string_agg(k.column_name, ',' ORDER BY k.ordinal_position) "
      "FROM information_schema.table_constraints t JOIN information_schema.key_column_usage k "
      "USING (constraint_schema, constraint_name) WHERE t.constraint_type = 'PRIMARY KEY' AND " + ours("k") +
          " GROUP BY 1",
      {});
  for (const auto& key : keys.rows) facts.primary_keys[key[0].GetString()] = key[1].GetString();
  // indkey lists column numbers in index order; WITH ORDINALITY keeps that position so that
  // string_agg can restore it after the join to the names. Indexes backing a constraint are
  // excluded, since primary keys are compared separately.
  const auto indexes = c.Query(
      "SELECT n.nspname || '.' || ic.relname, n.nspname || '.' || tc.relname, i.indisunique, "
      "(SELECT string_agg(a.attname, ',' ORDER BY k.ord) FROM unnest(i.indkey) WITH ORDINALITY k(att, ord) "
      " JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.att) "
      "FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid JOIN pg_class tc ON tc.oid = i.indrelid "
      "JOIN pg_namespace n ON n.oid = tc.relnamespace "
      "WHERE (n.nspname = 'SYS' OR n.nspname LIKE 'KORVA%') "
      "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = i.indexrelid)",
      {});
  for (const auto& index : indexes.rows)
    facts.indexes.insert(index[0].GetString() + " ON " + index[1].GetString() + " (" + index[3].GetString() + ")" +
                         (index[2].AsInteger() ? " UNIQUE" : ""));
  const auto sequences = c.Query(
      "SELECT sequence_schema || '.' || sequence_name FROM information_schema.sequences "
      "WHERE sequence_schema = 'SYS' OR sequence_schema LIKE 'KORVA%'",
      {});
  for (const auto& row : sequences.rows) facts.sequences.insert(row[0].GetString());
  return facts;
}

TEST(EnginesSchema, BothEnginesHoldTheSameTablesColumnsKeysAndSequences) {
  dbside::InstallDatabaseSide();
  FreshDatabase sqlite(Engine::Sqlite), postgres(Engine::Postgres);
  // Leaves before anything is built when no server can be reached, as there would be nothing to
  // compare with.
  if (!postgres.Available()) GTEST_SKIP() << engines::PgSkipReason();
  // A file of its own: the builder refuses an existing one.
  const std::string path = sqlite.ParamsWith().at("PATH") + ".novo";
  std::filesystem::remove(path);
  dbside::BuildDatabase(path, dbside::SchemaFiles(), {});
  dbside::BuildServerDatabase(postgres.ParamsWith(), dbside::SchemaFiles(), {});
  SchemaFacts on_sqlite, on_postgres;
  {
    // The inner block closes this connection before the file is removed.
    auto c = db::OpenConnection({{"PATH", path}});
    on_sqlite = SqliteFacts(*c);
  }
  std::filesystem::remove(path);
  on_postgres = PostgresFacts(*postgres.Open());

  // On the server the dictionary shows the server's roles: views with the tables' columns.
  for (const std::string dictionary : {"SYS.USER$", "SYS.SYSAUTH$"}) {
    SCOPED_TRACE(dictionary);
    std::vector<std::string> names;
    // A table on one side and a view on the other could not pass the general comparison, so the
    // column names are checked here and the object is then taken out of both pictures.
    for (const auto& column : on_sqlite.tables[dictionary]) names.push_back(column.name);
    EXPECT_EQ(names, on_postgres.views[dictionary]);
    on_sqlite.tables.erase(dictionary);
    on_sqlite.primary_keys.erase(dictionary);
    on_postgres.views.erase(dictionary);
    std::erase_if(on_sqlite.indexes, [&](const std::string& index) {
      // Searching with " ON " before and " (" after the name matches the whole table name, not one
      // that merely begins with it.
      return index.find(" ON " + dictionary + " (") != std::string::npos;
    });
  }
  // The session tables are each session's own (temporary) on SQLite, views of them on the server.
  for (const std::string session : {"KORVA.KORVA_SESSION", "KORVA.CLAUSULA_IN"})
    EXPECT_EQ(1u, on_postgres.views.erase(session)) << session;
  // A lower bound keeps two nearly empty readings from agreeing with each other.
  ASSERT_GT(on_sqlite.tables.size(), 90u);
  for (const auto& [table, columns] : on_sqlite.tables) {
    SCOPED_TRACE(table);
    const auto other = on_postgres.tables.find(table);
    ASSERT_NE(other, on_postgres.tables.end());
    // Sizes are settled first because the loop below uses one index for both vectors.
    ASSERT_EQ(columns.size(), other->second.size());
    for (size_t k = 0; k < columns.size(); ++k) {
      EXPECT_EQ(columns[k].name, other->second[k].name);
      EXPECT_EQ(columns[k].kind, other->second[k].kind) << columns[k].name;
      EXPECT_EQ(columns[k].nullable, other->second[k].nullable) << columns[k].name;
    }
  }
  // The loop finds each SQLite table on the server; equal totals then rule out extra tables there.
  EXPECT_EQ(on_sqlite.tables.size(), on_postgres.tables.size());
  EXPECT_EQ(on_sqlite.views, on_postgres.views);
  EXPECT_EQ(on_sqlite.primary_keys, on_postgres.primary_keys);
  EXPECT_EQ(on_sqlite.indexes, on_postgres.indexes);
  EXPECT_FALSE(on_sqlite.sequences.empty());
  EXPECT_EQ(on_sqlite.sequences, on_postgres.sequences);
}

// A database of the schema on each engine, Oracle text run on it.
class EnginesSchemaTest : public engines::EngineTest {
 protected:
  // Each test gets a schema without demo rows. The server build fills the fresh database itself,
  // while the SQLite build needs a path where no file exists yet.
  void SetUp() override {
    dbside::InstallDatabaseSide();
    engines::EngineTest::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so it has to be tested
    // here before building.
    if (IsSkipped()) return;
    if (IsPostgres()) {
      conn_.reset();
      dbside::BuildServerDatabase(db_->ParamsWith(), dbside::SchemaFiles(), {});
    } else {
      // the fresh file is there already: build beside it and open that
      path_ = db_->ParamsWith().at("PATH") + ".korva";
      std::filesystem::remove(path_);
      conn_.reset();
      dbside::BuildDatabase(path_, dbside::SchemaFiles(), {});
    }
    conn_ = IsPostgres() ? db_->Open() : db::OpenConnection({{"PATH", path_}});
  }
  void TearDown() override {
    engines::EngineTest::TearDown();
    // The path stays empty on the server and after a skip, when there is no extra file to remove.
    if (!path_.empty()) std::filesystem::remove(path_);
  }

  // The error text of Oracle text that must fail ("" when it ran).
  std::string ErrorOf(const std::string& text) {
    try {
      auto program = oracle::Translate(text, conn_->GetCatalog(), conn_->Dialect());
      oracle::Run(*program, *conn_, {});
    } catch (const EDatabaseError& e) {
      // Just the database error becomes text; another kind of exception passes through and fails
      // the test.
      return e.Message;
    }
    return "";
  }

  std::string path_;
};

TEST_P(EnginesSchemaTest, ViolationsSurfaceWithTheSameOracleTextAndName) {
  // These rows are what the cases run into: bank 1, the pair ANA and F, and party 7 with a
  // relationship pointing to it.
  for (const char* setup :
       {"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco')",
        "INSERT INTO KORVA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM) VALUES (1, 'ANA', 'F')",
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES (7, 7, 'Parte', '1')",
        "INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) "
        "VALUES (1, 7, 1)"}) {
    ASSERT_EQ("", ErrorOf(setup)) << setup;
  }
  struct Case {
    int line;
    std::string oracle;
    std::string error;
  };
  // Each statement is meant to break one rule. The second insert into PREFERENCIA_USUARIO, for
  // instance, has a new id of 2 but repeats ANA and F, so the named key must be the unique one and
  // not the primary key.
  const std::vector<Case> cases = {
      {__LINE__, "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Outro')",
       "ORA-00001: unique constraint (KORVA_FIN.PK_BANCO) violated"},
      {__LINE__,
       "INSERT INTO KORVA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM) VALUES (2, 'ANA', 'F')",
       "ORA-00001: unique constraint (KORVA.UK_PREFERENCIA_USUARIO) violated"},
      {__LINE__, "INSERT INTO KORVA_FIN.BANCO (NOME) VALUES ('Sem código')",
       "ORA-01400: cannot insert NULL into (\"KORVA_FIN\".\"BANCO\".\"CODIGO_BANCO\")"},
      {__LINE__, "UPDATE KORVA_FIN.BANCO SET CODIGO_BANCO = NULL",
       "ORA-01407: cannot update (\"KORVA_FIN\".\"BANCO\".\"CODIGO_BANCO\") to NULL"},
      {__LINE__,
       "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SITUACAO) VALUES (1, 1, 'X')",
       "ORA-02290: check constraint (KORVA_MAT.CK_NOTA_SAIDA_SITUACAO) violated"},
      {__LINE__, "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (8, 8, 'Sem documento')",
       "ORA-02290: check constraint (KORVA_VEN.VEN0580_0009) violated"},
      {__LINE__, "DELETE FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = 7",
       "ORA-02292: integrity constraint (KORVA_VEN.FK_RELAC_ENTIDADE) violated - child record found"},
      {__LINE__, "SELECT TS.IMPOSTO_DEBITADO FROM KORVA_FIN.BANCO TS",
       "ORA-00904: \"TS.IMPOSTO_DEBITADO\": invalid identifier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    EXPECT_EQ(c.error, ErrorOf(c.oracle));
  }
  // A text longer than its column is refused from the schema's own length
  // (the server names no column; SQLite does), in an insert and an update.
  const std::string longo(101, 'x');
  for (const std::string& sql : std::vector<std::string>{
           "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES (9, 9, '" + longo + "', '2')",
        "UPDATE KORVA_VEN.ENTIDADE SET NOME = '" + longo + "' WHERE ID_ENTIDADE = 7",
        "UPDATE KORVA_VEN.ENTIDADE SET UF = 'GOI' WHERE ID_ENTIDADE = 7"}) {
    SCOPED_TRACE(sql.substr(0, 60));
    const std::string error = ErrorOf(sql);
    // The beginning alone is compared because what follows differs between the engines.
    EXPECT_EQ(0u, error.rfind("ORA-12899: value too large for column", 0)) << error;
    if (!IsPostgres() && sql.find("NOME") != std::string::npos) {
      EXPECT_EQ("ORA-12899: value too large for column \"KORVA_VEN\".\"ENTIDADE\".\"NOME\" (maximum: 100)", error);
    }
  }
  std::string acentos;  // 100 characters, 200 bytes: the length counts characters
  // In UTF-8 this letter takes two bytes, so a limit counted in bytes would refuse a text that
  // fits.
  for (int i = 0; i < 100; ++i) acentos += "ç";
  EXPECT_EQ("", ErrorOf("UPDATE KORVA_VEN.ENTIDADE SET NOME = '" + acentos + "' WHERE ID_ENTIDADE = 7"));
  // nothing of the refused statements stayed; the sequences count from 1
  EXPECT_EQ("", ErrorOf("DELETE FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE"));
  // Relationships were deleted just before; with one still pointing to party 7 this delete would
  // fail with ORA-02292, as in the case above.
  EXPECT_EQ("", ErrorOf("DELETE FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = 7"));
  const auto counts = oracle::Run(*oracle::Translate("SELECT (SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE) N, "
                                                     "(SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA) M, "
                                                     "KORVA_FIN.SQ_CIDADE.NEXTVAL S FROM DUAL",
                                                     conn_->GetCatalog(), conn_->Dialect()),
                                  *conn_, {});
  ASSERT_EQ(1u, counts.rows.rows.size());
  // Party 7 was the sole one accepted and is now deleted, so a count above zero would mean that
  // refused party 8 or 9 had stayed.
  EXPECT_EQ(0, counts.rows.rows[0][0].AsInteger());
  EXPECT_EQ(0, counts.rows.rows[0][1].AsInteger());
  EXPECT_EQ(1, counts.rows.rows[0][2].AsInteger());
}

INSTANTIATE_TEST_SUITE_P(Engines, EnginesSchemaTest, engines::kEngines, engines::EngineCaseName);

// The server database: the schemas once, the second build refused with
// everything as it was; a failing build leaves no schema and no runtime library.
class ServerBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dbside::InstallDatabaseSide();
    db_ = std::make_unique<FreshDatabase>(Engine::Postgres);
    if (!db_->Available()) GTEST_SKIP() << engines::PgSkipReason();
    // The "pg:" prefix makes CreateDatabase build on the server described by the connection text
    // instead of in a file.
    name_ = "pg:" + db_->ParamsWith().at("CONNINFO");
  }

  // Every object and routine of the database with its kind, and the rows of one table.
  std::string Snapshot() {
    // The listing is sorted text, so two states of the database can be compared as plain strings.
    // It opens a connection of its own on each call and closes it on return.
    auto c = db_->Open();
    std::string out;
    for (const auto& row : c->Query("SELECT n.nspname || '.' || c.relname || ':' || c.relkind::text FROM pg_class c "
                                    "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname NOT LIKE 'pg_%' "
                                    "AND n.nspname <> 'information_schema' ORDER BY 1",
                                    {})
                               .rows)
      out += row[0].GetString() + "\n";
    for (const auto& row : c->Query("SELECT n.nspname || '.' || p.proname || ' ' || p.prokind::text FROM pg_proc p "
                                    "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname NOT LIKE 'pg_%' "
                                    "AND n.nspname <> 'information_schema' ORDER BY 1",
                                    {})
                               .rows)
      out += row[0].GetString() + "\n";
    // Before a build the table does not exist and selecting from it would fail, yet
    // FailingBuildLeavesNothing takes a snapshot at that point.
    if (c->GetCatalog().HasTable("KORVA_FIN.BANCO"))
      for (const auto& row : c->Query("SELECT \"NOME\" FROM \"KORVA_FIN\".\"BANCO\" ORDER BY 1", {}).rows)
        out += "BANCO " + row[0].GetString() + "\n";
    return out;
  }

  std::unique_ptr<FreshDatabase> db_;
  std::string name_;
};

TEST_F(ServerBuildTest, SecondBuildIsRefusedWithNothingChanged) {
  dbside::CreateDatabase(name_, false);
  // The row shows up in the snapshot as "BANCO Banco". A second build that dropped and recreated
  // the tables would lose it even if the objects looked the same.
  db_->Open()->Execute("INSERT INTO \"KORVA_FIN\".\"BANCO\" (\"CODIGO_BANCO\", \"NOME\") VALUES (1, 'Banco')", {});
  const std::string before = Snapshot();
  // Makes sure that the snapshot covers the runtime library's schema; otherwise the later
  // comparison would say nothing about it.
  ASSERT_NE(std::string::npos, before.find("ora.")) << "runtime library missing";
  ASSERT_NE(std::string::npos, before.find("BANCO Banco"));
  try {
    dbside::CreateDatabase(name_, false);
    ADD_FAILURE() << "built twice";
  } catch (const Exception& e) {
    // Just the start is compared, since the rest of the message depends on the database's name.
    EXPECT_EQ(0u, e.Message.rfind("Banco de dados já existe: quillet_t", 0)) << e.Message;
    EXPECT_NE(std::string::npos, e.Message.find("KORVA_FIN")) << e.Message;
  }
  EXPECT_EQ(before, Snapshot());
}

TEST_F(ServerBuildTest, FailingBuildLeavesNothing) {
  const std::string before = Snapshot();
  std::vector<dbside::SqlFile> rows = {
      {"99_quebrado.sql",
       "INSERT INTO \"KORVA_FIN\".\"BANCO\" (\"CODIGO_BANCO\") VALUES (1);\n"
       "INSERT INTO \"KORVA_FIN\".\"NADA\" VALUES (1);"}};
  try {
    dbside::BuildServerDatabase(db_->ParamsWith(), dbside::SchemaFiles(), rows);
    ADD_FAILURE() << "the broken script was accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string::npos, e.Message.find("99_quebrado.sql, linha 2")) << e.Message;
  }
  // Equality covers schema objects and routines, so whatever the build had created before the
  // failure must be gone too.
  EXPECT_EQ(before, Snapshot());
  // and the database can be built afterwards
  dbside::CreateDatabase(name_, false);
  // A successful build has to change the snapshot, which also shows that the equality above could
  // have failed.
  EXPECT_NE(before, Snapshot());
}

}  // namespace
}  // namespace dbside_test
