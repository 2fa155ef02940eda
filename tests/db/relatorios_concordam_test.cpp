// Reports that show the same figure agree on the small chain (three branches,
// a year of sales, store credit, receipts and transfers in the form the
// point-of-sale and stock procedures post them): each figure is taken from
// two or more reports' query functions for the same period and branch. Where
// two reports count differently on purpose, the test says how and checks the
// difference.
#include "Cadeia.h"
#include "SqlTeste.h"
#include "TestDatabase.h"
#include "credit/UnitCarteiraCobranca.h"
#include "credit/UnitContasReceber.h"
#include "credit/UnitGraficoCrediario.h"
#include "credit/UnitResumoContasReceber.h"
#include "sales_reports/ConsultaComissoes.h"
#include "sales_reports/UnitFaturamPorLoja.h"
#include "sales_reports/UnitGraficoMovimEstoque.h"
#include "sales_reports/UnitGraficoValorEstoque.h"
#include "sales_reports/UnitVendasMercadForpag.h"
#include "sales_reports/UnitVendasPorDiaFormaPagto.h"
#include "sales_reports/UnitVendasPorVendedora2.h"
#include "sales_reports/VendasPorGrupo.h"
#include "stock_reports/UnitConsultaEstoque.h"
#include "stock_reports/UnitGiroEstoque2.h"
#include "stock_reports/UnitRelatTotalEntradas.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every date of the chain's history, for the reports over open balances.
const QDate kSempre(2000, 1, 1), kNunca(2100, 12, 31);

class RelatoriosConcordam : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    bancada::ParametrosCadeia p;  // the small chain, as `k7cadeia --pequena` builds it
    p.Filiais = 3;
    p.Mercadorias = 500;
    p.Clientes = 300;
    p.Vendas = 3000;
    p.Dias = 365;
    p.Modelo = TestDatabase::TemplatePath();
    copia_ = new TestDatabase(bancada::BancoCadeia(p));
    sql_ = new SqlTeste(copia_->Connect());
  }
  static void TearDownTestSuite() {
    delete sql_;
    delete copia_;
    sql_ = nullptr;
    copia_ = nullptr;
  }
  static TIBDatabase* Banco() { return sql_->Banco(); }
  static Currency Dinheiro(const QString& sql) { return StrToCurr(sql_->Valor(sql).replace(QLatin1Char('.'), QLatin1Char(','))); }

  // The last whole month of the history, at branch 2.
  const int filial = 2;
  const QDate fim = QDate::fromString(sql_->Valor("select max(DATA) from VENDAS"), Qt::ISODate);
  const QDate inicio = QDate(fim.year(), fim.month(), 1).addMonths(-1);
  const QDate ultimo = QDate(fim.year(), fim.month(), 1).addDays(-1);
  TFiltroVendas Vendas() const { return {inicio, ultimo, filial, {}}; }

  static TestDatabase* copia_;
  static SqlTeste* sql_;
};
TestDatabase* RelatoriosConcordam::copia_ = nullptr;
SqlTeste* RelatoriosConcordam::sql_ = nullptr;

template <class Linha, class F>
std::vector<Linha> Linhas(F consulta) {
  std::vector<Linha> r;
  consulta([&](const Linha& l) { r.push_back(l); });
  return r;
}

template <class Linha>
const Linha& Total(const std::vector<Linha>& linhas) {
  static const Linha vazia{};
  for (const Linha& l : linhas)
    if (l.Tipo == TTipoLinha::Total) return l;
  ADD_FAILURE() << "no total row";
  return vazia;
}

Currency SomaPontos(const std::vector<TPontoGrafico>& pontos, const QString& rotulo = QString()) {
  double s = 0;
  for (const TPontoGrafico& p : pontos)
    if (rotulo.isEmpty() || p.Rotulo.trimmed() == rotulo) s += p.Valor;
  return FloatToCurr(s);
}

// A period's valid sales at one branch, whichever report groups them.
TEST_F(RelatoriosConcordam, VendasDoPeriodo) {
  ASSERT_TRUE(fim.isValid());
  TFiltroVendasPorGrupo g{Vendas(), true, false, 0};
  const auto porLoja = Linhas<TLinhaVendasPorGrupo>([&](auto s) { ConsultaVendasPorGrupo(Banco(), TAgrupamentoVendas::Loja, g, s); });
  const auto porVendedor =
      Linhas<TLinhaVendasPorGrupo>([&](auto s) { ConsultaVendasPorGrupo(Banco(), TAgrupamentoVendas::Vendedor, g, s); });
  // The daily form has no branch: the branch's rows of every day.
  TFiltroVendasPorGrupo diario = g;
  diario.Vendas.Filial.reset();
  Currency porDia, vendasPorDia;
  for (const auto& l :
       Linhas<TLinhaVendasPorGrupo>([&](auto s) { ConsultaVendasPorGrupo(Banco(), TAgrupamentoVendas::DiaLoja, diario, s); }))
    if (l.Tipo == TTipoLinha::Dados && l.Chave.trimmed() == QString::number(filial)) {
      porDia += l.Valor;
      vendasPorDia += l.QtdVendas;
    }
  const Currency total = Total(porLoja).Valor;
  EXPECT_GT(total, Currency());
  EXPECT_EQ(Total(porVendedor).Valor, total) << "by seller";
  EXPECT_EQ(porDia, total) << "by day";
  EXPECT_EQ(Total(porVendedor).QtdVendas, Total(porLoja).QtdVendas);
  EXPECT_EQ(vendasPorDia, Total(porLoja).QtdVendas);

  const auto porForma = Linhas<TLinhaVendasDiaFormaPagto>([&](auto s) { ConsultaVendasPorDiaFormaPagto(Banco(), Vendas(), s); });
  EXPECT_EQ(Total(porForma).Valores[0], total) << "sales by day and payment form";
  Currency formas;
  for (size_t i = 1; i < Total(porForma).Valores.size(); ++i) formas += Total(porForma).Valores[i];
  EXPECT_EQ(formas, total) << "the payment forms add up to the sales";

  const auto mercadorias = Linhas<TLinhaVendasMercadForpag>([&](auto s) {
    ConsultaVendasMercadForpag(Banco(), {filial, inicio, ultimo, false}, s);
  });
  Currency liquido;
  int vendas = 0;
  for (const auto& l : mercadorias)
    if (l.Tipo == TTipoLinha::Dados) {
      liquido += l.ValLiq;
      ++vendas;
    }
  EXPECT_EQ(liquido, total) << "sales with goods and payment forms";
  EXPECT_EQ(Currency(vendas), Total(porLoja).QtdVendas);

  // By seller and payment form: only sales of positive net value count, so
  // the returns (net value below zero) are the difference.
  const auto vendedor2 = Linhas<TLinhaVendedor2>(
      [&](auto s) { ConsultaVendasPorVendedora2(Banco(), TModeloVendedor2::FormasPagamento, Vendas(), s); });
  const Currency devolucoes = Dinheiro(QStringLiteral("select coalesce(sum(VALLIQ), 0) from VENDAS where SITUAC is null "
                                                      "and FILIAL = %1 and DATA between '%2' and '%3' and VALLIQ <= 0")
                                           .arg(filial)
                                           .arg(inicio.toString(Qt::ISODate), ultimo.toString(Qt::ISODate)));
  ASSERT_FALSE(Total(vendedor2).Valores.isEmpty());
  EXPECT_EQ(Total(vendedor2).Valores.last(), total - devolucoes) << "by seller and payment form";

  // Turnover per branch counts the sales with a fiscal coupon alone, the
  // goods returned in them added back.
  const auto faturamento =
      Linhas<TLinhaFaturamPorLoja>([&](auto s) { ConsultaFaturamPorLoja(Banco(), {inicio, ultimo, std::nullopt, {}}, s); });
  Currency daFilial;
  for (const auto& l : faturamento)
    if (l.Tipo == TTipoLinha::Dados && l.Filial == filial) daFilial = l.Faturamento;
  const QString periodo = QStringLiteral("v.FILIAL = %1 and v.DATA between '%2' and '%3' and v.SITUAC is null and v.NRCF > 0")
                              .arg(filial)
                              .arg(inicio.toString(Qt::ISODate), ultimo.toString(Qt::ISODate));
  const Currency cupons = Dinheiro(QStringLiteral("select coalesce(sum(v.VALLIQ), 0) from VENDAS v where ") + periodo);
  const Currency devolvidas = Dinheiro(QStringLiteral("select coalesce(sum(m.PRELIQ * -m.QTDE), 0) from VENDAS v "
                                                      "join MERCVEND m on m.NRSEQ = v.NRSEQ where m.QTDE < 0 and ") + periodo);
  EXPECT_EQ(daFilial, cupons + devolvidas) << "turnover per branch";
  std::printf("DEBUG total %s devol %s cupons %s devolvidas %s vendas %d forma %s\n", qPrintable(CurrToStr(total)), qPrintable(CurrToStr(devolucoes)), qPrintable(CurrToStr(cupons)), qPrintable(CurrToStr(devolvidas)), vendas, qPrintable(CurrToStr(Total(porForma).Valores[6])));
}

// The commissions' base against the sales it comes from.
TEST_F(RelatoriosConcordam, BaseDasComissoes) {
  TFiltroComissoes c;
  c.Inicio = inicio;
  c.Fim = ultimo;
  c.Filial = filial;
  const auto comissoes = Linhas<TLinhaComissao>([&](auto s) { ConsultaComissoes(Banco(), c, s); });
  TFiltroVendasPorGrupo g{Vendas(), true, false, 0};
  const auto porVendedor =
      Linhas<TLinhaVendasPorGrupo>([&](auto s) { ConsultaVendasPorGrupo(Banco(), TAgrupamentoVendas::Vendedor, g, s); });
  EXPECT_GT(Total(porVendedor).Valor, Currency());
  EXPECT_EQ(Total(comissoes).Total, Total(porVendedor).Valor);
}

// The open store credit, whichever report shows it.
TEST_F(RelatoriosConcordam, CrediarioEmAberto) {
  const auto abertas = Linhas<TLinhaContasReceber>([&](auto s) {
    ConsultaContasReceber(Banco(), {kSempre, kNunca, std::nullopt, std::nullopt, QString(), {}}, s);
  });
  const Currency aberto = Total(abertas).SaldoP;
  std::printf("DEBUG aberto %s\n", qPrintable(CurrToStr(aberto)));
  EXPECT_GT(aberto, Currency());
  const auto resumo = Linhas<TResumoContasReceber>([&](auto s) { ConsultaResumoContasReceber(Banco(), s); });
  ASSERT_EQ(resumo.size(), 1u);
  EXPECT_EQ(resumo[0].TotalGeral, aberto) << "receivables ageing summary";
  const auto carteira = Linhas<TLinhaCarteiraCobranca>([&](auto s) {
    ConsultaCarteiraCobranca(Banco(), {kSempre, kNunca, kSempre, kNunca, std::nullopt, std::nullopt}, s);
  });
  EXPECT_EQ(Total(carteira).SaldoP, aberto) << "collection portfolio";
  EXPECT_EQ(SomaPontos(ConsultaGraficoCrediario(Banco(), {kSempre, kNunca, 0, QString()})), aberto)
      << "open store-credit chart";

  // Branch by branch, the report and the chart agree too.
  for (int f = 1; f <= 3; ++f) {
    const auto daFilial = Linhas<TLinhaContasReceber>([&](auto s) {
      ConsultaContasReceber(Banco(), {kSempre, kNunca, f, std::nullopt, QString(), {}}, s);
    });
    EXPECT_EQ(SomaPontos(ConsultaGraficoCrediario(Banco(), {kSempre, kNunca, 0, QString()}), QString::number(f)),
              Total(daFilial).SaldoP)
        << "branch " << f;
  }
}

// The stock on hand: the stock position and the stock value chart in units.
TEST_F(RelatoriosConcordam, EstoqueEValorDoEstoque) {
  TFiltroValorEstoque v;
  v.Medida = TMedidaEstoque::Quantidade;
  const auto grafico = ConsultaValorEstoque(Banco(), v);
  for (int f = 1; f <= 3; ++f) {
    TFiltroPosicaoEstoque p;
    p.Estoque.Filial = f;
    const auto posicao = Linhas<TLinhaPosicaoEstoque>([&](auto s) { ConsultaPosicaoEstoque(Banco(), p, s); });
    EXPECT_GT(Total(posicao).Total, Currency()) << "branch " << f;
    EXPECT_EQ(SomaPontos(grafico, QString::number(f)), Total(posicao).Total) << "branch " << f;
  }
}

// The period turnover's closing stock is the stock position when the period
// ends today.
TEST_F(RelatoriosConcordam, GiroTerminaNoEstoque) {
  TFiltroEstoque e;
  e.Filial = filial;
  e.Inicio = inicio;
  e.Fim = QDate::currentDate();
  const auto giro = Linhas<TLinhaGiroEstoque2>([&](auto s) { ConsultaGiroEstoque2(Banco(), e, false, s); });
  TFiltroPosicaoEstoque p;
  p.Estoque.Filial = filial;
  const auto posicao = Linhas<TLinhaPosicaoEstoque>([&](auto s) { ConsultaPosicaoEstoque(Banco(), p, s); });
  EXPECT_GT(Total(posicao).Total, Currency());
  EXPECT_EQ(Total(giro).Figuras.EstoqueFinal, Total(posicao).Total);
}

// The period's receipts: the receipts totals and the purchases chart.
TEST_F(RelatoriosConcordam, RecebimentosEGraficoDeCompras) {
  const QDate ano = kSempre;
  for (int f = 1; f <= 3; ++f) {
    TFiltroEntradas e;
    e.Estoque.Filial = f;
    e.Estoque.Inicio = ano;
    e.Estoque.Fim = fim;
    const auto entradas = Linhas<TLinhaTotalEntradas>([&](auto s) { ConsultaTotalEntradas(Banco(), e, s); });
    TFiltroGraficoCompras g;
    g.DataIni = ano;
    g.DataFim = fim;
    const Currency valor = SomaPontos(ConsultaGraficoCompras(Banco(), g), QString::number(f));
    g.Quantidade = true;
    const Currency quantidade = SomaPontos(ConsultaGraficoCompras(Banco(), g), QString::number(f));
    EXPECT_GT(Total(entradas).Valor, Currency()) << "branch " << f;
    EXPECT_EQ(Total(entradas).Valor, valor) << "branch " << f;
    EXPECT_EQ(Total(entradas).Qtde, quantidade) << "branch " << f;
  }
}

}  // namespace
