#pragma once
// The reads of the transfer window: the branches' names, a send packing
// list's branches and items, an item's stock per branch. Each runs on the
// statement it is given (the window's reads on the default transaction),
// its values bound as parameters.
#include "rtl/Currency.h"
#include <QMap>
#include <QString>
#include <optional>

class TIBSQL;

// Every registered branch: code → trade name.
QMap<int, QString> NomesDasFiliais(TIBSQL* leitura);

// The branches a send packing list names, as its send rows hold them.
struct TFiliaisRomaneio {
  QString Origem, Destino;
};
// None when no send row carries the number.
std::optional<TFiliaisRomaneio> FiliaisDoRomaneio(TIBSQL* leitura, int romaneio);

// True when the packing list sent the item.
bool ItemNoRomaneio(TIBSQL* leitura, int romaneio, int codite);

// The item's stock on hand, by the branch code as text.
QMap<QString, Currency> EstoquesDoItem(TIBSQL* leitura, int codite);
