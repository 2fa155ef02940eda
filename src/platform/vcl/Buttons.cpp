/*
 * Connects both picture buttons to Qt. A glyph change rebuilds the button's icon, and a bitmap
 * button's kind sets its modal result and its default or cancel role. A speed button's Qt click is
 * routed into Click, and any exception goes to HandleEventException rather than out into Qt's
 * event loop.
 */
#include "vcl/Buttons.h"

#include <QPixmap>

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {
  glyph_.OnChange = [this] { setIcon(glyph_.Empty() ? QIcon() : QIcon(QPixmap::fromImage(glyph_.Image()))); };
}

void TBitBtn::SetKind(TBitBtnKind k) {
  kind_ = k;
  switch (k) {
    case bkOK: ModalResult = mrOk; SetDefault(true); break;
    case bkCancel: ModalResult = mrCancel; SetCancel(true); break;
    case bkYes: ModalResult = mrYes; SetDefault(true); break;
    case bkNo: ModalResult = mrNo; SetCancel(true); break;
    case bkAbort: ModalResult = mrAbort; break;
    case bkRetry: ModalResult = mrRetry; break;
    case bkIgnore: ModalResult = mrIgnore; break;
    default: break;
  }
}

TSpeedButton::TSpeedButton(TComponent* owner) : QToolButton(ParentWidgetFor(owner)), TGraphicControl(owner, this) {
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  glyph_.OnChange = [this] { setIcon(glyph_.Empty() ? QIcon() : QIcon(QPixmap::fromImage(glyph_.Image()))); };
  QObject::connect(this, &QToolButton::clicked, this, [this] {
    // Undo Qt's own toggle: the group rules below decide.
    if (isCheckable()) setChecked(!isChecked());
    try {
      Click();
    } catch (...) {
      HandleEventException();
    }
  });
}

void TSpeedButton::SetDown(bool d) {
  setCheckable(true);
  setChecked(d);
  // Only a button going down in a non-zero group pushes others up, and the others are looked for
  // among the direct children of the same parent widget.
  if (!d || GroupIndex == 0) return;
  // One button of a group down at a time.
  if (QWidget* p = parentWidget())
    for (TSpeedButton* other : p->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
      if (other != this && other->GroupIndex == GroupIndex) other->setChecked(false);
}

void TSpeedButton::Click() {
  if (GroupIndex != 0) {
    // With AllowAllUp a click on a down button raises it, so the group can end with none down;
    // without it every click leaves the button down.
    if (AllowAllUp && Down())
      SetDown(false);
    else
      SetDown(true);
  } else if (isCheckable()) {
    setChecked(false);
  }
  TControl::Click();
}
