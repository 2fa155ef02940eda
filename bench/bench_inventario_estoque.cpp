// Inventory and stock reports on the chain database: the inventory of the
// biggest branch at the end of the first day of last year (its stock less
// every movement since), the stock movements of one group for the last whole
// month, and the stock position of one brand; the inventory book (by NCM
// code) of the same branch and day; each query function (its rows
// handed to a sink that only counts them) against its statement in isql,
// and the process's peak memory after each.
#include "Bancada.h"
#include "shared/Consulta.h"
#include "ibx/IBX.h"
#include "stock_reports/UnitConsultaEstoque.h"
#include "stock_reports/UnitInventarioRetroativo.h"
#include "stock_reports/UnitRelatMovimEstoque.h"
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
  int linhas = 0;

  TFiltroInventario inventario;
  inventario.Filial =
      bancada::Valor(db.get(), QStringLiteral("select first 1 loja from qtest where loja <> 999 group by loja "
                                              "order by count(*) desc"))
          .toInt();
  inventario.Data = QDate(hoje.year() - 1, 1, 1);
  inventario.IncluiNegativos = true;
  bancada::Compara(QStringLiteral("inventário da filial %1 em %2").arg(inventario.Filial).arg(inventario.Data.toString(Qt::ISODate)),
                   [&] { linhas = 0; ConsultaInventario(db.get(), inventario, [&](const TLinhaInventario&) { ++linhas; }); },
                   bancada::DoPrograma(SqlEstoqueRetroativo(inventario)), db->DatabaseName);
  Memoria(QStringLiteral("inventário"), linhas);

  // The inventory book of the same branch and day, by NCM code (the goods
  // with stock and cost, each code's subtotal).
  bancada::Compara(QStringLiteral("livro de inventário da filial %1 em %2").arg(inventario.Filial).arg(inventario.Data.toString(Qt::ISODate)),
                   [&] {
                     linhas = 0;
                     ConsultaInventarioNcm(db.get(), inventario.Filial, inventario.Data,
                                           [&](const TLinhaInventarioNcm& l) { linhas += l.Tipo == TTipoLinha::Dados; });
                   },
                   bancada::DoPrograma(SqlInventarioNcm(inventario.Filial, inventario.Data)), db->DatabaseName);
  Memoria(QStringLiteral("livro de inventário"), linhas);

  TFiltroMovimEstoque movimentos;
  movimentos.Estoque.Fim = hoje.addDays(-hoje.day());
  movimentos.Estoque.Inicio = movimentos.Estoque.Fim.addDays(1 - movimentos.Estoque.Fim.day());
  movimentos.Estoque.Grupo = bancada::Valor(db.get(), QStringLiteral("select min(grupo) from mercad where codmer > 0")).toInt();
  bancada::Compara(QStringLiteral("movimentação do grupo %1, um mês").arg(*movimentos.Estoque.Grupo),
                   [&] { linhas = 0; ConsultaMovimEstoque(db.get(), movimentos, [&](const TLinhaMovimEstoque&) { ++linhas; }); },
                   bancada::DoPrograma(SqlMovimEstoque(movimentos)), db->DatabaseName);
  Memoria(QStringLiteral("movimentação"), linhas);

  TFiltroPosicaoEstoque posicao;
  posicao.Estoque.Marca =
      bancada::Valor(db.get(), QStringLiteral("select first 1 marca from mercad where codmer > 0 group by marca "
                                              "order by count(*) desc"))
          .toInt();
  bancada::Compara(QStringLiteral("posição do estoque da marca %1").arg(*posicao.Estoque.Marca),
                   [&] { linhas = 0; ConsultaPosicaoEstoque(db.get(), posicao, [&](const TLinhaPosicaoEstoque&) { ++linhas; }); },
                   bancada::DoPrograma(SqlPosicaoEstoque(posicao, 0)), db->DatabaseName);
  Memoria(QStringLiteral("posição do estoque"), linhas);
  return 0;
}
