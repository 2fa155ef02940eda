// A batch entry of 50 lines (ENTRADA_LOTE_ESTOQUE) at the head office of the
// chain database, from the grid's lines through the packed item list, rolled
// back after each run (untimed, as isql's figure leaves it out).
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
  bancada::ImprimeContra(QStringLiteral("entrada em lote, %1 linhas").arg(linhas.size()), bancada::MedePostagem(db.get(), sql), db->DatabaseName, sql + QStringLiteral(";"));
  return 0;
}
