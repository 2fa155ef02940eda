#pragma once
// Charts over Qt Charts: TDBChart holds one series, a pie (TPieSeries) or
// bars (TBarSeries), with its title lines, its legend and its axes, and saves
// what it shows as a Windows bitmap.
//
//   DBChart1 = new TDBChart(this);
//   Series1 = new TPieSeries(DBChart1);
//   Series1->Clear();
//   for (const auto& p : pontos) Series1->Add(p.Valor, p.Rotulo);
//   DBChart1->Title()->Clear();
//   DBChart1->Title()->Add("Total das Vendas por Loja");
//   DBChart1->Legend()->SetTextStyle(ltsLeftValue);
//   DBChart1->SaveToBitmapFile(caminho);   // raises when it cannot be written
//
// The chart is built again from its series and settings at the next turn of
// the event loop (or when shown or saved), so a form may change several
// things in a row.
//
// Pies draw flat. A slice below zero cannot be drawn: it keeps its line in
// the legend (with its value) and is left out of the pie, and the chart says
// so under the pie.
#include "vcl/Controls.h"
#include <QChartView>
#include <QDateTime>
#include <QImage>
#include <QStringList>
#include <vector>

class QAbstractSeries;
class QChart;
class TDBChart;

enum TLegendTextStyle { ltsPlain, ltsLeftValue, ltsLeftPercent };

// Colour of a point that takes the chart's own palette.
constexpr TColor clTeeColor = 0x20000000;

// The chart's title: its lines, their alignment and font.
class TChartTitle {
public:
  explicit TChartTitle(TDBChart* chart) : chart_(chart) {}
  QStringList Text() const { return linhas_; }
  void Clear();
  void Add(const QString& linha);
  TAlignment Alignment() const { return alinhamento_; }
  void SetAlignment(TAlignment a);
  TColor FontColor() const { return cor_; }
  void SetFont(TColor cor, int pixels, bool negrito);
  int FontHeight() const { return pixels_; }
  bool Bold() const { return negrito_; }

private:
  TDBChart* chart_;
  QStringList linhas_;
  TAlignment alinhamento_ = taLeftJustify;
  TColor cor_ = clBlue;
  int pixels_ = 11;
  bool negrito_ = true;
};

class TChartLegend {
public:
  explicit TChartLegend(TDBChart* chart) : chart_(chart) {}
  bool Visible() const { return visivel_; }
  void SetVisible(bool v);
  TLegendTextStyle TextStyle() const { return estilo_; }
  void SetTextStyle(TLegendTextStyle e);
  TColor Color() const { return cor_; }
  void SetColor(TColor c);

private:
  TDBChart* chart_;
  bool visivel_ = true;
  TLegendTextStyle estilo_ = ltsLeftValue;
  TColor cor_ = 0xF9EFD5;  // RGB D5EFF9
};

// An axis of the bar charts: whether it is drawn, how its labels read and
// lean.
class TChartAxis {
public:
  explicit TChartAxis(TDBChart* chart) : chart_(chart) {}
  bool Visible() const { return visivel_; }
  void SetVisible(bool v);
  // For an axis of dates or times ("dd/MM/yy", "hh:mm"); empty: the points'
  // labels.
  QString DateTimeFormat() const { return formato_; }
  void SetDateTimeFormat(const QString& f);
  // A label every `Increment` days (1/48: every half hour); 0: every point.
  double Increment() const { return incremento_; }
  void SetIncrement(double d);
  int LabelsAngle() const { return angulo_; }
  void SetLabelsAngle(int graus);

private:
  TDBChart* chart_;
  bool visivel_ = false;
  QString formato_;
  double incremento_ = 0;
  int angulo_ = 0;
};

// One point of a series: its value, its label and, on a date-time axis, its
// position (days as TDateTime counts them).
struct TChartPoint {
  double Y = 0;
  double X = 0;
  QString Label;
  TColor Color = clTeeColor;
};

class TChartSeries {
public:
  virtual ~TChartSeries() = default;
  TDBChart* ParentChart() const { return chart_; }

  void Clear();
  // A point in order (its position is its index).
  int Add(double valor, const QString& rotulo = {}, TColor cor = clTeeColor);
  // A point at position x (a date or time on a date-time axis).
  int AddXY(double x, double valor, const QString& rotulo = {}, TColor cor = clTeeColor);
  int Count() const { return static_cast<int>(pontos_.size()); }
  const TChartPoint& Point(int i) const { return pontos_.at(static_cast<size_t>(i)); }
  const std::vector<TChartPoint>& Points() const { return pontos_; }

  // The format of values in the legend and the marks ("#,##0.00").
  QString ValueFormat() const { return formato_; }
  void SetValueFormat(const QString& f);
  bool MarksVisible() const { return marcas_; }
  void SetMarksVisible(bool v);
  // Each point its own colour from the chart's palette, or all in SeriesColor.
  bool ColorEachPoint() const { return cadaCor_; }
  void SetColorEachPoint(bool v);
  TColor SeriesColor() const { return cor_; }
  void SetSeriesColor(TColor c);

  // The colour a point is drawn in.
  QColor CorDoPonto(int i) const;

protected:
  explicit TChartSeries(TDBChart* chart);
  void Modificado();

private:
  TDBChart* chart_;
  std::vector<TChartPoint> pontos_;
  QString formato_ = QStringLiteral("#,##0.00");
  bool marcas_ = false;
  bool cadaCor_ = true;
  TColor cor_ = clRed;
};

class TPieSeries : public TChartSeries {
public:
  explicit TPieSeries(TDBChart* chart) : TChartSeries(chart) {}
  // The legend's line of point i in the legend's style: "1.234,56 LOJA",
  // "12,50 % LOJA" or "LOJA"; percentages are of the drawn (positive) slices.
  QString TextoLegenda(int i) const;
  // Sum of the slices that can be drawn (the positive ones).
  double TotalDesenhado() const;
  bool TemNegativos() const;
};

// How a date-time axis splits into bars: a missing day, month or slot keeps
// its place as an empty bar.
enum TPassoBarras { pbNenhum, pbDia, pbMes, pbMinutos };

class TBarSeries : public TChartSeries {
public:
  explicit TBarSeries(TDBChart* chart) : TChartSeries(chart) {}
  int BarWidthPercent() const { return largura_; }
  void SetBarWidthPercent(int p);
  // Positions on a date-time axis: one bar per day, month or `minutos` slot,
  // from the first point to the last.
  TPassoBarras Passo() const { return passo_; }
  int PassoMinutos() const { return minutos_; }
  void SetPasso(TPassoBarras p, int minutos = 0);

  // The bars as drawn: one per position (empty positions included), with the
  // label of each and the index of its point (-1 for an empty one).
  struct TBarra {
    QString Rotulo;
    int Ponto = -1;
    double X = 0;  // the position it stands for
  };
  std::vector<TBarra> Barras() const;

private:
  int largura_ = 70;
  TPassoBarras passo_ = pbNenhum;
  int minutos_ = 0;
};

// The chart control.
class TDBChart : public QChartView, public TWinControl {
public:
  explicit TDBChart(TComponent* owner);
  ~TDBChart() override;
  QString ClassName() const override { return QStringLiteral("TDBChart"); }

  TChartTitle* Title() { return &titulo_; }
  TChartLegend* Legend() { return &legenda_; }
  TChartAxis* BottomAxis() { return &inferior_; }
  TChartAxis* TopAxis() { return &superior_; }
  TChartAxis* LeftAxis() { return &esquerdo_; }
  TChartAxis* RightAxis() { return &direito_; }
  // The one series of the chart (created with the chart as its parent).
  TChartSeries* Series() const { return serie_.get(); }

  // The background, a vertical gradient between two colours.
  void SetGradient(TColor inicio, TColor fim);
  // The size the chart is designed for (also of the saved picture while the
  // chart has not been laid out on a window).
  void SetDesignSize(int largura, int altura);

  // The chart drawn at its size on white.
  QImage Picture();
  // Writes Picture() as a Windows bitmap, replacing the file only when the
  // whole picture was written; raises Exception when it cannot be.
  void SaveToBitmapFile(const QString& caminho);

  // Builds the chart again now (normally done at the next turn of the loop).
  void Atualiza();
  // The text written under a pie with slices below zero.
  static QString AvisoNegativos();

  // For the series.
  void Modificado();
  void AdotaSerie(TChartSeries* s);

  QSize sizeHint() const override { return tamanho_; }

protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
  void constroi();
  void desenhaMarcas(QPainter& p);
  void ajustaLegenda(QChart* c, qsizetype linhas, const QStringList& textos);
  void constroiPizza(QChart* c, TPieSeries* s);
  void constroiBarras(QChart* c, TBarSeries* s);
  TChartTitle titulo_{this};
  TChartLegend legenda_{this};
  TChartAxis inferior_{this}, superior_{this}, esquerdo_{this}, direito_{this};
  std::unique_ptr<TChartSeries> serie_;
  QAbstractSeries* barrasQt_ = nullptr;  // the bars drawn, for their marks
  TColor gradIni_ = 0xE3B89B, gradFim_ = 0xD2D2A4;
  bool brancoAoSalvar_ = false;
  bool sujo_ = false;
  QSize tamanho_{600, 400};
};
