// `TDataSet`: rows held in memory with their fields, a current record, states
// (browse, edit, insert), editing, a cache of changes, filters, Locate and the
// notifications that data sources pass on to controls and detail queries.
// Where the rows come from and how a change reaches the database is left to
// the derived class (TQuery): the base keeps everything in memory. Rows may
// be read as they are needed (FetchData): moving past the rows read, asking
// the count, the last record, a search, a filter or an append reads on, as
// far as it needs; what a caller sees is the same as with every row read at
// Open.
// Split over dataset_navigation.cpp, dataset_editing.cpp, dataset_cache.cpp
// and dataset_search.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/db_types.h"
#include "platform/db/fields.h"
#include "platform/rtl/component.h"
#include "platform/rtl/variant.h"

class TDataSource;
class EDatabaseError;
namespace filterexpr { class Expression; }

class TDataSet : public TComponent {
 public:
  using TDataSetNotifyEvent = std::function<void(TDataSet*)>;

  explicit TDataSet(TComponent* owner = nullptr);
  ~TDataSet() override;

  // Opening and closing.
  bool Active() const { return state_ != dsInactive; }
  void SetActive(bool active);
  void Open();
  void Close();
  TDataSetState State() const { return state_; }
  void Refresh();

  // Navigation over the visible records (deleted and filtered-out ones hidden).
  void First();
  void Last();
  void Next();
  void Prior();
  int MoveBy(int distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  int RecNo() const;  // 1-based; 0 when empty
  void SetRecNo(int rec_no);
  int RecordCount() const;  // reads the rest of the result
  bool IsEmpty() const;
  // How many visible records are read so far, whether that is all of them,
  // and reading on until `count` are (or the result ends): for grids that
  // page through the records without reading them all.
  int FetchedRecordCount() const { return static_cast<int>(view_.size()); }
  bool AllRecordsFetched() const { return !more_rows_; }
  void FetchRecords(int count);
  // Runs `fn` with the fields reading visible record `rec_no` (1-based), the
  // current record staying where it is and nothing fired: how a grid paints
  // the rows it shows. The current record reads as it is being edited;
  // while inserting, the new record is the current one and every stored record
  // reads as stored.
  void ReadRecord(int rec_no, const std::function<void()>& fn);

  // Fields: from the result at Open; fields added before Open are kept with
  // their display settings and bound to the result column of the same name.
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField* Fields(int index) const;
  TField* FieldByName(const std::string& name) const;  // EDatabaseError when missing
  TField* FindField(const std::string& name) const;
  TField* AddField(const std::string& name, TFieldType type, int size = 0);
  Variant FieldValues(const std::string& name) const { return FieldByName(name)->Value(); }
  void SetFieldValues(const std::string& name, const Variant& v) { FieldByName(name)->SetValue(v); }

  // Editing.
  void Append();
  void Insert();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  void AppendRecord(const std::vector<Variant>& values);
  bool Modified() const { return modified_; }
  bool CanModify() const { return !read_only_; }

  // Search and filter.
  bool Locate(const std::string& key_fields, const Variant& key_value,
              const TLocateOptions& options = {});
  bool Locate(const std::string& key_fields, const std::vector<Variant>& key_values,
              const TLocateOptions& options = {});
  Variant Lookup(const std::string& key_fields, const std::vector<Variant>& key_values,
                 const std::string& result_field);
  const std::string& Filter() const { return filter_text_; }
  void SetFilter(const std::string& text);
  bool Filtered() const { return filtered_; }
  void SetFiltered(bool filtered);

  // Controls and bookmarks.
  void DisableControls() { ++controls_disabled_; }
  void EnableControls();
  bool ControlsDisabled() const { return controls_disabled_ > 0; }
  TBookmark GetBookmark() const;
  void GotoBookmark(TBookmark bookmark);
  bool BookmarkValid(TBookmark bookmark) const;
  void FreeBookmark(TBookmark) {}

  // The cache of changes. Without CachedUpdates a change is written at once
  // (WriteRecord); with it, Post and Delete only mark the record.
  bool CachedUpdates() const { return cached_updates_; }
  void SetCachedUpdates(bool cached);
  bool UpdatesPending() const;
  TUpdateStatus UpdateStatus() const;
  virtual void ApplyUpdates();  // the base has nowhere to write: marks all applied
  void CommitUpdates();
  void CancelUpdates();
  void RevertRecord();

  // Events.
  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
  TDataSetNotifyEvent BeforeEdit, AfterEdit, BeforePost, AfterPost;
  TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
  TDataSetNotifyEvent BeforeScroll, AfterScroll;
  std::function<void(TDataSet*, bool& accept)> OnFilterRecord;
  // Called when Post fails; leaving `handled` false lets the error through.
  std::function<void(TDataSet*, EDatabaseError&, bool& handled)> OnPostError;

  // The component name used in messages ("Q_Itens"; the class name when unnamed).
  std::string DisplayName() const;

  // Links of data sources (called by TDataSource).
  void AttachDataSource(TDataSource* source);
  void DetachDataSource(TDataSource* source);

 protected:
  struct Row {
    int id = 0;
    std::vector<Variant> values;
    // The values as read, kept only once the row has changed: while it is
    // empty `values` are still the ones read. An inserted row has none.
    std::vector<Variant> original;
    TUpdateStatus status = usUnmodified;
    bool applied = false;            // written by ApplyUpdates, not yet committed
    uint64_t change_seq = 0;         // order of the first change, for ApplyUpdates

    const std::vector<Variant>* OldValues() const {
      if (status == usInserted) return nullptr;
      return original.empty() ? &values : &original;
    }
    // Called before `values` change, so the values read are kept.
    void KeepOriginal() {
      if (status != usInserted && original.empty()) original = values;
    }
  };

  // Loads the rows of the data set. The base opens with the fields added
  // before and no row.
  virtual void OpenData();
  virtual void CloseData() {}
  // Writes one change at once (no cached updates). `row` holds the old
  // values; the new ones are active while this runs. The base keeps it in
  // memory only.
  virtual void WriteRecord(TUpdateKind /*kind*/, const Row& /*row*/) {}

  // For OpenData: defines the fields and loads the rows; kinds per column.
  // `more`: the result has rows not read yet, which FetchData reads.
  void LoadRows(const std::vector<std::pair<std::string, TFieldType>>& columns,
                std::vector<std::vector<Variant>> rows, bool more = false);
  // Reads up to `max_rows` more rows of the result into `rows`; false once
  // none is left. An error leaves the rows read so far as the whole result.
  virtual bool FetchData(size_t /*max_rows*/, std::vector<std::vector<Variant>>& /*rows*/) {
    return false;
  }
  // How many rows OpenData reads before the data set opens.
  static constexpr size_t kFirstFetch = 32;
  // Rows of the cache with a pending change, in the order the changes were made.
  std::vector<Row*> PendingRows();
  // Makes `values` / `old_values` the active record while `fn` runs (used to
  // apply a cached change through fields and parameters).
  void WithActiveRecord(const std::vector<Variant>* values, const std::vector<Variant>* old_values,
                        const std::function<void()>& fn);
  void MarkApplied(const std::vector<Row*>& rows);
  void SetReadOnly(bool read_only) { read_only_ = read_only; }
  void DataEvent(TDataEvent event, TField* field = nullptr);
  void CheckActive() const;
  void CheckBrowseMode();
  void SetState(TDataSetState state);
  // Called first by a derived destructor: closing then fires no event.
  void BeginDestroy() { destroying_ = true; }

 private:
  friend class TField;
  const Variant& ActiveValue(int field_index) const;
  Variant ActiveOldValue(int field_index) const;
  void SetActiveValue(TField* field, const Variant& v);
  [[noreturn]] void FieldNotFound(const std::string& name) const;

  void RebuildView(int keep_row_id);
  void AddRows(std::vector<std::vector<Variant>> rows);
  bool FetchBatch(size_t min_rows);  // false when the result had no more
  void FetchAll();
  bool FilterActive() const { return filtered_ && (filter_expr_ || OnFilterRecord); }
  bool RowVisible(const Row& row);
  Row* CurrentRow() const;
  int StoreIndexOf(int row_id) const;
  void Scrolled(int old_cur);
  void BeginInsert(bool append);
  bool Matches(const Row& row, const std::vector<TField*>& fields,
               const std::vector<Variant>& values, const TLocateOptions& options) const;
  void Fire(const TDataSetNotifyEvent& event) { if (event && !destroying_) event(this); }
  void ApplyFilter(std::shared_ptr<filterexpr::Expression> expr, bool filtered);

  TDataSetState state_ = dsInactive;
  std::vector<std::unique_ptr<TField>> fields_;
  std::vector<std::unique_ptr<Row>> store_;  // in display order, deleted rows included
  std::vector<int> view_;                    // store indexes of the visible rows
  int cur_ = -1;                             // index into view_
  bool bof_ = true, eof_ = true;
  int next_row_id_ = 1;
  uint64_t next_change_seq_ = 1;

  std::vector<Variant> buffer_;  // record being edited or inserted
  int insert_before_id_ = 0;     // Insert: before this row (0: at the end)
  bool modified_ = false;

  const std::vector<Variant>* override_values_ = nullptr;
  const std::vector<Variant>* override_old_ = nullptr;

  std::string filter_text_;
  std::shared_ptr<filterexpr::Expression> filter_expr_;
  bool filtered_ = false;

  bool more_rows_ = false;  // the result has rows not read yet
  bool fetching_ = false;   // a filter event reading the count does not read on inside a read
  bool cached_updates_ = false;
  bool read_only_ = false;
  int controls_disabled_ = 0;
  bool destroying_ = false;
  std::vector<TDataSource*> data_sources_;
};
