// Oracle DDL of the schema sources in each engine's statements: schemas,
// types, defaults, named constraints and indexes, sequences, views and
// added columns; refusals name the construct.
#include <gtest/gtest.h>

#include "platform/db/oracle/translator.h"
#include "platform/rtl/exceptions.h"
#include "tests/oracle/fake_catalog.h"

namespace {

using Lines = std::vector<std::string>;

// One Oracle statement with the complete list of statements expected from each engine. The line is
// taken from __LINE__ at the case itself, so that a failure in the shared loop can be traced back
// to its row.
struct DdlCase {
  int line;
  std::string oracle;
  // Order and number matter, as the statements are compared as whole lists. One Oracle statement
  // may need several: ADD with two columns becomes two ALTER TABLE statements on both engines.
  Lines sqlite;
  Lines postgres;
};

// SQLite gets schema and object joined in one quoted name, "KORVA.CONFIG", and its constraint
// names carry the schema too. PostgreSQL gets schema and object apart, with CREATE SCHEMA IF NOT
// EXISTS in front when a table, sequence, view or trigger function is created, but not for an
// index or ALTER TABLE.
TEST(OracleTranslateDdl, WritesEachEnginesStatements) {
  FakeCatalog cat;
  // CLIENTE supplies the columns that the view case reads. KORVA.CONFIG is not declared here, yet
  // the index case on it is expected to translate, so an index does not need its table in the
  // catalog.
  cat.Table("KORVA_FIN.CLIENTE", {{"CODIGO_CLIENTE", db::ColumnKind::Number}, {"UF", db::ColumnKind::Text}});
  // For SQLite a sequence is a row that holds the last value given: START WITH 42 INCREMENT BY 2
  // stores 40, so that adding 2 gives 42 first. Text lengths become CHECK constraints whose names
  // carry table, column and limit, as in "ORA-12899 KORVA.CONFIG.NOME:30", while PostgreSQL relies
  // on varchar(30). A default of '' becomes NULL on both engines, since Oracle treats the empty
  // text as null.
  const std::vector<DdlCase> cases = {
      {__LINE__,
       "CREATE TABLE KORVA.CONFIG (ID NUMBER(10) DEFAULT 1 NOT NULL, NOME VARCHAR2(30 BYTE) DEFAULT '', "
       "DATA DATE DEFAULT SYSDATE, TIPO CHAR(1) CONSTRAINT CK_CONFIG_TIPO CHECK (TIPO IN ('A', 'B')), FOTO BLOB, "
       "CLIENTE NUMBER, CONSTRAINT PK_CONFIG PRIMARY KEY (ID), CONSTRAINT CK_CONFIG_NOME CHECK (NOME = UPPER(NOME)), "
       "CONSTRAINT FK_CONFIG_CLIENTE FOREIGN KEY (CLIENTE) REFERENCES KORVA_FIN.CLIENTE (CODIGO_CLIENTE));",
       {"CREATE TABLE \"KORVA.CONFIG\" (\"ID\" NUMBER(10) DEFAULT 1 NOT NULL, \"NOME\" VARCHAR2(30) CONSTRAINT "
        "\"ORA-12899 KORVA.CONFIG.NOME:30\" CHECK (length(\"NOME\") <= 30) DEFAULT NULL, "
        "\"DATA\" DATE DEFAULT (ora_sysdate()), \"TIPO\" CHAR(1) CONSTRAINT \"ORA-12899 KORVA.CONFIG.TIPO:1\" "
        "CHECK (length(\"TIPO\") <= 1) CONSTRAINT \"KORVA.CK_CONFIG_TIPO\" CHECK ((\"TIPO\" IN ('A', 'B'))), \"FOTO\" BLOB, \"CLIENTE\" NUMBER, CONSTRAINT "
        "\"KORVA.PK_CONFIG\" PRIMARY KEY (\"ID\"), CONSTRAINT \"KORVA.CK_CONFIG_NOME\" CHECK ((\"NOME\" = "
        "ora_upper(\"NOME\"))), CONSTRAINT \"KORVA.FK_CONFIG_CLIENTE\" FOREIGN KEY (\"CLIENTE\") REFERENCES "
        "\"KORVA_FIN.CLIENTE\" (\"CODIGO_CLIENTE\"))"},
       {"CREATE SCHEMA IF NOT EXISTS \"KORVA\"",
        "CREATE TABLE \"KORVA\".\"CONFIG\" (\"ID\" numeric(10) DEFAULT 1 NOT NULL, \"NOME\" varchar(30) DEFAULT NULL, "
        "\"DATA\" timestamp(0) DEFAULT ora.sysdate(), \"TIPO\" char(1) CONSTRAINT \"CK_CONFIG_TIPO\" CHECK "
        "((\"TIPO\" IN ('A', 'B'))), \"FOTO\" bytea, \"CLIENTE\" numeric, CONSTRAINT \"PK_CONFIG\" PRIMARY KEY "
        "(\"ID\"), CONSTRAINT \"CK_CONFIG_NOME\" CHECK ((\"NOME\" = upper(\"NOME\"))), CONSTRAINT "
        "\"FK_CONFIG_CLIENTE\" FOREIGN KEY (\"CLIENTE\") REFERENCES \"KORVA_FIN\".\"CLIENTE\" (\"CODIGO_CLIENTE\"))"}},
      {__LINE__, "create unique index korva.uk_config on korva.config (nome, id desc)",
       {"CREATE UNIQUE INDEX \"KORVA.UK_CONFIG\" ON \"KORVA.CONFIG\" (\"NOME\", \"ID\" DESC)"},
       {"CREATE UNIQUE INDEX \"UK_CONFIG\" ON \"KORVA\".\"CONFIG\" (\"NOME\", \"ID\" DESC)"}},
      {__LINE__, "CREATE SEQUENCE KORVA.SQ_CIDADE START WITH 42 INCREMENT BY 2 NOCACHE NOCYCLE",
       {"INSERT INTO \"SYS.SEQUENCES\" (\"NAME\", \"LAST_VALUE\", \"INCREMENT_BY\") VALUES ('KORVA.SQ_CIDADE', 40, 2)"},
       {"CREATE SCHEMA IF NOT EXISTS \"KORVA\"",
        "CREATE SEQUENCE \"KORVA\".\"SQ_CIDADE\" START WITH 42 INCREMENT BY 2"}},
      {__LINE__, "CREATE OR REPLACE VIEW KORVA_FIN.V_CLIENTE AS SELECT CODIGO_CLIENTE, DECODE(UF, 'EX', '', UF) UF "
                 "FROM KORVA_FIN.CLIENTE",
       {"CREATE VIEW \"KORVA_FIN.V_CLIENTE\" AS SELECT \"CODIGO_CLIENTE\" AS \"CODIGO_CLIENTE\", CASE WHEN (\"UF\" IS "
        "'EX') THEN NULL ELSE \"UF\" END AS \"UF\" FROM \"KORVA_FIN.CLIENTE\" AS \"CLIENTE\""},
       {"CREATE SCHEMA IF NOT EXISTS \"KORVA_FIN\"",
        "CREATE OR REPLACE VIEW \"KORVA_FIN\".\"V_CLIENTE\" AS SELECT \"CODIGO_CLIENTE\" AS \"CODIGO_CLIENTE\", CASE "
        "WHEN (\"UF\" IS NOT DISTINCT FROM 'EX') THEN NULL ELSE \"UF\" END AS \"UF\" FROM \"KORVA_FIN\".\"CLIENTE\" AS "
        "\"CLIENTE\""}},
      {__LINE__, "ALTER TABLE KORVA_FIN.CLIENTE ADD (CGC_CPF VARCHAR2(20), TIPO_PESSOA CHAR(1) DEFAULT 'F' NOT NULL)",
       {"ALTER TABLE \"KORVA_FIN.CLIENTE\" ADD COLUMN \"CGC_CPF\" VARCHAR2(20) CONSTRAINT "
        "\"ORA-12899 KORVA_FIN.CLIENTE.CGC_CPF:20\" CHECK (length(\"CGC_CPF\") <= 20)",
        "ALTER TABLE \"KORVA_FIN.CLIENTE\" ADD COLUMN \"TIPO_PESSOA\" CHAR(1) CONSTRAINT "
        "\"ORA-12899 KORVA_FIN.CLIENTE.TIPO_PESSOA:1\" CHECK (length(\"TIPO_PESSOA\") <= 1) DEFAULT 'F' NOT NULL"},
       {"ALTER TABLE \"KORVA_FIN\".\"CLIENTE\" ADD COLUMN \"CGC_CPF\" varchar(20)",
        "ALTER TABLE \"KORVA_FIN\".\"CLIENTE\" ADD COLUMN \"TIPO_PESSOA\" char(1) DEFAULT 'F' NOT NULL"}},
      {__LINE__, "alter table korva_fin.cliente rename column uf to \"UF_ANTIGA\"",
       {"ALTER TABLE \"KORVA_FIN.CLIENTE\" RENAME COLUMN \"UF\" TO \"UF_ANTIGA\""},
       {"ALTER TABLE \"KORVA_FIN\".\"CLIENTE\" RENAME COLUMN \"UF\" TO \"UF_ANTIGA\""}},
      // a renamed table stays in its schema
      {__LINE__, "ALTER TABLE KORVA_FIN.CLIENTE RENAME TO CLIENTE_ANTIGO",
       {"ALTER TABLE \"KORVA_FIN.CLIENTE\" RENAME TO \"KORVA_FIN.CLIENTE_ANTIGO\""},
       {"ALTER TABLE \"KORVA_FIN\".\"CLIENTE\" RENAME TO \"CLIENTE_ANTIGO\""}},
      // a trigger named in another schema than its table's lives in its own
      {__LINE__,
       "CREATE TRIGGER KORVA_FIN.FK_CLIENTE_D BEFORE DELETE ON KORVA_VEN.ENTIDADE FOR EACH ROW WHEN (EXISTS "
       "(SELECT 1 FROM KORVA_FIN.CLIENTE C WHERE C.ID_ENTIDADE = OLD.ID_ENTIDADE)) BEGIN "
       "RAISE_APPLICATION_ERROR(-20001, 'ORA-02292: filho'); END;",
       {"CREATE TRIGGER \"KORVA_FIN.FK_CLIENTE_D\" BEFORE DELETE ON \"KORVA_VEN.ENTIDADE\" WHEN (EXISTS (SELECT 1 "
        "AS \"1\" FROM \"KORVA_FIN.CLIENTE\" AS \"C\" WHERE (\"C\".\"ID_ENTIDADE\" = OLD.\"ID_ENTIDADE\"))) BEGIN "
        "SELECT RAISE(ABORT, 'ORA-02292: filho'); END"},
       {"CREATE SCHEMA IF NOT EXISTS \"KORVA_FIN\"",
        "CREATE OR REPLACE FUNCTION \"KORVA_FIN\".\"FK_CLIENTE_D\"() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
        "(EXISTS (SELECT 1 AS \"1\" FROM \"KORVA_FIN\".\"CLIENTE\" AS \"C\" WHERE (\"C\".\"ID_ENTIDADE\" = "
        "OLD.\"ID_ENTIDADE\"))) THEN RAISE EXCEPTION '%', 'ORA-02292: filho'; END IF; IF TG_OP = 'DELETE' THEN "
        "RETURN OLD; END IF; RETURN NEW; END $$",
        "CREATE OR REPLACE TRIGGER \"FK_CLIENTE_D\" BEFORE DELETE ON \"KORVA_VEN\".\"ENTIDADE\" FOR EACH ROW "
        "EXECUTE FUNCTION \"KORVA_FIN\".\"FK_CLIENTE_D\"()"}},
  };
  for (const DdlCase& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // An exception is caught per case, so the remaining rows still run. If the SQLite translation
    // throws, the PostgreSQL comparison of that row is skipped.
    try {
      EXPECT_EQ(oracle::TranslateDdl(c.oracle, cat, "sqlite"), c.sqlite);
      EXPECT_EQ(oracle::TranslateDdl(c.oracle, cat, "postgres"), c.postgres);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// The pairs hold a statement and a piece of the message that must name what was refused. Here the
// engine is PostgreSQL throughout, and positions are not compared.
TEST(OracleTranslateDdl, RefusesWhatItDoesNotKnow) {
  FakeCatalog cat;
  // The trigger rows differ in what is wrong: a BEFORE body that raises no error, two events in
  // one trigger, an INSTEAD OF UPDATE event, an inserted literal where a :NEW column is expected,
  // and an UPDATE where the body of a DELETE trigger must delete. The other rows hold a type, a
  // clause or a statement outside the known set.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"CREATE TRIGGER KORVA.T BEFORE INSERT ON KORVA.X BEGIN NULL; END;", "RAISE_APPLICATION_ERROR"},
      {"CREATE TRIGGER KORVA.T BEFORE INSERT OR UPDATE ON KORVA.X BEGIN NULL; END;", "vários eventos"},
      {"CREATE TRIGGER KORVA.T INSTEAD OF UPDATE ON KORVA.V BEGIN NULL; END;", "evento de gatilho"},
      {"CREATE TRIGGER KORVA.T INSTEAD OF INSERT ON KORVA.V BEGIN INSERT INTO KORVA.X (A) VALUES (1); END;",
       ":NEW.coluna"},
      {"CREATE TRIGGER KORVA.T INSTEAD OF DELETE ON KORVA.V BEGIN UPDATE KORVA.X SET A = 1; END;", "esperado DELETE"},
      {"CREATE TABLE KORVA.X (A XMLTYPE)", "tipo XMLTYPE"},
      {"CREATE TABLE KORVA.X (A NUMBER) TABLESPACE USERS", "TABLESPACE"},
      {"CREATE SEQUENCE KORVA.S START WITH 1 MAXVALUE 9 CYCLE", "CYCLE"},
      {"DROP TABLE KORVA.X", "DROP"},
      {"ALTER TABLE KORVA.X RENAME CONSTRAINT A TO B", "CONSTRAINT"},
  };
  // The binding called oracle hides the namespace of that name, but oracle::TranslateDdl still
  // resolves: a name in front of :: is looked up among namespaces and types, not variables.
  for (const auto& [oracle, construct] : cases) {
    try {
      oracle::TranslateDdl(oracle, cat, "postgres");
      // Reached only when no exception came, which means that a construct to be refused was
      // translated.
      ADD_FAILURE() << "translated: " << oracle;
    } catch (const ESqlTranslateError& e) {
      // The construct is searched for within the message, so the wording around it may change
      // without breaking the test. An exception of an unrelated type is not caught here and ends
      // the whole test as failed.
      EXPECT_NE(e.Message.find(construct), std::string::npos) << e.Message;
    }
  }
}

}  // namespace
