#include "upgrade/Downloads.h"

#include "ibx/Configuracao.h"
#include "net/IdHTTP.h"
#include "net/ServidorDownload.h"
#include "os/Paths.h"
#include "os/ReadFile.h"
#include "os/Shell.h"
#include "os/WholeFile.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Buttons.h"
#include "vcl/Windows.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

QByteArray confere(const QString& arquivo, const QByteArray& bytes) {
  if (somaDosBytes(bytes) != SomaFixada(arquivo))
    throw Exception(QStringLiteral("O arquivo %1 baixado não confere com a soma de verificação configurada; ele foi "
                                   "descartado e não será executado.")
                        .arg(arquivo));
  return bytes;
}

// The folder of c:\zorvek\<arquivo>, made when nothing made it yet (no
// export, no picture of the day); a link in its place is refused.
void preparaPasta(const QString& destino) {
  QString erro;
  if (!os::MakeFolderFor(destino, &erro))
    throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(destino), erro));
}

// The account's private runtime folder: its own, entered by no one else.
QString pastaParticular() {
  const QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  struct stat st {};
  if (pasta.isEmpty() || ::lstat(QFile::encodeName(pasta).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
    throw Exception(QStringLiteral("Não há uma pasta particular desta conta onde guardar o programa verificado (%1); "
                                   "ele não será executado. Peça a quem administra o computador que verifique a "
                                   "pasta temporária da conta.")
                        .arg(QDir::toNativeSeparators(pasta)));
  return pasta;
}

}  // namespace

QString CopiaVerificada(const QString& arquivo, const QByteArray& bytes) {
  const QString pasta = pastaParticular(), prefixo = QStringLiteral("k7-verificado-") + arquivo + QLatin1Char('-');
  for (const QString& anterior : QDir(pasta).entryList({prefixo + QStringLiteral("??????")}, QDir::Dirs | QDir::Hidden))
    os::RemoveFolder(pasta + QLatin1Char('/') + anterior);
  // mkdtemp makes a new folder (never one standing there, nor a link) that
  // only this account may enter.
  QByteArray modelo = QFile::encodeName(pasta + QLatin1Char('/') + prefixo + QStringLiteral("XXXXXX"));
  QString erro;
  if (!::mkdtemp(modelo.data())) {
    erro = os::FileErrorReason(errno, pasta);
  } else {
    const QString copia = QFile::decodeName(modelo) + QLatin1Char('/') + arquivo;
    if (os::WriteWholeFile(copia, bytes, &erro, 0700)) return copia;
  }
  throw Exception(QStringLiteral("Não foi possível preparar o programa %1 verificado: %2. Ele não será executado.")
                      .arg(arquivo, erro));
}

QString BaixaArquivoZorvek(TIdHTTP* http, const QString& arquivo) {
  SomaFixada(arquivo);
  // Checked in memory: a file that fails never reaches the folder, and the
  // earlier copy stays as it was.
  const QByteArray bytes = confere(arquivo, baixa(http, EnderecoDownload(arquivo)));
  const QString destino = ArquivoZorvek(arquivo);
  preparaPasta(destino);
  QString erro;
  // An installer is a program: executable by its user and group, by no one else.
  if (!os::WriteWholeFile(destino, bytes, &erro, 0750))
    throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(destino), erro));
  return CopiaVerificada(arquivo, bytes);
}

namespace {

// The file kept at `caminho` goes; `porque` says why, after "O arquivo X".
void removeGuardado(const QString& arquivo, const QString& caminho, const QString& porque) {
  if (::unlink(QFile::encodeName(caminho).constData()) != 0)
    throw Exception(QStringLiteral("O arquivo %1 %2 e não pôde ser removido (%3); ele não será executado.")
                        .arg(nomeVisivel(arquivo), porque, os::FileErrorReason(errno, QFileInfo(caminho).absolutePath())));
}

}  // namespace

QString VerificaOuBaixaArquivoZorvek(TIdHTTP* http, const QString& arquivo) {
  const QString caminho = ArquivoZorvek(arquivo);
  preparaPasta(caminho);
  const QByteArray esperada = SomaFixada(arquivo);
  const os::FileRead guardado = os::ReadWholeFile(caminho, TamanhoMaximoInstalador, os::LinkAtName::Refuse);
  if (guardado.Outcome == os::ReadOutcome::Missing) return BaixaArquivoZorvek(http, arquivo);
  if (guardado.Ok() && somaDosBytes(guardado.Data) == esperada) return CopiaVerificada(arquivo, guardado.Data);
  // Not the expected program (an earlier version, say): it goes quietly, and
  // the published one comes. Something that could not even be read is named.
  if (guardado.Ok()) {
    removeGuardado(arquivo, caminho, QStringLiteral("não confere com a soma de verificação configurada"));
  } else {
    removeGuardado(arquivo, caminho, QStringLiteral("não pode ser usado (%1)").arg(guardado.Reason));
    Mensagem(QStringLiteral("O arquivo %1 guardado não pode ser usado: %2.\n\nEle foi apagado, e o programa será "
                            "baixado de novo.")
                 .arg(nomeVisivel(arquivo), guardado.Reason),
             64);
  }
  return BaixaArquivoZorvek(http, arquivo);
}

void IniciaCopiaVerificada(const QString& copia) {
  if (!os::StartProgram(copia, {}, os::LocalPath(QStringLiteral("c:\\zorvek"))))
    throw Exception(QStringLiteral("Não foi possível iniciar o programa %1!").arg(QFileInfo(copia).fileName()));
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
    const QString copia = BaixaArquivoZorvek(http, arquivo);
    Application->ProcessMessages();
    MostraEtapa(rotulo, QStringLiteral("Iniciando instalação..."));
    IniciaCopiaVerificada(copia);
  } catch (...) {
    botao->SetEnabled(true);
    throw;
  }
  depois(form);
  botao->SetEnabled(true);
}
