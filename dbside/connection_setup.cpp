// Per-connection setup of the database side: the session-private tables and the
// registration of the stored code. The tables live in SQLite's TEMP schema,
// which each connection has to itself, so two sessions on one file never see
// each other's rows — as Oracle's global temporary tables behave.
#include "dbside/database_side.h"
#include "dbside/stored/stored_code.h"

namespace dbside {
namespace {

// KORVA_SESSION carries the host's connection parameters, passwords among them:
// it must never outlive the session or be visible to another one.
// CLAUSULA_IN is the host's document selection; several users print from the
// same file at once, so it is per session too (in the ERP, most likely a global
// temporary table as well).
const char* const kSessionTables[] = {
    R"(CREATE TEMP TABLE IF NOT EXISTS "KORVA.KORVA_SESSION" (
         "NAME"    VARCHAR2(100) NOT NULL,
         "C_VALUE" VARCHAR2(4000),
         "N_VALUE" NUMBER))",
    R"(CREATE TEMP TABLE IF NOT EXISTS "KORVA.CLAUSULA_IN" (
         "CHAVE"  NUMBER NOT NULL,
         "NUMERO" NUMBER NOT NULL))",
    R"(CREATE INDEX IF NOT EXISTS temp."KORVA.IX_CLAUSULA_IN" ON "KORVA.CLAUSULA_IN" ("CHAVE", "NUMERO"))",
};

}  // namespace

void SetUpConnection(db::Connection& connection) {
  // A server keeps its session tables and stored code itself.
  if (connection.Dialect() != "sqlite") return;
  for (const char* sql : kSessionTables) connection.Execute(sql, {});
  RegisterPkgKorva(connection);
  RegisterPkgErro(connection);
  RegisterKorvaFunctions(connection);
  RegisterFiscalCode(connection);
  RegisterReturnFunctions(connection);
  RegisterPcpFunctions(connection);
  RegisterStateRegistration(connection);
  RegisterEntityFunctions(connection);
  RegisterPreRegistration(connection);
  RegisterInvoiceFunctions(connection);
}

void InstallDatabaseSide() { db::SetConnectionSetup(&SetUpConnection); }

}  // namespace dbside
