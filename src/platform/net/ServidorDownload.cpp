/*
 * Resolves the download server's base address. A value set in code wins over the K7_DOWNLOAD_URL
 * setting, and a missing address throws.
 */
#include "net/ServidorDownload.h"
#include "ibx/Configuracao.h"
#include "rtl/SysUtils.h"

namespace {
QString& enderecoDefinido() {
  static QString endereco;
  return endereco;
}
}  // namespace

void DefineEnderecoServidorDownload(const QString& endereco) { enderecoDefinido() = endereco; }

QString EnderecoServidorDownload() {
  QString endereco = enderecoDefinido();
  if (endereco.isEmpty()) endereco = ValorConfiguracao(QStringLiteral("K7_DOWNLOAD_URL"));
  if (endereco.isEmpty())
    throw Exception(QStringLiteral(
        "Endereço do servidor de download não configurado (K7_DOWNLOAD_URL)."));
  // The slash lets EnderecoDownload append a name: base "pub" and "a.zip" give "pub/a.zip".
  if (!endereco.endsWith(QLatin1Char('/'))) endereco += QLatin1Char('/');
  return endereco;
}

QString EnderecoDownload(const QString& arquivo) { return EnderecoServidorDownload() + arquivo; }
