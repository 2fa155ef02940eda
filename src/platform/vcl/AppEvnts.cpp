#include "vcl/AppEvnts.h"

#include "vcl/Forms.h"
#include "vcl/Internal.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

namespace {

QList<TApplicationEvents*>& hooks() {
  static QList<TApplicationEvents*> h;
  return h;
}

QList<TForm*>& forms() {
  static QList<TForm*> f;
  return f;
}

// Delivers the key a message finally stands for, as the class library does
// with a message taken from the queue: the form's key preview, the control's
// own key events, then the control's default handling of the (possibly
// changed) key.
class Hook : public QObject {
public:
  bool eventFilter(QObject* o, QEvent* e) override;
  // Runs the key events of forms and controls for a key-down and lets the
  // key take effect. `original` is the Qt event when the key is unchanged.
  bool dispatchKey(QWidget* w, QKeyEvent* original, WORD key, TShiftState shift, bool changed, bool autoRepeat);
  void sendSynthetic(QWidget* w, QEvent::Type type, const TQtKey& k, bool autoRepeat);
  // The one key event being re-sent as a changed key: the hook lets only it
  // through (a modal form opened while it is delivered keeps its rules).
  const QEvent* synthetic_ = nullptr;
  quint64 lastWheelTs_ = 0;
  QPointF lastWheelPos_;
  QPoint lastWheelDelta_;
};

Hook* theHook = nullptr;

QWidget* firstKeyReceiver() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  return QApplication::focusWidget();
}

bool controlWantsTab(TControl* c) {
  if (auto* m = dynamic_cast<TMemo*>(c)) return m->WantTabs;
  return false;
}

bool controlWantsReturn(QWidget* w, TControl* c) {
  if (qobject_cast<QAbstractButton*>(w)) return true;
  if (auto* m = dynamic_cast<TMemo*>(c)) return m->WantReturns;
  if (dynamic_cast<TStringGrid*>(c)) return true;
  return false;
}

TButton* formButton(TForm* f, bool wantDefault) {
  for (int i = 0; i < f->ComponentCount(); ++i) {
    auto* b = dynamic_cast<TButton*>(f->Components(i));
    if (!b || !b->isVisible() || !b->isEnabled()) continue;
    if (wantDefault ? b->Default() : b->Cancel()) return b;
  }
  return nullptr;
}

bool Hook::eventFilter(QObject* o, QEvent* e) {
  if (e == synthetic_) return false;
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w != firstKeyReceiver()) return false;
      auto* ke = static_cast<QKeyEvent*>(e);
      const WORD vk = VirtualKeyOf(*ke);
      if (vk == 0) return false;
      const TShiftState shift = ShiftStateOf(ke->modifiers());
      TMsg msg;
      msg.hwnd = w;
      msg.message = WM_KEYDOWN;
      msg.wParam = vk;
      msg.lParam = ke->isAutoRepeat() ? (LPARAM(1) << 30) | 1 : 1;
      msg.time = DWORD(ke->timestamp());
      if (!RunMessageHooks(msg)) return true;
      if (msg.message != WM_KEYDOWN) return true;
      const WORD key = WORD(msg.wParam);
      return dispatchKey(w, ke, key, shift, key != vk, ke->isAutoRepeat());
    }
    case QEvent::KeyRelease: {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w != firstKeyReceiver()) return false;
      auto* ke = static_cast<QKeyEvent*>(e);
      WORD key = VirtualKeyOf(*ke);
      if (key == 0 || key == VK_TAB) return false;
      const TShiftState shift = ShiftStateOf(ke->modifiers());
      TControl* ctl = TControl::FromWidget(w);
      TForm* form = vcl_internal::FormOfWidget(w);
      if (form && form->KeyPreview && static_cast<TControl*>(form) != ctl)
        if (!FireEvent(form->OnKeyUp, static_cast<TObject*>(form), key, shift)) return true;
      if (key && ctl)
        if (!FireEvent(ctl->OnKeyUp, static_cast<TObject*>(ctl), key, shift)) return true;
      return key == 0;
    }
    case QEvent::Wheel: {
      auto* we = static_cast<QWheelEvent*>(e);
      // One turn of the wheel is one message, though Qt hands it on to
      // parents and scroll bars (copies with the same time stamp).
      if (we->timestamp() != 0 && we->timestamp() == lastWheelTs_ && we->globalPosition() == lastWheelPos_ &&
          we->angleDelta() == lastWheelDelta_)
        return false;
      lastWheelTs_ = we->timestamp();
      lastWheelPos_ = we->globalPosition();
      lastWheelDelta_ = we->angleDelta();
      const int delta = we->angleDelta().y();
      if (delta == 0 || hooks().isEmpty()) return false;
      TMsg msg;
      msg.hwnd = qobject_cast<QWidget*>(o);
      msg.message = WM_MOUSEWHEEL;
      int keys = 0;
      if (we->buttons() & Qt::LeftButton) keys |= 0x1;
      if (we->buttons() & Qt::RightButton) keys |= 0x2;
      if (we->modifiers() & Qt::ShiftModifier) keys |= 0x4;
      if (we->modifiers() & Qt::ControlModifier) keys |= 0x8;
      msg.wParam = MakeWheelWParam(delta, keys);
      const QPoint g = we->globalPosition().toPoint();
      msg.lParam = (LPARAM(quint16(g.y())) << 16) | quint16(g.x());
      msg.time = DWORD(we->timestamp());
      if (!RunMessageHooks(msg)) return true;
      if (msg.message == WM_MOUSEWHEEL) return false;
      if (msg.message == WM_KEYDOWN) {
        // Key-down messages go to the focused control.
        if (QWidget* fw = firstKeyReceiver()) dispatchKey(fw, nullptr, WORD(msg.wParam), ShiftStateOf(we->modifiers()), true, false);
      }
      return true;
    }
    default: return false;
  }
}

void Hook::sendSynthetic(QWidget* w, QEvent::Type type, const TQtKey& k, bool autoRepeat) {
  QKeyEvent ev(type, k.key, k.modifiers, k.text, autoRepeat);
  const QEvent* outer = synthetic_;
  synthetic_ = &ev;
  QApplication::sendEvent(w, &ev);
  synthetic_ = outer;
}

bool Hook::dispatchKey(QWidget* wIn, QKeyEvent* original, WORD key, TShiftState shift, bool changed, bool autoRepeat) {
  QPointer<QWidget> w = wIn;
  TControl* ctl = TControl::FromWidget(w);
  TForm* form = vcl_internal::FormOfWidget(w);
  // A handler may close and free the form: check it is still there.
  QPointer<QWidget> formPtr = form;
  auto formGone = [&] { return form && !formPtr; };
  TControl* formCtl = form;
  const WORD keyIn = key;

  // Tab moves the focus before any key event sees it, unless the control
  // takes tabs itself.
  const bool dialogTab = key == VK_TAB && !shift.Contains(ssCtrl) && !controlWantsTab(ctl);
  if (!dialogTab) {
    // Enter and Escape press the form's default and cancel buttons before
    // any key event sees them.
    if (form && (key == VK_RETURN || key == VK_ESCAPE) && shift.Empty() && !controlWantsReturn(w, ctl)) {
      if (TButton* b = formButton(form, key == VK_RETURN)) {
        b->click();
        return true;
      }
    }
    if (form && form->KeyPreview && formCtl != ctl)
      if (!FireEvent(form->OnKeyDown, static_cast<TObject*>(form), key, shift)) return true;
    if (key && ctl && w)
      if (!FireEvent(ctl->OnKeyDown, static_cast<TObject*>(ctl), key, shift)) return true;
    if (key == 0 || !w || formGone()) return true;
    if (key != keyIn) changed = true;

    if (key == VK_F1 && form && form->HelpContext > 0) {
      Application->HelpContext(form->HelpContext);
      return true;
    }
  }

  // The character the key types goes through OnKeyPress (form first).
  QChar ch;
  if (changed)
    ch = CharOfVirtualKey(key, shift);
  else if (original && !original->text().isEmpty())
    ch = original->text().at(0);
  const QChar chIn = ch;
  if (!ch.isNull() && !dialogTab) {
    if (form && !formGone() && form->KeyPreview && formCtl != ctl)
      if (!FireEvent(form->OnKeyPress, static_cast<TObject*>(form), ch)) return true;
    if (!ch.isNull() && ctl && w)
      if (!FireEvent(ctl->OnKeyPress, static_cast<TObject*>(ctl), ch)) return true;
    if (ch.isNull() || !w || formGone()) return true;
  }

  if (!changed && ch == chIn) return false;  // Qt handles the key as it came

  TQtKey k;
  if (changed) {
    k = QtKeyOf(key, shift);
  } else {
    k.key = original->key();
    k.modifiers = original->modifiers();
    k.text = original->text();
  }
  if (ch != chIn) {
    k.text = QString(ch);
    if (ch.isLetterOrNumber() || ch.isPunct() || ch.isSymbol() || ch == QLatin1Char(' ')) k.key = ch.toUpper().unicode();
  }
  if (w) {
    sendSynthetic(w, QEvent::KeyPress, k, autoRepeat);
  }
  return true;
}

void onFocusChanged(QWidget* /*old*/, QWidget* now) {
  if (!now) return;
  if (TForm* f = vcl_internal::FormOfWidget(now)) f->FocusMovedTo(now);
}

}  // namespace

namespace vcl_internal {

void EnsureHook() {
  if (theHook || !qApp) return;
  theHook = new Hook;
  theHook->setParent(qApp);
  qApp->installEventFilter(theHook);
  QObject::connect(qApp, &QApplication::focusChanged, theHook, &onFocusChanged);
}

TForm* FormOfWidget(const QWidget* w) {
  if (!w) return nullptr;
  const QWidget* win = w->window();
  for (TForm* f : forms())
    if (static_cast<const QWidget*>(f) == win) return f;
  return nullptr;
}

void RegisterForm(TForm* f) { forms().append(f); }
void UnregisterForm(TForm* f) { forms().removeAll(f); }
const QList<TForm*>& AllForms() { return forms(); }

}  // namespace vcl_internal

TApplicationEvents::TApplicationEvents(TComponent* owner) : TComponent(owner) {
  hooks().append(this);
  vcl_internal::EnsureHook();
}

TApplicationEvents::~TApplicationEvents() { hooks().removeAll(this); }

int TApplicationEvents::InstanceCount() { return static_cast<int>(hooks().size()); }

bool RunMessageHooks(TMsg& msg) {
  // A handler may close forms (and so remove hooks): work on a copy and skip
  // the ones gone meanwhile.
  const QList<TApplicationEvents*> copy = hooks();
  for (TApplicationEvents* h : copy) {
    if (!hooks().contains(h) || !h->OnMessage) continue;
    bool handled = false;
    if (!FireEvent(h->OnMessage, msg, handled)) return false;
    if (handled) return false;
  }
  return true;
}
