// Per-connection setup of the database side: the session-private tables and,
// on SQLite, the registration of the stored code. Each session has tables of
// its own that no other session sees and that end with it, as Oracle's global
// temporary tables behave: SQLite's TEMP schema; PostgreSQL's temporary
// tables, which the views of dbside/stored/session_tables.sql show under the
// system's names. A server keeps its stored code itself (InstallStoredCode).
#include "dbside/database_side.h"
#include "dbside/embedded_sql.h"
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

// The same tables on PostgreSQL, in one round trip.
const char kServerSessionTables[] =
    R"(CREATE TEMP TABLE IF NOT EXISTS "KORVA_SESSION" (
         "NAME"    varchar(100) NOT NULL,
         "C_VALUE" varchar(4000),
         "N_VALUE" numeric);
       CREATE TEMP TABLE IF NOT EXISTS "CLAUSULA_IN" (
         "CHAVE"  numeric NOT NULL,
         "NUMERO" numeric NOT NULL);
       CREATE INDEX IF NOT EXISTS "IX_CLAUSULA_IN" ON pg_temp."CLAUSULA_IN" ("CHAVE", "NUMERO"))";

bool OnServer(db::Connection& connection) { return connection.Dialect() == "postgres"; }

}  // namespace

void SetUpConnection(db::Connection& connection) {
  if (OnServer(connection)) {
    connection.Execute(kServerSessionTables, {});
    return;
  }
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
  RegisterCompanyPermission(connection);
  RegisterPis(connection);
  RegisterCustomerFunctions(connection);
  RegisterCustomerPriceTables(connection);
  RegisterCreditFunctions(connection);
  RegisterCustomerAccounts(connection);
  RegisterSupplierGroups(connection);
  RegisterEmployeeFunctions(connection);
}

void InstallStoredCode(db::Connection& connection) {
  if (!OnServer(connection)) return;
  // The session views' functions are checked against this session's tables.
  connection.Execute(kServerSessionTables, {});
  // Each file starts with CREATE: the driver runs it whole, as one script.
  for (const SqlFile& file : StoredCodeFiles()) connection.Execute(file.text, {});
}

void InstallDatabaseSide() { db::SetConnectionSetup(&SetUpConnection); }

}  // namespace dbside
