// How the ora_* functions are declared and registered: a table of name,
// argument range, determinism and body per file, and a guard that turns a
// C++ exception into the failure of the calling statement (the connection
// keeps the exception so the statement rethrows it unchanged).
#pragma once

#include <sqlite3.h>

#include <exception>

#include "platform/db/sqlite/sqlite_connection.h"

namespace db::sqlite {

using SqlFn = void (*)(sqlite3_context*, int, sqlite3_value**);

struct FunctionDef {
  const char* name;
  int min_args;
  int max_args;  // -1: any number from min_args on
  bool deterministic;
  SqlFn fn;
};

template <SqlFn F>
void Guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  try {
    F(ctx, argc, argv);
  } catch (const std::exception& e) {
    static_cast<SqliteConnection*>(sqlite3_user_data(ctx))->SetFunctionError(std::current_exception());
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

inline SqliteConnection& ConnectionOf(sqlite3_context* ctx) {
  return *static_cast<SqliteConnection*>(sqlite3_user_data(ctx));
}

void RegisterFunctionTable(SqliteConnection& conn, const FunctionDef* defs, size_t count);

void RegisterTextFunctions(SqliteConnection& conn);
void RegisterNumberFunctions(SqliteConnection& conn);
void RegisterDateFunctions(SqliteConnection& conn);
void RegisterSessionFunctions(SqliteConnection& conn);

// TO_CHAR of a number with a number format model ('990.00', 'FM9G999D99').
// Returns false when `fmt` is not a number format model.
bool FormatNumberModel(double value, std::string_view fmt, std::string& out);
// TO_CHAR of a date with a date format model.
void FormatDateModel(double date, std::string_view fmt, std::string& out);
// TO_DATE of a text with a date format model. The clock gives the year and
// month that the text leaves out.
struct DateClock {
  double (*now)(void* arg);
  void* arg;
};
double ParseDateModel(std::string_view text, std::string_view fmt, const DateClock& clock);
// TRUNC / ROUND of a date to the unit named by `fmt` ('DD', 'MM', 'YYYY', ...).
double TruncDate(double date, std::string_view fmt, bool round);

}  // namespace db::sqlite
