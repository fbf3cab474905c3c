// Tables made from Oracle DDL behave alike on each engine: defaults, the
// NOT NULL / CHECK / unique / foreign-key refusals with their constraint
// names, sequences, views and guard triggers.
#include "tests/oracle/run_fixture.h"

#include "platform/rtl/exceptions.h"

namespace {

// Builds a small schema from Oracle DDL and checks that its rules hold as rows go in and out.
// SetUp runs after the base fixture has set the session clock to 45000.25, translates and executes
// the DDL, then inserts groups 1 and 2. The single test inserts two valid entities, tries six
// statements that must be refused, and last clears the reference that kept group 2 from deletion.
// Later steps rely on rows left by earlier ones, so their order matters.
class OracleDdl : public OracleRun {
 protected:
  void SetUp() override {
    OracleRun::SetUp();
    if (IsSkipped()) return;
    // Order counts: ENTIDADE refers to GRUPO, and the index, view and trigger need their tables to
    // exist.
    for (const char* ddl : {
             "CREATE TABLE KORVA_VEN.GRUPO (ID NUMBER NOT NULL, NOME VARCHAR2(30), "
             "CONSTRAINT PK_GRUPO PRIMARY KEY (ID))",
             "CREATE TABLE KORVA_VEN.ENTIDADE (ID NUMBER(10) NOT NULL, NOME VARCHAR2(40) NOT NULL, "
             "TIPO CHAR(1) DEFAULT 'F' CONSTRAINT CK_ENTIDADE_TIPO CHECK (TIPO IN ('F', 'J')), "
             "CPF VARCHAR2(14), CRIADO DATE DEFAULT SYSDATE, GRUPO NUMBER, "
             "CONSTRAINT PK_ENTIDADE PRIMARY KEY (ID), CONSTRAINT CK_ENTIDADE_CPF CHECK (CPF IS NOT NULL OR TIPO = 'J'), "
             "CONSTRAINT FK_ENTIDADE_GRUPO FOREIGN KEY (GRUPO) REFERENCES KORVA_VEN.GRUPO (ID))",
             "CREATE UNIQUE INDEX KORVA_VEN.UK_ENTIDADE_CPF ON KORVA_VEN.ENTIDADE (CPF)",
             "CREATE SEQUENCE KORVA_VEN.SQ_ENTIDADE START WITH 10 INCREMENT BY 5",
             "CREATE VIEW KORVA_VEN.V_ENTIDADE AS SELECT ID, NOME || '/' || TIPO DESCRICAO FROM KORVA_VEN.ENTIDADE",
             "CREATE TRIGGER KORVA_VEN.GRUPO_D BEFORE DELETE ON KORVA_VEN.GRUPO FOR EACH ROW "
             "WHEN (EXISTS (SELECT 1 FROM KORVA_VEN.ENTIDADE E WHERE E.GRUPO = OLD.ID AND E.TIPO = 'J')) "
             "BEGIN RAISE_APPLICATION_ERROR(-20001, 'ORA-02292: integrity constraint (KORVA_VEN.GRUPO_D) violated"
             " - child record found'); END;",
         }) {
      Ddl(ddl);
    }
    Run("INSERT INTO KORVA_VEN.GRUPO (ID, NOME) VALUES (1, 'UM')");
    Run("INSERT INTO KORVA_VEN.GRUPO (ID, NOME) VALUES (2, 'DOIS')");
  }
};

TEST_P(OracleDdl, TablesKeepTheirRules) {
  // TIPO is left out, so the default 'F' applies and the CPF check demands a CPF. The clock
  // 45000.25 shows as D45000.2 because %g keeps six significant digits.
  Run("INSERT INTO KORVA_VEN.ENTIDADE (ID, NOME, CPF, GRUPO) VALUES (KORVA_VEN.SQ_ENTIDADE.NEXTVAL, 'ANA', '1', 1)");
  Run("INSERT INTO KORVA_VEN.ENTIDADE (ID, NOME, TIPO, GRUPO) VALUES (KORVA_VEN.SQ_ENTIDADE.NEXTVAL, 'BOI', 'J', 2)");
  EXPECT_EQ(Rows("SELECT E.ID, E.TIPO, E.CRIADO, V.DESCRICAO FROM KORVA_VEN.ENTIDADE E, KORVA_VEN.V_ENTIDADE V "
                 "WHERE V.ID = E.ID ORDER BY 1"),
            (std::vector<std::string>{"10|F|D45000.2|ANA/F", "15|J|D45000.2|BOI/J"}));
  // Each statement is refused for one rule. For ID 22 TIPO falls back to 'F' with no CPF; group 2
  // can't go while BOI, a 'J', belongs to it.
  const std::vector<std::pair<std::string, std::string>> refusals = {
      {"INSERT INTO KORVA_VEN.ENTIDADE (ID, NOME, CPF) VALUES (20, 'X', '1')", "ORA-00001"},
      {"INSERT INTO KORVA_VEN.ENTIDADE (ID, NOME, TIPO, CPF) VALUES (21, 'X', 'Q', '2')", "CK_ENTIDADE_TIPO"},
      {"INSERT INTO KORVA_VEN.ENTIDADE (ID, NOME) VALUES (22, 'X')", "CK_ENTIDADE_CPF"},
      {"INSERT INTO KORVA_VEN.ENTIDADE (ID, CPF) VALUES (23, '3')", "ORA-01400"},
      {"INSERT INTO KORVA_VEN.ENTIDADE (ID, NOME, CPF, GRUPO) VALUES (24, 'X', '4', 9)", "ORA-02291"},
      {"DELETE FROM KORVA_VEN.GRUPO WHERE ID = 2", "ORA-02292: integrity constraint (KORVA_VEN.GRUPO_D)"},
  };
  for (const auto& [oracle, error] : refusals) {
    try {
      Run(oracle);
      ADD_FAILURE() << "ran: " << oracle;
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message.find(error), std::string::npos) << oracle << ": " << e.Message;
    }
  }
  // With no entity pointing at group 2, neither the trigger nor the foreign key holds it back, and
  // only group 1 remains.
  Run("UPDATE KORVA_VEN.ENTIDADE SET GRUPO = NULL WHERE TIPO = 'J'");
  Run("DELETE FROM KORVA_VEN.GRUPO WHERE ID = 2");  // the guard lets it go now
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM KORVA_VEN.GRUPO"), std::vector<std::string>{"1"});
}

INSTANTIATE_TEST_SUITE_P(Engines, OracleDdl, engines::kEngines, engines::EngineCaseName);

}  // namespace
