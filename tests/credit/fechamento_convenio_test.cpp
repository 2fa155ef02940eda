// The monthly closing of agreement sales.
#include "credit/CalculosCrediario.h"
#include "credit/UnitFechaConven.h"
#include "formularios_credito.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "vcl/Buttons.h"
#include "Interacao.h"

using namespace crediario;

namespace {

// Every instalment but the last is the value over n, rounded to the cent with ties to even; the
// last one takes the rest, so the sum always matches the value.
TEST(ParcelasDoConvenio, CorteArredondamentoParEUltimaComORestoSomandoOValor) {
  struct Caso {
    qint64 valor;  // cents
    int n;
    std::vector<qint64> parcelas;  // cents
  };
  const Caso casos[] = {
      {10000, 3, {3333, 3333, 3334}},
      {5, 3, {2, 2, 1}},                // 0,0166 rounds to 0,02; the last takes the 0,01 left
      {5000, 1, {5000}},
      {25, 2, {12, 13}},                // 0,125: ties to the even cent
      {35, 2, {18, 17}},                // 0,175: ties to the even cent, up
      {100000, 7, {14286, 14286, 14286, 14286, 14286, 14286, 14284}},
  };
  for (const Caso& c : casos) {
    Currency soma;
    for (int i = 1; i <= c.n; ++i) {
      const Currency p = ParcelaConvenio(Reais(c.valor), c.n, i);
      EXPECT_EQ(p, Reais(c.parcelas[i - 1])) << c.valor << " in " << c.n << ", instalment " << i;
      soma += p;
    }
    EXPECT_EQ(soma, Reais(c.valor)) << c.valor << " in " << c.n;
  }
}

// SetUp fills the store credit, the agreement companies and their sales; Linhas gathers every row
// the query passes to its callback, the data rows and the total.
class ConsultaFechamento : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    PreencheCrediario(*this, Dia);
    PreencheConvenios(*this);
    PreencheVendasConvenio(*this);
  }
  std::vector<TLinhaFechaConven> Linhas(const TFiltroFechaConven& f) {
    std::vector<TLinhaFechaConven> linhas;
    ConsultaFechaConven(Banco(), f, [&](const auto& l) { linhas.push_back(l); });
    return linhas;
  }
};

// Instalment k of a sale falls due k - 1 months after the sale's day: the sale of 15/01 in 3 is
// due 15/01, 15/02 and 15/03. February gives 33,33 + 0,02 + 50,00 = 83,35, and the cancelled sale
// of 01/02 is left out.
TEST_F(ConsultaFechamento, ParcelasQueVencemNoPeriodo) {
  struct Caso {
    const char* nome;
    TFiltroFechaConven filtro;
    std::vector<std::pair<int, qint64>> parcelas;  // instalment number, cents
    qint64 total;
  };
  const Caso casos[] = {
      {"February: the second of the January sale, the first of the others",
       {eParceira, QDate(2024, 2, 1), QDate(2024, 2, 29), {}}, {{2, 3333}, {1, 2}, {1, 5000}}, 8335},
      {"March", {eParceira, QDate(2024, 3, 1), QDate(2024, 3, 31), {}}, {{3, 3334}, {2, 2}}, 3336},
      {"the sale's own day is its first due date", {eParceira, QDate(2024, 1, 15), QDate(2024, 1, 15), {}}, {{1, 3333}}, 3333},
      {"sale branch", {eParceira, QDate(2024, 2, 1), QDate(2024, 2, 29), 2}, {{1, 5000}}, 5000},
      {"other company", {eOutra, QDate(2024, 2, 1), QDate(2024, 2, 29), {}}, {{1, 4000}}, 4000},
      {"empty end date", {eParceira, QDate(2024, 2, 1), QDate(), {}}, {}, 0},
  };
  for (const Caso& c : casos) {
    const auto linhas = Linhas(c.filtro);
    std::vector<std::pair<int, qint64>> parcelas;
    for (const auto& l : linhas)
      if (l.Tipo == TTipoLinha::Dados) parcelas.push_back({l.Parcela, l.ValorParcela.Raw() / 100});
    EXPECT_EQ(parcelas, c.parcelas) << c.nome;
    // The total row comes even when no instalment is due, as with the empty end date, so back()
    // always has a row to read.
    EXPECT_EQ(linhas.back().Tipo, TTipoLinha::Total) << c.nome;
    EXPECT_EQ(linhas.back().ValorParcela, Reais(c.total)) << c.nome;
  }
}

class FormularioFechamento : public FormulariosCredito {
protected:
  // The sales are written and committed through a connection of their own before the window opens,
  // so the form's connection can see them; the result is null if the form did not open.
  TFormFechaConven* Abre() {
    {
      SqlTeste s(l.a.Banco().Connect());
      PreencheVendasConvenio(s);
      s.Transacao()->Commit();
    }
    l.CriaJanela();
    EscolheNoMenu(l.Item(QStringLiteral("FechaConvenio")));
    return Aberto<TFormFechaConven>(QStringLiteral("TFormFechaConven"));
  }
};

TEST_F(FormularioFechamento, PrimeiraEmpresaEscolhidaEPaginaDoMes) {
  Prepara(Dia);
  auto* f = Abre();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EditEmpConvenPesq->Text(), QString::number(eParceira)) << "the lowest code to begin with";
  EXPECT_EQ(f->ComboEmpConvenPesq->Text(), QStringLiteral("PARCEIRA <S/A>"));
  EXPECT_TRUE(f->EditFilial->Text().isEmpty());
  Redigita(f->EditDatIni, QStringLiteral("010224"));
  Redigita(f->EditDatFim, QStringLiteral("290224"));
  ClicaBotao(f->BitBtn1);
  ComparaComEsperado(QStringLiteral("FechamentoConvenio"), QStringLiteral("FechamentoConvenio.htm"));
}

TEST_F(FormularioFechamento, SemEmpresaOuSemDataInicialRecusaSemPagina) {
  Prepara(Dia);
  auto* f = Abre();
  ASSERT_TRUE(f);
  Redigita(f->EditDatIni, QString());
  PressKey(VK_DELETE);
  dialogos.Answer(QStringLiteral("Informe a data inicial do período!"), IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_FALSE(QFile::exists(Pagina(QStringLiteral("FechamentoConvenio"))));

  Redigita(f->EditDatIni, QStringLiteral("010224"));
  Redigita(f->EditEmpConvenPesq, QString());
  PressKey(VK_DELETE);
  dialogos.Answer(QStringLiteral("Empresa Conveniada não informado(a)!"), IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_FALSE(QFile::exists(Pagina(QStringLiteral("FechamentoConvenio"))));
  // One message for each refusal, and the button is left enabled for another try.
  EXPECT_EQ(dialogos.Boxes().size(), 2u);
  EXPECT_TRUE(f->BitBtn1->Enabled());
}

}  // namespace
