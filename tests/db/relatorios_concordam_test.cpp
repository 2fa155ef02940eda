// Reports that show the same figure agree on the small chain (three branches,
// a year of sales, store credit, receipts and transfers in the form the
// point-of-sale and stock procedures post them): each figure is taken from
// two or more reports' query functions for the same period and branch. Where
// two reports count differently on purpose, the test says how and checks the
// difference.
#include "Cadeia.h"
#include "ChamadaVenda.h"
#include "SqlTeste.h"
#include "TestDatabase.h"
#include "credit/UnitCarteiraCobranca.h"
#include "credit/UnitContasReceber.h"
#include "credit/UnitEstatInadimp.h"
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
    // The small chain itself, even when the benchmarks are pointed at another database.
    const QByteArray outro = qgetenv("K7_CADEIA_BANCO");
    qunsetenv("K7_CADEIA_BANCO");
    const QString cadeia = bancada::BancoCadeia(p);
    if (!outro.isEmpty()) qputenv("K7_CADEIA_BANCO", outro);
    copia_ = new TestDatabase(cadeia);
    sql_ = new SqlTeste(copia_->Connect());
    PostaDevolucaoECancelada();
    PostaVendaMista();
  }
  // On the last day of the period at branch 2, as the point of sale posts
  // them: a return (one piece back, an exchange voucher issued, net value
  // below zero) and a cash sale cancelled afterwards.
  static void PostaDevolucaoECancelada() {
    const QDate dia = UltimoDia();
    const QString codbar = sql_->Valor("select first 1 CODBAR from ITENS where CODBAR > 0 order by CODITE");
    const QString cliente = sql_->Valor("select min(CODIGO) from CLIENTES where CODIGO > 1");
    const QString vendedor = sql_->Valor("select min(SIGLA) from VENDED where FILIAL = 2").trimmed();
    const QString data = QLatin1Char('\'') + dia.toString(Qt::ISODate) + QLatin1Char('\'');
    ChamadaVenda devolucao;
    devolucao.Arg("FILIAL", "2").Arg("DATA", data).Arg("CODCLI", cliente).Texto("VENDED", vendedor)
        .Itens({{codbar, "-1", "50", vendedor}}).Arg("VALBRU", "-50").Arg("VALLIQ", "-50")
        .Texto("GERAVALETROCA", "S").Arg("VALOR_VALTROGER", "50");
    sql_->Valor(devolucao.Sql());
    ChamadaVenda cancelada;
    cancelada.Arg("FILIAL", "2").Arg("DATA", data).Arg("CODCLI", cliente).Texto("VENDED", vendedor)
        .Itens({{codbar, "1", "80", vendedor}}).Arg("VALBRU", "80").Arg("VALLIQ", "80").Arg("PAGDINHEI", "80");
    cancelada_ = sql_->Valor(cancelada.Sql()).toInt();
    sql_->Executa(QStringLiteral("update VENDAS set SITUAC = 'C' where NRSEQ = %1").arg(cancelada_));
    sql_->Transacao()->CommitRetaining();
  }
  // A sale of 200,00 at branch 2 paid with 150,00 of store credit (two
  // instalments of 75,00, the first ten days overdue) and 50,00 on a credit
  // card, as the point of sale posts it; then 25,00 of the first instalment
  // paid in cash at the counter. 125,00 of it is still owed.
  static void PostaVendaMista() {
    const QDate hoje = QDate::currentDate();
    const QString codbar = sql_->Valor("select first 1 CODBAR from ITENS where CODBAR > 0 order by CODITE");
    clienteMista_ = sql_->Valor("select max(CODIGO) from CLIENTES").toInt();
    const QString vendedor = sql_->Valor("select min(SIGLA) from VENDED where FILIAL = 2").trimmed();
    const QString cartao = sql_->Valor("select min(CODIGO) from EMPCARTAO");
    const auto dia = [](const QDate& d) { return QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\''); };
    ChamadaVenda mista;
    mista.Arg("FILIAL", "2").Arg("DATA", dia(diaMista())).Arg("CODCLI", QString::number(clienteMista_))
        .Texto("VENDED", vendedor).Itens({{codbar, "1", "200", vendedor}}).Arg("VALBRU", "200").Arg("VALLIQ", "200")
        .Arg("PAGCREDIA", "150")
        .Parcelas({{hoje.addDays(-10).toString(Qt::ISODate), "75"}, {hoje.addDays(20).toString(Qt::ISODate), "75"}})
        .Arg("PAGCARCRE", "50").Arg("QTDPARCC", "1").Arg("EMPCARCRE", cartao.isEmpty() ? QStringLiteral("0") : cartao);
    mista_ = sql_->Valor(mista.Sql()).toInt();
    ASSERT_GT(mista_, 0);
    const QString registro = campo(QString::number(mista_), 9) + campo(QStringLiteral("1"), 3) +
                             campo(QStringLiteral("25.00"), 15) + campo(QStringLiteral("0"), 15);
    ASSERT_FALSE(sql_->Valor(QStringLiteral("select W_NRSEQREC from REGISTRA_PAGAMENTOS('%1', current_date, current_date, "
                                            "1, 2, 1, 'ADM', 0, 25, 0, 0, 0, 0, '', '', 0, 2, %2, '', '', "
                                            "0, 0, 0, 0, 0, 0, 0, '')")
                                 .arg(registro)
                                 .arg(clienteMista_))
                     .isEmpty());
    sql_->Transacao()->CommitRetaining();
  }
  static QDate diaMista() { return QDate::currentDate().addDays(-40); }
  static QDate UltimoDia() {
    const QDate fim = QDate::fromString(sql_->Valor("select max(DATA) from VENDAS"), Qt::ISODate);
    return QDate(fim.year(), fim.month(), 1).addDays(-1);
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
  const QDate ultimo = UltimoDia();
  const QDate inicio = QDate(ultimo.year(), ultimo.month(), 1);
  const QDate fim = ultimo.addDays(1);
  TFiltroVendas Vendas() const { return {inicio, ultimo, filial, {}}; }
  // The valid sales of the period and branch with a net value of zero or below.
  Currency Devolucoes() const {
    return Dinheiro(QStringLiteral("select coalesce(sum(VALLIQ), 0) from VENDAS where SITUAC is null "
                                   "and FILIAL = %1 and DATA between '%2' and '%3' and VALLIQ <= 0")
                        .arg(filial)
                        .arg(inicio.toString(Qt::ISODate), ultimo.toString(Qt::ISODate)));
  }

  static TestDatabase* copia_;
  static SqlTeste* sql_;
  static int cancelada_;
  static int mista_, clienteMista_;
};
TestDatabase* RelatoriosConcordam::copia_ = nullptr;
SqlTeste* RelatoriosConcordam::sql_ = nullptr;
int RelatoriosConcordam::cancelada_ = 0;
int RelatoriosConcordam::mista_ = 0;
int RelatoriosConcordam::clienteMista_ = 0;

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
  const Currency devolucoes = Devolucoes();
  EXPECT_EQ(devolucoes, Currency(-50)) << "the return posted";
  ASSERT_FALSE(Total(vendedor2).Valores.isEmpty());
  EXPECT_EQ(Total(vendedor2).Valores.last(), total - devolucoes) << "by seller and payment form";
  // The same for the sales by branch, seller or day when returns are not asked for.
  TFiltroVendasPorGrupo semTrocas = g;
  semTrocas.ConsideraTrocas = false;
  const auto semDevolucao =
      Linhas<TLinhaVendasPorGrupo>([&](auto s) { ConsultaVendasPorGrupo(Banco(), TAgrupamentoVendas::Loja, semTrocas, s); });
  EXPECT_EQ(Total(semDevolucao).Valor, total - devolucoes) << "by branch without returns";
  EXPECT_EQ(Total(semDevolucao).QtdVendas, Total(porLoja).QtdVendas - Currency(1));

  // A cancelled sale counts in no report: the rows of the period less it are the reports' total.
  const Currency linhas = Dinheiro(QStringLiteral("select sum(VALLIQ) from VENDAS where FILIAL = %1 and DATA between '%2' and '%3'")
                                       .arg(filial)
                                       .arg(inicio.toString(Qt::ISODate), ultimo.toString(Qt::ISODate)));
  EXPECT_EQ(linhas - Currency(80), total) << "the cancelled sale of 80,00";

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
  // A return earns no commission back: its item (-50,00) and the exchange
  // voucher it issued (+50,00) cancel out, so the base is the sales less the return.
  EXPECT_EQ(Total(comissoes).Total, Total(porVendedor).Valor - Devolucoes()) << "commissions' base";
}

// The open store credit, whichever report shows it.
TEST_F(RelatoriosConcordam, CrediarioEmAberto) {
  const auto abertas = Linhas<TLinhaContasReceber>([&](auto s) {
    ConsultaContasReceber(Banco(), {kSempre, kNunca, std::nullopt, std::nullopt, QString(), {}}, s);
  });
  const Currency aberto = Total(abertas).SaldoP;
  EXPECT_GT(aberto, Currency());
  // The sale paid by card and store credit keeps the card as its payment
  // form, and its two open instalments are listed with what is still owed.
  EXPECT_EQ(sql_->Valor(QStringLiteral("select FORPAG from VENDAS where NRSEQ = %1").arg(mista_)).trimmed(),
            QStringLiteral("CarCre"));
  std::vector<Currency> daMista;
  for (const auto& l : abertas)
    if (l.Tipo == TTipoLinha::Dados && l.CodCli == clienteMista_ && l.Data == diaMista() && l.Filial == 2)
      daMista.push_back(l.SaldoP);
  EXPECT_EQ(daMista, (std::vector<Currency>{Currency(50), Currency(75)})) << "the mixed sale's open instalments";
  const auto resumo = Linhas<TResumoContasReceber>([&](auto s) { ConsultaResumoContasReceber(Banco(), {}, s); });
  ASSERT_EQ(resumo.size(), 1u);
  EXPECT_EQ(resumo[0].TotalGeral, aberto) << "receivables ageing summary";
  // The database's own ageing view counts the same instalments, the mixed sale's among them.
  EXPECT_EQ(Dinheiro("select TOTALATRASO + TOTALAVENCER from CREDIARIO_ABERTO_GERAL"), aberto)
      << "open store-credit view";
  EXPECT_EQ(Dinheiro("select TOTALATRASO from CREDIARIO_ABERTO_GERAL"), resumo[0].TotalAtraso)
      << "the view's overdue total";
  const auto carteira = Linhas<TLinhaCarteiraCobranca>([&](auto s) {
    ConsultaCarteiraCobranca(Banco(), {kSempre, kNunca, kSempre, kNunca, std::nullopt, std::nullopt}, s);
  });
  EXPECT_EQ(Total(carteira).SaldoP, aberto) << "collection portfolio";
  // Every instalment of the store credit, paid or open, by its due date.
  const auto estatistica = Linhas<TLinhaEstatInadimp>([&](auto s) { ConsultaEstatInadimp(Banco(), {kSempre, kNunca}, s); });
  EXPECT_EQ(Total(estatistica).Valor, Total(carteira).ValPre) << "default statistics against the collection portfolio";
  EXPECT_EQ(SomaPontos(ConsultaGraficoCrediario(Banco(), {kSempre, kNunca})), aberto)
      << "open store-credit chart";

  // Branch by branch, the report and the chart agree too.
  for (int f = 1; f <= 3; ++f) {
    const auto daFilial = Linhas<TLinhaContasReceber>([&](auto s) {
      ConsultaContasReceber(Banco(), {kSempre, kNunca, f, std::nullopt, QString(), {}}, s);
    });
    EXPECT_EQ(SomaPontos(ConsultaGraficoCrediario(Banco(), {kSempre, kNunca}), QString::number(f)),
              Total(daFilial).SaldoP)
        << "branch " << f;
  }
}

// The stock on hand: the stock position and the stock value chart, in units
// and at the sale price.
TEST_F(RelatoriosConcordam, EstoqueEValorDoEstoque) {
  TFiltroValorEstoque v;
  v.Medida = TMedidaEstoque::Quantidade;
  const auto pecas = ConsultaValorEstoque(Banco(), v);
  v.Medida = TMedidaEstoque::PrecoVenda;
  const auto valor = ConsultaValorEstoque(Banco(), v);
  for (int f = 1; f <= 3; ++f) {
    TFiltroPosicaoEstoque p;
    p.Estoque.Filial = f;
    const auto posicao = Linhas<TLinhaPosicaoEstoque>([&](auto s) { ConsultaPosicaoEstoque(Banco(), p, s); });
    Currency preco, aPreco;
    for (const auto& l : posicao) {
      if (l.Tipo == TTipoLinha::Secao) preco = l.PreVen;
      if (l.Tipo == TTipoLinha::Dados && l.Especie == TLinhaPosicaoEstoque::TEspecie::Filial) aPreco += l.Total * preco;
    }
    EXPECT_GT(Total(posicao).Total, Currency()) << "branch " << f;
    EXPECT_EQ(SomaPontos(pecas, QString::number(f)), Total(posicao).Total) << "branch " << f;
    EXPECT_EQ(SomaPontos(valor, QString::number(f)), aPreco) << "branch " << f;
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
    // The chart names each branch after its code: "1 - MODA BELA MATRIZ".
    TConsulta nome(Banco(), QStringLiteral("select nomfan from filiais where codigo = :F"));
    nome.Param(QStringLiteral("F"), f).Abre();
    const QString rotulo = QStringLiteral("%1 - %2").arg(f).arg(nome.Texto(0).trimmed());
    const Currency valor = SomaPontos(ConsultaGraficoCompras(Banco(), g), rotulo);
    g.Quantidade = true;
    const Currency quantidade = SomaPontos(ConsultaGraficoCompras(Banco(), g), rotulo);
    // Branch 3 is supplied by transfers from the head office: no receipts.
    if (f != 3) {
      EXPECT_GT(Total(entradas).Valor, Currency()) << "branch " << f;
    }
    EXPECT_EQ(Total(entradas).Valor, valor) << "branch " << f;
    EXPECT_EQ(Total(entradas).Qtde, quantidade) << "branch " << f;
  }
}

}  // namespace
