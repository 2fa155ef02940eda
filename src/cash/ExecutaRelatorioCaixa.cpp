/*
 * Runs a cash report so that the busy state is undone on every exit, and reads a period date from
 * a masked field.
 */
#include "cash/ExecutaRelatorioCaixa.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "rtl/SysUtils.h"

void ExecutaRelatorioCaixa(TForm* janela, TControl* botao, const QString& nome, const std::function<void()>& consulta,
                           const std::function<void(const TArquivo&)>& escreve) {
  auto restaura = [botao] {
    Screen->SetCursor(crDefault);
    if (botao) botao->SetEnabled(true);
  };
  if (botao) botao->SetEnabled(false);
  Screen->SetCursor(crSQLWait);
  try {
    consulta();
    TArquivo arquivo = CriaRelatorioHtml(nome);
    EscreveEstilosHtml(arquivo);
    escreve(arquivo);
    // Restored before FechaRelatorioHtml, so the cursor and button are back before the page is
    // shown; if closing fails, the catch restores them again and rethrows.
    restaura();
    FechaRelatorioHtml(janela, arquivo, nome);
  } catch (...) {
    restaura();
    throw;
  }
}

QDate DataDoFiltro(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty() || t == QLatin1String("/  /")) return QDate();
  return StrToDate(texto);
}
