// Stored routines of the database side as SQLite functions named by their
// full Oracle name ("APP.PKG_SESSION.GET_COMPANY", called quoted). The
// routine receives the connection and may run statements on it re-entrantly;
// an exception it throws fails the calling statement with that exception.
#include "platform/db/sqlite/sqlite_connection.h"
#include "platform/db/sqlite/sqlite_values.h"
#include "platform/rtl/exceptions.h"

namespace db::sqlite {

namespace {

// One holder is allocated per registered routine and travels through SQLite as the function's user
// data. It owns the definition but only points to the connection, which has to outlive the
// registration.
struct RoutineHolder {
  SqliteConnection* conn;
  RoutineDef def;
};

void CallRoutine(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto* holder = static_cast<RoutineHolder*>(sqlite3_user_data(ctx));
  try {
    std::vector<Variant> args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i) args.push_back(ValueToVariant(argv[i]));
    // The routine gets the connection itself, so it can run further SQL while the calling
    // statement is still being stepped.
    ResultVariant(ctx, holder->def.fn(*holder->conn, args));
  } catch (const std::exception& e) {
    // A C++ exception must not unwind through SQLite's C frames, so it is parked on the connection
    // here, and SQLite is told only that the call failed. SQLite copies the message, so it may die
    // with the exception.
    holder->conn->SetFunctionError(std::current_exception());
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

void DestroyRoutine(void* holder) { delete static_cast<RoutineHolder*>(holder); }

}  // namespace

Variant ValueToVariant(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return Variant(static_cast<long long>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
      return Variant(sqlite3_value_double(value));
    case SQLITE_TEXT: {
      const int bytes = sqlite3_value_bytes(value);
      // Empty text arrives as Null, matching what ResultText does on the way out.
      if (bytes == 0) return Variant::Null();
      return Variant(std::string(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                 static_cast<size_t>(bytes)));
    }
    case SQLITE_BLOB: {
      BlobData blob;
      const void* data = sqlite3_value_blob(value);
      const int bytes = sqlite3_value_bytes(value);
      // SQLite returns a null pointer for a zero-length blob, hence the guard. The result is then
      // an empty blob, not Null.
      if (data && bytes > 0) blob.bytes.assign(static_cast<const char*>(data), bytes);
      return Variant(std::move(blob));
    }
    default:
      return Variant::Null();
  }
}

void ResultVariant(sqlite3_context* ctx, const Variant& value) {
  switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null:
      sqlite3_result_null(ctx);
      break;
    case VarType::Boolean:
      sqlite3_result_int(ctx, value.GetBool() ? 1 : 0);
      break;
    case VarType::Integer:
      sqlite3_result_int64(ctx, value.GetInt());
      break;
    case VarType::Double:
      sqlite3_result_double(ctx, value.GetDouble());
      break;
    case VarType::Date:
      // SQLite has no date type, so a date leaves as its plain number; ValueToVariant would read
      // it back as a Double.
      sqlite3_result_double(ctx, value.GetDate());
      break;
    case VarType::String:
      ResultText(ctx, value.GetString());
      break;
    case VarType::Blob: {
      const std::string& bytes = value.AsBlob().bytes;
      // SQLITE_TRANSIENT makes SQLite copy the bytes, because CallRoutine's returned Variant is
      // gone before the result is used.
      sqlite3_result_blob64(ctx, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
      break;
    }
  }
}

void SqliteConnection::RegisterRoutine(RoutineDef def) {
  if (!def.fn) throw EDatabaseError("Rotina sem implementação: " + def.name);
  const std::string name = UpperAscii(def.name);
  // Read before the next line moves def into the holder; the name is copied out earlier for the
  // same reason.
  const int arg_count = def.arg_count;
  auto* holder = new RoutineHolder{this, std::move(def)};
  const int rc = sqlite3_create_function_v2(db_, name.c_str(), arg_count, SQLITE_UTF8, holder,
                                            CallRoutine, nullptr, nullptr, DestroyRoutine);
  // On failure SQLite has already called DestroyRoutine on the holder.
  if (rc != SQLITE_OK) Fail(rc, nullptr);
  // Reached only after SQLite accepted the function, so the catalog never lists a routine whose
  // registration failed.
  catalog_->AddRoutine(name);
}

}  // namespace db::sqlite
