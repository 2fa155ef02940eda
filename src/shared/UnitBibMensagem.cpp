#include "shared/UnitBibHelpers.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

int Mensagem(const QString& texto, int flags) {
  const TSessaoHelpers& s = SessaoHelpers();
  // The two bits are added to what the caller passed (callers never pass them).
  int estilo = flags + MB_SETFOREGROUND;
  if (s.UsarMbSystemModal && s.UsarMbSystemModal()) estilo += MB_SYSTEMMODAL;

  // The program's stay-on-top forms give way to the box while it is shown.
  if (Application) {
    Application->NormalizeTopMosts();
    Application->ProcessMessages();
  }
  int resposta;
  try {
    resposta = MessageBox(texto, QStringLiteral("K7 - Aviso do Sistema"), estilo);
  } catch (...) {
    if (Application) Application->RestoreTopMosts();
    throw;
  }
  if (Application) {
    Application->RestoreTopMosts();
    Application->ProcessMessages();
  }
  return resposta;
}
