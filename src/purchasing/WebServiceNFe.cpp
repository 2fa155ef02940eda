/*
 * Builds request addresses for the NF-e web service and classifies its replies. EnderecoPedidoNFe
 * joins a trimmed base with percent-encoded query values. AvaliaRespostaWebService rates a reply
 * by its first line as accepted, refused or undetermined. ArquivoRespostaWebService gives a local
 * file path.
 */
#include "purchasing/WebServiceNFe.h"

#include "os/Paths.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace {

// Everything except letters, digits and "-._~" is escaped, so a value containing "&" or "=" cannot
// split the query.
QString codifica(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

}  // namespace

QString EnderecoPedidoNFe(const QString& base, const QString& instalacao, int filial, const QString& cnpj,
                          const QString& serie, const QString& numero) {
  // Trailing slashes are dropped so that a base ending in "//" and one with no slash yield the
  // same path.
  QString b = base.trimmed();
  while (b.endsWith(QLatin1Char('/'))) b.chop(1);
  return b + QStringLiteral("/k7ws/k7ws_nfe01.php?K7_SN=") + codifica(instalacao) +
         QStringLiteral("&NR_FILIAL=") + QString::number(filial) + QStringLiteral("&CNPJ_EMIT=") + codifica(cnpj) +
         QStringLiteral("&SERIE=") + codifica(serie) + QStringLiteral("&NR_NF=") + codifica(numero);
}

TRespostaWebService AvaliaRespostaWebService(const QByteArray& corpo) {
  // Text only: UTF-8, no control characters but tabs and line ends.
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString texto = utf8(corpo);
  if (utf8.hasError()) return TRespostaWebService::Indefinida;
  for (QChar c : texto)
    if (c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
        c != QLatin1Char('\n'))
      return TRespostaWebService::Indefinida;
  // The whole body is trimmed first, so leading blank lines are skipped: "\n ok 123\nmore" gives
  // "ok 123".
  const QString primeira = texto.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
  // Only the service's own word frees a number: "Error: upstream request
  // timeout" is a proxy's, and the request may be at the service.
  static const QRegularExpression erro(QStringLiteral("^ERRO\\b"), QRegularExpression::CaseInsensitiveOption);
  // \b requires a word boundary after the word: "ERRO: nota" and "erro 5" match, while "Error" and
  // "ERROR" do not.
  if (erro.match(primeira).hasMatch()) return TRespostaWebService::Recusada;
  static const QRegularExpression ok(QStringLiteral("^OK\\b"), QRegularExpression::CaseInsensitiveOption);
  // Any other first line, an empty body included, counts as Indefinida.
  if (ok.match(primeira).hasMatch()) return TRespostaWebService::Aceita;
  return TRespostaWebService::Indefinida;
}

QString ArquivoRespostaWebService() { return os::LocalPath(QStringLiteral("c:\\zorvek\\teste_nfe.txt")); }
