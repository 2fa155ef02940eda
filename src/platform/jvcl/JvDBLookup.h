#pragma once
// Lookup controls: a value (LookupField of a row of LookupSource's dataset)
// chosen by its description (LookupDisplay of that row). Bound to a
// DataSource and DataField they edit that column; unbound they keep the
// value themselves (Value/KeyValue).
#include "ibx/DataSource.h"
#include "vcl/StdCtrls.h"
#include <QVariant>
#include <vector>

class TLookupListLink;

// What the two lookup controls share: the list of the lookup dataset and the
// column they edit.
class TJvLookupBinding {
public:
  explicit TJvLookupBinding(TWinControl* control);
  ~TJvLookupBinding();
  TFieldDataLink DataLink;
  TDataSource* LookupSource() const;
  void SetLookupSource(TDataSource* ds);
  QString LookupField;
  // One column, or several separated by ';' (the first is the text shown).
  QString LookupDisplay;
  QString EmptyValue;
  QString DisplayEmpty;

  struct Entry {
    QString key;
    QString display;
    int row;  // buffer position in the lookup dataset; -1 for the empty entry
  };
  const std::vector<Entry>& Entries() const { return entries_; }
  void Reload();
  // The current value: the field's (bound) or the kept one.
  QVariant KeyValue() const;
  QString Value() const;
  QString DisplayOf(const QString& key) const;
  int IndexOf(const QString& key) const;
  // Sets the value as the user's choice: starts the edit and writes the
  // field when bound (false when the dataset refuses), moves the lookup
  // dataset to the row.
  bool Choose(int entryIndex);
  void SetValue(const QString& key);  // from code: no edit is started

  std::function<void()> OnListChanged;
  std::function<void()> OnValueChanged;

private:
  TWinControl* control_;
  std::unique_ptr<TLookupListLink> listLink_;
  std::vector<Entry> entries_;
  QVariant value_;
};

// The properties the two lookup controls share, kept in their binding. A
// control lists it after its widget base.
class TJvLookupProperties {
public:
  TDataSource* DataSource() const { return binding_.DataLink.DataSource(); }
  void SetDataSource(TDataSource* ds) { binding_.DataLink.SetDataSource(ds); }
  QString DataField() const { return binding_.DataLink.FieldName(); }
  void SetDataField(const QString& f) { binding_.DataLink.SetFieldName(f); }
  TDataSource* LookupSource() const { return binding_.LookupSource(); }
  void SetLookupSource(TDataSource* ds) { binding_.SetLookupSource(ds); }
  QString LookupField() const { return binding_.LookupField; }
  void SetLookupField(const QString& f);
  QString LookupDisplay() const { return binding_.LookupDisplay; }
  void SetLookupDisplay(const QString& f);

  QString Value() const { return binding_.Value(); }
  void SetValue(const QString& v) { binding_.SetValue(v); }
  QVariant KeyValue() const { return binding_.KeyValue(); }

protected:
  explicit TJvLookupProperties(TWinControl* control) : binding_(control) {}
  ~TJvLookupProperties() = default;
  // F5: the lookup dataset is closed and opened again.
  void reopenLookupSource();
  TJvLookupBinding binding_;
};

class TJvDBLookupCombo : public TComboBox, public TJvLookupProperties {
public:
  explicit TJvDBLookupCombo(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TJvDBLookupCombo"); }

  QString EmptyValue() const { return binding_.EmptyValue; }
  void SetEmptyValue(const QString& v) { binding_.EmptyValue = v; }
  // Shown (and offered first in the list) for the empty value.
  QString DisplayEmpty() const { return binding_.DisplayEmpty; }
  void SetDisplayEmpty(const QString& t);

  void SetKeyValue(const QVariant& v) { binding_.SetValue(v.toString()); }
  QString DisplayValue() const { return binding_.DisplayOf(binding_.Value()); }
  void ReopenListSource() override { reopenLookupSource(); }

private:
  void fill();
  void show();
  bool updating_ = false;
};

class TJvDBLookupEdit : public TEdit, public TJvLookupProperties {
public:
  explicit TJvDBLookupEdit(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TJvDBLookupEdit"); }
  void ReopenListSource() override { reopenLookupSource(); }

protected:
  // Leaving the edit takes the entry whose description matches the text
  // (the first that starts with it); an empty text is the empty value; any
  // other text goes back to the current value's description.
  void focusOutEvent(QFocusEvent* e) override;

private:
  void fill();
  void show();
  void accept();
  bool showing_ = false;
};
