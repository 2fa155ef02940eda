#pragma once
// The application-wide message hook. Every TApplicationEvents component sees
// each key-down and mouse-wheel message of the whole program, in the order
// the components were created, before it reaches the focused control. A
// handler may change the message (another key; a wheel message turned into
// a key-down) and the change takes effect exactly as if that key had been
// pressed; Handled = true drops the message.
//
// Key-down: message WM_KEYDOWN, wParam the virtual-key code, hwnd the
// focused widget. Mouse wheel: message WM_MOUSEWHEEL, wParam as Windows
// builds it (wheel distance in the high word, see MakeWheelWParam), hwnd the
// widget under the mouse.
#include "vcl/Controls.h"

using TMessageEvent = std::function<void(TMsg& Msg, bool& Handled)>;

class TApplicationEvents : public TComponent {
public:
  explicit TApplicationEvents(TComponent* owner);
  ~TApplicationEvents() override;
  QString ClassName() const override { return QStringLiteral("TApplicationEvents"); }
  TMessageEvent OnMessage;
  // Components now hooked, oldest first.
  static int InstanceCount();
};

// Runs a message through every hook. Returns false when a handler set
// Handled; the message may have been changed.
bool RunMessageHooks(TMsg& msg);
