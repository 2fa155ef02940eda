// A receipt of one colour of a goods in every size (ENTRADA_ESTOQUE_2) at the
// head office of the chain database, rolled back after each run.
#include "Bancada.h"
#include "ibx/IBX.h"
#include <QCoreApplication>
#include <QDate>

// Posts one stock receipt through ENTRADA_ESTOQUE_2 on the chain database and times it against the
// same call in isql. It reads the colour of goods 7920 as the COMPLE of its first item, then lists
// every item of that colour in item order, each with quantity 6. The lists are padded to thirteen
// slots and joined by commas into a single procedure call.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  const int codmer = 7920;
  const QString cor = bancada::Valor(db.get(), QStringLiteral("select first 1 COMPLE from ITENS where CODMER = %1").arg(codmer));
  QStringList tam, qt, cb, gtin, codite, excb;
  TIBSQL q;
  q.SetDatabase(db.get());
  q.SQL()->Add(QStringLiteral("select TAM, CODBAR, CODITE from ITENS where CODMER = %1 and COMPLE = '%2' order by CODITE")
                   .arg(codmer)
                   .arg(cor));
  q.ExecQuery();
  for (; !q.Eof(); q.Next()) {
    tam << QLatin1Char('\'') + q.Fields(0)->AsString().trimmed() + QLatin1Char('\'');
    qt << QStringLiteral("6");
    cb << q.Fields(1)->AsString();
    codite << q.Fields(2)->AsString();
  }
  q.Close();
  // Pads every list to thirteen entries, so five sizes get eight more: an empty size '' with
  // quantity, bar code and item 0.
  while (tam.size() < 13) {
    tam << QStringLiteral("''");
    qt << QStringLiteral("0");
    cb << QStringLiteral("0");
    codite << QStringLiteral("0");
  }
  for (int i = 0; i < 13; ++i) {
    gtin << QStringLiteral("''");
    excb << QStringLiteral("1");
  }
  // Each arg call fills the lowest markers left: codmer fills %1, the seven values fill %2 to %8,
  // and today's date fills both %9.
  const QString sql = QStringLiteral("execute procedure ENTRADA_ESTOQUE_2(%1, '%2', 1, %3, %4, %5, %6, %7, %8, '%9', 'SUPERV', "
                                     "'77001', '%9', 1, 5, 0, 0, 45.90, 0, 0, 0, 0, 0, 45.90)")
                          .arg(codmer)
                          .arg(cor, tam.join(','), qt.join(','), cb.join(','), gtin.join(','), codite.join(','), excb.join(','))
                          .arg(QDate::currentDate().toString(Qt::ISODate));
  bancada::Compara(QStringLiteral("entrada de mercadoria (ENTRADA_ESTOQUE_2)"), [&] {
    TIBSQL e;
    e.SetDatabase(db.get());
    e.SQL()->Add(sql);
    e.ExecQuery();
  }, sql + QStringLiteral(";"), db->DatabaseName, 5, [&] {
    // Rolling back and reopening the transaction means each timed run posts into the same starting
    // stock.
    db->DefaultTransaction->Rollback();
    db->DefaultTransaction->StartTransaction();
  });
  return 0;
}
