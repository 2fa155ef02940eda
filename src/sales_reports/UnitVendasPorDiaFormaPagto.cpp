/*
 * Tabulates, per day, the net sales and the part that each payment form paid.
 * ConsultaVendasPorDiaFormaPagto groups valid sales by date and streams a row per day with eleven
 * values, then a separator and a Total row. The form reads the branch and the period, and Escreve
 * prints one column per value.
 */
#include "sales_reports/UnitVendasPorDiaFormaPagto.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/UnitBibHelpers.h"

namespace {
// A NULL payment column counts as 0, also when the card's other slot is paid.
const char* const kSomas[] = {
    "sum(coalesce(v.valliq, 0)) VALVEN",
    "sum(coalesce(v.pagdinhei, 0)) DINHEIRO",
    "sum(coalesce(v.pagcheque, 0)) CHEQUE",
    "sum(coalesce(v.pagchepre, 0)) CHEQUE_PRE",
    "sum(coalesce(v.pagcardeb, 0) + coalesce(v.pagcardeb2, 0)) CARTAO_DEBITO",
    "sum(coalesce(v.pagcarcre, 0) + coalesce(v.pagcarcre2, 0)) CARTAO_CREDITO",
    "sum(coalesce(v.pagcredia, 0)) CREDIARIO",
    "sum(coalesce(v.pagconven, 0)) CONVENIO",
    "sum(coalesce(v.pagfolha, 0)) DEBITO_FOLHA",
    "sum(coalesce(v.pagcreter, 0)) CRED_TERCEI",
};
}  // namespace

void ConsultaVendasPorDiaFormaPagto(TIBDatabase* banco, const TFiltroVendas& filtro,
                                    const TSaida<TLinhaVendasDiaFormaPagto>& saida) {
  QStringList somas;
  // Column i+1 of the result holds kSomas[i], with column 0 the date. The loop below relies on
  // VALVEN coming first.
  for (const char* s : kSomas) somas << QLatin1String(s);
  TConsulta q(banco, QStringLiteral("select v.data, ") + somas.join(QStringLiteral(", ")) +
                         QStringLiteral(" from vendas v where (v.qtdite <> 0 or v.vended <> '')") + CondicaoVendas(filtro) +
                         QStringLiteral(" and v.situac is null group by v.data order by v.data"));
  ParametrosVendas(q, filtro);
  TLinhaVendasDiaFormaPagto total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaVendasDiaFormaPagto l;
    l.Data = DateToStr(q.Data(0));
    // Valores[10], the Outras column, starts at the net sales and loses each payment form read
    // into Valores[1..9]. Example: net 500.00, cash 200.00 and debit card 150.00 leave 150.00
    // under Outras.
    l.Valores[10] = q.Dinheiro(1);
    for (int i = 0; i < 10; ++i) {
      l.Valores[i] = q.Dinheiro(i + 1);
      if (i > 0) l.Valores[10] -= l.Valores[i];
    }
    saida(l);
    // The Total adds all eleven values, Outras included, so its Outras equals the net total minus
    // the payment totals.
    for (size_t i = 0; i < total.Valores.size(); ++i) total.Valores[i] += l.Valores[i];
  }
  // The separator and Total rows are emitted even when no day has sales.
  saida(TLinhaVendasDiaFormaPagto{TTipoLinha::Separador, {}, {}});
  saida(total);
}

TFormVendasPorDiaFormaPagto::TFormVendasPorDiaFormaPagto(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormVendasPorDiaFormaPagto"), QStringLiteral("Vendas por Dia e Forma de Pagamento")) {
  Filial();
  FilialDaEstacao = false;  // every branch unless told
  Periodo();
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"), QStringLiteral("VendasDiariasPorLoja"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormVendasPorDiaFormaPagto::Escreve(TRelatorioHtml& r) {
  // The branch is printed on the page only when one is typed.
  const TFiltroVendas filtro = FiltroVendasDoFormulario(*this);
  r.AbreCabecalhoPagina(QStringLiteral("Vendas por Dia e Forma de Pagamento"));
  if (!EditFilial->Text().trimmed().isEmpty())
    r.Filtro(QStringLiteral("Filial:"), EditFilial->Text(), QStringLiteral("class=p5"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  r.FechaTabela();
  // The Data column plus eleven titles, one for each entry of Valores and in the same order.
  QList<TColuna> colunas{{QStringLiteral("Data"), QStringLiteral("p3c")}};
  for (const char* t : {"Valor<br>Venda", "Dinheiro", "Cheque", "Cheque<br>Pre", "Cartão<br>Débito", "Cartão<br>Crédito",
                        "Crediário", "Convênio", "Débito<br>Folha", "Crediário<br>Terceir.", "Outras<br>F.Pagto"})
    colunas << TColuna{QString::fromUtf8(t), QStringLiteral("p3")};
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"), .Colunas = colunas, .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  ConsultaVendasPorDiaFormaPagto(Banco(), filtro, [&r](const TLinhaVendasDiaFormaPagto& l) {
    if (l.Tipo == TTipoLinha::Separador) {
      // The separator is one blank cell spanning five columns.
      r.Linha({TCelula(THtml{QStringLiteral("&nbsp;")}).Com(QStringLiteral("colspan=5"))}, l.Tipo);
      return;
    }
    QList<TCelula> celulas{l.Tipo == TTipoLinha::Total ? QStringLiteral("Totais:") : l.Data};
    for (Currency v : l.Valores) celulas << TCelula::Dinheiro(v);
    r.Linha(celulas, l.Tipo);
  });
  r.FechaTabela();
  r.Fim();
}
