// The full zeroing of a branch of the chain database (ZERA_ESTOQUE, as the
// zeroing form posts it), rolled back after each run. Only the statement is
// timed, as isql times it: undoing a whole branch's movements is not part of
// what the user waits for.
#include "Bancada.h"
#include "ibx/IBX.h"
#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  const int filial = 4, vezes = 3;
  const QString linhas = bancada::Valor(db.get(), QStringLiteral("select count(*) from QTEST where LOJA = %1").arg(filial));
  const QString sql = QStringLiteral("execute procedure ZERA_ESTOQUE(%1, 'SUPERV')").arg(filial);
  bancada::ImprimeContra(QStringLiteral("zeramento da filial %1 (%2 itens)").arg(filial).arg(linhas), bancada::MedePostagem(db.get(), sql, vezes), db->DatabaseName, sql + QStringLiteral(";"), vezes);
  return 0;
}
