// Building a database file: the schema files, the role KORVA_USER and, when
// asked, the demo rows, all in one transaction on a temporary file that takes
// the final name only once complete. Refuses to touch an existing file; leaves
// nothing behind when it fails. Login users are the caller's (CreateUser).
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "dbside/embedded_sql.h"
#include "platform/rtl/exceptions.h"

namespace dbside {
namespace {

namespace fs = std::filesystem;

// The file and the side files SQLite may leave next to it.
void RemoveDatabaseFiles(const std::string& path) {
  std::error_code ignored;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(path + suffix, ignored);
}

// The dictionary (sys.sql) goes first: the other schema files insert their
// sequences into it. The rest run in file-name order. The row files are
// Oracle SQL, translated for the engine.
void Populate(db::Connection& connection, const std::vector<SqlFile>& schema,
              const std::vector<SqlFile>& rows) {
  const std::string dictionary = "sys.sql";
  for (const SqlFile& file : schema)
    if (file.name == dictionary) RunScript(connection, file.text, file.name);
  for (const SqlFile& file : schema)
    if (file.name != dictionary) RunScript(connection, file.text, file.name);
  CreateRole(connection, "KORVA_USER");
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

}  // namespace

void CreateDatabase(const std::string& path, bool demo_rows) {
  BuildDatabase(path, SchemaFiles(), demo_rows ? DemoFiles() : std::vector<SqlFile>{});
}

void BuildDatabase(const std::string& path, const std::vector<SqlFile>& schema,
                   const std::vector<SqlFile>& rows) {
  if (path.empty()) throw Exception("Arquivo do banco de dados não informado");
  if (fs::exists(path)) throw Exception("Arquivo já existe: " + path);
  const std::string built = path + ".tmp";
  RemoveDatabaseFiles(built);  // left by an interrupted run
  try {
    {
      auto connection = db::OpenConnection({{"PATH", built}, {"CREATE", "1"}});
      connection->Begin();
      Populate(*connection, schema, rows);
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

}  // namespace dbside
