#pragma once
// The statement steps the stock postings share: a statement's text replaced,
// a statement run and closed, and a piece of work in the statement's own
// transaction.
#include <QString>
#include <functional>

class TIBSQL;

void PreparaSql(TIBSQL* q, const QString& sql);
void ExecutaSql(TIBSQL* sql, const QString& texto);
// Runs `trabalho` in the statement's transaction: started here, committed
// when it returns true, rolled back when it returns false or raises.
bool EmTransacaoSql(TIBSQL* sql, const std::function<bool()>& trabalho);
