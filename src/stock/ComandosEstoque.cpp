#include "stock/ComandosEstoque.h"
#include "ibx/IBX.h"

void PreparaSql(TIBSQL* q, const QString& sql) {
  q->Close();
  q->SQL()->Clear();
  q->SQL()->Add(sql);
}

void ExecutaSql(TIBSQL* sql, const QString& texto) {
  PreparaSql(sql, texto);
  sql->ExecQuery();
  sql->Close();
}

bool EmTransacaoSql(TIBSQL* sql, const std::function<bool()>& trabalho) {
  TIBTransaction* tr = sql->Transaction();
  if (tr->InTransaction()) tr->Rollback();
  tr->StartTransaction();
  try {
    if (!trabalho()) {
      sql->Close();
      tr->Rollback();
      return false;
    }
    tr->Commit();
  } catch (...) {
    sql->Close();
    if (tr->InTransaction()) tr->Rollback();
    throw;
  }
  return true;
}
