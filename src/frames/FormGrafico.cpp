/*
 * Builds the chart form on top of the report form: the constructor adds the chart and its three
 * buttons, creation hides the chart and hooks the form's choice controls so that entering one
 * hides it again, and the prepare button runs the subclass's Prepara(), keeps its points in
 * pontos_ and draws them into Series1. Because every prepare starts by hiding and emptying, a
 * refused or failed prepare leaves nothing from an earlier one to save or report. A grouping
 * choice, when the form made one, picks the word copied into Agrupamento at each prepare and
 * decides which registered filters are cleared and hidden.
 */
#include "frames/FormGrafico.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "os/WholeFile.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QDir>
#include <QVBoxLayout>

// Walks every row through ParaCada, taking column 0 as the label and column 1 as the value; X is
// left at 0.
std::vector<TPontoGrafico> PontosRotuloValor(TConsulta& q) {
  std::vector<TPontoGrafico> pontos;
  q.ParaCada([&pontos](const TConsulta& l) { pontos.push_back({l.Texto(0), l.Real(1)}); });
  return pontos;
}

// The edit goes first because Limpa empties only front() and ajustaFiltrosAgrupados recognises the
// branch filter by it.
TFiltroGrafico::TFiltroGrafico(const ParPesquisa& par) : Controles{par.Edit, par.Combo} {}

void TFiltroGrafico::Mostra(bool visivel) const {
  // Its label follows (the field layout hides a label with its fields).
  for (TWinControl* c : Controles) c->SetVisible(visivel);
}

// A running sum in point order; an empty list gives 0, and 10.5 and 4.5 give 15.
double TotalPontos(const std::vector<TPontoGrafico>& pontos) {
  double total = 0;
  for (const TPontoGrafico& p : pontos) total += p.Valor;
  return total;
}

// The quantity mask has no decimals, so a fractional total is shown without its fraction, while a
// value keeps two decimals.
QString LinhaTotalGrafico(double total, bool quantidade) {
  return quantidade ? QStringLiteral("Qtde Total: ") + FormatFloat(QStringLiteral("###,###,##0"), total)
                    : QStringLiteral("Valor Total: R$ ") + FormatFloat(QStringLiteral("###,###,##0.00"), total);
}

// Index 1 gives percentages, 2 the label alone, and anything else (0, or -1 with nothing chosen)
// the values.
TLegendTextStyle EstiloDaLegenda(int itemIndex) {
  switch (itemIndex) {
    case 1: return ltsLeftPercent;
    case 2: return ltsPlain;
    default: return ltsLeftValue;
  }
}

TFormGrafico::TFormGrafico(TComponent* Owner, const QString& nome, const QString& titulo)
    : TFormRelatorio(Owner, nome, titulo) {
  // Cleared before FormCreate reads it, so the branch edit of a chart starts empty.
  FilialDaEstacao = false;
  DBChart1 = new TDBChart(this);
  DBChart1->Name = QStringLiteral("DBChart1");
  // The chart's room is kept while it is hidden: the window opens with it and
  // does not grow (nor leave the screen) when the chart is prepared.
  QSizePolicy lugar = DBChart1->sizePolicy();
  lugar.setRetainSizeWhenHidden(true);
  DBChart1->setSizePolicy(lugar);
  // Stretch factor 1 gives the chart the free height of the body.
  Corpo()->addWidget(DBChart1, 1);
  BitBtnPrepararGrafico = Botao(QStringLiteral("BitBtnPrepararGrafico"), QStringLiteral("Preparar Gráfico"));
  BitBtnPrepararGrafico->OnClick = [this](TObject* s) { BitBtnPrepararGraficoClick(s); };
  BitBtnSalvarGrafico = Botao(QStringLiteral("BitBtnSalvarGrafico"), QStringLiteral("Salvar Gráfico"));
  BitBtnSalvarGrafico->SetTabStop(false);
  BitBtnSalvarGrafico->OnClick = [this](TObject* s) { BitBtnSalvarGraficoClick(s); };
  // The name and the page go through lambdas so the virtuals are called at click time, when the
  // subclass's overrides are in place; called here they would resolve to the base versions.
  BitBtnGerarRelat = BotaoRelatorio(
      QStringLiteral("BitBtnGerarRelat"), QStringLiteral("Gerar Relatório"), [this] { return NomeRelatorio(); },
      [this](TRelatorioHtml& r) { EscreveRelatorio(r); });
  BitBtnGerarRelat->SetTabStop(false);
}

void TFormGrafico::FormCreate(TObject* Sender) {
  // The base defaults come first so the filters hold them before their OnEnter is wrapped and the
  // grouping clears them; an OnEnter a form assigns after this replaces the wrapper.
  TFormRelatorio::FormCreate(Sender);
  OcultaGrafico();
  ocultaAoEntrar();
  // Applies the list's initial item so the filters match it before any change.
  if (agrupamento_) ajustaFiltrosAgrupados();
}

TComboBox* TFormGrafico::EscolhaAgrupamento(const QString& nome, const QStringList& itens, const QStringList& palavras) {
  // Item i of the list uses palavras[i]; a missing word gives an empty Agrupamento, since
  // QStringList::value returns an empty string out of range.
  agrupamento_ = Escolha(nome, itens);
  palavras_ = palavras;
  agrupamento_->OnChange = [this](TObject*) { ajustaFiltrosAgrupados(); };
  return agrupamento_;
}

void TFormGrafico::FiltrosAgrupados(std::vector<std::pair<TFiltroGrafico, int>> filtros) {
  // Takes effect at creation and at each grouping change, not at this call.
  filtrosAgrupados_ = std::move(filtros);
}

int TFormGrafico::AgrupamentoEscolhido() const { return agrupamento_ ? agrupamento_->ItemIndex() : 0; }

// Every registered filter is cleared and only the one registered with the chosen item is hidden:
// with choice 1, a filter with 1 is hidden and filters with 0 or -1 are shown again.
void TFormGrafico::ajustaFiltrosAgrupados() {
  const int escolhido = AgrupamentoEscolhido();
  for (const auto& [filtro, item] : filtrosAgrupados_) {
    // The branch of a user bound to one stays, whatever the grouping.
    if (EditFilial && filtro.Controles.front() == static_cast<TWinControl*>(EditFilial) && !EditFilial->Enabled()) continue;
    filtro.Limpa();
    filtro.Mostra(item != escolhido);
  }
}

// Every control a user can choose or type in hides the chart when the focus
// enters it: the buttons and the chart itself are the only exceptions.
void TFormGrafico::ocultaAoEntrar() {
  // Wraps each handler instead of replacing it, so an earlier OnEnter still runs after the chart
  // is hidden; only components the form owns are visited.
  for (int i = 0; i < ComponentCount(); ++i) {
    auto* c = dynamic_cast<TWinControl*>(Components(i));
    // Buttons are skipped so a click on save or report does not hide the chart it works on.
    if (!c || c == DBChart1 || dynamic_cast<TButton*>(c)) continue;
    TNotifyEvent antes = c->OnEnter;
    c->OnEnter = [this, antes](TObject* s) {
      OcultaGrafico();
      if (antes) antes(s);
    };
  }
}

void TFormGrafico::OcultaGrafico() {
  DBChart1->Hide();
  if (!SalvarSempre) BitBtnSalvarGrafico->Hide();
  BitBtnGerarRelat->Hide();
}

// With SalvarSempre the save button no longer follows the chart, so only the chart's visibility
// counts.
bool TFormGrafico::GraficoMostrado() const {
  return DBChart1->Visible() && (SalvarSempre || BitBtnSalvarGrafico->Visible());
}

TPieSeries* TFormGrafico::Pizza(int largura, int altura) {
  auto* s = new TPieSeries(DBChart1);
  // Each call points Series1 at the newest series; DesenhaPontos fills only that one.
  Series1 = s;
  s->SetValueFormat(QStringLiteral("#,##0.00"));
  s->SetMarksVisible(false);
  DBChart1->SetDesignSize(largura, altura);
  return s;
}

TBarSeries* TFormGrafico::Barras() {
  auto* s = new TBarSeries(DBChart1);
  Series1 = s;
  DBChart1->Legend()->SetVisible(false);
  DBChart1->BottomAxis()->SetVisible(true);
  DBChart1->LeftAxis()->SetVisible(true);
  return s;
}

TComboBox* TFormGrafico::Escolha(const QString& nome, const QStringList& itens) {
  return CriaLista(this, nome, itens, 0);
}

TComboBox* TFormGrafico::ComboLegenda() {
  ComboBox1 = Escolha(QStringLiteral("ComboBox1"),
                      {QStringLiteral("Com Valores"), QStringLiteral("Com Percentuais"), QStringLiteral("Somente Descrição")});
  return ComboBox1;
}

void TFormGrafico::BitBtnPrepararGraficoClick(TObject*) {
  OcultaGrafico();
  // Hidden and emptied first, so a refused branch or an exception from Prepara leaves the chart
  // hidden and no points from an earlier prepare.
  pontos_.clear();
  if (!FilialPermitida()) return;
  // Set before Prepara so the subclass can read the word for this prepare.
  if (agrupamento_) Agrupamento = palavras_.value(AgrupamentoEscolhido());
  TPreparo p = Prepara();
  pontos_ = std::move(p.Pontos);
  DesenhaPontos();
  DBChart1->Title()->Clear();
  for (const QString& l : p.Titulo) DBChart1->Title()->Add(l);
  // Without ComboLegenda the legend keeps whatever style it had.
  if (ComboBox1) DBChart1->Legend()->SetTextStyle(EstiloDaLegenda(ComboBox1->ItemIndex()));
  DBChart1->Show();
  BitBtnSalvarGrafico->Show();
  if (ComRelatorio) BitBtnGerarRelat->Show();
}

void TFormGrafico::DesenhaPontos() {
  Series1->Clear();
  // A pie takes value and label; any other series places each point at its X.
  const bool pizza = dynamic_cast<TPieSeries*>(Series1) != nullptr;
  for (const TPontoGrafico& p : pontos_) {
    if (pizza)
      Series1->Add(p.Valor, p.Rotulo);
    else
      Series1->AddXY(p.X, p.Valor, p.Rotulo);
  }
}

void TFormGrafico::BitBtnSalvarGraficoClick(TObject*) {
  // Always the same name, so each save overwrites the previous picture.
  const QString arquivo = PastaRelatorios() + QStringLiteral("Grafico.bmp");
  os::MakeFolderFor(arquivo);  // never through a link; the write below says why it failed
  DBChart1->SaveToBitmapFile(arquivo);
  Mensagem(QStringLiteral("Gráfico Salvo OK!\n\nArquivo: ") + QDir::toNativeSeparators(arquivo), 48);
}

void TFormGrafico::AbrePagina(TRelatorioHtml& r) {
  r.InicioSimples();
  r.AbreCabecalho();
  r.FechaTabela();
  r.AbreTitulos();
}

void TFormGrafico::LinhaTitulo(TRelatorioHtml& r, const QString& rotulo, const QString& valor) {
  r.Filtro(rotulo, valor, QStringLiteral("class=p5"));
}

QString TFormGrafico::ValorRelatorio(double valor) {
  // The value is converted to Currency before formatting, as FormataValor takes it.
  return FormataValor(QStringLiteral("###,###,##0.00"), Currency::FromDouble(valor));
}

void TFormGrafico::TabelaPontos(TRelatorioHtml& r, const QString& coluna1, const QString& classe1,
                                const QString& coluna2, const std::vector<TPontoGrafico>& pontos) {
  // Opens the table with its heading row and adds one row per point in the given order; this
  // function does not close the table.
  TTabela t{QStringLiteral("class=p2c"),
            {{TextoHtml(coluna1), classe1}, {TextoHtml(coluna2), QStringLiteral("p3")}},
            QStringLiteral("E0F0C0")};
  t.Alternada = true;
  r.AbreTabela(t);
  for (const TPontoGrafico& p : pontos) r.Linha({p.Rotulo, ValorRelatorio(p.Valor)});
}
