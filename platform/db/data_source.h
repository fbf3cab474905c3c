// `TDataSource`: the go-between of a data set and what shows or follows it
// (data-aware controls, detail queries). It passes the data set's events on to
// its links and to its own OnDataChange / OnStateChange / OnUpdateData.
// `TDataLink` is the base of anything that follows a data source.
#pragma once

#include <functional>
#include <vector>

#include "platform/db/db_types.h"
#include "platform/rtl/component.h"

class TDataSet;
class TDataSource;
class TField;

class TDataLink {
 public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const;
  bool Active() const;  // linked to an open data set

 protected:
  friend class TDataSource;
  virtual void DataEvent(TDataEvent /*event*/, TField* /*field*/) {}

 private:
  TDataSource* source_ = nullptr;
};

class TDataSource : public TComponent {
 public:
  explicit TDataSource(TComponent* owner = nullptr);
  ~TDataSource() override;

  TDataSet* DataSet() const { return dataset_; }
  void SetDataSet(TDataSet* dataset);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool AutoEdit() const { return auto_edit_; }
  void SetAutoEdit(bool auto_edit) { auto_edit_ = auto_edit; }
  TDataSetState State() const;
  // Puts the data set in edit state when AutoEdit allows (for controls).
  void Edit();

  std::function<void(TDataSource*, TField*)> OnDataChange;
  std::function<void(TDataSource*)> OnStateChange;
  std::function<void(TDataSource*)> OnUpdateData;

  // Called by the data set.
  void NotifyDataEvent(TDataEvent event, TField* field);
  void DataSetDestroyed(TDataSet* dataset);

 private:
  friend class TDataLink;
  void AddLink(TDataLink* link);
  void RemoveLink(TDataLink* link);

  TDataSet* dataset_ = nullptr;
  bool enabled_ = true;
  bool auto_edit_ = true;
  std::vector<TDataLink*> links_;
};
