/*
 * Lists one branch's valid sales in a period, each with its payment split and its goods.
 * ConsultaVendasMercadForpag reads one row per sale item and folds consecutive rows of the same
 * sale into one TLinhaVendasMercadForpag. It ends with a Total row holding quantity x price over
 * all goods. The form requires a branch and a period, and Escreve prints each sale as a table row
 * whose payment and goods cells hold small tables of their own.
 */
#include "sales_reports/UnitVendasMercadForpag.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/StdCtrls.h"
#include "shell/CriaComponentes.h"

namespace {

// Label and column of each payment form; a NULL column counts as 0 in its sum.
const std::pair<const char*, const char*> kFormas[] = {
    {"Dinheiro", "coalesce(ve.pagdinhei,0) pagdinhei"},
    {"Cheque a Vista", "coalesce(ve.pagcheque,0) pagcheque"},
    {"Cheque Pre", "coalesce(ve.pagchepre,0) pagchepre"},
    {"Cartão Débito", "coalesce(ve.pagcardeb,0)+coalesce(ve.pagcardeb2,0) pagcardebx"},
    {"Cartão Crédito", "coalesce(ve.pagcarcre,0)+coalesce(ve.pagcarcre2,0) pagcarcrex"},
    {"Crediário", "coalesce(ve.pagcredia,0) pagcredia"},
    {"Convênio", "coalesce(ve.pagconven,0) pagconven"},
    {"Débito Folha", "coalesce(ve.pagfolha,0) pagfolha"},
    {"Crediário Terc.", "coalesce(ve.pagcreter,0) pagcreter"},
    {"Vales", "coalesce(ve.pagvalcom,0)+coalesce(ve.pagvaltro,0)+coalesce(ve.pagvalpre,0)+coalesce(ve.pagvalbri,0) pagvalx"},
    {"Banco",
     "coalesce(ve.valpagdep,0)+coalesce(ve.valpagdoc,0)+coalesce(ve.valpagted,0)+coalesce(ve.valpagtra,0)+"
     "coalesce(ve.valpagpix,0)+coalesce(ve.valpagbol,0)+coalesce(ve.valpagbanout,0) valpagbanx"},
};


}  // namespace

void ConsultaVendasMercadForpag(TIBDatabase* banco, const TFiltroVendasMercadForpag& f,
                                const TSaida<TLinhaVendasMercadForpag>& saida) {
  QString formas;
  // The expressions are selected in the array's order, right after VALLIQ, so the loop below reads
  // them as consecutive columns starting at the PAGDINHEI alias. The first entry must keep that
  // alias. An entry added to the array is both selected here and read below, since that loop runs
  // over std::size(kFormas).
  for (const auto& [rotulo, coluna] : kFormas) formas += QLatin1String(coluna) + QStringLiteral(",\n");
  // Ordering by data, nrseq and item keeps each sale's rows together, which the grouping loop
  // below needs. A sale with no items gets one row whose ITEM is NULL through the left join.
  TConsulta q(banco, QStringLiteral("select ve.nrseq, ve.data, ve.hora, ve.vended, ve.valbru, ve.valliq,\n") + formas +
                         // Every valid sale of the period: one to the anonymous consumer (no customer), one without
                         // items, or one whose item has since left the register is still a sale.
                         QStringLiteral("mv.item, mv.qtde, mv.precus, mv.preliq,\nit.codbar, me.descri, cl.nome\n"
                                        "from vendas ve\nleft join mercvend mv on mv.nrseq = ve.nrseq\n"
                                        "left join itens it on it.codite = mv.codite\n"
                                        "left join mercad me on me.codmer = it.codmer\n"
                                        "left join clientes cl on cl.codigo = ve.codcli\n"
                                        "where ve.filial = :FILIAL\n"
                                        "and ve.data >= :DATAINI\nand ve.data <= :DATAFIM\n"
                                        "and (ve.qtdite <> 0 or ve.vended <> '')\nand ve.situac is null\n"
                                        "order by ve.data, ve.nrseq, mv.item\n"));
  q.Param(QStringLiteral("FILIAL"), f.Filial).Param(QStringLiteral("DATAINI"), f.Inicio).Param(QStringLiteral("DATAFIM"), f.Fim);
  // Columns are found by name. The price column is PRECUS or PRELIQ as the filter asks, and cForma
  // is only the first payment column.
  const int cNrSeq = q.Coluna(QStringLiteral("NRSEQ")), cData = q.Coluna(QStringLiteral("DATA")),
            cHora = q.Coluna(QStringLiteral("HORA")), cVended = q.Coluna(QStringLiteral("VENDED")),
            cValBru = q.Coluna(QStringLiteral("VALBRU")), cValLiq = q.Coluna(QStringLiteral("VALLIQ")),
            cQtde = q.Coluna(QStringLiteral("QTDE")), cPreco = q.Coluna(f.PrecoCusto ? QStringLiteral("PRECUS") : QStringLiteral("PRELIQ")),
            cCodBar = q.Coluna(QStringLiteral("CODBAR")), cDescri = q.Coluna(QStringLiteral("DESCRI")),
            cNome = q.Coluna(QStringLiteral("NOME")), cItem = q.Coluna(QStringLiteral("ITEM")), cForma = q.Coluna(QStringLiteral("PAGDINHEI"));
  // A venda with NrSeq 0 means no sale is held yet. Of total, only TotalMercadorias is filled.
  TLinhaVendasMercadForpag venda, total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    const int nrseq = q.Inteiro(cNrSeq);
    // A new sequence number closes the sale held so far and starts the next one from this row's
    // sale columns. The item columns below are handled for every row, including the first.
    if (nrseq != venda.NrSeq) {
      if (venda.NrSeq != 0) saida(venda);
      venda = {};
      venda.NrSeq = nrseq;
      venda.Data = q.Data(cData).toString(QStringLiteral("dd/MM/yy"));
      venda.Hora = q.Hora(cHora).toString(QStringLiteral("hh:mm:ss"));
      venda.Cliente = q.Texto(cNome);
      venda.ValBru = q.Dinheiro(cValBru);
      venda.ValLiq = q.Dinheiro(cValLiq);
      venda.Vendedor = q.Texto(cVended);
      // Payments are taken from the sale's first row, since each of its rows repeats them.
      // Example: net 100.00 with 60.00 cash and 30.00 credit card lists Dinheiro 60.00, Cartão
      // Crédito 30.00 and Outras Formas 10.00. A negative rest is listed too.
      Currency saldo = venda.ValLiq;
      for (int i = 0; i < int(std::size(kFormas)); ++i) {
        const Currency valor = q.Dinheiro(cForma + i);
        if (valor != Currency()) venda.Pagamentos.append({QString::fromUtf8(kFormas[i].first), valor});
        saldo -= valor;
      }
      if (saldo != Currency()) venda.Pagamentos.append({QStringLiteral("Outras Formas"), saldo});
    }
    // The sale stays held and is still emitted, with an empty goods list.
    if (q.Nulo(cItem)) continue;  // a sale without items
    // A NULL barcode shows as empty text, not as 0.
    TMercadoriaVendida m{q.Texto(cDescri), q.Nulo(cCodBar) ? QString() : QString::number(q.Inteiro64(cCodBar)),
                         q.Quantidade(cQtde), q.Dinheiro(cPreco)};
    // Example: goods lines of 2 x 15.00 and 1 x 7.50, in any sales, add 37.50 to the Total.
    total.TotalMercadorias += m.Qtde * m.Preco;
    venda.Mercadorias.append(m);
  }
  // The last sale has no following row to close it, so it is emitted here. The Total row follows,
  // even when there were no sales.
  if (venda.NrSeq != 0) saida(venda);
  saida(total);
}

TFormVendasMercadForpag::TFormVendasMercadForpag(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormVendasMercadForpag"),
                     QStringLiteral("Vendas com Mercadorias e Formas de Pagamento")) {
  // Wide enough for the whole title in the title bar.
  setMinimumWidth(460);
  // Branch and period fields come first, then the client-name option and the price choice: item 0
  // is the sale price and item 1 the cost price.
  Filial();
  Periodo();
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"), QStringLiteral("Incluir Nome do Cliente"));
  Campos().Linha(QString(), CheckBox1);
  ComboBox1 = CriaLista(this, QStringLiteral("ComboBox1"),
      {QStringLiteral("Preço de Venda"),
       QStringLiteral("Preço de Custo")});
  Campos().Linha(QStringLiteral("Preço:"), ComboBox1);
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"), QStringLiteral("VendasMercadForpag"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormVendasMercadForpag::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  // Starts on the sale price once the base setup has run.
  ComboBox1->SetItemIndex(0);
}

void TFormVendasMercadForpag::Escreve(TRelatorioHtml& r) {
  // A branch is required. An empty field shows a warning, focuses the field and calls Abort()
  // before the period is checked.
  if (EditFilial->Text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("É preciso informar uma filial!"), 48);
    EditFilial->SetFocus();
    Abort();
  }
  PeriodoObrigatorio();
  // Combo item 1 selects cost prices for the goods lines and for the closing total line.
  const TFiltroVendasMercadForpag f{CodigoObrigatorio(EditFilial->Text(), QStringLiteral("Filial")), DataIni(), DataFim(),
                                    ComboBox1->ItemIndex() == 1};
  const bool cliente = CheckBox1->Checked();
  r.AbreCabecalhoPagina(QStringLiteral("Vendas com Mercadorias e Formas de Pagamento"));
  r.Filtro(QStringLiteral("Filial:"), EditFilial->Text(), QStringLiteral("class=p5"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  r.FechaTabela();
  // The payments and the goods of a sale are small tables in its row's cells,
  // which take no class of a column: the cells carry their own.
  const QString centro = QStringLiteral("class=p3c"), direita = QStringLiteral("class=p3");
  // The table has no column titles of its own, so the title row is written as a colored row. The
  // Cliente title is added only when that column is shown, keeping titles and cells in the same
  // order.
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c")});
  QList<TCelula> titulos{TCelula(QStringLiteral("Data/Hora"), centro)};
  if (cliente) titulos << TCelula(QStringLiteral("Cliente"), centro);
  titulos << TCelula(THtml{QStringLiteral("Valor<br>Bruto")}).Com(direita)
          << TCelula(THtml{QStringLiteral("Valor<br>Líquido")}).Com(direita)
          << TCelula(QStringLiteral("Vendedor"), centro) << TCelula(QStringLiteral("Formas de Pagamento"), centro)
          << TCelula(QStringLiteral("Mercadorias"), centro);
  r.LinhaNaCor(QStringLiteral("E0F0C0"), titulos);
  // Restarts the alternating colors so the data rows begin anew after the title row.
  r.ReiniciaAlternancia();
  // Attributes of the small tables inside the payments and goods cells.
  const QString tabelinha = QStringLiteral("cellspacing=0 cellpadding=0 class=p11x");
  ConsultaVendasMercadForpag(Banco(), f, [&](const TLinhaVendasMercadForpag& v) {
    if (v.Tipo == TTipoLinha::Total) {
      // The closing line is written only for cost prices. With sale prices the Total row prints
      // nothing.
      if (f.PrecoCusto)
        r.LinhaNaCor(r.CorAlternada(),
                     {TCelula(THtml{QStringLiteral("<hr><br>Valor Total das Mercadorias pelo de Preço de Custo no "
                                                   "Momento da Venda: ") +
                                    FormataValor(QStringLiteral("###,###,##0.00"), v.TotalMercadorias)})
                          .Abrange(10)
                          .Classe(QStringLiteral("p3l"))},
                     QStringLiteral("valign=top"));
      return;
    }
    // Cells follow the title order: date and time, client when chosen, gross, net, seller,
    // payments, goods.
    QList<TCelula> celulas{TCelula(v.Data + QLatin1Char(' ') + v.Hora, centro)};
    if (cliente) celulas << TCelula(v.Cliente, QStringLiteral("width=130 class=p3c"));
    QList<QList<TCelula>> pagamentos, mercadorias;
    // One small-table row per payment: label and amount.
    for (const auto& [rotulo, valor] : v.Pagamentos)
      pagamentos << QList<TCelula>{TCelula(rotulo, QStringLiteral("width=90 class=p3l")),
                                   TCelula(FormataValor(QStringLiteral("###,###,##0.00"), valor), QStringLiteral("width=40 class=p3"))};
    // One small-table row per goods line: description, barcode, quantity and unit price.
    for (const TMercadoriaVendida& m : v.Mercadorias)
      mercadorias << QList<TCelula>{
          TCelula(m.Descricao, QStringLiteral("width=180 class=p3l")),
          TCelula(m.CodBar, QStringLiteral("width=40 class=p3c")),
          TCelula(FormataQuantidade(m.Qtde), QStringLiteral("width=20 class=p3c")),
          TCelula(FormataValor(QStringLiteral("###,###,##0.00"), m.Preco), QStringLiteral("width=40 class=p3"))};
    celulas << TCelula(FormataValor(QStringLiteral("###,###,##0.00"), v.ValBru), direita) << TCelula(FormataValor(QStringLiteral("###,###,##0.00"), v.ValLiq), direita)
            << TCelula(v.Vendedor, centro) << THtml{TRelatorioHtml::TabelaNaCelula(tabelinha, pagamentos)}
            << THtml{TRelatorioHtml::TabelaNaCelula(tabelinha, mercadorias)};
    r.LinhaNaCor(r.CorAlternada(), celulas, QStringLiteral("valign=top"));
  });
  r.FechaTabela();
  r.Fim();
}
