// TDataSet: the edit and insert states. Changes are made in a buffer; Post
// writes it (WriteRecord, or the cache with CachedUpdates) and only then
// replaces the row, so a refused Post leaves the row and the state as they were.
#include <algorithm>

#include "platform/db/dataset.h"
#include "platform/rtl/exceptions.h"

// Moves a record through a buffer: Edit copies the current row into it, BeginInsert blanks it,
// SetActiveValue changes it, and Post or Cancel ends the state. The stored row is replaced only
// after WriteRecord has succeeded or, with CachedUpdates, is marked for later. CheckBrowseMode
// settles an open record before another operation: data sources are notified first, as they may
// still change the buffer, and modified_ then decides between Post and Cancel. Delete works on the
// stored row without the buffer.
void TDataSet::CheckBrowseMode() {
  CheckActive();
  if (state_ == dsEdit || state_ == dsInsert) {
    DataEvent(deUpdateRecord);
    if (modified_) Post(); else Cancel();
  }
}

void TDataSet::SetActiveValue(TField* field, const Variant& v) {
  if (state_ != dsEdit && state_ != dsInsert)
    throw EDatabaseError(DisplayName() + ": Dataset não está em modo de edição ou inserção");
  if (field->ReadOnly())
    throw EDatabaseError(DisplayName() + ": O campo '" + field->FieldName() +
                         "' não pode ser modificado");
  int index = field->Index();
  if (index < 0 || index >= static_cast<int>(buffer_.size())) return;
  Variant previous = buffer_[index];
  // The new value goes in before OnValidate so the handler reads it through the field; if the
  // handler throws, the previous value returns and modified_ is not set by this call.
  buffer_[index] = v;
  if (field->OnValidate) {
    try {
      field->OnValidate(field);
    } catch (...) {
      buffer_[index] = previous;
      throw;
    }
  }
  modified_ = true;
  if (IsBlobFieldType(field->DataType())) field->SetModified(true);
  DataEvent(deFieldChange, field);
  if (field->OnChange) field->OnChange(field);
}

void TDataSet::BeginInsert(bool append) {
  CheckBrowseMode();
  if (read_only_) throw EDatabaseError(DisplayName() + ": Não é possível modificar um dataset somente leitura");
  // A new row at the end (or with no current row) goes after every row of the result.
  if (append || !CurrentRow()) FetchAll();
  Fire(BeforeInsert);
  Fire(BeforeScroll);
  // Taken after the events, since a handler may have moved the current record. The place is kept
  // as a row id because indexes shift when rows come or go.
  Row* r = CurrentRow();
  insert_before_id_ = (!append && r) ? r->id : 0;
  buffer_.assign(fields_.size(), Variant::Null());
  for (auto& f : fields_) f->SetModified(false);
  modified_ = false;
  // One past the last row, so CurrentRow is null while appending: with 5 visible rows cur_ is 5
  // and RecNo gives 6.
  if (append) cur_ = static_cast<int>(view_.size());  // the new row shows at the end
  else if (cur_ < 0) cur_ = 0;
  SetState(dsInsert);
  if (OnNewRecord) OnNewRecord(this);
  // Defaults set by OnNewRecord do not count as changes, so CheckBrowseMode cancels a new record
  // nobody filled in.
  modified_ = false;
  DataEvent(deDataSetChange);
  Fire(AfterInsert);
  Fire(AfterScroll);
}

void TDataSet::Append() { BeginInsert(true); }
void TDataSet::Insert() { BeginInsert(false); }

void TDataSet::Edit() {
  CheckActive();
  if (state_ == dsEdit || state_ == dsInsert) return;
  FetchRecords(1);
  if (view_.empty()) { Insert(); return; }
  if (read_only_) throw EDatabaseError(DisplayName() + ": Não é possível modificar um dataset somente leitura");
  Fire(BeforeEdit);
  buffer_ = CurrentRow()->values;
  for (auto& f : fields_) f->SetModified(false);
  modified_ = false;
  SetState(dsEdit);
  DataEvent(deRecordChange);
  Fire(AfterEdit);
}

void TDataSet::Post() {
  CheckActive();
  if (state_ != dsEdit && state_ != dsInsert) return;
  // Data sources and BeforePost run before the Required check, so they can still supply a missing
  // value.
  DataEvent(deUpdateRecord);
  Fire(BeforePost);
  for (const auto& f : fields_)
    if (f->Required() && buffer_[f->Index()].IsNull())
      throw EDatabaseError(DisplayName() + ": O campo '" + f->DisplayLabel() + "' deve ter um valor");

  const bool inserting = state_ == dsInsert;
  Row* current = inserting ? nullptr : CurrentRow();
  if (!inserting && !current) throw EDatabaseError(DisplayName() + ": Registro atual perdido");

  if (!cached_updates_) {
    // WriteRecord gets a copy of the row; for an insert it stays blank, as there are no old
    // values.
    Row probe;
    if (current) probe = *current;
    try {
      WithActiveRecord(&buffer_, inserting ? nullptr : current->OldValues(),
                       [&] { WriteRecord(inserting ? ukInsert : ukModify, probe); });
    } catch (EDatabaseError& e) {
      bool handled = false;
      if (OnPostError) OnPostError(this, e, handled);
      // A handled error still leaves as an exception, so callers such as CheckBrowseMode do not
      // carry on while the record is unsaved.
      if (handled) throw EAbort();
      throw;
    }
  }

  int row_id;
  if (inserting) {
    auto row = std::make_unique<Row>();
    row->id = row_id = next_row_id_++;
    row->values = buffer_;
    if (cached_updates_) {
      row->status = usInserted;
      row->change_seq = next_change_seq_++;
    }
    // Without a row to insert before, or when that row is gone, the new one goes to the end.
    int at = insert_before_id_ ? StoreIndexOf(insert_before_id_) : -1;
    if (at < 0) store_.push_back(std::move(row));
    else store_.insert(store_.begin() + at, std::move(row));
  } else {
    row_id = current->id;
    if (cached_updates_) current->KeepOriginal();
    current->values = buffer_;
    if (cached_updates_) {
      // A row already inserted or modified keeps its status and sequence number; clearing applied
      // makes PendingRows list it again.
      if (current->status == usUnmodified) {
        current->status = usModified;
        current->change_seq = next_change_seq_++;
      }
      current->applied = false;
    } else {
      current->original.clear();  // written: the new values are the originals
    }
  }
  buffer_.clear();
  modified_ = false;
  // Set directly rather than through SetState, so sources hear of the new state only once the view
  // is rebuilt.
  state_ = dsBrowse;
  RebuildView(row_id);
  bof_ = eof_ = false;
  DataEvent(deUpdateState);
  DataEvent(deDataSetChange);
  Fire(AfterPost);
}

void TDataSet::Cancel() {
  if (state_ != dsEdit && state_ != dsInsert) return;
  Fire(BeforeCancel);
  bool was_insert = state_ == dsInsert;
  buffer_.clear();
  modified_ = false;
  state_ = dsBrowse;
  // Insert returns to the row it stood before. After Append the id is 0 and the position is
  // clamped: 5 with 5 rows becomes 4, the last.
  if (was_insert) RebuildView(insert_before_id_);
  DataEvent(deUpdateState);
  DataEvent(deDataSetChange);
  Fire(AfterCancel);
}

void TDataSet::Delete() {
  CheckActive();
  if (state_ == dsInsert) { Cancel(); return; }
  if (view_.empty()) throw EDatabaseError(DisplayName() + ": Não é possível excluir em um dataset vazio");
  if (read_only_) throw EDatabaseError(DisplayName() + ": Não é possível modificar um dataset somente leitura");
  if (state_ == dsEdit) Cancel();
  Fire(BeforeDelete);
  Row* current = CurrentRow();
  int index = StoreIndexOf(current->id);
  if (cached_updates_) {
    if (current->status == usInserted) {
      store_.erase(store_.begin() + index);
    } else {
      // A row modified earlier keeps the sequence number of that first change.
      if (current->status == usUnmodified) current->change_seq = next_change_seq_++;
      current->status = usDeleted;
      current->applied = false;
    }
  } else {
    // Current and old values are both those read, so the delete never sees edited ones. The row
    // leaves the store only after the write, so an error keeps it.
    WithActiveRecord(current->OldValues(), current->OldValues(),
                     [&] { WriteRecord(ukDelete, *current); });
    store_.erase(store_.begin() + index);
  }
  // Deleting position 1 makes the row after it current at 1. Deleting position 4, the last of 5,
  // leaves 4 rows and gives min(4, 3) = 3.
  int keep = cur_;
  RebuildView(0);
  FetchRecords(keep + 1);  // the row after the deleted one becomes current
  if (!view_.empty()) cur_ = std::min(keep, static_cast<int>(view_.size()) - 1);
  eof_ = bof_ = view_.empty();
  DataEvent(deDataSetChange);
  Fire(AfterDelete);
  Fire(AfterScroll);
}

void TDataSet::AppendRecord(const std::vector<Variant>& values) {
  Append();
  try {
    // Values go by field position and surplus ones are ignored. An empty Variant skips its field,
    // keeping a default from OnNewRecord, whereas Null is assigned.
    for (size_t i = 0; i < values.size() && i < fields_.size(); ++i)
      if (!values[i].IsEmpty()) fields_[i]->SetValue(values[i]);
    Post();
  } catch (...) {
    Cancel();
    throw;
  }
}
