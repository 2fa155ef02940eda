/*
 * Builds the SQL literals declared in the header. Texts are quoted through QuotedStr, and LIKE
 * patterns are escaped one character at a time. Numbers are checked against a pattern before they
 * are pasted in unquoted. Money is formatted with FormatFloat and its decimal comma replaced by a
 * point, and dates are rebuilt from StrToDate.
 */
#include "shared/UnitDataModule1Helpers.h"
#include "rtl/SysUtils.h"
#include <QRegularExpression>

QString TextoSql(const QString& texto) { return QuotedStr(texto); }

QString PadraoContendo(const QString& texto) {
  QString escapado;
  for (const QChar c : texto) {
    // The backslash is escaped too, so it stays literal under "escape '\'": "a\b" becomes "a\\b".
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) escapado += QLatin1Char('\\');
    escapado += c;
  }
  return TextoSql(QLatin1Char('%') + escapado + QLatin1Char('%'));
}

QString TextoOuNulo(const QString& texto) {
  if (texto.isEmpty()) return QStringLiteral("NULL");
  // Static, so the pattern is compiled once and shared by every call.
  static const QRegularExpression numero(QStringLiteral("^ *[-+]?[0-9]+(\\.[0-9]+)? *$"));
  if (!numero.match(texto).hasMatch())
    throw EConvertError(QStringLiteral("Valor inválido para o comando SQL: '%1' não é um número.").arg(texto));
  return texto;
}

QString ValorPonto(double valor) {
  QString texto = FormatFloat(QStringLiteral("#0.00"), valor);
  const qsizetype virgula = texto.indexOf(QLatin1Char(','));
  // "#0.00" has no thousands separator, so there is at most one comma to replace.
  if (virgula >= 0) texto[virgula] = QLatin1Char('.');
  return texto;
}

QString ValorSql(double valor) { return QLatin1Char('\'') + ValorPonto(valor) + QLatin1Char('\''); }

QString TextoValorPonto(const QString& texto) { return ValorPonto(TextoParaValor(texto)); }

QString TextoValorSql(const QString& texto) { return ValorSql(TextoParaValor(texto)); }

QString DataSql(const QString& data) {
  const QString aparada = Trim(data);
  if (aparada.isEmpty() || aparada == QStringLiteral("/  /")) return QStringLiteral("NULL");
  const QDate d = StrToDate(data);
  return QStringLiteral("'%1-%2-%3'").arg(d.month()).arg(d.day()).arg(d.year());
}
