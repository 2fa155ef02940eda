/*
 * Drives the widgets with real mouse and key events: each helper checks its target with clicavel,
 * turns what it wants into a point in some widget's coordinates and ends in Clica or a QTest call,
 * then lets queued events run. A failed check records the failure with ADD_FAILURE and returns, so
 * the test goes on with later steps. Combo, tab, grid, title and menu helpers find their point
 * from the widget's own geometry, so the click lands where a person's would.
 */
#include "Interacao.h"

#include "ScriptedDialogs.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Null gives "(nothing)"; a widget with no object name is named by its class.
std::string nome(const QWidget* w) {
  if (!w) return "(nothing)";
  const QString n = w->objectName();
  return (n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n).toStdString();
}

// Checks in order null, shown, enabled; each failure is non-fatal, so every caller must return on
// false.
bool clicavel(QWidget* w) {
  if (!w) {
    ADD_FAILURE() << "Click on no widget";
    return false;
  }
  if (!w->isVisible()) {
    ADD_FAILURE() << "Click on " << nome(w) << ", which is not shown";
    return false;
  }
  if (!w->isEnabled()) {
    ADD_FAILURE() << "Click on " << nome(w) << ", which is disabled";
    return false;
  }
  return true;
}

// What the click leaves queued (a deferred focus move, a posted event) runs
// before the test looks.
void assenta() { QApplication::processEvents(); }

// The window under the mouse comes forward before the press reaches it.
void ativa(QWidget* janela) {
  if (QApplication::activeWindow() == janela) return;
  // A window is left alone when another modal widget is active.
  if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != janela) return;
  janela->activateWindow();
  QElapsedTimer t;
  t.start();
  // Waits up to 2 s in 20 ms slices for the window system, then forces the active window.
  while (QApplication::activeWindow() != janela && t.elapsed() < 2000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  if (QApplication::activeWindow() != janela) QApplication::setActiveWindow(janela);
}

}  // namespace

void Clica(QWidget* alvo, QPoint ponto, Qt::KeyboardModifiers teclas) {
  if (!clicavel(alvo)) return;
  ativa(alvo->window());
  QTest::mouseClick(alvo, Qt::LeftButton, teclas, ponto.isNull() ? alvo->rect().center() : ponto);
  assenta();
}

void ClicaDuasVezes(QWidget* alvo) {
  if (!clicavel(alvo)) return;
  // Unlike Clica, the window is not brought forward first.
  const QPoint centro = alvo->rect().center();
  // A double click is a click, then the second press arriving as a double click.
  QTest::mouseClick(alvo, Qt::LeftButton, Qt::NoModifier, centro);
  QTest::mouseDClick(alvo, Qt::LeftButton, Qt::NoModifier, centro);
  assenta();
}

void ClicaBotao(QWidget* botao) {
  if (!clicavel(botao)) return;
  if (!qobject_cast<QAbstractButton*>(botao)) ADD_FAILURE() << nome(botao) << " is not a button";
  // A check box or radio button takes a click on its box (its widget may
  // be wider than its box and text).
  const bool caixa = qobject_cast<QCheckBox*>(botao), radio = qobject_cast<QRadioButton*>(botao);
  if (!caixa && !radio) {
    Clica(botao);
    return;
  }
  QStyleOptionButton opcao;
  opcao.initFrom(botao);
  const QRect r = botao->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                                 &opcao, botao);
  // When the style gives no indicator rectangle, the click goes 6 pixels in at half height, where
  // the box usually sits.
  Clica(botao, r.isValid() ? r.center() : QPoint(6, botao->height() / 2));
}

void MarcaCaixa(QAbstractButton* caixa, bool marcada) {
  if (!clicavel(caixa)) return;
  if (caixa->isChecked() != marcada) ClicaBotao(caixa);
  // Checks again after the click, for a box whose click handler refused or undid the change.
  if (caixa->isChecked() != marcada) ADD_FAILURE() << "The click left " << nome(caixa) << (marcada ? " unticked" : " ticked");
}

void ClicaLinhaGrade(QTableView* grade, int linha, int coluna, Qt::KeyboardModifiers teclas) {
  if (!clicavel(grade)) return;
  const QModelIndex i = grade->model()->index(linha, coluna);
  if (!i.isValid()) {
    ADD_FAILURE() << nome(grade) << " has no cell at row " << linha << ", column " << coluna;
    return;
  }
  // Scroll first: a cell outside the view has an empty visual rectangle.
  grade->scrollTo(i);
  const QRect r = grade->visualRect(i);
  if (r.isEmpty()) {
    ADD_FAILURE() << "Row " << linha << " of " << nome(grade) << " cannot be seen";
    return;
  }
  // Cells are painted on the viewport, so the click goes there in viewport coordinates.
  Clica(grade->viewport(), r.center(), teclas);
}

void ClicaTitulo(QTableView* grade, int coluna) {
  if (!clicavel(grade)) return;
  QHeaderView* titulos = grade->horizontalHeader();
  if (coluna < 0 || coluna >= titulos->count() || titulos->isSectionHidden(coluna)) {
    ADD_FAILURE() << nome(grade) << " shows no column " << coluna;
    return;
  }
  // Scrolls sideways to the column while keeping the top visible row (row 0 when none is shown).
  grade->scrollTo(grade->model()->index(grade->rowAt(0) < 0 ? 0 : grade->rowAt(0), coluna));
  // The section's centre in header viewport coordinates, after the scroll moved it.
  const int x = titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2;
  Clica(titulos->viewport(), QPoint(x, titulos->height() / 2));
}

void ClicaNavegador(TDBNavigator* navegador, TNavigateBtn botao) {
  if (!navegador) {
    ADD_FAILURE() << "Click on no navigator";
    return;
  }
  ClicaBotao(navegador->Button(botao));
}

void EscolheNaLista(QComboBox* combo, const QString& texto) {
  if (!clicavel(combo)) return;
  const int indice = combo->findText(texto, Qt::MatchExactly);
  if (indice < 0) {
    ADD_FAILURE() << nome(combo) << " has no entry \"" << texto.toStdString() << "\"";
    return;
  }
  EscolheNaLista(combo, indice);
}

void EscolheNaLista(QComboBox* combo, int indice) {
  if (!clicavel(combo)) return;
  if (indice < 0 || indice >= combo->count()) {
    ADD_FAILURE() << nome(combo) << " has no entry " << indice;
    return;
  }
  // The click on the combo gives it the focus and opens its list.
  Clica(combo, combo->isEditable() ? QPoint(combo->width() - 6, combo->height() / 2) : QPoint());
  QAbstractItemView* lista = combo->view();
  QElapsedTimer t;
  t.start();
  while (!lista->isVisible() && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  if (!lista->isVisible()) {
    ADD_FAILURE() << "The list of " << nome(combo) << " did not open";
    return;
  }
  const QModelIndex i = lista->model()->index(indice, combo->modelColumn());
  lista->scrollTo(i);
  const QRect r = lista->visualRect(i);
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  assenta();
  // A release that follows the opening press too closely is not taken as a
  // choice by the list: the press has marked the entry, Enter takes it.
  if (lista->isVisible()) QTest::keyClick(lista, Qt::Key_Return);
  assenta();
  t.restart();
  while (lista->isVisible() && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void ClicaAba(QTabWidget* abas, const QString& texto) {
  if (!clicavel(abas)) return;
  QTabBar* barra = abas->tabBar();
  for (int i = 0; i < abas->count(); ++i) {
    // '&' is dropped on both sides, so "Da&dos" matches "Dados".
    if (QString(abas->tabText(i)).remove(QLatin1Char('&')) != QString(texto).remove(QLatin1Char('&'))) continue;
    if (!abas->isTabVisible(i) || !abas->isTabEnabled(i)) {
      ADD_FAILURE() << "Click on the tab \"" << texto.toStdString() << "\" of " << nome(abas)
                    << ", which is hidden or disabled";
      return;
    }
    Clica(barra, barra->tabRect(i).center());
    return;
  }
  ADD_FAILURE() << nome(abas) << " has no tab \"" << texto.toStdString() << "\"";
}

void MostraAbaDe(QWidget* controle) {
  QList<QPair<QTabWidget*, int>> abas;
  // A page's parent is the tab widget's internal stack, whose parent is the tab widget; prepend
  // puts the outermost tab widget first so inner tabs are clicked once their page is shown.
  for (QWidget* w = controle; w && !w->isWindow(); w = w->parentWidget())
    if (auto* pai = w->parentWidget())
      if (auto* abas_ = qobject_cast<QTabWidget*>(pai->parentWidget()); abas_ && abas_->indexOf(w) >= 0)
        abas.prepend({abas_, abas_->indexOf(w)});
  for (const auto& [pc, i] : abas)
    if (pc->currentIndex() != i) ClicaAba(pc, pc->tabText(i));
}

void EscolheNoMenu(TMenuItem* item) {
  if (!item) {
    ADD_FAILURE() << "Choice of no menu item";
    return;
  }
  // Walks from the item up through every menu above it; the root item has no parent and is not
  // checked.
  for (TMenuItem* i = item; i; i = i->Parent())
    if (!i->Visible() || !i->Enabled()) {
      if (!i->Parent()) break;  // the menu's root item stands for the bar itself
      ADD_FAILURE() << "Choice of the menu item \"" << item->Caption().toStdString() << "\": \""
                    << i->Caption().toStdString() << "\" is " << (i->Visible() ? "disabled" : "hidden");
      return;
    }
  // The item's action is what its entry in the open menu triggers.
  item->Action()->trigger();
  assenta();
}

void Redigita(QWidget* campo, const QString& texto) {
  Clica(campo);
  // Focus on a child of the field counts, as on an editable combo's line edit.
  if (QApplication::focusWidget() != campo && !(campo && campo->isAncestorOf(QApplication::focusWidget()))) {
    ADD_FAILURE() << "The click did not put the focus on " << nome(campo) << "; it is on "
                  << nome(QApplication::focusWidget());
    return;
  }
  Redigita(texto);
}

void Redigita(const QString& texto) {
  // Ctrl+A selects all, so the typed text replaces it; an empty text deletes the selection.
  PressKey('A', {ssCtrl});
  if (texto.isEmpty())
    PressKey(VK_DELETE);
  else
    TypeText(texto);
}

void Cola(QWidget* campo, const QString& texto) {
  // Replaces whatever the clipboard held.
  QApplication::clipboard()->setText(texto);
  Clica(campo);
  PressKey('A', {ssCtrl});
  PressKey('V', {ssCtrl});
}

QString NomeDoFoco() { return QString::fromStdString(nome(QApplication::focusWidget())); }
