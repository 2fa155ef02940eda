/*
 * Builds the per-branch turnover listing. ConsultaGiroEstoque3 runs one grouped query over the
 * per-branch turnover table, joined to items, goods and size tables, and drops rows whose figures
 * report no movement. It marks where each goods/complement group starts, adds each kept row into a
 * total, and hands every row and then that total to a callback. TFormGiroEstoque3 lays out the
 * filters and two options. Its Escreve checks the period and the server, writes the header, and
 * turns each callback row into HTML cells, with separators or blanked description cells between
 * groups.
 */
#include "stock_reports/UnitGiroEstoque3.h"
#include "jvcl/JvToolEdit.h"
#include "shell/UnitBib.h"
#include "vcl/StdCtrls.h"

void ConsultaGiroEstoque3(TIBDatabase* banco, const TFiltroEstoque& f, const TSaida<TLinhaGiroEstoque3>& saida) {
  // PorFilial keeps each branch apart and no single branch is chosen, so the group of branches
  // from the filter is all that narrows them; sales values are not asked for.
  const TOpcoesGiro o{.PorFilial = true, .ValoresVenda = false, .Filial = std::nullopt, .FiliaisGrupo = f.FiliaisGrupo};
  TSql sql;
  sql << QStringLiteral("select upper(me2.descri) descrix, me2.codmer, it2.comple, ts.seq, un.codite, un.filial,")
      << QStringLiteral("max(me2.refer) refer, max(me2.descri) descri, max(it2.tam) tam, max(it2.codbar) codbar,")
      << QStringLiteral("max(me2.precus) precus, max(me2.preven) preven,")
      << QStringLiteral("sum(un.estatu) testatu, sum(un.vendas) vendas, sum(un.compras) compras,")
      << QStringLiteral("sum(un.movim2) movim2, sum(un.movim1) movim1")
      << QStringLiteral("from ") + TabelaGiro(o)
      << QStringLiteral("join ITENS it2 on it2.codite = un.codite")
      << QStringLiteral("join MERCAD me2 on me2.codmer = it2.codmer")
      << QStringLiteral("left join TAMANHOS ts on ts.codigo = me2.tabtam and ts.tamanho = it2.tam")
      << QStringLiteral("where me2.codmer > 0");
  sql.Codigo(QStringLiteral("me2.marca"), f.Marca).Codigo(QStringLiteral("me2.grupo"), f.Grupo);
  sql.Contem(QStringLiteral("me2.descri"), f.Descricao);
  // The six grouping columns are uppercased description, goods, complement, size sequence, item
  // and branch, so each item in each branch is one row. The max() columns hold one value per goods
  // or item, so taking max only carries them through the grouping. Ordering by the uppercased
  // description keeps names that differ only in case together.
  sql << QStringLiteral("group by 1, 2, 3, 4, 5, 6") << QStringLiteral("order by 1, 2, 3, 4, 5, 6");
  LigaGiro(sql, f, o);

  TConsulta q(banco, sql);
  // Column indexes are looked up once, before the loop, and reused for every row.
  const int codmer = q.Coluna(QStringLiteral("CODMER")), comple = q.Coluna(QStringLiteral("COMPLE")),
            filial = q.Coluna(QStringLiteral("FILIAL")), descri = q.Coluna(QStringLiteral("DESCRI")),
            refer = q.Coluna(QStringLiteral("REFER")), tam = q.Coluna(QStringLiteral("TAM")),
            codbar = q.Coluna(QStringLiteral("CODBAR")), precus = q.Coluna(QStringLiteral("PRECUS")),
            preven = q.Coluna(QStringLiteral("PREVEN")), testatu = q.Coluna(QStringLiteral("TESTATU")),
            vendas = q.Coluna(QStringLiteral("VENDAS")), compras = q.Coluna(QStringLiteral("COMPRAS")),
            movim2 = q.Coluna(QStringLiteral("MOVIM2")), movim1 = q.Coluna(QStringLiteral("MOVIM1"));
  TLinhaGiroEstoque3 total;
  total.Tipo = TTipoLinha::Total;
  // The last goods and complement handed out are tracked for NovoGrupo; primeira makes the very
  // first kept row start a group whatever it holds.
  bool primeira = true;
  int ultimoCodMer = 0;
  QString ultimoComple;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaGiroEstoque3 l;
    l.Figuras = TFigurasGiro::De(q.Dinheiro(testatu), q.Dinheiro(vendas), q.Dinheiro(compras), q.Dinheiro(movim2),
                                 q.Dinheiro(movim1));
    // A row with no movement is dropped before any other field is read, and it adds nothing to the
    // total.
    if (!l.Figuras.Movimento()) continue;
    l.CodMer = q.Inteiro(codmer);
    l.Filial = q.Inteiro(filial);
    l.Comple = q.Texto(comple);
    l.Descri = q.Texto(descri);
    l.Refer = q.Texto(refer);
    l.Tam = q.Texto(tam);
    l.CodBar = q.Texto(codbar);
    l.PrecoCusto = q.Dinheiro(precus);
    l.PrecoVenda = q.Dinheiro(preven);
    // The comparison is with the last row handed out, not the last one read. For example, goods 10
    // with complement "AZ" in branch 1 and then branch 2 gives true and then false. Goods 11 next
    // gives true again.
    l.NovoGrupo = primeira || l.CodMer != ultimoCodMer || l.Comple != ultimoComple;
    primeira = false;
    ultimoCodMer = l.CodMer;
    ultimoComple = l.Comple;
    total.Figuras += l.Figuras;
    saida(l);
  }
  // The total row is always sent, with zero figures when no row was kept.
  saida(total);
}

TFormGiroEstoque3::TFormGiroEstoque3(TComponent* Owner)
    : TFormRelatorioEstoque(Owner, QStringLiteral("FormGiroEstoque3"),
                            QStringLiteral("Relatório de Giro do Estoque por Filial")) {
  Grupo();
  Marca();
  Descricao();
  Periodo();
  CheckBox1 = Opcao(QStringLiteral("CheckBox1"), QStringLiteral("Incluir preço de custo e de venda."));
  CheckBoxRepetir = Opcao(QStringLiteral("CheckBoxRepetir"), QStringLiteral("Repetir descrição da mercadoria quando igual."));
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"), QStringLiteral("GiroEstoque2"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormGiroEstoque3::Escreve(TRelatorioHtml& r) {
  const TFiltroEstoque f = Filtro();
  PeriodoObrigatorio(f);
  // On an older server the message is shown and Abort ends Escreve before anything is written.
  if (!ServidorAtende(Banco(), QStringLiteral("2.1.1"))) {
    Mensagem(QStringLiteral("Providencie a atualização do Firebird no servidor!"), 48);
    Abort();
  }
  const bool precos = CheckBox1->Checked();
  const bool repetir = CheckBoxRepetir->Checked();
  QList<QList<TColuna>> colunas{{{QStringLiteral("Produto"), QString()},
                                 {QStringLiteral("Complemento"), QString()},
                                 {QStringLiteral("C.B."), QStringLiteral("p3c")},
                                 {QStringLiteral("Tam"), QStringLiteral("p3c")},
                                 {QStringLiteral("Filial"), QStringLiteral("p3c")},
                                 {QStringLiteral("Estoque<br>Inicial"), QStringLiteral("p3")},
                                 {QStringLiteral("Compras"), QStringLiteral("p3")},
                                 {QStringLiteral("Vendas"), QStringLiteral("p3")},
                                 {QStringLiteral("Outros<br>Movim."), QStringLiteral("p3")},
                                 {QStringLiteral("Estoque<br>Final"), QStringLiteral("p3")}}};
  // The two price columns make twelve columns instead of ten; the separator span below follows the
  // same choice.
  if (precos)
    colunas << QList<TColuna>{{QStringLiteral("Preço<br>Custo"), QStringLiteral("p3")},
                              {QStringLiteral("Preço<br>Venda"), QStringLiteral("p3")}};
  CabecalhoListagem(r, QStringLiteral("Relatório de Giro de Estoque por Filial"),
                    {{QStringLiteral("Período:"), TextoPeriodo()}}, colunas);
  // One separator cell built once and reused; it spans every column, 12 with prices and 10
  // without.
  const TCelula separador = TCelula(THtml{QStringLiteral("<hr>")}).Abrange(precos ? 12 : 10).Classe({});
  ConsultaGiroEstoque3(Banco(), f, [&](const TLinhaGiroEstoque3& l) {
    const TFigurasGiro& g = l.Figuras;
    if (l.Tipo == TTipoLinha::Total) {
      r.Linha({separador}, TTipoLinha::Separador);
      // "Totais:" spans the five text columns (Produto to Filial) so the five figures sit under
      // their headers; the price columns stay empty on the total row.
      r.Linha({TCelula(QStringLiteral("Totais:"), QStringLiteral("align=center")).Abrange(5).Classe({}).NaLinhaSeguinte(),
               Quantidade(g.EstoqueInicial), Movimento(g.Compras), Movimento(g.Vendas), Movimento(g.Outros),
               Quantidade(g.EstoqueFinal)},
              l.Tipo);
      return;
    }
    // Without repetition a rule line marks each new goods/complement group. With repetition, every
    // row carries its own description instead.
    if (l.NovoGrupo && !repetir) r.Linha({separador}, TTipoLinha::Separador);
    QList<TCelula> c;
    if (l.NovoGrupo || repetir)
      c << TCelula(l.Descri + QStringLiteral(" (") + l.Refer + QLatin1Char(')')).NaLinhaSeguinte() << l.Comple;
    else
      c << TCelula(THtml{QStringLiteral("&nbsp;")}).NaLinhaSeguinte() << THtml{QStringLiteral("&nbsp;")};
    c << TCelula(l.CodBar).NaLinhaSeguinte() << l.Tam << QString::number(l.Filial) << Quantidade(g.EstoqueInicial)
      << QuantidadeSimples(g.Compras) << Movimento(g.Vendas) << Movimento(g.Outros) << Quantidade(g.EstoqueFinal);
    if (precos) c << TCelula(Dinheiro(l.PrecoCusto)).NaLinhaSeguinte() << Dinheiro(l.PrecoVenda);
    r.Linha(c, l.Tipo);
  });
  FechaListagem(r);
}
