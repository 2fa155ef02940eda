// The cash movement of one register: sales with their payment rows, receipts,
// the drawer's entries and withdrawals, the totals by payment form and card
// company and the day's closing, read without any window.
#include "cash/ConsultasCaixa.h"
#include "fixture_caixa.h"

using namespace caixa;

namespace {

class MovtoCaixaConsulta : public TesteNoTemplate<> {
protected:
  void SetUp() override { PreencheDia(*this); }

  FiltroMovtoCaixa Filtro(TipoMovtoCaixa tipo = tmCompleto) {
    FiltroMovtoCaixa f;
    f.filial = 1;
    f.caixa = 1;
    f.inicio = f.fim = dia;
    f.tipo = tipo;
    f.saldos = {Reais(10000), Reais(30000), Reais(5000)};
    return f;
  }
  RelatorioMovtoCaixa Consulta(const FiltroMovtoCaixa& f, ConfigMovtoCaixa cfg = {}) {
    return ConsultaMovtoCaixa(Banco(), Transacao(), f, cfg);
  }
  static QStringList Formas(const MovimentoCliente& m) {
    QStringList r;
    for (const LinhaPagamento& p : m.pagamentos) r << p.forma + QLatin1Char('=') + CurrToStr(p.valor);
    return r;
  }
  static const VendaCaixa* Venda(const RelatorioMovtoCaixa& r, const QString& hora) {
    for (const VendaCaixa& v : r.vendas)
      if (v.dataHora.endsWith(hora)) return &v;
    return nullptr;
  }
};

TEST_F(MovtoCaixaConsulta, VendasUmaLinhaPorMeioDePagamento) {
  const RelatorioMovtoCaixa r = Consulta(Filtro());
  QStringList horas;
  for (const VendaCaixa& v : r.vendas) horas << v.dataHora;
  // The sale of value 0 without a seller is neither listed nor counted.
  EXPECT_EQ(horas, (QStringList{"05/03/24 09:00:00", "05/03/24 09:30:00", "05/03/24 10:00:00", "05/03/24 11:00:00",
                                "05/03/24 12:00:00", "05/03/24 13:00:00", "05/03/24 14:00:00"}));
  const struct {
    const char* hora;
    QStringList formas;
  } casos[] = {
      {"09:00:00", {"Dinheiro=100,1"}},
      {"09:30:00", {"Cheque a Vista=50", "Cheque Predatado=30"}},
      {"10:00:00", {"Cartão de Débito=40", "Cartão de Crédito=120"}},
      {"11:00:00", {"Dinheiro=20", "Crediário=200"}},
      {"12:00:00", {"Pg.V.Compra = 50,00=0"}},
      {"13:00:00", {"PIX=15"}},
  };
  for (const auto& c : casos) {
    const VendaCaixa* v = Venda(r, QLatin1String(c.hora));
    ASSERT_NE(v, nullptr) << c.hora;
    EXPECT_EQ(Formas(*v), c.formas) << c.hora;
  }
  const VendaCaixa* ana = Venda(r, QStringLiteral("09:30:00"));
  EXPECT_EQ(ana->nome, QStringLiteral("ANA <SILVA> & CIA"));
  EXPECT_EQ(ana->marcas, QStringLiteral("ASS SPC FID"));
  EXPECT_EQ(Venda(r, QStringLiteral("09:00:00"))->marcas, QStringLiteral("&nbsp; &nbsp; &nbsp;"));
  EXPECT_EQ(Venda(r, QStringLiteral("14:00:00"))->situacao, QStringLiteral("C"));
}

TEST_F(MovtoCaixaConsulta, TotaisExatosPorFormaDePagamento) {
  const TotaisMovimentoCaixa t = Consulta(Filtro()).totais;
  // The cancelled sale counts nowhere; the NULL cash column of the PIX sale counts as 0.
  EXPECT_EQ(t.totalVendas, vDinheiro + vCheque + vChequePre + vDebito + vCredito3x + vCrediario + vEntrada + vVale + vPix);
  EXPECT_EQ(t.totalPagtosVendas, vDinheiro + vCheque + vChequePre + vDebito + vCredito3x + vCrediario + vEntrada + vPix);
  EXPECT_EQ(t.vendas[fcDinheiro], vDinheiro + vEntrada);
  EXPECT_EQ(t.vendas[fcValeCompra], vVale);
  EXPECT_EQ(t.vendas[fcCartaoCredito], vCredito3x);
  EXPECT_EQ(t.recebimentos[fcDinheiro], rDinheiro);  // the post-dated-cheque receipt is not read
  EXPECT_EQ(t.total[fcDinheiro], vDinheiro + vEntrada + rDinheiro);
  EXPECT_EQ(t.total[fcPix], vPix + rPix);
  EXPECT_EQ(t.total[fcCartaoDebito], vDebito + rDebito);
  EXPECT_EQ(t.totalRecebimentos, rDinheiro + rPix + rDebito);
  EXPECT_EQ(t.entradas.dinheiro, eReforco + eCredTerc);
  EXPECT_EQ(t.saidas.dinheiro, sSangria);
  EXPECT_EQ(t.saidas.chequeVista, sChequeVista);
}

TEST_F(MovtoCaixaConsulta, RecebimentosEntradasESaidas) {
  const RelatorioMovtoCaixa r = Consulta(Filtro());
  ASSERT_EQ(r.recebimentos.size(), 2);
  EXPECT_EQ(Formas(r.recebimentos[0]), (QStringList{"Dinheiro=30", "PIX=12,34"}));
  EXPECT_EQ(Formas(r.recebimentos[1]), (QStringList{"Cartão de Débito=25"}));
  ASSERT_EQ(r.entradas.size(), 2);
  EXPECT_EQ(r.entradas[0].dadosAdicionais, QString());
  EXPECT_EQ(r.entradas[1].dadosAdicionais, QStringLiteral("Rec.Cred.Terc. Empresa: 3, Contrato: C-9, Parcela: 2"));
  ASSERT_EQ(r.saidas.size(), 1);
  EXPECT_EQ(r.saidas[0].descricao, QStringLiteral("Sangria"));
}

TEST_F(MovtoCaixaConsulta, TotaisPorCartao) {
  const RelatorioMovtoCaixa r = Consulta(Filtro());
  ASSERT_TRUE(r.temCartoes);
  ASSERT_EQ(r.cartoes.size(), 2);  // the company without movement is left out
  EXPECT_EQ(r.cartoes[0].nome, QStringLiteral("VISA"));
  EXPECT_EQ(r.cartoes[0].debito, vDebito);
  EXPECT_EQ(r.cartoes[0].debitoRec, rDebito);
  EXPECT_EQ(r.cartoes[1].nome, QStringLiteral("MASTER"));
  EXPECT_EQ(r.cartoes[1].credito, vCredito3x);
  EXPECT_EQ(r.totalCartoes.Total(), vDebito + rDebito + vCredito3x);
}

TEST_F(MovtoCaixaConsulta, FechamentoDoDiaComOsMeiosDaGaveta) {
  ConfigMovtoCaixa cfg;
  cfg.cxDinhei = cfg.cxCheque = cfg.cxCardeb = true;
  const FiltroMovtoCaixa f = Filtro();
  const FechamentoCaixa fc = Consulta(f, cfg).fechamento;
  ASSERT_EQ(fc.linhas.size(), 3);
  const Currency dinheiro = f.saldos.inicial + vDinheiro + vEntrada + rDinheiro + eReforco + eCredTerc - sSangria;
  EXPECT_EQ(fc.linhas[0].rotulo, QStringLiteral("Dinheiro:"));
  EXPECT_EQ(fc.linhas[0].troco, f.saldos.inicial);
  EXPECT_EQ(fc.linhas[0].mais, vDinheiro + vEntrada + rDinheiro + eReforco + eCredTerc);
  EXPECT_EQ(fc.linhas[0].menos, sSangria);
  EXPECT_EQ(fc.linhas[0].valor, dinheiro);
  EXPECT_EQ(fc.linhas[1].valor, vCheque - sChequeVista);
  EXPECT_EQ(fc.linhas[2].valor, vDebito + rDebito);
  EXPECT_EQ(fc.saldoCaixa, dinheiro + vCheque - sChequeVista + vDebito + rDebito);
  EXPECT_EQ(fc.diferenca, f.saldos.atual - fc.saldoCaixa);
  EXPECT_EQ(fc.situacao, QStringLiteral("Faltando"));
  EXPECT_EQ(fc.liquido, f.saldos.atual - f.saldos.troco);

  FiltroMovtoCaixa exato = f;
  exato.saldos.atual = fc.saldoCaixa;
  EXPECT_EQ(Consulta(exato, cfg).fechamento.situacao, QStringLiteral("Nenhuma"));
  exato.saldos.atual = fc.saldoCaixa + Reais(1);
  EXPECT_EQ(Consulta(exato, cfg).fechamento.situacao, QStringLiteral("Sobrando"));
}

TEST_F(MovtoCaixaConsulta, CadaTipoLeTudoParaOsTotaisEListaSoSuasSecoes) {
  const struct {
    TipoMovtoCaixa tipo;
    bool periodo;
    int vendas, recebimentos;
    bool entradas, cartoes, fechamento;
  } casos[] = {
      {tmCompleto, false, 7, 2, true, true, true},     {tmResumido, false, 0, 0, true, true, true},
      {tmSaidas, false, 0, 0, false, false, false},    {tmTotalizacoes, false, 0, 0, true, true, true},
      {tmVendas, false, 7, 0, false, false, false},    {tmCompleto, true, 7, 2, true, true, false},
  };
  const Currency vendas = Consulta(Filtro()).totais.totalVendas;
  for (const auto& c : casos) {
    FiltroMovtoCaixa f = Filtro(c.tipo);
    f.diario = !c.periodo;
    const RelatorioMovtoCaixa r = Consulta(f);
    const std::string caso = std::to_string(c.tipo) + (c.periodo ? " periodo" : " dia");
    EXPECT_EQ(r.vendas.size(), c.vendas) << caso;
    EXPECT_EQ(r.recebimentos.size(), c.recebimentos) << caso;
    EXPECT_EQ(r.entradasLidas, c.entradas) << caso;
    EXPECT_EQ(r.temCartoes, c.cartoes) << caso;
    EXPECT_EQ(r.temFechamento, c.fechamento) << caso;
    EXPECT_EQ(r.totais.totalVendas, vendas) << caso;
    EXPECT_EQ(r.totais.totalRecebimentos, rDinheiro + rPix + rDebito) << caso;
    EXPECT_EQ(r.saidas.size(), 1) << caso;
  }
}

TEST_F(MovtoCaixaConsulta, FiltrosDeVendedorCrediarioOrdemEPeriodo) {
  FiltroMovtoCaixa f = Filtro(tmVendas);
  f.diario = false;
  f.vendedor = QStringLiteral("BIA");
  RelatorioMovtoCaixa r = Consulta(f);
  ASSERT_EQ(r.vendas.size(), 2);
  EXPECT_EQ(r.totais.totalVendas, vDebito + vCredito3x + vVale);

  f = Filtro();
  f.somenteCrediario = true;
  r = Consulta(f);
  ASSERT_EQ(r.vendas.size(), 1);
  EXPECT_EQ(r.totais.totalVendas, vCrediario + vEntrada);
  EXPECT_EQ(r.fechamento.saldoCaixa, Currency());  // no drawer means switched on

  f = Filtro();
  f.ordemCliente = true;
  r = Consulta(f);
  EXPECT_EQ(r.vendas.last().codcli, QStringLiteral("20"));
  EXPECT_EQ(r.recebimentos.first().codcli, QStringLiteral("1"));

  f = Filtro();
  f.diario = false;
  f.fim = dia.addDays(1);
  EXPECT_EQ(Consulta(f).totais.vendas[fcDinheiro], vDinheiro + vEntrada + Reais(70000));
}

}  // namespace
