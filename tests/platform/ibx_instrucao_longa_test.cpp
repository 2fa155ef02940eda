// A statement that runs for much longer than the watchdog's limit on a
// server that keeps answering (here it waits for another station's row) is
// never cut: it ends with its own result and the connection goes on.
#include "TestDatabase.h"
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace {

void Executa(TIBDatabase* db, TIBTransaction* tr, const QString& sql) {
  TIBSQL q;
  q.SetDatabase(db);
  q.SetTransaction(tr);
  q.SQL()->Add(sql);
  q.ExecQuery();
}

TEST(InstrucaoLonga, NumServidorQueRespondeNaoECortadaPeloVigia) {
  TestDatabase banco;
  auto outra = banco.Connect();
  Executa(outra.get(), outra->DefaultTransaction, QStringLiteral("create table LONGA (ID integer, N integer)"));
  outra->DefaultTransaction->Commit();
  outra->DefaultTransaction->StartTransaction();
  Executa(outra.get(), outra->DefaultTransaction, QStringLiteral("insert into LONGA values (1, 0)"));
  outra->DefaultTransaction->Commit();
  outra->DefaultTransaction->StartTransaction();

  TIBDatabase db;
  banco.Configure(db);
  db.WatchServer = true;
  db.ProbeAfterMs = 100;
  db.ServerTimeoutMs = 2000;
  int avisos = 0;
  db.OnServerStopped = [&] { ++avisos; };
  db.Open();
  TIBTransaction tr;
  tr.SetDefaultDatabase(&db);
  tr.Params()->Add(QStringLiteral("read_committed"));
  tr.Params()->Add(QStringLiteral("rec_version"));
  tr.StartTransaction();

  // The other station holds the row for four times the watchdog's limit.
  Executa(outra.get(), outra->DefaultTransaction, QStringLiteral("update LONGA set N = N + 1 where ID = 1"));
  std::thread libera([&] {
    std::this_thread::sleep_for(std::chrono::seconds(8));
    outra->DefaultTransaction->Rollback();  // the waiting update then goes on
  });
  TIBSQL q;
  q.SetDatabase(&db);
  q.SetTransaction(&tr);
  q.SQL()->Add(QStringLiteral("update LONGA set N = N + 10 where ID = 1 returning N"));
  try {
    q.ExecQuery();
  } catch (...) {
    libera.join();
    throw;
  }
  libera.join();
  EXPECT_FALSE(db.ServerStopped());
  EXPECT_EQ(avisos, 0);
  tr.Commit();

  tr.StartTransaction();
  TIBSQL l;
  l.SetDatabase(&db);
  l.SetTransaction(&tr);
  l.SQL()->Add(QStringLiteral("select N from LONGA"));
  l.ExecQuery();
  EXPECT_EQ(l.Fields(0)->AsInteger(), 10) << "the waiting update, once the other station let the row go";
  tr.Commit();
}

}  // namespace
