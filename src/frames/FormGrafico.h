#pragma once
// TFormGrafico: the chart form. A chart form declares its choices and
// filters (with the report form's builders), makes its series (Pizza() or
// Barras()) and gives three things of its own: Prepara(), which reads its
// points through its query function and gives the title lines; the name of
// its report; and the report's page. The frame gives the rest:
//
// - the chart DBChart1 and the buttons "Preparar Gráfico", "Salvar Gráfico"
//   and "Gerar Relatório" (the last two shown only with a prepared chart);
// - OcultaGrafico at creation and whenever the focus enters any choice or
//   filter control, and at the start of every prepare, so the picture and
//   the report always belong to the choices last prepared;
// - the title lines, the legend's text style (ComboLegenda), the points
//   drawn as slices or bars;
// - for a chart split by a chosen grouping (EscolhaAgrupamento), the
//   grouping word of the prepare (Agrupamento, for the report's name and
//   first column) and the filters the grouping clears and hides
//   (FiltrosAgrupados);
// - the picture saved as "Grafico.bmp" in the report folder, then
//   "Gráfico Salvo OK!" with the file's path;
// - the report written from the points of the last prepare, never by
//   querying again.
//
// Unlike the report forms, a chart form asks nothing on Escape and its
// branch edit (EditLoja) starts empty.
#include "chart/DBChart.h"
#include "frames/FormRelatorio.h"
#include <QStringList>
#include <vector>

class TComboBox;
class TConsulta;

// One slice or bar: its label, its value and, on a date-time axis, its
// position (days as TDateTime counts them).
struct TPontoGrafico {
  QString Rotulo;
  double Valor = 0;
  double X = 0;
  bool operator==(const TPontoGrafico&) const = default;
};

// Reads a query whose first column is the label and second the value, one
// point per row (an empty value counts 0).
std::vector<TPontoGrafico> PontosRotuloValor(TConsulta& q);

// A filter a grouping can make pointless: a branch edit or a search pair
// (its code edit first).
struct TFiltroGrafico {
  TFiltroGrafico(TWinControl* edit) : Controles{edit} {}
  TFiltroGrafico(const ParPesquisa& par);
  void Limpa() const { Controles.front()->SetText(QString()); }
  void Mostra(bool visivel) const;
  std::vector<TWinControl*> Controles;
};

// The chart total, added in floating point as the points come.
double TotalPontos(const std::vector<TPontoGrafico>& pontos);
// The title's total line: "Valor Total: R$ 1.234,56" or "Qtde Total: 1.235".
QString LinhaTotalGrafico(double total, bool quantidade = false);
// The legend choice "Com Valores", "Com Percentuais", "Somente Descrição".
TLegendTextStyle EstiloDaLegenda(int itemIndex);

class TFormGrafico : public TFormRelatorio {
public:
  TFormGrafico(TComponent* Owner, const QString& nome, const QString& titulo);
  QString ClassName() const override { return QStringLiteral("TFormGrafico"); }

  TDBChart* DBChart1 = nullptr;
  TChartSeries* Series1 = nullptr;
  TBitBtn* BitBtnPrepararGrafico = nullptr;
  TBitBtn* BitBtnSalvarGrafico = nullptr;
  TBitBtn* BitBtnGerarRelat = nullptr;
  TComboBox* ComboBox1 = nullptr;  // the legend's text, on forms that offer it

  void FormCreate(TObject* Sender) override;
  void FormKeyDown(TObject*, WORD&, TShiftState) override {}

  void OcultaGrafico();
  bool GraficoMostrado() const;
  void BitBtnPrepararGraficoClick(TObject* Sender);
  void BitBtnSalvarGraficoClick(TObject* Sender);

  // The points of the last prepare and their total.
  const std::vector<TPontoGrafico>& Pontos() const { return pontos_; }
  double Total() const { return TotalPontos(pontos_); }
  QStringList LinhasTitulo() const { return DBChart1->Title()->Text(); }

protected:
  // What a prepare gives: the points, in the order they are drawn, and the
  // title lines. Raise to stop the prepare (the chart stays hidden).
  struct TPreparo {
    std::vector<TPontoGrafico> Pontos;
    QStringList Titulo;
  };
  virtual TPreparo Prepara() = 0;
  // The report of the points; a chart without one clears ComRelatorio (the
  // button then never shows) and leaves these two as they are.
  virtual QString NomeRelatorio() const { return {}; }
  virtual void EscreveRelatorio(TRelatorioHtml&) {}
  bool ComRelatorio = true;
  // "Salvar Gráfico" stays on the form before the first prepare and while
  // the chart is hidden (the chart as it stands is saved).
  bool SalvarSempre = false;
  // Puts the points into the series; by default one slice or bar per point
  // in order (bars at their positions).
  virtual void DesenhaPontos();

  // The series, with the look shared by the chart forms.
  TPieSeries* Pizza(int largura, int altura);
  TBarSeries* Barras();
  // A drop-down list of fixed choices, on its first item (the form puts it
  // on a row).
  TComboBox* Escolha(const QString& nome, const QStringList& itens);
  // "ComboBox1": "Com Valores", "Com Percentuais", "Somente Descrição".
  TComboBox* ComboLegenda();

  // The grouping choice: a drop-down list of `itens` ("Total Por Loja"...)
  // whose words ("Loja"...) become Agrupamento at each prepare.
  TComboBox* EscolhaAgrupamento(const QString& nome, const QStringList& itens, const QStringList& palavras);
  // The filters the grouping acts on, each with the item that makes it
  // pointless (-1: none): at creation and at every change of grouping all
  // are cleared, and the chosen item's own is hidden, since the chart
  // already splits by it.
  void FiltrosAgrupados(std::vector<std::pair<TFiltroGrafico, int>> filtros);
  int AgrupamentoEscolhido() const;
  // The grouping word of the prepare: it names the report file and heads
  // the report's first column. A form without a grouping choice sets it in
  // Prepara().
  QString Agrupamento;

  // The page of a chart report: "<table>" without a width, the heading with
  // the shop's name, and the title table opened for the caller's lines.
  static void AbrePagina(TRelatorioHtml& r);
  // "<tr><td class=p5>Filial:<td class=p5>" + value (escaped).
  static void LinhaTitulo(TRelatorioHtml& r, const QString& rotulo, const QString& valor);
  // The data table of label and value rows, every row in the page's
  // alternation, the values read as currency and shown "###,###,##0.00".
  static void TabelaPontos(TRelatorioHtml& r, const QString& coluna1, const QString& classe1, const QString& coluna2,
                           const std::vector<TPontoGrafico>& pontos);
  static QString ValorRelatorio(double valor);

private:
  void ocultaAoEntrar();
  void ajustaFiltrosAgrupados();
  std::vector<TPontoGrafico> pontos_;
  TComboBox* agrupamento_ = nullptr;
  QStringList palavras_;
  std::vector<std::pair<TFiltroGrafico, int>> filtrosAgrupados_;
};
