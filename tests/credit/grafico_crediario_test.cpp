// The open store-credit chart by shop: the slices, the company group's
// restriction, and the form driven from its menu entry (page and picture).
#include "credit/UnitGraficoCrediario.h"
#include "formularios_credito.h"
#include "jvcl/JvToolEdit.h"
#include "vcl/Buttons.h"
#include "Interacao.h"
#include <QImage>

using namespace crediario;

namespace {

class ConsultaGraficoCrediarioTest : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    PreencheCrediario(*this, Dia);
  }
  std::vector<TPontoGrafico> Pontos(int deDias, int ateDias, const QList<int>& filiais = {}) {
    return ConsultaGraficoCrediario(Banco(), {Dia.addDays(deDias), Dia.addDays(ateDias), filiais});
  }
};

// Only the open balance of valid store-credit sales counts: the cancelled
// sale and the cheque sale never do, a partly paid instalment counts what
// is left; the period bounds are both included.
TEST_F(ConsultaGraficoCrediarioTest, SaldoAbertoPorLojaMaiorPrimeiro) {
  const double loja1Tudo = (pEmDia3 + pUmDia + sSpc1 + pSpc2 + pDevolvido).ToDouble();
  struct Caso {
    const char* nome;
    std::vector<TPontoGrafico> obtido, esperado;
  };
  const Caso casos[] = {
      {"every open instalment", Pontos(-100, 30), {{"1", loja1Tudo}, {"2", pAssessoria.ToDouble()}}},
      {"bounds included: due 91 days ago and in 29 days",
       Pontos(-aAssessoria, 29), {{"1", loja1Tudo}, {"2", pAssessoria.ToDouble()}}},
      {"the overdue of the last 40 days", Pontos(-40, 0),
       {{"1", (pUmDia + sSpc1 + pSpc2 + pDevolvido).ToDouble()}}},
      {"a user sees his branches only", Pontos(-100, 30, {2, 3}),
       {{"2", pAssessoria.ToDouble()}}},
      {"nothing due", Pontos(1, 28), {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado) << c.nome;
  EXPECT_TRUE(ConsultaGraficoCrediario(Banco(), {QDate(), Dia}).empty());
}

class FormularioGraficoCrediario : public FormulariosCredito {};

TEST_F(FormularioGraficoCrediario, PreparaRelataESalvaAFigura) {
  Prepara(Dia);
  FormBib->ComandoVisualHtml = QStringLiteral("B");
  l.CriaJanela();
  EscolheNoMenu(l.Item(QStringLiteral("GraficoCrediario")));
  auto* f = Aberto<TFormGraficoCrediario>(QStringLiteral("TFormGraficoCrediario"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EditDatIni->Text(), QStringLiteral("15/07/24"));
  EXPECT_FALSE(f->GraficoMostrado());

  Redigita(f->EditDatIni, QStringLiteral("010424"));
  Redigita(f->EditDatFim, QStringLiteral("310824"));
  ClicaBotao(f->BitBtnPrepararGrafico);
  ASSERT_TRUE(f->GraficoMostrado());
  EXPECT_EQ(f->LinhasTitulo(), (QStringList{"Valor em Aberto por Loja", "Valor Total: R$ 583,83"}));
  EXPECT_EQ(static_cast<TPieSeries*>(f->Series1)->TextoLegenda(0), QStringLiteral("550,50 1"));

  ClicaBotao(f->BitBtnGerarRelat);
  ComparaComEsperado(QStringLiteral("CrediarioPorLoja"), QStringLiteral("CrediarioPorLoja.htm"));

  dialogos.Answer(QStringLiteral("Gráfico Salvo OK!\n\nArquivo: ") + l.ProgramDir() + QStringLiteral("/html/Grafico.bmp"), IDOK);
  ClicaBotao(f->BitBtnSalvarGrafico);
  EXPECT_EQ(dialogos.Boxes().back().flags & 0xFF, 48);
  const QImage img(l.ProgramDir() + QStringLiteral("/html/Grafico.bmp"), "BMP");
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::white));

  // Entering a date hides the chart, so the page never outlives the dates.
  Redigita(f->EditDatFim, QStringLiteral("010924"));
  EXPECT_FALSE(f->GraficoMostrado());
}

}  // namespace
