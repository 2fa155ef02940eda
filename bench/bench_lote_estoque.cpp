// A batch entry of 50 lines (ENTRADA_LOTE_ESTOQUE) at the head office of the
// chain database, from the grid's lines through the packed item list, rolled
// back after each run.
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
  bancada::Compara(QStringLiteral("entrada em lote, %1 linhas").arg(linhas.size()), [&] {
    TIBSQL e;
    e.SetDatabase(db.get());
    e.SQL()->Add(sql);
    e.ExecQuery();
    db->DefaultTransaction->Rollback();
    db->DefaultTransaction->StartTransaction();
  }, sql + QStringLiteral(";"), db->DatabaseName);
  return 0;
}
