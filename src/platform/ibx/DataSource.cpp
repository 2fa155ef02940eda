/*
 * Connects a dataset to data-aware controls. A TDataSource observes one dataset and, while
 * enabled, forwards its events to each registered TDataLink and to its own handlers; a disabled or
 * unbound source reports dsInactive. Each link recomputes its active and editing flags from the
 * source on every event and turns events into calls on its hooks, and TFieldDataLink narrows these
 * to one field found by name. When the dataset is destroyed the source drops it, and when the
 * source is destroyed each link is cut loose through SourceGone.
 */
#include "DataSource.h"
#include <algorithm>

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
  if (dataSet_) dataSet_->RemoveObserver(this);
  dataSet_ = nullptr;
  // Links are told on a copy of the list, so handlers that add or remove links do not disturb the
  // loop.
  for (TDataLink* l : std::vector<TDataLink*>(links_)) l->SourceGone();
}

void TDataSource::SetDataSet(TDataSet* ds) {
  if (ds == dataSet_) return;
  if (dataSet_) dataSet_->RemoveObserver(this);
  dataSet_ = ds;
  if (dataSet_) dataSet_->AddObserver(this);
  notifyActive();
}

void TDataSource::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  notifyActive();
}

TDataSetState TDataSource::State() const {
  if (!dataSet_ || !enabled_) return TDataSetState::dsInactive;
  return dataSet_->State();
}

void TDataSource::Edit() {
  if (AutoEdit && State() == TDataSetState::dsBrowse) dataSet_->Edit();
}

void TDataSource::AddLink(TDataLink* link) {
  // A link added twice is still registered once.
  if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void TDataSource::RemoveLink(TDataLink* link) { std::erase(links_, link); }

void TDataSource::notifyActive() {
  // lastState_ is reset so the next StateChanged compares against the state just announced.
  lastState_ = State();
  for (TDataLink* l : std::vector<TDataLink*>(links_)) l->SourceEvent(TDataEvent::ActiveChanged, nullptr);
  if (OnStateChange) OnStateChange(this);
  if (OnDataChange) OnDataChange(this, nullptr);
}

void TDataSource::DataSetEvent(TDataSet* dataSet, TDataEvent event, TField* field) {
  if (dataSet != dataSet_) return;
  // Destroying is handled even while disabled, so the source never keeps a pointer to a dataset
  // that is going away.
  if (event == TDataEvent::Destroying) {
    dataSet_->RemoveObserver(this);
    dataSet_ = nullptr;
    notifyActive();
    return;
  }
  if (!enabled_) return;
  // OnUpdateData runs before the links get UpdateRecord.
  if (event == TDataEvent::UpdateRecord && OnUpdateData) OnUpdateData(this);
  for (TDataLink* l : std::vector<TDataLink*>(links_)) l->SourceEvent(event, field);
  if (event == TDataEvent::StateChanged || event == TDataEvent::ActiveChanged) {
    // OnStateChange fires only when the state the source reports really changed.
    if (State() != lastState_) {
      lastState_ = State();
      if (OnStateChange) OnStateChange(this);
    }
  }
  switch (event) {
    case TDataEvent::ActiveChanged:
    case TDataEvent::DataSetChanged:
    case TDataEvent::DataSetScrolled:
    case TDataEvent::RecordChanged:
      if (OnDataChange) OnDataChange(this, nullptr);
      break;
    case TDataEvent::FieldChanged:
      if (OnDataChange) OnDataChange(this, field);
      break;
    default: break;
  }
}

// --- TDataLink ---------------------------------------------------------------

TDataLink::~TDataLink() {
  if (source_) source_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* source) {
  if (source == source_) return;
  if (source_) source_->RemoveLink(this);
  source_ = source;
  if (source_) source_->AddLink(this);
  updateState();
  ActiveChanged();
}

void TDataLink::SourceGone() {
  source_ = nullptr;
  updateState();
  ActiveChanged();
}

void TDataLink::updateState() {
  active_ = source_ && source_->State() != TDataSetState::dsInactive;
  const TDataSetState s = source_ ? source_->State() : TDataSetState::dsInactive;
  editing_ = s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

bool TDataLink::Edit() {
  // The source starts an edit only with AutoEdit on and the dataset browsing, so this can return
  // false.
  if (!ReadOnly && source_ && !editing_) source_->Edit();
  updateState();
  return editing_;
}

void TDataLink::UpdateRecord() {
  // updating_ stops a reentrant UpdateRecord and is cleared on the error path too, so a failed
  // UpdateData does not block later ones.
  if (updating_) return;
  updating_ = true;
  try {
    UpdateData();
  } catch (...) {
    updating_ = false;
    throw;
  }
  updating_ = false;
}

void TDataLink::SourceEvent(TDataEvent event, TField* field) {
  // Flags are captured before updateState so transitions show: a DataSetChanged that flips
  // activity is reported as ActiveChanged, and EditingChanged runs whenever editing started or
  // ended.
  const bool wasActive = active_, wasEditing = editing_;
  updateState();
  switch (event) {
    case TDataEvent::ActiveChanged:
      ActiveChanged();
      break;
    case TDataEvent::DataSetChanged:
      if (wasActive != active_) ActiveChanged();
      else DataSetChanged();
      break;
    case TDataEvent::DataSetScrolled: DataSetScrolled(); break;
    case TDataEvent::RecordChanged: RecordChanged(nullptr); break;
    case TDataEvent::FieldChanged: RecordChanged(field); break;
    case TDataEvent::UpdateRecord: UpdateRecord(); break;
    default: break;
  }
  if (wasEditing != editing_) EditingChanged();
}

// --- TFieldDataLink ------------------------------------------------------------

void TFieldDataLink::SetFieldName(const QString& name) {
  if (name == fieldName_) return;
  fieldName_ = name;
  modified_ = false;
  if (OnDataChange) OnDataChange();
}

TField* TFieldDataLink::Field() const {
  TDataSet* ds = DataSet();
  // Looked up on every call, so it follows fields rebuilt by a reopen; null when inactive,
  // unnamed, or not found.
  if (!Active() || !ds || fieldName_.isEmpty()) return nullptr;
  return ds->FindField(fieldName_);
}

bool TFieldDataLink::CanModify() const {
  TField* f = Field();
  return !ReadOnly && f && !f->ReadOnly && DataSet()->CanModify();
}

void TFieldDataLink::Reset() {
  modified_ = false;
  if (OnDataChange) OnDataChange();
}

void TFieldDataLink::ActiveChanged() {
  modified_ = false;
  if (OnActiveChange) OnActiveChange();
  if (OnDataChange) OnDataChange();
}

void TFieldDataLink::RecordChanged(TField* field) {
  // A FieldChanged for another field is ignored; null means the whole record changed. Clearing
  // modified_ drops any pending control text.
  if (field && field != Field()) return;
  modified_ = false;
  if (OnDataChange) OnDataChange();
}

void TFieldDataLink::EditingChanged() {
  if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::UpdateData() {
  if (!modified_) return;
  if (OnUpdateData) OnUpdateData();
  modified_ = false;
}
