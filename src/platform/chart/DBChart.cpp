/*
 * Draws charts on Qt Charts: the title, legend, axis and series objects keep settings and points,
 * and every change asks the owning TDBChart to rebuild. The rebuild runs once per turn of the
 * event loop and makes a whole new QChart, replacing and deleting the old one. A chart holds one
 * series, either a pie or bars. Bars can be grouped into day, month or minute buckets, with empty
 * bars for the gaps, and their value marks are painted over the chart instead of by Qt. Picture
 * renders a white-background copy at the widget's size or the design size, and SaveToBitmapFile
 * writes that copy as BMP.
 */
#include "chart/DBChart.h"
#include "os/WholeFile.h"
#include "rtl/SysUtils.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QDate>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLinearGradient>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QBuffer>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The palette of charts whose points each take a colour (never white: the
// saved picture is drawn on white).
const TColor kPaleta[] = {clRed,    0x008000, 0x00D7FF, clBlue,   0xFF00FF, 0x808000, clNavy,
                          0x000080, 0x00FF00, 0x008080, 0x800080, 0xFFFF00, 0x0080FF, 0x808080};
// Fourteen colours; point i takes kPaleta[i % kCores], so point 15 gets the second colour.
constexpr int kCores = sizeof(kPaleta) / sizeof(kPaleta[0]);

const QDate kBase(1899, 12, 30);  // day 0 of a TDateTime

// Whole days count from kBase and the fraction is the time of day in milliseconds: 45000.75 is
// 18:00 on day 45000.
QDateTime ParaDataHora(double x) {
  const double dias = std::floor(x);
  const qint64 ms = std::llround((x - dias) * 86400000.0);
  return QDateTime(kBase.addDays(static_cast<qint64>(dias)), QTime(0, 0)).addMSecs(ms);
}

// The fraction as minutes past midnight: 0.5 gives 720, and a time that rounds to 1440 wraps to 0.
int MinutoDoDia(double x) { return static_cast<int>(std::llround((x - std::floor(x)) * 1440.0)) % 1440; }

QLocale Brasil() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

}  // namespace

// --- title, legend, axes ----------------------------------------------------

void TChartTitle::Clear() {
  // Every setter in this part only stores its value and calls Modificado, so a run of settings
  // costs a single rebuild.
  linhas_.clear();
  chart_->Modificado();
}
void TChartTitle::Add(const QString& linha) {
  linhas_ << linha;
  chart_->Modificado();
}
void TChartTitle::SetAlignment(TAlignment a) {
  alinhamento_ = a;
  chart_->Modificado();
}
void TChartTitle::SetFont(TColor cor, int pixels, bool negrito) {
  cor_ = cor;
  pixels_ = pixels;
  negrito_ = negrito;
  chart_->Modificado();
}

void TChartLegend::SetVisible(bool v) {
  visivel_ = v;
  chart_->Modificado();
}
void TChartLegend::SetTextStyle(TLegendTextStyle e) {
  estilo_ = e;
  chart_->Modificado();
}
void TChartLegend::SetColor(TColor c) {
  cor_ = c;
  chart_->Modificado();
}

void TChartAxis::SetVisible(bool v) {
  visivel_ = v;
  chart_->Modificado();
}
void TChartAxis::SetDateTimeFormat(const QString& f) {
  formato_ = f;
  chart_->Modificado();
}
void TChartAxis::SetIncrement(double d) {
  incremento_ = d;
  chart_->Modificado();
}
void TChartAxis::SetLabelsAngle(int graus) {
  angulo_ = graus;
  chart_->Modificado();
}

// --- series -------------------------------------------------------------------

TChartSeries::TChartSeries(TDBChart* chart) : chart_(chart) { chart->AdotaSerie(this); }

void TChartSeries::Modificado() { chart_->Modificado(); }

void TChartSeries::Clear() {
  pontos_.clear();
  Modificado();
}

int TChartSeries::Add(double valor, const QString& rotulo, TColor cor) {
  // Add numbers points by position, counting points added with AddXY too: the first gets X 0, the
  // next 1, and so on.
  return AddXY(static_cast<double>(pontos_.size()), valor, rotulo, cor);
}

int TChartSeries::AddXY(double x, double valor, const QString& rotulo, TColor cor) {
  pontos_.push_back({valor, x, rotulo, cor});
  Modificado();
  // The return value is the new point's index.
  return Count() - 1;
}

void TChartSeries::SetValueFormat(const QString& f) {
  formato_ = f;
  Modificado();
}
void TChartSeries::SetMarksVisible(bool v) {
  marcas_ = v;
  Modificado();
}
void TChartSeries::SetColorEachPoint(bool v) {
  cadaCor_ = v;
  Modificado();
}
void TChartSeries::SetSeriesColor(TColor c) {
  cor_ = c;
  Modificado();
}

QColor TChartSeries::CorDoPonto(int i) const {
  // A point's own colour wins. clTeeColor means none was given; then the palette applies (point 15
  // gets kPaleta[1]) when each point takes a colour, otherwise the series colour.
  const TColor c = Point(i).Color;
  if (c != clTeeColor) return ColorToQColor(c);
  return ColorToQColor(cadaCor_ ? kPaleta[i % kCores] : cor_);
}

double TPieSeries::TotalDesenhado() const {
  double total = 0;
  // Only positive values count, matching the slices constroiPizza draws with area.
  for (const TChartPoint& p : Points())
    if (p.Y > 0) total += p.Y;
  return total;
}

bool TPieSeries::TemNegativos() const {
  return std::any_of(Points().begin(), Points().end(), [](const TChartPoint& p) { return p.Y < 0; });
}

QString TPieSeries::TextoLegenda(int i) const {
  const TChartPoint& p = Point(i);
  switch (ParentChart()->Legend()->TextStyle()) {
    case ltsPlain: return p.Label;
    case ltsLeftValue: return FormatFloat(ValueFormat(), p.Y) + QLatin1Char(' ') + p.Label;
    case ltsLeftPercent: {
      const double total = TotalDesenhado();
      // Negative points, and any point when the total is zero or less, show the value instead of a
      // percentage. With 30, 10 and -5 the total is 40, so 30 reads 75 %.
      if (p.Y < 0 || total <= 0) return FormatFloat(ValueFormat(), p.Y) + QLatin1Char(' ') + p.Label;
      return FormatFloat(QStringLiteral("##0.00"), 100.0 * p.Y / total) + QStringLiteral(" % ") + p.Label;
    }
  }
  return p.Label;
}

void TBarSeries::SetBarWidthPercent(int p) {
  largura_ = p;
  Modificado();
}

void TBarSeries::SetPasso(TPassoBarras p, int minutos) {
  passo_ = p;
  minutos_ = minutos;
  Modificado();
}

std::vector<TBarSeries::TBarra> TBarSeries::Barras() const {
  std::vector<TBarra> barras;
  // With no grouping, no points, or a minute step of zero or less, there is one bar per point, in
  // order, with the point's own label and X.
  if (passo_ == pbNenhum || Count() == 0 || (passo_ == pbMinutos && minutos_ <= 0)) {
    for (int i = 0; i < Count(); ++i) barras.push_back({Point(i).Label, i, Point(i).X});
    return barras;
  }
  // Each point's bucket number; the bars run from the first bucket to the last.
  auto balde = [this](double x) -> qint64 {
    // Day buckets are whole days since kBase, month buckets year*12 + month - 1, and minute
    // buckets the minute of the day divided by the step. So 12:00 with 30-minute steps is bucket
    // 24 whatever the day.
    const QDate d = ParaDataHora(x).date();
    switch (passo_) {
      case pbDia: return static_cast<qint64>(std::floor(x));
      case pbMes: return d.year() * 12LL + d.month() - 1;
      default: return MinutoDoDia(x) / minutos_;
    }
  };
  std::map<qint64, int> porBalde;
  // emplace keeps the first point of a bucket; later points falling in the same bucket get no bar.
  for (int i = 0; i < Count(); ++i) porBalde.emplace(balde(Point(i).X), i);
  const qint64 primeiro = porBalde.begin()->first, ultimo = porBalde.rbegin()->first;
  // Every bucket from the first to the last gets a bar; a bucket without a point has Ponto -1 and
  // draws as zero.
  for (qint64 b = primeiro; b <= ultimo; ++b) {
    const auto it = porBalde.find(b);
    TBarra barra;
    barra.Ponto = it == porBalde.end() ? -1 : it->second;
    if (passo_ == pbDia) {
      barra.X = static_cast<double>(b);
      barra.Rotulo = kBase.addDays(b).toString(QStringLiteral("dd/MM/yy"));
    } else if (passo_ == pbMes) {
      // X is the month's first day as a day count from kBase.
      barra.X = static_cast<double>(kBase.daysTo(QDate(static_cast<int>(b / 12), static_cast<int>(b % 12) + 1, 1)));
      // A month reads as the program writes months elsewhere: "10/2026".
      barra.Rotulo = QStringLiteral("%1/%2").arg(b % 12 + 1, 2, 10, QLatin1Char('0')).arg(b / 12);
    } else {
      // Bucket 24 with 30-minute steps gives X 0.5 and the label 12:00:00.
      barra.X = static_cast<double>(b * minutos_) / 1440.0;
      barra.Rotulo = QTime(0, 0).addSecs(static_cast<int>(b * minutos_ * 60)).toString(QStringLiteral("hh:mm:ss"));
    }
    // Day and minute bars that hold a point show the point's own label; month bars keep the
    // generated one.
    if (barra.Ponto >= 0 && passo_ != pbMes) barra.Rotulo = Point(barra.Ponto).Label;
    barras.push_back(barra);
  }
  return barras;
}

// --- the chart ------------------------------------------------------------------

TDBChart::TDBChart(TComponent* owner) : QChartView(ParentWidgetFor(owner)), TWinControl(owner, this) {
  setRenderHint(QPainter::Antialiasing);
  setFocusPolicy(Qt::NoFocus);
  setMinimumSize(200, 150);
  // Builds an empty chart right away, so the view has a chart before any series exists.
  constroi();
}

TDBChart::~TDBChart() = default;

void TDBChart::AdotaSerie(TChartSeries* s) {
  // One series per chart: a series registers itself from its constructor and replaces any series
  // held before.
  serie_.reset(s);
  Modificado();
}

void TDBChart::Modificado() {
  if (sujo_) return;
  // The queued call checks sujo_ again, because showEvent or Atualiza may already have rebuilt and
  // cleared it.
  sujo_ = true;
  // Built once at the next turn of the event loop, whatever changed meanwhile.
  QMetaObject::invokeMethod(
      this, [this] { if (sujo_) constroi(); }, Qt::QueuedConnection);
}

void TDBChart::SetGradient(TColor inicio, TColor fim) {
  gradIni_ = inicio;
  gradFim_ = fim;
  Modificado();
}

void TDBChart::SetDesignSize(int largura, int altura) {
  tamanho_ = QSize(largura, altura);
  // The minimum is capped at 400 by 250, so the widget can shrink below the design size; tamanho_
  // keeps the size used while the widget is hidden.
  setMinimumSize(std::min(largura, 400), std::min(altura, 250));
  resize(tamanho_);
  updateGeometry();
}

QString TDBChart::AvisoNegativos() { return QStringLiteral("Valores negativos constam da legenda e não do gráfico."); }

void TDBChart::resizeEvent(QResizeEvent* e) {
  QChartView::resizeEvent(e);
  // How many axis labels fit, and where the legend goes, depend on the size.
  Modificado();
}

void TDBChart::showEvent(QShowEvent* e) {
  // A pending rebuild runs before the first paint rather than after it.
  if (sujo_) constroi();
  QChartView::showEvent(e);
}

// Rebuilds now; a queued rebuild that follows finds sujo_ false and does nothing.
void TDBChart::Atualiza() { constroi(); }

void TDBChart::constroi() {
  // Cleared first, so changes made during the build queue another rebuild. barrasQt_ belongs to
  // the chart about to be replaced, and only constroiBarras sets it again.
  sujo_ = false;
  barrasQt_ = nullptr;
  auto* c = new QChart();
  c->setLocale(Brasil());
  c->setLocalizeNumbers(true);
  c->setAnimationOptions(QChart::NoAnimation);
  // Picture sets brancoAoSalvar_ to get a plain white background. Otherwise a vertical gradient
  // runs from gradIni_ at the top to gradFim_ at the bottom, in coordinates relative to the
  // chart's bounds.
  if (brancoAoSalvar_) {
    c->setBackgroundBrush(Qt::white);
  } else {
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, ColorToQColor(gradIni_));
    g.setColorAt(1, ColorToQColor(gradFim_));
    c->setBackgroundBrush(g);
  }
  c->setBackgroundRoundness(0);

  QStringList linhas;
  // Title lines are HTML-escaped and joined with <br>, so each entry reads as its own line of rich
  // text.
  for (const QString& l : titulo_.Text()) linhas << l.toHtmlEscaped();
  auto* pizza = dynamic_cast<TPieSeries*>(serie_.get());
  if (pizza && pizza->TemNegativos()) linhas << QStringLiteral("<i>") + AvisoNegativos().toHtmlEscaped() + QStringLiteral("</i>");
  c->setTitle(linhas.join(QStringLiteral("<br>")));
  QFont fonte(QStringLiteral("Arial"));
  fonte.setPixelSize(std::max(titulo_.FontHeight(), 8));
  fonte.setBold(titulo_.Bold());
  c->setTitleFont(fonte);
  c->setTitleBrush(ColorToQColor(titulo_.FontColor()));

  c->legend()->setVisible(legenda_.Visible());
  c->legend()->setAlignment(Qt::AlignRight);
  c->legend()->setBackgroundVisible(true);
  c->legend()->setBrush(ColorToQColor(legenda_.Color()));
  c->legend()->setPen(QPen(ColorToQColor(clSilver)));

  // A series that is neither pie nor bars, or no series at all, leaves a chart with only title and
  // legend.
  if (pizza)
    constroiPizza(c, pizza);
  else if (auto* barras = dynamic_cast<TBarSeries*>(serie_.get()))
    constroiBarras(c, barras);

  QChart* antigo = chart();
  setChart(c);
  // setChart gives up ownership of the previous chart, so that chart is deleted here, after the
  // new one is in place.
  delete antigo;
}

void TDBChart::constroiPizza(QChart* c, TPieSeries* s) {
  auto* pie = new QPieSeries();
  for (int i = 0; i < s->Count(); ++i) {
    // A point of nothing has neither area nor anything to tell.
    if (s->Point(i).Y == 0) continue;
    // A slice below zero keeps its line in the legend but no area.
    QPieSlice* fatia = pie->append(s->TextoLegenda(i), std::max(s->Point(i).Y, 0.0));
    // Slices take the point colours and black borders; their labels, which are the legend texts,
    // show on the pie when marks are visible.
    fatia->setColor(s->CorDoPonto(i));
    fatia->setBorderColor(Qt::black);
    fatia->setLabelVisible(s->MarksVisible());
  }
  c->addSeries(pie);
  ajustaLegenda(c, pie->slices().size(), [pie] {
    QStringList textos;
    for (const QPieSlice* fatia : pie->slices()) textos << fatia->label();
    return textos;
  }());
}

// The legend takes the room its lines need, up to half the chart, in a font
// small enough for every line to be seen whole (never cut at "…" nor below
// the chart's edge); the pie takes the rest on the left.
void TDBChart::ajustaLegenda(QChart* c, qsizetype linhas, const QStringList& textos) {
  // Nothing to fit when the legend is hidden or no slice was added.
  if (!legenda_.Visible() || linhas == 0) return;
  const QSize tela = (isVisible() && width() > 0) ? size() : tamanho_;
  const int larguraMaxima = tela.width() / 2;
  QFont fonte(QStringLiteral("Arial"));
  int largura = 0, linha = 0;
  // Sizes from 12 down to 7 pixels are tried, and the first where the widest text plus marker fits
  // half the width and all lines fit the height less 20 is kept. If none fits, 7 pixels is used
  // with the box clamped below. For example, 10 lines of 22 pixels need 260, which fits a
  // 400-pixel chart.
  for (int pixels = 12; pixels >= 7; --pixels) {
    fonte.setPixelSize(pixels);
    const QFontMetrics fm(fonte);
    largura = 0;
    for (const QString& t : textos) largura = std::max(largura, fm.horizontalAdvance(t));
    largura += fm.height() + 36;  // the marker and the margins
    linha = fm.height() + 8;
    if (largura <= larguraMaxima && linhas * linha + 40 <= tela.height() - 20) break;
  }
  largura = std::min(largura, larguraMaxima);
  const int altura = std::min(static_cast<int>(linhas) * linha + 40, tela.height() - 20);
  QLegend* l = c->legend();
  l->setFont(fonte);
  l->setAlignment(Qt::AlignLeft);
  l->detachFromChart();
  // The box sits 10 pixels from the right edge and is centred vertically, never above 10; the
  // chart's right margin keeps its width plus 20 free for it.
  l->setGeometry(QRectF(tela.width() - largura - 10, std::max((tela.height() - altura) / 2, 10), largura, altura));
  c->setMargins(QMargins(10, 10, largura + 20, 10));
}

void TDBChart::constroiBarras(QChart* c, TBarSeries* s) {
  const std::vector<TBarSeries::TBarra> barras = s->Barras();
  const int n = static_cast<int>(barras.size());
  // Bars of several colours are stacked sets, one per colour, each holding
  // its own bars and zero elsewhere.
  const bool cadaCor = s->ColorEachPoint();
  // With each-point colours there are up to 14 sets. Set k carries the bars of points whose index
  // mod 14 is k and zero elsewhere, so each stacked bar shows in one colour; point 15 lands in set
  // 1.
  const int conjuntos = cadaCor ? std::min(kCores, std::max(s->Count(), 1)) : 1;
  auto* serie = new QStackedBarSeries();
  for (int k = 0; k < conjuntos; ++k) {
    auto* set = new QBarSet(QString());
    set->setPen(Qt::NoPen);
    set->setColor(cadaCor ? ColorToQColor(kPaleta[k]) : ColorToQColor(s->SeriesColor()));
    for (int b = 0; b < n; ++b) {
      const int p = barras[static_cast<size_t>(b)].Ponto;
      const bool deste = p >= 0 && (!cadaCor || p % kCores == k);
      set->append(deste ? s->Point(p).Y : 0.0);
    }
    serie->append(set);
  }
  // The width percent is clamped to 1-100 and passed as a fraction of the category: 70 gives 0.7.
  serie->setBarWidth(std::clamp(s->BarWidthPercent(), 1, 100) / 100.0);
  // The marks are drawn over the chart (desenhaMarcas), in the series'
  // format and above their bars.
  serie->setLabelsVisible(false);
  c->addSeries(serie);
  // Kept so desenhaMarcas can map values to positions on this series.
  barrasQt_ = serie;

  // The horizontal axis: the bars' labels (or their dates in the axis'
  // format), one every `Increment` when given.
  TChartAxis& eixo = superior_.Visible() ? superior_ : inferior_;
  // The settings of the top axis apply when it is visible, otherwise those of the bottom axis.
  auto* x = new QCategoryAxis();
  x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // The range -0.5 to n - 0.5 centres bar b on value b, where AxisLabelsPositionOnValue places its
  // label.
  x->setRange(-0.5, n - 0.5);
  // The angle is mirrored for Qt: 90 becomes 270, 45 becomes 315, and 0 and 360 become 0.
  x->setLabelsAngle(-eixo.LabelsAngle() % 360 == 0 ? 0 : 360 - eixo.LabelsAngle());
  QFont fonteEixo(QStringLiteral("Arial"));
  fonteEixo.setPixelSize(10);
  x->setLabelsFont(fonteEixo);
  // Labels the width cannot hold side by side are thinned to one every
  // `passoRotulo` bars (each keeps its whole text instead of "…").
  const QFontMetrics fm(fonteEixo);
  // Labels at an angle that is not a multiple of 180 stand across the axis and need only the font
  // height; level labels need the widest text.
  const bool deLado = eixo.LabelsAngle() % 180 != 0;
  int larguraRotulo = fm.height();
  if (!deLado)
    for (const TBarSeries::TBarra& barra : barras)
      larguraRotulo = std::max(larguraRotulo, fm.horizontalAdvance(eixo.DateTimeFormat().isEmpty()
                                                                        ? barra.Rotulo
                                                                        : ParaDataHora(barra.X).toString(eixo.DateTimeFormat())));
  const QSize tela = (isVisible() && width() > 0) ? size() : tamanho_;
  // The room for labels is what is left after the value axes: the width less 110, or less 180 with
  // the right axis, and at least 50.
  const int util = std::max(tela.width() - (direito_.Visible() ? 180 : 110), 50);
  const int cabem = std::max(util / (larguraRotulo + 14), 1);
  // With 31 bars, 490 pixels of room and 56-pixel labels, 7 labels fit (490 / 70), so one label is
  // shown every 5 bars, ceil(31 / 7).
  const int passoRotulo = std::max((n + cabem - 1) / cabem, 1);
  QStringList usados;
  for (int b = 0; b < n; ++b) {
    if (b % passoRotulo != 0) continue;
    const TBarSeries::TBarra& barra = barras[static_cast<size_t>(b)];
    QString rotulo = barra.Rotulo;
    if (!eixo.DateTimeFormat().isEmpty()) {
      rotulo = ParaDataHora(barra.X).toString(eixo.DateTimeFormat());
      // An increment below one day is a step in minutes: 1/24 gives 60, so only bars on whole
      // hours keep their label.
      if (eixo.Increment() > 0 && eixo.Increment() < 1) {
        const int passo = static_cast<int>(std::llround(eixo.Increment() * 1440));
        if (passo > 0 && MinutoDoDia(barra.X) % passo != 0) rotulo.clear();
      }
    }
    // Empty labels and texts already on the axis are skipped, so each text appears once.
    if (rotulo.isEmpty() || usados.contains(rotulo)) continue;
    usados << rotulo;
    x->append(rotulo, b);
  }
  x->setVisible(eixo.Visible() || !superior_.Visible());
  c->addAxis(x, superior_.Visible() ? Qt::AlignTop : Qt::AlignBottom);
  serie->attachAxis(x);

  auto* y = new QValueAxis();
  y->setLabelFormat(QStringLiteral("%.2f"));
  y->setLabelsFont(fonteEixo);
  c->addAxis(y, Qt::AlignLeft);
  serie->attachAxis(y);
  // With no bars, the value axis gets 0 to 1 instead of an empty range.
  if (n == 0) y->setRange(0, 1);
  // Room above the tallest bar for its mark.
  if (s->MarksVisible() && y->max() > 0) y->setMax(y->max() + (y->max() - std::min(y->min(), 0.0)) * 0.12);
  // The room for marks adds 12% of the span: 0 to 100 becomes 0 to 112 before nice numbers round
  // it.
  y->applyNiceNumbers();
  if (direito_.Visible()) {
    auto* y2 = new QValueAxis();
    y2->setLabelFormat(QStringLiteral("%.2f"));
    y2->setLabelsFont(fonteEixo);
    c->addAxis(y2, Qt::AlignRight);
    serie->attachAxis(y2);
    // The right axis copies the left axis's range and tick count, so both read alike.
    y2->setRange(y->min(), y->max());
    y2->setTickCount(y->tickCount());
  }
  // The left axis hides only when the right one shows, so one value axis is always drawn.
  y->setVisible(esquerdo_.Visible() || !direito_.Visible());
}

QImage TDBChart::Picture() {
  // Uses the shown widget's size when it has one, otherwise the design size.
  const QSize tamanho = (isVisible() && width() > 0 && height() > 0) ? size() : tamanho_;
  brancoAoSalvar_ = true;
  // Rebuilt on white at a fixed size, and the layout is activated so the plot area is placed
  // before rendering.
  constroi();
  QChart* c = chart();
  c->setMinimumSize(tamanho);
  c->setMaximumSize(tamanho);
  c->resize(tamanho);
  c->setPos(0, 0);
  if (c->layout()) c->layout()->activate();
  QImage imagem(tamanho, QImage::Format_RGB32);
  imagem.fill(Qt::white);
  {
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    scene()->render(&p, QRectF(QPointF(0, 0), tamanho), QRectF(QPointF(0, 0), tamanho));
    // Marks are not part of the scene, so they are painted onto the image as well.
    desenhaMarcas(p);
  }
  brancoAoSalvar_ = false;
  // A normal rebuild brings back the gradient for the screen.
  constroi();
  return imagem;
}

void TDBChart::SaveToBitmapFile(const QString& caminho) {
  const QImage imagem = Picture();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Encoded as BMP in memory first, so a failed encoding throws before the file is touched; the
  // whole file is then written in one call.
  if (!imagem.save(&buffer, "BMP")) throw Exception(QStringLiteral("Não foi possível gravar o gráfico em %1.").arg(caminho));
  QString erro;
  if (!os::WriteWholeFile(caminho, bytes, &erro))
    throw Exception(QStringLiteral("Não foi possível gravar o gráfico em %1: %2").arg(caminho, erro));
}

void TDBChart::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  // Marks are painted over the chart on every screen paint.
  desenhaMarcas(*painter);
}

// Each bar's value in the series' format, bold black on silver, centred
// above the bar and kept inside the plot area.
void TDBChart::desenhaMarcas(QPainter& p) {
  auto* s = dynamic_cast<TBarSeries*>(serie_.get());
  QChart* c = chart();
  // Draws only for a bar series with visible marks, once constroiBarras has run for the current
  // chart.
  if (!s || !s->MarksVisible() || !barrasQt_ || !c || c->series().isEmpty()) return;
  QFont fonte(QStringLiteral("Arial"));
  fonte.setPixelSize(10);
  fonte.setBold(true);
  const QFontMetrics fm(fonte);
  const QRectF area = c->mapRectToScene(c->plotArea());
  p.save();
  p.setFont(fonte);
  // Barras gives the same bars in the same order as constroiBarras, so index b is bar b's category
  // value.
  const std::vector<TBarSeries::TBarra> barras = s->Barras();
  for (size_t b = 0; b < barras.size(); ++b) {
    if (barras[b].Ponto < 0) continue;
    const double valor = s->Point(barras[b].Ponto).Y;
    // A mark sits above max(value, 0), so a negative bar's mark sits at the zero line.
    const QPointF topo = c->mapToScene(c->mapToPosition(QPointF(static_cast<double>(b), std::max(valor, 0.0)), barrasQt_));
    const QString texto = FormatFloat(s->ValueFormat(), valor);
    QRectF r(0, 0, fm.horizontalAdvance(texto) + 6, fm.height() + 2);
    // Centred 3 pixels above the bar's top, and moved down when it would rise above the plot area.
    r.moveCenter(QPointF(topo.x(), topo.y() - r.height() / 2 - 3));
    if (r.top() < area.top()) r.moveTop(area.top());
    p.fillRect(r, ColorToQColor(clSilver));
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, texto);
  }
  p.restore();
}
