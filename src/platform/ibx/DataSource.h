#pragma once
// The data source between a dataset and the controls that show it, and the
// links those controls hold on it.
//
// A control owns a TDataLink (a TFieldDataLink for one column) and points it
// at a data source; the data source follows its dataset and tells every link
// what happened (opened or closed, moved, a value changed, editing started or
// ended, the row is about to be posted so pending text must be written).
// Any of the three may be freed first: the others forget it.
#include "ibx/DB.h"

class TDataLink;

class TDataSource : public TComponent, public TDataSetObserver {
public:
  explicit TDataSource(TComponent* owner = nullptr);
  ~TDataSource() override;
  QString ClassName() const override { return QStringLiteral("TDataSource"); }

  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* ds);
  // A disabled source shows its controls an inactive dataset.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Typing in a bound control puts the dataset into edit state.
  bool AutoEdit = true;
  // The dataset's state as the controls see it (inactive when disabled).
  TDataSetState State() const;
  // Puts the dataset into edit state when AutoEdit allows it and it is browsing.
  void Edit();
  // True when this source shows dataSet (directly).
  bool IsLinkedTo(TDataSet* ds) const { return ds && ds == dataSet_; }

  std::function<void(TObject* Sender, TField* Field)> OnDataChange;
  std::function<void(TObject* Sender)> OnStateChange;
  std::function<void(TObject* Sender)> OnUpdateData;

  // For TDataLink.
  void AddLink(TDataLink* link);
  void RemoveLink(TDataLink* link);
  void DataSetEvent(TDataSet* dataSet, TDataEvent event, TField* field) override;

private:
  void notifyActive();
  TDataSet* dataSet_ = nullptr;
  bool enabled_ = true;
  TDataSetState lastState_ = TDataSetState::dsInactive;
  std::vector<TDataLink*> links_;
};

class TDataLink {
public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const { return source_ ? source_->DataSet() : nullptr; }
  // The source is enabled and its dataset open.
  bool Active() const { return active_; }
  // The dataset is in edit or insert state.
  bool Editing() const { return editing_; }
  bool ReadOnly = false;
  // Puts the dataset into edit state (through the source's AutoEdit);
  // returns whether it is editing now. Exceptions of BeforeEdit pass.
  bool Edit();
  // Asks the control to write its pending text now (UpdateData).
  void UpdateRecord();

  // Called by TDataSource.
  void SourceEvent(TDataEvent event, TField* field);
  void SourceGone();

protected:
  virtual void ActiveChanged() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled() { DataSetChanged(); }
  virtual void RecordChanged(TField*) {}
  virtual void EditingChanged() {}
  virtual void UpdateData() {}

private:
  void updateState();
  TDataSource* source_ = nullptr;
  bool active_ = false;
  bool editing_ = false;
  bool updating_ = false;
};

// The link of a control that shows one column of the current row.
class TFieldDataLink : public TDataLink {
public:
  QString FieldName() const { return fieldName_; }
  void SetFieldName(const QString& name);
  // The column's field in the open dataset (nullptr when closed or absent).
  TField* Field() const;
  // The dataset can write and neither the link nor the field is read-only.
  bool CanModify() const;
  // The control's text differs from the field's value.
  bool IsModified() const { return modified_; }
  void Modified() { modified_ = true; }
  // Drops the pending text: the control shows the field's value again.
  void Reset();

  std::function<void()> OnDataChange;     // show the field's value
  std::function<void()> OnEditingChange;  // editing started or ended
  std::function<void()> OnUpdateData;     // write the pending text into the field
  std::function<void()> OnActiveChange;

protected:
  void ActiveChanged() override;
  void RecordChanged(TField* field) override;
  void EditingChanged() override;
  void UpdateData() override;

private:
  QString fieldName_;
  bool modified_ = false;
};

// The column a control shows: the control's link and its DataSource,
// DataField and Field. A control lists it after its widget base, so the link
// is made after the widget and freed before it.
class TDataFieldProperties {
public:
  TDataSource* DataSource() const { return fieldLink_.DataSource(); }
  void SetDataSource(TDataSource* ds) { fieldLink_.SetDataSource(ds); }
  QString DataField() const { return fieldLink_.FieldName(); }
  void SetDataField(const QString& f) { fieldLink_.SetFieldName(f); }
  TField* Field() const { return fieldLink_.Field(); }

protected:
  TDataFieldProperties() = default;
  ~TDataFieldProperties() = default;
  TFieldDataLink fieldLink_;
};
