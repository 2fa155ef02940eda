/*
 * Builds five per-seller sales statistics and writes them as HTML tables. Medidas lists, per
 * model, the SQL aggregates that ConsultaPorVendedorSql turns into one column each. Celulas turns
 * the values read back into the row's cells, so the two must agree on order and count.
 * ConsultaVendasPorVendedora2 reads the rows, skips empty ones, adds the store-credit shares and
 * the discount percentage, and sums a totals row for the last three models. The form picks the
 * model from ComboModelo, and each Relatorio method hands Escreve its column titles and a function
 * that formats each row's cells.
 */
#include "sales_reports/UnitVendasPorVendedora2.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

namespace {

// kVendas and kItens are the FROM lists for sale-level and item-level measures; kJuncaoItens ties
// each item to its sale and is paired only with kItens.
const QString kVendas = QStringLiteral("vendas v");
const QString kItens = QStringLiteral("vendas v, mercvend mv");
const QString kJuncaoItens = QStringLiteral("  and mv.nrseq = v.nrseq");

// "  and <coluna> = n", or ">= 12" for the last column of instalments.
QString Parcelas(const QString& coluna, int n) {
  // For example, Parcelas("v.qtdpar", 3) gives "  and v.qtdpar = 3" and n = 12 gives "  and
  // v.qtdpar >= 12", so sales with more than twelve instalments land in the twelfth column.
  return QStringLiteral("  and %1 %2 %3").arg(coluna, n == 12 ? QStringLiteral(">=") : QStringLiteral("="), QString::number(n));
}

// Each entry gives an alias, an aggregate, an extra condition, a FROM list and a join. The list's
// order is the order of the query's measure columns and of the indices Celulas reads: 13 entries
// for store credit, then 2, 27, 2 and 5 for the other models.
QList<TMedidaVendas> Medidas(TModeloVendedor2 modelo) {
  QList<TMedidaVendas> m;
  switch (modelo) {
    case TModeloVendedor2::ParcelasCrediario:
      // Twelve counts of store-credit ('Credia') sales by instalment number come first. Then
      // qtdven13 counts every sale with any other payment form, a null form included through
      // coalesce.
      for (int n = 1; n <= 12; ++n)
        m << TMedidaVendas{QStringLiteral("qtdven%1").arg(n), QStringLiteral("count(v.valliq)"),
                           QStringLiteral("  and v.forpag = 'Credia'") + Parcelas(QStringLiteral("v.qtdpar"), n), kVendas, {}};
      m << TMedidaVendas{QStringLiteral("qtdven13"), QStringLiteral("count(v.valliq)"),
                         QStringLiteral("  and coalesce(v.forpag, '') <> 'Credia'"), kVendas, {}};
      break;
    case TModeloVendedor2::ChequePreCartao1x:
      // Both sums take only one-instalment sales; for card sales both card instalment counts must
      // be at most 1, with a null count read as 0.
      m << TMedidaVendas{QStringLiteral("SumChePre01"), QStringLiteral("sum(v.valliq)"),
                         QStringLiteral("  and v.forpag = 'ChePre'  and v.qtdpar = 1"), kVendas, {}}
        << TMedidaVendas{QStringLiteral("SumCarCre01"), QStringLiteral("sum(v.valliq)"),
                         QStringLiteral("  and v.forpag = 'CarCre'  and coalesce(v.qtdparcc, 0) <= 1"
                                        "  and coalesce(v.qtdparcc2, 0) <= 1"),
                         kVendas, {}};
      break;
    case TModeloVendedor2::FormasPagamento: {
      // debito adds the two debit-card columns, each null read as 0, and serves both as the summed
      // value and as the condition that keeps only sales with some debit payment.
      const QString debito = QStringLiteral("(coalesce(v.pagcardeb, 0) + coalesce(v.pagcardeb2, 0))");
      m << TMedidaVendas{QStringLiteral("pag_dinhei"), QStringLiteral("sum(v.pagdinhei)"), QStringLiteral("  and v.pagdinhei > 0"),
                         kVendas, {}}
        << TMedidaVendas{QStringLiteral("pag_cardeb"), QStringLiteral("sum") + debito, QStringLiteral("  and ") + debito + " > 0",
                         kVendas, {}};
      // For each instalment number two measures are added, first card and second card, each
      // filtered on its own instalment column, so a sale split over two cards counts under each
      // card's own number; Celulas adds each pair back into one cell.
      for (int n = 1; n <= 12; ++n)
        m << TMedidaVendas{QStringLiteral("pag_carcre%1").arg(n), QStringLiteral("sum(v.pagcarcre)"),
                           QStringLiteral("  and v.forpag = 'CarCre'") + Parcelas(QStringLiteral("v.qtdparcc"), n), kVendas, {}}
          << TMedidaVendas{QStringLiteral("pag_carcre%1b").arg(n), QStringLiteral("sum(v.pagcarcre2)"),
                           QStringLiteral("  and v.forpag = 'CarCre'") + Parcelas(QStringLiteral("v.qtdparcc2"), n), kVendas, {}};
      // The last measure is the unfiltered net total, from which Celulas derives the other-forms
      // cell.
      m << TMedidaVendas{QStringLiteral("tot_valliq"), QStringLiteral("sum(v.valliq)"), {}, kVendas, {}};
      break;
    }
    case TModeloVendedor2::VendasVistaPrazo: {
      // colunas lists the immediate payment columns, each null read as 0; a sale counts as paid at
      // once only when their sum equals its net value exactly.
      QStringList colunas;
      for (const char* c : {"pagdinhei", "pagcardeb", "pagcardeb2", "valpagdep", "valpagdoc", "valpagted", "valpagtra",
                            "valpagpix", "valpagbol", "valpagbanout"})
        colunas << QStringLiteral("coalesce(v.%1, 0)").arg(QLatin1String(c));
      m << TMedidaVendas{QStringLiteral("qtd_avista"), QStringLiteral("count(v.nrseq)"),
                         QStringLiteral("  and (") + colunas.join(QLatin1Char('+')) + QStringLiteral(") = v.valliq"), kVendas, {}}
        << TMedidaVendas{QStringLiteral("qtd_geral"), QStringLiteral("count(v.nrseq)"), {}, kVendas, {}};
      break;
    }
    case TModeloVendedor2::DescontosAcrescimos:
      // The gross unit price is pretab when non-zero and preliq otherwise. Item discounts and
      // surcharges count only items with a list price and a difference in the matching direction.
      m << TMedidaVendas{QStringLiteral("tot_valbru_itens"), QStringLiteral("sum(coalesce(nullif(mv.pretab, 0), mv.preliq)*mv.qtde)"),
                         {}, kItens, kJuncaoItens}
        << TMedidaVendas{QStringLiteral("tot_valdes_itens"), QStringLiteral("sum((mv.pretab-mv.preliq)*mv.qtde)"),
                         QStringLiteral("  and mv.pretab <> 0 and mv.pretab > mv.preliq"), kItens, kJuncaoItens}
        << TMedidaVendas{QStringLiteral("tot_valacr_itens"), QStringLiteral("sum((mv.preliq-mv.pretab)*mv.qtde)"),
                         QStringLiteral("  and mv.pretab <> 0 and mv.preliq > mv.pretab"), kItens, kJuncaoItens}
        << TMedidaVendas{QStringLiteral("tot_valdes_vendas"), QStringLiteral("sum(coalesce(v.valdes1, 0)+coalesce(v.valdes2, 0))"),
                         {}, kVendas, {}}
        << TMedidaVendas{QStringLiteral("tot_valacr_vendas"), QStringLiteral("sum(coalesce(v.valacr, 0))"), {}, kVendas, {}};
      break;
  }
  return m;
}

// Sums v[de] up to but not including v[ate]; an empty range gives a zero Currency.
Currency Soma(const QList<Currency>& v, int de, int ate) {
  Currency s;
  for (int i = de; i < ate; ++i) s += v[i];
  return s;
}

// The row's cells from the values read, and its test (zero: no row).
QList<Currency> Celulas(TModeloVendedor2 modelo, const QList<Currency>& lidos, Currency& teste) {
  QList<Currency> c;
  switch (modelo) {
    case TModeloVendedor2::ParcelasCrediario:
      c = lidos;
      // Index 13 is the sum of the 13 counts and also the test, so a seller with no sale in any
      // column gets no row.
      c << Soma(lidos, 0, 13);
      teste = c.last();
      break;
    case TModeloVendedor2::ChequePreCartao1x:
      c = lidos;
      // Cells 0 and 1 are the two sums and cell 2 their total, which is also the test.
      c << lidos[0] + lidos[1];
      teste = c.last();
      break;
    case TModeloVendedor2::FormasPagamento: {
      c << lidos[0] << lidos[1];
      // lidos holds cash, debit, then twelve pairs of first and second card sums, and finally the
      // total; each pair folds into one cell, leaving 14 cells before the other-forms and total
      // cells.
      for (int n = 0; n < 12; ++n) c << lidos[2 + 2 * n] + lidos[3 + 2 * n];
      const Currency total = lidos.last();
      // Other forms is what the total leaves after cash, debit and the twelve credit cells; for
      // example, total 1000 with cash 300, debit 200 and credit 400 gives 100.
      c << total - Soma(c, 0, 14) << total;
      teste = total;
      break;
    }
    case TModeloVendedor2::VendasVistaPrazo:
      // lidos holds the paid-at-once count and the count of all sales; for example, 7 and 10 give
      // the cells 7, 3 and 10, and a seller with no sale gets no row.
      c << lidos[0] << lidos[1] - lidos[0] << lidos[1];
      teste = lidos[1];
      break;
    case TModeloVendedor2::DescontosAcrescimos: {
      c = lidos;
      // Each column enters with its own sign: gross 1000, item discounts 50, item surcharges 10,
      // sale discounts 20 and sale surcharges 0 give 940. Only rows with a non-zero gross are
      // kept.
      c << lidos[0] - lidos[1] + lidos[2] - lidos[3] + lidos[4];
      teste = lidos[0];
      break;
    }
  }
  return c;
}

// Percent change from gross to net, zero when the gross is zero or negative; for example, gross
// 1000 and net 940 give -6.
Currency PercentualLiquido(Currency bruto, Currency liquido) {
  return bruto > Currency() ? (liquido - bruto) * Currency(100) / bruto : Currency();
}

}  // namespace

QString ConsultaVendasPorVendedora2Sql(TModeloVendedor2 modelo, const TFiltroVendas& filtro) {
  // Only sales with a positive net value enter, ahead of the conditions CondicaoVendas builds from
  // the filter; ParametrosVendas binds their values afterwards.
  return ConsultaPorVendedorSql(Medidas(modelo), QStringLiteral(" and v.valliq > 0") + CondicaoVendas(filtro));
}

void ConsultaVendasPorVendedora2(TIBDatabase* banco, TModeloVendedor2 modelo, const TFiltroVendas& filtro,
                                 const TSaida<TLinhaVendedor2>& saida) {
  // medidas is built again here only to know how many value columns follow the seller column.
  const QList<TMedidaVendas> medidas = Medidas(modelo);
  TConsulta q(banco, ConsultaVendasPorVendedora2Sql(modelo, filtro));
  ParametrosVendas(q, filtro);
  TLinhaVendedor2 total;
  total.Tipo = TTipoLinha::Total;
  // The store-credit and at-once models count sales, so their columns are read as integers; the
  // other models read money.
  const bool contagem = modelo == TModeloVendedor2::ParcelasCrediario || modelo == TModeloVendedor2::VendasVistaPrazo;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    QList<Currency> lidos;
    // Column 0 is read as the seller name, so the measures are read from column 1 onward in
    // Medidas order.
    for (int i = 1; i <= medidas.size(); ++i) lidos << (contagem ? Currency(q.Inteiro(i)) : q.Dinheiro(i));
    Currency teste;
    TLinhaVendedor2 l;
    l.Vendedor = q.Texto(0);
    l.Valores = Celulas(modelo, lidos, teste);
    // A row whose test is zero is neither emitted nor added to the total.
    if (teste == Currency()) continue;
    // Partes gives each of the 13 counts as a percent of the row total at index 13; for example, 3
    // of 12 gives 25. Zero counts get no value, and the divisor is non-zero because empty rows
    // were skipped.
    if (modelo == TModeloVendedor2::ParcelasCrediario)
      for (int i = 0; i < 13; ++i)
        l.Partes << (l.Valores[i] == Currency() ? std::nullopt
                                                : std::optional<Currency>(l.Valores[i] / l.Valores[13] * Currency(100)));
    // The percentage is appended after Celulas, giving seven values per discount row.
    if (modelo == TModeloVendedor2::DescontosAcrescimos) l.Valores << PercentualLiquido(l.Valores[0], l.Valores[5]);
    saida(l);
    // The total takes its size from the first emitted row; the percentage column is summed too,
    // but it is replaced at the end.
    if (total.Valores.isEmpty()) total.Valores = QList<Currency>(l.Valores.size());
    for (int i = 0; i < l.Valores.size(); ++i) total.Valores[i] += l.Valores[i];
  }
  // The first two models end without a totals row, even when rows were emitted.
  if (modelo == TModeloVendedor2::ParcelasCrediario || modelo == TModeloVendedor2::ChequePreCartao1x) return;
  // With no emitted rows, the totals are built from a list of zeros so the totals row still has
  // every cell; for discounts, a placeholder takes the percentage position.
  if (total.Valores.isEmpty()) {
    Currency teste;
    total.Valores = Celulas(modelo, QList<Currency>(medidas.size()), teste);
    if (modelo == TModeloVendedor2::DescontosAcrescimos) total.Valores << Currency();
  }
  // The total's percentage is worked out again from the summed gross and net, rather than kept as
  // the sum of the rows' percentages.
  if (modelo == TModeloVendedor2::DescontosAcrescimos) total.Valores.last() = PercentualLiquido(total.Valores[0], total.Valores[5]);
  saida(total);
}

// ---------------------------------------------------------------------------

TFormVendasPorVendedora2::TFormVendasPorVendedora2(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormVendasPorVendedora2"), QStringLiteral("Vendas por Vendedor e Forma de Pagamento")) {
  Filial();
  FilialDaEstacao = false;  // every branch unless told
  Periodo();
  // The item order is the index order that the Consultar button's switch maps to report methods,
  // so changing one requires changing the other.
  ComboModelo = CriaLista(this, QStringLiteral("ComboModelo"),
                          {"Qtde de Parcelas do Crediário = Qtde e Percentual",
                           "Cheque Pre em 1X e Cartão de Crédito em 1X = Valores",
                           "Dinheiro/Débito/Crédito1x/2x/etc/Outras Formas de Pagamento",
                           "Qtde de Vendas a Vista / a Prazo", "Totalização de Descontos e Acréscimos"});
  Campos().Linha(QStringLiteral("Modelo:"), ComboModelo);
  int i = 0;
  for (const char* aviso : {"ATENÇÃO:", "Considera apenas vendedor principal de cada venda.", "Não são consideradas devoluções.",
                            "Valores não conferem com o relatório de comissões por não tratar vales compras entre outros fatores.",
                            "São exibidos apenas os vendedores atualmente cadastrados."}) {
    // The pre-incremented counter names the labels LabelAviso1 to LabelAviso5; only the first, the
    // heading, is bold.
    TLabel* l = CriaLabel(this, QStringLiteral("LabelAviso%1").arg(++i), QString::fromUtf8(aviso));
    l->Font()->SetColor(clMaroon);
    if (i == 1) l->Font()->SetStyle(TFontStyles() << fsBold);
    Corpo()->addWidget(l);
  }
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"), QStringLiteral("VendasPorVendedor"),
                 [this](TRelatorioHtml& r) {
                   // Index 0 and any index outside 1 to 4, including no selection, runs the
                   // store-credit report.
                   switch (ComboModelo->ItemIndex()) {
                     case 1: RelatorioChequePreCartao1x(r); break;
                     case 2: RelatorioFormasPagamento(r); break;
                     case 3: RelatorioVendasVistaPrazo(r); break;
                     case 4: RelatorioDescontosAcrescimos(r); break;
                     default: RelatorioParcelasCrediario(r); break;
                   }
                 });
}

void TFormVendasPorVendedora2::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  // Starts on the first model once the base form's own creation steps are done.
  ComboModelo->SetItemIndex(0);
}

namespace {
// The warning row written under the filters for the first three models; the other two models pass
// their own longer text.
const QString kNota = QStringLiteral(
    "<tr><td class=p5 colspan=2><font size=-4>ATENÇÃO: Nesta estatística é considerado apenas o vendedor principal de cada "
    "venda.<br>Não são consideradas devoluções.<br>Valores não conferem com o relatório de comissões por não tratar vales "
    "compras entre outros fatores.</font>");
const QString kP3 = QStringLiteral("p3");
// Makes a report column in class p3 from a UTF-8 title.
TColuna Col(const char* titulo) { return {QString::fromUtf8(titulo), kP3}; }
}  // namespace

void TFormVendasPorVendedora2::Escreve(TRelatorioHtml& r, TModeloVendedor2 modelo, const QString& nota,
                                       const QList<TColuna>& colunas,
                                       const std::function<QList<TCelula>(const TLinhaVendedor2&)>& celulas) {
  // The filter is read from the form's fields when the report runs.
  const TFiltroVendas filtro = FiltroVendasDoFormulario(*this);
  r.AbreCabecalhoPagina(modelo == TModeloVendedor2::DescontosAcrescimos
                            ? QStringLiteral("Vendas por Vendedor - Totalização de Descontos e Acréscimos")
                            : QStringLiteral("Vendas por Vendedor e Forma de Pagamento"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  // The branch line appears only when the branch field holds non-blank text.
  if (!EditFilial->Text().trimmed().isEmpty())
    r.Filtro(QStringLiteral("Filial:"), EditFilial->Text(), QStringLiteral("class=p5"));
  r.Html(nota);
  // The header table is closed before the data table opens, so the note stays in the header area.
  r.FechaTabela();
  // The seller column always comes first, followed by the model's columns.
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"),
                .Colunas = QList<TColuna>{{QStringLiteral("Vendedor"), QStringLiteral("p3c")}} + colunas,
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  ConsultaVendasPorVendedora2(Banco(), modelo, filtro, [&](const TLinhaVendedor2& l) {
    // Runs once per emitted row; the totals row is labelled TOTAL instead of a seller name, and
    // the model's function supplies the remaining cells.
    r.Linha(QList<TCelula>{l.Tipo == TTipoLinha::Total ? QStringLiteral("TOTAL") : l.Vendedor} + celulas(l), l.Tipo);
  });
  r.FechaTabela();
  r.Fim();
}

void TFormVendasPorVendedora2::RelatorioParcelasCrediario(TRelatorioHtml& r) {
  QList<TColuna> colunas;
  // Cred.12x covers twelve or more instalments, matching the >= 12 condition of its measure.
  for (int n = 1; n <= 12; ++n) colunas << TColuna{QStringLiteral("Cred.%1x").arg(n), kP3};
  colunas << Col("Outras") << Col("Total");
  Escreve(r, TModeloVendedor2::ParcelasCrediario, kNota, colunas, [](const TLinhaVendedor2& l) {
    QList<TCelula> c;
    for (int i = 0; i < 13; ++i) {
      QString html;
      // Every store-credit row carries 13 Partes entries, so indices 0 to 12 are in range; a count
      // with a share shows the red percentage before its quantity.
      if (l.Partes[i])
        html = QStringLiteral("<font size=-2 color=#FF0000>") +
               TextoHtml(FormataValor(QStringLiteral("##0.0"), *l.Partes[i])) + QStringLiteral("%</font>");
      TCelula celula(THtml{html + TextoHtml(TCelula::Quantidade(l.Valores[i]).Texto)});
      celula.Atributos = QStringLiteral("width=5%");
      c << celula;
    }
    // The total column shows the plain count without a share.
    return c << TCelula::Quantidade(l.Valores[13]);
  });
}

void TFormVendasPorVendedora2::RelatorioChequePreCartao1x(TRelatorioHtml& r) {
  Escreve(r, TModeloVendedor2::ChequePreCartao1x, kNota, {Col("ChePre1x"), Col("CarCre1x"), Col("Total")},
          [](const TLinhaVendedor2& l) {
            return QList<TCelula>{TCelula::Dinheiro(l.Valores[0]), TCelula::Dinheiro(l.Valores[1]),
                                  TCelula::Dinheiro(l.Valores[2])};
          });
}

void TFormVendasPorVendedora2::RelatorioFormasPagamento(TRelatorioHtml& r) {
  QList<TColuna> colunas{Col("Dinheiro"), Col("Cartão<br>Débito")};
  for (int n = 1; n <= 12; ++n)
    colunas << TColuna{QStringLiteral("Cartão<br>Cred.%1x").arg(n) + (n == 12 ? QStringLiteral(" ou +") : QString()), kP3};
  colunas << Col("Outras<br>Formas Pag.") << Col("Total");
  Escreve(r, TModeloVendedor2::FormasPagamento, kNota, colunas, [](const TLinhaVendedor2& l) {
    QList<TCelula> c;
    // All 16 values become money cells, matching the 16 titles after the seller.
    for (Currency v : l.Valores) c << TCelula::Dinheiro(v);
    return c;
  });
}

void TFormVendasPorVendedora2::RelatorioVendasVistaPrazo(TRelatorioHtml& r) {
  const QString nota = QStringLiteral(
      "<tr><td class=p5 colspan=2><font size=-4>ATENÇÃO: Nesta estatística é considerado apenas o vendedor principal de "
      "cada venda. Não são consideradas vendas cujo vendedor principal tenha sido excluído. Não são consideradas "
      "devoluções.<br>QTDE PAGA COM DINHEIRO, CARTÃO DE DÉBITO OU OPERAÇÕES BANCÁRIAS:<br>Referem-se a contagem da "
      "quantidade de vendas que foram totalmente pagas em dinheiro, cartão de débito ou operações bancárias.<br>QTDE PAGA "
      "A PRAZO OU CARTÃO DE CRÉDITO:<br>Referem-se a contagem da quantidade de demais vendas, não consideradas na contagem "
      "anterior.<br></font>");
  Escreve(r, TModeloVendedor2::VendasVistaPrazo, nota,
          {Col("Qtde Paga em<br>Dinheiro,<br>Cartão Débito ou<br>Operações Bancárias"),
           Col("Qtde Paga<br>a Prazo ou<br>Cartão Crédito"), Col("Qtde Total")},
          [](const TLinhaVendedor2& l) {
            return QList<TCelula>{TCelula::Quantidade(l.Valores[0]), TCelula::Quantidade(l.Valores[1]),
                                  TCelula::Quantidade(l.Valores[2])};
          });
}

void TFormVendasPorVendedora2::RelatorioDescontosAcrescimos(TRelatorioHtml& r) {
  const QString nota = QStringLiteral(
      "<tr><td class=p5 colspan=2><font size=-4>ATENÇÃO: Nesta estatística é considerado apenas o vendedor principal de "
      "cada venda. Não são consideradas vendas cujo vendedor principal tenha sido excluído. Não são consideradas "
      "devoluções.<br></font>");
  Escreve(r, TModeloVendedor2::DescontosAcrescimos, nota,
          {Col("Valor Bruto<br>das Mercadorias<br>Vendidas"), Col("Total de<br>Descontos<br>nos Itens"),
           Col("Total de<br>Acréscimos<br>nos Itens"), Col("Total de<br>Descontos<br>no Total"),
           Col("Total de<br>Acréscimos<br>no Total"), Col("Total<br>Líquido<br>das Vendas"), Col("% Desc.<br>+ Acrésc.")},
          [](const TLinhaVendedor2& l) {
            QList<TCelula> c;
            // The first six values are money; the seventh, the percentage, uses one decimal.
            for (int i = 0; i < 6; ++i) c << TCelula::Dinheiro(l.Valores[i]);
            return c << FormataValor(QStringLiteral("###0.0"), l.Valores[6]);
          });
}
