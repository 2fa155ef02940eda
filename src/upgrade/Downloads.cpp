#include "upgrade/Downloads.h"

#include "ibx/Configuracao.h"
#include "net/IdHTTP.h"
#include "net/ServidorDownload.h"
#include "os/Paths.h"
#include "os/Shell.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Buttons.h"
#include "vcl/Windows.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

QString ArquivoZorvek(const QString& arquivo) { return os::LocalPath(QStringLiteral("c:\\zorvek\\") + arquivo); }

namespace {

QString nomeVisivel(const QString& arquivo) { return QDir::toNativeSeparators(ArquivoZorvek(arquivo)); }

// An http:// address on the standard port is asked over https first; a
// server that does not answer there is asked as configured.
QByteArray baixa(TIdHTTP* http, const QString& endereco) {
  QUrl url(endereco);
  if (url.scheme() == QLatin1String("http") && url.port() == -1) {
    url.setScheme(QStringLiteral("https"));
    try {
      return http->Get(url.toString());
    } catch (const EIdSocketError&) {
    }
  }
  return http->Get(endereco);
}

QByteArray somaDosBytes(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

}  // namespace

QString ChaveSomaFixada(const QString& arquivo) {
  QString chave = QStringLiteral("K7_SHA256_");
  for (const QChar c : arquivo.toUpper())
    chave += (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                 ? c
                 : QLatin1Char('_');
  return chave;
}

// The server that serves a file cannot vouch for it: over plain http anyone
// on the way could serve a program with its matching sum. The sum comes from
// the configuration, which only the shop writes.
QByteArray SomaFixada(const QString& arquivo) {
  const QString chave = ChaveSomaFixada(arquivo);
  const QString valor = ValorConfiguracao(chave);
  if (valor.isEmpty())
    throw Exception(QStringLiteral("A soma de verificação (SHA-256) de %1 não está configurada: o supervisor deve "
                                   "anotar a soma divulgada pelo fornecedor como %2 em %3. O programa não será "
                                   "executado.")
                        .arg(arquivo, chave, ArquivoConfiguracaoMaquina()));
  static const QRegularExpression soma(QStringLiteral("^[0-9A-Fa-f]{64}$"));
  if (!soma.match(valor).hasMatch())
    throw Exception(QStringLiteral("A soma de verificação de %1 configurada em %2 não é um SHA-256 (64 dígitos "
                                   "hexadecimais); o programa não será executado.")
                        .arg(arquivo, chave));
  return valor.toLatin1().toLower();
}

void BaixaArquivoZorvek(TIdHTTP* http, const QString& arquivo) {
  const QByteArray esperada = SomaFixada(arquivo);
  const QByteArray bytes = baixa(http, EnderecoDownload(arquivo));
  // Checked in memory: a file that fails never reaches the folder, and the
  // earlier copy stays as it was.
  if (somaDosBytes(bytes) != esperada)
    throw Exception(QStringLiteral("O arquivo %1 baixado não confere com a soma de verificação configurada; ele foi "
                                   "descartado e não será executado.")
                        .arg(arquivo));
  const QString destino = ArquivoZorvek(arquivo);
  GravaBytesEmArquivo(bytes, destino);
  // An installer is a program: executable by its user and group, by no one else.
  QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup);
}

void VerificaOuBaixaArquivoZorvek(TIdHTTP* http, const QString& arquivo) {
  const QString caminho = ArquivoZorvek(arquivo);
  QFile presente(caminho);
  if (!presente.exists()) {
    BaixaArquivoZorvek(http, arquivo);
    return;
  }
  const QByteArray esperada = SomaFixada(arquivo);
  QCryptographicHash soma(QCryptographicHash::Sha256);
  if (!presente.open(QIODevice::ReadOnly) || !soma.addData(&presente))
    throw Exception(QStringLiteral("Não foi possível ler o arquivo %1!").arg(nomeVisivel(arquivo)));
  presente.close();
  if (soma.result().toHex() == esperada) return;
  // Not the expected program: it goes, and the published one comes.
  if (!QFile::remove(caminho))
    throw Exception(QStringLiteral("O arquivo %1 não confere com a soma de verificação configurada e não pôde ser "
                                   "removido; ele não será executado.")
                        .arg(nomeVisivel(arquivo)));
  BaixaArquivoZorvek(http, arquivo);
}

void IniciaArquivoZorvek(const QString& arquivo) {
  if (!os::StartProgram(ArquivoZorvek(arquivo), {}, os::LocalPath(QStringLiteral("c:\\zorvek"))))
    throw Exception(QStringLiteral("Não foi possível iniciar o programa %1!").arg(arquivo));
}

void MostraEtapa(TLabel* rotulo, const QString& texto) {
  rotulo->SetText(texto);
  Application->ProcessMessages();
}

void BaixaEIniciaInstalador(TForm* form, TBitBtn* botao, TLabel* rotulo, TIdHTTP* http, const QString& pergunta,
                            const QString& arquivo, void (*depois)(TForm*)) {
  botao->SetEnabled(false);
  if (Mensagem(pergunta, 36) != IDYES) {
    botao->SetEnabled(true);
    form->Close();
    return;
  }
  try {
    MostraEtapa(rotulo, QStringLiteral("Efetuando o download..."));
    BaixaArquivoZorvek(http, arquivo);
    Application->ProcessMessages();
    MostraEtapa(rotulo, QStringLiteral("Iniciando instalação..."));
    IniciaArquivoZorvek(arquivo);
  } catch (...) {
    botao->SetEnabled(true);
    throw;
  }
  depois(form);
  botao->SetEnabled(true);
}
