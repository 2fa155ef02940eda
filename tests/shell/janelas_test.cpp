// Every window of the program fits the screen the program recommends
// (1000x700): opened offscreen on such a screen, no registered form is
// larger than it, with room for a title bar above; and what it shows there
// can be read and reached, before and after its main button's first action.
#include "Interacao.h"
#include "login_fixture.h"
#include "frames/FormCadastro.h"
#include "frames/FormGrafico.h"
#include "shell/MenuFormularios.h"
#include "vcl/DBNavigator.h"
#include <QApplication>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <algorithm>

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

QString Nome(const QWidget* w) {
  const QString n = w->objectName();
  return n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n;
}

bool Controle(const QWidget* w) { return dynamic_cast<const TControl*>(w) != nullptr; }

// The widgets of a layout item, in order, through nested layouts.
void Widgets(QLayoutItem* item, QList<QWidget*>& saida) {
  if (!item) return;
  if (QWidget* w = item->widget()) {
    saida << w;
  } else if (QLayout* l = item->layout()) {
    for (int i = 0; i < l->count(); ++i) Widgets(l->itemAt(i), saida);
  }
}

// The fields a label names: in a grid, what its row holds beside it; in a
// row, the controls that follow it; either up to the next label.
QList<QWidget*> CamposDoRotulo(QLayout* layout, QWidget* rotulo, bool& achado) {
  QList<QWidget*> campos;
  auto ateProximoRotulo = [](const QList<QWidget*>& ws) {
    QList<QWidget*> r;
    for (QWidget* w : ws) {
      if (qobject_cast<QLabel*>(w)) break;
      r << w;
    }
    return r;
  };
  if (auto* grade = qobject_cast<QGridLayout*>(layout)) {
    const int i = grade->indexOf(rotulo);
    if (i >= 0) {
      achado = true;
      int linha, coluna, linhas, colunas;
      grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
      QList<QWidget*> ws;
      for (int c = coluna + colunas; c < grade->columnCount(); ++c) Widgets(grade->itemAtPosition(linha, c), ws);
      return ateProximoRotulo(ws);
    }
  } else if (layout->indexOf(rotulo) >= 0) {
    achado = true;
    QList<QWidget*> ws;
    for (int i = layout->indexOf(rotulo) + 1; i < layout->count(); ++i) Widgets(layout->itemAt(i), ws);
    return ateProximoRotulo(ws);
  }
  for (int i = 0; i < layout->count() && !achado; ++i)
    if (QLayout* filho = layout->itemAt(i)->layout()) campos = CamposDoRotulo(filho, rotulo, achado);
  return campos;
}

// What a person sees of a window opened on a 1000x700 screen, also after its
// main button's first action (a chart prepared, a register's "+", "OK"): the
// window on the screen; every shown control inside its parent, with a size,
// clear of its siblings; no label shown beside a field that is hidden.
QString Retangulo(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QStringList FaltasDeLayout(TForm* f, const QRect& tela) {
  QStringList faltas;
  // Where the window manager puts it (title bar and frame left aside, as the fit test does).
  const QRect janela(f->pos(), f->size());
  if (!tela.contains(janela))
    faltas << QStringLiteral("window %1,%2 %3x%4 leaves the screen")
                  .arg(janela.x()).arg(janela.y()).arg(janela.width()).arg(janela.height());
  QHash<QWidget*, QList<QWidget*>> irmaos;
  for (QWidget* w : f->findChildren<QWidget*>()) {
    if (!Controle(w) || !w->isVisible() || w->isWindow()) continue;
    QWidget* pai = w->parentWidget();
    irmaos[pai] << w;
    if (w->width() <= 0 || w->height() <= 0) faltas << Nome(w) + QStringLiteral(" has no size");
    else if (!pai->rect().contains(w->geometry()))
      faltas << QStringLiteral("%1 (%2,%3 %4x%5) outside %6").arg(Nome(w)).arg(w->x()).arg(w->y()).arg(w->width())
                    .arg(w->height()).arg(Nome(pai));
    if (qobject_cast<QLabel*>(w) && pai->layout() && !static_cast<QLabel*>(w)->text().trimmed().isEmpty()) {
      bool achado = false;
      const QList<QWidget*> campos = CamposDoRotulo(pai->layout(), w, achado);
      const bool algumVisivel = std::any_of(campos.begin(), campos.end(), [](QWidget* c) { return c->isVisible(); });
      if (!campos.isEmpty() && !algumVisivel)
        faltas << QStringLiteral("label \"%1\" shown without its field %2").arg(static_cast<QLabel*>(w)->text(), Nome(campos.first()));
    }
  }
  for (auto it = irmaos.begin(); it != irmaos.end(); ++it) {
    const QList<QWidget*>& ws = it.value();
    for (int i = 0; i < ws.size(); ++i)
      for (int j = i + 1; j < ws.size(); ++j)
        if (ws[i]->geometry().intersects(ws[j]->geometry()))
          faltas << QStringLiteral("%1 (%2) overlaps %3 (%4)")
                        .arg(Nome(ws[i]), Retangulo(ws[i]->geometry()), Nome(ws[j]), Retangulo(ws[j]->geometry()));
  }
  return faltas;
}

// The first action of the window's main button, when it has one.
void AcaoPrincipal(TForm* f) {
  if (auto* g = dynamic_cast<TFormGrafico*>(f)) {
    if (g->BitBtnPrepararGrafico->isVisible() && g->BitBtnPrepararGrafico->isEnabled()) ClicaBotao(g->BitBtnPrepararGrafico);
    return;
  }
  if (auto* c = dynamic_cast<TFormCadastro*>(f)) {
    QToolButton* mais = c->DBNavigator1->Button(nbInsert);
    if (mais->isVisible() && mais->isEnabled()) ClicaNavegador(c->DBNavigator1, nbInsert);
    return;
  }
  for (TButton* b : f->findChildren<TButton*>())
    if (b->text() == QLatin1String("OK") && b->isVisible() && b->isEnabled()) {
      ClicaBotao(b);
      return;
    }
}

TEST(Janelas, CadaFormularioRegistradoMostraTudoEm1000x700) {
  AmbienteLogin l;
  Screen->SetSizeForTests(QSize(1000, 700));
  l.a.dialogos.AllowUnexpected = true;  // forms that greet or answer with a message
  const QRect tela(0, 0, 1000, 700);
  QStringList faltas;
  for (const QString& classe : ClassesRegistradas()) {
    QPointer<TForm> f = CriaFormulario(classe, Application);
    ASSERT_TRUE(f) << classe.toStdString();
    if (!f->isVisible()) f->Show();
    QApplication::processEvents();
    QStringList desta;
    if (f) desta << FaltasDeLayout(f, tela);
    if (f && f->isVisible()) {
      AcaoPrincipal(f);
      QApplication::processEvents();
      if (f && f->isVisible())
        for (const QString& falta : FaltasDeLayout(f, tela))
          if (!desta.contains(falta)) desta << falta + QStringLiteral(" (after its main button)");
    }
    if (!desta.isEmpty())
      faltas << classe + QStringLiteral(":\n  ") + desta.join(QStringLiteral("\n  "));
    delete f.data();
    LiberaFormularios();
  }
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
