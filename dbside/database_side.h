// The database side: the stand-in for the ERP's Oracle database, kept apart
// from the system code. It owns the KORVA schemas (dbside/schema/*.sql, Oracle
// DDL embedded at build time and translated for each engine), the stand-ins of the stored packages and functions
// (dbside/stored/), database users and roles, and the demo rows.
// The engine and the Oracle dialect belong to platform/db; nothing here is
// reached by the plug-ins except through SQL.
#pragma once

#include <functional>
#include <string>

#include "platform/db/driver.h"

namespace dbside {

// Registers SetUpConnection as the connection setup of the process, so that
// every connection opened afterwards has the session tables and stored code.
// Programs call it once at start, before opening connections.
void InstallDatabaseSide();

// What InstallDatabaseSide runs on each connection: creates the session-private
// tables (KORVA.KORVA_SESSION, KORVA.CLAUSULA_IN) and registers the stored code
// (on PostgreSQL only the tables: the server holds the stored code).
// Public for programs that chain a setup of their own.
void SetUpConnection(db::Connection& connection);

// On a PostgreSQL database: the stored code as PL/pgSQL (dbside/stored/*.sql),
// the views that give each session's own tables the names KORVA.KORVA_SESSION
// and KORVA.CLAUSULA_IN, and "SYS.USER$" / "SYS.SYSAUTH$" as views of the
// server's roles. Runs after the runtime library (schema ora); the schema's
// tables may come before or after. Running it again is harmless. On SQLite it
// does nothing: the stored code is registered on each connection.
void InstallStoredCode(db::Connection& connection);

// Creates a database at `path`: every schema file in one transaction, the
// role KORVA_USER, and the demo rows when asked. A file is refused when it
// exists ("Arquivo já existe: X"), built into "path.tmp" and renamed, so a
// failure leaves no file behind. A server database (db::IsServerDatabase) gets
// the schemas as its own schemas and the runtime library `ora` when missing;
// it is refused when it already holds the schemas ("Banco de dados já existe:
// X (esquemas ...)"), and a failure rolls everything back. `then` runs last
// inside the build's transaction (a login user made with the database): when
// it fails, nothing of the build stays.
// A server database also gets the event trigger that tells every session of
// a schema change (when the builder is a superuser).
using TBuildStep = std::function<void(db::Connection&)>;
void CreateDatabase(const std::string& path, bool demo_rows, const TBuildStep& then = {});

// Runs a schema script of Oracle DDL statements separated by ";" (a trigger
// ends at "END;"): each through oracle::TranslateDdl to the engine's own.
void RunSchemaScript(db::Connection& connection, const std::string& script,
                     const std::string& source = "script");

// Runs a script of engine SQL statements separated by ";" (outside quotes and
// comments). `source` names the script in error messages.
void RunScript(db::Connection& connection, const std::string& script,
               const std::string& source = "script");

// Runs a script of Oracle SQL: statements ended by ";", PL/SQL blocks
// (DECLARE / BEGIN ... END;) and triggers ended by a line holding only "/".
// CREATE / ALTER go through the DDL translator, everything else is translated
// and run as the system code's statements are, for the connection's engine.
// Errors read "Erro em SOURCE, linha N: ..." with the line in the script.
void RunOracleScript(db::Connection& connection, const std::string& script,
                     const std::string& source = "script");

// Database users and roles ("SYS.USER$", "SYS.SYSAUTH$"). Names are stored in
// capitals; passwords only as salted hashes, never stored or logged as given.
// On PostgreSQL they are the server's own roles (a user logs in, a role does
// not), so a login is checked by the server itself; the password goes to the
// server only as its SCRAM verifier, computed here. The connection needs the
// right to create roles. Roles belong to the whole server, not to one database.
void CreateUser(db::Connection& connection, const std::string& name, const std::string& password);
// A role; with a password, SET ROLE ... IDENTIFIED BY can be checked against it.
void CreateRole(db::Connection& connection, const std::string& name,
                const std::string& password = {});
void GrantRole(db::Connection& connection, const std::string& user, const std::string& role);
void ChangePassword(db::Connection& connection, const std::string& name,
                    const std::string& new_password);

}  // namespace dbside
