// The enter and exit chain of a form's controls: as the focus moves inside
// a window, OnExit runs for every control left, innermost first, then
// OnEnter for every control entered, outermost first. An OnExit that refuses
// (throws) keeps the focus in its field; while one runs, its message box
// comes and goes without anyone leaving or entering.
#include "vcl/Forms.h"

#include <QApplication>
#include <QPointer>

namespace {
// The innermost control (not the form) a widget of the form lies in.
TWinControl* innerWin(TForm* form, QWidget* w) {
  while (w && w != static_cast<QWidget*>(form)) {
    if (auto* c = dynamic_cast<TWinControl*>(TControl::FromWidget(w))) {
      if (c->Widget() == w) return c;
      w = c->Widget();
      continue;
    }
    w = w->parentWidget();
  }
  return nullptr;
}
TWinControl* parentWin(TForm* form, TWinControl* c) {
  if (!c) return nullptr;
  return innerWin(form, c->Widget()->parentWidget());
}
bool containsCtl(TWinControl* a, TWinControl* t) {
  if (!a) return true;
  if (!t) return false;
  return a == t || a->Widget()->isAncestorOf(t->Widget());
}
}  // namespace

// Where the keyboard is in this window: the focused widget while the window
// is active, else the one that gets the focus when it is active again.
QWidget* TForm::currentFocus() const {
  QWidget* w = QApplication::focusWidget();
  return w && w->window() == this ? w : focusWidget();
}

// Runs a control's OnExit; false when it refused (threw), the focus then put
// back in the field before the message, so that closing the box returns
// there.
bool TForm::runExit(TWinControl* c, const QPointer<QWidget>& from) {
  const bool outer = leaving_;
  leaving_ = true;
  try {
    if (c->OnExit) c->OnExit(static_cast<TObject*>(c));
  } catch (...) {
    leaving_ = outer;
    focused_ = from;
    if (from && !destroying_) from->setFocus(Qt::OtherFocusReason);
    HandleEventException();
    return false;
  }
  leaving_ = outer;
  return true;
}

void TForm::FocusMovedTo(QWidget* now) {
  if (destroying_) return;
  ++focusCount_;
  // While an OnExit runs, its message box takes the focus and the window
  // manager gives it back (to the field, or to wherever Tab had taken it):
  // that coming and going is no leaving, nor an entering. Where the focus
  // stands once the handler is done is looked at then.
  if (leaving_) return;
  TWinControl* target = innerWin(this, now);
  TWinControl* cur = focused_ ? innerWin(this, focused_) : nullptr;
  const QPointer<QWidget> from = focused_;
  // Leave, innermost first, every control that does not hold the new one...
  while (cur && !containsCtl(cur, target)) {
    const int count = focusCount_;
    if (!runExit(cur, from) || destroying_) return;
    if (count != focusCount_) {
      // The handler moved the focus: kept in the control it left (a refused
      // field), the leaving ends here; elsewhere, the chain goes there.
      QWidget* agora = currentFocus();
      if (!agora || cur->Widget() == agora || cur->Widget()->isAncestorOf(agora)) {
        focused_ = agora ? agora : from.data();
        return;
      }
      target = innerWin(this, agora);
    }
    cur = parentWin(this, cur);
    focused_ = cur ? cur->Widget() : nullptr;
  }
  // ...then enter, outermost first, the ones that hold it. A handler that
  // moves the focus elsewhere ends this chain; the move runs its own.
  while (cur != target) {
    TWinControl* t = target;
    while (parentWin(this, t) != cur) t = parentWin(this, t);
    cur = t;
    focused_ = cur->Widget();
    const int count = focusCount_;
    FireEvent(cur->OnEnter, static_cast<TObject*>(cur));
    if (count != focusCount_ || destroying_) return;
  }
}
