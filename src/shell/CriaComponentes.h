#pragma once
// Components that several forms create alike: named labels and buttons, the
// work query on the program's connection, the own write transaction with its
// statement, and the usual grid of fields and row of buttons.
#include <QString>
#include <initializer_list>
#include <utility>

class QGridLayout;
class QHBoxLayout;
class QWidget;
class TComponent;
class TLabel;
class TBitBtn;
class TIBQuery;
class TIBSQL;
class TIBTransaction;

// A label with its name and text.
TLabel* CriaLabel(TComponent* dono, const QString& nome, const QString& texto);
// A dialog's heading: bold and centred, in the given point size.
TLabel* CriaTitulo(TComponent* dono, const QString& nome, const QString& texto, int tamanho);
TBitBtn* CriaBitBtn(TComponent* dono, const QString& nome, const QString& texto);

// "IBQueryTrab" on the program's connection and its default transaction
// (unbound while there is no data module).
TIBQuery* CriaQueryTrab(TComponent* dono);
// "IBTransactionTrab": read committed, record versions, on the program's
// connection. What it writes is committed apart from the default
// transaction, so it stays when the caller's work is rolled back.
TIBTransaction* CriaTransacaoTrab(TComponent* dono);
// "IBSQLTrab" on the program's connection, in the given transaction.
TIBSQL* CriaSQLTrab(TComponent* dono, TIBTransaction* transacao);

// One row per pair: the caption in the first column, the field in the second.
QGridLayout* GradeDeCampos(std::initializer_list<std::pair<QWidget*, QWidget*>> linhas);
// The buttons side by side, centred.
QHBoxLayout* LinhaDeBotoes(std::initializer_list<QWidget*> botoes);
