/*
 * Writes a bare text-message page on an HTML report. Construct TPaginaSms first, then call
 * EscreveLinhaSms for each customer, then call Fim. The constructor opens the page and restarts
 * the row alternation, each accepted row adds a number cell and a first-name cell, and Fim closes
 * the table and ends the report.
 */
#include "credit/PaginaSms.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"

QString PrimeiroNome(const QString& nome) {
  const QString t = nome.trimmed();
  // Example: "  Ana Maria " is trimmed to "Ana Maria" and cut at its first blank, giving "Ana".
  const qsizetype branco = t.indexOf(QLatin1Char(' '));
  return branco < 0 ? t : t.left(branco);
}

TPaginaSms::TPaginaSms(TRelatorioHtml& r) : r_(r) {
  r_.Inicio(QStringLiteral("<html><body topmargin=0 leftmargin=0>"));
  // The alternation is restarted, so the first customer row always gets the same colour.
  r_.ReiniciaAlternancia();
}

bool TPaginaSms::EscreveLinhaSms(const QString& celular, const QString& nome) {
  const QString numero = celular.trimmed();
  if (numero.isEmpty()) return false;
  r_.LinhaAlternada({TCelula(numero, QStringLiteral("class=p3c")).NaLinhaSeguinte(),
                     TCelula(PrimeiroNome(nome), QStringLiteral("class=p3l"))});
  return true;
}

void TPaginaSms::Fim() {
  r_.FechaTabela();
  r_.Encerra();
}
