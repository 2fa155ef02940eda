// The day's balances of a register: loading with the change carried from
// the day before, storing through GRAVA_SALDOSCXA, and who may store them.
#include "cash/ResumosCaixa.h"
#include "cash/SaldosCaixa.h"
#include "fixture_caixa.h"

using namespace caixa;

namespace {

class SaldosCaixaTeste : public TesteComConexao {
protected:
  void SetUp() override {
    TesteComConexao::SetUp();
    trab.SetDefaultDatabase(conn.get());
  }
  CargaSaldosCaixa Carrega(const QDate& d, bool atualTroco = true) {
    tr->Commit();
    tr->StartTransaction();
    return CarregaSaldosCaixa(conn.get(), tr, 1, 1, d, atualTroco);
  }
  SaldosCaixa Grava(const QDate& d, SaldosCaixa s, bool transportado = false) {
    return GravaSaldosCaixa(conn.get(), &trab, 1, 1, d, s, transportado);
  }
  QList<QStringList> Gravados() {
    return LinhasConfirmadas(db, QStringLiteral("select data, salini, salfim, troco_final from saldoscxa order by data"));
  }
  TIBTransaction trab;
};

TEST_F(SaldosCaixaTeste, PrimeiroDiaSemNadaGravado) {
  const CargaSaldosCaixa c = Carrega(dia);
  EXPECT_FALSE(c.temLinha);
  EXPECT_FALSE(c.inicialTransportado);
  EXPECT_EQ(c.saldos.inicial, Currency());
  EXPECT_EQ(c.saldos.atual, Currency());
  EXPECT_EQ(c.saldos.troco, Currency());
}

TEST_F(SaldosCaixaTeste, GravaERecarregaOTrocoViraSaldoInicialDoDiaSeguinte) {
  Grava(dia, {Reais(10000), Reais(35012), Reais(4550)});
  EXPECT_EQ(Gravados(), (QList<QStringList>{{"05/03/24", "100", "350,12", "45,5"}}));
  CargaSaldosCaixa c = Carrega(dia);
  EXPECT_TRUE(c.temLinha);
  EXPECT_EQ(c.saldos.atual, Reais(35012));
  EXPECT_FALSE(c.inicialTransportado);

  // Days later: the change of the latest stored day opens the drawer.
  c = Carrega(dia.addDays(3));
  EXPECT_TRUE(c.inicialTransportado);
  EXPECT_EQ(c.saldos.inicial, Reais(4550));
  // Without carrying over, the day's own (absent) row gives 0.
  c = Carrega(dia.addDays(3), false);
  EXPECT_FALSE(c.inicialTransportado);
  EXPECT_EQ(c.saldos.inicial, Currency());

  // Storing again replaces the amounts (the last run wins).
  Grava(dia, {Reais(10000), Reais(36000), Reais(5000)});
  EXPECT_EQ(Gravados(), (QList<QStringList>{{"05/03/24", "100", "360", "50"}}));
}

TEST_F(SaldosCaixaTeste, TrocoTransportadoNaoSobrescreveSaldoInicialGravado) {
  const QDate ontem = dia.addDays(-1);
  Grava(ontem, {Reais(0), Reais(20000), Reais(8000)});
  Grava(dia, {Reais(8000), Reais(30000), Reais(6000)});
  // Yesterday's change is corrected afterwards.
  Grava(ontem, {Reais(0), Reais(20000), Reais(9000)});

  const CargaSaldosCaixa c = Carrega(dia);
  EXPECT_TRUE(c.inicialTransportado);
  EXPECT_EQ(c.saldos.inicial, Reais(8000));  // the stored opening balance, not the carried one
  // Even a carried value handed in keeps the stored opening balance.
  const SaldosCaixa s = Grava(dia, {Reais(9000), Reais(31000), Reais(6000)}, true);
  EXPECT_EQ(s.inicial, Reais(8000));
  EXPECT_EQ(Gravados()[1], (QStringList{"05/03/24", "80", "310", "60"}));
}

TEST_F(SaldosCaixaTeste, QuemPodeAlterarOsSaldosDeUmDia) {
  const QDate hoje = dia;
  EXPECT_TRUE(PodeAlterarSaldos(hoje, hoje, false));
  EXPECT_FALSE(PodeAlterarSaldos(hoje.addDays(-1), hoje, false));
  EXPECT_TRUE(PodeAlterarSaldos(hoje.addDays(-1), hoje, true));
}

TEST_F(SaldosCaixaTeste, FalhaAoGravarNaoDeixaNadaNemTransacaoAberta) {
  ddl(QStringLiteral("create exception TESTE_FALHA 'Falha no fechamento'"));
  ddl(QStringLiteral("create trigger SALDOSCXA_FALHA for SALDOSCXA before insert or update as "
                     "begin exception TESTE_FALHA; end"));
  EXPECT_THROW(Grava(dia, {Reais(100), Reais(200), Reais(300)}), Exception);
  EXPECT_FALSE(trab.InTransaction());
  EXPECT_TRUE(Gravados().isEmpty());
}

}  // namespace
