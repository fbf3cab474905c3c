// Server errors in Oracle's words, as the SQLite driver words them: the
// constraint by its schema-qualified name, the column that refused NULL,
// lock time-outs as ORA-00054. The server's own text travels beside it.
#pragma once

#include <string>

struct pg_result;

namespace db::postgres {

// The Oracle-style message for a failed result (`sql`: the statement run).
std::string OracleMessage(const pg_result* result, const std::string& sql);
// The server's text: "SQLSTATE: message".
std::string EngineMessage(const pg_result* result);

}  // namespace db::postgres
