// Stock turnover on the chain database: the period turnover of every branch
// for the last whole quarter, the turnover per size of one group's size
// table, and the turnover by reference for the last twelve whole months;
// each query function (its rows handed to a sink that only counts them)
// against its statement in isql, and the process's peak memory after each
// (the rows are never held, so it stays flat whatever their number).
#include "Bancada.h"
#include "shared/Consulta.h"
#include "ibx/IBX.h"
#include "stock_reports/UnitGiroEstoque2.h"
#include "stock_reports/UnitGiroEstoque5.h"
#include "stock_reports/UnitGiroPorTamanho.h"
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

void Memoria(const QString& nome, int linhas) {
  std::printf("  %s: %d linhas, pico de memória %s\n", qPrintable(nome), linhas, qPrintable(PicoMemoria()));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  const QDate hoje = QDate::currentDate();
  const QDate fimMes = hoje.addDays(-hoje.day());

  TFiltroEstoque trimestre;
  trimestre.Fim = fimMes;
  trimestre.Inicio = fimMes.addDays(1).addMonths(-3);
  int linhas = 0;
  bancada::Compara(QStringLiteral("giro do período, todas as lojas, trimestre"),
                   [&] { linhas = 0; ConsultaGiroEstoque2(db.get(), trimestre, true, [&](const TLinhaGiroEstoque2&) { ++linhas; }); },
                   bancada::DoPrograma(SqlGiroEstoque2(trimestre, true)), db->DatabaseName);
  Memoria(QStringLiteral("giro do período"), linhas);

  TFiltroEstoque grupo = trimestre;
  grupo.Grupo = bancada::Valor(db.get(), QStringLiteral("select min(grupo) from mercad where codmer > 0")).toInt();
  const int tabTam = bancada::Valor(db.get(), QStringLiteral("select first 1 tabtam from mercad where grupo = %1 "
                                                             "group by tabtam order by count(*) desc")
                                                  .arg(*grupo.Grupo))
                         .toInt();
  bancada::Compara(QStringLiteral("giro por tamanho, grupo %1, trimestre").arg(*grupo.Grupo),
                   [&] { linhas = 0; ConsultaGiroPorTamanho(db.get(), grupo, tabTam, [&](const TLinhaGiroPorTamanho&) { ++linhas; }); },
                   bancada::DoPrograma(SqlGiroPorTamanho(grupo, tabTam)), db->DatabaseName);
  Memoria(QStringLiteral("giro por tamanho"), linhas);

  TFiltroEstoque ano;
  ano.Fim = fimMes;
  ano.Inicio = fimMes.addDays(1).addMonths(-12);
  bancada::Compara(QStringLiteral("giro por referência, todas as lojas, 12 meses"),
                   [&] { linhas = 0; ConsultaGiroEstoque5(db.get(), ano, [&](const TLinhaGiroEstoque5&) { ++linhas; }); },
                   bancada::DoPrograma(SqlGiroEstoque5(ano)), db->DatabaseName);
  Memoria(QStringLiteral("giro por referência"), linhas);
  return 0;
}
