/*
 * Connects the JVCL masked, date and calculator edits to a TEditFieldBinding. The binding's Show
 * callback loads the field into the edit and Store writes the edit back. Each edit forwards text
 * changes, keys, focus and show events to the binding.
 */
#include "jvcl/JvDBControls.h"
#include <QKeyEvent>

// --- TJvDBMaskEdit ------------------------------------------------------------

void TJvDBMaskEdit::SetEditMask(const QString& mask) {
  // The own mask is set before Refresh, so MaskFor already returns it when the field is shown
  // again.
  ownMask_ = mask;
  TDBEdit::SetEditMask(mask);
  binding_.Refresh();
}

QString TJvDBMaskEdit::MaskFor(TField* field) const { return ownMask_.isEmpty() ? field->EditMask : ownMask_; }

// --- TJvDBDateEdit ------------------------------------------------------------

TJvDBDateEdit::TJvDBDateEdit(TComponent* owner) : TJvDateEdit(owner), binding_(this, fieldLink_) {
  // A missing field or a null value shows as no date.
  binding_.Show = [this](TField* f, bool) { SetDate(f && !f->IsNull() ? f->AsDate() : QDate()); };
  binding_.Store = [this](TField* f) { f->SetAsString(Text()); };
}

void TJvDBDateEdit::TextChanged() {
  binding_.Changed();
  TJvDateEdit::TextChanged();
}

void TJvDBDateEdit::keyPressEvent(QKeyEvent* e) {
  // A key that would change the text is swallowed when the binding cannot start typing. A
  // read-only edit leaves its keys to the base class.
  if (!ReadOnly() && TEditFieldBinding::KeyChangesText(e) && !binding_.CanType()) {
    e->accept();
    return;
  }
  TJvDateEdit::keyPressEvent(e);
}

void TJvDBDateEdit::focusInEvent(QFocusEvent* e) {
  TJvDateEdit::focusInEvent(e);
  binding_.Enter();
}

void TJvDBDateEdit::focusOutEvent(QFocusEvent* e) {
  TJvDateEdit::focusOutEvent(e);
  binding_.Exit();
}

// --- TJvDBCalcEdit ------------------------------------------------------------

TJvDBCalcEdit::TJvDBCalcEdit(TComponent* owner) : TJvCalcEdit(owner), binding_(this, fieldLink_) {
  binding_.Show = [this](TField* f, bool) { SetValue(f ? f->AsFloat() : 0.0); };
  // While focused the text is what was typed; unfocused, the value kept.
  binding_.Store = [this](TField* f) {
    // A blank text is stored as "0" rather than left empty.
    if (Focused()) f->SetAsString(Text().trimmed().isEmpty() ? QStringLiteral("0") : Text());
    else f->SetAsFloat(Value());
  };
}

void TJvDBCalcEdit::TextChanged() {
  binding_.Changed();
  TJvCalcEdit::TextChanged();
}

void TJvDBCalcEdit::keyPressEvent(QKeyEvent* e) {
  if (!ReadOnly() && TEditFieldBinding::KeyChangesText(e) && !binding_.CanType()) {
    e->accept();
    return;
  }
  TJvCalcEdit::keyPressEvent(e);
}

void TJvDBCalcEdit::focusOutEvent(QFocusEvent* e) {
  TJvCalcEdit::focusOutEvent(e);
  binding_.Exit();
}

void TJvDBDateEdit::showEvent(QShowEvent* e) {
  TJvDateEdit::showEvent(e);
  // Refreshes only when nothing typed is pending, so showing the edit does not discard an unsaved
  // value.
  if (!binding_.Link.IsModified()) binding_.Refresh();
}

void TJvDBCalcEdit::showEvent(QShowEvent* e) {
  TJvCalcEdit::showEvent(e);
  if (!binding_.Link.IsModified()) binding_.Refresh();
}
