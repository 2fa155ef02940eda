// Statements kept prepared between runs: a dataset reopened with the same
// select reuses its statement, and neither it nor a command's statement
// outlives the end of its transaction (commit, commit retaining, rollback),
// so another station can change the table right after and the server lists
// no statement of the reading station on it.
#include "TestDatabase.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

class ComandosMantidos : public ::testing::Test {
protected:
  void SetUp() override {
    b = db.Connect();
    a = db.Connect();  // the station that reads
    TIBSQL q;
    q.SetDatabase(a.get());
    q.SetTransaction(a->DefaultTransaction);
    q.SQL()->Add("select current_connection from rdb$database");
    q.ExecQuery();
    conexaoLeitura_ = q.Int64At(0);
  }
  static void Exec(TIBDatabase* conn, const QString& sql) {
    if (!conn->DefaultTransaction->InTransaction()) conn->DefaultTransaction->StartTransaction();
    TIBSQL q;
    q.SetDatabase(conn);
    q.SetTransaction(conn->DefaultTransaction);
    q.SQL()->Add(sql);
    q.ExecQuery();
    conn->DefaultTransaction->Commit();
  }
  // A fresh table of two rows for the reading station.
  QString NovaTabela() {
    const QString t = QStringLiteral("PECAS%1").arg(++tabelas_);
    Exec(b.get(), QStringLiteral("create table %1 (ID integer not null primary key, NOME varchar(20))").arg(t));
    Exec(b.get(), QStringLiteral("insert into %1 values (1, 'BOTAO')").arg(t));
    Exec(b.get(), QStringLiteral("insert into %1 values (2, 'ZIPER')").arg(t));
    return t;
  }
  // A statement's release travels to the server without waiting for its
  // answer; a round trip of the reading station makes sure the server has
  // taken it before the other station looks.
  void IdaEVoltaDaLeitura() {
    TIBTransaction t;
    t.SetDefaultDatabase(a.get());
    t.StartTransaction();
    t.Commit();
  }
  // The reading station's statements on `tabela` that the server holds.
  int PreparadasEm(const QString& tabela) {
    IdaEVoltaDaLeitura();
    if (!b->DefaultTransaction->InTransaction()) b->DefaultTransaction->StartTransaction();
    TIBSQL q;
    q.SetDatabase(b.get());
    q.SetTransaction(b->DefaultTransaction);
    q.SQL()->Add("select count(*) from mon$statements where mon$attachment_id = :ID and mon$sql_text containing :T");
    q.ParamByName("ID")->SetAsInt64(conexaoLeitura_);
    q.ParamByName("T")->SetAsString(tabela);
    q.ExecQuery();
    const int n = static_cast<int>(q.Int64At(0));
    b->DefaultTransaction->Commit();  // a fresh snapshot of the monitoring tables next time
    return n;
  }
  // No statement of the reading station is left on the table, and the other
  // station alters it at once.
  bool OutraEstacaoAltera(const QString& tabela) {
    EXPECT_EQ(PreparadasEm(tabela), 0);
    try {
      Exec(b.get(), QStringLiteral("alter table %1 add EXTRA integer").arg(tabela));
      return true;
    } catch (const Exception& e) {
      ADD_FAILURE() << e.Message.toStdString();
      if (b->DefaultTransaction->InTransaction()) b->DefaultTransaction->Rollback();
      return false;
    }
  }
  // A fresh transaction of the reading station (it sees the new table).
  TIBTransaction* Leitura() {
    TIBTransaction* tr = a->DefaultTransaction;
    if (tr->InTransaction()) tr->Commit();
    tr->StartTransaction();
    return tr;
  }

  TestDatabase db;
  std::unique_ptr<TIBDatabase> b, a;
  int tabelas_ = 0;
  qint64 conexaoLeitura_ = 0;
};

struct FimTransacao {
  const char* nome;
  std::function<void(TIBTransaction*)> fim;
};
const FimTransacao kFins[] = {{"commit", [](TIBTransaction* t) { t->Commit(); }},
                              {"commit retaining", [](TIBTransaction* t) { t->CommitRetaining(); }},
                              {"rollback", [](TIBTransaction* t) { t->Rollback(); }},
                              {"rollback retaining", [](TIBTransaction* t) { t->RollbackRetaining(); }}};

// A command run, then its transaction ends in each way: it runs again
// (prepared anew) with the parameters and fields it had, and once its
// transaction ends again nothing of it is left on the server.
TEST_F(ComandosMantidos, CommandReleasedWhenItsTransactionEnds) {
  for (const FimTransacao& f : kFins) {
    SCOPED_TRACE(f.nome);
    const QString tabela = NovaTabela();
    TIBSQL q;
    q.SetDatabase(a.get());
    q.SetTransaction(Leitura());
    q.SQL()->Add(QStringLiteral("select NOME from %1 where ID = :ID").arg(tabela));
    q.ParamByName("ID")->SetAsInteger(2);
    const int nome = q.FieldIndex("NOME");
    TField* campo = q.FieldByName("NOME");
    q.ExecQuery();
    EXPECT_EQ(q.TextAt(nome), "ZIPER");
    f.fim(q.Transaction());
    if (!q.Transaction()->InTransaction()) q.Transaction()->StartTransaction();
    q.ExecQuery();
    EXPECT_EQ(q.TextAt(nome), "ZIPER");
    EXPECT_EQ(campo->AsString(), "ZIPER");
    q.Close();
    f.fim(q.Transaction());
    EXPECT_TRUE(OutraEstacaoAltera(tabela));
  }
}

// A cursor still open at a retaining commit reads on; its statement goes
// when it is closed.
TEST_F(ComandosMantidos, OpenCursorReadsOnAfterRetainingCommit) {
  const QString tabela = NovaTabela();
  TIBSQL q;
  q.SetDatabase(a.get());
  q.SetTransaction(Leitura());
  q.SQL()->Add(QStringLiteral("select ID from %1 order by ID").arg(tabela));
  q.ExecQuery();
  a->DefaultTransaction->CommitRetaining();
  q.Next();
  EXPECT_EQ(q.Int64At(0), 2);
  q.Close();
  EXPECT_TRUE(OutraEstacaoAltera(tabela));
}

// The dataset reopened on each move with new parameters keeps one statement
// while the transaction goes on, and lets it go when the transaction ends.
TEST_F(ComandosMantidos, DatasetReopenedKeepsItsStatementUntilTheTransactionEnds) {
  for (const FimTransacao& f : kFins) {
    SCOPED_TRACE(f.nome);
    const QString tabela = NovaTabela();
    TIBQuery ds;
    ds.SetDatabase(a.get());
    ds.SetTransaction(Leitura());
    ds.SQL()->Add(QStringLiteral("select NOME from %1 where ID = :ID").arg(tabela));
    for (int id : {1, 2, 1}) {
      ds.Close();
      ds.ParamByName("ID")->SetAsInteger(id);
      ds.Open();
      EXPECT_EQ(ds.FieldByName("NOME")->AsString(), id == 1 ? "BOTAO" : "ZIPER");
      EXPECT_FALSE(ds.StatementKept());
    }
    ds.Close();
    EXPECT_TRUE(ds.StatementKept());
    EXPECT_EQ(PreparadasEm(tabela), 1);
    ds.Open();
    f.fim(ds.Transaction());
    ds.Close();  // after a retaining end the dataset was still open
    EXPECT_FALSE(ds.StatementKept());
    EXPECT_TRUE(OutraEstacaoAltera(tabela));
  }
  // A select changed while open is another statement.
  const QString tabela = NovaTabela();
  TIBQuery ds;
  ds.SetDatabase(a.get());
  ds.SetTransaction(Leitura());
  ds.SQL()->Add(QStringLiteral("select NOME from %1 where ID = 1").arg(tabela));
  ds.Open();
  ds.SQL()->Add(QStringLiteral("or ID = 2 order by ID desc"));
  ds.Open();
  EXPECT_EQ(ds.FieldByName("NOME")->AsString(), "ZIPER");
}

}  // namespace
