// Every window of the program fits the screen the program recommends
// (1000x700): opened offscreen on such a screen, no registered form is
// larger than it, with room for a title bar above; and what it shows there
// can be read and reached, before and after its main button's first action:
// no word of a title, label, button, box, tab or grid heading cut.
#include "Interacao.h"
#include "login_fixture.h"
#include "catalogue/UnitDocumentos.h"
#include "frames/FormCadastro.h"
#include "frames/FormGrafico.h"
#include "purchasing/UnitDialogo.h"
#include "purchasing/UnitEmissaoNFDevolucao.h"
#include "purchasing/UnitNFDevolucaoXML.h"
#include "shell/UnitPesqMercad.h"
#include "shell/UnitSelecionaIni.h"
#include "shell/UnitValidaSupervisor.h"
#include "shell/UnitValidaUsuario.h"
#include "stock/FormFilialBalanco.h"
#include "upgrade/UnitLoginAdministrador.h"
#include "upgrade/UnitSaidaFerramenta.h"
#include "shell/MenuFormularios.h"
#include "vcl/DBNavigator.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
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

// Words a person cannot read whole: a window title the title bar cuts, a
// label, button, box, panel, tab or grid heading narrower than its text in
// the font it is drawn with. The title bar takes the title in bold beside
// the window's icon and three buttons: openbox shows minimise, maximise and
// close whatever icons the window asks for. Measured there, with its own
// theme: "Devolução Parcial de Item" whole in 281 px (176 px of bold text),
// "Alteração de Senha" cut in 233 px (132).
int LarguraDaBarra(TForm* f) {
  QFont negrito = f->font();
  negrito.setBold(true);
  const int botoes = f->BorderIcons().Contains(biSystemMenu) ? 3 : 0;
  return QFontMetrics(negrito).horizontalAdvance(f->windowTitle()) + 36 + 23 * botoes;
}

int Largura(const QFont& fonte, const QString& texto) {
  const QFontMetrics fm(fonte);
  int maior = 0;
  for (const QString& linha : texto.split(QLatin1Char('\n'))) maior = std::max(maior, fm.horizontalAdvance(linha));
  return maior;
}

// The words of a caption as drawn: "&&" is one "&", a lone "&" marks the shortcut.
QString SemAtalho(QString texto) {
  texto.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
  return texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QStringList TextosCortados(TForm* f) {
  QStringList faltas;
  auto cortado = [&](const QWidget* w, const QString& texto, int precisa, int tem) {
    if (precisa > tem)
      faltas << QStringLiteral("\"%1\" of %2 cut (%3 px of %4)").arg(texto, Nome(w)).arg(tem).arg(precisa);
  };
  if (!f->windowTitle().isEmpty()) cortado(f, f->windowTitle(), LarguraDaBarra(f), f->width());
  for (QWidget* w : f->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->isWindow()) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text())) continue;
      const QString t = l->text();
      cortado(l, t, Largura(l->font(), t) + 2 * l->margin() + 2 * l->frameWidth() + std::max(l->indent(), 0),
              l->width());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      const QString t = SemAtalho(b->text());
      if (t.isEmpty()) continue;
      int extra = 8;  // the button's frame and margins
      if (!b->icon().isNull()) extra += b->iconSize().width() + 4;
      if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) extra = 20;  // the box beside the words
      cortado(b, t, Largura(b->font(), t) + extra, b->width());
    } else if (auto* nota = dynamic_cast<TMemo*>(w)) {
      // A read-only note the window writes for the person to read: whole,
      // with nothing to scroll.
      if (!nota->isReadOnly() || nota->toPlainText().trimmed().isEmpty()) continue;
      if (nota->horizontalScrollBar()->maximum() > 0 || nota->verticalScrollBar()->maximum() > 0)
        faltas << QStringLiteral("note \"%1\" of %2 scrolls in %3x%4")
                      .arg(nota->toPlainText().simplified().left(40), Nome(nota)).arg(nota->width()).arg(nota->height());
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      const QString t = SemAtalho(g->title());
      if (!t.isEmpty()) cortado(g, t, Largura(g->font(), t) + 16, g->width());
    } else if (auto* p = dynamic_cast<TPanel*>(w)) {
      if (!p->Text().isEmpty()) cortado(p, p->Text(), Largura(p->font(), p->Text()) + 4 + 2 * p->frameWidth(), p->width());
    } else if (auto* barra = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < barra->count(); ++i)
        if (barra->isTabVisible(i)) {
          const QString t = SemAtalho(barra->tabText(i));
          cortado(barra, t, Largura(barra->font(), t) + 8, barra->tabRect(i).width());
        }
    } else if (auto* sg = dynamic_cast<TStringGrid*>(w)) {
      // A string grid's headings are its fixed rows.
      for (int c = 0; c < sg->ColCount(); ++c)
        for (int r = 0; r < std::min(sg->FixedRows(), sg->RowCount()); ++r) {
          const QString t = sg->Cells(c, r);
          if (!t.isEmpty() && sg->ColWidths(c) > 0) cortado(sg, t, Largura(sg->font(), t) + 4, sg->columnWidth(c));
        }
    } else if (auto* grade = qobject_cast<QTableView*>(w)) {
      QHeaderView* h = grade->horizontalHeader();
      if (!h->isVisible() || !grade->model()) continue;
      for (int c = 0; c < grade->model()->columnCount(); ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) == 0) continue;
        const QString t = grade->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (!t.isEmpty()) cortado(grade, t, Largura(h->font(), t) + 4, h->sectionSize(c));
      }
    }
  }
  return faltas;
}

// The words of every page of the window's page controls, nested ones too,
// each page shown in turn as a click on its tab shows it (the page shown
// first comes back).
QTabWidget* AbasAcima(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* abas = qobject_cast<QTabWidget*>(p)) return abas;
  return nullptr;
}

void PercorrePaginas(TForm* f, QTabWidget* abas, QStringList& faltas) {
  const int atual = abas->currentIndex();
  for (int i = 0; i < abas->count(); ++i) {
    if (!abas->isTabVisible(i) || !abas->isTabEnabled(i)) continue;
    abas->setCurrentIndex(i);
    QApplication::processEvents();
    for (const QString& falta : TextosCortados(f)) {
      const QString onde = falta + QStringLiteral(" (page \"%1\")").arg(abas->tabText(i));
      if (!faltas.contains(onde)) faltas << onde;
    }
    for (QTabWidget* dentro : abas->widget(i)->findChildren<QTabWidget*>())
      if (AbasAcima(dentro) == abas && dentro->isVisible()) PercorrePaginas(f, dentro, faltas);
  }
  abas->setCurrentIndex(atual);
  QApplication::processEvents();
}

QStringList TextosCortadosEmCadaPagina(TForm* f) {
  QStringList faltas;
  for (QTabWidget* abas : f->findChildren<QTabWidget*>())
    if (!AbasAcima(abas) && abas->isVisible()) PercorrePaginas(f, abas, faltas);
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
    if (f) desta << FaltasDeLayout(f, tela) << TextosCortados(f) << TextosCortadosEmCadaPagina(f);
    if (f && f->isVisible()) {
      AcaoPrincipal(f);
      QApplication::processEvents();
      if (f && f->isVisible())
        for (const QString& falta : FaltasDeLayout(f, tela) + TextosCortados(f))
          if (!desta.contains(falta)) desta << falta + QStringLiteral(" (after its main button)");
    }
    if (!desta.isEmpty())
      faltas << classe + QStringLiteral(":\n  ") + desta.join(QStringLiteral("\n  "));
    delete f.data();
    LiberaFormularios();
  }
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// A list a person reads: a grid shows its heading and at least five rows, a
// list box five lines, on a 1024x768 screen (grids shown only after a search
// are measured in the room the window gives them).
constexpr int kLinhasVisiveis = 5;

QString FaltaDeLinhas(QAbstractItemView* lista) {
  int titulo = 0, linha = 0, topo = 0;
  if (auto* grade = qobject_cast<QTableView*>(lista)) {
    linha = grade->verticalHeader()->defaultSectionSize();
    if (grade->horizontalHeader()->isVisible()) titulo = grade->horizontalHeader()->sizeHint().height();
    // A string grid's heading is its fixed rows, drawn in its title bar.
    if (auto* sg = dynamic_cast<TStringGrid*>(grade); sg && sg->FixedRows() > 0 && sg->RowCount() > 0) {
      titulo = sg->FixedRows() * linha;
      topo = grade->horizontalHeader()->isVisible() ? 0 : -1;
    }
  } else {
    linha = lista->sizeHintForRow(0) > 0 ? lista->sizeHintForRow(0) : lista->fontMetrics().height();
  }
  const int precisa = titulo + kLinhasVisiveis * linha + 2 * lista->frameWidth();
  if (topo < 0) return QStringLiteral("%1: its heading row is scrolled out of view").arg(Nome(lista));
  if (lista->height() < precisa)
    return QStringLiteral("%1: %2 px high, %3 for its heading and %4 rows")
        .arg(Nome(lista)).arg(lista->height()).arg(precisa).arg(kLinhasVisiveis);
  return {};
}

bool NoLayout(const QLayout* layout, const QWidget* w) {
  if (!layout) return false;
  if (layout->indexOf(w) >= 0) return true;
  for (int i = 0; i < layout->count(); ++i)
    if (NoLayout(layout->itemAt(i)->layout(), w)) return true;
  return false;
}

QStringList ListasCurtas(TForm* f) {
  QStringList faltas;
  for (QAbstractItemView* lista : f->findChildren<QAbstractItemView*>()) {
    if (!Controle(lista) || lista->isWindow() || !lista->parentWidget()->isVisible()) continue;
    const bool oculta = !lista->isVisible();
    // A hidden list the window lays out (shown after a search); one outside
    // every layout only keeps data.
    if (oculta && (!lista->isHidden() || !NoLayout(lista->parentWidget()->layout(), lista))) continue;
    if (oculta) {
      lista->setVisible(true);
      QApplication::processEvents();
    }
    if (lista->isVisible()) {
      const QString falta = FaltaDeLinhas(lista);
      if (!falta.isEmpty()) faltas << falta;
    }
    if (oculta) lista->setVisible(false);
  }
  return faltas;
}

TEST(Janelas, ListasMostramTituloECincoLinhasEm1024x768) {
  AmbienteLogin l;
  Screen->SetSizeForTests(QSize(1024, 768));
  l.a.dialogos.AllowUnexpected = true;
  QStringList faltas;
  for (const QString& classe : ClassesRegistradas()) {
    QPointer<TForm> f = CriaFormulario(classe, Application);
    ASSERT_TRUE(f) << classe.toStdString();
    if (!f->isVisible()) f->Show();
    QApplication::processEvents();
    QStringList desta;
    if (f) desta << ListasCurtas(f);
    for (QTabWidget* abas : f ? f->findChildren<QTabWidget*>() : QList<QTabWidget*>()) {
      if (!abas->isVisible()) continue;
      const int atual = abas->currentIndex();
      for (int i = 0; i < abas->count(); ++i) {
        abas->setCurrentIndex(i);
        QApplication::processEvents();
        for (const QString& falta : ListasCurtas(f))
          if (!desta.contains(falta)) desta << falta;
      }
      abas->setCurrentIndex(atual);
    }
    if (!desta.isEmpty()) faltas << classe + QStringLiteral(":\n  ") + desta.join(QStringLiteral("\n  "));
    delete f.data();
    LiberaFormularios();
  }
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// The windows other windows open (not the menu).
struct TJanelaAberta {
  const char* nome;
  std::function<TForm*()> cria;
};

const std::vector<TJanelaAberta>& JanelasAbertasPorOutras() {
  static const std::vector<TJanelaAberta> janelas = {
      {"TFormDialogo", [] { return new TFormDialogo(Application); }},
      {"TFormDocumentos", [] { return new TFormDocumentos(Application); }},
      {"TFormEmissaoNFDevolucao", [] { return new TFormEmissaoNFDevolucao(Application); }},
      {"TFormFilialBalanco", [] { return new TFormFilialBalanco(Application); }},
      {"TFormLoginAdministrador", [] { return new TFormLoginAdministrador(Application); }},
      {"TFormNFDevolucaoXML", [] { return new TFormNFDevolucaoXML(Application); }},
      {"TFormPesqMercad", [] { return new TFormPesqMercad(Application); }},
      {"TFormSaidaFerramenta", [] { return new TFormSaidaFerramenta(Application); }},
      {"TFormSelecionaIni", [] { return new TFormSelecionaIni(Application); }},
      {"TFormValidaSupervisor", [] { return new TFormValidaSupervisor(Application); }},
      {"TFormValidaUsuario", [] { return new TFormValidaUsuario(Application); }},
  };
  return janelas;
}

// Their words whole too.
TEST(Janelas, JanelasAbertasPorOutrasMostramSeusTextosInteiros) {
  AmbienteLogin l;
  Screen->SetSizeForTests(QSize(1000, 700));
  l.a.dialogos.AllowUnexpected = true;
  QStringList faltas;
  for (const auto& j : JanelasAbertasPorOutras()) {
    QPointer<TForm> f = j.cria();
    f->Show();
    QApplication::processEvents();
    const QStringList desta = f ? TextosCortados(f) + TextosCortadosEmCadaPagina(f) : QStringList();
    if (!desta.isEmpty()) faltas << QLatin1String(j.nome) + QStringLiteral(":\n  ") + desta.join(QStringLiteral("\n  "));
    delete f.data();
    LiberaFormularios();
  }
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// What a person reaches without scrolling: a window whose content is larger
// than the screen allows gets it in a scroll area and then "fits"; a button
// that lies, whole or in part, outside the visible part of any area around it
// (a scroll area's viewport, a page) is reached only by scrolling.
bool BotaoQueAge(const QWidget* w) {
  auto* b = qobject_cast<const QAbstractButton*>(w);
  return b && !qobject_cast<const QCheckBox*>(b) && !qobject_cast<const QRadioButton*>(b);
}

QStringList ForaDeVista(TForm* f) {
  QStringList faltas;
  for (QScrollArea* area : f->findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly))
    if (area->widget() && area->isVisible())
      faltas << QStringLiteral("the window scrolls: its content needs %1x%2 in %3x%4")
                    .arg(area->widget()->minimumSizeHint().width()).arg(area->widget()->minimumSizeHint().height())
                    .arg(f->width()).arg(f->height());
  for (QWidget* w : f->findChildren<QWidget*>()) {
    if (!BotaoQueAge(w) || !w->isVisible()) continue;
    for (QWidget* acima = w->parentWidget(); acima && acima != f; acima = acima->parentWidget()) {
      const QRect r(w->mapTo(acima, QPoint(0, 0)), w->size());
      if (!acima->rect().contains(r)) {
        faltas << QStringLiteral("button \"%1\" (%2) out of view in %3 (%4x%5)")
                      .arg(SemAtalho(static_cast<QAbstractButton*>(w)->text()), Nome(w), Nome(acima))
                      .arg(acima->width()).arg(acima->height());
        break;
      }
    }
  }
  return faltas;
}

// On a 1024x768 screen every window shows whole without scrolling, with
// its buttons in view, also after its main button's first action.
TEST(Janelas, CadaJanelaMostraSeusBotoesSemRolarEm1024x768) {
  AmbienteLogin l;
  Screen->SetSizeForTests(QSize(1024, 768));
  l.a.dialogos.AllowUnexpected = true;
  std::vector<TJanelaAberta> janelas = JanelasAbertasPorOutras();
  for (const QString& classe : ClassesRegistradas())
    janelas.push_back({nullptr, [classe] { return CriaFormulario(classe, Application); }});
  QStringList faltas;
  for (const auto& j : janelas) {
    QPointer<TForm> f = j.cria();
    ASSERT_TRUE(f);
    const QString nome = j.nome ? QLatin1String(j.nome) : f->ClassName();
    if (!f->isVisible()) f->Show();
    QApplication::processEvents();
    QStringList desta = f ? ForaDeVista(f) : QStringList();
    if (f && f->isVisible()) {
      AcaoPrincipal(f);
      QApplication::processEvents();
      if (f && f->isVisible())
        for (const QString& falta : ForaDeVista(f))
          if (!desta.contains(falta)) desta << falta + QStringLiteral(" (after its main button)");
    }
    if (!desta.isEmpty()) faltas << nome + QStringLiteral(":\n  ") + desta.join(QStringLiteral("\n  "));
    delete f.data();
    LiberaFormularios();
  }
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
