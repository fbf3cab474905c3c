// Stand-ins of loose functions and procedures of schema KORVA: POS (position of
// a text in another), SO_NUMERO (the digits of a text) and SET_NLS_PARAMETERS (the session's language settings).
// The engine's own NLS handling is the driver's; here they are only recorded.
#include <string>

#include "dbside/stored/stored_code.h"

namespace dbside {
namespace {

// Code points in the bytes [0, end) of a UTF-8 text: continuation bytes
// (10xxxxxx) do not start a character.
int64_t CodePoints(const std::string& text, size_t end) {
  int64_t count = 0;
  for (size_t k = 0; k < end && k < text.size(); ++k)
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) ++count;
  return count;
}

struct NlsSetting {
  const char* name;
  const char* value;
};

// The settings the ERP's sessions run with: Brazilian dates and numbers.
const NlsSetting kNlsSettings[] = {
    {"NLS_DATE_FORMAT", "DD/MM/YYYY"},
    {"NLS_NUMERIC_CHARACTERS", ",."},
    {"NLS_LANGUAGE", "BRAZILIAN PORTUGUESE"},
    {"NLS_TERRITORY", "BRAZIL"},
};

}  // namespace

// When `sub` is absent the result is LENGTH(text) + 1, not 0 as INSTR gives:
// the write-back blocks cut title numbers with SUBSTR(t, POS(t, '-')), and a
// title without "-" must then give an empty suffix, not the whole number again.
Variant Pos(const Variant& text, const Variant& sub) {
  if (text.IsNull() || sub.IsNull()) return Variant::Null();
  const std::string t = text.AsString();
  const std::string s = sub.AsString();
  if (s.empty() || t.empty()) return Variant::Null();  // Oracle's empty text is NULL
  // A byte match of valid UTF-8 always starts on a character boundary.
  const size_t at = t.find(s);
  if (at == std::string::npos) return Variant(static_cast<long long>(CodePoints(t, t.size()) + 1));
  return Variant(static_cast<long long>(CodePoints(t, at) + 1));
}

void RegisterKorvaFunctions(db::Connection& connection) {
  connection.RegisterRoutine({"KORVA.POS", 2, false, db::ColumnKind::Number,
                              [](db::Connection&, const std::vector<Variant>& args) {
                                return Pos(args[0], args[1]);
                              }});
  connection.RegisterRoutine({"KORVA.SO_NUMERO", 1, false, db::ColumnKind::Text,
                              [](db::Connection&, const std::vector<Variant>& args) {
                                if (args[0].IsNull()) return Variant::Null();
                                std::string digitos;
                                for (char c : args[0].AsString())
                                  if (c >= '0' && c <= '9') digitos += c;
                                // Oracle's empty text is NULL
                                return digitos.empty() ? Variant::Null() : Variant(digitos);
                              }});
  connection.RegisterRoutine({"KORVA.SET_NLS_PARAMETERS", 0, true, db::ColumnKind::Unknown,
                              [](db::Connection& c, const std::vector<Variant>&) {
                                for (const NlsSetting& s : kNlsSettings)
                                  c.Session().vars[s.name] = Variant(s.value);
                                return Variant::Null();
                              }});
}

}  // namespace dbside
