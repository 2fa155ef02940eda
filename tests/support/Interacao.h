#pragma once
// The mouse as a person uses it. Each click is a press and a release sent as
// the window system sends them (spontaneous events), so the press moves the
// focus the way a real click does: the field being left hears its exit, the
// clicked control takes the focus (when its policy lets it) before its click
// runs. A click on a control that is hidden, disabled or outside a shown
// window fails the test instead of reaching a control no one could click.
//
// Typing stays with PressKey / TypeText (ScriptedDialogs.h).
#include "vcl/DBNavigator.h"
#include <QPoint>
#include <QString>

class QWidget;
class QAbstractButton;
class QComboBox;
class QTableView;
class QTabWidget;
class TMenuItem;

// Every control is its Qt widget, so a control is passed as it is.

// A left click at `ponto` of the widget (its centre when null), with the
// keys `teclas` held. A click on a window that is not the active one brings
// it forward first, as the window manager does.
void Clica(QWidget* alvo, QPoint ponto = QPoint(), Qt::KeyboardModifiers teclas = Qt::NoModifier);
// A double click at the widget's centre.
void ClicaDuasVezes(QWidget* alvo);
// A push button, tool button or speed button; a check box or radio button
// (its box toggles as the click lands).
void ClicaBotao(QWidget* botao);
// A check box left ticked (`marcada`) or not, as a person looks at it and
// clicks its box only when it does not already show the wanted mark.
void MarcaCaixa(QAbstractButton* caixa, bool marcada);
// The cell of a grid at model row `linha` and column `coluna` (scrolled into
// view first, as the user scrolls to it), with the keys `teclas` held.
void ClicaLinhaGrade(QTableView* grade, int linha, int coluna = 0, Qt::KeyboardModifiers teclas = Qt::NoModifier);
// The title of column `coluna` (as shown) of a grid, in its header.
void ClicaTitulo(QTableView* grade, int coluna);
// A button of a data navigator.
void ClicaNavegador(TDBNavigator* navegador, TNavigateBtn botao);
// Opens a drop-down list with a click and clicks the entry showing `texto`
// (exactly); fails the test when the list has no such entry.
void EscolheNaLista(QComboBox* combo, const QString& texto);
// The same for the entry at `indice`.
void EscolheNaLista(QComboBox* combo, int indice);
// The tab of a page control (or any tab widget) whose caption is `texto`
// ('&' ignored).
void ClicaAba(QTabWidget* abas, const QString& texto);
// Clicks the tabs, outermost first, of each page holding `controle` that is
// not the page shown, as a person brings a control into view.
void MostraAbaDe(QWidget* controle);
// An item of the window's menu, as the user opens its menus and chooses it:
// fails the test when the item or a menu above it is hidden or disabled.
void EscolheNoMenu(TMenuItem* item);

// Clicks into a field, selects its whole text (Ctrl+A) and types `texto`
// key by key, as a person retypes a field; an empty text deletes what the
// field held.
void Redigita(QWidget* campo, const QString& texto);
// The same in the field that has the focus (reached with Tab or Enter).
void Redigita(const QString& texto);
// Clicks into a field, selects its whole text and pastes `texto` over it
// (Ctrl+V): what reaches a field without passing its key filter.
void Cola(QWidget* campo, const QString& texto);

// Where the keyboard is now: the name of the focused widget (its component
// name), for messages of failed expectations.
QString NomeDoFoco();
