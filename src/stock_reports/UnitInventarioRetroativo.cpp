/*
 * Produces a branch's stock inventory as it stood at the end of a chosen day, plus the form that
 * writes it. SqlEstoqueRetroativo and SqlInventarioNcm rebuild each item's stock at that day by
 * adding the negated sum of its later movements to its current stock. ConsultaInventario and
 * ConsultaInventarioNcm read those rows, filter them by stock and price, and pass each one to a
 * callback, with subtotal and total rows after. The form has three tab pages, each with its own
 * button and writer: model 1 is an item list with options, model 2 is the paged book of
 * EscreveLivroModelo7, and model 3 totals by NCM code and cost price. FormCreate fills in the
 * defaults and shows models 2 and 3 only when their parameters say so.
 */
#include "stock_reports/UnitInventarioRetroativo.h"
#include "shared/Dinheiro.h"
#include "frames/LayoutCampos.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shared/Quebras.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

#include <QVBoxLayout>

// --- queries ----------------------------------------------------------------

TSql SqlEstoqueRetroativo(const TFiltroInventario& f) {
  // The inner union pairs the branch's current stock rows with the negated sum of each item's
  // movements dated after the day, and the outer select sums both halves per item. An item with
  // current stock 10 and later movements summing -3 ends at 10 + 3 = 13. An item whose current
  // stock is zero still enters through the movement half.
  TSql sql;
  sql << QStringLiteral("select r.codite, max(r.descri) descri, max(r.refer) refer, max(r.comple) comple,")
      << QStringLiteral("  max(r.tam) tam, max(r.marca) marca, max(r.loja) loja, max(r.codbar) codbar,")
      << QStringLiteral("  max(r.codncm) codncm, sum(r.estatu) estatu, max(r.precus) precus,")
      << QStringLiteral("  max(r.cusmed) cusmed, max(r.preven) preven, max(r.unid) unid")
      << QStringLiteral("from (")
      << QStringLiteral("select qt.codite, me.descri, me.refer, it.comple, it.tam, me.marca, qt.loja, it.codbar,")
      << QStringLiteral("  me.codncm, qt.estatu, me.precus, me.cusmed, me.preven, me.unid")
      << QStringLiteral("from qtest qt")
      << QStringLiteral("left join itens it on it.codite = qt.codite")
      << QStringLiteral("left join mercad me on me.codmer = it.codmer")
      << QStringLiteral("where qt.estatu <> 0 and qt.loja = :FILIAL");
  // The outer select has no group column to filter on, so each half applies the group and brand
  // filters itself. Without them on the second half, later movements of other goods would add
  // items to the list.
  sql.Codigo(QStringLiteral("me.grupo"), f.Grupo).Codigo(QStringLiteral("me.marca"), f.Marca);
  // What moved after the day is taken back off the current stock.
  sql << QStringLiteral("union all")
      << QStringLiteral("select moe.codite, max(me.descri), max(me.refer), max(it.comple), max(it.tam), max(me.marca),")
      << QStringLiteral("  max(moe.filial), max(it.codbar), max(me.codncm), -sum(moe.qtde), max(me.precus),")
      << QStringLiteral("  max(me.cusmed), max(me.preven), max(me.unid)")
      << QStringLiteral("from movest moe")
      << QStringLiteral("left join itens it on it.codite = moe.codite")
      << QStringLiteral("left join mercad me on me.codmer = it.codmer")
      << QStringLiteral("where moe.filial = :FILIAL and moe.data > :DATA");
  sql.Codigo(QStringLiteral("me.grupo"), f.Grupo).Codigo(QStringLiteral("me.marca"), f.Marca);
  // Group by 1 merges the two halves per item code. Order 6, 3, 4, 5, 1 is brand, reference,
  // complement, size and item; order 2, 3, 4, 5, 1 starts with the description instead.
  sql << QStringLiteral("group by moe.codite")
      << QStringLiteral(") r")
      << QStringLiteral("group by 1")
      << (f.PorMarca ? QStringLiteral("order by 6, 3, 4, 5, 1") : QStringLiteral("order by 2, 3, 4, 5, 1"));
  // Both halves share FILIAL, and DATA is the day after which movements are taken back.
  sql.Param(QStringLiteral("FILIAL"), f.Filial).Param(QStringLiteral("DATA"), f.Data);
  return sql;
}

void ConsultaInventario(TIBDatabase* banco, const TFiltroInventario& f, const TSaida<TLinhaInventario>& saida) {
  const TSql sql = SqlEstoqueRetroativo(f);
  TConsulta q(banco, sql);
  const int codite = q.Coluna(QStringLiteral("CODITE")), descri = q.Coluna(QStringLiteral("DESCRI")),
            refer = q.Coluna(QStringLiteral("REFER")), comple = q.Coluna(QStringLiteral("COMPLE")),
            tam = q.Coluna(QStringLiteral("TAM")), marca = q.Coluna(QStringLiteral("MARCA")),
            codbar = q.Coluna(QStringLiteral("CODBAR")), codncm = q.Coluna(QStringLiteral("CODNCM")),
            estatu = q.Coluna(QStringLiteral("ESTATU")), unid = q.Coluna(QStringLiteral("UNID"));
  // The price column follows the chosen TPrecoInventario: Venda reads PREVEN, CustoMedio reads
  // CUSMED, and Custo reads PRECUS.
  const int preco = q.Coluna(f.Preco == TPrecoInventario::Venda        ? QStringLiteral("PREVEN")
                             : f.Preco == TPrecoInventario::CustoMedio ? QStringLiteral("CUSMED")
                                                                       : QStringLiteral("PRECUS"));
  // Sums only the rows that pass the filter below. It is still sent when none pass, with zero
  // quantity and value.
  TLinhaInventario total{.Tipo = TTipoLinha::Total};
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaInventario l;
    l.Estoque = q.Quantidade(estatu);
    l.Preco = q.Dinheiro(preco);
    // A price of zero or less always drops the row. The stock test drops zero and negative stock
    // unless IncluiNegativos is set, so that option also lets zero-stock rows through.
    if ((l.Estoque <= Currency(0) && !f.IncluiNegativos) || l.Preco <= Currency(0)) continue;
    l.CodIte = q.Inteiro(codite);
    l.Marca = q.Inteiro(marca);
    l.Descri = q.Texto(descri);
    l.Refer = q.Texto(refer);
    l.Comple = q.Texto(comple);
    l.Tam = q.Texto(tam);
    l.CodBar = q.Texto(codbar);
    l.CodNcm = q.Texto(codncm);
    l.Unid = q.Texto(unid);
    // For example, a stock of 2.5 at 4.00 gives 10.00. With IncluiNegativos, a stock of -2 at 4.00
    // gives -8.00, which lowers the total.
    l.Valor = l.Preco * l.Estoque;
    total.Estoque += l.Estoque;
    total.Valor += l.Valor;
    saida(l);
  }
  // The Total always comes after every item row.
  saida(total);
}

TSql SqlInventarioNcm(int filial, const QDate& data) {
  TSql sql;
  // The query has three levels. The innermost pairs each item's current stock (tipo 1) with its
  // later movements (tipo 2). The middle level sums them per item and keeps only items above zero
  // at the day. The outer level sums those items per NCM code and cost price, so two items sharing
  // both become one row.
  sql << QStringLiteral("select w2.codncm, w2.precus, sum(w2.estatu) estatu, max(w2.codmer) codmer,")
      << QStringLiteral("  max(w2.descri) descri, max(w2.unid) unid, max(w2.refer) refer")
      << QStringLiteral("from (")
      << QStringLiteral("select w1.codite, sum(w1.estatu) estatu, max(w1.precus) precus, max(w1.codncm) codncm,")
      << QStringLiteral("  max(w1.codmer) codmer, max(w1.unid) unid, max(w1.descri) descri, max(w1.refer) refer")
      << QStringLiteral("from (")
      << QStringLiteral("select 1 tipo, qt1.codite, qt1.estatu, me1.precus, me1.codncm, me1.codmer, me1.unid,")
      << QStringLiteral("  me1.descri, me1.refer")
      << QStringLiteral("from qtest qt1")
      << QStringLiteral("left join itens it1 on it1.codite = qt1.codite")
      << QStringLiteral("left join mercad me1 on me1.codmer = it1.codmer")
      << QStringLiteral("where qt1.loja = :FILIAL")
      << QStringLiteral("union all")
      // The goods' columns of the stock part win over these fillers in max().
      << QStringLiteral("select 2 tipo, moe2.codite, -sum(moe2.qtde) estatu, 0 precus, '' codncm, 0 codmer,")
      << QStringLiteral("  '' unid, '' descri, '' refer")
      << QStringLiteral("from movest moe2")
      << QStringLiteral("where moe2.filial = :FILIAL and moe2.data > :DATA")
      << QStringLiteral("group by moe2.codite")
      << QStringLiteral(") w1")
      << QStringLiteral("group by w1.codite")
      << QStringLiteral("having sum(w1.estatu) > 0")
      << QStringLiteral(") w2")
      << QStringLiteral("group by w2.codncm, w2.precus")
      << QStringLiteral("order by w2.codncm, w2.precus");
  // Both union halves use FILIAL; DATA applies only to the movement half.
  sql.Param(QStringLiteral("FILIAL"), filial).Param(QStringLiteral("DATA"), data);
  return sql;
}

void ConsultaInventarioNcm(TIBDatabase* banco, int filial, const QDate& data,
                           const TSaida<TLinhaInventarioNcm>& saida) {
  const TSql sql = SqlInventarioNcm(filial, data);
  TConsulta q(banco, sql);
  const int codncm = q.Coluna(QStringLiteral("CODNCM")), precus = q.Coluna(QStringLiteral("PRECUS")),
            estatu = q.Coluna(QStringLiteral("ESTATU")), descri = q.Coluna(QStringLiteral("DESCRI")),
            unid = q.Coluna(QStringLiteral("UNID")), refer = q.Coluna(QStringLiteral("REFER"));
  TLinhaInventarioNcm total{.Tipo = TTipoLinha::Total};
  // Groups at a single level keyed by the NCM code. Each finished group reaches saida through this
  // callback, already marked as a Subtotal by the accumulator below.
  TQuebras<TLinhaInventarioNcm> quebras(1, [&](int, const QStringList&, const TLinhaInventarioNcm& grupo) { saida(grupo); });
  bool listou = false;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaInventarioNcm l;
    l.Estoque = q.Quantidade(estatu);
    l.Preco = q.Dinheiro(precus);
    // The SQL already keeps only items with positive stock, so in practice this drops code and
    // price pairs whose cost price is zero or less.
    if (l.Estoque <= Currency(0) || l.Preco <= Currency(0)) continue;
    l.CodNcm = q.Texto(codncm);
    l.Unid = q.Texto(unid);
    l.Descri = q.Texto(descri);
    l.Refer = q.Texto(refer);
    l.Valor = l.Preco * l.Estoque;
    // Adds this row's stock and value to its NCM code's group. Linha is called before saida(l), so
    // a Subtotal closed by a change of code is sent ahead of the first row of the next code.
    quebras.Linha({l.CodNcm}, [&](TLinhaInventarioNcm& g) {
      g.Tipo = TTipoLinha::Subtotal;
      g.CodNcm = l.CodNcm;
      g.Estoque += l.Estoque;
      g.Valor += l.Valor;
    });
    // Records that at least one data row was sent, which the zero-Subtotal fallback below depends
    // on.
    listou = true;
    total.Estoque += l.Estoque;
    total.Valor += l.Valor;
    saida(l);
  }
  // Sends the Subtotal of the last NCM code that was grouped.
  quebras.Fim();
  // The NCM codes' line is written even when nothing was listed, of zeros.
  if (!listou) saida(TLinhaInventarioNcm{.Tipo = TTipoLinha::Subtotal});
  saida(total);
}

// --- the form ---------------------------------------------------------------

namespace {
// The item order must match TPrecoInventario (Custo, Venda, CustoMedio). The combo's index is cast
// to that enum, and titulosPreco is indexed by it.
const QStringList precos = {QStringLiteral("Preço de Custo Atual"), QStringLiteral("Preço de Venda Atual"),
                            QStringLiteral("Custo Médio Atual")};
const QStringList titulosPreco = {QStringLiteral("Pr.Custo"), QStringLiteral("Pr.Venda"), QStringLiteral("Custo Médio")};

QString Quantidade3(Currency q) { return FormataQuantidade(q); }

// Joins the parts with single spaces even when some are empty, then escapes the result for HTML.
QString DescricaoCompleta(const QString& descri, const QString& refer, const QString& comple, const QString& tam) {
  return TextoHtml(descri + QLatin1Char(' ') + refer + QLatin1Char(' ') + comple + QLatin1Char(' ') + tam);
}
}  // namespace

TFormInventarioRetroativo::TFormInventarioRetroativo(TComponent* Owner)
    : TFormRelatorioEstoque(Owner, QStringLiteral("FormInventarioRetroativo"), QStringLiteral("Relatório de Inventário")) {
  // The branch, date, group and brand fields above the pages are shared by the three models. The
  // "(Obrigatória)" note follows the branch field.
  Filial();
  Campos().Nota(QStringLiteral("(Obrigatória)"));
  EditDatRef = CriaData(this, QStringLiteral("EditDatRef"));
  Campos().Linha(QStringLiteral("Data Base:"), EditDatRef).Nota(QStringLiteral("(Estoque do Final do Dia)"));
  Grupo();
  Marca();

  // Each model's page holds its options, its notes and its own report button.
  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  Corpo()->addWidget(PageControl1);

  ComboPreco = CriaLista(this, QStringLiteral("ComboPreco"), precos);
  ComboOrdem = CriaLista(this, QStringLiteral("ComboOrdem"),
                         {QStringLiteral("Alfabética"), QStringLiteral("Marca e Referência")});
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"), QStringLiteral("Inclui código de barras"));
  CheckBox2 = CriaCaixaMarcar(this, QStringLiteral("CheckBox2"), QStringLiteral("Inclui código NCM"));
  CheckBox3 = CriaCaixaMarcar(this, QStringLiteral("CheckBox3"), QStringLiteral("Totalizar quantidade"));
  CheckBox4 = CriaCaixaMarcar(this, QStringLiteral("CheckBox4"), QStringLiteral("Incluir itens com estoque negativo"));
  // Model 1's options, read only by EscreveModelo1.
  auto* modelo1 = new QWidget();
  LayoutCampos campos1(this);
  campos1.Linha(QStringLiteral("Preço de Referência.:"), ComboPreco)
      .Linha(QStringLiteral("Ordenação:"), ComboOrdem)
      .Linha(QString(), CheckBox1)
      .Linha(QString(), CheckBox2)
      .Linha(QString(), CheckBox3)
      .Linha(QString(), CheckBox4);
  (new QVBoxLayout(modelo1))->addLayout(campos1.Layout());
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("InventarioRetMod1"),
                 [this](TRelatorioHtml& r) { EscreveModelo1(r); });
  TabSheet1 = Pagina(QStringLiteral("TabSheet1"), QStringLiteral("Modelo 1"),
                     {QStringLiteral("Mercadorias sem preço de referência não são impressas.")}, BitBtn1, modelo1);

  // Model 2's only field. When left empty it reaches EscreveLivroModelo7 as 0.
  EditLinhasPorPagina = CriaEdit(this, QStringLiteral("EditLinhasPorPagina"), {.Maximo = 4});
  auto* modelo2 = new QWidget();
  LayoutCampos campos2(this);
  campos2.Linha(QStringLiteral("Linhas por Página:"), EditLinhasPorPagina);
  (new QVBoxLayout(modelo2))->addLayout(campos2.Layout());
  BitBtn2 = BotaoRelatorio(QStringLiteral("BitBtn2"), QStringLiteral("Gerar Relatório"),
                           QStringLiteral("InventarioRetMod2"), [this](TRelatorioHtml& r) { EscreveModelo2(r); });
  TabSheetModelo2 = Pagina(QStringLiteral("TabSheetModelo2"), QStringLiteral("Modelo 2"),
                           {QStringLiteral("Relatório com base no preço de custo atual."),
                            QStringLiteral("Mercadorias sem preço de custo não são impressas."),
                            QStringLiteral("Itens com estoque negativo são desprezados.")},
                           BitBtn2, modelo2);

  // Model 3 has no fields of its own, and its writer reads neither group nor brand.
  BitBtn3 = BotaoRelatorio(QStringLiteral("BitBtn3"), QStringLiteral("Gerar Relatório"),
                           QStringLiteral("InventarioRetMod3"), [this](TRelatorioHtml& r) { EscreveModelo3(r); });
  TabSheetModelo3 = Pagina(QStringLiteral("TabSheetModelo3"), QStringLiteral("Modelo 3"),
                           {QStringLiteral("Relatório Totalizado por NCM"),
                            QStringLiteral("Relatório com base no preço de custo atual."),
                            QStringLiteral("Mercadorias sem preço de custo não são impressas."),
                            QStringLiteral("Não se aplicam filtros por Grupo e Marca."),
                            QStringLiteral("Itens com estoque negativo são desprezados.")},
                           BitBtn3);
}

// Lays out a tab page: the optional fields at the top, one label per note, a stretch, then the
// button at the bottom right.
TTabSheet* TFormInventarioRetroativo::Pagina(const QString& nome, const QString& titulo, const QStringList& notas,
                                             TBitBtn* botao, QWidget* campos) {
  TTabSheet* t = CriaPagina(this, PageControl1, nome, titulo);
  auto* l = new QVBoxLayout(t);
  if (campos) l->addWidget(campos);
  // Label names stay unique because l->count() grows with each widget added. For nome "TabSheet1"
  // with fields, the first note becomes "LabelTabSheet11" and the next "LabelTabSheet12"; without
  // fields, numbering starts at 0.
  for (const QString& n : notas) l->addWidget(CriaLabel(this, QStringLiteral("Label") + nome + QString::number(l->count()), n));
  l->addStretch();
  l->addWidget(botao, 0, Qt::AlignRight);  // the page's own button, taken from the frame's row
  return t;
}

void TFormInventarioRetroativo::FormCreate(TObject* Sender) {
  TFormRelatorioEstoque::FormCreate(Sender);
  // The reference day starts at the system date, which means the current stock.
  EditDatRef->SetText(FormBib->DataSistema);
  ComboPreco->SetItemIndex(0);
  ComboOrdem->SetItemIndex(0);
  CheckBox1->SetChecked(true);
  CheckBox2->SetChecked(true);
  CheckBox3->SetChecked(false);
  CheckBox4->SetChecked(false);
  // A missing or unreadable page length falls back on the usual 50 lines.
  const QString linhas = LeParametro(QStringLiteral("LINHAS POR PAGINA HTML"));
  bool numero = false;
  const int n = linhas.toInt(&numero);
  // The field holds three fewer rows than the page length: a parameter of "60" gives 57, and a
  // missing one gives 47.
  EditLinhasPorPagina->SetText(QString::number((numero ? n : 50) - 3));
  // Models 2 and 3 are shown only when their parameter is exactly "SIM"; otherwise only model 1
  // can be reached.
  TabSheetModelo2->SetTabVisible(LeParametro(QStringLiteral("HABILITA MODELO 2 DO RELATORIO DE INVENTARIO")) ==
                                 QLatin1String("SIM"));
  TabSheetModelo3->SetTabVisible(LeParametro(QStringLiteral("HABILITA MODELO 3 DO RELATORIO DE INVENTARIO")) ==
                                 QLatin1String("SIM"));
  // Model 1 is always the page shown first.
  PageControl1->SetActivePage(TabSheet1);
}

QDate TFormInventarioRetroativo::DataReferencia() const { return DataDoFiltro(EditDatRef->Text()); }

void TFormInventarioRetroativo::EscreveModelo1(TRelatorioHtml& r) {
  TFiltroInventario f;
  f.Filial = FilialObrigatoria(true);
  f.Data = DataReferencia();
  const TFiltroEstoque filtros = Filtro();
  f.Grupo = filtros.Grupo;
  f.Marca = filtros.Marca;
  // std::max turns an index of -1 (nothing chosen) into 0, which is the cost price.
  f.Preco = static_cast<TPrecoInventario>(std::max(0, ComboPreco->ItemIndex()));
  f.PorMarca = ComboOrdem->ItemIndex() == 1;
  f.IncluiNegativos = CheckBox4->Checked();
  const bool codBar = CheckBox1->Checked(), ncm = CheckBox2->Checked(), totalQtde = CheckBox3->Checked();
  // A branch that is not found gives an empty TDadosFilial, so the heading shows a blank name
  // instead of stopping the report.
  const TDadosFilial empresa = LeDadosFilial(Banco(), f.Filial).value_or(TDadosFilial{});

  CabecalhoInventario(r, empresa.RazSoc, QStringLiteral("Relatório de Inventário"),
                      {QStringLiteral("<tr><td class=p5><b>Data de Referência: ") + TextoHtml(EditDatRef->Text()) +
                       QStringLiteral("</b>")});
  r.Html(QStringLiteral("<tr><td><table width=100% class=p11a>"));
  // The caption cells here and the data cells below must add the same optional columns in the same
  // order: barcode, NCM, brand.
  r.Html(QStringLiteral("<tr><td>Descrição da Mercadoria"));
  if (codBar) r.Html(QStringLiteral("<td>Cód.Barras"));
  if (ncm) r.Html(QStringLiteral("<td>Cód.NCM"));
  if (f.PorMarca) r.Html(QStringLiteral("<td>Marca"));
  r.Html(QStringLiteral("<td class=p3>Estoque<td class=p3>") + titulosPreco[static_cast<int>(f.Preco)]);
  r.Html(QStringLiteral("<td class=p3>Vl.Total"));
  ConsultaInventario(Banco(), f, [&](const TLinhaInventario& l) {
    // The Total arrives last. It closes the item table and opens a separate table for the stock's
    // total value and, optionally, its quantity.
    if (l.Tipo == TTipoLinha::Total) {
      r.FechaTabela();
      r.Html(QStringLiteral("<tr><td><table width=100% class=p11a>"));
      r.Html(QStringLiteral("<tr><td class=p5>Valor Total do Estoque: &nbsp; ") + Dinheiro(l.Valor));
      if (totalQtde)
        r.Html(QStringLiteral("<tr><td class=p5>Qtde Total do Estoque: &nbsp; ") +
               FormataValor(QStringLiteral("###,###,##0.###"), l.Estoque).trimmed());
      return;
    }
    QString linha = QStringLiteral("<tr><td>") + DescricaoCompleta(l.Descri, l.Refer, l.Comple, l.Tam);
    if (codBar) linha += QStringLiteral("<td>") + TextoHtml(l.CodBar);
    if (ncm) linha += QStringLiteral("<td>") + TextoHtml(l.CodNcm);
    if (f.PorMarca) linha += QStringLiteral("<td>") + QString::number(l.Marca);
    r.Html(linha + QStringLiteral("<td class=p3>") + Quantidade3(l.Estoque) + QStringLiteral("<td class=p3>") +
           Dinheiro(l.Preco) + QStringLiteral("<td class=p3>") + Dinheiro(l.Valor));
  });
  // The first closing ends the totals table, and the second ends the table that encloses it.
  r.FechaTabela();
  r.FechaTabela();
  r.Encerra();
}

namespace {
// The label spans the book's first five columns so the value falls under "Valor Total", leaving
// Observações empty.
QString LinhaTransporte(const QString& rotulo, Currency valor) {
  return QStringLiteral("<tr><td colspan=5 class=p3c>") + rotulo + QStringLiteral("<td class=p3>") + Dinheiro(valor);
}

// Written at the top of every book page: the legal heading inside one cell seven columns wide,
// then the row of column captions.
void CabecalhoLivro(TRelatorioHtml& r, const TDadosFilial& empresa, const QString& dia) {
  r.Html(QStringLiteral("<tr><td colspan=7><table width=100% class=p2c>"));
  r.Html(QStringLiteral("<tr><td class=p5><b>LIVRO REGISTRO DE INVENTÁRIO - MODELO 7</b>"));
  r.Html(QStringLiteral("<tr><td class=p3l><b>Nome da Empresa: ") + TextoHtml(empresa.RazSoc) + QStringLiteral("</b>"));
  r.Html(QStringLiteral("<tr><td class=p3l><b>CNPJ: ") + TextoHtml(empresa.Cnpj) + QStringLiteral("</b>"));
  r.Html(QStringLiteral("<tr><td class=p3l><b>Inscrição Estadual: ") + TextoHtml(empresa.InsEst) + QStringLiteral("</b>"));
  r.Html(QStringLiteral("<tr><td class=p3l><b>Estoques em: ") + TextoHtml(dia) + QStringLiteral("</b>"));
  r.FechaTabela();
  r.Html(QStringLiteral("<tr><td>Classificação<br>Fiscal NCM<td>Descrição"));
  r.Html(QStringLiteral("<td class=p3>Quantidade<td class=p3c>Unidade<td class=p3>Preço<br>Unitário<br>em R$"));
  r.Html(QStringLiteral("<td class=p3>Valor Total<br>em R$<td class=p3c>Observações"));
}
}  // namespace

void EscreveLivroModelo7(TRelatorioHtml& r, TIBDatabase* banco, const TFiltroInventario& filtro,
                         const TDadosFilial& empresa, const QString& dia, int linhasPorPagina) {
  // The book always uses cost price, ordering by description and positive stock only, whatever the
  // caller's filter holds.
  TFiltroInventario f = filtro;
  f.Preco = TPrecoInventario::Custo;
  f.PorMarca = false;
  f.IncluiNegativos = false;
  // TPaginacao counts pages of N + 1 rows; the book holds N.
  TPaginacao paginas(std::max(1, linhasPorPagina) - 1);
  // The running value of every row written so far, carried from page to page.
  Currency acumulado;
  r.Html(QStringLiteral("<html><body>"));
  r.Html(QStringLiteral("<table width=100% class=p11a>"));
  ConsultaInventario(banco, f, [&](const TLinhaInventario& l) {
    if (l.Tipo == TTipoLinha::Total) {
      // TOTAL FINAL is the sum of every row's value, the same as acumulado after the last row.
      r.Html(LinhaTransporte(QStringLiteral("TOTAL FINAL"), l.Valor));
      return;
    }
    // Pages start only on a data row, so with no items the output is just a TOTAL FINAL line of
    // zero, with no heading.
    if (paginas.NovaPagina()) {
      if (paginas.Pagina() > 1) {
        // From the second page on, the previous page closes with its running value, a page break
        // and a new table. The heading follows, and the same value reappears as DE TRANSPORTE.
        r.Html(LinhaTransporte(QStringLiteral("A TRANSPORTAR"), acumulado));
        r.FechaTabela();
        r.QuebraPagina();
        r.Html(QStringLiteral("<tr><td><table width=100% class=p11a>"));
      }
      CabecalhoLivro(r, empresa, dia);
      if (paginas.Pagina() > 1) r.Html(LinhaTransporte(QStringLiteral("DE TRANSPORTE"), acumulado));
    }
    r.Html(QStringLiteral("<tr><td>") + TextoHtml(l.CodNcm) + QStringLiteral("<td>") +
           DescricaoCompleta(l.Descri, l.Refer, l.Comple, l.Tam) + QStringLiteral("<td class=p3>") +
           Quantidade3(l.Estoque) + QStringLiteral("<td class=p3c>") + TextoHtml(l.Unid) + QStringLiteral("<td class=p3>") +
           Dinheiro(l.Preco) + QStringLiteral("<td class=p3>") + Dinheiro(l.Valor) +
           QStringLiteral("<td class=p3c>&nbsp;"));
    // Added after the row is written, so the value carried to the next page includes this page's
    // last row.
    acumulado += l.Valor;
  });
  r.FechaTabela();
  r.Encerra();
}

void TFormInventarioRetroativo::EscreveModelo2(TRelatorioHtml& r) {
  TFiltroInventario f;
  f.Filial = FilialObrigatoria(true);
  const QString linhas = EditLinhasPorPagina->Text().trimmed();
  // An empty field gives 0, which the book raises to one row per page; any other text goes through
  // CodigoObrigatorio.
  const int n = linhas.isEmpty() ? 0 : CodigoObrigatorio(linhas, QStringLiteral("Linhas por Página"));
  f.Data = DataReferencia();
  const TFiltroEstoque filtros = Filtro();
  f.Grupo = filtros.Grupo;
  f.Marca = filtros.Marca;
  // Model 1's price, order and negative-stock options do not reach the book. The day it prints is
  // the date text as typed.
  EscreveLivroModelo7(r, Banco(), f, LeDadosFilial(Banco(), f.Filial).value_or(TDadosFilial{}), EditDatRef->Text(), n);
}

void TFormInventarioRetroativo::EscreveModelo3(TRelatorioHtml& r) {
  // Only the branch and the day are read; the group and brand fields play no part here.
  const int filial = FilialObrigatoria(false);
  const QDate data = DataReferencia();
  r.Html(QStringLiteral("<html><body>"));
  r.Html(QStringLiteral("<table width=100% class=p11a>"));
  r.Html(QStringLiteral("<tr><td colspan=7>RELATÓRIO DE TOTALIZAÇÃO DE VALORES POR CÓDIGO NCM / PREÇO DE CUSTO"));
  r.Html(QStringLiteral("<tr><td>&nbsp;"));
  // Description and reference come from max() over the grouped goods, so they belong to one of the
  // goods sharing that NCM code and cost price.
  r.Html(QStringLiteral("<tr><td colspan=7>(*) Campos escolhidos aleatóriamente, de uma mercadoria com o mesmo "
                        "NCM/Preço de Custo."));
  r.Html(QStringLiteral("<tr><td>&nbsp;"));
  r.Html(QStringLiteral("<tr><td>Código NCM<td class=p3>Quantidade"));
  r.Html(QStringLiteral("<td class=p3c>Unidade<td class=p3>Preço Unitário"));
  r.Html(QStringLiteral("<td class=p3>Valor Total<td>Descrição (*)"));
  r.Html(QStringLiteral("<td>Referência (*)"));
  ConsultaInventarioNcm(Banco(), filial, data, [&](const TLinhaInventarioNcm& l) {
    // Subtotal and Total rows share one layout: the quantity in the second column and the value
    // under Valor Total. A blank row follows each Subtotal to separate the NCM codes.
    if (l.Tipo != TTipoLinha::Dados) {
      r.Html((l.Tipo == TTipoLinha::Total ? QStringLiteral("<tr><td>TOTAIS:<td class=p3>")
                                          : QStringLiteral("<tr><td>TOTAIS NCM:<td class=p3>")) +
             Dinheiro(l.Estoque) + QStringLiteral("<td colspan=2>&nbsp;<td class=p3>") + Dinheiro(l.Valor));
      if (l.Tipo == TTipoLinha::Subtotal) r.Html(QStringLiteral("<tr><td>&nbsp;"));
      return;
    }
    r.Html(QStringLiteral("<tr><td>") + TextoHtml(l.CodNcm) + QStringLiteral("<td class=p3>") + Quantidade3(l.Estoque) +
           QStringLiteral("<td class=p3c>") + TextoHtml(l.Unid) + QStringLiteral("<td class=p3>") + Dinheiro(l.Preco) +
           QStringLiteral("<td class=p3>") + Dinheiro(l.Valor) + QStringLiteral("<td>") + TextoHtml(l.Descri) +
           QStringLiteral("<td>") + TextoHtml(l.Refer));
  });
  r.FechaTabela();
  r.Encerra();
}
