// Consignments on the chain database: the open consignments of the head
// office (complete with totals, and the summary per customer) and the
// history of every branch over a year, against the same statements in isql
// and the floor. The chain holds no consignments: a scratch copy of it gets
// a year of them first, in the form the point of sale posts them (one CONSIG
// row per item taken, closed when returned, bought or turned into a
// pre-sale): one sale in twenty-five of a registered customer had its goods
// taken home first; of those taken in the last month most are still out.
#include "Bancada.h"
#include "credit/UnitConsigAberto.h"
#include "credit/UnitConsigHistor.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include <QCoreApplication>
#include <cstdio>

namespace {

void GeraConsignacoes(TIBDatabase* db, const QDate& ini, const QDate& fim) {
  TIBSQL q;
  q.SetDatabase(db);
  q.SetTransaction(db->DefaultTransaction);
  // s: 1 pending, 2 returned, 3 bought, 4 pre-sale.
  q.SQL()->Add(QStringLiteral(
      "insert into CONSIG (TIPO, CODCLI, CODITE, QTDE, PREUNI, DESAUX, VENDED, DATRET, HORRET, FILRET, USURET,\n"
      "                    DATDEV, HORDEV, USUDEV, SITUAC)\n"
      "select 'C', CODCLI, CODITE, QTDE, PRETAB, DESAUX, VENDED, DATA, HORA, FILIAL, 'CX' || FILIAL,\n"
      "       iif(S = 1, null, dateadd(1 + mod(NRSEQ, 6) day to DATA)), iif(S = 1, null, HORA),\n"
      "       iif(S = 1, null, 'CX' || FILIAL), S\n"
      "from (select v.NRSEQ, v.CODCLI, m.CODITE, m.QTDE, m.PRETAB, m.DESAUX, m.VENDED, v.DATA, v.HORA, v.FILIAL,\n"
      "             iif(v.DATA >= %2 and mod(v.NRSEQ + m.ITEM, 4) > 0, 1,\n"
      "                 decode(mod(v.NRSEQ * 7 + m.ITEM, 20), 0, 1, 1, 4, 2, 3, 3, 3, 4, 3, 5, 3, 6, 3, 2)) S\n"
      "      from VENDAS v join MERCVEND m on m.NRSEQ = v.NRSEQ\n"
      "      where v.DATA >= %1 and v.DATA < %3 and v.CODCLI > 1 and v.SITUAC is null and mod(v.NRSEQ, 25) = 0)\n"
      "order by DATA, HORA")
                   .arg(bancada::Literal(ini), bancada::Literal(fim.addMonths(-1)), bancada::Literal(fim)));
  q.ExecQuery();
  db->DefaultTransaction->Commit();
  db->DefaultTransaction->StartTransaction();
}

const char* const kColunasAbertas =
    "select consig.datret, consig.codcli, clientes.nome, itens.comple, itens.tam, itens.codbar, mercad.marca, "
    "mercad.refer, marcas.descri descrimarca, consig.vended, mercad.descri, consig.desaux, consig.qtde, "
    "consig.preuni, mercad.precus";
const char* const kAbertas =
    " from consig"
    " left join clientes on clientes.codigo = consig.codcli"
    " left join itens on itens.codite = consig.codite"
    " left join mercad on mercad.codmer = itens.codmer"
    " left join marcas on marcas.codigo = mercad.marca"
    " where consig.datdev is null and consig.tipo = 'C' and consig.filret = 1";

int Roda() {
  const bancada::CopiaDeTrabalho copia(bancada::BancoCadeia());
  auto db = bancada::Conecta(copia.Arquivo());
  const QDate fim = QDate::currentDate().addDays(1 - QDate::currentDate().day());  // the history's end
  const QDate ini = fim.addMonths(-12);
  GeraConsignacoes(db.get(), ini, fim);
  std::printf("  (%s consignações, %s em aberto na filial 1)\n",
              qPrintable(bancada::Valor(db.get(), QStringLiteral("select count(*) from consig"))),
              qPrintable(bancada::Valor(
                  db.get(), QStringLiteral("select count(*) from consig where datdev is null and filret = 1"))));
  std::fflush(stdout);

  bancada::ComparaLinhas(
      QStringLiteral("consignações em aberto, filial 1, com totais"),
      [&] {
        long n = 0;
        ConsultaConsigAberto(db.get(), {.Filial = 1, .Totais = true}, [&](const TLinhaConsigAberto& l) {
          n += l.Tipo == TTipoLinha::Dados;
        });
        return n;
      },
      QLatin1String(kColunasAbertas) + QLatin1String(kAbertas) +
          QStringLiteral(" order by clientes.nome, consig.codcli, consig.datret, consig.nrseq;"),
      db->DatabaseName);

  bancada::ComparaLinhas(
      QStringLiteral("consignações em aberto, filial 1, resumo"),
      [&] {
        long n = 0;
        ConsultaConsigResumo(db.get(), {.Filial = 1}, [&](const TLinhaConsigResumo&) { ++n; });
        return n;
      },
      QStringLiteral("select consig.codcli, clientes.nome, sum(consig.qtde) qtde") + QLatin1String(kAbertas) +
          QStringLiteral(" group by clientes.nome, consig.codcli order by clientes.nome, consig.codcli;"),
      db->DatabaseName);

  TFiltroConsigHistor historico;
  historico.DataIni = ini;
  historico.DataFim = fim.addDays(-1);
  bancada::ComparaLinhas(
      QStringLiteral("histórico de consignações, 12 meses"),
      [&] {
        long n = 0;
        ConsultaConsigHistor(db.get(), historico, [&](const TLinhaConsigHistor& l) { n += l.Tipo == TTipoLinha::Dados; });
        return n;
      },
      QStringLiteral(
          "select consig.datret, consig.horret, consig.datdev, consig.hordev, consig.codcli, clientes.nome, "
          "consig.situac, itens.comple, itens.tam, itens.codbar, mercad.marca, mercad.refer, marcas.descri descrimarca, "
          "consig.vended, mercad.descri, consig.desaux, consig.qtde, consig.preuni, consig.usuret, consig.usudev "
          "from consig"
          " left join clientes on clientes.codigo = consig.codcli"
          " left join itens on itens.codite = consig.codite"
          " left join mercad on mercad.codmer = itens.codmer"
          " left join marcas on marcas.codigo = mercad.marca"
          " where consig.tipo = 'C' and consig.datret >= %1 and consig.datret <= %2"
          " order by consig.datret, consig.codcli, consig.nrseq;")
          .arg(bancada::Literal(historico.DataIni), bancada::Literal(historico.DataFim)),
      db->DatabaseName);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return bancada::Executa(argc, argv, Roda); }
