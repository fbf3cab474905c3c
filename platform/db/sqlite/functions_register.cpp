// Registers every ora_* function on a connection, from the tables that each
// functions_*.cpp file holds. An argument count outside a function's range
// is refused by SQLite when the statement is prepared (ORA-00909).
#include "platform/db/sqlite/functions.h"

namespace db::sqlite {

void RegisterFunctionTable(SqliteConnection& conn, const FunctionDef* defs, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const FunctionDef& def = defs[i];
    const int flags = SQLITE_UTF8 | (def.deterministic ? SQLITE_DETERMINISTIC : 0);
    auto add = [&](int args) {
      const int rc = sqlite3_create_function_v2(conn.Handle(), def.name, args, flags, &conn,
                                                def.fn, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) conn.Fail(rc, nullptr);
    };
    if (def.max_args < 0) {
      add(-1);
    } else {
      for (int n = def.min_args; n <= def.max_args; ++n) add(n);
    }
  }
}

void RegisterOracleFunctions(SqliteConnection& conn) {
  RegisterTextFunctions(conn);
  RegisterNumberFunctions(conn);
  RegisterDateFunctions(conn);
  RegisterSessionFunctions(conn);
}

}  // namespace db::sqlite
