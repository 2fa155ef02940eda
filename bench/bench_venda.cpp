// A sale of three items (best sellers of the head office) posted through the
// point-of-sale procedure on the chain database, rolled back after each run.
#include "Bancada.h"
#include "ibx/IBX.h"
#include <QCoreApplication>
#include <QDate>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  QString codbar, qtde, preco;
  double total = 0;
  // Each item adds fixed-width fields: 13 characters of barcode and 15 each of quantity and price,
  // so three items give strings of 39, 45 and 45 characters.
  for (int codmer : {1, 7920, 15839}) {
    const QString cb = bancada::Valor(db.get(), QStringLiteral("select first 1 CODBAR from ITENS where CODMER = %1").arg(codmer));
    const double p = bancada::Valor(db.get(), QStringLiteral("select PREVEN from MERCAD where CODMER = %1").arg(codmer)).toDouble();
    codbar += cb.leftJustified(13);
    qtde += QStringLiteral("1.000").leftJustified(15);
    preco += QString::number(p, 'f', 2).leftJustified(15);
    // The sale total is one unit of each item, e.g. 2.50 + 10.00 + 3.25 gives "15.75", which fills
    // every %5 slot.
    total += p;
  }
  const QString v = QString::number(total, 'f', 2);
  const QString sql =
      QStringLiteral("select NRSEQ from VENDA(1, 1, '%1', 2, 3, '%2', '%3', '%4', 'V011', %5, 0, 0, 0, 0, 0, 0, 0, '', "
                     "0, 0, 0, 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, %5, 0, 0, 0, 0, 0, 0, %5, 0, 'OPERAD', "
                     "'V011  V011  V011  ', '', '', '', '', '', '', 0, '', '', '', '', '', 'VITRINE', '', 0, 0, '', 0, 0, "
                     "0, 0, 'N', 0, 0, '', '', '', 0, '', 0, 0, 0, '', '', 'N', 0, 0)")
          .arg(QDate::currentDate().toString(Qt::ISODate), codbar, qtde, preco, v);
  // The isql and floor runs get the same statement, closed by ";".
  bancada::Compara(QStringLiteral("venda de 3 itens (VENDA)"), [&] {
    bancada::Valor(db.get(), sql);
  }, sql + QStringLiteral(";"), db->DatabaseName, 5, [&] {
    // Undoes the posted sale after each of the program's runs, so every run starts from the same
    // data.
    db->DefaultTransaction->Rollback();
    db->DefaultTransaction->StartTransaction();
  });
  return 0;
}
