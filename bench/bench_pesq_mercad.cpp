// The goods lookup on the chain database: the stock movement window's search
// by brand and part of the description ("CAMISA" in the brand with most such
// goods), its statement as the window builds it, opened with its values
// bound and fetched to the last row as the lookup grid reads it.
#include "Bancada.h"
#include "ibx/IBX.h"
#include "shared/FiltrosRelatorio.h"
#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString arquivo = bancada::BancoCadeia();
  auto db = bancada::Conecta(arquivo);
  const int marca = bancada::Valor(db.get(), QStringLiteral("select first 1 marca from mercad where descri like '%CAMISA%' "
                                                            "group by marca order by count(*) desc"))
                        .toInt();
  TIBQuery q;
  q.SetDatabase(db.get());
  q.SQL()->Add(QStringLiteral("select marca, m.descri descri_marca, x.descri, refer"));
  q.SQL()->Add(QStringLiteral(" from mercad x"));
  q.SQL()->Add(QStringLiteral(" left join marcas m on m.codigo = x.marca"));
  q.SQL()->Add(QStringLiteral(" where marca = :marca"));
  q.SQL()->Add(QStringLiteral(" and upper(x.descri) like upper(:descri) escape '\\'"));
  q.SQL()->Add(QStringLiteral(" order by x.descri"));
  q.ParamByName(QStringLiteral("marca"))->SetAsInteger(marca);
  q.ParamByName(QStringLiteral("descri"))->SetAsString(PadraoContem(QStringLiteral("CAMISA")));
  int linhas = 0;
  bancada::Compara(QStringLiteral("pesquisa de mercadorias 'CAMISA', marca %1").arg(marca), [&] {
    q.Close();
    q.Open();
    q.FetchAll();
    linhas = q.RecordCount();
  }, bancada::DoPrograma(q.SQL()->Text(), *q.Params()), db->DatabaseName);
  std::printf("  (%d linhas)\n", linhas);
  return 0;
}
