#include "upgrade/Downloads.h"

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

QByteArray SomaPublicada(TIdHTTP* http, const QString& arquivo) {
  QByteArray texto;
  try {
    texto = baixa(http, EnderecoDownload(arquivo + QStringLiteral(".sha256")));
  } catch (const Exception& e) {
    throw Exception(QStringLiteral("Não foi possível obter a soma de verificação de %1 no servidor de download "
                                   "(%2); o programa não será executado.")
                        .arg(arquivo, e.Message));
  }
  // As sha256sum writes it: the 64 hexadecimal digits, then the name.
  static const QRegularExpression soma(QStringLiteral("^\\s*([0-9A-Fa-f]{64})(\\s|$)"));
  const auto m = soma.match(QString::fromLatin1(texto));
  if (!m.hasMatch())
    throw Exception(QStringLiteral("A soma de verificação de %1 publicada no servidor de download é inválida; "
                                   "o programa não será executado.")
                        .arg(arquivo));
  return m.captured(1).toLatin1().toLower();
}

void BaixaArquivoZorvek(TIdHTTP* http, const QString& arquivo) {
  const QByteArray esperada = SomaPublicada(http, arquivo);
  const QByteArray bytes = baixa(http, EnderecoDownload(arquivo));
  // Checked in memory: a file that fails never reaches the folder, and the
  // earlier copy stays as it was.
  if (somaDosBytes(bytes) != esperada)
    throw Exception(QStringLiteral("O arquivo %1 baixado não confere com a soma de verificação publicada no servidor "
                                   "de download; ele foi descartado e não será executado.")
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
  const QByteArray esperada = SomaPublicada(http, arquivo);
  QCryptographicHash soma(QCryptographicHash::Sha256);
  if (!presente.open(QIODevice::ReadOnly) || !soma.addData(&presente))
    throw Exception(QStringLiteral("Não foi possível ler o arquivo %1!").arg(nomeVisivel(arquivo)));
  presente.close();
  if (soma.result().toHex() == esperada) return;
  // Not the published program: it goes, and the published one comes.
  if (!QFile::remove(caminho))
    throw Exception(QStringLiteral("O arquivo %1 não confere com a soma de verificação publicada e não pôde ser "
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
