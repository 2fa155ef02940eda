#pragma once
// The run of a button that works for a while (a report, an export, a batch
// of letters or labels, a search filling a grid): the button disabled and
// the waiting cursor while it runs; any error shown with its message once
// the cursor is back, a silent Abort only ending the run; the cursor and the
// button restored whatever happened. A handler never sets the cursor or
// catches to show an error by hand.
//
//   void TFormX::BitBtnEtiquetasClick(TObject*) {
//     ExecutaBotao(BitBtnEtiquetas, [&] { ImprimeEtiquetas(...); });
//   }
#include <functional>

class TControl;

// True when `acao` ran to its end. `botao` may be null (a run started
// elsewhere than at a button).
bool ExecutaBotao(TControl* botao, const std::function<void()>& acao);

// The waiting cursor for the life of the object (the previous cursor back
// after it), for a stretch inside a run that shows dialogs of its own around
// it.
class TCursorEspera {
public:
  TCursorEspera();
  ~TCursorEspera();
  TCursorEspera(const TCursorEspera&) = delete;
  TCursorEspera& operator=(const TCursorEspera&) = delete;

private:
  int anterior_;
};
