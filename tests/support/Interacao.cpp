#include "Interacao.h"

#include "ScriptedDialogs.h"
#include "vcl/Controls.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

std::string nome(const QWidget* w) {
  if (!w) return "(nothing)";
  const QString n = w->objectName();
  return (n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n).toStdString();
}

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

}  // namespace

void Clica(QWidget* alvo, QPoint ponto) {
  if (!clicavel(alvo)) return;
  QTest::mouseClick(alvo, Qt::LeftButton, Qt::NoModifier, ponto.isNull() ? alvo->rect().center() : ponto);
  assenta();
}

void ClicaDuasVezes(QWidget* alvo) {
  if (!clicavel(alvo)) return;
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
  Clica(botao, r.isValid() ? r.center() : QPoint(6, botao->height() / 2));
}

void ClicaLinhaGrade(QTableView* grade, int linha, int coluna) {
  if (!clicavel(grade)) return;
  const QModelIndex i = grade->model()->index(linha, coluna);
  if (!i.isValid()) {
    ADD_FAILURE() << nome(grade) << " has no cell at row " << linha << ", column " << coluna;
    return;
  }
  grade->scrollTo(i);
  const QRect r = grade->visualRect(i);
  if (r.isEmpty()) {
    ADD_FAILURE() << "Row " << linha << " of " << nome(grade) << " cannot be seen";
    return;
  }
  Clica(grade->viewport(), r.center());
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

void Redigita(QWidget* campo, const QString& texto) {
  Clica(campo);
  if (QApplication::focusWidget() != campo && !(campo && campo->isAncestorOf(QApplication::focusWidget()))) {
    ADD_FAILURE() << "The click did not put the focus on " << nome(campo) << "; it is on "
                  << nome(QApplication::focusWidget());
    return;
  }
  PressKey('A', {ssCtrl});
  TypeText(texto);
}

QString NomeDoFoco() { return QString::fromStdString(nome(QApplication::focusWidget())); }
