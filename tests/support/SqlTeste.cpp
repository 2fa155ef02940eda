/*
 * Runs statements given as text through TIBSQL and turns their rows into string lists, with
 * TextoCampo fixing each column's form so tests can compare text. SqlTeste prepares each statement
 * on the connection's default transaction with parameter checking off. ExecutaDdl commits and
 * restarts that transaction, and LinhasConfirmadas reads through a separate attachment.
 * IniciaNoBancoComum records the current transaction's number, which EncerraNoBancoComum compares
 * to catch a test that committed or ended it, then rolls back and starts again.
 */
#include "SqlTeste.h"

QString TextoCampo(TField* f) {
  if (f->IsNull()) return QStringLiteral("<null>");
  switch (f->DataType()) {
    case TFieldType::ftBCD:
    case TFieldType::ftFloat:
    case TFieldType::ftInteger:
    case TFieldType::ftSmallint:
    case TFieldType::ftLargeint:
      // Every numeric type goes through AsFloat with 15 significant digits in 'g' form. Example: a
      // BCD 2.50 prints "2.5" and an integer 4 prints "4".
      return QString::number(f->AsFloat(), 'g', 15);
    case TFieldType::ftDate:
      return f->AsDate().toString(Qt::ISODate);
    case TFieldType::ftTime:
      return f->AsTime().toString(QStringLiteral("HH:mm:ss"));
    default: {
      QString s = f->AsString();
      while (s.endsWith(QLatin1Char(' '))) s.chop(1);
      return s;
    }
  }
}

void SqlTeste::prepara(TIBSQL& q, const QString& sql) {
  q.SetDatabase(conn_);
  q.SetTransaction(conn_->DefaultTransaction);
  // With ParamCheck off the text is not scanned for parameters, so the statement runs exactly as
  // written.
  q.ParamCheck = false;
  q.SQL()->Add(sql);
}

void SqlTeste::Executa(const QString& sql) {
  TIBSQL q;
  prepara(q, sql);
  q.ExecQuery();
}

QList<QStringList> SqlTeste::Linhas(const QString& sql) {
  TIBSQL q;
  prepara(q, sql);
  q.ExecQuery();
  QList<QStringList> linhas;
  while (!q.Eof()) {
    QStringList l;
    for (int i = 0; i < q.FieldCount(); ++i) l << TextoCampo(q.Fields(i));
    linhas << l;
    q.Next();
  }
  return linhas;
}

QString SqlTeste::Valor(const QString& sql) {
  const auto l = Linhas(sql);
  return l.isEmpty() ? QStringLiteral("<none>") : l.first().first();
}

QString SqlTeste::Erro(const QString& sql) {
  try {
    Executa(sql);
  } catch (const EIBError& e) {
    // Only database errors are turned into their message, and any other exception still
    // propagates.
    return e.Message;
  }
  return {};
}

void ExecutaNaConexao(TIBDatabase* conn, const QString& sql) {
  TIBSQL q;
  q.SetDatabase(conn);
  q.SQL()->Add(sql);
  q.ExecQuery();
}

void ExecutaDdl(TIBDatabase* conn, const QString& sql) {
  ExecutaNaConexao(conn, sql);
  conn->DefaultTransaction->Commit();
  conn->DefaultTransaction->StartTransaction();
}

// A separate attachment, set up like the test's and with its own transaction, sees only committed
// rows. Columns come from AsString rather than TextoCampo, so their form can differ from Linhas.
QList<QStringList> LinhasConfirmadas(const TestDatabase& db, const QString& sql) {
  TIBDatabase outra;
  db.Configure(outra);
  TIBTransaction tr(&outra);
  tr.SetDefaultDatabase(&outra);
  outra.Open();
  TIBSQL q;
  q.SetDatabase(&outra);
  q.SetTransaction(&tr);
  q.SQL()->Add(sql);
  q.ExecQuery();
  QList<QStringList> linhas;
  for (; !q.Eof(); q.Next()) {
    QStringList l;
    for (int i = 0; i < q.FieldCount(); ++i) l << q.Fields(i)->AsString();
    linhas << l;
  }
  // The commit ends the read transaction before the local objects are destroyed at the end of
  // scope.
  tr.Commit();
  return linhas;
}

namespace {
QString TransacaoAtual(TIBDatabase& conn) {
  TIBSQL q;
  q.SetDatabase(&conn);
  q.SetTransaction(conn.DefaultTransaction);
  q.SQL()->Add(QStringLiteral("select current_transaction from rdb$database"));
  q.ExecQuery();
  return q.Fields(0)->AsString();
}
}  // namespace

// Starts the default transaction only when none is open, then records its number for
// EncerraNoBancoComum.
void IniciaNoBancoComum(TIBDatabase& conn, QString& transacao) {
  if (!conn.DefaultTransaction->InTransaction()) conn.DefaultTransaction->StartTransaction();
  transacao = TransacaoAtual(conn);
}

void EncerraNoBancoComum(TIBDatabase& conn, const QString& transacao) {
  TIBTransaction* tr = conn.DefaultTransaction;
  // An open transaction with a different number means the test ended the recorded one and a new
  // one began. No open transaction means the test ended it without starting another.
  if (tr->InTransaction() && TransacaoAtual(conn) != transacao)
    ADD_FAILURE() << "a test on the shared database committed: it belongs on its own copy (TesteNoTemplate)";
  else if (!tr->InTransaction())
    ADD_FAILURE() << "a test on the shared database ended its transaction: it belongs on its own copy";
  // In every case pending work is rolled back and a new transaction is started, so the next test
  // on the shared connection finds one open.
  if (tr->InTransaction()) tr->Rollback();
  tr->StartTransaction();
}
