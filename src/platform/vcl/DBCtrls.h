#pragma once
// Data-aware controls: each shows one column of the current row of a data
// source's dataset and writes what the user types back into it.
//
// Typing into a control whose dataset is browsing starts an edit (when the
// dataset can write and BeforeEdit does not abort; otherwise the key is
// refused). The typed text is written into the field when the focus leaves
// the control or the row is posted; a text set from code while the dataset
// is editing is written the same way. The navigator lives in its own unit.
#include "ibx/DataSource.h"
#include "vcl/DBNavigator.h"
#include "vcl/StdCtrls.h"

class QKeyEvent;

// The part every bound single-line edit shares. The control tells it when a
// key is about to change the text, when the text changed and when the focus
// left; it tells the control what to show and asks it for the text to store.
class TEditFieldBinding {
public:
  // The link is the control's own (TDataFieldProperties), which outlives
  // the binding.
  TEditFieldBinding(TWinControl* control, TFieldDataLink& link);
  TFieldDataLink& Link;
  // Shows the field's value (field is nullptr when there is none).
  std::function<void(TField* field, bool focused)> Show;
  // Writes the control's text into the field.
  std::function<void(TField* field)> Store;

  // A key is about to change the text: starts the edit; false refuses the key.
  bool CanType();
  // The text changed (by the user or by code) outside of Show; it is written
  // back when the row is being edited.
  void Changed();
  // The focus entered or left the control.
  void Enter();
  void Exit();
  // Shows the field again (after a change of settings).
  void Refresh();
  bool ShowingValue() const { return showing_; }

  // True for a key event that would change an edit's text.
  static bool KeyChangesText(const QKeyEvent* e);

private:
  TWinControl* control_;
  bool showing_ = false;
};

class TDBEdit : public TMaskEdit, public TDataFieldProperties {
public:
  explicit TDBEdit(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TDBEdit"); }
  bool ReadOnly() const { return fieldLink_.ReadOnly; }
  // Takes no typing in any state of the dataset (an insert included).
  void SetReadOnly(bool r) {
    fieldLink_.ReadOnly = r;
    setReadOnly(r);
  }

protected:
  // The mask used for the field: its own EditMask by default.
  virtual QString MaskFor(TField* field) const;
  void TextChanged() override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  // Shown again when the form shows: formats set after the dataset opened apply.
  void showEvent(QShowEvent* e) override;
  TEditFieldBinding binding_;
};

class TDBMemo : public TMemo, public TDataFieldProperties {
public:
  explicit TDBMemo(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TDBMemo"); }

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

private:
  void show();
  bool showing_ = false;
};

// Checked when the field's text equals ValueChecked (one of its ';'-separated
// texts, case-insensitive); a click writes ValueChecked or ValueUnchecked.
class TDBCheckBox : public TCheckBox, public TDataFieldProperties {
public:
  explicit TDBCheckBox(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TDBCheckBox"); }
  QString ValueChecked = QStringLiteral("True");
  QString ValueUnchecked = QStringLiteral("False");
  bool ReadOnly() const { return fieldLink_.ReadOnly; }
  void SetReadOnly(bool r) { fieldLink_.ReadOnly = r; }
  // What a click of the user does: starts the edit, toggles, writes the field.
  void Toggle();

protected:
  void nextCheckState() override;

private:
  void show();
  void store();
  bool userToggle();
  bool showing_ = false;
};

// A label showing a column's display text.
class TDBText : public TLabel, public TDataFieldProperties {
public:
  explicit TDBText(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TDBText"); }

protected:
  void showEvent(QShowEvent* e) override;

private:
  void show();
};

// Starts the edit a user's typing asks for through a control's link: true
// when the control is not bound, or the dataset is (now) editing; false when
// the dataset cannot write or BeforeEdit refused (an abort is silent, other
// errors are shown).
bool DataLinkStartEdit(TFieldDataLink& link);

// The question the navigator asks before deleting a row (OK or Cancel).
extern const QString SDeleteRecordQuestion;
