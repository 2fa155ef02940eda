/*
 * Lists payroll-charged purchases whose instalments still run in a period. The query reads valid
 * sales with an employee code up to the end date, ordered by employee and date. The loop drops
 * purchases whose last instalment month falls before the start, computes each instalment and sends
 * one line per purchase. It also feeds a one-level TQuebras that sends each employee's positive
 * sum as a Subtotal. The form turns both kinds of line into rows of a six-column table.
 */
#include "sales_reports/UnitComprasFunc.h"
#include "shared/Dinheiro.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/Quebras.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Buttons.h"
#include <cmath>

// Divides by the count, with 0 or less taken as 1, then rounds to cents: 100.00 over 3 is 33.3333,
// which is 3333.33 cents, rounded to 3333, so 33.33.
Currency ParcelaFolha(Currency valor, int parcelas) {
  const Currency parcela = valor / Currency(parcelas > 0 ? parcelas : 1);
  return FloatToCurr(std::nearbyint(parcela.ToDouble() / 0.01) * 0.01);
}

void ConsultaComprasFunc(TIBDatabase* banco, const TFiltroComprasFunc& f, const TSaida<TLinhaComprasFunc>& saida) {
  // There is no lower date bound here because an older purchase may still have instalments in the
  // period, so the start is checked in the loop; the left join keeps purchases whose employee code
  // has no record.
  TConsulta q(banco, QStringLiteral("select v.codfun, v.data, v.pagfolha, v.qtdparfol,\nf.nome\nfrom vendas v\n"
                                    "left join funcion f on f.codigo = v.codfun\nwhere v.data <= :DATAFIM\n"
                                    "and v.codfun > 0\nand v.situac is null") +
                         RestricaoGrupoSql(QStringLiteral("v.filial"), f.FiliaisGrupo) +
                         QStringLiteral("\norder by v.codfun, v.data\n"));
  q.Param(QStringLiteral("DATAFIM"), f.Fim);
  TQuebras<Currency> quebras(1, [&](int, const QStringList& chaves, const Currency& total) {
    if (total > Currency()) {
      TLinhaComprasFunc t;
      t.Tipo = TTipoLinha::Subtotal;
      t.CodFun = chaves.value(0).toInt();
      t.Parcela = total;
      saida(t);
    }
  });
  // 0 never matches, as the query returns only codes above zero, so the first purchase always
  // shows its code and name.
  int anterior = 0;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaComprasFunc l;
    l.CodFun = q.Inteiro(0);
    const QDate data = q.Data(1);
    l.QtdParFol = q.Inteiro(3);
    // The last instalment falls in the month of the purchase plus the instalments less one.
    const QDate ultima = data.addMonths(qMax(l.QtdParFol, 1) - 1);
    // A purchase on 15/01 in 3 instalments has its last month on 15/03: a start of 01/04 drops it
    // and a start of 01/03 keeps it. With no start date every purchase is kept.
    if (f.Inicio.isValid() && ultima < f.Inicio) continue;
    l.Data = data.toString(QStringLiteral("dd/MM/yy"));
    l.PagFolha = q.Dinheiro(2);
    l.Parcela = ParcelaFolha(l.PagFolha, l.QtdParFol);
    l.Nome = q.Texto(4);
    l.Primeira = l.CodFun != anterior;
    anterior = l.CodFun;
    // Called before saida(l), so any subtotal released by the key change comes out ahead of the
    // new employee's first line.
    quebras.Linha({QString::number(l.CodFun)}, [&l](Currency& s) { s += l.Parcela; });
    saida(l);
  }
  quebras.Fim();
}

TFormComprasFunc::TFormComprasFunc(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormComprasFunc"), QStringLiteral("Compras por Funcionário")) {
  Periodo();
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar Compras"), QStringLiteral("ComprasFuncionarios"),
                 [this](TRelatorioHtml& r) { Escreve(r); })
      ->Font()
      ->SetColor(clNavy);
}

void TFormComprasFunc::Escreve(TRelatorioHtml& r) {
  const TFiltroComprasFunc f{DataIni(), DataFim(), FiliaisPermitidas()};  // a start date that is not a date stops here, before any row
  const QString mascara = QStringLiteral("###,###,##0.00");
  r.AbreCabecalhoPagina(QStringLiteral("Compras por Funcionário"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  r.FechaTabela();
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"),
                .Colunas = {{QStringLiteral("&nbsp;"), QStringLiteral("p3c")},
                            {QStringLiteral("Funcionário"), QString()},
                            {QStringLiteral("Data"), QStringLiteral("p3c")},
                            {QStringLiteral("Valor do Débito"), QStringLiteral("p3")},
                            {QStringLiteral("QP"), QStringLiteral("p3c")},
                            {QStringLiteral("Valor da Parcela"), QStringLiteral("p3")}},
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Zebrada = false,
                .CorSecao = {},
                .CorTotal = {},
                .Alternada = true});
  const THtml vazia{QStringLiteral("&nbsp;")};
  ConsultaComprasFunc(Banco(), f, [&](const TLinhaComprasFunc& l) {
    if (l.Tipo == TTipoLinha::Subtotal) {
      // A blank over 3 columns plus "Total:" over 2 put the sum under Valor da Parcela, the sixth
      // column.
      r.Linha({TCelula(vazia).Abrange(3).Classe({}),
               TCelula(QStringLiteral("Total:"), QStringLiteral("class=p3c")).Abrange(2).Classe({}),
               TCelula::Dinheiro(l.Parcela, mascara)},
              l.Tipo);
      return;
    }
    // The employee on a line of the file of its own, the debt on the next.
    QList<TCelula> celulas = l.Primeira ? QList<TCelula>{TCelula(QString::number(l.CodFun)).NaLinhaSeguinte(), l.Nome}
                                        : QList<TCelula>{TCelula(vazia).Abrange(2).Classe({}).NaLinhaSeguinte()};
    celulas << TCelula(l.Data).NaLinhaSeguinte() << TCelula::Dinheiro(l.PagFolha, mascara)
            << QString::number(l.QtdParFol) << TCelula::Dinheiro(l.Parcela, mascara);
    r.Linha(celulas, l.Tipo);
  });
  r.FechaTabela();
  r.Fim();
}
