#pragma once
// Controls over Qt widgets. Every visual control IS its Qt widget (a TEdit is
// a QLineEdit), so forms lay controls out with Qt layouts and tests can send
// real Qt events to them; the control part adds the class library's names:
// Name, Tag, Enabled, Visible, Hint, events as std::function, ClassName().
//
// Ownership: the owner (normally the form) frees its components; a control's
// Qt parent is where it is shown (the form, a panel, a tab sheet...).
// Either may delete a control first; each side forgets it.
#include "rtl/Classes.h"
#include "rtl/SysUtils.h"
#include "vcl/Graphics.h"
#include "vcl/Windows.h"
#include <QChar>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class QKeyEvent;
class TWinControl;
class TForm;

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crHandPoint = -21;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// Runs an event handler the way the message loop does: an exception that
// escapes it is shown by the application's exception box (EAbort silently)
// instead of leaving through Qt. Code that calls a handler directly (a test,
// another handler) sees the exception itself.
// Returns false when the handler raised.
void HandleEventException();
template <class F, class... A>
bool FireEvent(const F& handler, A&&... args) {
  if (!handler) return true;
  try {
    handler(std::forward<A>(args)...);
  } catch (...) {
    HandleEventException();
    return false;
  }
  return true;
}

class TControl : public TComponent {
public:
  ~TControl() override;
  QString ClassName() const override { return QStringLiteral("TControl"); }

  // The Qt widget this control is.
  QWidget* Widget() const { return self_; }
  // The control a Qt widget belongs to: the widget itself when it is a
  // control, else its nearest ancestor that is one (the line edit inside a
  // combo box belongs to the combo box).
  static TControl* FromWidget(const QWidget* w);

  TWinControl* Parent() const;
  // Shows the control inside another (its Qt parent becomes that control).
  void SetParent(TWinControl* parent);

  bool Enabled() const;
  void SetEnabled(bool e);
  bool Visible() const;  // the control's own Visible property
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // True when the control and all its parents are visible on a shown window.
  bool Showing() const;

  QString Hint() const { return hint_; }
  void SetHint(const QString& h);
  bool ShowHint() const { return showHint_; }
  virtual void SetShowHint(bool s);

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  void SetBounds(int left, int top, int width, int height);

  // Background colour (clDefault: the style's) and font.
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TFont* Font();
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);

  // The text a control shows (edit text, label or button caption); empty for
  // controls without one.
  virtual QString Text() const { return {}; }
  virtual void SetText(const QString&) {}
  QString Caption() const { return Text(); }
  void SetCaption(const QString& c) { SetText(c); }

  void Repaint();
  void Invalidate();
  void Refresh() { Repaint(); }
  void BringToFront();

  // Runs OnClick as a click of the user would, for code that "presses" a
  // button; exceptions reach the caller.
  virtual void Click();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnChange;
  TNotifyEvent OnEnter;  // focus entered this control or anything inside it
  TNotifyEvent OnExit;   // focus left this control and everything inside it
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;

  // Hooks of the forms' keyboard rules. F5 on a search or lookup combo
  // closes and reopens the dataset it lists; data-aware controls override.
  virtual void ReopenListSource() {}

protected:
  TControl(TComponent* owner, QWidget* self);
  // The QWidget constructor's parent for a control created with an owner:
  // the owner's widget when the owner is a control (a form), else none.
  static QWidget* ParentWidgetFor(TComponent* owner);
  // The Qt object name follows Name.
  void NameChanged() override;
  void applyFont();
  virtual void applyColor();

private:
  QWidget* self_;
  QString hint_;
  bool showHint_ = true;
  bool visible_ = true;
  TColor color_ = clDefault;
  TCursor cursor_ = crDefault;
  std::unique_ptr<TFont> font_;
};

// A control that can take the focus and hold other controls.
class TWinControl : public TControl {
public:
  QString ClassName() const override { return QStringLiteral("TWinControl"); }

  void SetFocus();
  bool Focused() const;
  bool CanFocus() const;
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order);
  bool TabStop() const;
  void SetTabStop(bool s);

  // The controls shown directly inside this one, in creation order.
  int ControlCount() const;
  TControl* Controls(int i) const;
  std::vector<TControl*> ChildControls() const;

protected:
  TWinControl(TComponent* owner, QWidget* self);

private:
  int tabOrder_ = -1;
};

// A control that never takes the focus (labels, speed buttons, images).
class TGraphicControl : public TControl {
public:
  QString ClassName() const override { return QStringLiteral("TGraphicControl"); }

protected:
  TGraphicControl(TComponent* owner, QWidget* self);
};

// Virtual-key code and shift state of a Qt key event, and back.
WORD VirtualKeyOf(const QKeyEvent& e);
TShiftState ShiftStateOf(Qt::KeyboardModifiers mods);
struct TQtKey {
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  QString text;
};
// The Qt key a virtual key stands for, with the text it types (the comma key
// types ',', Enter "\r", Tab "\t"...).
TQtKey QtKeyOf(WORD vk, TShiftState shift);
// The character a virtual key types, or 0 when it types none.
QChar CharOfVirtualKey(WORD vk, TShiftState shift);

// The form a control lies on (nullptr when none).
TForm* GetParentForm(const TControl* c);
