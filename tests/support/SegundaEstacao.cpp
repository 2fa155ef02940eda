/*
 * Opens its own attachment through TestDatabase::Connect and builds on it a work transaction
 * (read_committed, rec_version, nowait) with one statement bound to it. Grava writes through that
 * work transaction and commits it. Executa, Linhas and Sessao go through the attachment's default
 * transaction, so they never end the work transaction the posting functions drive.
 */
#include "SegundaEstacao.h"

#include "SqlTeste.h"

SegundaEstacao::SegundaEstacao(const TestDatabase& db, int filial, const QString& usuario)
    : Filial(filial), Usuario(usuario), banco_(db.Connect()) {
  transacao_ = std::make_unique<TIBTransaction>();
  transacao_->SetDefaultDatabase(banco_.get());
  transacao_->Params()->Add(QStringLiteral("read_committed"));
  transacao_->Params()->Add(QStringLiteral("rec_version"));
  transacao_->Params()->Add(QStringLiteral("nowait"));
  sql_ = std::make_unique<TIBSQL>();
  sql_->SetDatabase(banco_.get());
  sql_->SetTransaction(transacao_.get());
}

// Only a transaction still open is rolled back, which undoes work the posting functions left
// uncommitted.
SegundaEstacao::~SegundaEstacao() {
  sql_->Close();
  if (transacao_->InTransaction()) transacao_->Rollback();
}

qint64 SegundaEstacao::Sessao() {
  const auto l = Linhas(QStringLiteral("select current_connection from rdb$database"));
  return l.isEmpty() ? 0 : l.first().value(0).toLongLong();
}

void SegundaEstacao::Executa(const QString& sql) {
  ExecutaDdl(banco_.get(), sql);
}

void SegundaEstacao::Grava(const QString& sql) {
  // A transaction is started only when none is open. If the posting functions left one open, its
  // pending work is committed along with this statement.
  if (!transacao_->InTransaction()) transacao_->StartTransaction();
  sql_->Close();
  sql_->SQL()->Clear();
  sql_->SQL()->Add(sql);
  sql_->ExecQuery();
  sql_->Close();
  transacao_->Commit();
}

QList<QStringList> SegundaEstacao::Linhas(const QString& sql) {
  // A fresh read of what is committed now.
  banco_->DefaultTransaction->Commit();
  banco_->DefaultTransaction->StartTransaction();
  SqlTeste leitura(*banco_);
  return leitura.Linhas(sql);
}
