// Outsourced credit on the chain database: the sales one outside credit
// company financed over a year, the instalments customers paid for it at the
// cash registers over that year, and the forecast of the instalments due in
// the month after the history, every branch; against the same statements in
// isql and the floor. The chain holds no such sales: a scratch copy of it
// gets a year of them first, posted one by one through the sale procedure
// (VENDA) as the point of sale posts them, the goods and customer of one
// sale in a hundred of that year, paid with two companies' credit in 1 to 10
// instalments; then the instalments due before the history's end, paid at
// the register of the sale as the point of sale records them (ENTRADASCXA).
#include "Bancada.h"
#include "credit/UnitPrevRelatRecebCT.h"
#include "credit/UnitRelatRecebCT.h"
#include "credit/UnitRelatVendasCT.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

struct VendaFonte {
  int Filial = 0, Caixa = 0, Cliente = 0;
  QDate Data;
  QString Vendedor, CodBar, Qtde, Preco, Vendedores;
  int Itens = 0;
  double Total = 0;
};

// The sale procedure's call for the `i`th sale, paid whole with outsourced
// credit: two in three with the first company.
QString ChamadaVenda(const VendaFonte& v, int i) {
  const QString total = QString::number(v.Total, 'f', 2);
  return QStringLiteral(
             "select NRSEQ from VENDA(%1, %2, '%3', %4, %5, '%6', '%7', '%8', '%9', 0, 0, 0, 0, 0, 0, 0, 0, '', "
             "0, 0, 0, 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, %10, 0, 0, 0, 0, 0, 0, %10, 0, 'OPERAD', "
             "'%11', '', '', '', '', '', '', 0, '', '', '', '', '', '', '', 0, 0, '', 0, 0, "
             "0, 0, 'N', 0, 0, '', '', '', 0, '', %10, %12, %13, '%14', '', 'N', 0, 0)")
      .arg(v.Filial)
      .arg(v.Caixa)
      .arg(v.Data.toString(Qt::ISODate))
      .arg(v.Cliente)
      .arg(v.Itens)
      .arg(v.CodBar, v.Qtde, v.Preco, v.Vendedor, total, v.Vendedores)
      .arg(1 + i % 10)
      .arg(i % 3 == 2 ? 2 : 1)
      .arg(QStringLiteral("CT-%1").arg(i, 6, 10, QLatin1Char('0')));
}

void GeraCrediarioTerceirizado(TIBDatabase* db, const QDate& ini, const QDate& fim) {
  TIBSQL exec;
  exec.SetDatabase(db);
  exec.SetTransaction(db->DefaultTransaction);
  for (const char* sql : {"update or insert into EMPCRED (CODIGO, RAZSOC, MAXPAR) values (1, 'FINANCEIRA UM', 10) "
                          "matching (CODIGO)",
                          "update or insert into EMPCRED (CODIGO, RAZSOC, MAXPAR) values (2, 'FINANCEIRA DOIS', 10) "
                          "matching (CODIGO)"}) {
    exec.SQL()->SetText(QString::fromLatin1(sql));
    exec.ExecQuery();
    exec.Close();
  }
  std::map<int, VendaFonte> vendas;
  {
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(db->DefaultTransaction);
    q.SQL()->Add(QStringLiteral(
        "select v.NRSEQ, v.FILIAL, v.CAIXA, v.DATA, v.CODCLI, v.VENDED, i.CODBAR, m.QTDE, m.PRELIQ, m.VENDED\n"
        "from VENDAS v join MERCVEND m on m.NRSEQ = v.NRSEQ join ITENS i on i.CODITE = m.CODITE\n"
        "where v.DATA >= %1 and v.DATA < %2 and v.CODCLI > 1 and v.SITUAC is null and mod(v.NRSEQ, 100) = 7\n"
        "  and i.CODBAR is not null\n"
        "order by v.NRSEQ, m.ITEM")
                     .arg(bancada::Literal(ini), bancada::Literal(fim)));
    for (q.ExecQuery(); !q.Eof(); q.Next()) {
      VendaFonte& v = vendas[q.Fields(0)->AsInteger()];
      v.Filial = q.Fields(1)->AsInteger();
      v.Caixa = q.Fields(2)->AsInteger();
      v.Data = q.Fields(3)->AsDate();
      v.Cliente = q.Fields(4)->AsInteger();
      v.Vendedor = q.Fields(5)->AsString().trimmed();
      const double qtde = q.Fields(7)->AsFloat(), preco = q.Fields(8)->AsFloat();
      v.CodBar += q.Fields(6)->AsString().trimmed().leftJustified(13);
      v.Qtde += QString::number(qtde, 'f', 3).leftJustified(15);
      v.Preco += QString::number(preco, 'f', 2).leftJustified(15);
      v.Vendedores += q.Fields(9)->AsString().leftJustified(6).left(6);
      v.Total += qtde * preco;
      ++v.Itens;
    }
    q.Close();
  }
  QElapsedTimer t;
  t.start();
  int postadas = 0;
  for (auto& [nrseq, v] : vendas) {
    v.Total = std::round(v.Total * 100) / 100;
    if (v.Itens > 80) continue;  // the procedure's arrays hold fewer
    bancada::Valor(db, ChamadaVenda(v, postadas));
    ++postadas;
  }
  // Each instalment due before the history's end, paid at the sale's register
  // a few days after it fell due.
  exec.SQL()->SetText(QStringLiteral(
      "insert into ENTRADASCXA (DATA, HORA, FILIAL, CAIXA, DESCRI, VALOR, VALOR_CHEVIS, VALOR_CHEPRE, EMPCRED,\n"
      "                         NRCONTRAT, PARCELA)\n"
      "with recursive k (n) as (select 1 from rdb$database union all select n + 1 from k where n < 10)\n"
      "select d.DIA, d.HORA, d.FILIAL, d.CAIXA, 'RECEB. ' || d.NRCONTRAT, iif(mod(d.NRSEQ, 5) = 0, 0, d.P),\n"
      "       iif(mod(d.NRSEQ, 5) = 0, d.P, 0), 0, d.EMPCRED, d.NRCONTRAT, d.N\n"
      "from (select v.NRSEQ, v.FILIAL, v.CAIXA, v.HORA, v.EMPCRED, v.NRCONTRAT, k.n N,\n"
      "             dateadd(mod(v.NRSEQ, 7) day to dateadd(k.n month to v.DATA)) DIA,\n"
      "             cast(v.PAGCRETER / v.QTDPARCT as numeric(15, 2)) P\n"
      "      from VENDAS v join k on k.n <= v.QTDPARCT\n"
      "      where v.EMPCRED > 0 and v.PAGCRETER > 0 and v.DATA >= %1) d\n"
      "where d.DIA < %2\n"
      "order by d.DIA, d.HORA")
                          .arg(bancada::Literal(ini), bancada::Literal(fim)));
  exec.ExecQuery();
  exec.Close();
  db->DefaultTransaction->Commit();
  db->DefaultTransaction->StartTransaction();
  std::printf("  (%d vendas pela VENDA em %.1f s, %s recebimentos)\n", postadas, t.elapsed() / 1000.0,
              qPrintable(bancada::Valor(db, QStringLiteral("select count(*) from ENTRADASCXA where EMPCRED > 0"))));
  std::fflush(stdout);
}

int Roda() {
  const bancada::CopiaDeTrabalho copia(bancada::BancoCadeia());
  auto db = bancada::Conecta(copia.Arquivo());
  const QDate fim = QDate::currentDate().addDays(1 - QDate::currentDate().day());  // the history's end
  const QDate ini = fim.addMonths(-12);
  GeraCrediarioTerceirizado(db.get(), ini, fim);

  TFiltroCT ano;
  ano.Empresa = 1;
  ano.DataIni = ini;
  ano.DataFim = fim.addDays(-1);
  bancada::ComparaLinhas(
      QStringLiteral("crediário terc.: vendas de 12 meses"),
      [&] {
        long n = 0;
        ConsultaVendasCT(db.get(), ano, [&](const TLinhaVendasCT& l) { n += l.Tipo == TTipoLinha::Dados; });
        return n;
      },
      QStringLiteral("select vendas.data, vendas.hora, vendas.codcli, clientes.nome, vendas.vended, "
                     "vendas.nrcontrat, vendas.pagcreter from vendas"
                     " left join clientes on clientes.codigo = vendas.codcli"
                     " where vendas.data >= %1 and vendas.data <= %2"
                     " and vendas.situac is null and vendas.empcred = 1 order by vendas.nrseq;")
          .arg(bancada::Literal(ano.DataIni), bancada::Literal(ano.DataFim)),
      db->DatabaseName);

  bancada::ComparaLinhas(
      QStringLiteral("crediário terc.: recebimentos de 12 meses"),
      [&] {
        long n = 0;
        ConsultaRecebCT(db.get(), ano, [&](const TLinhaRecebCT& l) { n += l.Tipo == TTipoLinha::Dados; });
        return n;
      },
      QStringLiteral("select data, hora, descri, valor, valor_chevis, valor_chepre, nrcontrat, parcela "
                     "from entradascxa where data >= %1 and data <= %2 and empcred = 1 order by nrseq;")
          .arg(bancada::Literal(ano.DataIni), bancada::Literal(ano.DataFim)),
      db->DatabaseName);

  // The forecast reads every sale of the company before the period's end and
  // hands on the instalments due in it: its rows are the sales read.
  TFiltroCT mes;
  mes.Empresa = 1;
  mes.DataIni = fim;
  mes.DataFim = fim.addMonths(1).addDays(-1);
  bancada::ComparaLinhas(
      QStringLiteral("crediário terc.: previsão do mês seguinte"),
      [&] {
        long vendas = 0;
        ConsultaPrevRecebCT(db.get(), mes, [&](const TLinhaPrevRecebCT& l) {
          if (l.Tipo == TTipoLinha::Total) vendas = l.Vendas;
        });
        return vendas;
      },
      QStringLiteral("select vendas.data, vendas.codcli, clientes.nome, vendas.nrcontrat, vendas.pagcreter, "
                     "vendas.qtdparct from vendas left join clientes on clientes.codigo = vendas.codcli"
                     " where vendas.data < %1 and vendas.situac is null and vendas.empcred = 1"
                     " order by vendas.nrseq;")
          .arg(bancada::Literal(mes.DataFim)),
      db->DatabaseName);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return bancada::Executa(argc, argv, Roda); }
