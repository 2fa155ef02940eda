#pragma once
// The statement steps the stock postings share: a statement's text replaced,
// and a statement run and closed. A posting runs them inside a TTransacao on
// the statement's transaction (shared/Transacao.h).
#include "shared/Consulta.h"
#include <QString>

class TIBSQL;

void PreparaSql(TIBSQL* q, const QString& sql);
// Runs the statement (its values bound) and closes it.
void ExecutaSql(TIBSQL* sql, const TSql& comando);
void ExecutaSql(TIBSQL* sql, const QString& texto);
