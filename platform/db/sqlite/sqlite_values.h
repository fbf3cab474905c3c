// Moving values between SQLite and our types inside registered functions:
// argument -> Variant, Variant -> result, and Oracle's rule that an empty
// text is NULL. Used by stored routines and by the ora_* functions.
#pragma once

#include <sqlite3.h>

#include <string_view>

#include "platform/rtl/variant.h"

namespace db::sqlite {

Variant ValueToVariant(sqlite3_value* value);
void ResultVariant(sqlite3_context* ctx, const Variant& value);

// A text result; the empty text becomes NULL.
inline void ResultText(sqlite3_context* ctx, std::string_view text) {
  if (text.empty()) {
    sqlite3_result_null(ctx);
  } else {
    sqlite3_result_text64(ctx, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
}

}  // namespace db::sqlite
