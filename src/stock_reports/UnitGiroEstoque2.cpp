/*
 * Builds the stock turnover report for a period, with one row per item (goods, complement and
 * size). Each row has opening stock, purchases, sales, other movements, closing stock and,
 * optionally, the sales value and cost of goods sold. SqlGiroEstoque2 reads per-item figures from
 * the table that TabelaGiro supplies, and ConsultaGiroEstoque2 runs it. ConsultaGiroEstoque2 drops
 * items with neither movement nor stock, marks where a new goods-and-complement group starts and
 * sends one total row last. TFormGiroEstoque2::Escreve turns those rows into an HTML listing, with
 * a rule before each group and before the totals.
 */
#include "stock_reports/UnitGiroEstoque2.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/UnitBib.h"
#include "vcl/StdCtrls.h"

TSql SqlGiroEstoque2(const TFiltroEstoque& f, bool valores) {
  // Figures are taken for all branches together rather than per branch. ValoresVenda adds the two
  // value columns both to the inner table and to the select below.
  const TOpcoesGiro o{.PorFilial = false, .ValoresVenda = valores, .Filial = f.Filial, .FiliaisGrupo = f.FiliaisGrupo};
  TSql sql;
  // descrix is the upper-cased description. It leads the grouping and the ordering so that goods
  // sort by description regardless of case.
  sql << QStringLiteral("select upper(me2.descri) descrix, me2.codmer, it2.comple, ts.seq, un.codite,")
      << QStringLiteral("max(me2.refer) refer, max(me2.descri) descri, max(it2.tam) tam,")
      << QStringLiteral("sum(un.estatu) testatu, sum(un.vendas) vendas, sum(un.compras) compras,")
      << QStringLiteral("sum(un.movim2) movim2, sum(un.movim1) movim1") +
             (valores ? QStringLiteral(", sum(un.vendas_valor) vendas_valor, sum(un.vendas_custo) vendas_custo")
                      : QString())
      << QStringLiteral("from ") + TabelaGiro(o)
      << QStringLiteral("join ITENS it2 on it2.codite = un.codite")
      << QStringLiteral("join MERCAD me2 on me2.codmer = it2.codmer")
      << QStringLiteral("left join TAMANHOS ts on ts.codigo = me2.tabtam and ts.tamanho = it2.tam")
      << QStringLiteral("where me2.codmer > 0");
  sql.Codigo(QStringLiteral("me2.marca"), f.Marca).Codigo(QStringLiteral("me2.grupo"), f.Grupo);
  sql.Igual(QStringLiteral("me2.refer"), f.Referencia, f.ParteReferencia);
  sql.Contem(QStringLiteral("me2.descri"), f.Descricao);
  // Positional grouping by description key, goods, complement, size sequence and item gives one
  // row per item. Within a goods and complement, items follow the size table's sequence.
  sql << QStringLiteral("group by 1, 2, 3, 4, 5") << QStringLiteral("order by 1, 2, 3, 4, 5");
  // Called last, once the statement text and filters are complete.
  LigaGiro(sql, f, o);
  return sql;
}

void ConsultaGiroEstoque2(TIBDatabase* banco, const TFiltroEstoque& f, bool valores,
                          const TSaida<TLinhaGiroEstoque2>& saida) {
  const TSql sql = SqlGiroEstoque2(f, valores);
  TConsulta q(banco, sql);
  const int codmer = q.Coluna(QStringLiteral("CODMER")), comple = q.Coluna(QStringLiteral("COMPLE")),
            descri = q.Coluna(QStringLiteral("DESCRI")), refer = q.Coluna(QStringLiteral("REFER")),
            tam = q.Coluna(QStringLiteral("TAM")), testatu = q.Coluna(QStringLiteral("TESTATU")),
            vendas = q.Coluna(QStringLiteral("VENDAS")), compras = q.Coluna(QStringLiteral("COMPRAS")),
            movim2 = q.Coluna(QStringLiteral("MOVIM2")), movim1 = q.Coluna(QStringLiteral("MOVIM1"));
  // -1 marks a column that is not selected. It is only read when valores is set.
  const int valor = valores ? q.Coluna(QStringLiteral("VENDAS_VALOR")) : -1;
  const int custo = valores ? q.Coluna(QStringLiteral("VENDAS_CUSTO")) : -1;

  TLinhaGiroEstoque2 total;
  total.Tipo = TTipoLinha::Total;
  bool primeira = true;
  int ultimoCodMer = 0;
  QString ultimoComple;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaGiroEstoque2 l;
    l.Figuras = TFigurasGiro::De(q.Dinheiro(testatu), q.Dinheiro(vendas), q.Dinheiro(compras), q.Dinheiro(movim2),
                                 q.Dinheiro(movim1));
    // Skipped rows leave ultimoCodMer and ultimoComple untouched. So NovoGrupo compares against
    // the last row actually sent, and a group is never split by a dropped item.
    if (!l.Figuras.MovimentoOuEstoque()) continue;
    l.CodMer = q.Inteiro(codmer);
    l.Comple = q.Texto(comple);
    l.Descri = q.Texto(descri);
    l.Refer = q.Texto(refer);
    l.Tam = q.Texto(tam);
    if (valores) {
      l.ValorVenda = q.Dinheiro(valor);
      l.ValorCusto = q.Dinheiro(custo);
    }
    // Example: after goods 10 complement "A", an item of goods 10 "B" starts a group, but a second
    // item of 10 "B" does not.
    l.NovoGrupo = primeira || l.CodMer != ultimoCodMer || l.Comple != ultimoComple;
    primeira = false;
    ultimoCodMer = l.CodMer;
    ultimoComple = l.Comple;
    // The totals add only rows that were sent. Without valores the two values stay at their
    // default and add nothing.
    total.Figuras += l.Figuras;
    total.ValorVenda += l.ValorVenda;
    total.ValorCusto += l.ValorCusto;
    saida(l);
  }
  // Always sent, even when no row passed, so the consumer always receives one Total row last.
  saida(total);
}

TFormGiroEstoque2::TFormGiroEstoque2(TComponent* Owner)
    : TFormRelatorioEstoque(Owner, QStringLiteral("FormGiroEstoque2"), QStringLiteral("Relatório de Giro do Estoque")) {
  FilialVazia();
  Filial();
  Grupo();
  Marca();
  Descricao();
  Periodo();
  Referencia(true);
  CheckBoxMostrarPrecos = Opcao(QStringLiteral("CheckBoxMostrarPrecos"), QStringLiteral("Mostrar Valores das Vendas e CMV"));
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"), QStringLiteral("GiroEstoque2"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormGiroEstoque2::Escreve(TRelatorioHtml& r) {
  const TFiltroEstoque f = Filtro();
  PeriodoObrigatorio(f);
  // The server must report at least 2.1.1. Otherwise the user is told to update and Abort stops
  // the report.
  if (!ServidorAtende(Banco(), QStringLiteral("2.1.1"))) {
    Mensagem(QStringLiteral("Providencie a atualização do Firebird!"), 48);
    Abort();
  }
  const bool valores = CheckBoxMostrarPrecos->Checked();
  QList<QList<TColuna>> colunas{{{QStringLiteral("Produto"), QString()},
                                 {QStringLiteral("Complemento"), QString()},
                                 {QStringLiteral("Tam"), QStringLiteral("p3c")},
                                 {QStringLiteral("Estoque<br>Inicial"), QStringLiteral("p3")},
                                 {QStringLiteral("Compras"), QStringLiteral("p3")},
                                 {QStringLiteral("Vendas"), QStringLiteral("p3")},
                                 {QStringLiteral("Outros<br>Movim."), QStringLiteral("p3")},
                                 {QStringLiteral("Estoque<br>Final"), QStringLiteral("p3")}}};
  if (valores)
    colunas << QList<TColuna>{{QStringLiteral("Valor<br>Venda"), QStringLiteral("p3")},
                              {QStringLiteral("Valor<br>CMV"), QStringLiteral("p3")}};
  CabecalhoListagem(r, QStringLiteral("Relatório de Giro de Estoque"),
                    {{QStringLiteral("Filial:"), EditFilial->Text()}, {QStringLiteral("Período:"), TextoPeriodo()}},
                    colunas);
  // The span must equal the column count, which is 8, or 10 with the value columns, so the rule
  // covers the whole row.
  const TCelula separador = TCelula(THtml{QStringLiteral("<hr>")}).Abrange(valores ? 10 : 8).Classe({});
  ConsultaGiroEstoque2(Banco(), f, valores, [&](const TLinhaGiroEstoque2& l) {
    const TFigurasGiro& g = l.Figuras;
    QList<TCelula> c;
    if (l.Tipo == TTipoLinha::Total) {
      r.Linha({separador}, TTipoLinha::Separador);
      // Spans the three text columns (product, complement, size) so that the figures line up under
      // their headings.
      c = {TCelula(QStringLiteral("Totais:"), QStringLiteral("align=center")).Abrange(3).Classe({}).NaLinhaSeguinte(),
           Quantidade(g.EstoqueInicial),
           Movimento(g.Compras),
           Movimento(g.Vendas),
           Movimento(g.Outros),
           Quantidade(g.EstoqueFinal)};
    } else {
      // Only a group's first item shows the description with its reference and the complement. Its
      // following sizes show blanks there.
      if (l.NovoGrupo) {
        r.Linha({separador}, TTipoLinha::Separador);
        c = {TCelula(l.Descri + QStringLiteral(" (") + l.Refer + QLatin1Char(')')).NaLinhaSeguinte(), l.Comple};
      } else {
        c = {TCelula(THtml{QStringLiteral("&nbsp;")}).NaLinhaSeguinte(), THtml{QStringLiteral("&nbsp;")}};
      }
      c << TCelula(l.Tam).NaLinhaSeguinte() << Quantidade(g.EstoqueInicial) << QuantidadeSimples(g.Compras)
        << Movimento(g.Vendas) << Movimento(g.Outros) << Quantidade(g.EstoqueFinal);
    }
    // Appended to both detail and total rows, so every row keeps the width the header declared.
    if (valores) c << TCelula(Dinheiro(l.ValorVenda)).NaLinhaSeguinte() << Dinheiro(l.ValorCusto);
    r.Linha(c, l.Tipo);
  });
  FechaListagem(r);
}
