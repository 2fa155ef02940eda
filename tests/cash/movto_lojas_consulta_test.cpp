// The reports per branch and per day: movement per branch, receipts summary
// and cash differences, read without any window.
#include "cash/ResumosCaixa.h"
#include "cash/SaldosCaixa.h"
#include "fixture_caixa.h"

using namespace caixa;

namespace {

class MovtoLojasConsulta : public TesteNoTemplate<> {
protected:
  void SetUp() override {
    PreencheDia(*this);
    const QStringList sql = {
        "insert into filiais (codigo, nomfan) values (2, 'LOJA 2')",
        // Sale 104 (store credit) gets its forms; 106 has no form at all.
        "update vendas set forpag = 'AVista' where nrseq in (101, 105, 111)",
        "update vendas set forpag = 'Credia', valacr = 12.50 where nrseq = 104",
        "update vendas set forpag = 'ChePre', valacr = -3.25 where nrseq = 102",
        "update vendas set forpag = 'CarCre' where nrseq = 103",
        "update vendas set forpag = null where nrseq = 106",
        // Instalments of sale 104 paid at branch 2, with interest and discount.
        "insert into pagtvend (nrseq, parcela, seqpag, datpag, valpagp, valpagj, filpag) "
        "values (104, 1, 1, '2024-03-05', 50, 1.10, 2)",
        "insert into pagtvend (nrseq, parcela, seqpag, datpag, valpagp, valpagj, filpag) "
        "values (104, 2, 1, '2024-03-05', 50, -0.40, 2)",
        "insert into pagtvend (nrseq, parcela, seqpag, datpag, valpagp, valpagj, filpag) "
        "values (104, 3, 1, '2024-03-05', 50, null, 2)",
        // A payment of a sale that does not exist counts nowhere in the summary.
        "insert into pagtvend (nrseq, parcela, seqpag, datpag, valpagp, valpagj, filpag) "
        "values (999, 1, 1, '2024-03-05', 77, 0, 2)",
    };
    for (const QString& q : sql) Executa(q);
  }
  FiltroPeriodo Periodo() { return {dia, dia}; }

  // The rows handed to the sink: the data rows, and the total that comes last, once.
  template <class L>
  struct Coletado {
    QList<L> linhas;
    L total;
  };
  template <class L, class F>
  Coletado<L> Coleta(void (*consulta)(TIBDatabase*, TIBTransaction*, const F&, const TSaida<L>&),
                     const std::type_identity_t<F>& filtro) {
    Coletado<L> r;
    consulta(Banco(), Transacao(), filtro, [&r](const L& l) { r.linhas.append(l); });
    int totais = 0;
    for (const L& l : r.linhas) totais += l.tipo == TTipoLinha::Total;
    EXPECT_EQ(totais, 1);
    if (!r.linhas.isEmpty() && r.linhas.last().tipo == TTipoLinha::Total) r.total = r.linhas.takeLast();
    else ADD_FAILURE() << "the total is not the last row";
    return r;
  }
};

TEST_F(MovtoLojasConsulta, MovimentoPorLojaComTotaisIguaisASomaDasLinhas) {
  const auto r = Coleta(ConsultaMovtoPorLoja, Periodo());
  ASSERT_EQ(r.linhas.size(), 2);
  const LinhaMovtoLoja& l1 = r.linhas[0];
  EXPECT_EQ(l1.loja, QStringLiteral("1"));
  // Register 2's sale counts (the report is per branch); the cancelled one does not.
  const Currency vendas1 = vDinheiro + vCheque + vChequePre + vDebito + vCredito3x + vCrediario + vEntrada + vVale +
                           vPix + Reais(50000);
  EXPECT_EQ(l1.venda, vendas1);
  // Cash-like payments of sales (the PIX sale with its NULL cash column included) and of every receipt.
  EXPECT_EQ(l1.recebimento, vDinheiro + vCheque + vChequePre + vDebito + vCredito3x + vEntrada + vPix + Reais(50000) +
                                rDinheiro + rPix + rDebito + Reais(99900));
  EXPECT_EQ(l1.descVenda, Reais(-325));
  EXPECT_EQ(l1.jurosVenda, Reais(1250));
  EXPECT_EQ(l1.VendaLiquida(), vendas1 + Reais(325) - Reais(1250));
  const LinhaMovtoLoja& l2 = r.linhas[1];
  EXPECT_EQ(l2.venda, Reais(8100));
  EXPECT_EQ(l2.descVenda, Reais(-900));
  EXPECT_EQ(l2.descRec, Reais(-40));
  EXPECT_EQ(l2.jurosRec, Reais(110));
  EXPECT_EQ(r.total.venda, l1.venda + l2.venda);
  EXPECT_EQ(r.total.recebimento, l1.recebimento + l2.recebimento);
  EXPECT_EQ(r.total.RecebimentoLiquido(), l1.RecebimentoLiquido() + l2.RecebimentoLiquido());

  // A period before any sale (or blank dates) gives rows of zeros.
  const auto vazio = Coleta(ConsultaMovtoPorLoja, FiltroPeriodo{});
  ASSERT_EQ(vazio.linhas.size(), 2);
  EXPECT_EQ(vazio.total.venda, Currency());
}

TEST_F(MovtoLojasConsulta, ResumoDeRecebimentosPorLoja) {
  FiltroResumoMovto f{dia, dia};
  const auto r = Coleta(ConsultaResumoMovto, f);
  ASSERT_EQ(r.linhas.size(), 2);
  const LinhaResumoMovto& l1 = r.linhas[0];
  EXPECT_EQ(l1.vendaAvista, vDinheiro + Reais(50000));  // 105 pays with a voucher only
  // The sale without a payment form counts in none of the three sales columns.
  EXPECT_EQ(l1.vendaEntradas, vCheque + vDebito + vEntrada);
  EXPECT_EQ(l1.vendaChecar, vChequePre + vCredito3x);
  EXPECT_EQ(l1.recebimentos, Currency());
  // Instalments count where they were paid, principal plus interest less discount.
  EXPECT_EQ(r.linhas[1].recebimentos, Reais(15000 + 110 - 40));
  EXPECT_EQ(r.total.vendaAvista, l1.vendaAvista + r.linhas[1].vendaAvista);

  f.todasFiliais = false;
  f.filial = 2;
  const auto so2 = Coleta(ConsultaResumoMovto, f);
  ASSERT_EQ(so2.linhas.size(), 1);
  EXPECT_EQ(so2.total.recebimentos, so2.linhas[0].recebimentos);
  f.filial = 7;
  EXPECT_TRUE(Coleta(ConsultaResumoMovto, f).linhas.isEmpty());

  // A cancelled store-credit sale, or one under the seller 'SALDO', brings nothing.
  Executa(QStringLiteral("update vendas set vended = 'SALDO' where nrseq = 104"));
  EXPECT_EQ(Coleta(ConsultaResumoMovto, {dia, dia}).linhas[1].recebimentos, Currency());
}

TEST_F(MovtoLojasConsulta, DiferencasDeCaixaPorDia) {
  const QStringList sql = {
      "insert into saldoscxa (data, filial, caixa, salini, salfim, troco_final) values ('2024-03-05', 1, 1, 100, 400, 50)",
      "insert into saldoscxa (data, filial, caixa, salini, salfim, troco_final) values ('2024-03-06', 1, 1, 50, 750, 50)",
      "insert into saldoscxa (data, filial, caixa, salini, salfim, troco_final) values ('2024-03-05', 2, 1, 0, 81, 0)",
  };
  for (const QString& q : sql) Executa(q);
  FiltroDiferCaixa f;
  f.inicio = dia;
  f.fim = dia.addDays(1);
  f.meios.cxDinhei = f.meios.cxBancos = true;
  auto r = Coleta(ConsultaDiferCaixa, f);
  ASSERT_EQ(r.linhas.size(), 3);
  const LinhaDiferCaixa& d1 = r.linhas[0];
  EXPECT_EQ(d1.data, QStringLiteral("05/03/24"));
  EXPECT_EQ(d1.recebVendas, vDinheiro + vEntrada + vPix);  // NULL cash column of the PIX sale as 0
  EXPECT_EQ(d1.recebPrest, rDinheiro + rPix);
  EXPECT_EQ(d1.entradas, eReforco + eCredTerc);
  EXPECT_EQ(d1.saidas, sSangria + sChequeVista);
  EXPECT_EQ(d1.saldoCalculado, Reais(10000) + d1.recebVendas + d1.recebPrest + d1.entradas - d1.saidas);
  EXPECT_EQ(d1.diferenca, Reais(40000) - d1.saldoCalculado);
  // A day that sold only in cash and matches its count.
  EXPECT_EQ(r.linhas[2].data, QStringLiteral("06/03/24"));
  EXPECT_EQ(r.linhas[2].diferenca, Currency());
  EXPECT_EQ(r.total.diferenca, r.linhas[0].diferenca + r.linhas[1].diferenca + r.linhas[2].diferenca);

  // Credit cards switched on add both credit columns of the sales only.
  f.meios.cxCarcre = true;
  EXPECT_EQ(Coleta(ConsultaDiferCaixa, f).linhas[0].recebVendas, d1.recebVendas + vCredito3x);
  EXPECT_EQ(Coleta(ConsultaDiferCaixa, f).linhas[0].recebPrest, d1.recebPrest);

  // Filters: one branch; the user's company group; no counted means at all.
  f.todasFiliais = false;
  f.filial = 2;
  EXPECT_EQ(Coleta(ConsultaDiferCaixa, f).linhas.size(), 1);
  f.todasFiliais = true;
  f.filiaisPermitidas = {1};
  EXPECT_EQ(Coleta(ConsultaDiferCaixa, f).linhas.size(), 2);
  f.meios = {};
  r = Coleta(ConsultaDiferCaixa, f);
  EXPECT_EQ(r.linhas[0].recebVendas, Currency());
  EXPECT_EQ(r.linhas[0].recebPrest, Currency());
}

}  // namespace
