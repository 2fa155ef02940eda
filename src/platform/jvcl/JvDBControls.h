#pragma once
// The JVCL data-aware edits: a masked edit, a date edit and a calculator
// edit bound to one column (they behave as TDBEdit: typing starts the edit,
// the text is written when the focus leaves or the row is posted).
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvToolEdit.h"
#include "vcl/DBCtrls.h"

// A TDBEdit whose own EditMask, when set, takes the place of the field's.
class TJvDBMaskEdit : public TDBEdit {
public:
  explicit TJvDBMaskEdit(TComponent* owner) : TDBEdit(owner) {}
  QString ClassName() const override { return QStringLiteral("TJvDBMaskEdit"); }
  void SetEditMask(const QString& mask);

protected:
  QString MaskFor(TField* field) const override;

private:
  QString ownMask_;
};

// A date column typed as dd/mm/yy; the empty mask ("  /  /  ") is no date.
class TJvDBDateEdit : public TJvDateEdit, public TDataFieldProperties {
public:
  explicit TJvDBDateEdit(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TJvDBDateEdit"); }

protected:
  void TextChanged() override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void showEvent(QShowEvent* e) override;

private:
  TEditFieldBinding binding_;
};

// A numeric column typed with the decimal comma and shown with the edit's
// DisplayFormat while it has no focus.
class TJvDBCalcEdit : public TJvCalcEdit, public TDataFieldProperties {
public:
  explicit TJvDBCalcEdit(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TJvDBCalcEdit"); }

protected:
  void TextChanged() override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void showEvent(QShowEvent* e) override;

private:
  TEditFieldBinding binding_;
};
