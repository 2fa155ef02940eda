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

#include <QFile>

QString ArquivoZorvek(const QString& arquivo) { return os::LocalPath(QStringLiteral("c:\\zorvek\\") + arquivo); }

void BaixaArquivoZorvek(TIdHTTP* http, const QString& arquivo) {
  const QString destino = ArquivoZorvek(arquivo);
  http->Get(EnderecoDownload(arquivo), destino);
  // An installer is a program: it must be executable to be started.
  QFile::setPermissions(destino, QFile::permissions(destino) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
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
