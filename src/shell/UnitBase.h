#pragma once
// TFormBase: the base of every form but the session store, the data module
// and the main window. It opens centred and on top of the main window, shows
// itself when created, frees itself when closed, gives its data navigators
// Portuguese hints, and applies the keyboard rules of the program to every
// key of the application (Enter moves between fields, the mouse wheel acts as
// the arrow keys, '.' types the decimal comma in number edits, F5 and F6
// refresh and clear search fields).
#include "vcl/AppEvnts.h"
#include "vcl/Forms.h"

class TDBNavigator;

// How a control whose Tag is 1 is treated by the keyboard rules.
enum class TTagOneRule {
  TabBecomesEnter,  // forms: Enter stays Enter, Tab becomes Enter
  NothingChanges,   // main window: the key goes through unchanged
};

// The keyboard rules, applied to one message of the application: the wheel
// becomes Up or Down, then the focused control's class and Tag decide.
void ApplyKeyboardRules(TMsg& Msg, TTagOneRule tagOne);

// The ten navigator hints, in button order.
const TStringList& NavigatorHints();
// Gives the hints to every TDBNavigator among the controls of a form, looking
// inside group boxes, page controls and tab sheets down to five levels
// (navigators on panels are left alone).
void SetNavigatorHints(TWinControl* form);

class TFormBase : public TForm {
public:
  explicit TFormBase(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormBase"); }

  TApplicationEvents* ApplicationEvents1;

  // The creation handler. A form with a creation handler of its own calls it
  // first; a form may declare its own FormBaseCreate, which takes its place.
  virtual void FormBaseCreate(TObject* Sender);
  void ApplicationEvents1Message(TMsg& Msg, bool& Handled);
  // Frees the form when it closes.
  virtual void FormClose(TObject* Sender, TCloseAction& Action);
  // Puts `janela`, a window this one opens, `passo` pixels right of and
  // below this one, moved back where it (with the window manager's border
  // and title bar) would cross the edge of the work area.
  void PoeAoLado(TForm* janela, int passo) const;

protected:
  void showEvent(QShowEvent* e) override;

private:
  void cabeNaTela();
  bool ajustadaATela_ = false;
};
