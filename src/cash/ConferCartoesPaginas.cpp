// The card-checking window's four tabs and their controls.
#include "cash/UnitConferCartoes.h"

#include "cash/ConsultasCaixa.h"
#include "cash/RelatoriosCaixaHtml.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The pages' number edits: money or counts, shown or typed.
const TOpcoesCalc kValor{.SomenteLeitura = true};
// Sets no option, so unlike kValor it leaves SomenteLeitura at its default and is the edit the
// user types into.
const TOpcoesCalc kValorDigitado{};
// Counts use the "0" format and are read-only; kContagemDigitada below is the same format left
// open for typing.
const TOpcoesCalc kContagem{.Formato = QStringLiteral("0"), .SomenteLeitura = true};
const TOpcoesCalc kContagemDigitada{.Formato = QStringLiteral("0")};

// The name of a credit row's edit: "AV" for 1 instalment, "<n>x" after.
QString Sufixo(int n) { return n == 1 ? QStringLiteral("AV") : QString::number(n) + QLatin1Char('x'); }
// Every credit row on both pages uses this label: 1 gives "Crédito A Vista:" and 3 gives "Crédito
// em 3x:", matching the edit names from Sufixo ("AV", "3x").
QString RotuloCredito(int n) {
  return n == 1 ? QStringLiteral("Crédito A Vista:") : QStringLiteral("Crédito em %1x:").arg(n);
}

// Rows that may be more than the window holds (one per instalment) scroll;
// the heading and at least five rows stay in view.
constexpr int kLinhasAVista = 6;

// Puts a grid of rows into a frameless scroll area and sets a minimum height that keeps the first
// kLinhasAVista grid rows in view. Row 0 is the heading, so that is the heading plus five data
// rows. Anything past that scrolls.
QWidget* Rolavel(QGridLayout* linhas) {
  auto* area = new QScrollArea;
  auto* corpo = new QWidget;
  auto* v = new QVBoxLayout(corpo);
  v->addLayout(linhas);
  // The stretch under the grid keeps the rows packed at the top when the area is taller than they
  // need.
  v->addStretch();
  area->setWidget(corpo);
  // Lets the body follow the area's width and height, so it is not held at its own size hint
  // inside the viewport.
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  // Height starts with the top margins of both layouts; bottom margins are not counted.
  int altura = v->contentsMargins().top() + linhas->contentsMargins().top();
  // Each grid row is as tall as its tallest item. For example, rows of 22 px, 6 px spacing and 9
  // px of margin give 9 + 6×22 + 5×6 = 171 px. A grid with fewer rows counts only the rows it has.
  for (int r = 0; r < std::min(kLinhasAVista, linhas->rowCount()); ++r) {
    int linha = 0;
    for (int c = 0; c < linhas->columnCount(); ++c)
      if (QLayoutItem* i = linhas->itemAtPosition(r, c)) linha = std::max(linha, i->sizeHint().height());
    // Spacing goes only between rows, so row 0 adds none. A negative spacing value counts as zero.
    altura += linha + (r > 0 ? std::max(0, linhas->verticalSpacing()) : 0);
  }
  // Only the minimum is fixed, so the area can still grow with the window.
  area->setMinimumHeight(altura);
  return area;
}
}  // namespace

// Builds the outer tab control, then fills each tab. The four tab sheets must exist before the
// monta* calls, because each of those methods lays its controls into one of them.
void TFormConferCartoes::montaAbas() {
  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  TabSheet1 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Conferência de Resumos"));
  TabSheet2 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Conferência de Créditos"));
  TabSheet4 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet4"), QStringLiteral("Totalização de Resumos"));
  TabSheet5 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet5"), QStringLiteral("Atualização"));

  // Each method creates its own controls and attaches a layout to its tab sheet. The order matches
  // the order in which the tabs were created.
  montaResumos();
  montaCreditos();
  montaTotalizacao();
  montaAtualizacao();

  (new QVBoxLayout(this))->addWidget(PageControl1);
}

// The first tab: the filter strip and the summary pages.
void TFormConferCartoes::montaResumos() {
  // The filter controls for one day's summary: date, branch number, card-company list (created
  // empty) and the button that runs it.
  EditDataResumo = CriaData(this, QStringLiteral("EditDataResumo"));
  EditFilial = CriaNumero(this, QStringLiteral("EditFilial"));
  ComboEmpCartaoPesq = CriaLista(this, QStringLiteral("ComboEmpCartaoPesq"), {});
  BitBtnOK = CriaBitBtn(this, QStringLiteral("BitBtnOK"), QStringLiteral("OK"));
  Panel1 = CriaPainel(this, QStringLiteral("Panel1"));
  // One labelled line holding the date edit and then the branch and card fields with their own
  // labels. The panel then takes this layout.
  LayoutCampos filtro(this);
  filtro.Linha(QStringLiteral("Data:"), {EditDataResumo, CriaLabel(this, QStringLiteral("LabelFilial"), QStringLiteral("Filial:")),
                                         EditFilial, CriaLabel(this, QStringLiteral("LabelCartao"), QStringLiteral("Cartão:")),
                                         ComboEmpCartaoPesq, BitBtnOK});
  (new QVBoxLayout(Panel1))->addLayout(filtro.Layout());

  // A second tab control nested inside the first tab; it goes under the filter panel at the end of
  // this method.
  PageControl2 = CriaPaginas(this, QStringLiteral("PageControl2"));
  TabSheetDadosResumo = CriaPagina(this, PageControl2, QStringLiteral("TabSheetDadosResumo"),
                                   QStringLiteral("Dados do Resumo"));
  TabSheetTaxasPrazos = CriaPagina(this, PageControl2, QStringLiteral("TabSheetTaxasPrazos"),
                                   QStringLiteral("Taxas e Prazos"));
  TabSheetDetalhamento = CriaPagina(this, PageControl2, QStringLiteral("TabSheetDetalhamento"),
                                    QStringLiteral("Detalhamento"));

  // "Dados do Resumo": rows by columns Sistema, Resumo, Diferença, QtVen, QtPag.
  auto* grade = new QGridLayout();
  // Row 0 holds the column headings. poe increments this counter before it places a row, so the
  // debit row lands on row 1.
  int linha = 0;
  // Headings start at column 1 because column 0 holds each row's label.
  auto cabecalho = [&](int col, const QString& texto) {
    grade->addWidget(CriaLabel(this, QStringLiteral("LabelCol%1").arg(col), texto), 0, col);
  };
  cabecalho(1, QStringLiteral("Sistema"));
  cabecalho(2, QStringLiteral("Resumo"));
  cabecalho(3, QStringLiteral("Diferença"));
  cabecalho(4, QStringLiteral("QtVen"));
  cabecalho(5, QStringLiteral("QtPag"));
  // Adds one grid row: a label in column 0 and each given widget in its column. Null widgets and
  // columns left out stay empty. Each label is named by its row, e.g. "LabelLinha1" for the debit
  // row.
  auto poe = [&](const QString& rotulo, std::initializer_list<std::pair<int, QWidget*>> celulas) {
    ++linha;
    grade->addWidget(CriaLabel(this, QStringLiteral("LabelLinha%1").arg(linha), rotulo), linha, 0);
    for (const auto& [col, w] : celulas)
      if (w) grade->addWidget(w, linha, col);
  };
  EditSistDeb = CriaCalc(this, QStringLiteral("EditSistDeb"), kValor);
  EditResDeb = CriaCalc(this, QStringLiteral("EditResDeb"), kValorDigitado);
  EditDifDeb = CriaCalc(this, QStringLiteral("EditDifDeb"), kValor);
  EditQVDeb = CriaCalc(this, QStringLiteral("EditQVDeb"), kContagem);
  EditQPDeb = CriaCalc(this, QStringLiteral("EditQPDeb"), kContagem);
  poe(QStringLiteral("Débito:"), {{1, EditSistDeb}, {2, EditResDeb}, {3, EditDifDeb}, {4, EditQVDeb}, {5, EditQPDeb}});
  // One row per instalment count, with the arrays indexed n - 1. Instalment n sits on grid row n +
  // 1, and the TOTAIS row follows at MaxParcelasCartao + 2. Credit rows have no QtPag cell, so
  // column 5 stays empty.
  for (int n = 1; n <= MaxParcelasCartao; ++n) {
    const QString s = Sufixo(n);
    EditSistCred[n - 1] = CriaCalc(this, QStringLiteral("EditSistCred") + s, kValor);
    EditResCred[n - 1] = CriaCalc(this, QStringLiteral("EditResCred") + s, kValorDigitado);
    EditDifCred[n - 1] = CriaCalc(this, QStringLiteral("EditDifCred") + s, kValor);
    EditQVCred[n - 1] = CriaCalc(this, QStringLiteral("EditQVCred") + s, kContagem);
    poe(RotuloCredito(n), {{1, EditSistCred[n - 1]}, {2, EditResCred[n - 1]}, {3, EditDifCred[n - 1]}, {4, EditQVCred[n - 1]}});
  }
  EditSistTot = CriaCalc(this, QStringLiteral("EditSistTot"), kValor);
  // The summary total is shown read-only (kValor), while each debit or credit summary value above
  // is typed (kValorDigitado).
  EditResTot = CriaCalc(this, QStringLiteral("EditResTot"), kValor);
  EditDifTot = CriaCalc(this, QStringLiteral("EditDifTot"), kValor);
  EditQVTot = CriaCalc(this, QStringLiteral("EditQVTot"), kContagem);
  poe(QStringLiteral("TOTAIS:"), {{1, EditSistTot}, {2, EditResTot}, {3, EditDifTot}, {4, EditQVTot}});
  EditSistDebVen = CriaCalc(this, QStringLiteral("EditSistDebVen"), kValor);
  // The two debit split rows fill only the Sistema column.
  poe(QStringLiteral("Déb.Vendas:"), {{1, EditSistDebVen}});
  EditSistDebRec = CriaCalc(this, QStringLiteral("EditSistDebRec"), kValor);
  poe(QStringLiteral("Déb.Receb.:"), {{1, EditSistDebRec}});
  BitBtnSistemaResumo = CriaBitBtn(this, QStringLiteral("BitBtnSistemaResumo"), QStringLiteral("Atualizar Sistema -> Resumo"));
  BitBtnConfirmaResumo = CriaBitBtn(this, QStringLiteral("BitBtnConfirmaResumo"), QStringLiteral("Confirmar Dados"));
  BitBtnImprimirResumo = CriaBitBtn(this, QStringLiteral("BitBtnImprimirResumo"), QStringLiteral("Imprimir"));
  auto* dados = new QVBoxLayout(TabSheetDadosResumo);
  // Stretch factor 1 gives the scrolling grid the tab's free height and keeps the buttons at the
  // bottom.
  dados->addWidget(Rolavel(grade), 1);
  dados->addLayout(LinhaDeBotoes({BitBtnSistemaResumo, BitBtnConfirmaResumo, BitBtnImprimirResumo}));

  // "Taxas e Prazos"
  auto* taxas = new QGridLayout();
  // Heading row 0: rates in column 1, terms in column 2.
  taxas->addWidget(CriaLabel(this, QStringLiteral("LabelTaxa"), QStringLiteral("Taxa")), 0, 1);
  taxas->addWidget(CriaLabel(this, QStringLiteral("LabelPrazos"), QStringLiteral("Prazos")), 0, 2);
  EditTaxDeb = CriaCalc(this, QStringLiteral("EditTaxDeb"), kValorDigitado);
  EditPraDeb = CriaCalc(this, QStringLiteral("EditPraDeb"), kContagemDigitada);
  // Debit sits on row 1 and instalment n on row n + 1, the same offsets as on the summary page.
  taxas->addWidget(CriaLabel(this, QStringLiteral("LabelTaxDeb"), QStringLiteral("Débito:")), 1, 0);
  taxas->addWidget(EditTaxDeb, 1, 1);
  taxas->addWidget(EditPraDeb, 1, 2);
  for (int n = 1; n <= MaxParcelasCartao; ++n) {
    const QString s = Sufixo(n);
    EditTaxCred[n - 1] = CriaCalc(this, QStringLiteral("EditTaxCred") + s, kValorDigitado);
    EditPraCred[n - 1] = CriaCalc(this, QStringLiteral("EditPraCred") + s, kContagemDigitada);
    taxas->addWidget(CriaLabel(this, QStringLiteral("LabelTax") + s, RotuloCredito(n)), n + 1, 0);
    taxas->addWidget(EditTaxCred[n - 1], n + 1, 1);
    taxas->addWidget(EditPraCred[n - 1], n + 1, 2);
    // Only counts above 1 get a second term edit in column 3, named e.g. "EditPraCred3xD". The
    // first slot of EditPraCredD is not assigned here.
    if (n > 1) {
      EditPraCredD[n - 1] = CriaCalc(this, QStringLiteral("EditPraCred") + s + QLatin1Char('D'), kContagemDigitada);
      taxas->addWidget(EditPraCredD[n - 1], n + 1, 3);
    }
  }
  BitBtnTaxasPadrao = CriaBitBtn(this, QStringLiteral("BitBtnTaxasPadrao"), QStringLiteral("Utilizar Taxas Padrão"));
  // Both summary sub-pages have a "Confirmar Dados" button; this one belongs to the rates page.
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Confirmar Dados"));
  auto* paginaTaxas = new QVBoxLayout(TabSheetTaxasPrazos);
  paginaTaxas->addWidget(Rolavel(taxas), 1);
  paginaTaxas->addLayout(LinhaDeBotoes({BitBtnTaxasPadrao, BitBtn1}));

  // "Detalhamento"
  GridDetalhamento = CriaGradeTexto(this, QStringLiteral("GridDetalhamento"),
                                    {.Titulos = {"Hora", "Nome do Cliente", "Valor", "Tipo", "Qt.Parc."}, .ColunasFixas = 0});
  // The detail grid sits between a caption and the legend that explains the Tipo column's codes.
  auto* det = new QVBoxLayout(TabSheetDetalhamento);
  det->addWidget(CriaLabel(this, QStringLiteral("LabelDetalhamento"), QStringLiteral("Detalhamento de Lançamentos no Sistema:")));
  det->addWidget(GridDetalhamento);
  det->addWidget(CriaLabel(this, QStringLiteral("LabelLegendaDet"),
                           QStringLiteral("Legenda Tipo: DV=Venda com C.Débito, DR=Recebimento Prestação com C.Débito, "
                                          "CV=Venda com C.Crédito")));

  // The filter panel goes above the nested pages; stretch 1 gives the pages the remaining height.
  auto* pagina1 = new QVBoxLayout(TabSheet1);
  pagina1->addWidget(Panel1);
  pagina1->addWidget(PageControl2, 1);
}

// The second tab: expected credits.
void TFormConferCartoes::montaCreditos() {
  EditDataCre1 = CriaData(this, QStringLiteral("EditDataCre1"));
  EditDataCre2 = CriaData(this, QStringLiteral("EditDataCre2"));
  EditFilialCre = CriaNumero(this, QStringLiteral("EditFilialCre"));
  ComboCartaoCre = CriaLista(this, QStringLiteral("ComboCartaoCre"), {});
  CheckBoxTodos = CriaCaixaMarcar(this, QStringLiteral("CheckBoxTodos"), QStringLiteral("Todos"));
  ComboBoxTipo = CriaLista(this, QStringLiteral("ComboBoxTipo"),
                           {QStringLiteral("Débito e Crédito"), QStringLiteral("Débito"), QStringLiteral("Crédito")});
  ComboBoxConfer = CriaLista(this, QStringLiteral("ComboBoxConfer"),
                             {QStringLiteral("Todos"), QStringLiteral("A Conferir"), QStringLiteral("Conferidos")});
  BitBtn2 = CriaBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("OK"));
  Panel2 = CriaPainel(this, QStringLiteral("Panel2"));
  LayoutCampos filtroCre(this);
  // Five labelled lines built by chaining; the OK button shares the last line with the check-state
  // list.
  filtroCre.Linha(QStringLiteral("Créditos do Período de:"),
                  {EditDataCre1, CriaLabel(this, QStringLiteral("LabelACre"), QStringLiteral("a")), EditDataCre2})
      .Linha(QStringLiteral("Filial:"), EditFilialCre)
      .Linha(QStringLiteral("Cartão:"), {ComboCartaoCre, CheckBoxTodos})
      .Linha(QStringLiteral("Tipo de Lançamento:"), ComboBoxTipo)
      .Linha(QStringLiteral("Conferência:"), {ComboBoxConfer, BitBtn2});
  (new QVBoxLayout(Panel2))->addLayout(filtroCre.Layout());
  // A nested tab control with a single "Conferência" tab that holds the credits grid.
  PageControl3 = CriaPaginas(this, QStringLiteral("PageControl3"));
  TabSheet3 = CriaPagina(this, PageControl3, QStringLiteral("TabSheet3"), QStringLiteral("Conferência"));
  // Nine columns, with ColunasFixas 0 so no column is frozen.
  GridCreditos = CriaGradeTexto(this, QStringLiteral("GridCreditos"),
                                {.Titulos = {"Dt.Resumo", "Cartão", "Valor Resumo", "Tipo", "PP", "QP", "Dt.Crédito",
                                             "Valor Crédito", "Conferido"},
                                 .ColunasFixas = 0});
  // The read-only total shares the bottom line with the report button.
  EditTotalX = CriaCalc(this, QStringLiteral("EditTotalX"), kValor);
  BitBtnImprimirConferencia = CriaBitBtn(this, QStringLiteral("BitBtnImprimirConferencia"), QStringLiteral("Gerar Relatório"));
  auto* conf = new QVBoxLayout(TabSheet3);
  conf->addWidget(GridCreditos, 1);
  conf->addWidget(CriaLabel(this, QStringLiteral("LabelLegendaCre"),
                            QStringLiteral("Legenda Tipo: DB=Cartão de Débito, CR=Cartão de Crédito")));
  LayoutCampos total(this);
  total.Linha(QStringLiteral("TOTAL:"), {EditTotalX, BitBtnImprimirConferencia});
  conf->addLayout(total.Layout());
  // Same shape as the first tab: filters on top, and the nested pages take the stretch.
  auto* pagina2 = new QVBoxLayout(TabSheet2);
  pagina2->addWidget(Panel2);
  pagina2->addWidget(PageControl3, 1);
}

// The third tab: totals of a period.
void TFormConferCartoes::montaTotalizacao() {
  // Period, branch and card-company filters for the totals report. EditTotVenCar is a list despite
  // its Edit prefix.
  EditDatTotVen1 = CriaData(this, QStringLiteral("EditDatTotVen1"));
  EditDatTotVen2 = CriaData(this, QStringLiteral("EditDatTotVen2"));
  EditTotVenFil = CriaNumero(this, QStringLiteral("EditTotVenFil"));
  EditTotVenCar = CriaLista(this, QStringLiteral("EditTotVenCar"), {});
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"), QStringLiteral("Incluir Valores Conferidos"));
  BitBtnRelTotVen = CriaBitBtn(this, QStringLiteral("BitBtnRelTotVen"), QStringLiteral("Gerar Relatório"));
  LayoutCampos tot(this);
  // The check box gets an empty label so it lines up under the fields.
  tot.Linha(QStringLiteral("Resumos do Perído de:"),
            {EditDatTotVen1, CriaLabel(this, QStringLiteral("LabelATot"), QStringLiteral("a")), EditDatTotVen2})
      .Linha(QStringLiteral("Filial:"), EditTotVenFil)
      .Linha(QStringLiteral("Cartão:"), EditTotVenCar)
      .Linha(QString(), CheckBox1);
  auto* pagina4 = new QVBoxLayout(TabSheet4);
  pagina4->addLayout(tot.Layout());
  pagina4->addLayout(LinhaDeBotoes({BitBtnRelTotVen}));
  // The trailing stretch keeps the fields and button at the top of the tab.
  pagina4->addStretch(1);
}

// The fourth tab: the automatic rebuild.
void TFormConferCartoes::montaAtualizacao() {
  // Period for the automatic rebuild, shown under the warning that the whole period is
  // overwritten.
  EditDatIniConfAuto = CriaData(this, QStringLiteral("EditDatIniConfAuto"));
  EditDatFimConfAuto = CriaData(this, QStringLiteral("EditDatFimConfAuto"));
  BitBtnConfAuto = CriaBitBtn(this, QStringLiteral("BitBtnConfAuto"),
                              QStringLiteral("Gerar Conferência Automática do Período Informado"));
  // Created with no text; it sits under the button.
  LabelMsg1 = CriaLabel(this, QStringLiteral("LabelMsg1"), QString());
  LayoutCampos aut(this);
  aut.Linha(QString(), CriaLabel(this, QStringLiteral("LabelConfAuto"), QStringLiteral("Conferência automática de resumos.")))
      .Linha(QStringLiteral("Resumos do Perído de:"),
             {EditDatIniConfAuto, CriaLabel(this, QStringLiteral("LabelAAuto"), QStringLiteral("a")), EditDatFimConfAuto})
      .Linha(QString(), CriaLabel(this, QStringLiteral("LabelAtencao"),
                                  QStringLiteral("ATENÇÃO: Todo período será atualizado. Processo irreversível.")));
  // The fields, then the button, then the message label; the stretch pushes them to the top.
  auto* pagina5 = new QVBoxLayout(TabSheet5);
  pagina5->addLayout(aut.Layout());
  pagina5->addLayout(LinhaDeBotoes({BitBtnConfAuto}));
  pagina5->addWidget(LabelMsg1);
  pagina5->addStretch(1);
}
