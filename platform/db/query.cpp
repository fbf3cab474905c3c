// TQuery: translating and running its statement, parameters, the master link,
// writing changes at once or from the cache (ApplyUpdates). Errors from below
// come back with the query's name and the statement's tag appended.
#include "platform/db/query.h"

#include <mutex>
#include <unordered_map>

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/names.h"
#include "platform/db/oracle/translator.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/db/update_sql.h"
#include "platform/rtl/exceptions.h"

class TQuery::MasterLink : public TDataLink {
 public:
  explicit MasterLink(TQuery* detail) : detail_(detail) {}

 protected:
  void DataEvent(TDataEvent event, TField*) override {
    if (event == deDataSetScroll || event == deDataSetChange) detail_->MasterChanged();
  }

 private:
  TQuery* detail_;
};

TQuery::TQuery(TComponent* owner) : TDataSet(owner), session_(&Session()) {
  sql_.OnChange = [this] { SqlChanged(); };
}

TQuery::~TQuery() {
  BeginDestroy();
  try {
    Close();
  } catch (...) {
    // events of a closing query must not escape a destructor
  }
  if (update_object_ && update_object_->query_ == this) update_object_->query_ = nullptr;
  sql_.OnChange = nullptr;
}

void TQuery::SetName(const std::string& name) {
  TDataSet::SetName(name);
  params_.SetOwnerName(name);
}

void TQuery::SetDatabaseName(const std::string& name) {
  if (Active()) Close();
  database_name_ = name;
  program_.reset();
  translated_.reset();
}

TDatabase* TQuery::Database() const {
  TDatabase* db = nullptr;
  if (TSession::IsAlive(session_)) db = session_->FindDatabase(database_name_);
  if (!db) db = Session().FindDatabase(database_name_);
  if (!db)
    throw EDatabaseError(DisplayName() + ": Banco de dados '" + database_name_ + "' não encontrado");
  if (!db->Connected()) db->Open();
  return db;
}

db::Connection& TQuery::Connection() const { return Database()->Connection(); }

namespace {

// Parameter names by statement text, scanned once per process: the forms set
// the same texts again for every document, and a layout's own queries are
// created anew for each statement.
std::vector<std::string> ParamNamesOf(const std::string& text) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::vector<std::string>> names;
  constexpr size_t kCapacity = 2000;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = names.find(text);
    if (found != names.end()) return found->second;
  }
  std::vector<std::string> scanned = oracle::ScanParams(text);
  std::lock_guard<std::mutex> lock(mutex);
  if (names.size() >= kCapacity) names.clear();
  names.emplace(text, scanned);
  return scanned;
}

}  // namespace

// The same text set again keeps the parameters (values included) and the
// translation; the query is closed and unprepared all the same.
void TQuery::SqlChanged() {
  if (Active()) Close();
  program_.reset();
  std::string text = sql_.Text();
  if (text == text_) return;
  text_ = std::move(text);
  translated_.reset();
  params_.Rebuild(ParamNamesOf(text_));
}

void TQuery::RethrowWithContext(const std::string& sql) const {
  // An unnamed query has only its statement's tag to tell.
  const std::string context = dbnames::ErrorContextLine(Name(), sql);
  try {
    throw;
  } catch (EDatabaseError& e) {  // ESqlTranslateError too: rethrown as itself
    dbnames::AddDriverText(e.Message);
    if (!context.empty() && e.Message.find(context) == std::string::npos) e.Message += context;
    throw;
  }
}

// The prepared program, else the last translation while the catalog's
// schema is the one it was made against, else a new translation.
std::shared_ptr<const oracle::Program> TQuery::Translated(db::Connection& conn) {
  if (program_) return program_;
  const db::Catalog& catalog = conn.GetCatalog();
  const uint64_t generation = catalog.Generation();
  if (!translated_ || translated_catalog_ != &catalog || translated_generation_ != generation) {
    translated_ = oracle::Translate(text_, catalog, conn.Dialect(), generation);
    translated_catalog_ = &catalog;
    translated_generation_ = generation;
  }
  return translated_;
}

void TQuery::Prepare() {
  db::Connection& conn = Connection();
  try {
    // A fresh check against the schema: the last translation serves while it holds.
    program_.reset();
    program_ = Translated(conn);
  } catch (...) {
    RethrowWithContext(text_);
  }
}

void TQuery::UnPrepare() { program_.reset(); }

std::map<std::string, Variant> TQuery::ParamValues() const {
  std::map<std::string, Variant> values;
  for (int i = 0; i < params_.Count(); ++i) {
    const TParam* p = params_.Items(i);
    if (!p->Bound()) continue;  // the engine reports the missing value (ORA-01008)
    values[dbnames::Upper(p->Name())] = p->Value().IsEmpty() ? Variant::Null() : p->Value();
  }
  return values;
}

// ---- Master and detail --------------------------------------------------------

TDataSource* TQuery::DataSource() const { return master_link_ ? master_link_->DataSource() : nullptr; }

void TQuery::SetDataSource(TDataSource* source) {
  if (source && source->DataSet() == this)
    throw EDatabaseError(DisplayName() + ": referência circular de DataSource");
  if (!source) {
    master_link_.reset();
    master_bound_.clear();
    return;
  }
  if (!master_link_) master_link_ = std::make_unique<MasterLink>(this);
  master_link_->SetDataSource(source);
  master_bound_.clear();
}

void TQuery::BindMasterParams() {
  if (!master_link_ || !master_link_->DataSet()) return;
  TDataSet* master = master_link_->DataSet();
  if (!master->Active()) return;
  for (int i = 0; i < params_.Count(); ++i) {
    TParam* p = params_.Items(i);
    std::string key = dbnames::Upper(p->Name());
    if (p->Bound() && !master_bound_.count(key)) continue;
    TField* field = master->FindField(p->Name());
    if (!field) continue;
    p->SetDataType(field->DataType());
    p->SetValue(field->Value().IsEmpty() ? Variant::Null() : field->Value());
    master_bound_.insert(key);
  }
}

void TQuery::MasterChanged() {
  if (!Active()) return;
  TDataSet* master = master_link_ ? master_link_->DataSet() : nullptr;
  if (!master || !master->Active()) return;
  if (master->State() == dsEdit || master->State() == dsInsert) return;
  if (State() == dsEdit || State() == dsInsert) Cancel();
  Close();
  Open();
}

// ---- Open and ExecSQL ---------------------------------------------------------

namespace {

TFieldType FieldTypeOfKind(db::ColumnKind kind) {
  switch (kind) {
    case db::ColumnKind::Number: return ftFloat;
    case db::ColumnKind::Text: return ftString;
    case db::ColumnKind::Date: return ftDateTime;
    case db::ColumnKind::Blob: return ftBlob;
    default: return ftUnknown;
  }
}

// Brings an engine value to the field's type in place: NUMBER reads as a
// float and a date as a date, whatever the engine stored. A value already of
// its type is left as it is (no copy).
void Normalize(Variant& v, TFieldType type) {
  const VarType kind = v.Type();
  if (kind == VarType::Null) return;
  if (kind == VarType::Empty) {
    v = Variant::Null();
  } else if (type == ftFloat && kind == VarType::Integer) {
    v = Variant(static_cast<double>(v.GetInt()));
  } else if (type == ftDateTime && kind != VarType::Date) {
    try {
      v = Variant::FromDate(v.AsDateTime());
    } catch (const EConvertError&) {
      // kept as the engine gave it
    }
  }
}

}  // namespace

void TQuery::OpenData() {
  BindMasterParams();
  TDatabase* database = Database();
  db::Connection& conn = database->Connection();
  try {
    auto program = Translated(conn);
    if (program->Kind() != oracle::ProgramKind::Select)
      throw EDatabaseError("A instrução não retorna um conjunto de resultados");
    {
      const db::WithNextStatement inteira(conn, &db::Connection::SetReadWholeWithNextStatement, uni_directional_);
      cursor_ = oracle::OpenSelect(*program, conn, ParamValues());
    }
    db::Rows rows;
    bool more = cursor_->Fetch(kFirstFetch, rows);
    const auto& out = program->Columns();
    const std::vector<db::ColumnInfo>& result_columns = cursor_->Columns();
    std::vector<std::pair<std::string, TFieldType>> columns;
    column_types_.clear();
    for (size_t i = 0; i < result_columns.size(); ++i) {
      const db::ColumnInfo& col = result_columns[i];
      TFieldType type = FieldTypeOfKind(col.kind);
      if (type == ftUnknown && i < out.size()) type = FieldTypeOfKind(out[i].kind);
      // A column of no known type takes the type of its first value: all
      // of the result is read when the first rows have none.
      for (size_t r = 0; type == ftUnknown; ++r) {
        if (r == rows.size()) {
          if (!more) break;
          more = cursor_->Fetch(4096, rows);
        } else if (i < rows[r].size() && !rows[r][i].IsNull()) {
          type = FieldTypeOfValue(rows[r][i]);
        }
      }
      if (type == ftUnknown) type = ftString;
      // A repeated name gets a suffix, as the same column of two tables would.
      std::string name = col.name;
      for (int n = 1;; ++n) {
        bool taken = false;
        for (const auto& c : columns) taken = taken || dbnames::Same(c.first, name);
        if (!taken) break;
        name = col.name + "_" + std::to_string(n);
      }
      columns.emplace_back(name, type);
      column_types_.push_back(type);
    }
    NormalizeRows(rows);
    if (!more) cursor_.reset();
    LoadRows(columns, std::move(rows), more);
  } catch (...) {
    cursor_.reset();
    RethrowWithContext(text_);
  }
  database->AddDataSet(this);
  open_on_ = database;
}

void TQuery::NormalizeRows(std::vector<std::vector<Variant>>& rows) const {
  for (auto& row : rows)
    for (size_t i = 0; i < row.size() && i < column_types_.size(); ++i)
      Normalize(row[i], column_types_[i]);
}

bool TQuery::FetchData(size_t max_rows, std::vector<std::vector<Variant>>& rows) {
  if (!cursor_) return false;
  bool more = false;
  try {
    more = cursor_->Fetch(max_rows, rows);
  } catch (...) {
    cursor_.reset();
    RethrowWithContext(text_);
  }
  NormalizeRows(rows);
  if (!more) cursor_.reset();
  return more;
}

void TQuery::CloseData() {
  cursor_.reset();
  if (TDatabase* database = open_on_) {
    open_on_ = nullptr;
    database->RemoveDataSet(this);
  }
}

void TQuery::DatabaseGone(TDatabase* database) {
  if (open_on_ == database) open_on_ = nullptr;
}

void TQuery::ExecSQL() {
  if (Active()) Close();
  BindMasterParams();
  db::Connection& conn = Connection();
  try {
    auto program = Translated(conn);
    rows_affected_ = oracle::Run(*program, conn, ParamValues()).rows_affected;
  } catch (...) {
    RethrowWithContext(text_);
  }
}

// ---- Writing changes ----------------------------------------------------------

void TQuery::SetUpdateObject(TUpdateSQL* update_object) {
  if (update_object_ && update_object_->query_ == this) update_object_->query_ = nullptr;
  update_object_ = update_object;
  if (update_object_) {
    if (update_object_->query_ && update_object_->query_ != this)
      update_object_->query_->update_object_ = nullptr;
    update_object_->query_ = this;
  }
}

void TQuery::WriteRecord(TUpdateKind kind, const Row&) {
  if (!update_object_) throw EDatabaseError(DisplayName() + ": consulta somente leitura");
  update_object_->Apply(kind);
}

void TQuery::ApplyRow(Row& row, bool& applied) {
  applied = false;
  const TUpdateKind kind = row.status == usModified   ? ukModify
                           : row.status == usInserted ? ukInsert
                                                      : ukDelete;
  const auto* old_values = row.OldValues();
  const auto* values = row.status == usDeleted ? old_values : &row.values;
  // uaRetry is honoured a bounded number of times so a handler that always
  // retries cannot hang the program.
  constexpr int kMaxRetries = 100;
  WithActiveRecord(values, old_values, [&] {
    for (int attempt = 0;; ++attempt) {
      TUpdateAction action = uaFail;
      try {
        if (OnUpdateRecord) {
          OnUpdateRecord(this, kind, action);
        } else if (update_object_) {
          update_object_->Apply(kind);
          action = uaApplied;
        } else {
          throw EDatabaseError(DisplayName() + ": nenhum UpdateObject nem OnUpdateRecord para gravar");
        }
      } catch (EDatabaseError& e) {
        if (!OnUpdateError) throw;
        TUpdateAction response = uaFail;
        OnUpdateError(this, e, kind, response);
        switch (response) {
          case uaFail: throw;
          case uaAbort: throw EAbort();
          case uaSkip: return;
          case uaApplied: applied = true; return;
          case uaRetry:
            if (attempt < kMaxRetries) continue;
            throw;
        }
      }
      switch (action) {
        case uaApplied: applied = true; return;
        case uaSkip: return;
        case uaAbort: throw EAbort();
        case uaRetry:
          if (attempt < kMaxRetries) continue;
          [[fallthrough]];
        case uaFail:
          throw EDatabaseError(DisplayName() + ": Falha na atualização do registro");
      }
    }
  });
}

void TQuery::ApplyUpdates() {
  CheckActive();
  if (!CachedUpdates()) throw EDatabaseError(DisplayName() + ": Operação exige CachedUpdates");
  CheckBrowseMode();
  std::vector<Row*> rows = PendingRows();
  if (rows.empty()) return;
  TUnitOfWork unit(Connection());
  std::vector<Row*> applied_rows;
  for (Row* row : rows) {
    bool applied = false;
    ApplyRow(*row, applied);
    if (applied) applied_rows.push_back(row);
  }
  unit.Commit();
  MarkApplied(applied_rows);
}
