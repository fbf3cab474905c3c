// Building a database: the schema files (Oracle DDL, translated for the
// engine), the role KORVA_USER and, when asked, the demo rows, all in one
// transaction. A file is built under a temporary name that becomes the final
// one only once complete; a server database gets real schemas, refused when it
// already holds them. Either way a failure leaves nothing behind. Login users
// are the caller's (CreateUser).
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "dbside/embedded_sql.h"
#include "platform/db/oracle/generate_postgres.h"
#include "platform/db/oracle/translator.h"
#include "platform/db/postgres/pg_catalog.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/rtl/exceptions.h"

namespace dbside {
namespace {

namespace fs = std::filesystem;

// The file and the side files SQLite may leave next to it.
void RemoveDatabaseFiles(const std::string& path) {
  std::error_code ignored;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(path + suffix, ignored);
}

bool IsServer(db::Connection& connection) { return connection.Dialect() == oracle::kPostgresDialect; }

// On a server the role is the server's own (roles belong to the whole
// cluster, so one made for another database is taken as it is, also when a
// build of another database makes it at the same moment); it gets the rights
// on every object of the schemas, those made later included.
void CreateServerRole(db::Connection& connection) {
  connection.Execute(
      "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'KORVA_USER') THEN "
      "BEGIN CREATE ROLE \"KORVA_USER\" NOLOGIN; "
      "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END; END IF; END $$",
      {});
  const db::ResultSet schemas = connection.Query(
      "SELECT nspname FROM pg_namespace WHERE nspname IN ('SYS', 'ora') OR nspname LIKE 'KORVA%' "
      "ORDER BY nspname",
      {});
  for (const auto& row : schemas.rows) {
    const std::string schema = db::postgres::QuoteIdent(row[0].AsString());
    for (const std::string& grant : {
             "GRANT USAGE ON SCHEMA " + schema + " TO \"KORVA_USER\"",
             "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + schema + " TO \"KORVA_USER\"",
             "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA " + schema + " TO \"KORVA_USER\"",
             "GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA " + schema + " TO \"KORVA_USER\"",
             "ALTER DEFAULT PRIVILEGES IN SCHEMA " + schema +
                 " GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO \"KORVA_USER\"",
             "ALTER DEFAULT PRIVILEGES IN SCHEMA " + schema + " GRANT USAGE, SELECT ON SEQUENCES TO \"KORVA_USER\"",
             "ALTER DEFAULT PRIVILEGES IN SCHEMA " + schema + " GRANT EXECUTE ON FUNCTIONS TO \"KORVA_USER\""})
      connection.Execute(grant, {});
  }
}

// The dictionary (sys.sql) goes first. The rest run in file-name order; the
// row files are Oracle SQL, translated for the engine. On a server the
// dictionary is the server's own roles: InstallStoredCode makes "SYS.USER$" /
// "SYS.SYSAUTH$" views of them, after the schemas (and `ora`) and before the
// role gets its rights, so the stored code is granted too.
void Populate(db::Connection& connection, const std::vector<SqlFile>& schema,
              const std::vector<SqlFile>& rows) {
  const std::string dictionary = "sys.sql";
  const bool server = IsServer(connection);
  if (!server)
    for (const SqlFile& file : schema)
      if (file.name == dictionary) RunSchemaScript(connection, file.text, file.name);
  for (const SqlFile& file : schema)
    if (file.name != dictionary) RunSchemaScript(connection, file.text, file.name);
  if (server) {
    InstallStoredCode(connection);
    CreateServerRole(connection);
  } else {
    CreateRole(connection, "KORVA_USER");
  }
  for (const SqlFile& file : rows) RunOracleScript(connection, file.text, file.name);
}

// Gives the finished file its name without ever replacing a file that appeared
// meanwhile: a hard link fails when the name exists.
void Publish(const std::string& built, const std::string& path) {
  if (::link(built.c_str(), path.c_str()) == 0) {
    RemoveDatabaseFiles(built);
    return;
  }
  if (errno == EEXIST) throw Exception("Arquivo já existe: " + path);
  // A file system without hard links: rename, after one more look.
  if (fs::exists(path)) throw Exception("Arquivo já existe: " + path);
  fs::rename(built, path);
}

// The schemas of the system already in a server database (none: a new one).
std::vector<std::string> SystemSchemas(db::Connection& connection) {
  const db::ResultSet rs = connection.Query(
      "SELECT nspname FROM pg_namespace WHERE nspname = 'SYS' OR nspname LIKE 'KORVA%' ORDER BY nspname", {});
  std::vector<std::string> names;
  for (const auto& row : rs.rows) names.push_back(row[0].AsString());
  return names;
}

// The version of the runtime library `ora`, kept as the schema's comment: a
// digest of its whole text (FNV-1a), so any change of it is another version.
std::string RuntimeVersion() {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : oracle::PostgresRuntimeSql()) hash = (hash ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("quillet ora ") + text;
}

// The runtime library the translated SQL calls, once per database. A schema
// `ora` of another version (or an incomplete one, left by other tools) is
// brought to this one: every statement replaces what it defines.
void InstallRuntime(db::Connection& connection) {
  const std::string version = RuntimeVersion();
  const db::ResultSet found = connection.Query(
      "SELECT coalesce(obj_description(oid, 'pg_namespace'), '') FROM pg_namespace WHERE nspname = 'ora'", {});
  if (!found.rows.empty() && found.rows[0][0].AsString() == version) return;
  try {
    for (const std::string& sql : oracle::PostgresRuntimeStatements()) connection.Execute(sql, {});
    connection.Execute("COMMENT ON SCHEMA ora IS '" + version + "'", {});
  } catch (const EDatabaseError& e) {
    if (found.rows.empty()) throw;
    throw EDatabaseError("O esquema ora deste banco de dados é de outra versão (" +
                             (found.rows[0][0].AsString().empty() ? std::string("sem versão")
                                                                  : found.rows[0][0].AsString()) +
                             ") e não pôde ser atualizado: " + e.Message,
                         e.EngineMessage, e.NativeCode);
  }
}

// The event trigger that tells every session of the database a schema change
// (their catalogs read it again), in the database built and nowhere else. It
// needs a superuser: without one, a session sees its own changes, and others'
// when it opens. A session's own temporary objects concern no other session.
void InstallSchemaNotice(db::Connection& connection) {
  connection.Execute(db::postgres::kSchemaNoticeSql, {});
}

}  // namespace

void CreateDatabase(const std::string& path, bool demo_rows, const TBuildStep& then) {
  BuildDatabase(path, SchemaFiles(), demo_rows ? DemoFiles() : std::vector<SqlFile>{}, then);
}

void RunSchemaScript(db::Connection& connection, const std::string& script, const std::string& source) {
  const std::vector<std::string> statements = SplitStatements(script);
  for (size_t k = 0; k < statements.size(); ++k) {
    try {
      for (const std::string& sql : oracle::TranslateDdl(statements[k], connection.GetCatalog(), connection.Dialect()))
        connection.Execute(sql, {});
    } catch (const EDatabaseError& e) {
      throw EDatabaseError("Erro em " + source + ", comando " + std::to_string(k + 1) + ": " + e.Message,
                           e.EngineMessage, e.NativeCode);
    } catch (const Exception& e) {
      throw Exception("Erro em " + source + ", comando " + std::to_string(k + 1) + ": " + e.Message);
    }
  }
}

void BuildDatabase(const std::string& path, const std::vector<SqlFile>& schema,
                   const std::vector<SqlFile>& rows, const TBuildStep& then) {
  if (path.empty()) throw Exception("Arquivo do banco de dados não informado");
  if (db::IsServerDatabase(path)) {
    BuildServerDatabase(db::ParamsForDatabase(path), schema, rows, then);
    return;
  }
  if (fs::exists(path)) throw Exception("Arquivo já existe: " + path);
  const std::string built = path + ".tmp";
  RemoveDatabaseFiles(built);  // left by an interrupted run
  try {
    {
      auto connection = db::OpenConnection({{"PATH", built}, {"CREATE", "1"}});
      connection->Begin();
      Populate(*connection, schema, rows);
      if (then) then(*connection);
      connection->Commit();
    }  // closed before the file is moved
    Publish(built, path);
  } catch (const fs::filesystem_error& e) {
    RemoveDatabaseFiles(built);
    throw Exception("Não foi possível criar o arquivo " + path + ": " + e.code().message());
  } catch (...) {
    RemoveDatabaseFiles(built);
    throw;
  }
}

void BuildServerDatabase(const std::map<std::string, std::string>& params, const std::vector<SqlFile>& schema,
                         const std::vector<SqlFile>& rows, const TBuildStep& then) {
  auto connection = db::OpenConnection(params);
  connection->Begin();
  try {
    // Two builds at once on one database: the second waits here, then sees the schemas.
    connection->Execute("SELECT pg_advisory_xact_lock(hashtext('quillet-mkdb'))", {});
    const std::vector<std::string> existing = SystemSchemas(*connection);
    if (!existing.empty()) {
      std::string names;
      for (const std::string& name : existing) names += (names.empty() ? "" : ", ") + name;
      const std::string database = connection->Query("SELECT current_database()", {}).rows[0][0].AsString();
      throw Exception("Banco de dados já existe: " + database + " (esquemas " + names + ")");
    }
    InstallRuntime(*connection);
    Populate(*connection, schema, rows);
    InstallSchemaNotice(*connection);
    if (then) then(*connection);
    connection->Commit();
  } catch (...) {
    // DDL is transactional on the server: nothing of the build stays.
    try {
      if (connection->InTransaction()) connection->Rollback();
    } catch (const std::exception&) {
    }
    throw;
  }
}

}  // namespace dbside
