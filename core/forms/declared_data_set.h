// A form's editable data set, declared once: the query on "Data_Base" with
// cached updates, its insert, modify and delete statements (`TUpdateSQL`),
// its data source, the key of a new row drawn from its sequence and the
// parent's key copied into it, and the form's own new-row and before-post
// handlers. The form keeps what the bundle built; the statements are the
// form's, used as written (a statement of comments alone writes nothing).
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

// What writes a data set's changes.
struct TWriteStatements {
  std::string insert = {};
  std::string modify = {};
  std::string remove = {};
};

struct TDataSetDeclaration {
  // Component names of the query, its update statements and its data source.
  std::string query_name = {};
  std::string update_name = {};
  std::string source_name = {};
  std::string select = {};
  TWriteStatements write = {};
  // A new row gets `key` from `key_sequence` (none drawn when empty) and,
  // with a parent, the parent's current `parent_key` in the field of that name.
  std::string key_sequence = {};
  std::string key = {};
  const TDataSet* parent = nullptr;
  std::string parent_key = {};
  // Run after the key is drawn: the rest of a new row's values.
  TDataSet::TDataSetNotifyEvent after_insert = {};
  TDataSet::TDataSetNotifyEvent before_post = {};
  // Each posted or deleted row is written and its cache cleared at once.
  bool write_each_change = false;
};

struct TDeclaredDataSet {
  TQuery* query = nullptr;
  TUpdateSQL* update = nullptr;
  TDataSource* source = nullptr;
};

// Builds the bundle, owned by `owner`.
TDeclaredDataSet DeclareDataSet(TComponent* owner, const TDataSetDeclaration& declaration);

// The statements that write `table` over `columns` keyed by `key`: the key
// is inserted but never set by the modify; modify and delete find the row by
// the key as it was read. `tag` (a comment such as "/*PRG#4370*/") follows
// each verb. A column's value is its parameter, or the expression given for
// it in `values`.
TWriteStatements TableWriteStatements(const std::string& table, std::span<const char* const> columns,
                                      const std::string& key, const std::string& tag = {},
                                      std::initializer_list<std::pair<const char*, const char*>> values = {});

// A data-set handler that runs the member `handler` of `form`.
template <class TFormClass>
TDataSet::TDataSetNotifyEvent DataSetHandler(TFormClass* form, void (TFormClass::*handler)()) {
  return [form, handler](TDataSet*) { (form->*handler)(); };
}
