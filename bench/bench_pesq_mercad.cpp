// The goods lookup grid's search by description prefix on the chain
// database: the query the grid shows, opened and read to the end as the grid
// reads it.
#include "Bancada.h"
#include "ibx/IBX.h"
#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString arquivo = bancada::BancoCadeia();
  auto db = bancada::Conecta(arquivo);
  const QString sql = QStringLiteral(
      "select me.marca, ma.descri descri_marca, me.descri, me.refer, me.codmer from mercad me "
      "left join marcas ma on ma.codigo = me.marca where me.descri starting with 'CAMISA ' order by me.descri");
  int linhas = 0;
  bancada::Compara(QStringLiteral("pesquisa de mercadorias 'CAMISA '"), [&] {
    TIBQuery q;
    q.SetDatabase(db.get());
    q.SQL()->Add(sql);
    q.Open();
    for (linhas = 0; !q.Eof(); q.Next(), ++linhas)
      for (int i = 0; i < q.FieldCount(); ++i) q.Fields(i)->AsString();
  }, sql + QStringLiteral(";"), db->DatabaseName);
  std::printf("  (%d linhas)\n", linhas);
  return 0;
}
