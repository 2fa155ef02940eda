#include "stock/ComandosEstoque.h"
#include "ibx/IBX.h"

void PreparaSql(TIBSQL* q, const QString& sql) {
  q->Close();
  q->SQL()->Clear();
  q->SQL()->Add(sql);
}

void ExecutaSql(TIBSQL* sql, const TSql& comando) {
  AbreSql(sql, comando);
  sql->Close();
}

void ExecutaSql(TIBSQL* sql, const QString& texto) {
  PreparaSql(sql, texto);
  sql->ExecQuery();
  sql->Close();
}

void AbreSql(TIBSQL* sql, const TSql& consulta) {
  PreparaSql(sql, consulta.Texto());
  consulta.Liga(sql->Params());
  sql->ExecQuery();
}
