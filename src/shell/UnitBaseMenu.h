#pragma once
// TFormBaseMenu: the base of the main window. The same keyboard rules as the
// other forms (except that a control with Tag 1 gets its keys unchanged) and
// the status bar along the bottom: branch, station, cash register, user, the
// working date (white on red when it differs from the server's date), the
// server's date and time, and the station's fiscal mode.
#include "shell/UnitBase.h"
#include "vcl/ComCtrls.h"

class TFormBaseMenu : public TForm {
public:
  explicit TFormBaseMenu(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormBaseMenu"); }

  TApplicationEvents* ApplicationEvents1;
  TStatusBar* StatusBar1;  // nine panels, 0 to 8

  virtual void FormBaseMenuCreate(TObject* Sender);
  void ApplicationEvents1Message(TMsg& Msg, bool& Handled);
  void StatusBar1DrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect);
  virtual void FormClose(TObject* Sender, TCloseAction& Action);
};

// Fill the main window's status bar from the session store (both reach it
// through the application's main form; nothing happens without one):
// branch, station, cash register, user and fiscal mode, emptying the date
// panels (once, after the login)...
void AtualizaBarraStatus();
// ...and user, working date, server date and time (every keep-alive tick and
// after the working date changes).
void AtualizaBarraStatusDatas();
