#pragma once
// What the goods register reads and writes outside its datasets. The readings
// run on the register's auxiliary transaction, each in a short transaction of
// its own, committed at once (rolled back and raised again on failure); the
// cost history is written in the goods' own transaction, before its commit.
#include "rtl/Currency.h"
#include <QDate>
#include <QString>
#include <optional>

class TIBDatabase;
class TIBTransaction;

// The brand's next reference, numbered by the database (which keeps it as the
// brand's last one).
qint64 ProximaReferencia(TIBTransaction* aux, std::optional<int> marca);
// A barcode no item holds, as barcode or GTIN.
qint64 NovoCodigoBarras(TIBTransaction* aux);
// The brand's name; empty for no brand or one not registered.
QString NomeDaMarca(TIBTransaction* aux, std::optional<int> marca);
// True when the NCM is in the tax table.
bool NcmCadastrado(TIBTransaction* aux, const QString& ncm);
// How many items the goods has.
qint64 QuantidadeDeItens(TIBTransaction* aux, qint64 codmer);

// The cost change recorded with the goods (ATUALIZA_PRECUS) in `tr`, which the
// caller commits with the goods row; an invalid date goes as none.
void GravaHistoricoPrecoCusto(TIBDatabase* banco, TIBTransaction* tr, qint64 codmer, Currency custo, const QString& usuario,
                         const QDate& data);
