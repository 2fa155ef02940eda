#include "credit/PaginaSms.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"

QString PrimeiroNome(const QString& nome) {
  const QString t = nome.trimmed();
  const qsizetype branco = t.indexOf(QLatin1Char(' '));
  return branco < 0 ? t : t.left(branco);
}

TPaginaSms::TPaginaSms(TRelatorioHtml& r) : r_(r) {
  r_.Inicio(QStringLiteral("<html><body topmargin=0 leftmargin=0>"));
  r_.ReiniciaAlternancia();
}

bool TPaginaSms::EscreveLinhaSms(const QString& celular, const QString& nome) {
  const QString numero = celular.trimmed();
  if (numero.isEmpty()) return false;
  r_.Html(r_.AbreLinhaAlternada());
  r_.Html(QStringLiteral("<td class=p3c>") + TextoHtml(numero) + QStringLiteral("<td class=p3l>") +
          TextoHtml(PrimeiroNome(nome)));
  return true;
}

void TPaginaSms::Fim() {
  r_.Html(QStringLiteral("</table>"));
  r_.Encerra();
}
