#include "shared/ExecutaBotao.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include <exception>

namespace {
// The error after the cursor is back, so the message box is not under the
// waiting cursor.
void mostra(const Exception& e) {
  Screen->SetCursor(crDefault);
  Application->ShowException(e);
}
}  // namespace

bool ExecutaBotao(TControl* botao, const std::function<void()>& acao) {
  const TCursor anterior = Screen->Cursor();
  const bool habilitado = botao && botao->Enabled();
  if (botao) botao->SetEnabled(false);
  Screen->SetCursor(crSQLWait);
  Application->ProcessMessages();
  bool inteira = false;
  try {
    acao();
    inteira = true;
  } catch (const EAbort&) {
    // already announced, or a run the user ended
  } catch (const Exception& e) {
    mostra(e);
  } catch (const std::exception& e) {
    mostra(Exception(QStringLiteral("Erro inesperado: ") + QString::fromLocal8Bit(e.what())));
  } catch (...) {
    mostra(Exception(QStringLiteral("Erro inesperado.")));
  }
  Screen->SetCursor(anterior);
  if (botao && habilitado) botao->SetEnabled(true);
  return inteira;
}

TCursorEspera::TCursorEspera() : anterior_(Screen->Cursor()) { Screen->SetCursor(crSQLWait); }

TCursorEspera::~TCursorEspera() { Screen->SetCursor(anterior_); }
