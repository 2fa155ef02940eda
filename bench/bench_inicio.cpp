// Start-up to the login window and login to the main window on the chain
// database, as the program entry runs them (branch 1, station 1, user
// SUPERV); the isql counterparts read the rows each step reads. The main
// window again with a picture server that takes a second to answer.
#include "Bancada.h"
#include "ibx/IBX.h"
#include "RegistroFormularios.h"
#include "HttpFixtureServer.h"
#include "ScriptedDialogs.h"
#include "net/ServidorDownload.h"
#include "os/Paths.h"
#include "os/Shell.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitMenuRetaguarda.h"
#include "shell/UnitValidaUsuario.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace {

// One start of the program up to its main window: the time to the login
// window and the time from the login's confirmation to the main window shown.
std::pair<double, double> Inicia(ScriptedDialogs& dialogos, const QString& senha) {
  QElapsedTimer t;
  double ateLogin = 0;
  dialogos.OnModal(QStringLiteral("TFormValidaUsuario"), [&](TForm& f) {
    ateLogin = t.nsecsElapsed() / 1e9;
    auto& login = static_cast<TFormValidaUsuario&>(f);
    login.EditSigla->SetText(QStringLiteral("SUPERV"));
    login.EditSenha->SetText(senha);
    t.restart();
    login.BitBtnConfirma->Click();
  });
  Application->ResetTerminated();
  t.start();
  Application->CreateForm(FormMenuRetaguarda);
  auto* bib = new TFormBib(Application);
  auto* dm = new TDataModule1(Application);
  dm->AfterConstruction();
  if (Application->Terminated()) throw Exception(QStringLiteral("a entrada falhou: ") + dialogos.Texts().join(QStringLiteral(" | ")));
  FormMenuRetaguarda->Show();
  Application->ProcessMessages();
  const double ateJanela = t.nsecsElapsed() / 1e9;
  // Forms that closed themselves go first, while the connection they name exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete FormMenuRetaguarda;
  FormMenuRetaguarda = nullptr;
  Application->SetMainForm(nullptr);
  delete dm;
  delete bib;
  Application->ProcessMessages();
  return {ateLogin, ateJanela};
}

// The supervisor's password; a blank one (the chain's is) would stop the
// login at the password change, so the benchmark sets one first.
QString SenhaDoSupervisor(const QString& arquivo) {
  auto db = bancada::Conecta(arquivo);
  QString senha = bancada::Valor(db.get(), QStringLiteral("select trim(senha) from usuarios where sigla = 'SUPERV'"));
  if (!senha.isEmpty()) return senha;
  senha = QStringLiteral("BENCH");  // the login window types in capitals
  TIBSQL q;
  q.SetDatabase(db.get());
  q.SQL()->Add(QStringLiteral("update usuarios set senha = 'BENCH' where sigla = 'SUPERV'"));
  q.ExecQuery();
  db->DefaultTransaction->Commit();
  return senha;
}

}  // namespace

int main(int argc, char** argv) {
  bancada::SemTela();
  QApplication app(argc, argv);
  RegistraTodosOsFormularios();  // as the program entry does
  const QString arquivo = bancada::BancoCadeia();
  const QString senha = SenhaDoSupervisor(arquivo);
  QTemporaryDir pasta;
  os::SetRoot(pasta.filePath(QStringLiteral("raiz")));
  os::SetProgramDir(pasta.filePath(QStringLiteral("programa")));
  QDir().mkpath(os::ReportDir());
  DefineEnderecoServidorDownload(QStringLiteral("http://127.0.0.1:1/"));  // no picture server: fails at once
  os::SetOpener([](const os::OpenRequest&) { return true; });
  QFile ini(pasta.filePath(QStringLiteral("K7.ini")));
  ini.open(QIODevice::WriteOnly);
  ini.write(QStringLiteral("[DatabaseServer]\r\nBD=%1\r\nIP=127.0.0.1\r\n[WorkStation]\r\nFilial=1\r\nEstacao=1\r\n").arg(arquivo).toLatin1());
  ini.close();
  QDir::setCurrent(pasta.path());
  ScriptedDialogs dialogos;
  dialogos.AllowUnexpected = true;

  try {
    Inicia(dialogos, senha);  // warm-up
    std::vector<double> login, janela, janelaLenta;
    for (int i = 0; i < 5; ++i) {
      const auto [a, b] = Inicia(dialogos, senha);
      login.push_back(a);
      janela.push_back(b);
    }
    // The picture of the day from a server that takes a second to answer.
    {
      HttpFixtureServer servidor(pasta.filePath(QStringLiteral("imagens")));
      servidor.Serve(QStringLiteral("/k7_img01.jpg"), QByteArray(20000, 'x'));
      servidor.SetDelayMs(1000);
      DefineEnderecoServidorDownload(servidor.BaseUrl());
      for (int i = 0; i < 5; ++i) janelaLenta.push_back(Inicia(dialogos, senha).second);
      DefineEnderecoServidorDownload(QStringLiteral("http://127.0.0.1:1/"));
    }
    const QString banco = bancada::ServidorCaminho(arquivo);
    bancada::ImprimeContra(QStringLiteral("início até a janela de entrada"), bancada::Resume(login), banco, QStringLiteral("select * from paremp; select * from filiais where codigo = 1; "
                                                             "select * from estacoes where filial = 1 and codigo = 1; "
                                                             "select * from parametros; select current_date from rdb$database;"));
    bancada::ImprimeContra(QStringLiteral("entrada até a janela principal"), bancada::Resume(janela), banco, QStringLiteral("select * from usuarios where sigla = 'SUPERV'; "
                                                             "select * from filiais;"));
    bancada::ImprimeContra(QStringLiteral("entrada até a janela principal, imagem a 1 s"), bancada::Resume(janelaLenta), banco,
                           QStringLiteral("select * from usuarios where sigla = 'SUPERV'; select * from filiais;"));
  } catch (const Exception& e) {
    std::fprintf(stderr, "bench_inicio: %s\n", e.Message.toUtf8().constData());
    return 1;
  }
  return 0;
}
