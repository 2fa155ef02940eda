/*
 * Binds a spin box to one integer field through a field link. A data change sets the value with
 * showing_ raised, so the valueChanged handler does not write it back. A user change marks the
 * link modified and writes the field at once, then fires OnChange. Steps and text-changing keys
 * are let through only when DataLinkStartEdit succeeds.
 */
#include "jvcl/JvDBSpinEdit.h"
#include "vcl/DBCtrls.h"
#include <QKeyEvent>
#include <limits>

TJvDBSpinEdit::TJvDBSpinEdit(TComponent* owner) : QSpinBox(ParentWidgetFor(owner)), TWinControl(owner, this) {
  applyRange();
  fieldLink_.OnDataChange = [this] { show(); };
  fieldLink_.OnUpdateData = [this] {
    if (TField* f = fieldLink_.Field()) f->SetAsInteger(value());
  };
  QObject::connect(this, &QSpinBox::valueChanged, this, [this](int) {
    if (showing_) return;
    if (fieldLink_.Editing() && fieldLink_.Field()) {
      fieldLink_.Modified();
      try {
        fieldLink_.UpdateRecord();
      } catch (...) {
        HandleEventException();
      }
    }
    FireEvent(OnChange, static_cast<TObject*>(this));
  });
}

void TJvDBSpinEdit::applyRange() {
  // Both limits 0 means the whole int range, so the default 0..0 never pins the value to zero.
  if (min_ == 0 && max_ == 0) setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  else setRange(min_, max_);
}

void TJvDBSpinEdit::SetMinValue(int v) {
  min_ = v;
  applyRange();
}

void TJvDBSpinEdit::SetMaxValue(int v) {
  max_ = v;
  applyRange();
}

void TJvDBSpinEdit::show() {
  showing_ = true;
  TField* f = fieldLink_.Field();
  // With no field bound the box shows 0.
  setValue(f ? f->AsInteger() : 0);
  showing_ = false;
}

void TJvDBSpinEdit::stepBy(int steps) {
  if (!DataLinkStartEdit(fieldLink_)) return;
  QSpinBox::stepBy(steps);
}

void TJvDBSpinEdit::keyPressEvent(QKeyEvent* e) {
  if (TEditFieldBinding::KeyChangesText(e) && !DataLinkStartEdit(fieldLink_)) {
    e->accept();
    return;
  }
  QSpinBox::keyPressEvent(e);
}
