/*
 * Builds the turnover-by-reference listing. SqlGiroEstoque5 unions three per-goods subqueries:
 * current stock from qtest, movements of tipmov 11 in the period, and sales in the period. Each
 * subquery fills the others' columns with zeros, and the outer query sums them per goods after
 * joining mercad and applying the filters. ConsultaGiroEstoque5 drops rows whose five figures are
 * all zero, totals the rest and sends the total last. TFormGiroEstoque5 checks the period and
 * server, then renders each row and the total as HTML cells.
 */
#include "stock_reports/UnitGiroEstoque5.h"
#include "shared/FiltrosRelatorio.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/DescricaoMercadoria.h"
#include "shell/UnitBib.h"
#include "vcl/StdCtrls.h"

TSql SqlGiroEstoque5(const TFiltroEstoque& f) {
  // With a branch chosen, every part is limited to :FILIAL; otherwise only the branch group of the
  // filter applies.
  const bool filial = f.Filial.has_value();
  TSql sql;
  sql << QStringLiteral("select u1_codmer, max(me.marca) marca, max(me.refer) refer, max(me.descri) descri, max(me.ultrec) ultrec,")
      << QStringLiteral("  sum(es1_estatu) qtdest, sum(mv1_qtdrec) qtdrec, sum(mv1_valrec) valrec,")
      << QStringLiteral("sum(mv3_qtdven) qtdven, sum(mv3_valven) valven")
      << QStringLiteral("from (")
      << QStringLiteral("select itx.codmer u1_codmer, sum(esx.estatu) es1_estatu, 0 mv1_qtdrec, 0 mv1_valrec,")
      << QStringLiteral("  0 mv3_qtdven, 0 mv3_valven")
      << QStringLiteral("from qtest esx")
      << QStringLiteral("join itens itx on itx.codite = esx.codite");
  // The 1 = 1 gives the appended group restriction a where clause to join. With no branch and an
  // empty group, stock from every branch is counted.
  if (filial) sql << QStringLiteral("  where esx.loja = :FILIAL");
  else if (!f.FiliaisGrupo.isEmpty()) sql << QStringLiteral("  where 1 = 1") + RestricaoGrupoSql(QStringLiteral("esx.loja"), f.FiliaisGrupo);
  // union all keeps every part's row, and the outer sums merge them. For example, goods 7 with
  // stock 5 and 3 received gives rows (5, 0, …) and (0, 3, …), which sum to stock 5 and received
  // 3.
  sql << QStringLiteral("group by 1")
      << QStringLiteral("union all")
      << QStringLiteral("select it1.codmer u1_codmer, 0 es1_estatu, sum(mv1.qtde) mv1_qtdrec, sum(mv1.valuni * mv1.qtde) mv1_valrec,")
      << QStringLiteral("  0 mv3_qtdven, 0 mv3_valven")
      << QStringLiteral("from movest mv1")
      << QStringLiteral("join itens it1 on it1.codite = mv1.codite")
      << QStringLiteral("where mv1.tipmov = 11")
      << QStringLiteral("and mv1.data >= :INI")
      << QStringLiteral("and mv1.data <= :FIM");
  if (filial) sql << QStringLiteral("  and mv1.filial = :FILIAL");
  sql.Filiais(QStringLiteral("mv1.filial"), f.FiliaisGrupo);
  sql << QStringLiteral("group by 1")
      << QStringLiteral("union all")
      << QStringLiteral("select it3.codmer u1_codmer, 0 es1_estatu, 0 mv1_qtdrec, 0 mv1_valrec,")
      << QStringLiteral("sum(mv3.qtde) mv3_qtdven, sum(mv3.pretot) mv3_valven")
      << QStringLiteral("from mercvend mv3")
      << QStringLiteral("join vendas v3 on v3.nrseq = mv3.nrseq")
      << QStringLiteral("join itens it3 on it3.codite = mv3.codite")
      << QStringLiteral("where v3.situac is null")
      << QStringLiteral("and v3.data >= :INI")
      << QStringLiteral("and v3.data <= :FIM");
  if (filial) sql << QStringLiteral("  and v3.filial = :FILIAL");
  sql.Filiais(QStringLiteral("v3.filial"), f.FiliaisGrupo);
  sql << QStringLiteral("group by 1")
      << QStringLiteral(") u1")
      << QStringLiteral("join mercad me on me.codmer = u1.u1_codmer")
      << QStringLiteral("where me.codmer > 0");
  // These filters act on mercad after the union, so the inner parts compute every goods before the
  // filtering.
  sql.Codigo(QStringLiteral("me.marca"), f.Marca).Codigo(QStringLiteral("me.grupo"), f.Grupo);
  sql.Igual(QStringLiteral("me.refer"), f.Referencia, f.ParteReferencia);
  sql.Contem(QStringLiteral("me.descri"), f.Descricao);
  // The final rows, one per goods, are ordered by brand and then reference.
  sql << QStringLiteral("group by 1") << QStringLiteral("order by 2, 3");
  // INI and FIM serve both movement parts. FILIAL is bound only when chosen, which is exactly when
  // the text contains it.
  sql.Param(QStringLiteral("INI"), f.Inicio).Param(QStringLiteral("FIM"), f.Fim);
  if (filial) sql.Param(QStringLiteral("FILIAL"), *f.Filial);
  return sql;
}

void ConsultaGiroEstoque5(TIBDatabase* banco, const TFiltroEstoque& f, const TSaida<TLinhaGiroEstoque5>& saida) {
  const TSql sql = SqlGiroEstoque5(f);
  TConsulta q(banco, sql);
  const int codmer = q.Coluna(QStringLiteral("U1_CODMER")), marca = q.Coluna(QStringLiteral("MARCA")),
            refer = q.Coluna(QStringLiteral("REFER")), descri = q.Coluna(QStringLiteral("DESCRI")),
            ultrec = q.Coluna(QStringLiteral("ULTREC")), qtdest = q.Coluna(QStringLiteral("QTDEST")),
            qtdrec = q.Coluna(QStringLiteral("QTDREC")), valrec = q.Coluna(QStringLiteral("VALREC")),
            qtdven = q.Coluna(QStringLiteral("QTDVEN")), valven = q.Coluna(QStringLiteral("VALVEN"));
  TLinhaGiroEstoque5 total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaGiroEstoque5 l;
    l.QtdRec = q.Quantidade(qtdrec);
    l.ValRec = q.Dinheiro(valrec);
    l.QtdVen = q.Quantidade(qtdven);
    l.ValVen = q.Dinheiro(valven);
    l.QtdEst = q.Quantidade(qtdest);
    const Currency zero;
    // A goods is left out only when all five figures are zero; it then adds nothing to the total.
    if (l.QtdRec == zero && l.ValRec == zero && l.QtdVen == zero && l.ValVen == zero && l.QtdEst == zero) continue;
    l.CodMer = q.Inteiro(codmer);
    l.Marca = q.Inteiro(marca);
    l.Refer = q.Texto(refer);
    l.Descri = q.Texto(descri);
    l.UltRec = q.Data(ultrec);
    total.QtdRec += l.QtdRec;
    total.ValRec += l.ValRec;
    total.QtdVen += l.QtdVen;
    total.ValVen += l.ValVen;
    total.QtdEst += l.QtdEst;
    saida(l);
  }
  // The total row is always sent, with zeros when nothing was kept.
  saida(total);
}

TFormGiroEstoque5::TFormGiroEstoque5(TComponent* Owner)
    : TFormRelatorioEstoque(Owner, QStringLiteral("FormGiroEstoque5"), QStringLiteral("Giro do Estoque por Referência")) {
  FilialVazia();
  Filial();
  Grupo();
  Marca();
  Descricao();
  Periodo();
  Referencia(true);
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"), QStringLiteral("GiroEstoque5"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormGiroEstoque5::Escreve(TRelatorioHtml& r) {
  const TFiltroEstoque f = Filtro();
  PeriodoObrigatorio(f);
  if (!ServidorAtende(Banco(), QStringLiteral("2.1.1"))) {
    Mensagem(QStringLiteral("Providencie a atualização do Firebird no servidor\npara tornar essa consulta mais rápida!"), 48);
    Abort();
  }
  const TInsercoesDescricao insercoes = TInsercoesDescricao::SoReferencia();
  CabecalhoListagem(r, QStringLiteral("Relatório de Giro de Estoque por Referência"),
                    {{QStringLiteral("Filial:"), EditFilial->Text()}, {QStringLiteral("Período:"), TextoPeriodo()}},
                    {{{QStringLiteral("Descrição"), QString()},
                      {QStringLiteral("Dt.Últ.<br>Receb."), QString()},
                      {QStringLiteral("Qtde<br>Comprada"), QStringLiteral("p3")},
                      {QStringLiteral("Valor<br>Comprado"), QStringLiteral("p3")},
                      {QStringLiteral("Qtde<br>Vendida"), QStringLiteral("p3")},
                      {QStringLiteral("Valor<br>Vendido"), QStringLiteral("p3")},
                      {QStringLiteral("Qtde<br>Atual"), QStringLiteral("p3")}}});
  ConsultaGiroEstoque5(Banco(), f, [&](const TLinhaGiroEstoque5& l) {
    // The five figure cells are built once and serve both the data row and the total row.
    const QList<TCelula> figuras{Quantidade(l.QtdRec), Dinheiro(l.ValRec), Quantidade(l.QtdVen), Dinheiro(l.ValVen),
                                 Quantidade(l.QtdEst)};
    if (l.Tipo == TTipoLinha::Total) {
      // The separator spans the table's seven columns.
      r.Linha({TCelula(THtml{QStringLiteral("<hr>")}).Abrange(7).Classe({})}, TTipoLinha::Separador);
      // "Totais:" spans the description and last-receipt columns so the five figures line up under
      // their headers.
      r.Linha(QList<TCelula>{TCelula(QStringLiteral("Totais:"), QStringLiteral("align=center"))
                                 .Abrange(2)
                                 .Classe({})
                                 .NaLinhaSeguinte()} +
                  figuras,
              l.Tipo);
      return;
    }
    // No complement is passed; the description is built from text, brand and reference only.
    const QString descricao = DescricaoMercadoria(l.Descri, QString(), l.Marca, l.Refer, insercoes);
    r.Linha(QList<TCelula>{descricao, TCelula::Data(l.UltRec)} + figuras, l.Tipo);
  });
  FechaListagem(r);
}
