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
  // The rows as the sink receives them, in order.
  std::vector<LinhaMovtoCaixa> Consulta(const FiltroMovtoCaixa& f, ConfigMovtoCaixa cfg = {}) {
    std::vector<LinhaMovtoCaixa> linhas;
    ConsultaMovtoCaixa(Banco(), Transacao(), f, cfg, [&](const LinhaMovtoCaixa& l) { linhas.push_back(l); });
    return linhas;
  }
  static std::vector<LinhaMovtoCaixa> Da(const std::vector<LinhaMovtoCaixa>& r, SecaoMovtoCaixa secao,
                                         TTipoLinha tipo = TTipoLinha::Dados) {
    std::vector<LinhaMovtoCaixa> s;
    for (const LinhaMovtoCaixa& l : r)
      if (l.secao == secao && l.tipo == tipo) s.push_back(l);
    return s;
  }
  static std::vector<VendaCaixa> Vendas(const std::vector<LinhaMovtoCaixa>& r) {
    std::vector<VendaCaixa> v;
    for (const LinhaMovtoCaixa& l : Da(r, SecaoMovtoCaixa::Vendas)) v.push_back(l.venda);
    return v;
  }
  static LinhaFormaCaixa Forma(const std::vector<LinhaMovtoCaixa>& r, const QString& rotulo) {
    for (const LinhaMovtoCaixa& l : r)
      if (l.secao == SecaoMovtoCaixa::Formas && l.forma.rotulo == rotulo) return l.forma;
    ADD_FAILURE() << rotulo.toStdString();
    return {};
  }
  static LinhaFechamento Fechamento(const std::vector<LinhaMovtoCaixa>& r, const QString& inicio) {
    for (const LinhaMovtoCaixa& l : r)
      if (l.secao == SecaoMovtoCaixa::Fechamento && l.tipo != TTipoLinha::Secao && l.fechamento.rotulo.startsWith(inicio))
        return l.fechamento;
    ADD_FAILURE() << inicio.toStdString();
    return {};
  }
  static QStringList Formas(const MovimentoCliente& m) {
    QStringList r;
    for (const LinhaPagamento& p : m.pagamentos) r << p.forma + QLatin1Char('=') + CurrToStr(p.valor);
    return r;
  }
  static const VendaCaixa* Venda(const std::vector<VendaCaixa>& vendas, const QString& hora) {
    for (const VendaCaixa& v : vendas)
      if (v.dataHora.endsWith(hora)) return &v;
    return nullptr;
  }
};

TEST_F(MovtoCaixaConsulta, VendasUmaLinhaPorMeioDePagamento) {
  const std::vector<VendaCaixa> vendas = Vendas(Consulta(Filtro()));
  QStringList horas;
  for (const VendaCaixa& v : vendas) horas << v.dataHora;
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
    const VendaCaixa* v = Venda(vendas, QLatin1String(c.hora));
    ASSERT_NE(v, nullptr) << c.hora;
    EXPECT_EQ(Formas(*v), c.formas) << c.hora;
  }
  const VendaCaixa* ana = Venda(vendas, QStringLiteral("09:30:00"));
  EXPECT_EQ(ana->nome, QStringLiteral("ANA <SILVA> & CIA"));
  EXPECT_EQ(ana->marcas, QStringLiteral("ASS SPC FID"));
  EXPECT_EQ(Venda(vendas, QStringLiteral("09:00:00"))->marcas, QStringLiteral("&nbsp; &nbsp; &nbsp;"));
  EXPECT_EQ(Venda(vendas, QStringLiteral("14:00:00"))->situacao, QStringLiteral("C"));
}

TEST_F(MovtoCaixaConsulta, TotaisExatosPorFormaDePagamento) {
  const std::vector<LinhaMovtoCaixa> r = Consulta(Filtro());
  // The cancelled sale counts nowhere; the NULL cash column of the PIX sale counts as 0.
  const std::vector<LinhaMovtoCaixa> totaisVendas = Da(r, SecaoMovtoCaixa::Vendas, TTipoLinha::Total);
  ASSERT_EQ(totaisVendas.size(), 2u);
  EXPECT_EQ(totaisVendas[0].rotulo, QStringLiteral("TOTAL PAGTOS:"));
  EXPECT_EQ(totaisVendas[0].valor, vDinheiro + vCheque + vChequePre + vDebito + vCredito3x + vCrediario + vEntrada + vPix);
  EXPECT_EQ(totaisVendas[1].valor,
            vDinheiro + vCheque + vChequePre + vDebito + vCredito3x + vCrediario + vEntrada + vVale + vPix);
  const struct {
    const char* forma;
    Currency vendas, recebimentos, total;
  } casos[] = {
      {"Dinheiro:", vDinheiro + vEntrada, rDinheiro, vDinheiro + vEntrada + rDinheiro},  // no post-dated-cheque receipt
      {"Cartão de Débito:", vDebito, rDebito, vDebito + rDebito},
      {"Cartão de Crédito:", vCredito3x, {}, {}},
      {"PIX:", vPix, rPix, vPix + rPix},
      {"Total Geral:", totaisVendas[0].valor, rDinheiro + rPix + rDebito, {}},
  };
  for (const auto& c : casos) {
    const LinhaFormaCaixa f = Forma(r, QString::fromUtf8(c.forma));
    EXPECT_EQ(f.vendas, c.vendas) << c.forma;
    EXPECT_EQ(f.recebimentos, c.recebimentos) << c.forma;
    EXPECT_EQ(f.total, c.total) << c.forma;
  }
  EXPECT_FALSE(Forma(r, QStringLiteral("Cartão de Crédito:")).comRecebimento);
  const std::vector<LinhaMovtoCaixa> recebido = Da(r, SecaoMovtoCaixa::Recebimentos, TTipoLinha::Total);
  ASSERT_EQ(recebido.size(), 1u);
  EXPECT_EQ(recebido[0].valor, rDinheiro + rPix + rDebito);
  const MovimentoGaveta entradas = Da(r, SecaoMovtoCaixa::Entradas, TTipoLinha::Total).at(0).gaveta;
  EXPECT_EQ(entradas.dinheiro, eReforco + eCredTerc);
  const MovimentoGaveta saidas = Da(r, SecaoMovtoCaixa::Saidas, TTipoLinha::Total).at(0).gaveta;
  EXPECT_EQ(saidas.dinheiro, sSangria);
  EXPECT_EQ(saidas.chequeVista, sChequeVista);
}

TEST_F(MovtoCaixaConsulta, RecebimentosEntradasESaidas) {
  const std::vector<LinhaMovtoCaixa> r = Consulta(Filtro());
  const std::vector<LinhaMovtoCaixa> recebimentos = Da(r, SecaoMovtoCaixa::Recebimentos);
  ASSERT_EQ(recebimentos.size(), 2u);
  EXPECT_EQ(Formas(recebimentos[0].recebimento), (QStringList{"Dinheiro=30", "PIX=12,34"}));
  EXPECT_EQ(Formas(recebimentos[1].recebimento), (QStringList{"Cartão de Débito=25"}));
  const std::vector<LinhaMovtoCaixa> entradas = Da(r, SecaoMovtoCaixa::Entradas);
  ASSERT_EQ(entradas.size(), 2u);
  EXPECT_EQ(entradas[0].gaveta.dadosAdicionais, QString());
  EXPECT_EQ(entradas[1].gaveta.dadosAdicionais, QStringLiteral("Rec.Cred.Terc. Empresa: 3, Contrato: C-9, Parcela: 2"));
  const std::vector<LinhaMovtoCaixa> saidas = Da(r, SecaoMovtoCaixa::Saidas);
  ASSERT_EQ(saidas.size(), 1u);
  EXPECT_EQ(saidas[0].gaveta.descricao, QStringLiteral("Sangria"));
}

TEST_F(MovtoCaixaConsulta, TotaisPorCartao) {
  const std::vector<LinhaMovtoCaixa> r = Consulta(Filtro());
  const std::vector<LinhaMovtoCaixa> cartoes = Da(r, SecaoMovtoCaixa::Cartoes);
  ASSERT_EQ(cartoes.size(), 2u);  // the company without movement is left out
  EXPECT_EQ(cartoes[0].cartao.nome, QStringLiteral("VISA"));
  EXPECT_EQ(cartoes[0].cartao.debito, vDebito);
  EXPECT_EQ(cartoes[0].cartao.debitoRec, rDebito);
  EXPECT_EQ(cartoes[1].cartao.nome, QStringLiteral("MASTER"));
  EXPECT_EQ(cartoes[1].cartao.credito, vCredito3x);
  EXPECT_EQ(Da(r, SecaoMovtoCaixa::Cartoes, TTipoLinha::Total).at(0).cartao.Total(), vDebito + rDebito + vCredito3x);
}

TEST_F(MovtoCaixaConsulta, FechamentoDoDiaComOsMeiosDaGaveta) {
  ConfigMovtoCaixa cfg;
  cfg.cxDinhei = cfg.cxCheque = cfg.cxCardeb = true;
  const FiltroMovtoCaixa f = Filtro();
  const std::vector<LinhaMovtoCaixa> r = Consulta(f, cfg);
  const std::vector<LinhaMovtoCaixa> linhas = Da(r, SecaoMovtoCaixa::Fechamento);
  ASSERT_EQ(linhas.size(), 3u);
  const Currency dinheiro = f.saldos.inicial + vDinheiro + vEntrada + rDinheiro + eReforco + eCredTerc - sSangria;
  const LinhaFechamento& l0 = linhas[0].fechamento;
  EXPECT_EQ(l0.rotulo, QStringLiteral("Dinheiro:"));
  EXPECT_EQ(l0.troco, f.saldos.inicial);
  EXPECT_EQ(l0.mais, vDinheiro + vEntrada + rDinheiro + eReforco + eCredTerc);
  EXPECT_EQ(l0.menos, sSangria);
  EXPECT_EQ(l0.valor, dinheiro);
  EXPECT_EQ(linhas[1].fechamento.valor, vCheque - sChequeVista);
  EXPECT_EQ(linhas[2].fechamento.valor, vDebito + rDebito);
  const Currency saldoCaixa = dinheiro + vCheque - sChequeVista + vDebito + rDebito;
  EXPECT_EQ(Fechamento(r, QStringLiteral("SALDO DE CAIXA:")).valor, saldoCaixa);
  EXPECT_EQ(Fechamento(r, QStringLiteral("Saldo Real:")).valor, f.saldos.atual);
  const LinhaFechamento diferenca = Fechamento(r, QStringLiteral("Diferença: "));
  EXPECT_EQ(diferenca.rotulo, QStringLiteral("Diferença: (Faltando)"));
  EXPECT_EQ(diferenca.valor, f.saldos.atual - saldoCaixa);
  EXPECT_EQ(Fechamento(r, QStringLiteral("Saldo Líquido")).valor, f.saldos.atual - f.saldos.troco);

  FiltroMovtoCaixa exato = f;
  exato.saldos.atual = saldoCaixa;
  EXPECT_EQ(Fechamento(Consulta(exato, cfg), QStringLiteral("Diferença: ")).rotulo,
            QStringLiteral("Diferença: (Nenhuma)"));
  exato.saldos.atual = saldoCaixa + Reais(1);
  EXPECT_EQ(Fechamento(Consulta(exato, cfg), QStringLiteral("Diferença: ")).rotulo,
            QStringLiteral("Diferença: (Sobrando)"));
}

TEST_F(MovtoCaixaConsulta, CadaTipoLeTudoParaOsTotaisEListaSoSuasSecoes) {
  using S = SecaoMovtoCaixa;
  const struct {
    TipoMovtoCaixa tipo;
    bool periodo;
    std::vector<S> secoes;
  } casos[] = {
      {tmCompleto, false, {S::Vendas, S::Recebimentos, S::Entradas, S::Saidas, S::Formas, S::Cartoes, S::Fechamento}},
      {tmResumido, false, {S::Entradas, S::Saidas, S::Formas, S::Cartoes, S::Fechamento}},
      {tmSaidas, false, {S::Saidas}},
      {tmTotalizacoes, false, {S::Formas, S::Cartoes, S::Fechamento}},
      {tmVendas, false, {S::Vendas}},
      {tmCompleto, true, {S::Vendas, S::Recebimentos, S::Entradas, S::Saidas, S::Formas, S::Cartoes}},
  };
  const Currency pagtos = Forma(Consulta(Filtro()), QStringLiteral("Total Geral:")).vendas;
  for (const auto& c : casos) {
    FiltroMovtoCaixa f = Filtro(c.tipo);
    f.diario = !c.periodo;
    const std::vector<LinhaMovtoCaixa> r = Consulta(f);
    const std::string caso = std::to_string(c.tipo) + (c.periodo ? " periodo" : " dia");
    std::vector<S> secoes;
    for (const LinhaMovtoCaixa& l : r)
      if (l.tipo == TTipoLinha::Secao) secoes.push_back(l.secao);
    EXPECT_EQ(secoes, c.secoes) << caso;
    // Every row belongs to the section opened last.
    S aberta = S::Vendas;
    for (const LinhaMovtoCaixa& l : r) {
      if (l.tipo == TTipoLinha::Secao) aberta = l.secao;
      EXPECT_EQ(l.secao, aberta) << caso;
    }
    // The totals count every sale whatever the type lists.
    if (MostraTotais(c.tipo)) {
      EXPECT_EQ(Forma(r, QStringLiteral("Total Geral:")).vendas, pagtos) << caso;
    }
  }
}

TEST_F(MovtoCaixaConsulta, FiltrosDeVendedorCrediarioOrdemEPeriodo) {
  FiltroMovtoCaixa f = Filtro(tmVendas);
  f.diario = false;
  f.vendedor = QStringLiteral("BIA");
  std::vector<LinhaMovtoCaixa> r = Consulta(f);
  ASSERT_EQ(Vendas(r).size(), 2u);
  EXPECT_EQ(Da(r, SecaoMovtoCaixa::Vendas, TTipoLinha::Total).at(1).valor, vDebito + vCredito3x + vVale);

  f = Filtro();
  f.somenteCrediario = true;
  r = Consulta(f);
  ASSERT_EQ(Vendas(r).size(), 1u);
  EXPECT_EQ(Da(r, SecaoMovtoCaixa::Vendas, TTipoLinha::Total).at(1).valor, vCrediario + vEntrada);
  EXPECT_EQ(Fechamento(r, QStringLiteral("SALDO DE CAIXA:")).valor, Currency());  // no drawer means switched on

  f = Filtro();
  f.ordemCliente = true;
  r = Consulta(f);
  EXPECT_EQ(Vendas(r).back().codcli, QStringLiteral("20"));
  EXPECT_EQ(Da(r, SecaoMovtoCaixa::Recebimentos).at(0).recebimento.codcli, QStringLiteral("1"));

  f = Filtro();
  f.diario = false;
  f.fim = dia.addDays(1);
  EXPECT_EQ(Forma(Consulta(f), QStringLiteral("Dinheiro:")).vendas, vDinheiro + vEntrada + Reais(70000));
}

}  // namespace
