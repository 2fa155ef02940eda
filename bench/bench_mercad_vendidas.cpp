// Goods sold on the chain database: every branch for the last whole month,
// and one branch for the last twelve whole months; the query function (its
// rows handed to a sink that only counts them) against its statement in
// isql, and the process's peak memory after each (the rows are never held,
// so it stays flat whatever their number).
#include "Bancada.h"
#include "ibx/IBX.h"
#include "sales_reports/UnitMercadVendidas.h"
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

QString ComLiterais(QString sql, const TFiltroMercadVendidas& f) {
  const QString formato = QStringLiteral("''yyyy-MM-dd''");
  sql.replace(QStringLiteral(":DATAINI"), f.Inicio.toString(formato)).replace(QStringLiteral(":DATAFIM"), f.Fim.toString(formato));
  if (f.Filial) sql.replace(QStringLiteral(":FILIAL"), QString::number(*f.Filial));
  return sql + QLatin1Char(';');
}

// Peak resident memory of the process so far (VmHWM), in MB.
QString PicoMemoria() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmHWM:")) return QString::number(l.mid(6).trimmed().split(' ').first().toLongLong() / 1024) + " MB";
  return QStringLiteral("?");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  const QDate hoje = QDate::currentDate();
  const QDate fimMes = hoje.addDays(-hoje.day());
  const int filial = bancada::Valor(db.get(), QStringLiteral("select min(filial) from vendas")).toInt();
  TFiltroMercadVendidas mes;
  mes.Inicio = fimMes.addDays(1 - fimMes.day());
  mes.Fim = fimMes;
  TFiltroMercadVendidas ano;
  ano.Inicio = fimMes.addDays(1).addMonths(-12);
  ano.Fim = fimMes;
  ano.Filial = filial;
  const struct {
    QString nome;
    TFiltroMercadVendidas filtro;
  } casos[] = {{QStringLiteral("todas as lojas, ") + fimMes.toString(QStringLiteral("MM/yyyy")), mes},
               {QStringLiteral("loja %1, 12 meses").arg(filial), ano}};
  for (const auto& c : casos) {
    int linhas = 0;
    bancada::Compara(QStringLiteral("mercadorias vendidas, ") + c.nome,
                     [&] {
                       linhas = 0;
                       ConsultaMercadVendidas(db.get(), c.filtro, [&](const TLinhaMercadVendidas&) { ++linhas; });
                     },
                     ComLiterais(ConsultaMercadVendidasSql(c.filtro), c.filtro), db->DatabaseName);
    std::printf("  %d linhas, pico de memória %s\n", linhas, qPrintable(PicoMemoria()));
  }
  return 0;
}
