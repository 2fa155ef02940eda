/*
 * Works out sellers' commissions from the sold items of qualifying sales and hands the rows of one
 * of three reports to a callback. BaseItem gives each item's base, PorForma splits it into cash
 * and term columns, and Condicao and Parametros build the shared where clause and bind the
 * parameters it names under the same tests, so the two must change together. Resumo and Grupo sum
 * per seller and pass through Ranking, which orders by commission and ends with the grand total.
 * Detalhado streams each item through three control breaks, then the total.
 */
#include "sales_reports/ConsultaComissoes.h"
#include "shared/Dinheiro.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/Quebras.h"
#include <algorithm>
#include <vector>

namespace {

// The base of an item. A NULL factor is worked out as the sales reports do;
// NULL voucher columns count as 0. The voucher quotient is left to the
// database's decimal arithmetic (four decimals), as the sellers' figures
// have always been worked out.
QString BaseItem() {
  return QStringLiteral("mv.pretot*") + FatorVendaSql(QStringLiteral("v")) +
         QStringLiteral("*((v.valliq+coalesce(v.valvaltroger,0)-coalesce(v.pagvaltro,0))/v.valliq)");
}

QString PorForma(const QString& expressao, bool vista) {
  // A sale whose payment form is 'AVista' puts the expression in the cash column and 0 in the term
  // one. Any other form, NULL included, does the reverse, so each item's base lands in exactly one
  // of the two sums.
  return vista ? QStringLiteral("case v.forpag when 'AVista' then ") + expressao + QStringLiteral(" else 0 end")
               : QStringLiteral("case v.forpag when 'AVista' then 0 else ") + expressao + QStringLiteral(" end");
}

QString Condicao(const TFiltroComissoes& f) {
  // Sales with a zero net value are left out because BaseItem divides by v.valliq.
  QString sql = QStringLiteral("where v.data >= :DATAINI\nand v.data <= :DATAFIM\nand v.valbru <> 0\nand v.valliq <> 0\n"
                               "and v.situac is null\n");
  if (!f.VendedoresUsuario.isEmpty())
    sql += QStringLiteral("and ',' || cast(:VENDEDORES as varchar(1000)) || ',' containing ',' || rtrim(mv.vended) || ','\n");
  if (f.SomenteCupomFiscal) sql += QStringLiteral("and coalesce(v.nrcf,0) > 0\n");
  // A chosen branch replaces the user's group restriction rather than adding to it.
  if (f.Filial) sql += QStringLiteral("and v.filial = :FILIAL\n");
  else if (!f.FiliaisGrupo.isEmpty()) sql += CondicaoFiliais(QStringLiteral("v.filial"), f.FiliaisGrupo) + QLatin1Char('\n');
  if (f.ExcluiFuncionarios) sql += QStringLiteral("and coalesce(c.funcionario,'N') <> 'S'\n");
  // Parametros skips :VENDED under the same test, so the statement and its parameters stay in step
  // in the group mode.
  if (!f.Vendedor.isEmpty() && f.Modo != TModoComissoes::Grupo) sql += QStringLiteral("and mv.vended = :VENDED\n");
  return sql;
}

void Parametros(TConsulta& q, const TFiltroComissoes& f) {
  q.Param(QStringLiteral("DATAINI"), f.Inicio).Param(QStringLiteral("DATAFIM"), f.Fim);
  if (!f.VendedoresUsuario.isEmpty()) q.Param(QStringLiteral("VENDEDORES"), f.VendedoresUsuario);
  if (f.Filial) q.Param(QStringLiteral("FILIAL"), *f.Filial);
  if (!f.Vendedor.isEmpty() && f.Modo != TModoComissoes::Grupo) q.Param(QStringLiteral("VENDED"), f.Vendedor);
}

void Soma(TLinhaComissao& a, const TLinhaComissao& l) {
  a.Vista += l.Vista;
  a.Prazo += l.Prazo;
  a.Total += l.Total;
  a.Comissao += l.Comissao;
}

// Sellers by descending commission as shown in cents; equal ones keep the
// order the database gave them.
void Ranking(TConsulta& q, const TFiltroComissoes& f, const TSaida<TLinhaComissao>& saida) {
  const bool grupo = f.Modo == TModoComissoes::Grupo;
  std::vector<std::pair<QString, TLinhaComissao>> vendedores;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaComissao l;
    l.Vendedor = q.Texto(0);
    l.Apelido = q.Texto(1);
    l.Vista = q.Dinheiro(2);
    l.Prazo = q.Dinheiro(3);
    l.Total = l.Vista + l.Prazo;
    // Grupo statements return the group-based cash and term commissions in columns 4 and 5. The
    // other modes apply the filter's two percentages to the cash and term sums.
    l.Comissao = grupo ? q.Dinheiro(4) + q.Dinheiro(5) : ComissaoDe(l.Vista, l.Prazo, f.PercVista, f.PercPrazo);
    // The sort key is 99999999 less the commission, laid out to a fixed picture, so ascending text
    // order is descending commission. A commission of 150,00 gives 99999849,00 and one of 20,00
    // gives 99999979,00, which sorts after it.
    vendedores.emplace_back(FormataValor(QStringLiteral("000000000.00"), Currency(99999999) - l.Comissao).trimmed(), l);
  }
  // stable_sort keeps equal commissions in the order the database returned them.
  std::stable_sort(vendedores.begin(), vendedores.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  TLinhaComissao total;
  total.Tipo = TTipoLinha::Total;
  for (const auto& [chave, l] : vendedores) {
    saida(l);
    Soma(total, l);
  }
  // The total goes out after every seller and is summed from the rows as they were handed on.
  saida(total);
}

void Resumo(TIBDatabase* banco, const TFiltroComissoes& f, const TSaida<TLinhaComissao>& saida) {
  const QString base = BaseItem();
  TConsulta q(banco, QStringLiteral("select mv.vended sigla, max(vdd.apelido) apelidox,\n  sum(") + PorForma(base, true) +
                         QStringLiteral(") totvis,\n  sum(") + PorForma(base, false) +
                         QStringLiteral(") totpra\nfrom mercvend mv\nleft join vendas v on v.nrseq = mv.nrseq\n"
                                        "left join vended vdd on vdd.sigla = mv.vended\n"
                                        "left join clientes c on c.codigo = v.codcli\n") +
                         Condicao(f) + QStringLiteral("group by mv.vended"));
  Parametros(q, f);
  Ranking(q, f, saida);
}

void Grupo(TIBDatabase* banco, const TFiltroComissoes& f, const TSaida<TLinhaComissao>& saida) {
  const QString base = BaseItem();
  // The group's percentage kept with its decimals (2,50 % is 0,025 of the base).
  const QString comissao = base + QStringLiteral("*(coalesce(gr.percom,0)/100.00)");
  TConsulta q(banco, QStringLiteral("select mv.vended sigla, max(vdd.apelido) apelido,\n  sum(") + PorForma(base, true) +
                         QStringLiteral(") totvis,\n  sum(") + PorForma(base, false) + QStringLiteral(") totpra,\n  sum(") +
                         PorForma(comissao, true) + QStringLiteral(") comvis,\n  sum(") + PorForma(comissao, false) +
                         QStringLiteral(") compra\nfrom mercvend mv\nleft join vendas v on v.nrseq = mv.nrseq\n"
                                        "left join vended vdd on vdd.sigla = mv.vended\n"
                                        "left join clientes c on c.codigo = v.codcli\n"
                                        "left join itens it on it.codite = mv.codite\n"
                                        "left join mercad me on me.codmer = it.codmer\n"
                                        "left join grest gr on gr.codigo = me.grupo\n") +
                         Condicao(f) + QStringLiteral("and coalesce(gr.percom,0) > 0\ngroup by mv.vended"));
  Parametros(q, f);
  Ranking(q, f, saida);
}

void Detalhado(TIBDatabase* banco, const TFiltroComissoes& f, const TSaida<TLinhaComissao>& saida) {
  const QString base = BaseItem();
  TConsulta q(banco, QStringLiteral("select mv.vended sigla,\n  (") + PorForma(base, true) + QStringLiteral(") totvis,\n  (") +
                         PorForma(base, false) +
                         QStringLiteral(") totpra,\nv.data, v.hora, v.filial, v.caixa, v.codcli, c.nome nomcli\n"
                                        "from mercvend mv\nleft join vendas v on v.nrseq = mv.nrseq\n"
                                        "left join clientes c on c.codigo = v.codcli\n") +
                         Condicao(f) + QStringLiteral("order by mv.vended, mv.nrseq, mv.item"));
  Parametros(q, f);
  // Levels: 0 the seller, 1 the seller's month, 2 the seller's day.
  TQuebras<TLinhaComissao> quebras(3, [&](int nivel, const QStringList& chaves, const TLinhaComissao& soma) {
    TLinhaComissao s = soma;
    s.Tipo = TTipoLinha::Subtotal;
    s.Nivel = nivel;
    s.Vendedor = chaves.value(0);
    s.Periodo = nivel == 0 ? QString() : chaves.value(nivel);
    saida(s);
  });
  TLinhaComissao total;
  total.Tipo = TTipoLinha::Total;
  // A NULL code comes out as empty text rather than 0.
  auto codigo = [&q](int c) { return q.Nulo(c) ? QString() : QString::number(q.Inteiro(c)); };
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaComissao l;
    l.Vendedor = q.Texto(0);
    l.Vista = q.Dinheiro(1);
    l.Prazo = q.Dinheiro(2);
    l.Total = l.Vista + l.Prazo;
    l.Comissao = ComissaoDe(l.Vista, l.Prazo, f.PercVista, f.PercPrazo);
    const QDate data = q.Data(3);
    l.Data = data.toString(QStringLiteral("dd/MM/yy"));
    l.Hora = q.Hora(4).toString(QStringLiteral("hh:mm:ss"));
    l.Filial = codigo(5);
    l.Caixa = codigo(6);
    l.CodCli = codigo(7);
    l.NomeCli = q.Texto(8).trimmed();
    // The keys are the seller, the month "MM/yyyy" and the day "dd/MM/yy". The callback's Periodo
    // takes key 1 or 2, so a level-1 subtotal shows the month and a level-2 one the day. The keys
    // go in before the item is handed on, so any subtotal written on a change of key comes out
    // ahead of the item.
    quebras.Linha({l.Vendedor, data.toString(QStringLiteral("MM/yyyy")), l.Data},
                  [&l](TLinhaComissao& s) { Soma(s, l); });
    saida(l);
    Soma(total, l);
  }
  // Fim writes the subtotals still open before the grand total goes out.
  quebras.Fim();
  saida(total);
}

}  // namespace

Currency ComissaoDe(Currency vista, Currency prazo, Currency percVista, Currency percPrazo) {
  // For example, 1000,00 cash at 3 and 500,00 term at 2 give 30,00 + 10,00 = 40,00.
  return vista * percVista / Currency(100) + prazo * percPrazo / Currency(100);
}

void ConsultaComissoes(TIBDatabase* banco, const TFiltroComissoes& f, const TSaida<TLinhaComissao>& saida) {
  // A mode outside the three writes nothing, not even a total.
  switch (f.Modo) {
    case TModoComissoes::Resumo: Resumo(banco, f, saida); break;
    case TModoComissoes::Detalhado: Detalhado(banco, f, saida); break;
    case TModoComissoes::Grupo: Grupo(banco, f, saida); break;
  }
}
