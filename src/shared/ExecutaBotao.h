#pragma once
// The run of a button that works for a while (a report, an export, a batch
// of letters or labels, a search filling a grid, a posting, an import): the
// button disabled and the waiting cursor while it runs; any error shown with
// its message once the cursor is back, a silent Abort only ending the run;
// the cursor and the button restored whatever happened. A handler never sets
// the cursor or catches to show an error by hand.
//
//   void TFormX::BitBtnEtiquetasClick(TObject*) {
//     ExecutaBotao(BitBtnEtiquetas, [&] { ImprimeEtiquetas(...); });
//   }
//
// The handler's own questions and messages go before, between or after runs,
// so that no box of its own is shown under the waiting cursor; only a
// question the work itself asks (a shortage to authorise) comes inside.
#include <functional>
#include <optional>

class TControl;
class Exception;

// How a run's error reaches the user. Empty: the program's error box
// (Application->ShowException). A handler whose error has wording of its own
// passes it (`[](const Exception& e) { Mensagem(e.Message, 16); }`); one whose
// caller must learn of the failure passes RepassaErro.
using TMostraErro = std::function<void(const Exception&)>;

// True when `acao` ran to its end. `botao` may be null (a stretch inside a
// handler that keeps its button another way, or a run started elsewhere than
// at a button).
bool ExecutaBotao(TControl* botao, const std::function<void()>& acao, const TMostraErro& mostraErro = {});

// The filter step of a button, before any question of the handler's own and
// before the run: reads the filters, and shows a refusal (a code that is not a
// number, a branch outside the user's group) as ExecutaBotao shows a run's
// error, without the waiting cursor; a silent Abort ends it. Empty when the
// filters were refused.
//
//   const std::optional<TFiltroX> f = LeFiltros([&] { return Filtro(); });
//   if (!f) return;
//   if (Mensagem(QStringLiteral("Confirma?"), 36) != IDYES) return;
//   ExecutaBotao(BitBtn1, [&] { Consulta(*f); });
template <class Le>
auto LeFiltros(Le le, const TMostraErro& mostraErro = {}) -> std::optional<decltype(le())>;

// The error goes on to whoever pressed the button (an upgrade step, the
// application's handler), the cursor and the button already restored. Only
// inside ExecutaBotao's handling.
[[noreturn]] void RepassaErro(const Exception&);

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

// Runs `acao`, showing its error as ExecutaBotao does; true when it ran to
// its end. LeFiltros's guard.
bool GuardaErros(const std::function<void()>& acao, const TMostraErro& mostraErro);

template <class Le>
auto LeFiltros(Le le, const TMostraErro& mostraErro) -> std::optional<decltype(le())> {
  std::optional<decltype(le())> filtros;
  if (!GuardaErros([&] { filtros = le(); }, mostraErro)) return std::nullopt;
  return filtros;
}
