#pragma once
// The few Windows types and numbers the program's code speaks in: message-box
// styles and answers, virtual-key codes and the key-down and mouse-wheel
// messages seen by the application-wide message hook.
#include <QtGlobal>

using BYTE = quint8;
using WORD = quint16;
using DWORD = quint32;
using UINT = quint32;
using WPARAM = quint64;
using LPARAM = qint64;

// Message-box styles (combined by adding them).
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONSTOP = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONASTERISK = 0x40;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int MB_DEFBUTTON1 = 0x0;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;
constexpr int MB_APPLMODAL = 0x0;
constexpr int MB_SYSTEMMODAL = 0x1000;
constexpr int MB_TASKMODAL = 0x2000;
constexpr int MB_SETFOREGROUND = 0x10000;
constexpr int MB_TOPMOST = 0x40000;

// Message-box answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Messages passed to the application-wide hook.
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_MOUSEWHEEL = 0x020A;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes.
constexpr WORD VK_BACK = 8;
constexpr WORD VK_TAB = 9;
constexpr WORD VK_RETURN = 13;
constexpr WORD VK_SHIFT = 16;
constexpr WORD VK_CONTROL = 17;
constexpr WORD VK_MENU = 18;
constexpr WORD VK_PAUSE = 19;
constexpr WORD VK_CAPITAL = 20;
constexpr WORD VK_ESCAPE = 27;
constexpr WORD VK_SPACE = 32;
constexpr WORD VK_PRIOR = 33;
constexpr WORD VK_NEXT = 34;
constexpr WORD VK_END = 35;
constexpr WORD VK_HOME = 36;
constexpr WORD VK_LEFT = 37;
constexpr WORD VK_UP = 38;
constexpr WORD VK_RIGHT = 39;
constexpr WORD VK_DOWN = 40;
constexpr WORD VK_INSERT = 45;
constexpr WORD VK_DELETE = 46;
constexpr WORD VK_NUMPAD0 = 96;
constexpr WORD VK_NUMPAD9 = 105;
constexpr WORD VK_MULTIPLY = 106;
constexpr WORD VK_ADD = 107;
constexpr WORD VK_SEPARATOR = 108;
constexpr WORD VK_SUBTRACT = 109;
constexpr WORD VK_DECIMAL = 110;
constexpr WORD VK_DIVIDE = 111;
constexpr WORD VK_F1 = 112;
constexpr WORD VK_F2 = 113;
constexpr WORD VK_F3 = 114;
constexpr WORD VK_F4 = 115;
constexpr WORD VK_F5 = 116;
constexpr WORD VK_F6 = 117;
constexpr WORD VK_F7 = 118;
constexpr WORD VK_F8 = 119;
constexpr WORD VK_F9 = 120;
constexpr WORD VK_F10 = 121;
constexpr WORD VK_F11 = 122;
constexpr WORD VK_F12 = 123;
constexpr WORD VK_OEM_1 = 186;       // ';' on a US layout, the cedilla row on ABNT
constexpr WORD VK_OEM_PLUS = 187;
constexpr WORD VK_OEM_COMMA = 188;   // the main keyboard's comma key
constexpr WORD VK_OEM_MINUS = 189;
constexpr WORD VK_OEM_PERIOD = 190;  // the main keyboard's period key
constexpr WORD VK_OEM_2 = 191;

// Word parameter of a mouse-wheel message: the wheel distance (120 per notch,
// positive away from the user) in the high word, the button state below.
constexpr WPARAM MakeWheelWParam(int delta, int keys = 0) {
  return (static_cast<WPARAM>(static_cast<quint16>(static_cast<qint16>(delta))) << 16) |
         static_cast<WPARAM>(static_cast<quint16>(keys));
}

// A message as the application takes it from its queue. hwnd is the widget
// it is addressed to (for key-down, the focused widget).
class QWidget;
struct TMsg {
  QWidget* hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
};
using MSG = TMsg;
using tagMSG = TMsg;
