// The SQL files of the database side as the build embeds them
// (dbside/embed_sql.cmake writes the definitions), and the statement splitter
// that runs them. The schema files are Oracle DDL (RunSchemaScript); a
// trigger is the only statement with inner semicolons. The demo files are
// Oracle SQL, run through the translator (RunOracleScript).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "dbside/database_side.h"

namespace dbside {

struct SqlFile {
  const char* name;  // file name, e.g. "korva_mat.sql"
  const char* text;
};

// In file-name order.
const std::vector<SqlFile>& SchemaFiles();
const std::vector<SqlFile>& DemoFiles();
// The stored code of a PostgreSQL database (dbside/stored/*.sql): PL/pgSQL,
// each file one script for the server, run as a whole.
const std::vector<SqlFile>& StoredCodeFiles();

// Splits a script at the semicolons that stand outside string literals, quoted
// names and comments; drops the ones that hold only blanks and comments.
std::vector<std::string> SplitStatements(const std::string& script);

// CreateDatabase with the files given: the schema files (sys.sql first, then
// in their order), the role KORVA_USER, then the row files, then `then`, all
// in the build's transaction.
void BuildDatabase(const std::string& path, const std::vector<SqlFile>& schema,
                   const std::vector<SqlFile>& rows, const TBuildStep& then = {});

// The same on the server database that `params` open (db::OpenConnection).
void BuildServerDatabase(const std::map<std::string, std::string>& params, const std::vector<SqlFile>& schema,
                         const std::vector<SqlFile>& rows, const TBuildStep& then = {});

}  // namespace dbside
