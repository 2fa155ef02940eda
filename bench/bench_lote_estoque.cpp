// A batch entry of 50 lines (ENTRADA_LOTE_ESTOQUE) at the head office of the
// chain database, from the grid's lines through the packed item list, rolled
// back after each run (untimed, as isql's figure leaves it out). The whole
// list is one statement, prepared once per posting.
//
// Then the posting as the program runs it (LancaEntradaLote, what
// PostaEntradaLote commits): the branch's check, the procedure and the stock
// each line leaves, read back by one statement prepared once for the list and
// run for every line; and that read-back alone. isql and the floor run the
// same statements, the read-back once per line.
#include "Bancada.h"
#include "ibx/IBX.h"
#include "shared/Consulta.h"
#include "stock/ContagemEstoque.h"
#include "stock/FerramentasEstoque.h"
#include <QCoreApplication>
#include <QDate>

namespace {

// The branch's check and the procedure, as LancaEntradaLote runs them.
bancada::Comandos ChecagemEChamada(const QString& chamada) {
  return bancada::DoPrograma(TSql{QStringLiteral("select codigo from filiais where codigo = :filial")}.Param("filial", 1)) +
         bancada::Comandos(chamada + QStringLiteral(";"));
}

// The stock each line leaves, one select per line.
bancada::Comandos LeituraDosEstoques(const QList<TLinhaLista>& linhas) {
  bancada::Comandos c;
  for (const TLinhaLista& l : linhas)
    c += bancada::DoPrograma(TSql{QStringLiteral("select coalesce(sum(qt.estatu), 0) from qtest qt join itens it on "
                                                 "it.codite = qt.codite where it.codbar = :CHAVE and qt.loja = :FILIAL")}
                                 .Param("CHAVE", l.CodBar.toLongLong())
                                 .Param("FILIAL", 1));
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  QList<TLinhaLista> linhas;
  TIBSQL q;
  q.SetDatabase(db.get());
  q.SQL()->Add(QStringLiteral("select first 50 CODBAR from ITENS where CODBAR <> 0 and mod(CODITE, 2000) = 7 order by CODITE"));
  for (q.ExecQuery(); !q.Eof(); q.Next()) linhas.append({q.Fields(0)->AsString(), QStringLiteral("3,000")});
  q.Close();
  const QString hoje = QDate::currentDate().toString(Qt::ISODate);
  const QString sql = [&] {
    const TListaCompactada lista = ListaItensCompactada(linhas);
    return QStringLiteral("execute procedure ENTRADA_LOTE_ESTOQUE(1, 11, 'ENTRADA EM LOTE', %1, '%2', '%3', '%4', 'SUPERV')")
        .arg(lista.Quantidade)
        .arg(lista.CodigosBarras, lista.Quantidades, hoje);
  }();
  const auto desfaz = [&] {
    db->DefaultTransaction->Rollback();
    db->DefaultTransaction->StartTransaction();
  };
  // In turns with isql and the floor (as the sale's line), so that the
  // machine's load and the server's clean-up of the rolled-back runs reach
  // all three alike.
  bancada::Compara(QStringLiteral("entrada em lote, %1 linhas").arg(linhas.size()), [&] {
    TIBSQL p;
    p.SetDatabase(db.get());
    p.SQL()->Add(sql);
    p.ExecQuery();
    p.Close();
  }, sql + QStringLiteral(";"), db->DatabaseName, 5, desfaz);

  TIBSQL trabalho;
  trabalho.SetDatabase(db.get());
  trabalho.SetTransaction(db->DefaultTransaction);
  const TEntradaLote lote{.Filial = 1, .TipMov = 11, .Histor = QStringLiteral("ENTRADA EM LOTE"), .Linhas = linhas,
                          .Data = QDate::currentDate().toString(QStringLiteral("dd/MM/yy")),
                          .Usuario = QStringLiteral("SUPERV")};
  bancada::Compara(QStringLiteral("entrada em lote com suas conferências, %1 linhas").arg(linhas.size()),
                   [&] { LancaEntradaLote(&trabalho, lote); },
                   ChecagemEChamada(sql) + LeituraDosEstoques(linhas), db->DatabaseName, 5, desfaz);
  bancada::Compara(QStringLiteral("estoques deixados pelo lote, %1 linhas").arg(linhas.size()),
                   [&] { ExigeEstoquesResultantes(&trabalho, linhas, 1); }, LeituraDosEstoques(linhas),
                   db->DatabaseName);
  return 0;
}
