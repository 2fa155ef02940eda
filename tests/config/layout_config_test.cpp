// The configuration form as a person reads it on a 1280x800 screen: the
// users' codes whole in their grid, and every tab of every page control
// shown, none behind the tab bar's arrows.
#include "login_fixture.h"
#include "config/UnitConfigSistema.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "Interacao.h"
#include <QAbstractItemModel>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>

namespace {

class LayoutConfiguracao : public ::testing::Test {
protected:
  void SetUp() override {
    Screen->SetSizeForTests(QSize(1280, 800));
    f = NewForm<TFormConfigSistema>(Application);
    ShowAndActivate(f);
  }
  void TearDown() override { delete f.data(); }

  AmbienteLogin l;
  QPointer<TFormConfigSistema> f;
};

// "OPERAD" and "SUPERV" read whole in the users' grid, not "OPE…".
TEST_F(LayoutConfiguracao, AsSiglasDosUsuariosCabemNaGrade) {
  MostraAbaDe(f->DBGridUsuarios);
  QApplication::processEvents();
  TDBGrid* g = f->DBGridUsuarios;
  const QAbstractItemModel* m = g->model();
  const QFontMetrics fm(g->font());
  // The cell's text between the item's margins, as the toolkit draws it.
  const int margens = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
  QStringList cortadas, siglas;
  for (int r = 0; r < m->rowCount(); ++r) {
    const QString sigla = m->index(r, 0).data().toString();
    siglas << sigla;
    if (fm.horizontalAdvance(sigla) + margens > g->columnWidth(0)) cortadas << sigla;
  }
  EXPECT_TRUE(siglas.contains("OPERAD") && siglas.contains("SUPERV")) << siglas.join(' ').toStdString();
  EXPECT_EQ(cortadas, QStringList());
  EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0) << "the other columns stay in view";
}

// Each page control of the window, each of its pages shown in turn: every
// tab lies whole inside its bar.
TEST_F(LayoutConfiguracao, TodasAsAbasAparecemEm1280x800) {
  ASSERT_LE(f->frameGeometry().width(), 1280);
  ASSERT_LE(f->frameGeometry().height(), 800);
  QStringList escondidas;
  const std::function<void(QTabWidget*)> confere = [&](QTabWidget* abas) {
    for (int i = 0; i < abas->count(); ++i) {
      if (!abas->isTabVisible(i)) continue;
      abas->setCurrentIndex(i);
      QApplication::processEvents();
      QTabBar* barra = abas->tabBar();
      for (int j = 0; j < barra->count(); ++j)
        if (barra->isTabVisible(j) && !barra->rect().contains(barra->tabRect(j)))
          escondidas << abas->objectName() + ": " + barra->tabText(j);
      for (QTabWidget* dentro : abas->widget(i)->findChildren<QTabWidget*>())
        if (dentro->isVisible()) confere(dentro);
    }
  };
  confere(f->PageControl1);
  escondidas.removeDuplicates();
  EXPECT_EQ(escondidas, QStringList());
}

}  // namespace
