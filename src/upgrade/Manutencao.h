#pragma once
// What the administrator's maintenance windows share: the guard of the
// irreversible operations (a question, then a supervisor's signature logged
// with the operation's text), the initial date three years back and the warning texts.
#include <QString>
#include <QStringList>

class QVBoxLayout;
class TComponent;
class TIBSQL;
class TIBTransaction;
class TMemo;
class TPanel;

// "Você tem certeza ABSOLUTA do que está fazendo?" and then the supervisor's
// signature for `operacao`; false when either is refused (nothing shown).
bool AutorizaOperacaoIrreversivel(const QString& operacao);

// The system date three calendar years back, as dd/mm/yy (29/02 gives 28/02).
QString DataTresAnosAtras();

// A whole number typed in an edit (blanks around allowed); false for
// anything else, so no typed text reaches a statement.
bool LeNumeroInteiro(const QString& texto, int& numero);

// The red "irreversible" warning panel and the greyed memo explaining the
// operation, added to the layout.
TMemo* CriaExplicacao(TComponent* dono, QVBoxLayout* layout, const QStringList& linhas);
