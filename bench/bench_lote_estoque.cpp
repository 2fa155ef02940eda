// A batch entry of 50 lines (ENTRADA_LOTE_ESTOQUE) at the head office of the
// chain database, from the grid's lines through the packed item list, rolled
// back after each run (untimed, as isql's figure leaves it out). The whole
// list is one statement, prepared once per posting.
#include "Bancada.h"
#include "ibx/IBX.h"
#include "stock/FerramentasEstoque.h"
#include <QCoreApplication>
#include <QDate>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  QList<TLinhaLista> linhas;
  TIBSQL q;
  q.SetDatabase(db.get());
  q.SQL()->Add(QStringLiteral("select first 50 CODBAR from ITENS where CODBAR <> 0 and mod(CODITE, 2000) = 7 order by CODITE"));
  for (q.ExecQuery(); !q.Eof(); q.Next()) linhas.append({q.Fields(0)->AsString(), QStringLiteral("3,000")});
  q.Close();
  const QString sql = [&] {
    const TListaCompactada lista = ListaItensCompactada(linhas);
    return QStringLiteral("execute procedure ENTRADA_LOTE_ESTOQUE(1, 11, 'ENTRADA EM LOTE', %1, '%2', '%3', '%4', 'SUPERV')")
        .arg(lista.Quantidade)
        .arg(lista.CodigosBarras, lista.Quantidades, QDate::currentDate().toString(Qt::ISODate));
  }();
  // In turns with isql and the floor (as the sale's line), so that the
  // machine's load and the server's clean-up of the rolled-back runs reach
  // all three alike.
  bancada::Compara(QStringLiteral("entrada em lote, %1 linhas").arg(linhas.size()), [&] {
    TIBSQL p;
    p.SetDatabase(db.get());
    p.SQL()->Add(sql);
    p.ExecQuery();
    p.Close();
  }, sql + QStringLiteral(";"), db->DatabaseName, 5, [&] {
    db->DefaultTransaction->Rollback();
    db->DefaultTransaction->StartTransaction();
  });
  return 0;
}
