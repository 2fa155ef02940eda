// Modal windows under a real window manager: each one shows in front of the
// window it was opened from, even when that window stays on top, as the
// window manager stacks them (read back from the X server). Runs on a
// display of its own with openbox; skipped where neither is installed.
#include "ServidorX.h"
#include "../../upgrade/manutencao_fixture.h"
#include "RegistroFormularios.h"
#include "TestDatabase.h"
#include "purchasing/UnitNFDevolucaoXML.h"
#include "upgrade/UnitBackup.h"
#include "shell/UnitBase.h"
#include "upgrade/UnitLoginAdministrador.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Idioma.h"
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

ServidorX*& servidor = ServidorDoTeste();
constexpr int kEsperaMs = 15000;

// The program's own dialog host, which lets the test act inside the next
// modal run, once that run has begun.
class HostObservado : public TGuiDialogHost {
public:
  std::function<void()> AoAbrir;
  int MessageBox(const QString& texto, const QString& titulo, int flags) override {
    agenda();
    return TGuiDialogHost::MessageBox(texto, titulo, flags);
  }
  void RunModal(TForm& form) override {
    agenda();
    TGuiDialogHost::RunModal(form);
  }
  bool ChooseFile(TFileDialogRequest& pedido) override {
    agenda();
    return TGuiDialogHost::ChooseFile(pedido);
  }

private:
  void agenda() {
    if (!AoAbrir) return;
    QTimer::singleShot(0, qApp, std::exchange(AoAbrir, nullptr));
  }
};

// The stacking as the window manager keeps it, bottom to top, by caption.
std::string Pilha() {
  std::string s;
  for (uint32_t id : servidor->Empilhamento()) {
    QString nome = QStringLiteral("?");
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->internalWinId() == id) nome = w->windowTitle();
    s += " | " + nome.toStdString();
  }
  return s;
}

// Waits until `janela` is the topmost window, with `abaixo` under it.
bool EsperaNoTopo(QWidget* janela, QWidget* abaixo) {
  return QTest::qWaitFor(
      [&] {
        if (!janela->internalWinId() || !abaixo->internalWinId()) return false;
        const std::vector<uint32_t> pilha = servidor->Empilhamento();
        return !pilha.empty() && pilha.back() == janela->internalWinId() &&
               std::find(pilha.begin(), pilha.end(), abaixo->internalWinId()) != pilha.end();
      },
      kEsperaMs);
}

QMessageBox* CaixaAberta() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

// The program's form of that class now shown, whether active or not.
template <class F>
F* FormAberto() {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* f = dynamic_cast<F*>(Screen->Forms(i)); f && f->isVisible()) return f;
  return nullptr;
}

// Whatever a check found, the modal window the test acts in is closed when
// it is done with it, so a failure never leaves the run waiting.
class Fecha {
public:
  explicit Fecha(QWidget* w) : w_(w) {}
  ~Fecha() {
    if (!w_ || !w_->isVisible()) return;
    if (auto* f = dynamic_cast<TForm*>(w_.data())) f->SetModalResult(mrCancel);
    else if (auto* dialogo = qobject_cast<QDialog*>(w_.data())) dialogo->reject();
  }

private:
  QPointer<QWidget> w_;
};

void ClicaNaCaixa(const QString& botao) {
  QMessageBox* caixa = CaixaAberta();
  ASSERT_TRUE(caixa);
  for (QAbstractButton* b : caixa->buttons())
    if (b->text() == botao) return ClicaBotao(b);
  caixa->reject();
  FAIL() << "sem o botão " << botao.toStdString();
}

class JanelasEmFrente : public Manutencao {
protected:
  void SetUp() override {
    if (!servidor) GTEST_SKIP() << "Xvfb e openbox não estão instalados";
    Manutencao::SetUp();
    anterior_ = SetDialogHost(&host);
    FormBib->BD = l.a.Banco().Path();
    backup = NewForm<TFormBackup>(Application);
    backup->Show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return servidor->Atomos(backup->internalWinId(), "_NET_WM_STATE")
                                                    .contains(QStringLiteral("_NET_WM_STATE_ABOVE")); },
                                kEsperaMs))
        << "the Backup window stays on top";
    ASSERT_TRUE(QTest::qWaitForWindowActive(backup, kEsperaMs));
  }
  void TearDown() override {
    if (!servidor) return;
    delete backup.data();
    SetDialogHost(anterior_);
  }

  // A file dialog opened by `abre` from `origem`, a window that stays on
  // top: in front of it, transient for it, shown and not minimised.
  void DialogoDeArquivoNaFrente(QWidget* origem, const std::function<void()>& abre) {
    bool viu = false;
    host.AoAbrir = [&] {
      viu = true;
      auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialogo);
      Fecha fecha(dialogo);
      EXPECT_TRUE(EsperaNoTopo(dialogo, origem)) << Pilha();
      EXPECT_EQ(servidor->TransitoriaPara(dialogo->internalWinId()), origem->internalWinId());
      EXPECT_TRUE(dialogo->isVisible());
      EXPECT_FALSE(servidor->Atomos(dialogo->internalWinId(), "_NET_WM_STATE")
                       .contains(QStringLiteral("_NET_WM_STATE_HIDDEN")));
    };
    abre();
    EXPECT_TRUE(viu);
  }

  HostObservado host;
  TDialogHost* anterior_ = nullptr;
  QPointer<TFormBackup> backup;
};

// "Criar Arquivo de Backup", confirmed: the administrator's login opens over
// the Backup window; a message box over that login is in front of both.
TEST_F(JanelasEmFrente, OLoginDoBackupEACaixaSobreEleFicamNaFrente) {
  ASSERT_FALSE(LoginDoProgramaFazBackup()) << "the program's login does not own the test database";
  bool viuLogin = false;
  host.AoAbrir = [&] {  // "Confirma execução?"
    QMessageBox* confirma = CaixaAberta();
    ASSERT_TRUE(confirma);
    Fecha fecha(confirma);
    EXPECT_TRUE(EsperaNoTopo(confirma, backup)) << Pilha();
    host.AoAbrir = [&] {  // the administrator's login
      viuLogin = true;
      auto* login = FormAberto<TFormLoginAdministrador>();
      ASSERT_TRUE(login);
      Fecha fecha(login);
      EXPECT_TRUE(EsperaNoTopo(login, backup)) << Pilha();
      EXPECT_EQ(servidor->TransitoriaPara(login->internalWinId()), backup->internalWinId());
      host.AoAbrir = [&] {
        QMessageBox* aviso = CaixaAberta();
        ASSERT_TRUE(aviso);
        Fecha fecha(aviso);
        EXPECT_TRUE(EsperaNoTopo(aviso, login)) << Pilha();
        EXPECT_EQ(servidor->TransitoriaPara(aviso->internalWinId()), login->internalWinId());
        ClicaNaCaixa(QStringLiteral("OK"));
      };
      Application->MessageBox(QStringLiteral("Informe a senha."), QStringLiteral("Backup"), MB_OK);
      ClicaBotao(login->BitBtnCancelar);
    };
    ClicaNaCaixa(QStringLiteral("Sim"));
  };
  ClicaBotao(backup->BitBtnBackup);
  EXPECT_TRUE(viuLogin);
  EXPECT_EQ(backup->UltimaExecucao(), nullptr) << "cancelled: nothing runs";
}

// A supervisor's signature asked over a window that stays on top.
TEST_F(JanelasEmFrente, AAssinaturaDoSupervisorFicaNaFrenteDaJanelaSempreVisivel) {
  bool viu = false;
  host.AoAbrir = [&] {
    viu = true;
    auto* assinatura = FormAberto<TFormValidaSupervisor>();
    ASSERT_TRUE(assinatura);
    Fecha fecha(assinatura);
    EXPECT_TRUE(EsperaNoTopo(assinatura, backup)) << Pilha();
    ClicaBotao(assinatura->BitBtnCancelar);
  };
  EXPECT_FALSE(AutorizacaoSupervisor(QStringLiteral("Eliminar movimento")));
  EXPECT_TRUE(viu);
}

// A modal window is a dialog to the window manager, transient for the window
// it came from, fixed in size, whose Motif hints offer neither minimise nor
// maximise (no function, no button). openbox takes the dialog type, the
// fixed size and the hints' move and resize, but by its own rule never lets
// Motif hints take minimise away: for a message box and for a fixed modal
// form it reads the hints as functions 0x26 (resize, move, close) and
// decorations 0x1e (border, resize handle, title, menu) and still allows
//   _NET_WM_ACTION_CHANGE_DESKTOP _NET_WM_ACTION_SHADE _NET_WM_ACTION_CLOSE
//   _NET_WM_ACTION_MOVE _NET_WM_ACTION_MINIMIZE _NET_WM_ACTION_FULLSCREEN
//   _NET_WM_ACTION_ABOVE _NET_WM_ACTION_BELOW _OB_WM_ACTION_UNDECORATE
// the same list as for hints that do offer minimise (0x2e, 0x3e). It
// minimises a dialog together with the window it belongs to and brings both
// back together, so nothing is left hidden behind.
void EDialogoSemMinimizarNemMaximizar(QWidget* janela) {
  const uint32_t id = janela->internalWinId();
  EXPECT_EQ(servidor->Atomos(id, "_NET_WM_WINDOW_TYPE").value(0), QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"));
  EXPECT_NE(servidor->TransitoriaPara(id), 0u);
  const QStringList acoes = servidor->Atomos(id, "_NET_WM_ALLOWED_ACTIONS");
  for (const char* acao : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
    EXPECT_FALSE(acoes.contains(QLatin1String(acao))) << acao << " in " << acoes.join(' ').toStdString();
  constexpr int64_t kFuncaoMinimiza = 8, kFuncaoMaximiza = 16, kBotaoMinimiza = 32, kBotaoMaximiza = 64;
  const int64_t funcoes = servidor->FuncoesMotif(id), decoracoes = servidor->DecoracoesMotif(id);
  EXPECT_TRUE(funcoes >= 0 && !(funcoes & (kFuncaoMinimiza | kFuncaoMaximiza))) << funcoes;
  EXPECT_TRUE(decoracoes >= 0 && !(decoracoes & (kBotaoMinimiza | kBotaoMaximiza))) << decoracoes;
}

TEST_F(JanelasEmFrente, ACaixaDeMensagemEUmDialogo) {
  host.AoAbrir = [&] {
    QMessageBox* caixa = CaixaAberta();
    ASSERT_TRUE(caixa);
    Fecha fecha(caixa);
    EXPECT_TRUE(EsperaNoTopo(caixa, backup)) << Pilha();
    EXPECT_EQ(servidor->TransitoriaPara(caixa->internalWinId()), backup->internalWinId());
    EDialogoSemMinimizarNemMaximizar(caixa);
    ClicaNaCaixa(QStringLiteral("OK"));
  };
  Application->MessageBox(QStringLiteral("Backup concluído."), QStringLiteral("Backup"), MB_OK);
}

// One of the program's windows, which offers minimise when shown on its own,
// offers it no more while it runs modally, and again once the run is over.
TEST_F(JanelasEmFrente, AJanelaModalEUmDialogoSemMinimizar) {
  QPointer<TFormBase> janela = new TFormBase(Application);
  janela->SetText(QStringLiteral("Atualização"));
  bool viu = false;
  host.AoAbrir = [&] {
    viu = true;
    ASSERT_TRUE(janela);
    Fecha fecha(janela);
    EXPECT_TRUE(EsperaNoTopo(janela, backup)) << Pilha();
    EDialogoSemMinimizarNemMaximizar(janela);
    janela->SetModalResult(mrCancel);
  };
  janela->ShowModal();
  EXPECT_TRUE(viu);
  ASSERT_TRUE(janela);  // freed at the next turn of the event loop
  EXPECT_TRUE(janela->windowFlags() & Qt::WindowMinimizeButtonHint);
}

// "Selecionar Arquivo XML da NF de Entrada" on the return invoice's window,
// opened over another window that stays on top.
TEST_F(JanelasEmFrente, OArquivoXmlEscolhidoNaFrenteDaJanelaDaDevolucao) {
  QPointer<TFormNFDevolucaoXML> xml = NewForm<TFormNFDevolucaoXML>(Application);
  xml->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(xml, kEsperaMs));
  DialogoDeArquivoNaFrente(xml, [&] { ClicaBotao(xml->BitBtnImporta); });
  EXPECT_TRUE(xml->ArquivoXml.isEmpty()) << "cancelled: no file read";
  delete xml.data();
}

// A file saved from a window that stays on top.
TEST_F(JanelasEmFrente, OArquivoAGravarNaFrenteDaJanelaSempreVisivel) {
  TSaveDialog salvar(backup);
  salvar.Title = QStringLiteral("Salvar Certificado");
  salvar.FileName = QStringLiteral("certificado.pfx");
  DialogoDeArquivoNaFrente(backup, [&] { EXPECT_FALSE(salvar.Execute()); });
}

}  // namespace

// The display comes up before the application, which draws on it.
int main(int argc, char** argv) {
  ServidorX x;
  if (ServidorX::Instalados()) {
    if (!x.Inicia()) {
      fprintf(stderr, "%s\n", qPrintable(x.Erro()));
      return 1;
    }
    servidor = &x;
    qputenv("DISPLAY", x.Display().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  int r = 0;
  {
    QApplication app(argc, argv);
    IniciaToolkitEmPortugues();
    RegistraTodosOsFormularios();
    ::testing::InitGoogleTest(&argc, argv);
    r = RUN_ALL_TESTS();
    TestDatabase::DropShared();
  }
  servidor = nullptr;
  x.Para();
  return r;
}
