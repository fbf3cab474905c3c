// Running blocks and transactions: IF SQL%NOTFOUND both ways, FOR loops over
// a SELECT with the loop record in the body, COMMIT inside a block, a
// failing statement leaving nothing of its block (outside and inside an
// explicit transaction), LOCK, SET ROLE, standalone COMMIT / ROLLBACK.
#include "tests/oracle/run_fixture.h"

#include "platform/rtl/exceptions.h"
#include "tests/support/return_printed_state.h"

namespace {

// Runs Oracle blocks and single statements on each engine and reads the tables back to see what
// stayed. OracleBlock's SetUp makes the tables, the rows and the function KORVA.POS that the tests
// start from. A test then calls Run with values bound by name, compares the text that Rows gives
// for each row, with | between columns, and asks conn_ whether a transaction is still open. The
// failing cases lean on the primary key of NOTA_SAIDA: inserting key 1 again raises the error
// after an earlier UPDATE has already worked.
const char* const kPreferenceBlock =
    "BEGIN \n"
    "  UPDATE KORVA.PREFERENCIA_USUARIO \n"
    "     SET PREFERENCIA = :PREFERENCIA \n"
    "   WHERE USERNAME = USER \n"
    "     AND FORM = :FORM; \n"
    " IF SQL%NOTFOUND THEN \n"
    "   INSERT INTO KORVA.PREFERENCIA_USUARIO ( \n"
    "     ID_PREFERENCIA_USUARIO, \n"
    "     USERNAME, \n"
    "     FORM, \n"
    "     PREFERENCIA) \n"
    "   VALUES ( \n"
    "     KORVA.SQ_PREFERENCIA_USUARIO.NEXTVAL, \n"
    "     USER, \n"
    "     :FORM, \n"
    "     :PREFERENCIA \n"
    "   ); \n"
    " END IF; \n"
    "END; ";

// Marks an invoice, renumbers its titles and stores the number for the company, then commits. The
// loop keeps each title's suffix from the dash on: for '0-1' POS gives 2, SUBSTR gives '-1', and
// with :nota = 123 the title becomes '123-1'. The record is written both as REG and as reg, and
// :nota and :sequencial_nota_saida each appear twice, so names must match whatever their case and
// one bound value must serve every use.
const char* const kWriteBackBlock =
    "BEGIN\n"
    "UPDATE KORVA_MAT.NOTA_SAIDA\n"
    "SET SITUACAO = 'I'\n"
    "WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
    "FOR REG IN (SELECT R.SEQUENCIAL_TITULO_RECEBER,\n"
    "TO_CHAR(:nota)||SUBSTR(T.NUMERO_TITULO,KORVA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO)) NUMERO_TITULO\n"
    "FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,\n"
    "KORVA_FIN.TITULO_RECEBER T\n"
    "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "AND R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) LOOP\n"
    "UPDATE KORVA_FIN.TITULO_RECEBER\n"
    "SET NUMERO_TITULO = REG.NUMERO_TITULO\n"
    "WHERE SEQUENCIAL_TITULO_RECEBER = reg.SEQUENCIAL_TITULO_RECEBER;\n"
    "END LOOP;\n"
    "UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA\n"
    "SET SEQUENCIA_NOTA = :nota\n"
    "WHERE CODIGO_EMPRESA = :empresa;\n"
    "COMMIT;\n"
    "END;";

class OracleBlock : public OracleRun {
 protected:
  void SetUp() override {
    OracleRun::SetUp();
    // A skip in the base SetUp returns from that function only, so this one has to stop by itself
    // before it touches the connection.
    if (IsSkipped()) return;
    // Tables come before the rows below. The key on NOTA_SAIDA matters beyond the schema: the
    // failing blocks need it to refuse a second row 1.
    for (const char* ddl : {
             "CREATE TABLE KORVA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO NUMBER PRIMARY KEY, "
             "USERNAME VARCHAR2(30), FORM VARCHAR2(60), PREFERENCIA VARCHAR2(10))",
             "CREATE SEQUENCE KORVA.SQ_PREFERENCIA_USUARIO",
             "CREATE TABLE KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA NUMBER PRIMARY KEY, SITUACAO VARCHAR2(1))",
             "CREATE TABLE KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER NUMBER, NUMERO_TITULO VARCHAR2(20))",
             "CREATE TABLE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER NUMBER, "
             "SEQUENCIAL_NOTA_SAIDA NUMBER)",
             "CREATE TABLE KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA NUMBER PRIMARY KEY, SEQUENCIA_NOTA NUMBER)",
         }) {
      Ddl(ddl);
    }
    // Invoice 1 has titles 10 and 11, invoice 2 has title 12; company 1 stands at 500, company 2
    // at 900. The second invoice and company are there to show that a block for the first leaves
    // them alone.
    for (const char* row : {
             "INTO KORVA_MAT.NOTA_SAIDA VALUES (1, 'A')",
             "INTO KORVA_MAT.NOTA_SAIDA VALUES (2, 'A')",
             "INTO KORVA_FIN.TITULO_RECEBER VALUES (10, '0-1')",
             "INTO KORVA_FIN.TITULO_RECEBER VALUES (11, '0-2')",
             "INTO KORVA_FIN.TITULO_RECEBER VALUES (12, '0-9')",
             "INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (10, 1)",
             "INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (11, 1)",
             "INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (12, 2)",
             "INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA VALUES (1, 500)",
             "INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA VALUES (2, 900)",
         }) {
      Run(std::string("INSERT ") + row);
    }
    // The function is given twice, as C++ code and as a PostgreSQL body, and both must agree:
    // positions count from 1, and 0 means not found.
    Function("KORVA.POS", 2,
             [](db::Connection&, const std::vector<Variant>& a) -> Variant {
               size_t at = a[0].AsString().find(a[1].AsString());
               // find counts from 0, so the dash of '0-1', found at 1, is given as 2; npos must be
               // caught before the addition.
               return Variant(at == std::string::npos ? 0 : static_cast<long long>(at) + 1);
             },
             "(text, text) RETURNS numeric LANGUAGE sql AS 'SELECT strpos($1, $2)'");
  }

  std::vector<std::string> Preferences() {
    return Rows("select id_preferencia_usuario, username, form, preferencia from korva.preferencia_usuario "
                "order by 1");
  }
};

TEST_P(OracleBlock, PreferenceBlockInsertsThenUpdates) {
  // No row matches yet, so the UPDATE leaves SQL%NOTFOUND true and the INSERT takes the first
  // sequence number. USER gives ANA, the session's user.
  Run(kPreferenceBlock, {{"PREFERENCIA", Variant("S")}, {"FORM", Variant("TF_X")}});
  EXPECT_EQ(Preferences(), (std::vector<std::string>{"1|ANA|TF_X|S"}));
  // The row now exists: the UPDATE finds it, the INSERT is skipped and the id stays 1.
  Run(kPreferenceBlock, {{"PREFERENCIA", Variant("N")}, {"FORM", Variant("TF_X")}});
  EXPECT_EQ(Preferences(), (std::vector<std::string>{"1|ANA|TF_X|N"}));
  Run(kPreferenceBlock, {{"PREFERENCIA", Variant("S")}, {"FORM", Variant("TF_Y")}});
  // The new form gets id 2, which shows that the run that only updated drew no number from the
  // sequence.
  EXPECT_EQ(Preferences(), (std::vector<std::string>{"1|ANA|TF_X|N", "2|ANA|TF_Y|S"}));
  // The block has no COMMIT of its own, and run outside a transaction it must not leave one open.
  EXPECT_FALSE(conn_->InTransaction());
}

TEST_P(OracleBlock, ElsifAndRowcount) {
  const char* block =
      "begin update korva_mat.nota_saida set situacao = 'B' where sequencial_nota_saida <= :n;\n"
      "  if sql%rowcount = 2 then update korva_mat.nota_saida set situacao = 'D';\n"
      "  elsif sql%found then update korva_mat.nota_saida set situacao = 'U';\n"
      "  else null; end if; end;";
  // One row updated: the count is not 2, so the IF fails, but SQL%FOUND holds and the ELSIF sets
  // both rows to U.
  Run(block, {{"N", Variant(1)}});
  EXPECT_EQ(Rows("select situacao from korva_mat.nota_saida"), (std::vector<std::string>{"U", "U"}));
  // Two rows updated: both conditions hold now and the first one wins, so the rows get D and not
  // U.
  oracle::RunResult r = Run(block, {{"N", Variant(2)}});
  EXPECT_EQ(Rows("select situacao from korva_mat.nota_saida"), (std::vector<std::string>{"D", "D"}));
  EXPECT_EQ(r.rows_affected, 2);
}

// Data statements in a row run together; one that reads SQL%ROWCOUNT sees
// the count of the one before it, and the block's count is the last one's.
TEST_P(OracleBlock, StatementsInARowKeepTheirRowcounts) {
  const char* block =
      "begin update korva_mat.nota_saida set situacao = 'B' where sequencial_nota_saida <= :n;\n"
      "  update korva_mat.nota_saida_sequencia set sequencia_nota = sql%rowcount where codigo_empresa = 1;\n"
      "  update korva_mat.nota_saida_sequencia set sequencia_nota = sequencia_nota + sql%rowcount;\n"
      "  update korva_mat.nota_saida set situacao = 'C' where sequencial_nota_saida = 9; end;";
  // With :n = 2 the first UPDATE counts 2, which the second stores for company 1. That one touches
  // a single row, so the third adds 1 to both companies: 2 + 1 = 3 and 900 + 1 = 901. The last one
  // matches no row, hence a final count of 0.
  oracle::RunResult r = Run(block, {{"N", Variant(2)}});
  EXPECT_EQ(r.rows_affected, 0);
  EXPECT_EQ(Rows("select sequencia_nota from korva_mat.nota_saida_sequencia order by 1"),
            (std::vector<std::string>{"3", "901"}));
  EXPECT_EQ(Rows("select situacao from korva_mat.nota_saida"), (std::vector<std::string>{"B", "B"}));
}

TEST_P(OracleBlock, WriteBackBlockLoopsAndCommits) {
  conn_->Begin();  // the block's COMMIT ends it
  Run(kWriteBackBlock, {{"SEQUENCIAL_NOTA_SAIDA", Variant(1)}, {"NOTA", Variant(123)}, {"EMPRESA", Variant(1)}});
  EXPECT_FALSE(conn_->InTransaction());
  EXPECT_EQ(Rows("select * from korva_mat.nota_saida order by 1"), (std::vector<std::string>{"1|I", "2|A"}));
  // Titles 10 and 11 take the new number and keep their suffixes; title 12 belongs to invoice 2
  // and stays as it was.
  EXPECT_EQ(Rows("select numero_titulo from korva_fin.titulo_receber order by sequencial_titulo_receber"),
            (std::vector<std::string>{"123-1", "123-2", "0-9"}));
  EXPECT_EQ(Rows("select sequencia_nota from korva_mat.nota_saida_sequencia order by 1"),
            (std::vector<std::string>{"123", "900"}));
}

// The printed state of a customer return: the return marked printed and
// every batch movement of its items (over all its referenced invoices)
// given the number, by a cursor loop; other returns' batches untouched.
TEST_P(OracleBlock, ReturnPrintedStateNumbersEachBatchOfTheReturn) {
  // The tables form a chain from the return to its invoices, their items, the items' batches and
  // last the stock movement, whose DOCUMENTO receives the number. The block has to walk all of it,
  // since a movement does not name its return.
  for (const char* ddl : {
           "CREATE TABLE KORVA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE NUMBER PRIMARY KEY, SITUACAO CHAR(1))",
           "CREATE TABLE KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA NUMBER PRIMARY KEY, "
           "ID_DEVOLUCAO_CLIENTE NUMBER)",
           "CREATE TABLE KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM NUMBER PRIMARY KEY, "
           "ID_DEVOLUCAO_CLIENTE_NOTA NUMBER)",
           "CREATE TABLE KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE NUMBER PRIMARY KEY, "
           "ID_DEVOLUCAO_CLIENTE_ITEM NUMBER, SEQUENCIAL_CONTA_CORRENTE NUMBER)",
           "CREATE TABLE KORVA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE NUMBER PRIMARY KEY, "
           "DOCUMENTO VARCHAR2(20))",
       }) {
    Ddl(ddl);
  }
  // Return 1: two referenced invoices, three items, four batches (two of
  // one item); return 2: one batch.
  for (const char* row : {
           "INTO KORVA_VEN.DEVOLUCAO_CLIENTE VALUES (1, 'G')", "INTO KORVA_VEN.DEVOLUCAO_CLIENTE VALUES (2, 'G')",
           "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA VALUES (10, 1)", "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA VALUES (11, 1)",
           "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA VALUES (20, 2)",
           "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM VALUES (100, 10)", "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM VALUES (101, 10)",
           "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM VALUES (110, 11)", "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM VALUES (200, 20)",
           "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE VALUES (1, 100, 1000)",
           "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE VALUES (2, 100, 1001)",
           "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE VALUES (3, 101, 1002)",
           "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE VALUES (4, 110, 1003)",
           "INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE VALUES (5, 200, 2000)",
           "INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO VALUES (1000, NULL)",
           "INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO VALUES (1001, NULL)",
           "INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO VALUES (1002, NULL)",
           "INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO VALUES (1003, NULL)",
           "INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO VALUES (2000, 'ANTIGO')",
       }) {
    Run(std::string("INSERT ") + row);
  }
  conn_->Begin();  // the numbering's transaction: the block's COMMIT ends it
  Run(kReturnPrintedStateBlock, {{"ID_DEVOLUCAO_CLIENTE", Variant(1)}, {"NOTA", Variant(4711)}});
  EXPECT_FALSE(conn_->InTransaction());
  EXPECT_EQ(Rows("select situacao from korva_ven.devolucao_cliente order by id_devolucao_cliente"),
            (std::vector<std::string>{"I", "G"}));
  // The number is bound as an integer and read back as text, the column being VARCHAR2. Movement
  // 2000 belongs to return 2 and starts with a text of its own, so an overwrite would show.
  EXPECT_EQ(Rows("select documento from korva_ven.conta_corrente_produto order by sequencial_conta_corrente"),
            (std::vector<std::string>{"4711", "4711", "4711", "4711", "ANTIGO"}));
}

TEST_P(OracleBlock, FailingBlockOutsideTransactionWritesNothing) {
  const char* block =
      "BEGIN UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = :s;\n"
      "  INSERT INTO KORVA_MAT.NOTA_SAIDA VALUES (1, 'X'); END;";
  // The UPDATE changes both rows before the INSERT repeats key 1. With no transaction around it,
  // the block itself must undo that UPDATE.
  EXPECT_THROW(Run(block, {{"S", Variant("Z")}}), EDatabaseError);
  EXPECT_FALSE(conn_->InTransaction());
  EXPECT_EQ(Rows("select situacao from korva_mat.nota_saida"), (std::vector<std::string>{"A", "A"}));
}

TEST_P(OracleBlock, FailingBlockInsideTransactionUndoesOnlyItself) {
  conn_->Begin();
  // This change belongs to the caller's transaction and must survive the failures below.
  Run("update korva_mat.nota_saida set situacao = 'P' where sequencial_nota_saida = 2");
  const char* block =
      "BEGIN UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'Z';\n"
      "  INSERT INTO KORVA_MAT.NOTA_SAIDA VALUES (1, 'X'); END;";
  EXPECT_THROW(Run(block), EDatabaseError);
  // the write-back's shape: its COMMIT never runs
  const char* committing =
      "BEGIN UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'Z';\n"
      "  INSERT INTO KORVA_MAT.NOTA_SAIDA VALUES (1, 'X'); COMMIT; END;";
  // The INSERT fails before the COMMIT is reached, so the caller's transaction stays open and the
  // earlier change is not made permanent.
  EXPECT_THROW(Run(committing), EDatabaseError);
  // Key 3 is free and key 1 is taken: the statement fails as a whole, so row 3 must not stay
  // either.
  EXPECT_THROW(Run("insert into korva_mat.nota_saida values (3, 'Q'), (1, 'Q')"), EDatabaseError);
  // An ASSERT, since the ROLLBACK below proves something only while the transaction is still open.
  ASSERT_TRUE(conn_->InTransaction());
  // The one selected column is also the sort key, so the rows come in order of the letter, not of
  // the invoice. Two rows, and no Q or Z among them, show that the three failures left nothing.
  EXPECT_EQ(Rows("select situacao from korva_mat.nota_saida order by 1"), (std::vector<std::string>{"A", "P"}));
  Run("ROLLBACK WORK");
  EXPECT_FALSE(conn_->InTransaction());
  // P is gone as well: it was kept by the transaction but never committed.
  EXPECT_EQ(Rows("select situacao from korva_mat.nota_saida order by 1"), (std::vector<std::string>{"A", "A"}));
}

TEST_P(OracleBlock, CommitInsideBlockKeepsWhatCameBefore) {
  conn_->Begin();
  // Pending when the block starts; the block's COMMIT makes it permanent along with the block's
  // own first UPDATE.
  Run("update korva_mat.nota_saida set situacao = 'P' where sequencial_nota_saida = 2");
  const char* block =
      "BEGIN UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 1; COMMIT;\n"
      "  UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'Z';\n"
      "  INSERT INTO KORVA_MAT.NOTA_SAIDA VALUES (1, 'X'); END;";
  // The failure comes after the COMMIT, so it can undo only what followed it: the UPDATE to Z
  // goes, while C and P stay.
  EXPECT_THROW(Run(block), EDatabaseError);
  // The COMMIT ended the transaction the caller had begun, and the failed rest of the block leaves
  // no new one open.
  EXPECT_FALSE(conn_->InTransaction());
  EXPECT_EQ(Rows("select situacao from korva_mat.nota_saida order by 1"), (std::vector<std::string>{"C", "P"}));
}

TEST_P(OracleBlock, LockSetRoleAndStandaloneCommit) {
  // Translated without running: a block holding nothing but a LOCK must still come out as a block.
  EXPECT_EQ(oracle::Translate("Begin \nlock table korva_mat.nota_saida_sequencia in exclusive mode; \nEnd; ",
                              conn_->GetCatalog(), conn_->Dialect())->Kind(),
            oracle::ProgramKind::Block);
  conn_->Begin();
  Run("Begin \nlock table korva_mat.nota_saida_sequencia in exclusive mode; \nEnd; ");
  // The lock must not end the transaction, since the number read next is to be taken under it.
  EXPECT_TRUE(conn_->InTransaction());
  // Company 2 stands at 900, so the next number is 901. The query is run inside the same
  // transaction as the lock.
  EXPECT_EQ(Rows("Select Max(sequencia_nota) + 1 proxima_nota \n  from korva_mat.nota_saida_sequencia \n"
                 " where codigo_empresa = :empresa ", {{"EMPRESA", Variant(2)}}),
            (std::vector<std::string>{"901"}));
  // The same statement outside a block, with NOWAIT, has to be accepted too.
  Run("LOCK TABLE KORVA_MAT.NOTA_SAIDA IN EXCLUSIVE MODE NOWAIT");
  Run("update korva_mat.nota_saida set situacao = 'L'");
  Run("commit");
  EXPECT_FALSE(conn_->InTransaction());
  Run("commit work");  // nothing open: nothing happens
  EXPECT_EQ(Rows("select distinct situacao from korva_mat.nota_saida"), (std::vector<std::string>{"L"}));
  // The role is seen in the connection's session, which the check below reads.
  Run("SET ROLE KORVA_ALL IDENTIFIED BY senha");
  EXPECT_EQ(conn_->Session().role, "KORVA_ALL");
}

TEST_P(OracleBlock, RoleQueryOnDictionaryTables) {
  // the engine's own dictionary tables may be there already
  if (!conn_->GetCatalog().HasTable("SYS.USER$")) Ddl("CREATE TABLE SYS.USER$ (USER# NUMBER, NAME VARCHAR2(30))");
  if (!conn_->GetCatalog().HasTable("SYS.SYSAUTH$")) Ddl("CREATE TABLE SYS.SYSAUTH$ (GRANTEE# NUMBER, PRIVILEGE# NUMBER)");
  // The columns are named because tables that are there already may have more than the two created
  // above. ANA (50) is granted the role KORVA_ALL (90); BETO has no grant.
  for (const char* row : {"INTO SYS.USER$ (USER#, NAME) VALUES (50, 'ANA')", "INTO SYS.USER$ (USER#, NAME) VALUES (51, 'BETO')",
                          "INTO SYS.USER$ (USER#, NAME) VALUES (90, 'KORVA_ALL')",
                          "INTO SYS.SYSAUTH$ (GRANTEE#, PRIVILEGE#) VALUES (50, 90)"}) {
    Run(std::string("INSERT ") + row);
  }
  // SYS.USER$ is read twice, for the user outside and as role inside. Inside, user$.user# has to
  // mean the outer row, because the inner table goes by its alias; taken for the inner one, the
  // query would compare the role with itself. Names with $ and # must also pass unharmed.
  const char* text =
      "SELECT name USERNAME, user# USER_ID\n    FROM sys.user$\n    WHERE exists (select * from sys.sysauth$ "
      "privs, sys.user$ role\n                          where privs.grantee# = user$.user#\n"
      "                            and privs.privilege# = role.user#\n"
      "                            and role.name = :ROLE)\n      AND name = USER";
  // For ANA the grant 50 to 90 leads to the role's name, so her row comes back.
  EXPECT_EQ(Rows(text, {{"ROLE", Variant("KORVA_ALL")}}), (std::vector<std::string>{"ANA|50"}));
  // No role has this name, so EXISTS fails and the result is empty, not an error.
  EXPECT_EQ(Rows(text, {{"ROLE", Variant("OUTRO")}}), (std::vector<std::string>{}));
}

// Every test above runs once per engine in kEngines, so an expected text has to hold on all of
// them.
INSTANTIATE_TEST_SUITE_P(Engines, OracleBlock, engines::kEngines, engines::EngineCaseName);

}  // namespace
