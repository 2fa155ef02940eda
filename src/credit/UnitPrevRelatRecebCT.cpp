/*
 * Projects the instalments of outside-credit contracts that fall due in a period. No instalment
 * rows are read. ConsultaPrevRecebCT reads the sales, splits each contract value with
 * ParcelaCrediarioTerceirizado, and emits one row per instalment inside the period, followed by
 * one total row. The form refuses a filter without a start date. It writes the rows into an HTML
 * table that is opened lazily on the first row and closed at the total row, which always comes
 * last.
 */
#include "credit/UnitPrevRelatRecebCT.h"
#include "jvcl/JvToolEdit.h"
#include "shared/UnitBibHelpers.h"
#include <algorithm>

Currency ParcelaCrediarioTerceirizado(const Currency& valor, int n, int k) {
  // A count of 0 or a negative count is treated as 1, which keeps the division below away from
  // zero.
  n = std::max(n, 1);
  const qint64 centavos = valor.Raw() / 100;  // the stored value has two decimals
  // Adding n to twice the cents before dividing by 2n rounds the half-cent away from zero.
  // Example: 100.00 in 3 gives (20000+3)/6 = 3333 cents for each instalment. Example: 100.01 in 2
  // gives (20002+2)/4 = 5001 cents.
  const qint64 base = (2 * centavos + (centavos >= 0 ? n : -n)) / (2 * n);  // half away from zero
  // The last instalment takes the remainder. For 100.00 in 3 this is 10000 - 2·3333 = 3334 cents,
  // so the instalments are 33.33, 33.33 and 33.34. For 100.01 in 2 the last one is 5000 cents.
  const qint64 parcela = k == n ? centavos - base * (n - 1) : base;
  return Currency::FromRaw(parcela * 100);
}

void ConsultaPrevRecebCT(TIBDatabase* banco, const TFiltroCT& f, const TSaida<TLinhaPrevRecebCT>& saida) {
  TConsulta q(banco, QStringLiteral("select vendas.data, vendas.codcli, clientes.nome, vendas.nrcontrat, vendas.pagcreter, "
                                    "vendas.qtdparct from vendas left join clientes on clientes.codigo = vendas.codcli"
                                    " where vendas.data < :DATAFIM and vendas.situac is null and vendas.empcred = :EMPCRED") +
                         CondicoesCT(f, QStringLiteral("vendas.")) + QStringLiteral(" order by vendas.nrseq"));
  q.Param(QStringLiteral("DATAFIM"), f.DataFim);
  ParametrosCT(q, f);
  TLinhaPrevRecebCT total;
  total.Tipo = TTipoLinha::Total;
  // Counts every sale that is read, including sales with no instalment inside the period;
  // EscreveCorpo uses this count to decide whether to write the table.
  q.ParaCada([&](const TConsulta& c) {
    ++total.Vendas;
    TLinhaPrevRecebCT l;
    l.Data = c.Data(0);
    l.CodCli = c.Inteiro(1);
    l.Nome = c.Texto(2);
    l.Contrato = c.Texto(3).trimmed();
    l.ValorContrato = c.Dinheiro(4);
    // A sale with a count of 0 or less gets one instalment of the whole value, due one month after
    // the sale.
    l.Parcelas = std::max(c.Inteiro(5), 1);
    for (int k = 1; k <= l.Parcelas; ++k) {
      l.Vencimento = l.Data.addMonths(k);  // a day missing from the month falls on its last day
      // The query only limits sales to dates before the period's end, so instalments falling
      // before DataIni or after DataFim are skipped here.
      if (l.Vencimento < f.DataIni || l.Vencimento > f.DataFim) continue;
      l.Parcela = k;
      // Always split with the full count, so instalment k has the same value whether or not its
      // siblings fall inside the period.
      l.ValorParcela = ParcelaCrediarioTerceirizado(l.ValorContrato, l.Parcelas, k);
      total.ValorParcela += l.ValorParcela;
      saida(l);
    }
  });
  // The total row is sent even when no sale was read; its Vendas is then 0.
  saida(total);
}

TFormRelatPrevRecebCT::TFormRelatPrevRecebCT(TComponent* Owner)
    : TFormRelatorioCT(Owner, QStringLiteral("FormRelatPrevRecebCT"),
                       QStringLiteral("Relatório de Previsão de Recebimentos de Crediário Terceirizado"),
                       QStringLiteral("RelatPrevRecebCT"),
                       QStringLiteral("Relatório de Previsão de Recebimentos de Crediário Terceirizado"), false) {
  // Wide enough for the whole title in the title bar.
  setMinimumWidth(560);
}

// The instalments are placed between the two dates: both must be given.
void TFormRelatPrevRecebCT::ConfereFiltro(const TFiltroCT& f) {
  // A valid start date lets the report go on; otherwise the message is shown, the field is focused
  // and Abort() is called.
  if (f.DataIni.isValid()) return;
  Mensagem(QStringLiteral("Informe a data inicial do período!"), 64);
  EditDatIni->SetFocus();
  Abort();
}

// The table follows only when sales were read (even if none has an
// instalment in the period).
void TFormRelatPrevRecebCT::EscreveCorpo(TRelatorioHtml& r, const TFiltroCT& f) {
  // abre writes the table's header the first time any row needs it and does nothing on later
  // calls.
  bool aberta = false;
  auto abre = [&] {
    if (aberta) return;
    const QString p3 = QStringLiteral("p3"), p3c = QStringLiteral("p3c");
    // Eight columns. The "Cliente" heading spans two of them: the customer code and the name.
    r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"),
                            .Colunas = {{{}, p3c}, {{}, p3c}, {{}, p3}, {}, {{}, p3}, {{}, p3}, {{}, p3c}, {{}, p3c}}});
    r.LinhaNaCor(QStringLiteral("E0F0C0"),
                 {TCelula(QStringLiteral("Dt.Contrato")).NaLinhaSeguinte(), QStringLiteral("Dt.Vencto"),
                  TCelula(QStringLiteral("Cliente")).Classe(QString()).Abrange(2), QStringLiteral("Vl.Contrato"),
                  QStringLiteral("Vl.Parcela"), QStringLiteral("Contrato"), QStringLiteral("Parcela")});
    // Restarts the alternating row colours, so the first data row after the header starts the
    // pattern.
    r.ReiniciaAlternancia();
    aberta = true;
  };
  ConsultaPrevRecebCT(Banco(), f, [&](const TLinhaPrevRecebCT& l) {
    if (l.Tipo == TTipoLinha::Total) {
      // With no sales read, nothing is written at all. With sales read but no instalment in the
      // period, the table is opened here and holds only the header and a total of 0.
      if (l.Vendas == 0) return;
      abre();
      r.LinhaAlternada({TCelula::Espaco().Classe(QString()), TCelula(QStringLiteral("TOTAL:")).Classe(QString()),
                        TCelula::Dinheiro(l.ValorParcela)});
      // The table is closed only at the total row, because that row is always the last one sent.
      r.FechaTabela();
      return;
    }
    abre();
    r.LinhaAlternada({TCelula::Data(l.Data), TCelula::Data(l.Vencimento), QString::number(l.CodCli), l.Nome,
                      TCelula::Dinheiro(l.ValorContrato), TCelula::Dinheiro(l.ValorParcela), l.Contrato,
                      QStringLiteral("%1/%2").arg(l.Parcela).arg(l.Parcelas)});
  });
}
