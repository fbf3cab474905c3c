// Data sources and data links: registration both ways and the fan-out of a
// data set's events. Either side may be destroyed first; the other forgets it.
// What a control or detail does with an event is its own business.
#include "platform/db/data_source.h"

#include <algorithm>

#include "platform/db/dataset.h"

TDataLink::~TDataLink() { SetDataSource(nullptr); }

void TDataLink::SetDataSource(TDataSource* source) {
  if (source == source_) return;
  if (source_) source_->RemoveLink(this);
  source_ = source;
  if (source_) source_->AddLink(this);
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

bool TDataLink::Active() const {
  return source_ && source_->Enabled() && source_->DataSet() && source_->DataSet()->Active();
}

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

// Clears each link's pointer directly, because SetDataSource would call back into RemoveLink on a
// source being destroyed. The links get no event; a link destroyed later finds a null source and
// does nothing.
TDataSource::~TDataSource() {
  if (dataset_) dataset_->DetachDataSource(this);
  for (TDataLink* link : std::vector<TDataLink*>(links_)) link->source_ = nullptr;
  links_.clear();
}

// Detaches from the old data set before attaching to the new one, then reports state before data.
// A null data set is announced too, so links can clear themselves.
void TDataSource::SetDataSet(TDataSet* dataset) {
  if (dataset == dataset_) return;
  if (dataset_) dataset_->DetachDataSource(this);
  dataset_ = dataset;
  if (dataset_) dataset_->AttachDataSource(this);
  NotifyDataEvent(deUpdateState, nullptr);
  NotifyDataEvent(deDataSetChange, nullptr);
}

// Goes to the links directly, since NotifyDataEvent would stay silent once enabled_ is false.
// OnDataChange is therefore not called here.
void TDataSource::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  for (TDataLink* link : std::vector<TDataLink*>(links_)) link->DataEvent(deDataSetChange, nullptr);
}

TDataSetState TDataSource::State() const {
  return (dataset_ && enabled_) ? dataset_->State() : dsInactive;
}

void TDataSource::Edit() {
  if (auto_edit_ && dataset_ && dataset_->State() == dsBrowse) dataset_->Edit();
}

void TDataSource::NotifyDataEvent(TDataEvent event, TField* field) {
  if (!enabled_) return;
  if (event == deUpdateState && OnStateChange) OnStateChange(this);
  if ((event == deFieldChange || event == deRecordChange || event == deDataSetChange ||
       event == deDataSetScroll) && OnDataChange)
    OnDataChange(this, event == deFieldChange ? field : nullptr);
  if (event == deUpdateRecord && OnUpdateData) OnUpdateData(this);
  // Walks a copy, so handlers may add or remove links; one added meanwhile waits for the next
  // event.
  for (TDataLink* link : std::vector<TDataLink*>(links_)) {
    // A link may have left during an earlier link's handler.
    if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->DataEvent(event, field);
  }
}

// The pointer is cleared before the links are told, so their DataSet() is already null. No detach
// is made, as the data set itself is going away.
void TDataSource::DataSetDestroyed(TDataSet* dataset) {
  if (dataset != dataset_) return;
  dataset_ = nullptr;
  for (TDataLink* link : std::vector<TDataLink*>(links_)) link->DataEvent(deDataSetChange, nullptr);
}

void TDataSource::AddLink(TDataLink* link) {
  if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void TDataSource::RemoveLink(TDataLink* link) {
  links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}
