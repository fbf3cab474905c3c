// TDataSet: Locate, Lookup and the record filter (Filter text and
// OnFilterRecord). Comparison follows the field's type: numbers and dates by
// value, text exactly unless the options say otherwise.
#include <algorithm>

#include "platform/db/dataset.h"
#include "platform/db/filter_expression.h"
#include "platform/db/names.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Searches the data set's rows by key and narrows its view with a filter. Locate and Lookup walk
// view_ by position, pulling more rows with FetchBatch when they run off its end, and let Matches
// judge each row; Locate then moves cur_, while Lookup only reads a value. The filter setters go
// through ApplyFilter, which swaps filter_expr_ and filtered_ and rebuilds view_, so later
// searches see just the rows left in it.
std::string Fold(const std::string& s, bool case_insensitive) {
  return case_insensitive ? AnsiUpperCase(s) : s;
}

}  // namespace

// All fields must match, and `values` needs at least as many entries as `fields`, which both
// callers check first. The options touch text alone: with loPartialKey, 12 still does not match a
// numeric 123.
bool TDataSet::Matches(const Row& row, const std::vector<TField*>& fields,
                       const std::vector<Variant>& values, const TLocateOptions& options) const {
  const bool ci = options.count(loCaseInsensitive) > 0;
  const bool partial = options.count(loPartialKey) > 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Variant& have = row.values[fields[i]->Index()];
    const Variant& want = values[i];
    // Null matches only null; the conversions below are reached with two non-null values.
    if (want.IsNull() || have.IsNull()) {
      if (want.IsNull() != have.IsNull()) return false;
      continue;
    }
    TFieldType type = fields[i]->DataType();
    try {
      if (IsNumericFieldType(type)) {
        if (have.AsFloat() != want.AsFloat()) return false;
        continue;
      }
      if (IsDateFieldType(type)) {
        if (have.AsDateTime() != want.AsDateTime()) return false;
        continue;
      }
    } catch (const EConvertError&) {
      return false;  // a key that cannot be a number or a date matches nothing
    }
    std::string a = Fold(have.Type() == VarType::Blob ? have.AsBlob().bytes : have.AsString(), ci);
    std::string b = Fold(want.AsString(), ci);
    // rfind from position 0 can only match at the start: "MAR" finds "MARIA" but not "OMAR".
    if (partial ? a.rfind(b, 0) != 0 : a != b) return false;
  }
  return true;
}

bool TDataSet::Locate(const std::string& key_fields, const Variant& key_value,
                      const TLocateOptions& options) {
  // One value pairs with one field, so a key_fields naming two raises the count error.
  return Locate(key_fields, std::vector<Variant>{key_value}, options);
}

bool TDataSet::Locate(const std::string& key_fields, const std::vector<Variant>& key_values,
                      const TLocateOptions& options) {
  CheckActive();
  CheckBrowseMode();
  std::vector<TField*> fields;
  for (const std::string& name : dbnames::SplitFieldNames(key_fields)) fields.push_back(FieldByName(name));
  if (fields.size() != key_values.size())
    throw EDatabaseError(DisplayName() + ": Locate com " + std::to_string(fields.size()) +
                         " campos e " + std::to_string(key_values.size()) + " valores");
  // Reads on until a row matches or the result ends.
  for (size_t i = 0;; ++i) {
    // A loop, since a batch may leave view_ still too short to hold position i.
    while (i >= view_.size() && FetchBatch(0)) {
    }
    if (i >= view_.size()) break;
    if (!Matches(*store_[view_[i]], fields, key_values, options)) continue;
    // Fired only on a match and before cur_ changes; a failed search leaves the current record
    // where it was.
    Fire(BeforeScroll);
    int old = cur_;
    cur_ = static_cast<int>(i);
    bof_ = eof_ = false;
    Scrolled(old);
    return true;
  }
  return false;
}

Variant TDataSet::Lookup(const std::string& key_fields, const std::vector<Variant>& key_values,
                         const std::string& result_field) {
  CheckActive();
  std::vector<TField*> fields;
  for (const std::string& name : dbnames::SplitFieldNames(key_fields)) fields.push_back(FieldByName(name));
  TField* result = FieldByName(result_field);
  // Locate raises on this mismatch; here it gives Null, as does finding no row.
  if (fields.size() != key_values.size()) return Variant::Null();
  for (size_t i = 0;; ++i) {
    while (i >= view_.size() && FetchBatch(0)) {
    }
    if (i >= view_.size()) break;
    const Row& row = *store_[view_[i]];
    if (Matches(row, fields, key_values, {})) return row.values[result->Index()];
  }
  return Variant::Null();
}

// Parses first and rebuilds the view under the new filter; when either fails
// (bad text, a field the data set lacks) the old filter stays in force.
void TDataSet::ApplyFilter(std::shared_ptr<filterexpr::Expression> expr, bool filtered) {
  auto old_expr = filter_expr_;
  bool old_filtered = filtered_;
  filter_expr_ = std::move(expr);
  filtered_ = filtered;
  if (!Active()) return;
  try {
    if (FilterActive()) FetchAll();
    RebuildView(0);
  } catch (...) {
    // Both members go back before the second rebuild, which takes the filter from them.
    filter_expr_ = old_expr;
    filtered_ = old_filtered;
    RebuildView(0);
    throw;
  }
  // Outside the try: an exception from here on leaves the new filter in force.
  First();
  DataEvent(deDataSetChange);
}

void TDataSet::SetFilter(const std::string& text) {
  std::shared_ptr<filterexpr::Expression> expr;
  // Blank text leaves expr null. Parsing comes before any member changes, so bad text alters
  // nothing.
  if (!dbnames::Trim(text).empty()) expr = filterexpr::Parse(text);
  if (Active()) CheckBrowseMode();
  ApplyFilter(std::move(expr), filtered_);
  // Stored last, so the old text stays when ApplyFilter throws.
  filter_text_ = text;
}

void TDataSet::SetFiltered(bool filtered) {
  if (filtered_ == filtered) return;
  if (Active()) CheckBrowseMode();
  ApplyFilter(filter_expr_, filtered);
}
