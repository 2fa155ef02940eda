// Sales by seller and payment form: the five models on the sales fixture
// (rows, shares and totals to the cent) and one page per model.
#include "fixture_vendas.h"
#include "formularios_vendas.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "sales_reports/UnitVendasPorVendedora2.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace vendas;

namespace {

class VendasPorVendedora2 : public FixtureVendas {
protected:
  // "SELLER: v1 v2 ..." per row; the totals row as "TOTAL: ...".
  QStringList Linhas(TModeloVendedor2 m, std::optional<int> filial = std::nullopt) {
    QStringList r;
    ConsultaVendasPorVendedora2(Banco(), m, {dia1, dia2, filial, {}}, [&](const TLinhaVendedor2& l) {
      QStringList v;
      for (Currency c : l.Valores) v << CurrToStr(c);
      r << (l.Tipo == TTipoLinha::Total ? QStringLiteral("TOTAL") : l.Vendedor) + ": " + v.join(' ');
      partes.push_back(l.Partes);
    });
    return r;
  }
  std::vector<QList<std::optional<Currency>>> partes;
};

// Counted: ANA 1001, 1003, 1004, 1008, 1013, 2001; BIA 1002, 1009, 1012, 1014, 2002. Not counted: the
// returns 1005 and 1006, the cancelled 1007, EXT's 1011 (no longer registered); CAU sold nothing.
TEST_F(VendasPorVendedora2, ParcelasDoCrediario) {
  EXPECT_EQ(Linhas(TModeloVendedor2::ParcelasCrediario),
            (QStringList{"ANA: 0 0 0 1 0 0 0 0 0 0 0 0 5 6", "BIA: 0 0 0 0 0 0 0 0 0 0 0 1 4 5"}));  // 1014's 15 go to "12"
  EXPECT_EQ(partes[0][3], Currency::FromRaw(166600));  // 1 / 6, truncated at four decimals, x 100
  EXPECT_EQ(partes[0][12], Currency::FromRaw(833300));
  EXPECT_FALSE(partes[0][0]);
  EXPECT_EQ(partes[1][11], Currency(20));
}

TEST_F(VendasPorVendedora2, ChequePreECartaoEmUmaVez) {
  // 1013's second card slot has no instalment count: one instalment. 1012 has 2 in its second slot.
  EXPECT_EQ(Linhas(TModeloVendedor2::ChequePreCartao1x), (QStringList{"ANA: 80 70 150"}));
}

TEST_F(VendasPorVendedora2, FormasDePagamento) {
  // ANA: cash 90 + 20 + 81; debit: 1008's NULL first slot and its second slot 5; credit 1x 70; the rest others.
  // BIA: debit 40 + 35 + 20; credit 1x 100 (1012), 2x 50 (1012's second slot), 3x 120 (1002).
  EXPECT_EQ(Linhas(TModeloVendedor2::FormasPagamento),
            (QStringList{"ANA: 191 5 70 0 0 0 0 0 0 0 0 0 0 0 290 556", "BIA: 180 95 100 50 120 0 0 0 0 0 0 0 0 0 300 845",
                         "TOTAL: 371 100 170 50 120 0 0 0 0 0 0 0 0 0 590 1401"}));
  EXPECT_EQ(Linhas(TModeloVendedor2::FormasPagamento, 2),
            (QStringList{"ANA: 81 0 0 0 0 0 0 0 0 0 0 0 0 0 0 81", "BIA: 0 55 0 0 0 0 0 0 0 0 0 0 0 0 0 55",
                         "TOTAL: 81 55 0 0 0 0 0 0 0 0 0 0 0 0 0 136"}));
}

TEST_F(VendasPorVendedora2, AVistaEAPrazo) {
  // Paid at once: ANA 1001, 1008 (NULL cash, debit 5 + PIX 10), 2001; BIA 1009, 2002.
  EXPECT_EQ(Linhas(TModeloVendedor2::VendasVistaPrazo), (QStringList{"ANA: 3 3 6", "BIA: 2 3 5", "TOTAL: 5 6 11"}));
}

TEST_F(VendasPorVendedora2, DescontosEAcrescimos) {
  // ANA: gross 100 + 150 + 80 + 80 + 15 + 70 + 90; 1003's item discount 10; sale discounts 10 + 9.
  // BIA: gross 160 + 200 + 150 + 300 + 45; 2002's item surcharge 5 and sale surcharge 5; 1009's discount 20.
  EXPECT_EQ(Linhas(TModeloVendedor2::DescontosAcrescimos),
            (QStringList{"ANA: 585 10 0 19 0 556 -4,9572", "BIA: 855 0 5 20 5 845 -1,1695",
                         "TOTAL: 1440 10 5 39 5 1401 -2,7083"}));
}

TEST_F(VendasPorVendedora2, PeriodoSemVendasSoOTotalZerado) {
  EXPECT_EQ(Linhas(TModeloVendedor2::ParcelasCrediario, 3), QStringList());
  EXPECT_EQ(Linhas(TModeloVendedor2::VendasVistaPrazo, 3), (QStringList{"TOTAL: 0 0 0"}));
  EXPECT_EQ(Linhas(TModeloVendedor2::DescontosAcrescimos, 3), (QStringList{"TOTAL: 0 0 0 0 0 0 0"}));
}

class FormularioVendasPorVendedora2 : public FormulariosVendas {};

TEST_F(FormularioVendasPorVendedora2, UmaPaginaPorModelo) {
  auto* f = Abre<TFormVendasPorVendedora2>();
  EXPECT_EQ(f->EditFilial->Text(), QString());
  Redigita(f->EditDatIni, periodoIni);
  const char* esperados[] = {"VendasPorVendedor-Crediario.htm", "VendasPorVendedor-ChequeCartao1x.htm",
                             "VendasPorVendedor-FormasPagamento.htm", "VendasPorVendedor-VistaPrazo.htm",
                             "VendasPorVendedor-DescontosAcrescimos.htm"};
  for (int modelo = 0; modelo < 5; ++modelo) {
    if (modelo > 0) {
      f->ComboModelo->SetFocus();
      PressKey(VK_DOWN);
    }
    ASSERT_EQ(f->ComboModelo->ItemIndex(), modelo);
    Clica(f->BitBtn1);
    EXPECT_TRUE(IgualEsperada("VendasPorVendedor", QLatin1String(esperados[modelo]))) << modelo;
  }
  EXPECT_EQ(l.Abertos().size(), 5u);
}

}  // namespace
