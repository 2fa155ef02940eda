/*
 * Lists the cash-register entries that paid an outside credit company's instalments in a period,
 * and writes them as an HTML table. ConsultaRecebCT runs the query and hands each row, then one
 * total row, to a callback. EscreveCorpo consumes that stream to build the table, so the query and
 * the layout meet only through TLinhaRecebCT.
 */
#include "credit/UnitRelatRecebCT.h"

void ConsultaRecebCT(TIBDatabase* banco, const TFiltroCT& f, const TSaida<TLinhaRecebCT>& saida) {
  // The table has no alias, so CondicoesCT gets an empty prefix. Its conditions follow the period
  // and company, and "order by nrseq" is appended last so that it ends the statement.
  TConsulta q(banco, QStringLiteral("select data, hora, descri, valor, valor_chevis, valor_chepre, nrcontrat, parcela "
                                    "from entradascxa where data >= :DATAINI and data <= :DATAFIM and empcred = :EMPCRED") +
                         CondicoesCT(f, QString()) + QStringLiteral(" order by nrseq"));
  // Only the two dates are bound here; ParametrosCT is then called with the same filter that
  // CondicoesCT was given.
  q.Param(QStringLiteral("DATAINI"), f.DataIni).Param(QStringLiteral("DATAFIM"), f.DataFim);
  ParametrosCT(q, f);
  TLinhaRecebCT total;
  total.Tipo = TTipoLinha::Total;
  q.ParaCada([&](const TConsulta& l) {
    // The select columns map out of order: descri (2) goes to Descricao, nrcontrat (6) is trimmed
    // into Contrato, and parcela (7) is left empty when NULL. Valor adds cash, on-sight cheques
    // and post-dated cheques, so 50 + 30 + 20 gives 100.
    const TLinhaRecebCT e{TTipoLinha::Dados, l.Data(0), l.Hora(1), l.Texto(2), l.Texto(6).trimmed(),
                          l.Nulo(7) ? QString() : QString::number(l.Inteiro(7)),
                          l.Dinheiro(3) + l.Dinheiro(4) + l.Dinheiro(5)};
    total.Valor += e.Valor;
    saida(e);
  });
  // The total row is sent even when no rows came, and then its Valor is zero.
  saida(total);
}

TFormRelatRecebCT::TFormRelatRecebCT(TComponent* Owner)
    : TFormRelatorioCT(Owner, QStringLiteral("FormRelatRecebCT"),
                       QStringLiteral("Relatório de Recebimentos de Crediário Terceirizado"), QStringLiteral("RelatRecebCT"),
                       QStringLiteral("Relatório de Recebimentos de Crediário Terceirizado"), true) {
  // Wide enough for the whole title in the title bar.
  setMinimumWidth(480);
}

// With no entry, the page holds the heading alone.
void TFormRelatRecebCT::EscreveCorpo(TRelatorioHtml& r, const TFiltroCT& f) {
  // The table is opened lazily on the first data row, so a period without entries writes no table
  // at all.
  bool aberta = false;
  ConsultaRecebCT(Banco(), f, [&](const TLinhaRecebCT& l) {
    if (l.Tipo == TTipoLinha::Total) {
      // With no entry, no table was opened, so the total is dropped rather than written outside a
      // table.
      if (!aberta) return;
      r.LinhaAlternada({TCelula::Espaco().Classe(QString()), QStringLiteral("TOTAL:"), TCelula::Dinheiro(l.Valor)});
      r.FechaTabela();
      return;
    }
    if (!aberta) {
      r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"),
                              .Colunas = {{{}, QStringLiteral("p3c")}, {}, {{}, QStringLiteral("p3")}, {}, {}}});
      r.LinhaNaCor(QStringLiteral("E0F0C0"), {TCelula(QStringLiteral("Data / Hora")).NaLinhaSeguinte(), QStringLiteral("Descrição"),
                                              QStringLiteral("Valor"), QStringLiteral("Contrato"), QStringLiteral("Parcela")});
      r.ReiniciaAlternancia();
      aberta = true;
    }
    r.LinhaAlternada({l.Data.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char(' ') + l.Hora.toString(QStringLiteral("hh:mm:ss")),
                      l.Descricao, TCelula::Dinheiro(l.Valor), TCelula(l.Contrato).NaLinhaSeguinte(), l.Parcela});
  });
}
