// Sales and pieces by value band: the bands of the query on the sales
// fixture (limits included in their band, empty bands, one branch) and the
// page as the form writes it.
#include "fixture_vendas.h"
#include "formularios_vendas.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "sales_reports/UnitEstatFaixaValor.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace vendas;

namespace {

class EstatFaixaValor : public FixtureVendas {
protected:
  QStringList Faixas(bool mercadoria, QList<Currency> limites, std::optional<int> filial = std::nullopt) {
    QStringList r;
    ConsultaEstatFaixaValor(Banco(), {{dia1, dia2, filial, {}}, mercadoria, limites}, [&](const TLinhaEstatFaixaValor& l) {
      r << QString::number(l.Faixa) + ":" + l.Rotulo.simplified() + "=" + (l.Qtde ? CurrToStr(*l.Qtde) : "-");
    });
    return r;
  }
};

TEST_F(EstatFaixaValor, VendasPorValorLiquido) {
  // Net values: -50 0 15 25 | 55 60 70 80 81 90 | 150 | 160 180 | 220 300; 150 falls in the band ending at 150.
  EXPECT_EQ(Faixas(false, {Reais(5000), Reais(10000), Reais(15000), Reais(20000)}),
            (QStringList{"1:Até 50,00=4", "2:Até 100,00=6", "3:Até 150,00=1", "4:Até 200,00=2", "8:Maior que 200,00=2",
                         "9:TOTAL:=15"}));
  EXPECT_EQ(Faixas(false, {Reais(10000)}), (QStringList{"1:Até 100,00=10", "8:Maior que 100,00=5", "9:TOTAL:=15"}));
  EXPECT_EQ(Faixas(false, {Reais(6000)}, 2), (QStringList{"1:Até 60,00=1", "8:Maior que 60,00=1", "9:TOTAL:=2"}));
}

TEST_F(EstatFaixaValor, PecasPorPrecoDoItem) {
  // Returned lines subtract; 1011's 1,5 pieces keep their decimals.
  EXPECT_EQ(Faixas(true, {Reais(10000)}), (QStringList{"1:Até 100,00=15,5", "8:Maior que 100,00=4", "9:TOTAL:=19,5"}));
  // Bands without item lines have no quantity.
  EXPECT_EQ(Faixas(true, {Reais(100), Reais(200)}), (QStringList{"1:Até 1,00=-", "2:Até 2,00=-", "8:Maior que 2,00=19,5",
                                                                 "9:TOTAL:=19,5"}));
}

class FormularioFaixaValor : public FormulariosVendas {};

TEST_F(FormularioFaixaValor, TresFaixasDePecas) {
  auto* f = Abre<TFormEstatFaixaValor>();
  EXPECT_TRUE(f->EditDatIni->Text().remove('/').trimmed().isEmpty());
  EXPECT_EQ(f->ComboQtde->Text(), "5");
  // It opens with bands a shop can use as they are.
  const TJvCalcEdit* faixas[] = {f->EditFaixa1, f->EditFaixa2, f->EditFaixa3, f->EditFaixa4};
  const double inicio[] = {50, 100, 200, 500};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(faixas[i]->Value(), inicio[i]) << i;
  Redigita(f->EditDatIni, periodoIni);
  Redigita(f->EditDatFim, periodoFim);
  PressKey(VK_ESCAPE);  // this form has no Escape question: it stays open
  EXPECT_TRUE(dialogos.Boxes().empty());
  f->ComboBase->SetFocus();
  PressKey(VK_DOWN);
  f->ComboQtde->SetFocus();
  PressKey(VK_UP);
  PressKey(VK_UP);
  EXPECT_EQ(f->ComboBase->Text(), "Mercadoria");
  EXPECT_EQ(f->ComboQtde->Text(), "3");
  EXPECT_TRUE(f->EditFaixa2->Visible());
  EXPECT_FALSE(f->EditFaixa3->Visible());
  Redigita(f->EditFaixa1, "50");
  Redigita(f->EditFaixa2, "150");
  f->EditFaixa3->SetValue(1);  // hidden: plays no part
  Clica(f->BitBtn1);
  EXPECT_TRUE(IgualEsperada("EstatisticaFaixaValor", "EstatisticaFaixaValor.htm"));
  EXPECT_TRUE(f->Visible());
}

}  // namespace
