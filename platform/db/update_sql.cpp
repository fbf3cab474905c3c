// TUpdateSQL: parameters from the active record (new values, OLD_ values) and
// running one statement on the query's connection. Which rows to write and
// when is the query's; a DML statement that misses its row is refused here.
#include "platform/db/update_sql.h"

#include <cctype>
#include <map>

#include "platform/db/dataset.h"
#include "platform/db/names.h"
#include "platform/db/oracle/translator.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"

bool IsBlankStatement(const std::string& sql) {
  size_t i = 0;
  while (i < sql.size()) {
    unsigned char c = static_cast<unsigned char>(sql[i]);
    if (std::isspace(c) || c == ';') { ++i; continue; }
    if (sql.compare(i, 2, "/*") == 0) {
      size_t end = sql.find("*/", i + 2);
      if (end == std::string::npos) return true;
      i = end + 2;
      continue;
    }
    if (sql.compare(i, 2, "--") == 0) {
      size_t end = sql.find('\n', i);
      if (end == std::string::npos) return true;
      i = end + 1;
      continue;
    }
    return false;
  }
  return true;
}

TUpdateSQL::TUpdateSQL(TComponent* owner) : TComponent(owner) {
  for (int kind = 0; kind < 3; ++kind) {
    sql_[kind].OnChange = [this, kind] {
      params_[kind].Rebuild(oracle::ScanParams(sql_[kind].Text()));
    };
  }
}

TUpdateSQL::~TUpdateSQL() {
  if (query_ && query_->update_object_ == this) query_->update_object_ = nullptr;
  // The handlers write to params_, which is destroyed before sql_, so they are detached while both
  // still exist.
  for (auto& list : sql_) list.OnChange = nullptr;
}

TDataSet* TUpdateSQL::DataSet() const { return query_; }

void TUpdateSQL::SetDataSet(TDataSet* dataset) {
  auto* query = dynamic_cast<TQuery*>(dataset);
  if (dataset && !query) throw EDatabaseError(Name() + ": DataSet deve ser um TQuery");
  if (query) query->SetUpdateObject(this);
  else if (query_) query_->SetUpdateObject(nullptr);
}

void TUpdateSQL::SetParams(TUpdateKind kind) {
  if (!query_) throw EDatabaseError(Name() + ": DataSet não definido");
  TParams& params = params_[kind];
  for (int i = 0; i < params.Count(); ++i) {
    TParam* p = params.Items(i);
    const std::string& name = p->Name();
    TField* field = nullptr;
    bool old_value = false;
    // :OLD_NOME takes the old value of field NOME; without such a field, the whole name is looked
    // up and a field called OLD_NOME gives its current value. A bare OLD_ is an ordinary name.
    if (name.size() > 4 && dbnames::Same(name.substr(0, 4), "OLD_")) {
      field = query_->FindField(name.substr(4));
      old_value = field != nullptr;
    }
    if (!field) field = query_->FindField(name);
    if (!field) continue;  // left unbound: the engine names it
    p->SetDataType(field->DataType());
    Variant v = old_value ? field->OldValue() : field->Value();
    // An unassigned value is sent as an explicit null.
    p->SetValue(v.IsEmpty() ? Variant::Null() : v);
  }
}

void TUpdateSQL::ExecSQL(TUpdateKind kind) {
  if (!query_) throw EDatabaseError(Name() + ": DataSet não definido");
  const std::string text = sql_[kind].Text();
  if (IsBlankStatement(text)) return;
  db::Connection& conn = query_->Connection();
  try {
    auto program = oracle::Translate(text, conn.GetCatalog(), conn.Dialect());
    std::map<std::string, Variant> values;
    const TParams& params = params_[kind];
    for (int i = 0; i < params.Count(); ++i)
      if (params.Items(i)->Bound())
        values[dbnames::Upper(params.Items(i)->Name())] = params.Items(i)->Value();
    oracle::RunResult result = oracle::Run(*program, conn, values);
    // Zero rows fail just as two do; other kinds of program are not counted. The error is raised
    // inside the try, so it too passes through RethrowWithContext with the statement's text.
    if (program->Kind() == oracle::ProgramKind::Dml && result.rows_affected != 1)
      throw EDatabaseError("Falha na atualização: " + std::to_string(result.rows_affected) +
                           " registros afetados em vez de 1");
  } catch (...) {
    query_->RethrowWithContext(text);
  }
}
