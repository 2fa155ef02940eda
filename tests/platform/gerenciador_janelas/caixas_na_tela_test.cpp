// Message boxes on a real display under a window manager, typed and
// answered through the X server as a person does: a branch refused as its
// field is left shows its box once, however the window manager hands the
// focus back when the box goes.
#include "ServidorX.h"
#include "../../stock/formularios_fixture.h"
#include "stock/UnitAjusteEstoque.h"
#include "stock/UnitEntradaEstoque.h"
#include "stock/UnitSaidaEstoque.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

constexpr int kEsperaMs = 15000;
constexpr uint32_t kTab = 0xff09, kEnter = 0xff0d, kBackspace = 0xff08;

ServidorX& X() { return *ServidorDoTeste(); }

// Waits until the window manager and the toolkit both hold `janela` as the
// active window.
bool EsperaAtiva(QWidget* janela) {
  return QTest::qWaitFor(
      [&] { return janela->isActiveWindow() && X().JanelaAtiva() == janela->internalWinId(); }, kEsperaMs);
}

// A click where a person sees the widget: the server moves the pointer there.
void ClicaNaTela(QWidget* w) {
  const QPoint p = w->mapToGlobal(w->rect().center());
  X().Clique(p.x(), p.y());
}

// A click on the close button of the frame the window manager put around
// `janela`: the rightmost button of its title bar.
void ClicaNoFechar(QWidget* janela) {
  const std::vector<int> m = X().Moldura(janela->internalWinId());
  const QPoint cliente = janela->mapToGlobal(QPoint(0, 0));
  const int titulo = cliente.y() - m[1];
  const int borda = cliente.x() - m[0];
  X().Clique(m[0] + m[2] - borda - titulo / 2, m[1] + titulo / 2);
}

// The program's message box, answered by the person at the display: each
// box shown is counted, and answered once the window manager has made it
// the active window, with Enter, a click on OK or clicks on the close
// button (the ones it ignored counted). Past a few boxes the next ones are
// counted without being shown, so that a box that keeps coming back ends
// the test instead of holding it for ever.
class CaixasContadas : public TGuiDialogHost {
public:
  enum class Resposta { Enter, Clique, Fecha };
  Resposta resposta = Resposta::Enter;
  QStringList caixas;
  int cliquesSemEfeito = 0;

  int MessageBox(const QString& texto, const QString& titulo, int flags) override {
    caixas << texto;
    if (caixas.size() > kMaisQueIsso) return IDOK;
    QTimer::singleShot(0, qApp, [this] { responde(); });
    return TGuiDialogHost::MessageBox(texto, titulo, flags);
  }

private:
  static constexpr int kMaisQueIsso = 6;
  void responde() {
    auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caixa) return;
    if (!EsperaAtiva(caixa)) {
      caixa->reject();
      return;
    }
    if (resposta == Resposta::Enter) {
      X().Tecla(kEnter);
    } else if (resposta == Resposta::Fecha) {
      QPointer<QMessageBox> c = caixa;
      for (int vez = 0; vez < 25 && c && c->isVisible(); ++vez) {
        ClicaNoFechar(c);
        if (!QTest::qWaitFor([&] { return !c || !c->isVisible(); }, 1000)) ++cliquesSemEfeito;
      }
      if (c && c->isVisible()) c->reject();  // the test goes on, failing
    } else {
      QAbstractButton* ok = caixa->buttons().value(0);
      if (ok) ClicaNaTela(ok);
    }
  }
};

class CaixasNaTela : public FormularioEstoque {
protected:
  void SetUp() override {
    if (!ServidorDoTeste()) GTEST_SKIP() << "Xvfb e openbox não estão instalados";
    FormularioEstoque::SetUp();
    anterior_ = SetDialogHost(&host);
  }
  void TearDown() override {
    if (!ServidorDoTeste()) return;
    SetDialogHost(anterior_);
  }
  // Opens the window on the display and waits for it to be active.
  template <class F>
  F* AbreNaTela() {
    F* f = NewForm<F>(Application);
    f->Show();
    EXPECT_TRUE(EsperaAtiva(f)) << f->ClassName().toStdString();
    return f;
  }

  CaixasContadas host;
  TDialogHost* anterior_ = nullptr;
};

// "Filial Inválida!" once per leaving, in the three windows where the branch
// is typed for one item, whether the field was emptied or a 0 typed, the box
// answered with Enter, a click on OK or a click on its title bar's close
// button (up to 25, each given a second): after it the field is empty and holds the
// focus, and the window is the active one again with no other box.
TEST_F(CaixasNaTela, AFilialRecusadaMostraUmaCaixaPorSaida) {
  const std::function<TFormMovimItem*()> janelas[] = {
      [this] { return AbreNaTela<TFormEntradaEstoque>(); },
      [this] { return AbreNaTela<TFormSaidaEstoque>(); },
      [this] { return AbreNaTela<TFormAjusteEstoque>(); },
  };
  for (const auto& abre : janelas) {
    QPointer<TFormMovimItem> f = abre();
    ASSERT_TRUE(f);
    for (const char* digitado : {"", "0"}) {
      for (auto resposta :
           {CaixasContadas::Resposta::Enter, CaixasContadas::Resposta::Clique, CaixasContadas::Resposta::Fecha}) {
        const char* nomes[] = {"Enter", "clique", "fechar"};
        const std::string caso = f->ClassName().toStdString() + " digitado '" + digitado + "' resposta " +
                                 nomes[static_cast<int>(resposta)];
        host.caixas.clear();
        host.cliquesSemEfeito = 0;
        host.resposta = resposta;
        ClicaNaTela(f->EditFilial);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->EditFilial->hasFocus(); }, kEsperaMs)) << caso;
        X().TeclaComCtrl('a');
        if (*digitado) X().Digita(QString::fromLatin1(digitado));
        else X().Tecla(kBackspace);
        X().Tecla(kTab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !host.caixas.isEmpty(); }, kEsperaMs)) << caso;
        // Settled: the window active again on both sides, no box open.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !QApplication::activeModalWidget() && EsperaAtiva(f) && f->EditFilial->hasFocus(); },
            kEsperaMs))
            << caso << ": focus in " << NomeDoFoco().toStdString();
        X().Sincroniza();
        QApplication::processEvents();
        EXPECT_EQ(host.caixas, QStringList{QStringLiteral("Filial Inválida!")}) << caso;
        EXPECT_EQ(host.cliquesSemEfeito, 0) << caso << ": clicks on the close button the box ignored";
        EXPECT_TRUE(f->EditFilial->Text().isEmpty()) << caso;
        EXPECT_TRUE(f->EditFilial->hasFocus()) << caso << ": focus in " << NomeDoFoco().toStdString();
      }
    }
    delete f.data();
  }
}

}  // namespace
