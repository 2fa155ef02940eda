#include "shared/ExecutaBotao.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include <exception>

namespace {
// The cursor and the button as they were, also when the error goes on to
// the caller.
struct Restaura {
  TControl* botao;
  TCursor cursor;
  bool habilitado;
  ~Restaura() {
    Screen->SetCursor(cursor);
    if (botao && habilitado) botao->SetEnabled(true);
  }
};

// The error after the cursor is back, so the message box is not under the
// waiting cursor.
void mostra(const TMostraErro& mostraErro, const Exception& e) {
  Screen->SetCursor(crDefault);
  if (mostraErro)
    mostraErro(e);
  else
    Application->ShowException(e);
}
}  // namespace

bool ExecutaBotao(TControl* botao, const std::function<void()>& acao, const TMostraErro& mostraErro) {
  const Restaura restaura{botao, Screen->Cursor(), botao && botao->Enabled()};
  if (botao) botao->SetEnabled(false);
  Screen->SetCursor(crSQLWait);
  Application->ProcessMessages();
  return GuardaErros(acao, mostraErro);
}

bool GuardaErros(const std::function<void()>& acao, const TMostraErro& mostraErro) {
  try {
    acao();
    return true;
  } catch (const EAbort&) {
    // already announced, or a run the user ended
  } catch (const Exception& e) {
    mostra(mostraErro, e);
  } catch (const std::exception& e) {
    mostra(mostraErro, Exception(QStringLiteral("Erro inesperado: ") + QString::fromLocal8Bit(e.what())));
  } catch (...) {
    mostra(mostraErro, Exception(QStringLiteral("Erro inesperado.")));
  }
  return false;
}

void RepassaErro(const Exception&) { throw; }

TCursorEspera::TCursorEspera() : anterior_(Screen->Cursor()) { Screen->SetCursor(crSQLWait); }

TCursorEspera::~TCursorEspera() { Screen->SetCursor(anterior_); }
