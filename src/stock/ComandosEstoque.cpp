#include "stock/ComandosEstoque.h"
#include "ibx/IBX.h"

namespace {
// A procedure's exception reaches the clerk as its own message, never with
// the server's framing (number, name, procedure and line).
void ExecutaTraduzindo(TIBSQL* sql) {
  try {
    sql->ExecQuery();
  } catch (const EIBError& e) {
    if (e.TextoExcecao.isEmpty()) throw;
    EIBError traduzido(e.TextoExcecao, e.SQLCode, e.IBErrorCode);
    traduzido.TextoExcecao = e.TextoExcecao;
    throw traduzido;
  }
}
}  // namespace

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
  ExecutaTraduzindo(sql);
  sql->Close();
}


void AbreSql(TIBSQL* sql, const TSql& consulta) {
  PreparaSql(sql, consulta.Texto());
  consulta.Liga(sql->Params());
  ExecutaTraduzindo(sql);
}
