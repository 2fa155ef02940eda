// The pie of customers by district, workplace, job title or sex.
#include "ApagaFormularios.h"
#include "credit/UnitGraficoClientes.h"
#include "formularios_credito.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QImage>

using namespace crediario;

namespace {

// Each test fills the test database with the store-credit fixture and then the customers that have
// no account, both counted back from Dia.
class ConsultaGraficoCli : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    PreencheCrediario(*this, Dia);
    PreencheClientesSemConta(*this, Dia);
  }
};

// Nine customers: the anonymous consumer (nothing filled in), the five of the
// store credit (district CENTRO, EDUARDA works at LOJA DO PORTO), GABRIELA
// (FRAGATA, GERENTE at LOJA DO PORTO, F), HELENA (no district, GERENTE, F) and
// IGOR (FRAGATA, M).
TEST_F(ConsultaGraficoCli, UmaFatiaPorGrupoComOsNaoInformados) {
  const QString nao = RotuloNaoInformado();
  using P = std::vector<TPontoGrafico>;
  // Each grouping lists its slices in the expected order, and the not-informed slice gathers the
  // NULLs: for Bairro, 5 CENTRO + 2 not informed + 2 FRAGATA = 9.
  const std::pair<TAgrupamentoClientes, P> casos[] = {
      {TAgrupamentoClientes::Bairro, P{{"CENTRO", 5}, {nao, 2}, {"FRAGATA", 2}}},
      {TAgrupamentoClientes::Empresa, P{{nao, 7}, {"LOJA DO PORTO", 2}}},
      {TAgrupamentoClientes::Cargo, P{{nao, 7}, {"GERENTE", 2}}},
      {TAgrupamentoClientes::Sexo, P{{nao, 6}, {"F", 2}, {"M", 1}}},
  };
  for (const auto& [agrupamento, pontos] : casos) {
    EXPECT_EQ(ConsultaGraficoClientes(Banco(), agrupamento), pontos) << TituloGraficoClientes(agrupamento).toStdString();
    // Every customer falls in exactly one slice, so the slice values of each grouping must add up
    // to 9.
    EXPECT_DOUBLE_EQ(TotalPontos(pontos), 9) << "every customer is in the total";
  }
  // A blank text counts with the NULLs.
  Executa(QStringLiteral("update clientes set bairro = '  ' where codigo = %1").arg(cEmDia));
  // cEmDia was one of the five CENTRO customers, so CENTRO drops from 5 to 4, the not-informed
  // slice grows from 2 to 3, and the total stays 9.
  EXPECT_EQ(ConsultaGraficoClientes(Banco(), TAgrupamentoClientes::Bairro), (P{{"CENTRO", 4}, {nao, 3}, {"FRAGATA", 2}}));
}

class FormularioGraficoCli : public FormulariosCredito {
protected:
  // The chart form is not in the base class's list of forms to delete, so it is deleted here as
  // well.
  void TearDown() override {
    FormulariosCredito::TearDown();
    ApagaFormularios({QStringLiteral("TFormGraficoClientes")});
  }
};

TEST_F(FormularioGraficoCli, PreparaPorSexoComPercentuaisESalva) {
  // Prepara commits the credit fixture and sets the system date. The customers without an account
  // are committed in a separate transaction so the form's queries see all nine.
  Prepara(Dia);
  {
    SqlTeste s(l.a.Banco().Connect());
    PreencheClientesSemConta(s, Dia);
    s.Transacao()->Commit();
  }
  l.CriaJanela();
  EscolheNoMenu(l.Item(QStringLiteral("Clientes1")));
  auto* f = Aberto<TFormGraficoClientes>(QStringLiteral("TFormGraficoClientes"));
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->GraficoMostrado());
  EXPECT_EQ(f->ComboBox2->ItemIndex(), 0);
  EXPECT_EQ(f->ComboBox1->ItemIndex(), 0);
  // Saving is offered from the start, before any prepare.
  ASSERT_TRUE(f->BitBtnSalvarGrafico->Visible());
  ASSERT_TRUE(f->BitBtnSalvarGrafico->Enabled());
  // The answer must be queued before the click, because saving shows a confirmation that names the
  // file under html.
  dialogos.Answer(QStringLiteral("Gráfico Salvo OK!\n\nArquivo: ") + l.ProgramDir() + QStringLiteral("/html/Grafico.bmp"), IDOK);
  ClicaBotao(f->BitBtnSalvarGrafico);
  EXPECT_TRUE(QFile::exists(l.ProgramDir() + QStringLiteral("/html/Grafico.bmp")));
  QFile::remove(l.ProgramDir() + QStringLiteral("/html/Grafico.bmp"));

  // Index 3 of ComboBox2 groups by sex, as the title shows. Index 1 of ComboBox1 shows
  // percentages, so M, with 1 of 9 customers, reads 11,11 %.
  EscolheNaLista(f->ComboBox2, 3);
  EscolheNaLista(f->ComboBox1, 1);
  ClicaBotao(f->BitBtnPrepararGrafico);
  ASSERT_TRUE(f->GraficoMostrado());
  EXPECT_FALSE(f->BitBtnGerarRelat->Visible()) << "the customer chart has no report";
  EXPECT_EQ(f->LinhasTitulo(), (QStringList{QStringLiteral("Estatística de Clientes por Sexo"),
                                            QStringLiteral("Qtde Total: 9 Clientes")}));
  // Slices follow the query's order: 0 is not informed (6), 1 is F (2) and 2 is M (1).
  auto* pizza = static_cast<TPieSeries*>(f->Series1);
  EXPECT_EQ(pizza->Point(0).Label, RotuloNaoInformado());
  EXPECT_EQ(pizza->TextoLegenda(2), QStringLiteral("11,11 % M"));

  // Index 0 switches the legend back to counts, so F shows as 2.
  EscolheNaLista(f->ComboBox1, 0);
  EXPECT_FALSE(f->GraficoMostrado()) << "a new choice hides the chart until it is prepared again";
  ClicaBotao(f->BitBtnPrepararGrafico);
  EXPECT_EQ(pizza->TextoLegenda(1), QStringLiteral("2 F"));

  dialogos.Answer(QStringLiteral("Gráfico Salvo OK!\n\nArquivo: ") + l.ProgramDir() + QStringLiteral("/html/Grafico.bmp"), IDOK);
  ClicaBotao(f->BitBtnSalvarGrafico);
  // The saved bitmap takes the chart's size on screen.
  EXPECT_EQ(QImage(l.ProgramDir() + QStringLiteral("/html/Grafico.bmp"), "BMP").size(), f->DBChart1->size());
}

}  // namespace
