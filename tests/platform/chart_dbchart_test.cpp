// The chart control: legend texts in each style, bars keeping the place of a
// missing day or slot, and the picture saved as a Windows bitmap on white,
// read back and looked at (size, not blank, the slices' and bars' colours).
#include "QStringPrinter.h"
#include "chart/DBChart.h"
#include "vcl/Forms.h"
#include <QCategoryAxis>
#include <QChart>
#include <QFile>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// TDateTime counts of a day and of a time of day.
double Dia(int a, int m, int d) { return QDate(1899, 12, 30).daysTo(QDate(a, m, d)); }
double Hora(int h, int min) { return (h * 60 + min) / 1440.0; }

class GraficoTeste : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    form = new TForm(Application);
    chart = new TDBChart(form);
    chart->SetDesignSize(400, 300);
  }
  void TearDown() override { delete form; }

  // Saves the chart, reads the file back as a bitmap.
  QImage SalvaELe() {
    const QString caminho = pasta.filePath(QStringLiteral("Grafico.bmp"));
    chart->SaveToBitmapFile(caminho);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(2), QByteArray("BM"));
    return QImage(caminho, "BMP");
  }
  // How many pixels are near the given colour.
  static int Pixels(const QImage& img, QColor cor) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (std::abs(c.red() - cor.red()) < 8 && std::abs(c.green() - cor.green()) < 8 && std::abs(c.blue() - cor.blue()) < 8) ++n;
      }
    return n;
  }

  QTemporaryDir pasta;
  TForm* form = nullptr;
  TDBChart* chart = nullptr;
};

TEST_F(GraficoTeste, LegendaEmCadaEstiloComFatiaNegativaForaDaPizza) {
  auto* s = new TPieSeries(chart);
  s->Add(750, QStringLiteral("LOJA 1"));
  s->Add(250, QStringLiteral("LOJA 2"));
  s->Add(-40.5, QStringLiteral("DEVOLUÇÕES"));
  EXPECT_DOUBLE_EQ(s->TotalDesenhado(), 1000);
  chart->Legend()->SetTextStyle(ltsLeftValue);
  EXPECT_EQ(s->TextoLegenda(0), QStringLiteral("750,00 LOJA 1"));
  EXPECT_EQ(s->TextoLegenda(2), QStringLiteral("-40,50 DEVOLUÇÕES"));
  chart->Legend()->SetTextStyle(ltsLeftPercent);
  EXPECT_EQ(s->TextoLegenda(0), QStringLiteral("75,00 % LOJA 1"));
  EXPECT_EQ(s->TextoLegenda(1), QStringLiteral("25,00 % LOJA 2"));
  EXPECT_EQ(s->TextoLegenda(2), QStringLiteral("-40,50 DEVOLUÇÕES"));  // no share of a pie it is not in
  chart->Legend()->SetTextStyle(ltsPlain);
  EXPECT_EQ(s->TextoLegenda(1), QStringLiteral("LOJA 2"));
  EXPECT_TRUE(s->TemNegativos());
}

TEST_F(GraficoTeste, BarrasGuardamOLugarDoDiaEDoHorarioSemVendas) {
  auto* s = new TBarSeries(chart);
  s->SetPasso(pbDia);
  s->AddXY(Dia(2024, 2, 28), 10, QStringLiteral("28/02/24"));
  s->AddXY(Dia(2024, 3, 1), 20, QStringLiteral("01/03/24"));
  std::vector<TBarSeries::TBarra> b = s->Barras();
  ASSERT_EQ(b.size(), 3u);  // 29/02 keeps its place, empty
  EXPECT_EQ(b[1].Rotulo, QStringLiteral("29/02/24"));
  EXPECT_EQ(b[1].Ponto, -1);
  EXPECT_EQ(b[2].Ponto, 1);

  s->Clear();
  s->SetPasso(pbMes);
  s->AddXY(Dia(2023, 11, 1), 1, QStringLiteral("2023-11"));
  s->AddXY(Dia(2024, 2, 1), 1, QStringLiteral("2024-02"));
  b = s->Barras();
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0].Rotulo, QStringLiteral("11/2023")) << "a month as the program writes months, whatever its point's label";
  EXPECT_EQ(b[1].Rotulo, QStringLiteral("12/2023"));
  EXPECT_EQ(b[2].Rotulo, QStringLiteral("01/2024"));

  s->Clear();
  s->SetPasso(pbMinutos, 10);
  s->AddXY(Hora(9, 50), 5, QStringLiteral("09:50:00"));
  s->AddXY(Hora(10, 20), 5, QStringLiteral("10:20:00"));
  b = s->Barras();
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[1].Rotulo, QStringLiteral("10:00:00"));
  EXPECT_EQ(b[2].Ponto, -1);
}

TEST_F(GraficoTeste, PizzaSalvaComoBitmapNoBrancoComAsCoresDasFatias) {
  auto* s = new TPieSeries(chart);
  s->Add(600, QStringLiteral("A"));
  s->Add(400, QStringLiteral("B"));
  chart->Title()->Add(QStringLiteral("Valor Total: R$ 1.000,00"));
  const QImage img = SalvaELe();
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), QSize(400, 300));
  EXPECT_GT(Pixels(img, Qt::white), 400 * 300 / 10);  // drawn on white
  EXPECT_GT(Pixels(img, s->CorDoPonto(0)), 500);
  EXPECT_GT(Pixels(img, s->CorDoPonto(1)), 300);
}

TEST_F(GraficoTeste, BarrasSalvasComCadaBarraDeSuaCorOuTodasVermelhas) {
  auto* s = new TBarSeries(chart);
  s->SetPasso(pbDia);
  chart->BottomAxis()->SetVisible(true);
  chart->BottomAxis()->SetDateTimeFormat(QStringLiteral("dd/MM/yy"));
  chart->LeftAxis()->SetVisible(true);
  chart->Legend()->SetVisible(false);
  s->AddXY(Dia(2024, 3, 1), 100);
  s->AddXY(Dia(2024, 3, 3), 50);
  QImage img = SalvaELe();
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), QSize(400, 300));
  EXPECT_GT(Pixels(img, s->CorDoPonto(0)), 300);
  const QColor segunda = s->CorDoPonto(1);
  EXPECT_GT(Pixels(img, segunda), 150);

  s->SetColorEachPoint(false);
  s->SetSeriesColor(clRed);
  img = SalvaELe();
  EXPECT_GT(Pixels(img, Qt::red), 450);
  EXPECT_EQ(Pixels(img, segunda), 0);
}

// What a chart shows must be read whole at its size: nineteen payment forms
// with long names (the empty ones left out), a month of days under their
// bars, a value over each bar.
TEST_F(GraficoTeste, LegendaEEixosLegiveisNoTamanhoDoGrafico) {
  chart->SetDesignSize(778, 421);
  auto* pizza = new TPieSeries(chart);
  for (int i = 0; i < 19; ++i)
    pizza->Add(i % 3 == 0 ? 0 : 1000.0 * i, QStringLiteral("CONFECÇÕES AURORA INDÚSTRIA E COMÉRCIO %1").arg(i));
  pizza->Add(500, QStringLiteral("(não informado)"));
  chart->Atualiza();
  auto* pie = static_cast<QPieSeries*>(chart->chart()->series().value(0));
  ASSERT_TRUE(pie);
  EXPECT_EQ(pie->count(), 20 - 7) << "a form of nothing is neither slice nor legend line";
  const QLegend* legenda = chart->chart()->legend();
  const QRectF caixa = legenda->geometry();
  EXPECT_TRUE(QRectF(0, 0, 778, 421).contains(caixa)) << "inside the chart";
  const QFontMetrics fm(legenda->font());
  for (const QPieSlice* f : pie->slices()) {
    EXPECT_LE(fm.horizontalAdvance(f->label()) + fm.height() + 20, caixa.width()) << f->label().toStdString();
  }
  EXPECT_GE(caixa.height(), pie->count() * (fm.height() + 8)) << "every line has its height";

  auto* dias = new TBarSeries(chart);
  dias->SetPasso(pbDia);
  chart->Legend()->SetVisible(false);
  chart->BottomAxis()->SetVisible(true);
  chart->BottomAxis()->SetDateTimeFormat(QStringLiteral("dd/MM/yy"));
  chart->BottomAxis()->SetIncrement(1);
  chart->BottomAxis()->SetLabelsAngle(270);
  chart->RightAxis()->SetVisible(true);
  for (int d = 0; d < 31; ++d) dias->AddXY(Dia(2026, 10, 1) + d, 100 + d);
  const auto picture = chart->Picture();  // laid out at its size
  auto* x = static_cast<QCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
  ASSERT_TRUE(x);
  const QStringList rotulos = x->categoriesLabels();
  ASSERT_FALSE(rotulos.isEmpty());
  EXPECT_EQ(rotulos.first(), QStringLiteral("01/10/26"));
  // Each label, turned upright, has the width of a line of its font in the
  // share of the axis Qt gives it (less than that and it is cut to "…").
  const QFontMetrics fx(x->labelsFont());
  EXPECT_GE(chart->chart()->plotArea().width() / (rotulos.size() + 1), fx.height() + 8) << rotulos.join(' ').toStdString();

  auto* meses = new TBarSeries(chart);
  meses->SetPasso(pbMes);
  meses->SetMarksVisible(true);
  chart->BottomAxis()->SetDateTimeFormat(QString());
  for (int m = 1; m <= 12; ++m) meses->AddXY(Dia(2026, m, 1), 1069.16 * m, QStringLiteral("2026-%1").arg(m, 2, 10, QLatin1Char('0')));
  chart->Atualiza();
  auto* y = static_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical).value(0));
  ASSERT_TRUE(y);
  EXPECT_GE(y->max(), 1069.16 * 12 * 1.1) << "room over the tallest bar for its value";
  EXPECT_EQ(static_cast<QCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).value(0))->categoriesLabels().value(9),
            QStringLiteral("10/2026"));
}

TEST_F(GraficoTeste, ArquivoQueNaoPodeSerGravadoLevantaErroEMantemOAnterior) {
  new TPieSeries(chart);
  const QString caminho = pasta.filePath(QStringLiteral("sem-pasta/Grafico.bmp"));
  EXPECT_THROW(chart->SaveToBitmapFile(caminho), Exception);
  EXPECT_FALSE(QFile::exists(caminho));
}

}  // namespace
