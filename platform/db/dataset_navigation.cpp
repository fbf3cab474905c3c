// TDataSet: opening and closing, the visible rows and the current record,
// fields, bookmarks and the notifications sent to data sources. Rows are
// loaded by the derived class; nothing here talks to a database.
#include <algorithm>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/filter_expression.h"
#include "platform/db/names.h"
#include "platform/rtl/exceptions.h"

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() {
  destroying_ = true;
  // Data sources pointing here forget this data set; nothing is fired.
  for (TDataSource* source : std::vector<TDataSource*>(data_sources_)) source->DataSetDestroyed(this);
}

std::string TDataSet::DisplayName() const { return Name().empty() ? "TDataSet" : Name(); }

void TDataSet::SetActive(bool active) {
  if (active) Open(); else Close();
}

void TDataSet::Open() {
  if (Active()) return;
  Fire(BeforeOpen);
  store_.clear();
  view_.clear();
  cur_ = -1;
  more_rows_ = false;
  OpenData();  // may throw: the data set stays closed
  state_ = dsBrowse;
  try {
    // A filter sees every row at once, as when it was set.
    if (FilterActive()) FetchAll();
    RebuildView(0);  // a filter naming a field the result lacks fails here
    FetchRecords(1);
  } catch (...) {
    store_.clear();
    view_.clear();
    more_rows_ = false;
    state_ = dsInactive;
    CloseData();
    throw;
  }
  cur_ = view_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = view_.empty();
  DataEvent(deUpdateState);
  DataEvent(deDataSetChange);
  Fire(AfterOpen);
  if (!view_.empty()) Fire(AfterScroll);
}

void TDataSet::Close() {
  if (!Active()) return;
  Fire(BeforeClose);
  buffer_.clear();
  modified_ = false;
  CloseData();
  store_.clear();
  view_.clear();
  more_rows_ = false;
  cur_ = -1;
  bof_ = eof_ = true;
  state_ = dsInactive;
  DataEvent(deUpdateState);
  DataEvent(deDataSetChange);
  Fire(AfterClose);
}

// Reads the rows again and stays at the same position (the rows' values may
// have changed, so position is all that identifies the record).
void TDataSet::Refresh() {
  CheckBrowseMode();
  int keep = cur_;
  Close();
  Open();
  if (keep > 0) FetchRecords(keep + 1);
  if (!view_.empty() && keep > 0) {
    cur_ = std::min(keep, static_cast<int>(view_.size()) - 1);
    bof_ = eof_ = false;
    DataEvent(deDataSetScroll);
  }
}

void TDataSet::CheckActive() const {
  if (!Active()) throw EDatabaseError(DisplayName() + ": Operação não permitida em um dataset fechado");
}

void TDataSet::SetState(TDataSetState state) {
  if (state_ == state) return;
  state_ = state;
  DataEvent(deUpdateState);
}

// ---- Rows and view -------------------------------------------------------------

void TDataSet::LoadRows(const std::vector<std::pair<std::string, TFieldType>>& columns,
                        std::vector<std::vector<Variant>> rows, bool more) {
  // Fields added before (or kept from the last open) keep their settings.
  std::vector<std::unique_ptr<TField>> old = std::move(fields_);
  fields_.clear();
  for (const auto& [name, type] : columns) {
    // The binding is captured by name: clang (the naming check's parser)
    // cannot capture a structured binding itself.
    auto it = std::find_if(old.begin(), old.end(), [&column = name](const std::unique_ptr<TField>& f) {
      return f && dbnames::Same(f->FieldName(), column);
    });
    if (it != old.end()) {
      if ((*it)->data_type_ == ftUnknown) (*it)->data_type_ = type;
      fields_.push_back(std::move(*it));
    } else {
      fields_.push_back(std::make_unique<TField>(this, name, type));
    }
    fields_.back()->index_ = static_cast<int>(fields_.size()) - 1;
  }
  store_.clear();
  AddRows(std::move(rows));
  more_rows_ = more;
}

// Appends rows read from the result; those the filter lets through show at
// the end of the view.
void TDataSet::AddRows(std::vector<std::vector<Variant>> rows) {
  store_.reserve(store_.size() + rows.size());
  for (auto& values : rows) {
    values.resize(fields_.size());
    for (size_t i = 0; i < values.size(); ++i)
      if (values[i].IsEmpty()) values[i] = Variant::Null();
    auto row = std::make_unique<Row>();
    row->id = next_row_id_++;
    row->values = std::move(values);
    store_.push_back(std::move(row));
    if (state_ != dsInactive && RowVisible(*store_.back()))
      view_.push_back(static_cast<int>(store_.size()) - 1);
  }
}

// Reads the next rows of the result: at least `min_rows`, in batches that
// grow with what is read (a few round trips for a long result).
bool TDataSet::FetchBatch(size_t min_rows) {
  if (!more_rows_ || fetching_) return false;
  struct Reading {
    bool& flag;
    explicit Reading(bool& f) : flag(f) { flag = true; }
    ~Reading() { flag = false; }
  } reading(fetching_);
  const size_t batch = std::max(min_rows, std::clamp<size_t>(store_.size(), 256, 4096));
  std::vector<std::vector<Variant>> rows;
  try {
    more_rows_ = FetchData(batch, rows);
  } catch (...) {
    more_rows_ = false;  // what was read stands as the result
    throw;
  }
  const bool got = !rows.empty();
  AddRows(std::move(rows));
  return got || more_rows_;
}

void TDataSet::FetchAll() {
  while (FetchBatch(0)) {
  }
}

void TDataSet::FetchRecords(int count) {
  while (static_cast<int>(view_.size()) < count && FetchBatch(count - view_.size())) {
  }
}

void TDataSet::OpenData() {
  std::vector<std::pair<std::string, TFieldType>> columns;
  for (const auto& f : fields_) columns.emplace_back(f->FieldName(), f->DataType());
  LoadRows(columns, {});
}

bool TDataSet::RowVisible(const Row& row) {
  if (row.status == usDeleted) return false;
  if (!filtered_) return true;
  if (!filter_expr_ && !OnFilterRecord) return true;
  bool accept = true;
  WithActiveRecord(&row.values, row.OldValues(), [&] {
    if (filter_expr_) {
      accept = filterexpr::Accepts(*filter_expr_, [&](const std::string& name) {
        return FieldByName(name)->Value();
      });
    }
    if (accept && OnFilterRecord) OnFilterRecord(this, accept);
  });
  return accept;
}

void TDataSet::RebuildView(int keep_row_id) {
  int old_cur = cur_;
  view_.clear();
  int found = -1;
  for (size_t i = 0; i < store_.size(); ++i) {
    if (!RowVisible(*store_[i])) continue;
    if (store_[i]->id == keep_row_id) found = static_cast<int>(view_.size());
    view_.push_back(static_cast<int>(i));
  }
  if (found >= 0) cur_ = found;
  else if (view_.empty()) cur_ = -1;
  else cur_ = std::clamp(old_cur, 0, static_cast<int>(view_.size()) - 1);
  if (view_.empty()) bof_ = eof_ = true;
}

TDataSet::Row* TDataSet::CurrentRow() const {
  if (cur_ < 0 || cur_ >= static_cast<int>(view_.size())) return nullptr;
  return store_[view_[cur_]].get();
}

int TDataSet::StoreIndexOf(int row_id) const {
  for (size_t i = 0; i < store_.size(); ++i)
    if (store_[i]->id == row_id) return static_cast<int>(i);
  return -1;
}

// ---- Navigation ----------------------------------------------------------------

void TDataSet::Scrolled(int old_cur) {
  DataEvent(deDataSetScroll);
  Fire(AfterScroll);
  (void)old_cur;
}

void TDataSet::First() {
  CheckActive();
  CheckBrowseMode();
  FetchRecords(1);
  Fire(BeforeScroll);
  int old = cur_;
  cur_ = view_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = view_.empty();
  Scrolled(old);
}

void TDataSet::Last() {
  CheckActive();
  CheckBrowseMode();
  FetchAll();
  Fire(BeforeScroll);
  int old = cur_;
  cur_ = static_cast<int>(view_.size()) - 1;
  eof_ = true;
  bof_ = view_.empty();
  Scrolled(old);
}

int TDataSet::MoveBy(int distance) {
  CheckActive();
  CheckBrowseMode();
  // The target and one row to tell whether it is the last.
  if (distance > 0)
    FetchRecords(static_cast<int>(std::min<long long>(static_cast<long long>(cur_) + distance + 1, INT32_MAX)));
  else
    FetchRecords(1);
  if (distance == 0 || view_.empty()) {
    if (view_.empty()) bof_ = eof_ = true;
    return 0;
  }
  Fire(BeforeScroll);
  int old = cur_;
  int last = static_cast<int>(view_.size()) - 1;
  int target = cur_ + distance;
  bof_ = eof_ = false;
  if (target > last) { target = last; eof_ = true; }
  if (target < 0) { target = 0; bof_ = true; }
  cur_ = target;
  if (cur_ != old) Scrolled(old);
  return cur_ - old;
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::RecNo() const {
  if (state_ == dsInsert) return cur_ + 1;
  return cur_ < 0 ? 0 : cur_ + 1;
}

void TDataSet::SetRecNo(int rec_no) {
  CheckActive();
  FetchRecords(rec_no);
  if (view_.empty()) return;
  MoveBy(std::clamp(rec_no, 1, static_cast<int>(view_.size())) - 1 - cur_);
}

// Reading the rest of the result changes nothing a caller can see but the
// time it takes: the count is the same as if every row had been read at Open.
int TDataSet::RecordCount() const {
  const_cast<TDataSet*>(this)->FetchAll();
  return static_cast<int>(view_.size());
}

bool TDataSet::IsEmpty() const {
  const_cast<TDataSet*>(this)->FetchRecords(1);
  return view_.empty();
}

// ---- Fields --------------------------------------------------------------------

TField* TDataSet::Fields(int index) const {
  if (index < 0 || index >= FieldCount())
    throw EDatabaseError(DisplayName() + ": Índice de campo fora dos limites (" +
                         std::to_string(index) + ")");
  return fields_[index].get();
}

TField* TDataSet::FindField(const std::string& name) const {
  for (const auto& f : fields_)
    if (dbnames::Same(f->FieldName(), name)) return f.get();
  return nullptr;
}

void TDataSet::FieldNotFound(const std::string& name) const {
  throw EDatabaseError(DisplayName() + ": Campo '" + name + "' não encontrado");
}

TField* TDataSet::FieldByName(const std::string& name) const {
  if (TField* f = FindField(name)) return f;
  FieldNotFound(name);
}

TField* TDataSet::AddField(const std::string& name, TFieldType type, int size) {
  if (Active()) throw EDatabaseError(DisplayName() + ": Não é possível criar campos com o dataset aberto");
  if (TField* f = FindField(name)) return f;
  fields_.push_back(std::make_unique<TField>(this, name, type, size));
  fields_.back()->index_ = static_cast<int>(fields_.size()) - 1;
  return fields_.back().get();
}

const Variant& TDataSet::ActiveValue(int field_index) const {
  static const Variant null_value = Variant::Null();
  const std::vector<Variant>* values = nullptr;
  if (override_values_) values = override_values_;
  else if (state_ == dsEdit || state_ == dsInsert) values = &buffer_;
  else if (Row* r = CurrentRow()) values = &r->values;
  if (!values || field_index < 0 || field_index >= static_cast<int>(values->size()))
    return null_value;
  return (*values)[field_index];
}

Variant TDataSet::ActiveOldValue(int field_index) const {
  const std::vector<Variant>* old = nullptr;
  if (override_values_) old = override_old_;
  else if (state_ == dsInsert) old = nullptr;
  else if (Row* r = CurrentRow()) old = r->OldValues();
  if (!old || field_index < 0 || field_index >= static_cast<int>(old->size()))
    return Variant::Null();
  return (*old)[field_index];
}

void TDataSet::ReadRecord(int rec_no, const std::function<void()>& fn) {
  FetchRecords(rec_no);
  if (rec_no < 1 || rec_no > static_cast<int>(view_.size()))
    throw EDatabaseError(DisplayName() + ": registro " + std::to_string(rec_no) + " inexistente");
  if (rec_no - 1 == cur_ && state_ != dsInsert && !override_values_) {
    fn();
    return;
  }
  const Row& row = *store_[view_[rec_no - 1]];
  WithActiveRecord(&row.values, row.OldValues(), fn);
}

void TDataSet::WithActiveRecord(const std::vector<Variant>* values,
                                const std::vector<Variant>* old_values,
                                const std::function<void()>& fn) {
  auto saved_values = override_values_;
  auto saved_old = override_old_;
  override_values_ = values;
  override_old_ = old_values;
  try {
    fn();
  } catch (...) {
    override_values_ = saved_values;
    override_old_ = saved_old;
    throw;
  }
  override_values_ = saved_values;
  override_old_ = saved_old;
}

// ---- Bookmarks, controls, data sources -----------------------------------------

TBookmark TDataSet::GetBookmark() const {
  Row* r = CurrentRow();
  return r ? r->id : 0;
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const {
  for (int i : view_)
    if (store_[i]->id == bookmark) return true;
  return false;
}

void TDataSet::GotoBookmark(TBookmark bookmark) {
  CheckActive();
  CheckBrowseMode();
  for (size_t i = 0; i < view_.size(); ++i) {
    if (store_[view_[i]]->id == bookmark) {
      Fire(BeforeScroll);
      int old = cur_;
      cur_ = static_cast<int>(i);
      bof_ = eof_ = false;
      Scrolled(old);
      return;
    }
  }
  throw EDatabaseError(DisplayName() + ": Registro não encontrado (marcador inválido)");
}

void TDataSet::EnableControls() {
  if (controls_disabled_ > 0 && --controls_disabled_ == 0) DataEvent(deDataSetChange);
}

void TDataSet::AttachDataSource(TDataSource* source) {
  if (std::find(data_sources_.begin(), data_sources_.end(), source) == data_sources_.end())
    data_sources_.push_back(source);
}

void TDataSet::DetachDataSource(TDataSource* source) {
  data_sources_.erase(std::remove(data_sources_.begin(), data_sources_.end(), source),
                      data_sources_.end());
}

void TDataSet::DataEvent(TDataEvent event, TField* field) {
  // State changes always reach the sources; data changes wait for EnableControls.
  if (destroying_ || (controls_disabled_ > 0 && event != deUpdateState)) return;
  for (TDataSource* source : std::vector<TDataSource*>(data_sources_)) source->NotifyDataEvent(event, field);
}
