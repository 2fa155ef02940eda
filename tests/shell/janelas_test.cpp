// Every window of the program fits the screen the program recommends
// (1000x700): opened offscreen on such a screen, no registered form is
// larger than it, with room for a title bar above.
#include "login_fixture.h"
#include "shell/MenuFormularios.h"
#include <QApplication>
#include <QPointer>

namespace {

constexpr int kBarraDeTitulo = 30;

TEST(Janelas, CadaFormularioRegistradoCabeEm1000x700) {
  AmbienteLogin l;
  Screen->SetSizeForTests(QSize(1000, 700));
  l.a.dialogos.AllowUnexpected = true;  // forms that greet with a message
  QStringList naoCabem;
  for (const QString& classe : ClassesRegistradas()) {
    QPointer<TForm> f = CriaFormulario(classe, Application);
    ASSERT_TRUE(f) << classe.toStdString();
    if (!f->isVisible()) f->Show();
    QApplication::processEvents();
    // The window with room above it for a window manager's title bar.
    const QSize janela = f ? f->size() + QSize(0, kBarraDeTitulo) : QSize();
    if (f && (janela.width() > 1000 || janela.height() > 700))
      naoCabem << QStringLiteral("%1: %2x%3").arg(classe).arg(janela.width()).arg(janela.height());
    delete f.data();
    LiberaFormularios();
  }
  EXPECT_TRUE(naoCabem.isEmpty()) << naoCabem.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
