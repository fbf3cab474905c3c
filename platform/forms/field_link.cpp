// The field data link: the events of a data source narrowed to one field.
#include "platform/forms/field_link.h"

#include <algorithm>
#include <vector>

void TFieldDataLink::SetFieldName(const std::string& name) {
  if (name == field_name_) return;
  field_name_ = name;
  // A pending change belonged to the former field and must not be written into the new one.
  modified_ = false;
  Changed();
}

TField* TFieldDataLink::Field() const {
  if (field_name_.empty() || !Active()) return nullptr;
  // Looked up by name on each call, so no field pointer outlives the data set's closing.
  return DataSet()->FindField(field_name_);
}

bool TFieldDataLink::CanModify() const {
  TField* field = Field();
  return !read_only_ && field && !field->ReadOnly() && DataSet()->CanModify();
}

bool TFieldDataLink::Editing() const {
  if (!Active()) return false;
  TDataSetState state = DataSet()->State();
  return state == dsEdit || state == dsInsert;
}

bool TFieldDataLink::Edit() {
  if (!CanModify()) return false;
  if (!Editing() && DataSource()->AutoEdit()) DataSource()->Edit();
  // Asks the state again instead of assuming success: with AutoEdit off, a browsing data set stays
  // as it is and the result is false.
  return Editing();
}

void TFieldDataLink::Reset() {
  modified_ = false;
  Changed();
}

void TFieldDataLink::UpdateRecord() {
  if (!modified_ || updating_) return;
  updating_ = true;
  // Clears the flag even when OnUpdateData throws; `modified_` is then still set, because its
  // reset comes after the call.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{updating_};
  if (OnUpdateData) OnUpdateData();
  modified_ = false;
}

void TFieldDataLink::Changed() {
  if (OnDataChange) OnDataChange();
}

void TFieldDataLink::DataEvent(TDataEvent event, TField* field) {
  if (WalkingRecords(DataSet())) return;
  switch (event) {
    case deFieldChange:
      if (field && field == Field()) {
        // While UpdateRecord runs, the change comes from the link's own write; the pending mark
        // must survive it in case the write still fails.
        if (!updating_) modified_ = false;
        Changed();
      }
      break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
      modified_ = false;
      Changed();
      break;
    case deUpdateRecord:
      UpdateRecord();
      break;
    case deUpdateState:
      if (!Editing()) modified_ = false;
      if (OnEditingChange) OnEditingChange();
      // Text still pending in the control is not overwritten with the field's value by a mere
      // state change.
      if (!modified_) Changed();
      break;
  }
}

namespace {
// Data sets being walked on this thread: their controls ignore the walk.
thread_local std::vector<const TDataSet*> walking;
}  // namespace

bool WalkingRecords(const TDataSet* dataset) {
  return std::find(walking.begin(), walking.end(), dataset) != walking.end();
}

void WalkRecords(TDataSet* dataset, const std::function<bool(int rec_no)>& fn, int first) {
  // A nested walk over the same data set returns without calling `fn`; walks over different ones
  // may nest.
  if (!dataset || dataset->State() != dsBrowse || WalkingRecords(dataset)) return;
  first = std::max(first, 1);
  if (first > 1) {
    dataset->FetchRecords(first);
    if (first > dataset->FetchedRecordCount()) return;
  }
  TBookmark mark = dataset->GetBookmark();
  // Entered before the controls are disabled, so that DataEvent already ignores whatever events
  // follow.
  walking.push_back(dataset);
  dataset->DisableControls();
  struct Restore {
    TDataSet* ds;
    TBookmark mark;
    ~Restore() {
      // An exception must not leave a destructor, least of all while one from `fn` is unwinding;
      // failing to return to the record is therefore swallowed.
      try {
        if (ds->BookmarkValid(mark)) ds->GotoBookmark(mark);
      } catch (...) {
      }
      ds->EnableControls();  // its change event is the walk's: links ignore it
      // Removed only after EnableControls, whose event would otherwise reach the links and drop
      // their pending changes.
      walking.erase(std::find(walking.begin(), walking.end(), ds));
    }
  } restore{dataset, mark};
  // Counted here rather than read from the data set: with `first` 3, `fn` gets 3, 4, 5 and so on.
  int rec_no = first;
  if (first > 1) dataset->SetRecNo(first);
  else dataset->First();
  for (; !dataset->Eof(); dataset->Next(), ++rec_no)
    if (!fn(rec_no)) break;
}
