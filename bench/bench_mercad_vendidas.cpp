// Goods sold on the chain database: every branch for the last whole month,
// and one branch for the last twelve whole months; the query function (its
// rows handed to a sink that only counts them) against its statement in
// isql, and the process's peak memory after each (the rows are never held,
// so it stays flat whatever their number).
#include "Bancada.h"
#include "ibx/IBX.h"
#include "sales_reports/UnitMercadVendidas.h"
#include "shared/Consulta.h"
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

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
                     bancada::DoPrograma(db.get(), ConsultaMercadVendidasSql(c.filtro),
                                         [&](TConsulta& q) {
                                           // as the query function binds a period and a branch
                                           q.Param(QStringLiteral("DATAINI"), c.filtro.Inicio);
                                           q.Param(QStringLiteral("DATAFIM"), c.filtro.Fim);
                                           if (c.filtro.Filial) q.Param(QStringLiteral("FILIAL"), *c.filtro.Filial);
                                         }), db->DatabaseName);
    std::printf("  %d linhas, pico de memória %s\n", linhas, qPrintable(PicoMemoria()));
  }
  return 0;
}
