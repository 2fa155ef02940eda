#include "net/ServidorDownload.h"
#include "ibx/IBSettings.h"
#include "rtl/SysUtils.h"
#include <QFile>
#include <QTextStream>

namespace {
QString& enderecoDefinido() {
  static QString endereco;
  return endereco;
}

QString leDoArquivo() {
  QFile file(ArquivoConfiguracaoBanco());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QTextStream in(&file);
  QString valor;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith(QLatin1Char('#'))) continue;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq > 0 && line.left(eq).trimmed() == QLatin1String("K7_DOWNLOAD_URL"))
      valor = line.mid(eq + 1).trimmed();
  }
  return valor;
}
}  // namespace

void DefineEnderecoServidorDownload(const QString& endereco) { enderecoDefinido() = endereco; }

QString EnderecoServidorDownload() {
  QString endereco = enderecoDefinido();
  if (endereco.isEmpty()) endereco = qEnvironmentVariable("K7_DOWNLOAD_URL").trimmed();
  if (endereco.isEmpty()) endereco = leDoArquivo();
  if (endereco.isEmpty())
    throw Exception(QStringLiteral(
        "Endereço do servidor de download não configurado (K7_DOWNLOAD_URL)."));
  if (!endereco.endsWith(QLatin1Char('/'))) endereco += QLatin1Char('/');
  return endereco;
}

QString EnderecoDownload(const QString& arquivo) { return EnderecoServidorDownload() + arquivo; }
