// The per-day and per-branch sales reports on the sales fixture: sales by
// day and payment form, turnover per branch, count of sales per branch,
// sales to the anonymous consumer and goods sold per item seller; their rows
// and totals to the cent, their pages and their refusals.
#include "fixture_vendas.h"
#include "formularios_vendas.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "sales_reports/UnitAoConsumidor.h"
#include "sales_reports/UnitFaturamPorLoja.h"
#include "sales_reports/UnitQtdeVendasPorLoja.h"
#include "sales_reports/UnitTotMercPorVendedor.h"
#include "sales_reports/UnitVendasDiariasPorLoja.h"
#include "sales_reports/UnitVendasPorDiaFormaPagto.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace vendas;

namespace {

template <class Linha, class Filtro, class Consulta>
std::vector<Linha> Coleta(TIBDatabase* banco, const Filtro& f, Consulta consulta) {
  std::vector<Linha> r;
  consulta(banco, f, [&](const Linha& l) { r.push_back(l); });
  return r;
}

QString Valores(const std::array<Currency, 11>& v) {
  QStringList r;
  for (Currency c : v) r << CurrToStr(c);
  return r.join(' ');
}

class RelatoriosPorLoja : public FixtureVendas {
protected:
  const TFiltroVendas periodo{dia1, dia2, std::nullopt, {}};
};

TEST_F(RelatoriosPorLoja, DiaEFormaDePagamento) {
  auto l = Coleta<TLinhaVendasDiaFormaPagto>(Banco(), periodo, ConsultaVendasPorDiaFormaPagto);
  ASSERT_EQ(l.size(), 4u);
  // Net, cash, cheque, post-dated, debit, credit, store credit, agreement, payroll, third party, others.
  // 04/03: the NULL cash and debit of 1008 count as 0 and its second debit slot counts; its PIX is "others";
  // the returned 1006 subtracts; 1010 (no items, no seller) is left out.
  EXPECT_EQ(l[0].Data, "04/03/24");
  EXPECT_EQ(Valores(l[0].Valores), "695 240 0 80 45 120 200 0 0 0 10");
  EXPECT_EQ(Valores(l[1].Valores), "716 141 0 0 55 220 300 0 0 0 0");
  EXPECT_EQ(l[2].Tipo, TTipoLinha::Separador);
  EXPECT_EQ(l[3].Tipo, TTipoLinha::Total);
  EXPECT_EQ(Valores(l[3].Valores), "1411 381 0 80 100 340 500 0 0 0 10");
  // One branch.
  TFiltroVendas f = periodo;
  f.Filial = 2;
  l = Coleta<TLinhaVendasDiaFormaPagto>(Banco(), f, ConsultaVendasPorDiaFormaPagto);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(Valores(l[0].Valores), "136 81 0 0 55 0 0 0 0 0 0");
}

TEST_F(RelatoriosPorLoja, FaturamentoSomaAsDevolucoesPelaQuantidade) {
  auto l = Coleta<TLinhaFaturamPorLoja>(Banco(), periodo, ConsultaFaturamPorLoja);
  ASSERT_EQ(l.size(), 3u);
  // Branch 1: coupons 1001..1014 but 1004 and 1010 (no coupon) = 1195, plus 45 (1005) and 2 x 25 (1006).
  EXPECT_EQ(l[0].Filial, 1);
  EXPECT_EQ(l[0].Faturamento, Reais(129000));
  EXPECT_EQ(l[1].Faturamento, Reais(13600));
  EXPECT_EQ(l[2].Faturamento, Reais(142600));
  // The last day alone: inclusive ends.
  l = Coleta<TLinhaFaturamPorLoja>(Banco(), TFiltroVendas{dia2, dia2, std::nullopt, {}}, ConsultaFaturamPorLoja);
  EXPECT_EQ(l[0].Faturamento, Reais(58000));
}

TEST_F(RelatoriosPorLoja, ContagemPorQuantidadeMinima) {
  const struct {
    double minimo;
    std::vector<std::pair<int, int>> linhas;  // branch, sales; the last is the total
  } casos[] = {
      {4, {{1, 2}, {0, 2}}},          // 1003 and 1009; branch 2 has none
      {2, {{1, 4}, {2, 1}, {0, 5}}},  // + 1001 and 1014; 2001
      {1.5, {{1, 5}, {2, 1}, {0, 6}}}, // + 1011's one and a half pieces
      {1, {{1, 11}, {2, 2}, {0, 13}}}, // all but 1006 (only returned) and 1010 (no items); 1011 has 1,5
  };
  for (const auto& c : casos) {
    const auto l = Coleta<TLinhaQtdeVendasPorLoja>(Banco(), TFiltroQtdeVendasPorLoja{dia1, dia2, c.minimo}, ConsultaQtdeVendasPorLoja);
    std::vector<std::pair<int, int>> r;
    for (const auto& x : l) r.push_back({x.Filial, x.Vendas});
    EXPECT_EQ(r, c.linhas) << c.minimo;
  }
}

TEST_F(RelatoriosPorLoja, AoConsumidorEParticipacoes) {
  const struct {
    std::optional<int> filial;
    int total, consumidor;
    double parte;
  } casos[] = {
      {std::nullopt, 14, 6, 42.9},  // 1010 has no customer and is in no count
      {1, 12, 5, 41.7},
      {2, 2, 1, 50.0},
      {3, 0, 0, 0.0},
  };
  for (const auto& c : casos) {
    const auto l = Coleta<TLinhaAoConsumidor>(Banco(), TFiltroVendas{dia1, dia2, c.filial, {}}, ConsultaAoConsumidor);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].Qtde, c.total);
    EXPECT_EQ(l[1].Qtde, c.consumidor);
    EXPECT_EQ(l[2].Qtde, c.total - c.consumidor);
    EXPECT_DOUBLE_EQ(l[1].Percentual, c.parte);
    EXPECT_NEAR(l[2].Percentual, c.total ? 100 - c.parte : 0, 1e-9);
  }
}

TEST_F(RelatoriosPorLoja, MercadoriasPorVendedorDoItem) {
  TFiltroVendas f = periodo;
  f.Filial = 1;
  auto l = Coleta<TLinhaTotMercPorVendedor>(Banco(), f, ConsultaTotMercPorVendedor);
  QStringList r;
  for (const auto& x : l) r << x.Vendedor + "=" + TextoPecas(x.Pecas) + "/" + CurrToStr(x.Valor);
  // 1003's second item is BIA's; 1008's has no seller; 1009's NULL factor is worked out (200 x 0,9);
  // 1001's 100 x 0,9; the return of 1006 subtracts.
  EXPECT_EQ(r, (QStringList{"=1/15", "ANA=7/390", "BIA=7/810", "EXT=1,5/60", "=16,5/1275"}));
  l = Coleta<TLinhaTotMercPorVendedor>(Banco(), periodo, ConsultaTotMercPorVendedor);
  EXPECT_EQ(l.back().Valor, Reais(141100));  // 2001's 90 x 0,9 and 2002's 50 x 1,1
  EXPECT_EQ(l.back().Pecas, Pecas(19500));
}

class FormulariosPorLoja : public FormulariosVendas {};

TEST_F(FormulariosPorLoja, Paginas) {
  auto* formaPagto = Abre<TFormVendasPorDiaFormaPagto>();
  Redigita(formaPagto->EditDatIni, periodoIni);
  Clica(formaPagto->BitBtn1);
  EXPECT_TRUE(IgualEsperada("VendasDiariasPorLoja", "VendasPorDiaFormaPagto.htm"));

  auto* faturam = Abre<TFormFaturamPorLoja>();
  Redigita(faturam->EditDatIni, periodoIni);
  Clica(faturam->BitBtn1);
  EXPECT_TRUE(IgualEsperada("FaturamPorLoja", "FaturamPorLoja.htm"));

  auto* qtde = Abre<TFormQtdeVendasPorLoja>();
  EXPECT_EQ(qtde->EditQtdeMinima->Text(), "4");
  Redigita(qtde->EditDatIni, periodoIni);
  Redigita(qtde->EditQtdeMinima, "2");
  Clica(qtde->BitBtn1);
  EXPECT_TRUE(IgualEsperada("QtdeVendasPorLoja", "QtdeVendasPorLoja.htm"));

  auto* consumidor = Abre<TFormAoConsumidor>();
  Redigita(consumidor->EditDatIni, periodoIni);
  Clica(consumidor->BitBtn1);
  EXPECT_TRUE(IgualEsperada("ClientesMaisCompraram", "ClientesMaisCompraram.htm"));

  auto* merc = Abre<TFormTotMercPorVendedor>();
  EXPECT_EQ(merc->EditFilial->Text(), "1");
  Redigita(merc->EditDatIni, periodoIni);
  Clica(merc->BitBtn1);
  EXPECT_TRUE(IgualEsperada("TotMercPorVendedor", "TotMercPorVendedor.htm"));
  EXPECT_EQ(l.Abertos().size(), 5u);
}

// The daily sales by branch write the same file: each run leaves its own page and opens it.
TEST_F(FormulariosPorLoja, FormaDePagamentoEDiariaPorLojaDividemOArquivo) {
  auto* formaPagto = Abre<TFormVendasPorDiaFormaPagto>();
  Redigita(formaPagto->EditDatIni, periodoIni);
  Clica(formaPagto->BitBtn1);
  auto* diaria = Abre<TFormVendasDiariasPorLoja>();
  Redigita(diaria->EditDatIni, periodoIni);
  Clica(diaria->CheckBox1);
  Clica(diaria->BitBtn1);
  EXPECT_TRUE(IgualEsperada("VendasDiariasPorLoja", "VendasDiariasPorLoja.htm"));
  Clica(formaPagto->BitBtn1);
  EXPECT_TRUE(IgualEsperada("VendasDiariasPorLoja", "VendasPorDiaFormaPagto.htm"));
  EXPECT_EQ(l.Abertos().size(), 3u);
}

TEST_F(FormulariosPorLoja, QuantidadeMinimaEmBrancoEhRecusada) {
  auto* f = Abre<TFormQtdeVendasPorLoja>();
  Clica(f->EditQtdeMinima);
  EXPECT_EQ(f->EditQtdeMinima->SelText(), "4");
  Redigita(f->EditQtdeMinima, "");
  dialogos.Answer(IDOK);
  Clica(f->BitBtn1);
  ASSERT_FALSE(dialogos.Boxes().empty());
  EXPECT_EQ(dialogos.Boxes().back().text, QStringLiteral("Qtde mínima de peças não informado(a)!"));
  EXPECT_FALSE(QFile::exists(Pagina("QtdeVendasPorLoja")));
  EXPECT_TRUE(l.Abertos().empty());

  // Pieces take decimals, as quantities do.
  Redigita(f->EditDatIni, periodoIni);
  Redigita(f->EditQtdeMinima, "1,5");
  Clica(f->BitBtn1);
  QFile pagina(Pagina("QtdeVendasPorLoja"));
  ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(pagina.readAll());
  EXPECT_TRUE(html.contains(QStringLiteral("vendidas por venda: 1,5\r\n"))) << html.toStdString();
}

}  // namespace
