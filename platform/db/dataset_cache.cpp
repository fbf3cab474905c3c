// TDataSet: the cache of changes kept with CachedUpdates. Each row keeps the
// values read (for OldValue and :OLD_X) and its update status; the order of
// the first change of each row is the order ApplyUpdates writes them in.
#include <algorithm>

#include "platform/db/dataset.h"
#include "platform/rtl/exceptions.h"

// Settles the changes that Post and Delete left marked on the stored rows: lists them in order,
// flags them as applied, then either keeps them (CommitUpdates) or puts the values read back
// (CancelUpdates, RevertRecord). Being applied does not end a change: its row counts as pending
// until it is committed or cancelled. view_ holds indexes into store_, so after rows are erased
// the view must be rebuilt before CurrentRow is used again.
void TDataSet::SetCachedUpdates(bool cached) {
  if (cached == cached_updates_) return;
  if (Active() && !cached && UpdatesPending())
    throw EDatabaseError(DisplayName() + ": Existem atualizações pendentes");
  cached_updates_ = cached;
}

bool TDataSet::UpdatesPending() const {
  for (const auto& row : store_)
    if (row->status != usUnmodified) return true;
  return false;
}

TUpdateStatus TDataSet::UpdateStatus() const {
  if (state_ == dsInsert) return usInserted;
  Row* r = CurrentRow();
  return r ? r->status : usUnmodified;
}

// Applied rows are skipped until Post or Delete touches them again and clears the flag. A row
// edited twice keeps its first place: A (1), B (2), then A again still gives A, B.
std::vector<TDataSet::Row*> TDataSet::PendingRows() {
  std::vector<Row*> rows;
  for (auto& row : store_)
    if (row->status != usUnmodified && !row->applied) rows.push_back(row.get());
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row* a, const Row* b) { return a->change_seq < b->change_seq; });
  return rows;
}

void TDataSet::MarkApplied(const std::vector<Row*>& rows) {
  for (Row* r : rows) r->applied = true;
}

void TDataSet::ApplyUpdates() {
  CheckActive();
  if (!cached_updates_) throw EDatabaseError(DisplayName() + ": Operação exige CachedUpdates");
  CheckBrowseMode();
  MarkApplied(PendingRows());
}

void TDataSet::CommitUpdates() {
  CheckActive();
  if (state_ == dsEdit || state_ == dsInsert) CheckBrowseMode();
  // Ids start at 1, so 0 matches no row and RebuildView falls back to the old position, clamped.
  int keep = CurrentRow() ? CurrentRow()->id : 0;
  store_.erase(std::remove_if(store_.begin(), store_.end(),
                              [](const std::unique_ptr<Row>& r) { return r->status == usDeleted; }),
               store_.end());
  for (auto& row : store_) {
    row->original.clear();  // what it holds now is what the database has
    row->status = usUnmodified;
    row->applied = false;
    row->change_seq = 0;
  }
  RebuildView(keep);
  DataEvent(deDataSetChange);
}

void TDataSet::CancelUpdates() {
  CheckActive();
  if (state_ == dsEdit || state_ == dsInsert) Cancel();
  int keep = CurrentRow() ? CurrentRow()->id : 0;
  store_.erase(std::remove_if(store_.begin(), store_.end(),
                              [](const std::unique_ptr<Row>& r) { return r->status == usInserted; }),
               store_.end());
  for (auto& row : store_) {
    // A row deleted without being edited has no original; its values are already those read, and
    // resetting the status makes it visible again.
    if (!row->original.empty()) row->values = std::move(row->original);
    row->original.clear();
    row->status = usUnmodified;
    row->applied = false;
    row->change_seq = 0;
  }
  RebuildView(keep);
  if (view_.empty()) bof_ = eof_ = true;
  DataEvent(deDataSetChange);
}

void TDataSet::RevertRecord() {
  CheckActive();
  // Drops only the unposted buffer; changes posted to the cache earlier stay.
  if (state_ == dsEdit || state_ == dsInsert) { Cancel(); return; }
  Row* r = CurrentRow();
  if (!r || r->status == usUnmodified) return;
  int keep = r->id;
  if (r->status == usInserted) {
    store_.erase(store_.begin() + StoreIndexOf(r->id));
    keep = 0;
  } else {
    if (!r->original.empty()) r->values = std::move(r->original);
    r->original.clear();
    r->status = usUnmodified;
    r->applied = false;
  }
  RebuildView(keep);
  DataEvent(deDataSetChange);
}
