// The transaction guard: what it keeps, what it rolls back, how it begins on
// a transaction that already has work, and the options of a transaction of
// its own.
#include "SqlTeste.h"
#include "TestDatabase.h"
#include "ibx/IBX.h"
#include "shared/Consulta.h"
#include "shared/Transacao.h"
#include <gtest/gtest.h>

namespace {

class Transacao : public TesteComConexao {
protected:
  void SetUp() override {
    TesteComConexao::SetUp();
    ddl(QStringLiteral("create table GUARDA (N integer not null primary key, V integer)"));
    exec(QStringLiteral("insert into GUARDA (N, V) values (1, 0)"));
    tr->Commit();
  }
  void insere(int n) {
    TConsulta(conn.get(), QStringLiteral("insert into GUARDA (N) values (:N)"), tr).Param("N", n).Executa();
  }
  // The rows another connection sees.
  QStringList confirmadas() {
    QStringList r;
    for (const QStringList& l : LinhasConfirmadas(db, QStringLiteral("select N from GUARDA order by N"))) r << l.first();
    return r;
  }
};

TEST_F(Transacao, KeepsOnlyWhatIsCommitted) {
  {
    TTransacao t(tr);
    insere(2);
    t.Commit();
  }
  {
    TTransacao t(tr);
    insere(3);  // left without Commit: an early return
  }
  EXPECT_THROW(
      {
        TTransacao t(tr);
        insere(4);
        insere(4);  // the key again: the whole of it goes
        t.Commit();
      },
      EIBError);
  EXPECT_FALSE(tr->InTransaction());
  EXPECT_EQ(confirmadas(), QStringList({"1", "2"}));
}

TEST_F(Transacao, NewDiscardsPendingWorkWhileContinueCommitsIt) {
  tr->StartTransaction();
  insere(5);  // pending when the guard begins
  {
    TTransacao t(tr, TTransacao::Inicio::Nova);
    insere(6);
    t.Commit();
  }
  tr->StartTransaction();
  insere(7);
  {
    TTransacao t(tr, TTransacao::Inicio::Continua);
    insere(8);
    t.Commit();
  }
  EXPECT_EQ(confirmadas(), QStringList({"1", "6", "7", "8"}));
}

// A posting's own transaction does not wait for a row another station holds:
// it fails at once, and nothing of it stays.
TEST_F(Transacao, WorkTransactionFailsAtOnceOnALockedRow) {
  auto outra = db.Connect();
  ExecutaNaConexao(outra.get(), QStringLiteral("update GUARDA set V = 1 where N = 1"));  // held, not committed
  EXPECT_THROW(
      {
        TTransacao t(conn.get(), kTransacaoTrabalho);
        TConsulta(conn.get(), QStringLiteral("insert into GUARDA (N) values (9)"), t).Executa();
        TConsulta(conn.get(), QStringLiteral("update GUARDA set V = 2 where N = 1"), t).Executa();
        t.Commit();
      },
      EIBError);
  outra->DefaultTransaction->Rollback();
  EXPECT_EQ(confirmadas(), QStringList({"1"}));
}

}  // namespace
