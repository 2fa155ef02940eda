/*
 * Sets IBX transaction parameters from typed options, and wraps a transaction in a scope guard
 * that starts it, commits only when asked, and rolls back when destroyed.
 */
#include "shared/Transacao.h"
#include "ibx/IBX.h"

void DefineOpcoes(TIBTransaction* tr, TOpcoesTransacao opcoes, std::optional<int> esperaSegundos) {
  TStringList* p = tr->Params();
  // Clearing first drops the options of an earlier call.
  p->Clear();
  if (opcoes & TOpcaoTransacao::LeituraConfirmada) {
    p->Add(QStringLiteral("read_committed"));
    p->Add(QStringLiteral("rec_version"));
  }
  if (opcoes & TOpcaoTransacao::SemEspera) p->Add(QStringLiteral("nowait"));
  if (esperaSegundos) {
    p->Add(QStringLiteral("wait"));
    p->Add(QStringLiteral("lock_timeout=%1").arg(*esperaSegundos));
  }
}

TTransacao::TTransacao(TIBTransaction* tr, Inicio inicio) : tr_(tr) {
  if (tr_->InTransaction()) {
    // Continua leaves a running transaction as it is, without restarting it.
    if (inicio == Inicio::Continua) return;
    tr_->Rollback();
  }
  tr_->StartTransaction();
}

TTransacao::TTransacao(TIBDatabase* banco, TOpcoesTransacao opcoes)
    : propria_(std::make_unique<TIBTransaction>()), tr_(propria_.get()) {
  tr_->SetDefaultDatabase(banco);
  DefineOpcoes(tr_, opcoes);
  tr_->StartTransaction();
}

TTransacao::~TTransacao() {
  try {
    // After Commit, InTransaction is false, so this does nothing.
    Rollback();
  } catch (...) {
    // A connection already lost has nothing left to roll back.
  }
}

void TTransacao::Commit() { tr_->Commit(); }

void TTransacao::Rollback() {
  if (tr_->InTransaction()) tr_->Rollback();
}
