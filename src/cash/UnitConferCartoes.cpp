#include "cash/UnitConferCartoes.h"
#include "shared/Dinheiro.h"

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
#include <cmath>

namespace {

TJvCalcEdit* criaCalc(TComponent* dono, const QString& nome, bool contagem = false, bool somenteLeitura = true) {
  auto* e = new TJvCalcEdit(dono);
  e->Name = nome;
  e->SetDisplayFormat(contagem ? QStringLiteral("0") : QStringLiteral("0.00"));
  e->SetReadOnly(somenteLeitura);
  return e;
}

TJvDateEdit* criaData(TComponent* dono, const QString& nome) {
  auto* e = new TJvDateEdit(dono);
  e->Name = nome;
  return e;
}

TJvValidateEdit* criaFilial(TComponent* dono, const QString& nome) {
  auto* e = new TJvValidateEdit(dono);
  e->Name = nome;
  e->SetDisplayFormat(dfInteger);
  return e;
}

TComboBox* criaLista(TComponent* dono, const QString& nome, const QStringList& itens) {
  auto* c = new TComboBox(dono);
  c->Name = nome;
  c->SetStyle(csDropDownList);
  for (const QString& i : itens) c->Items()->Add(i);
  return c;
}

TTabSheet* criaPagina(TComponent* dono, TPageControl* pc, const QString& nome, const QString& titulo) {
  auto* t = new TTabSheet(dono);
  t->Name = nome;
  t->SetText(titulo);
  t->SetPageControl(pc);
  return t;
}

// The name of a credit row's edit: "AV" for 1 instalment, "<n>x" after.
QString Sufixo(int n) { return n == 1 ? QStringLiteral("AV") : QString::number(n) + QLatin1Char('x'); }
QString RotuloCredito(int n) {
  return n == 1 ? QStringLiteral("Crédito A Vista:") : QStringLiteral("Crédito em %1x:").arg(n);
}

// What an edit shows, as an exact amount to the cent.
Currency Centavos(const TJvCalcEdit* e) { return Currency::FromRaw(std::llround(e->Value() * 100.0) * 100); }
void Mostra(TJvCalcEdit* e, Currency v) { e->SetValue(v.ToDouble()); }

const QString mascara = QStringLiteral("###,###,##0.00");

// Rows that may be more than the window holds (one per instalment) scroll.
QWidget* Rolavel(QLayout* linhas) {
  auto* area = new QScrollArea;
  auto* corpo = new QWidget;
  auto* v = new QVBoxLayout(corpo);
  v->addLayout(linhas);
  v->addStretch();
  area->setWidget(corpo);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  return area;
}

}  // namespace

TFormConferCartoes::TFormConferCartoes(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormConferCartoes");
  SetText(QStringLiteral("Conferência de Vendas com Cartão"));
  IBTransactionTrab = CriaTransacaoTrab(this);

  PageControl1 = new TPageControl(this);
  PageControl1->Name = QStringLiteral("PageControl1");
  TabSheet1 = criaPagina(this, PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Conferência de Resumos"));
  TabSheet2 = criaPagina(this, PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Conferência de Créditos"));
  TabSheet4 = criaPagina(this, PageControl1, QStringLiteral("TabSheet4"), QStringLiteral("Totalização de Resumos"));
  TabSheet5 = criaPagina(this, PageControl1, QStringLiteral("TabSheet5"), QStringLiteral("Atualização"));

  // --- first tab: the filter strip and the summary pages
  EditDataResumo = criaData(this, QStringLiteral("EditDataResumo"));
  EditFilial = criaFilial(this, QStringLiteral("EditFilial"));
  ComboEmpCartaoPesq = criaLista(this, QStringLiteral("ComboEmpCartaoPesq"), {});
  BitBtnOK = CriaBitBtn(this, QStringLiteral("BitBtnOK"), QStringLiteral("OK"));
  Panel1 = new TPanel(this);
  Panel1->Name = QStringLiteral("Panel1");
  LayoutCampos filtro(this);
  filtro.Linha(QStringLiteral("Data:"), {EditDataResumo, CriaLabel(this, QStringLiteral("LabelFilial"), QStringLiteral("Filial:")),
                                         EditFilial, CriaLabel(this, QStringLiteral("LabelCartao"), QStringLiteral("Cartão:")),
                                         ComboEmpCartaoPesq, BitBtnOK});
  (new QVBoxLayout(Panel1))->addLayout(filtro.Layout());

  PageControl2 = new TPageControl(this);
  PageControl2->Name = QStringLiteral("PageControl2");
  TabSheetDadosResumo = criaPagina(this, PageControl2, QStringLiteral("TabSheetDadosResumo"), QStringLiteral("Dados do Resumo"));
  TabSheetTaxasPrazos = criaPagina(this, PageControl2, QStringLiteral("TabSheetTaxasPrazos"), QStringLiteral("Taxas e Prazos"));
  TabSheetDetalhamento = criaPagina(this, PageControl2, QStringLiteral("TabSheetDetalhamento"), QStringLiteral("Detalhamento"));

  // "Dados do Resumo": rows by columns Sistema, Resumo, Diferença, QtVen, QtPag.
  auto* grade = new QGridLayout();
  int linha = 0;
  auto cabecalho = [&](int col, const QString& texto) {
    grade->addWidget(CriaLabel(this, QStringLiteral("LabelCol%1").arg(col), texto), 0, col);
  };
  cabecalho(1, QStringLiteral("Sistema"));
  cabecalho(2, QStringLiteral("Resumo"));
  cabecalho(3, QStringLiteral("Diferença"));
  cabecalho(4, QStringLiteral("QtVen"));
  cabecalho(5, QStringLiteral("QtPag"));
  auto poe = [&](const QString& rotulo, std::initializer_list<std::pair<int, QWidget*>> celulas) {
    ++linha;
    grade->addWidget(CriaLabel(this, QStringLiteral("LabelLinha%1").arg(linha), rotulo), linha, 0);
    for (const auto& [col, w] : celulas)
      if (w) grade->addWidget(w, linha, col);
  };
  EditSistDeb = criaCalc(this, QStringLiteral("EditSistDeb"));
  EditResDeb = criaCalc(this, QStringLiteral("EditResDeb"), false, false);
  EditDifDeb = criaCalc(this, QStringLiteral("EditDifDeb"));
  EditQVDeb = criaCalc(this, QStringLiteral("EditQVDeb"), true);
  EditQPDeb = criaCalc(this, QStringLiteral("EditQPDeb"), true);
  poe(QStringLiteral("Débito:"), {{1, EditSistDeb}, {2, EditResDeb}, {3, EditDifDeb}, {4, EditQVDeb}, {5, EditQPDeb}});
  for (int n = 1; n <= MaxParcelasCartao; ++n) {
    const QString s = Sufixo(n);
    EditSistCred[n - 1] = criaCalc(this, QStringLiteral("EditSistCred") + s);
    EditResCred[n - 1] = criaCalc(this, QStringLiteral("EditResCred") + s, false, false);
    EditDifCred[n - 1] = criaCalc(this, QStringLiteral("EditDifCred") + s);
    EditQVCred[n - 1] = criaCalc(this, QStringLiteral("EditQVCred") + s, true);
    poe(RotuloCredito(n), {{1, EditSistCred[n - 1]}, {2, EditResCred[n - 1]}, {3, EditDifCred[n - 1]}, {4, EditQVCred[n - 1]}});
  }
  EditSistTot = criaCalc(this, QStringLiteral("EditSistTot"));
  EditResTot = criaCalc(this, QStringLiteral("EditResTot"));
  EditDifTot = criaCalc(this, QStringLiteral("EditDifTot"));
  EditQVTot = criaCalc(this, QStringLiteral("EditQVTot"), true);
  poe(QStringLiteral("TOTAIS:"), {{1, EditSistTot}, {2, EditResTot}, {3, EditDifTot}, {4, EditQVTot}});
  EditSistDebVen = criaCalc(this, QStringLiteral("EditSistDebVen"));
  poe(QStringLiteral("Déb.Vendas:"), {{1, EditSistDebVen}});
  EditSistDebRec = criaCalc(this, QStringLiteral("EditSistDebRec"));
  poe(QStringLiteral("Déb.Receb.:"), {{1, EditSistDebRec}});
  BitBtnSistemaResumo = CriaBitBtn(this, QStringLiteral("BitBtnSistemaResumo"), QStringLiteral("Atualizar Sistema -> Resumo"));
  BitBtnConfirmaResumo = CriaBitBtn(this, QStringLiteral("BitBtnConfirmaResumo"), QStringLiteral("Confirmar Dados"));
  BitBtnImprimirResumo = CriaBitBtn(this, QStringLiteral("BitBtnImprimirResumo"), QStringLiteral("Imprimir"));
  auto* dados = new QVBoxLayout(TabSheetDadosResumo);
  dados->addWidget(Rolavel(grade), 1);
  dados->addLayout(LinhaDeBotoes({BitBtnSistemaResumo, BitBtnConfirmaResumo, BitBtnImprimirResumo}));

  // "Taxas e Prazos"
  auto* taxas = new QGridLayout();
  taxas->addWidget(CriaLabel(this, QStringLiteral("LabelTaxa"), QStringLiteral("Taxa")), 0, 1);
  taxas->addWidget(CriaLabel(this, QStringLiteral("LabelPrazos"), QStringLiteral("Prazos")), 0, 2);
  EditTaxDeb = criaCalc(this, QStringLiteral("EditTaxDeb"), false, false);
  EditPraDeb = criaCalc(this, QStringLiteral("EditPraDeb"), true, false);
  taxas->addWidget(CriaLabel(this, QStringLiteral("LabelTaxDeb"), QStringLiteral("Débito:")), 1, 0);
  taxas->addWidget(EditTaxDeb, 1, 1);
  taxas->addWidget(EditPraDeb, 1, 2);
  for (int n = 1; n <= MaxParcelasCartao; ++n) {
    const QString s = Sufixo(n);
    EditTaxCred[n - 1] = criaCalc(this, QStringLiteral("EditTaxCred") + s, false, false);
    EditPraCred[n - 1] = criaCalc(this, QStringLiteral("EditPraCred") + s, true, false);
    taxas->addWidget(CriaLabel(this, QStringLiteral("LabelTax") + s, RotuloCredito(n)), n + 1, 0);
    taxas->addWidget(EditTaxCred[n - 1], n + 1, 1);
    taxas->addWidget(EditPraCred[n - 1], n + 1, 2);
    if (n > 1) {
      EditPraCredD[n - 1] = criaCalc(this, QStringLiteral("EditPraCred") + s + QLatin1Char('D'), true, false);
      taxas->addWidget(EditPraCredD[n - 1], n + 1, 3);
    }
  }
  BitBtnTaxasPadrao = CriaBitBtn(this, QStringLiteral("BitBtnTaxasPadrao"), QStringLiteral("Utilizar Taxas Padrão"));
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Confirmar Dados"));
  auto* paginaTaxas = new QVBoxLayout(TabSheetTaxasPrazos);
  paginaTaxas->addWidget(Rolavel(taxas), 1);
  paginaTaxas->addLayout(LinhaDeBotoes({BitBtnTaxasPadrao, BitBtn1}));

  // "Detalhamento"
  GridDetalhamento = new TStringGrid(this);
  GridDetalhamento->Name = QStringLiteral("GridDetalhamento");
  GridDetalhamento->SetColCount(5);
  GridDetalhamento->SetFixedCols(0);
  GridDetalhamento->SetRowCount(1);
  const QStringList titulosDet{"Hora", "Nome do Cliente", "Valor", "Tipo", "Qt.Parc."};
  for (int c = 0; c < titulosDet.size(); ++c) GridDetalhamento->SetCells(c, 0, titulosDet[c]);
  auto* det = new QVBoxLayout(TabSheetDetalhamento);
  det->addWidget(CriaLabel(this, QStringLiteral("LabelDetalhamento"), QStringLiteral("Detalhamento de Lançamentos no Sistema:")));
  det->addWidget(GridDetalhamento);
  det->addWidget(CriaLabel(this, QStringLiteral("LabelLegendaDet"),
                           QStringLiteral("Legenda Tipo: DV=Venda com C.Débito, DR=Recebimento Prestação com C.Débito, "
                                          "CV=Venda com C.Crédito")));

  auto* pagina1 = new QVBoxLayout(TabSheet1);
  pagina1->addWidget(Panel1);
  pagina1->addWidget(PageControl2, 1);

  // --- second tab: expected credits
  EditDataCre1 = criaData(this, QStringLiteral("EditDataCre1"));
  EditDataCre2 = criaData(this, QStringLiteral("EditDataCre2"));
  EditFilialCre = criaFilial(this, QStringLiteral("EditFilialCre"));
  ComboCartaoCre = criaLista(this, QStringLiteral("ComboCartaoCre"), {});
  CheckBoxTodos = new TCheckBox(this);
  CheckBoxTodos->Name = QStringLiteral("CheckBoxTodos");
  CheckBoxTodos->SetText(QStringLiteral("Todos"));
  ComboBoxTipo = criaLista(this, QStringLiteral("ComboBoxTipo"),
                           {QStringLiteral("Débito e Crédito"), QStringLiteral("Débito"), QStringLiteral("Crédito")});
  ComboBoxConfer = criaLista(this, QStringLiteral("ComboBoxConfer"),
                             {QStringLiteral("Todos"), QStringLiteral("A Conferir"), QStringLiteral("Conferidos")});
  BitBtn2 = CriaBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("OK"));
  Panel2 = new TPanel(this);
  Panel2->Name = QStringLiteral("Panel2");
  LayoutCampos filtroCre(this);
  filtroCre.Linha(QStringLiteral("Créditos do Período de:"),
                  {EditDataCre1, CriaLabel(this, QStringLiteral("LabelACre"), QStringLiteral("a")), EditDataCre2})
      .Linha(QStringLiteral("Filial:"), EditFilialCre)
      .Linha(QStringLiteral("Cartão:"), {ComboCartaoCre, CheckBoxTodos})
      .Linha(QStringLiteral("Tipo de Lançamento:"), ComboBoxTipo)
      .Linha(QStringLiteral("Conferência:"), {ComboBoxConfer, BitBtn2});
  (new QVBoxLayout(Panel2))->addLayout(filtroCre.Layout());
  PageControl3 = new TPageControl(this);
  PageControl3->Name = QStringLiteral("PageControl3");
  TabSheet3 = criaPagina(this, PageControl3, QStringLiteral("TabSheet3"), QStringLiteral("Conferência"));
  GridCreditos = new TStringGrid(this);
  GridCreditos->Name = QStringLiteral("GridCreditos");
  GridCreditos->SetColCount(9);
  GridCreditos->SetFixedCols(0);
  GridCreditos->SetRowCount(1);
  const QStringList titulosCre{"Dt.Resumo", "Cartão", "Valor Resumo", "Tipo", "PP", "QP", "Dt.Crédito",
                               "Valor Crédito", "Conferido"};
  for (int c = 0; c < titulosCre.size(); ++c) GridCreditos->SetCells(c, 0, titulosCre[c]);
  EditTotalX = criaCalc(this, QStringLiteral("EditTotalX"));
  BitBtnImprimirConferencia = CriaBitBtn(this, QStringLiteral("BitBtnImprimirConferencia"), QStringLiteral("Gerar Relatório"));
  auto* conf = new QVBoxLayout(TabSheet3);
  conf->addWidget(GridCreditos, 1);
  conf->addWidget(CriaLabel(this, QStringLiteral("LabelLegendaCre"),
                            QStringLiteral("Legenda Tipo: DB=Cartão de Débito, CR=Cartão de Crédito")));
  LayoutCampos total(this);
  total.Linha(QStringLiteral("TOTAL:"), {EditTotalX, BitBtnImprimirConferencia});
  conf->addLayout(total.Layout());
  auto* pagina2 = new QVBoxLayout(TabSheet2);
  pagina2->addWidget(Panel2);
  pagina2->addWidget(PageControl3, 1);

  // --- third tab: totals of a period
  EditDatTotVen1 = criaData(this, QStringLiteral("EditDatTotVen1"));
  EditDatTotVen2 = criaData(this, QStringLiteral("EditDatTotVen2"));
  EditTotVenFil = criaFilial(this, QStringLiteral("EditTotVenFil"));
  EditTotVenCar = criaLista(this, QStringLiteral("EditTotVenCar"), {});
  CheckBox1 = new TCheckBox(this);
  CheckBox1->Name = QStringLiteral("CheckBox1");
  CheckBox1->SetText(QStringLiteral("Incluir Valores Conferidos"));
  BitBtnRelTotVen = CriaBitBtn(this, QStringLiteral("BitBtnRelTotVen"), QStringLiteral("Gerar Relatório"));
  LayoutCampos tot(this);
  tot.Linha(QStringLiteral("Resumos do Perído de:"),
            {EditDatTotVen1, CriaLabel(this, QStringLiteral("LabelATot"), QStringLiteral("a")), EditDatTotVen2})
      .Linha(QStringLiteral("Filial:"), EditTotVenFil)
      .Linha(QStringLiteral("Cartão:"), EditTotVenCar)
      .Linha(QString(), CheckBox1);
  auto* pagina4 = new QVBoxLayout(TabSheet4);
  pagina4->addLayout(tot.Layout());
  pagina4->addLayout(LinhaDeBotoes({BitBtnRelTotVen}));
  pagina4->addStretch(1);

  // --- fourth tab: rebuild
  EditDatIniConfAuto = criaData(this, QStringLiteral("EditDatIniConfAuto"));
  EditDatFimConfAuto = criaData(this, QStringLiteral("EditDatFimConfAuto"));
  BitBtnConfAuto = CriaBitBtn(this, QStringLiteral("BitBtnConfAuto"),
                              QStringLiteral("Gerar Conferência Automática do Período Informado"));
  LabelMsg1 = CriaLabel(this, QStringLiteral("LabelMsg1"), QString());
  LayoutCampos aut(this);
  aut.Linha(QString(), CriaLabel(this, QStringLiteral("LabelConfAuto"), QStringLiteral("Conferência automática de resumos.")))
      .Linha(QStringLiteral("Resumos do Perído de:"),
             {EditDatIniConfAuto, CriaLabel(this, QStringLiteral("LabelAAuto"), QStringLiteral("a")), EditDatFimConfAuto})
      .Linha(QString(), CriaLabel(this, QStringLiteral("LabelAtencao"),
                                  QStringLiteral("ATENÇÃO: Todo período será atualizado. Processo irreversível.")));
  auto* pagina5 = new QVBoxLayout(TabSheet5);
  pagina5->addLayout(aut.Layout());
  pagina5->addLayout(LinhaDeBotoes({BitBtnConfAuto}));
  pagina5->addWidget(LabelMsg1);
  pagina5->addStretch(1);

  (new QVBoxLayout(this))->addWidget(PageControl1);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  Panel1->OnEnter = [this](TObject* s) { Panel1Enter(s); };
  Panel2->OnEnter = [this](TObject* s) { Panel2Enter(s); };
  BitBtnOK->OnClick = [this](TObject* s) { BitBtnOKClick(s); };
  BitBtnTaxasPadrao->OnClick = [this](TObject* s) { BitBtnTaxasPadraoClick(s); };
  BitBtnSistemaResumo->OnClick = [this](TObject* s) { BitBtnSistemaResumoClick(s); };
  BitBtnConfirmaResumo->OnClick = [this](TObject* s) { BitBtnConfirmaResumoClick(s); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtnConfirmaResumoClick(s); };
  BitBtnImprimirResumo->OnClick = [this](TObject* s) { BitBtnImprimirResumoClick(s); };
  PageControl2->OnChange = [this](TObject* s) { PageControl2Change(s); };
  PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
  CheckBoxTodos->OnClick = [this](TObject* s) { CheckBoxTodosClick(s); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
  GridCreditos->OnClick = [this](TObject* s) { GridCreditosClick(s); };
  BitBtnImprimirConferencia->OnClick = [this](TObject* s) { BitBtnImprimirConferenciaClick(s); };
  BitBtnRelTotVen->OnClick = [this](TObject* s) { BitBtnRelTotVenClick(s); };
  BitBtnConfAuto->OnClick = [this](TObject* s) { BitBtnConfAutoClick(s); };
  for (TComboBox* c : {ComboEmpCartaoPesq, ComboCartaoCre, EditTotVenCar})
    c->OnChange = [this, c](TObject*) { EscolheEmpresa(c->ItemIndex()); };
}

TFormConferCartoes::~TFormConferCartoes() = default;

void TFormConferCartoes::FormCreate(TObject*) {
  // The form's own creation: no navigator hints nor top-edge rule.
  PageControl1->SetActivePageIndex(0);
  PageControl2->SetActivePageIndex(0);
  Empresas = LeEmpresasCartao(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab);
  for (TComboBox* c : {ComboEmpCartaoPesq, ComboCartaoCre, EditTotVenCar})
    for (const EmpresaCartao& e : Empresas) c->Items()->Add(e.nomfan);
  EscolheEmpresa(Empresas.isEmpty() ? -1 : 0);
  for (TJvValidateEdit* e : {EditFilial, EditFilialCre, EditTotVenFil}) e->SetText(FormBib->Filial);
  for (TJvDateEdit* e : {EditDataResumo, EditDataCre1, EditDataCre2, EditDatTotVen1, EditDatTotVen2,
                         EditDatIniConfAuto, EditDatFimConfAuto})
    e->SetText(FormBib->DataSistema);
  ComboBoxTipo->SetItemIndex(0);
  ComboBoxConfer->SetItemIndex(0);
  PageControl2->SetVisible(false);
  PageControl3->SetVisible(false);
  LabelMsg1->SetVisible(false);
}

void TFormConferCartoes::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

// The three company combos are one choice.
void TFormConferCartoes::EscolheEmpresa(int indice) {
  if (sincronizando_) return;
  sincronizando_ = true;
  for (TComboBox* c : {ComboEmpCartaoPesq, ComboCartaoCre, EditTotVenCar})
    if (c->ItemIndex() != indice) c->SetItemIndex(indice);
  sincronizando_ = false;
}

const EmpresaCartao* TFormConferCartoes::EmpresaEscolhida() const {
  const int i = ComboEmpCartaoPesq->ItemIndex();
  return i >= 0 && i < Empresas.size() ? &Empresas[i] : nullptr;
}

void TFormConferCartoes::Panel1Enter(TObject*) {
  PageControl2->SetActivePageIndex(0);
  PageControl2->SetVisible(false);
}

void TFormConferCartoes::BitBtnOKClick(TObject*) {
  const EmpresaCartao* e = EmpresaEscolhida();
  CodigoCartao = e ? e->codigo : 0;
  MaxParcelas = e ? e->maxpar : 0;
  const int filial = TextoParaInteiro(EditFilial->Text());
  const QDate dia = DataDoFiltro(EditDataResumo->Text());
  if (filial < 1 || CodigoCartao < 1 || !dia.isValid()) {
    Mensagem(QStringLiteral("Dados Inválidos!"), 16);
    EditDataResumo->SetFocus();
    return;
  }
  TIBDatabase* banco = IBTransactionTrab->DefaultDatabase();
  Resumo = CarregaResumoCartao(banco, IBTransactionTrab, filial, dia, *e);
  Sistema = ConsultaSistemaCartao(banco, IBTransactionTrab, filial, dia, CodigoCartao);
  if (IBTransactionTrab->InTransaction()) IBTransactionTrab->Commit();
  PageControl2->SetActivePageIndex(0);
  PageControl2->SetVisible(true);
  MostraResumo();
  MostraTaxas();
  MostraSistema();
  AtualizaDiferencas();
  EditResDeb->SetFocus();
}

void TFormConferCartoes::MostraResumo() {
  Mostra(EditResDeb, Resumo.valdeb);
  for (int n = 1; n <= MaxParcelasCartao; ++n) Mostra(EditResCred[n - 1], Resumo.valcre[n - 1]);
}

void TFormConferCartoes::MostraTaxas() {
  Mostra(EditTaxDeb, Resumo.taxas.taxdeb);
  EditPraDeb->SetAsInteger(Resumo.taxas.pradeb);
  for (int n = 1; n <= MaxParcelasCartao; ++n) {
    Mostra(EditTaxCred[n - 1], Resumo.taxas.taxcre[n - 1]);
    EditPraCred[n - 1]->SetAsInteger(Resumo.taxas.pracre[n - 1]);
    if (n > 1) EditPraCredD[n - 1]->SetAsInteger(Resumo.taxas.pracred[n - 1]);
  }
}

void TFormConferCartoes::LeResumoDosEdits() {
  Resumo.valdeb = Centavos(EditResDeb);
  Resumo.taxas.taxdeb = Centavos(EditTaxDeb);
  Resumo.taxas.pradeb = EditPraDeb->AsInteger();
  for (int n = 1; n <= MaxParcelasCartao; ++n) {
    Resumo.valcre[n - 1] = Centavos(EditResCred[n - 1]);
    Resumo.taxas.taxcre[n - 1] = Centavos(EditTaxCred[n - 1]);
    Resumo.taxas.pracre[n - 1] = EditPraCred[n - 1]->AsInteger();
    if (n > 1) Resumo.taxas.pracred[n - 1] = EditPraCredD[n - 1]->AsInteger();
  }
}

void TFormConferCartoes::MostraSistema() {
  Mostra(EditSistDebVen, Sistema.debVendas);
  Mostra(EditSistDebRec, Sistema.debRecebimentos);
  Mostra(EditSistDeb, Sistema.Debito());
  EditQVDeb->SetAsInteger(Sistema.qtdVendasDeb);
  EditQPDeb->SetAsInteger(Sistema.qtdRecebimentosDeb);
  for (int n = 1; n <= MaxParcelasCartao; ++n) {
    Mostra(EditSistCred[n - 1], Sistema.credito[n - 1]);
    EditQVCred[n - 1]->SetAsInteger(Sistema.qtdCredito[n - 1]);
  }
  Mostra(EditSistTot, Sistema.Total());
  EditQVTot->SetAsInteger(Sistema.QtdTotal());
}

void TFormConferCartoes::BitBtnTaxasPadraoClick(TObject*) {
  const EmpresaCartao* e = EmpresaEscolhida();
  if (!e || !PageControl2->Visible()) return;
  LeResumoDosEdits();
  Resumo.taxas = e->taxas;
  MostraTaxas();
}

void TFormConferCartoes::BitBtnSistemaResumoClick(TObject*) {
  Mostra(EditResDeb, Sistema.Debito());
  for (int n = 1; n <= MaxParcelasCartao; ++n) Mostra(EditResCred[n - 1], Sistema.credito[n - 1]);
}

void TFormConferCartoes::AtualizaDiferencas() {
  Comparacao = ComparaResumo(Resumo, Sistema, MaxParcelas);
  MostraComparacao();
}

void TFormConferCartoes::MostraComparacao() {
  Mostra(EditDifDeb, Comparacao.difDebito);
  for (int n = 1; n <= MaxParcelasCartao; ++n) Mostra(EditDifCred[n - 1], Comparacao.difCredito[n - 1]);
  Mostra(EditResTot, Comparacao.resumoTotal);
  Mostra(EditDifTot, Comparacao.difTotal);
}

void TFormConferCartoes::BitBtnConfirmaResumoClick(TObject*) {
  if (!PageControl2->Visible()) return;
  LeResumoDosEdits();
  GravaResumoCartao(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, Resumo);
  AtualizaDiferencas();
}

void TFormConferCartoes::BitBtnImprimirResumoClick(TObject*) {
  const CabecalhoCartoes cab{ComboEmpCartaoPesq->Text(), EditDataResumo->Text(), QString(), EditFilial->Text(), {}, {}};
  ExecutaRelatorio(
      BitBtnImprimirResumo, QStringLiteral("ResumoCartoes"),
      [&](TRelatorioHtml& r) {
        // The grid as shown: the Resumo column as typed, the rest as last computed.
        ResumoCartao mostrado = Resumo;
        mostrado.valdeb = Centavos(EditResDeb);
        for (int n = 1; n <= MaxParcelasCartao; ++n) mostrado.valcre[n - 1] = Centavos(EditResCred[n - 1]);
        EscreveResumoCartoes(r, cab, mostrado, Sistema, Comparacao);
      },
      this);
}

void TFormConferCartoes::PageControl2Change(TObject*) {
  if (PageControl2->ActivePageIndex() != 2) return;
  const auto lancamentos =
      ConsultaLancamentosCartao(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, Resumo.filial, Resumo.data,
                                CodigoCartao);
  if (IBTransactionTrab->InTransaction()) IBTransactionTrab->Commit();
  GridDetalhamento->SetRowCount(1 + std::max<int>(1, lancamentos.size()));
  for (int c = 0; c < 5; ++c) GridDetalhamento->SetCells(c, 1, QString());
  int linha = 1;
  for (const LancamentoCartao& l : lancamentos) {
    GridDetalhamento->SetCells(0, linha, l.hora);
    GridDetalhamento->SetCells(1, linha, l.cliente);
    GridDetalhamento->SetCells(2, linha, FormataValor(mascara, l.valor).trimmed());
    GridDetalhamento->SetCells(3, linha, l.tipo);
    GridDetalhamento->SetCells(4, linha, QString::number(l.vezes));
    ++linha;
  }
}

void TFormConferCartoes::PageControl1Change(TObject*) {
  if (PageControl1->ActivePageIndex() != 1) return;
  ComboBoxTipo->SetItemIndex(0);
  ComboBoxConfer->SetItemIndex(0);
  PageControl3->SetVisible(false);
  EditDataCre1->SetFocus();
}

void TFormConferCartoes::Panel2Enter(TObject*) {
  PageControl3->SetActivePageIndex(0);
  PageControl3->SetVisible(false);
}

void TFormConferCartoes::CheckBoxTodosClick(TObject*) { ComboCartaoCre->SetEnabled(!CheckBoxTodos->Checked()); }

void TFormConferCartoes::BitBtn2Click(TObject*) {
  FiltroCreditosCartao f;
  f.inicio = DataDoFiltro(EditDataCre1->Text());
  f.fim = DataDoFiltro(EditDataCre2->Text());
  f.filial = TextoParaInteiro(EditFilialCre->Text());
  f.todasEmpresas = CheckBoxTodos->Checked();
  const EmpresaCartao* e = EmpresaEscolhida();
  f.empcartao = e ? e->codigo : 0;
  f.tipo = static_cast<TipoCredito>(std::max(0, ComboBoxTipo->ItemIndex()));
  f.situacao = static_cast<SituacaoConferencia>(std::max(0, ComboBoxConfer->ItemIndex()));
  PageControl3->SetVisible(false);
  Creditos = ConsultaCreditosCartao(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, f);
  if (IBTransactionTrab->InTransaction()) IBTransactionTrab->Commit();
  GridCreditos->SetRowCount(1 + std::max<int>(1, Creditos.creditos.size()));
  for (int c = 0; c < 9; ++c) GridCreditos->SetCells(c, 1, QString());
  const QString formato = QStringLiteral("dd/MM/yy");
  int linha = 1;
  for (const CreditoCartao& k : Creditos.creditos) {
    const QStringList celulas{k.datres.toString(formato), k.nomfan, FormataValor(mascara, k.valres).trimmed(), k.tipo,
                              QString::number(k.pp), QString::number(k.qp), k.datcre.toString(formato),
                              FormataValor(mascara, k.valcre).trimmed(), k.conferido};
    for (int c = 0; c < celulas.size(); ++c) GridCreditos->SetCells(c, linha, celulas[c]);
    ++linha;
  }
  Mostra(EditTotalX, Creditos.total);
  PageControl3->SetActivePageIndex(0);
  PageControl3->SetVisible(true);
  GridCreditos->SetCol(0);
  GridCreditos->SetFocus();
}

// A click on a credit's "Conferido" cell turns its mark over and stores it.
void TFormConferCartoes::GridCreditosClick(TObject*) {
  const int i = GridCreditos->Row() - 1;
  if (GridCreditos->Col() != 8 || i < 0 || i >= Creditos.creditos.size()) return;
  CreditoCartao& k = Creditos.creditos[i];
  AlternaConferido(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, k);
  GridCreditos->SetCells(8, i + 1, k.conferido);
  GridCreditos->SetCol(0);  // so that a second click on the mark turns it again
}

void TFormConferCartoes::BitBtnImprimirConferenciaClick(TObject*) {
  const CabecalhoCartoes cab{ComboCartaoCre->Text(), EditDataCre1->Text(), EditDataCre2->Text(),
                             EditFilialCre->Text(), ComboBoxTipo->Text(), ComboBoxConfer->Text()};
  ExecutaRelatorio(
      BitBtnImprimirConferencia, QStringLiteral("ConferenciaCartoes"),
      [&](TRelatorioHtml& r) { EscreveConferenciaCartoes(r, cab, Creditos); }, this);
}

void TFormConferCartoes::BitBtnRelTotVenClick(TObject*) {
  const CabecalhoCartoes cab{EditTotVenCar->Text(), EditDatTotVen1->Text(), EditDatTotVen2->Text(),
                             EditTotVenFil->Text(), {}, {}};
  ExecutaRelatorio(
      BitBtnRelTotVen, QStringLiteral("TotalizacaoResumosCartoes"),
      [&](TRelatorioHtml& r) {
        const EmpresaCartao* e = EmpresaEscolhida();
        if (!e) throw Exception(QStringLiteral("Escolha o cartão!"));
        FiltroTotalizacaoCartao f{DataDoFiltro(EditDatTotVen1->Text()), DataDoFiltro(EditDatTotVen2->Text()),
                                  TextoParaInteiro(EditTotVenFil->Text()), *e};
        const TotalizacaoCartao t = ConsultaTotalizacaoCartao(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, f);
        if (IBTransactionTrab->InTransaction()) IBTransactionTrab->Commit();
        EscreveTotalizacaoCartoes(r, cab, t, CheckBox1->Checked());
      },
      this);
}

void TFormConferCartoes::BitBtnConfAutoClick(TObject*) {
  const QDate inicio = DataDoFiltro(EditDatIniConfAuto->Text());
  const QDate fim = DataDoFiltro(EditDatFimConfAuto->Text());
  if (!inicio.isValid() || !fim.isValid() || fim < inicio) {
    Mensagem(QStringLiteral("Período Inválido!"), 16);
    EditDatIniConfAuto->SetFocus();
    return;
  }
  if (Mensagem(QStringLiteral("Os resumos de todas as filiais e cartões de ") + EditDatIniConfAuto->Text() +
                   QStringLiteral(" a ") + EditDatFimConfAuto->Text() +
                   QStringLiteral(" serão substituídos pelos valores do sistema. Confirma?"),
               36) != 6)
    return;
  BitBtnConfAuto->SetEnabled(false);
  Screen->SetCursor(crSQLWait);
  LabelMsg1->SetText(QStringLiteral("Eliminando dados antigos..."));
  LabelMsg1->SetVisible(true);
  Application->ProcessMessages();
  auto termina = [this] {
    LabelMsg1->SetVisible(false);
    Screen->SetCursor(crDefault);
    BitBtnConfAuto->SetEnabled(true);
  };
  const QString formato = QStringLiteral("dd/MM/yy");
  try {
    ReconstroiResumosCartao(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, inicio, fim,
                            [&](const ProgressoReconstrucao& p) {
                              QString msg = (p.credito ? QStringLiteral("Atualizando Cartões de Crédito. Data = ")
                                                       : QStringLiteral("Atualizando Cartões de Débito. Data = ")) +
                                            p.dia.toString(formato) + QStringLiteral(", Filial = ") +
                                            QString::number(p.filial) + QStringLiteral(", Cartão = ") +
                                            QString::number(p.empcartao);
                              if (p.credito) msg += QStringLiteral(", Qt.Parcela = ") + QString::number(p.parcelas);
                              LabelMsg1->SetText(msg + QStringLiteral("..."));
                              Application->ProcessMessages();
                            });
  } catch (...) {
    termina();
    throw;
  }
  termina();
  Mensagem(QStringLiteral("Rotina Concluída OK!"), 64);
}
