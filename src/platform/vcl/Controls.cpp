/*
 * Ties each control object to its Qt widget through a registry, so the control owning any inner
 * widget can be found. Parent, focus and the child lists walk Qt's widget tree through that map.
 * Sizes and positions go to the widget with a window's frame folded in, and colour and font
 * settings become palettes. Enabled and Visible keep the control's own value where Qt's would
 * follow the parent. The rest translates keys between Qt key events and Windows virtual-key codes
 * in both directions, together with the characters those keys type.
 */
#include "vcl/Controls.h"
#include <QWindow>

#include "vcl/Forms.h"
#include "vcl/Internal.h"
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace {
// A function-local static, so the map exists before the first control registers, whatever the
// order of static initialisation.
QHash<const QWidget*, TControl*>& registry() {
  static QHash<const QWidget*, TControl*> r;
  return r;
}
}  // namespace

TControl::TControl(TComponent* owner, QWidget* self) : TComponent(owner), self_(self) {
  registry().insert(self_, this);
  vcl_internal::EnsureHook();
  // A control is visible from its creation, as on a designed form (a form,
  // a window, shows itself only when asked). Qt shows children with their
  // parent, but one added to a parent already on screen must be shown.
  if (!self_->isWindow() && self_->parentWidget() && self_->parentWidget()->isVisible()) self_->show();
}

TControl::~TControl() { registry().remove(self_); }

void TControl::NameChanged() { self_->setObjectName(Name); }

TControl* TControl::FromWidget(const QWidget* w) {
  const auto& r = registry();
  // Climbs from the widget through its parents until a registered one is found, so an inner widget
  // of a composite control maps to that control. The climb stops at a window, so it never reaches
  // a control of another window.
  while (w) {
    auto it = r.constFind(w);
    if (it != r.constEnd()) return it.value();
    if (w->isWindow()) return nullptr;
    w = w->parentWidget();
  }
  return nullptr;
}

QWidget* TControl::ParentWidgetFor(TComponent* owner) {
  if (auto* c = dynamic_cast<TControl*>(owner)) return c->Widget();
  return nullptr;
}

TWinControl* TControl::Parent() const {
  QWidget* p = self_->parentWidget();
  // A window may have a Qt parent, but it has no TWinControl parent.
  if (!p || self_->isWindow()) return nullptr;
  return dynamic_cast<TWinControl*>(FromWidget(p));
}

void TControl::SetParent(TWinControl* parent) {
  QWidget* pw = parent ? parent->Widget() : nullptr;
  if (self_->parentWidget() == pw) return;
  self_->setParent(pw);
  // Qt hides a widget that moves to a new parent, so it is shown again when the control is meant
  // to be visible.
  if (pw && visible_) self_->show();
}

// The control's own property: a control inside a disabled panel keeps it.
bool TControl::Enabled() const { return !self_->testAttribute(Qt::WA_ForceDisabled); }

// Disabling the control that has the focus leaves the focus with it, as
// Windows does: Qt would move it on to the next control and run that
// control's OnEnter (a chart window hid its chart when its report button
// disabled itself). The window holds the focus meanwhile and gives it back
// when the control is enabled again, unless the user went elsewhere.
void TControl::SetEnabled(bool e) {
  // One parked control for the whole program; QPointer turns null if that widget is destroyed, so
  // a later enable finds no stale pointer.
  static QPointer<QWidget> parado;
  QWidget* janela = self_->window();
  if (!e && janela != self_ && self_->hasFocus()) {
    parado = self_;
    // The focus moves to the window before setEnabled, so Qt finds no focus to pass on to the next
    // control.
    janela->setFocus(Qt::OtherFocusReason);
  }
  self_->setEnabled(e);
  if (e && parado == self_) {
    parado = nullptr;
    // The focus is given back only if the window still holds it; if the user clicked elsewhere
    // meanwhile, it stays there.
    if (janela->focusWidget() == janela) self_->setFocus(Qt::OtherFocusReason);
  }
}

bool TControl::Visible() const {
  // A child reports its stored flag, so a control hidden only because its parent is hidden still
  // reads true; Showing gives Qt's answer.
  if (self_->isWindow()) return self_->isVisible();
  return visible_;
}

void TControl::SetVisible(bool v) {
  visible_ = v;
  self_->setVisible(v);
}

bool TControl::Showing() const { return self_->isVisible(); }

void TControl::SetHint(const QString& h) {
  hint_ = h;
  // The hint is kept even while ShowHint is off, so SetShowHint can put it back on the tooltip.
  self_->setToolTip(showHint_ ? h : QString());
}

void TControl::SetShowHint(bool s) {
  showHint_ = s;
  self_->setToolTip(s ? hint_ : QString());
}

namespace {
// The frame around a window (none for a control inside one).
QMargins frameOf(QWidget* w, bool create = true) {
  if (!w->isWindow()) return {};
  // Creating the native window makes its frame margins known. The getters pass create = false, so
  // reading a size never creates one, and a window not yet created reports no frame.
  if (create && !w->windowHandle()) w->winId();
  QWindow* h = w->windowHandle();
  return h ? h->frameMargins() : QMargins();
}
}  // namespace

// A window's position and size include its frame, as the class library's do
// (a window set to the work area fits in it, title bar and borders included).
int TControl::Left() const { return self_->x(); }
int TControl::Top() const { return self_->y(); }
int TControl::Width() const {
  const QMargins f = frameOf(self_, false);
  return self_->width() + f.left() + f.right();
}
int TControl::Height() const {
  const QMargins f = frameOf(self_, false);
  return self_->height() + f.top() + f.bottom();
}
void TControl::SetLeft(int v) { self_->move(v, self_->y()); }
void TControl::SetTop(int v) { self_->move(self_->x(), v); }
// Example: a window with 8-pixel side frames set to width 800 gets a client width of 784, and
// Width() reads 800 again.
void TControl::SetWidth(int v) {
  const QMargins f = frameOf(self_);
  self_->resize(v - f.left() - f.right(), self_->height());
}
void TControl::SetHeight(int v) {
  const QMargins f = frameOf(self_);
  self_->resize(self_->width(), v - f.top() - f.bottom());
}
void TControl::SetBounds(int left, int top, int width, int height) {
  const QMargins frame = frameOf(self_);
  // setGeometry places the client area, so the frame is added to left and top to keep the outer
  // frame at the requested position.
  self_->setGeometry(left + frame.left(), top + frame.top(), width - frame.left() - frame.right(),
                     height - frame.top() - frame.bottom());
}

void TControl::SetColor(TColor c) {
  color_ = c;
  applyColor();
}

void TControl::applyColor() {
  QPalette pal = self_->palette();
  // clDefault returns to the default palette and stops filling the background. Any other colour
  // sets both Window and Base, so panels and edit fields take it alike.
  if (color_ == clDefault) {
    pal = QPalette();
    self_->setAutoFillBackground(false);
  } else {
    pal.setColor(QPalette::Window, ColorToQColor(color_));
    pal.setColor(QPalette::Base, ColorToQColor(color_));
    self_->setAutoFillBackground(true);
  }
  self_->setPalette(pal);
  // A reset palette has lost the font colour, so the font is applied again on top of it.
  if (font_) applyFont();
}

TFont* TControl::Font() {
  // The font is created on first use; a control that never asks for it keeps the widget's
  // inherited font and palette text colours.
  if (!font_) {
    font_ = std::make_unique<TFont>();
    font_->OnChange = [this] { applyFont(); };
  }
  return font_.get();
}

void TControl::applyFont() {
  if (!font_) return;
  self_->setFont(font_->ToQFont(QApplication::font()));
  QPalette pal = self_->palette();
  if (font_->Color() != clWindowText) {
    const QColor c = ColorToQColor(font_->Color());
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
  }
  self_->setPalette(pal);
}

void TControl::SetCursor(TCursor c) {
  cursor_ = c;
  switch (c) {
    case crHourGlass:
    case crSQLWait: self_->setCursor(Qt::WaitCursor); break;
    case crHandPoint: self_->setCursor(Qt::PointingHandCursor); break;
    case crIBeam: self_->setCursor(Qt::IBeamCursor); break;
    default: self_->unsetCursor(); break;
  }
}

void TControl::Repaint() { self_->repaint(); }
void TControl::Invalidate() { self_->update(); }
void TControl::BringToFront() { self_->raise(); }

void TControl::Click() {
  if (OnClick) OnClick(this);
}

// ---- TWinControl ----

// Each widget keeps Qt's focus policy: edits and buttons take the focus,
// panels and group boxes do not.
TWinControl::TWinControl(TComponent* owner, QWidget* self) : TControl(owner, self) {}

void TWinControl::SetFocus() {
  QWidget* w = Widget();
  QWidget* win = w->window();
  // A hidden window is not activated; the widget still becomes the focus widget within it.
  if (win && !win->isActiveWindow() && win->isVisible()) win->activateWindow();
  w->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
  QWidget* f = QApplication::focusWidget();
  if (!f) return false;
  if (f == Widget()) return true;
  // The inner widget of a composite control counts as the control.
  return TControl::FromWidget(f) == this;
}

// isVisible and isEnabled account for parents, so a control inside a hidden or disabled panel
// cannot take the focus.
bool TWinControl::CanFocus() const { return Widget()->isVisible() && Widget()->isEnabled(); }

bool TWinControl::TabStop() const { return (Widget()->focusPolicy() & Qt::TabFocus) != 0; }

// Turning tab stop off keeps click focus: Tab skips the control, but the mouse still focuses it.
void TWinControl::SetTabStop(bool s) { Widget()->setFocusPolicy(s ? Qt::StrongFocus : Qt::ClickFocus); }

std::vector<TControl*> TWinControl::ChildControls() const {
  std::vector<TControl*> out;
  // Depth-first through plain Qt widgets (a tab widget's stack, a scroll
  // area's viewport) down to the first controls.
  std::function<void(const QObject*)> walk = [&](const QObject* o) {
    for (QObject* child : o->children()) {
      auto* cw = qobject_cast<QWidget*>(child);
      // Child windows are skipped, and a registered widget is taken without looking inside it, so
      // only the nearest controls are listed, in Qt's child order.
      if (!cw || cw->isWindow()) continue;
      auto it = registry().constFind(cw);
      if (it != registry().constEnd())
        out.push_back(it.value());
      else
        walk(cw);
    }
  };
  walk(Widget());
  return out;
}

// Every call rebuilds the list by walking the widget tree, so a loop over Controls(i) walks the
// tree once per index.
int TWinControl::ControlCount() const { return static_cast<int>(ChildControls().size()); }

TControl* TWinControl::Controls(int i) const { return ChildControls().at(static_cast<size_t>(i)); }

void TWinControl::SetTabOrder(int order) {
  tabOrder_ = order;
  TWinControl* parent = Parent();
  if (!parent) return;
  std::vector<TWinControl*> sibs;
  for (TControl* c : parent->ChildControls())
    if (auto* w = dynamic_cast<TWinControl*>(c)) sibs.push_back(w);
  // Controls without an explicit order keep their creation order among the others.
  std::vector<std::pair<int, TWinControl*>> keyed;
  for (size_t i = 0; i < sibs.size(); ++i) {
    // Example: siblings A, B and C in creation order, with only C given order 0, get keys 0, 1 and
    // 0; the stable sort yields A, C, B.
    int k = sibs[i]->tabOrder_ >= 0 ? sibs[i]->tabOrder_ : static_cast<int>(i);
    keyed.emplace_back(k, sibs[i]);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < keyed.size(); ++i) QWidget::setTabOrder(keyed[i - 1].second->Widget(), keyed[i].second->Widget());
}

TGraphicControl::TGraphicControl(TComponent* owner, QWidget* self) : TControl(owner, self) {
  self->setFocusPolicy(Qt::NoFocus);
}

// ---- keys ----

WORD VirtualKeyOf(const QKeyEvent& e) {
  const int k = e.key();
  const bool keypad = e.modifiers() & Qt::KeypadModifier;
  if (keypad) {
    // Keypad digits and operators get their own virtual keys; other keypad keys fall through to
    // the main-keyboard mapping below.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return WORD(VK_NUMPAD0 + (k - Qt::Key_0));
    switch (k) {
      case Qt::Key_Period:
      case Qt::Key_Comma: return VK_DECIMAL;
      case Qt::Key_Asterisk: return VK_MULTIPLY;
      case Qt::Key_Plus: return VK_ADD;
      case Qt::Key_Minus: return VK_SUBTRACT;
      case Qt::Key_Slash: return VK_DIVIDE;
      case Qt::Key_Enter:
      case Qt::Key_Return: return VK_RETURN;
      default: break;
    }
  }
  // Qt's codes for A..Z and 0..9 equal their ASCII upper-case codes, which are also the
  // virtual-key codes, so they pass through unchanged.
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return WORD(k);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return WORD(k);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return WORD(VK_F1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
    case Qt::Key_Ccedilla: return VK_OEM_1;
    case Qt::Key_Slash:
    case Qt::Key_Question: return VK_OEM_2;
    default: break;
  }
  // Other printable keys: the code of the upper-case character, as far as
  // it fits (enough for the hooks, which only test the keys above).
  if (!e.text().isEmpty()) {
    const QChar c = e.text().at(0).toUpper();
    // Characters above U+00FF, and keys that type nothing, yield 0.
    if (c.unicode() < 0x100) return WORD(c.unicode());
  }
  return 0;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers mods) {
  TShiftState s;
  if (mods & Qt::ShiftModifier) s << ssShift;
  if (mods & Qt::ControlModifier) s << ssCtrl;
  if (mods & Qt::AltModifier) s << ssAlt;
  return s;
}

static Qt::KeyboardModifiers modsOf(TShiftState shift) {
  Qt::KeyboardModifiers m;
  if (shift.Contains(ssShift)) m |= Qt::ShiftModifier;
  if (shift.Contains(ssCtrl)) m |= Qt::ControlModifier;
  if (shift.Contains(ssAlt)) m |= Qt::AltModifier;
  return m;
}

QChar CharOfVirtualKey(WORD vk, TShiftState shift) {
  // With Ctrl or Alt held no character is typed, and shifted digits below give none either.
  if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return QChar();
  const bool up = shift.Contains(ssShift);
  if (vk >= 'A' && vk <= 'Z') return up ? QChar(vk) : QChar(vk).toLower();
  if (vk >= '0' && vk <= '9') return up ? QChar() : QChar(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return QChar('0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_BACK: return QChar(8);
    case VK_TAB: return QChar(9);
    case VK_RETURN: return QChar(13);
    case VK_ESCAPE: return QChar(27);
    case VK_SPACE: return QChar(' ');
    case VK_OEM_COMMA: return up ? QChar('<') : QChar(',');
    case VK_OEM_PERIOD: return up ? QChar('>') : QChar('.');
    case VK_OEM_MINUS: return up ? QChar('_') : QChar('-');
    case VK_OEM_PLUS: return up ? QChar('+') : QChar('=');
    case VK_OEM_2: return up ? QChar('?') : QChar('/');
    case VK_DECIMAL: return QChar(',');
    case VK_MULTIPLY: return QChar('*');
    case VK_ADD: return QChar('+');
    case VK_SUBTRACT: return QChar('-');
    case VK_DIVIDE: return QChar('/');
    default: return QChar();
  }
}

// Builds the Qt key, modifiers and text a key event for this virtual key carries, roughly the
// reverse of VirtualKeyOf. For example, VK_NUMPAD5 gives Qt::Key_5 with KeypadModifier and the
// text "5".
TQtKey QtKeyOf(WORD vk, TShiftState shift) {
  TQtKey k;
  k.modifiers = modsOf(shift);
  const QChar c = CharOfVirtualKey(vk, shift);
  // A letter's key code is the upper-case letter whatever Shift says; the case shows only in the
  // text.
  if (vk >= 'A' && vk <= 'Z') k.key = vk;
  else if (vk >= '0' && vk <= '9') k.key = vk;
  else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
    k.key = Qt::Key_0 + (vk - VK_NUMPAD0);
    k.modifiers |= Qt::KeypadModifier;
  } else if (vk >= VK_F1 && vk <= VK_F12 + 12) k.key = Qt::Key_F1 + (vk - VK_F1);
  else {
    switch (vk) {
      case VK_BACK: k.key = Qt::Key_Backspace; break;
      // Shift+Tab becomes Key_Backtab, the key Qt itself reports for it.
      case VK_TAB: k.key = shift.Contains(ssShift) ? Qt::Key_Backtab : Qt::Key_Tab; break;
      case VK_RETURN: k.key = Qt::Key_Return; break;
      case VK_SHIFT: k.key = Qt::Key_Shift; break;
      case VK_CONTROL: k.key = Qt::Key_Control; break;
      case VK_MENU: k.key = Qt::Key_Alt; break;
      case VK_ESCAPE: k.key = Qt::Key_Escape; break;
      case VK_SPACE: k.key = Qt::Key_Space; break;
      case VK_PRIOR: k.key = Qt::Key_PageUp; break;
      case VK_NEXT: k.key = Qt::Key_PageDown; break;
      case VK_END: k.key = Qt::Key_End; break;
      case VK_HOME: k.key = Qt::Key_Home; break;
      case VK_LEFT: k.key = Qt::Key_Left; break;
      case VK_UP: k.key = Qt::Key_Up; break;
      case VK_RIGHT: k.key = Qt::Key_Right; break;
      case VK_DOWN: k.key = Qt::Key_Down; break;
      case VK_INSERT: k.key = Qt::Key_Insert; break;
      case VK_DELETE: k.key = Qt::Key_Delete; break;
      case VK_OEM_COMMA: k.key = Qt::Key_Comma; break;
      case VK_OEM_PERIOD: k.key = Qt::Key_Period; break;
      case VK_OEM_MINUS: k.key = Qt::Key_Minus; break;
      case VK_OEM_PLUS: k.key = Qt::Key_Equal; break;
      case VK_OEM_2: k.key = Qt::Key_Slash; break;
      case VK_DECIMAL:
        k.key = Qt::Key_Comma;
        k.modifiers |= Qt::KeypadModifier;
        break;
      case VK_MULTIPLY: k.key = Qt::Key_Asterisk; k.modifiers |= Qt::KeypadModifier; break;
      case VK_ADD: k.key = Qt::Key_Plus; k.modifiers |= Qt::KeypadModifier; break;
      case VK_SUBTRACT: k.key = Qt::Key_Minus; k.modifiers |= Qt::KeypadModifier; break;
      case VK_DIVIDE: k.key = Qt::Key_Slash; k.modifiers |= Qt::KeypadModifier; break;
      // Any other key is named by its upper-case character, or by 0 when it types none.
      default: k.key = c.isNull() ? 0 : c.toUpper().unicode(); break;
    }
  }
  // Enter and Tab carry their characters as Qt's own key events do.
  if (vk == VK_RETURN) k.text = QStringLiteral("\r");
  else if (vk == VK_TAB) k.text = QStringLiteral("\t");
  else if (vk == VK_ESCAPE) k.text = QString(QChar(27));
  else if (vk == VK_BACK) k.text = QString(QChar(8));
  else if (!c.isNull()) k.text = QString(c);
  return k;
}

TForm* GetParentForm(const TControl* c) {
  if (!c) return nullptr;
  return vcl_internal::FormOfWidget(c->Widget());
}
