// `TFieldDataLink`: how a data-aware control follows one field of a data
// source: which field, whether it may be changed, putting the data set in
// edit state on the user's first change, and the hand-over of pending text
// before a post. What the control shows and how it converts text is its own
// business (hooks); the data set's own rules (read-only, required) stay there.
#pragma once

#include <functional>
#include <string>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"

class TFieldDataLink : public TDataLink {
 public:
  TFieldDataLink() = default;

  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(const std::string& name);
  // The bound field while the data set is open; nullptr otherwise.
  TField* Field() const;

  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v) { read_only_ = v; }
  // Open, bound to an existing field, and neither side read-only.
  bool CanModify() const;
  // The data set edits or inserts.
  bool Editing() const;
  // Puts the data set in edit state when the source's AutoEdit allows;
  // true when it edits (or inserts) afterwards and the field may change.
  bool Edit();

  // The control's text differs from the field: written at UpdateRecord.
  void Modified() { modified_ = true; }
  bool IsModified() const { return modified_; }
  // Forgets the pending change and shows the field again.
  void Reset();
  // Writes a pending change through OnUpdateData (an exception keeps it pending).
  void UpdateRecord();

  std::function<void()> OnDataChange;    // show the field again
  std::function<void()> OnUpdateData;    // write the control's value into the field
  std::function<void()> OnEditingChange; // the data set's state changed

 protected:
  void DataEvent(TDataEvent event, TField* field) override;

 private:
  void Changed();

  std::string field_name_;
  bool read_only_ = false;
  bool modified_ = false;
  bool updating_ = false;
};

// Runs `fn` on each record of `dataset` from record `first` (RecNo is
// 1-based), with the controls disabled and the current record put back
// afterwards; `fn` returns false to stop. Does nothing unless the data set
// browses (a walk would post a record being edited).
void WalkRecords(TDataSet* dataset, const std::function<bool(int rec_no)>& fn, int first = 1);
// True while WalkRecords runs over `dataset` (its events then mean nothing).
bool WalkingRecords(const TDataSet* dataset);
