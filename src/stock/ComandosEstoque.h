#pragma once
// The statement steps the stock postings share: a statement's text replaced,
// and a statement run and closed. A posting runs them inside a TTransacao on
// the statement's transaction (shared/Transacao.h).
#include "shared/Consulta.h"
#include <QString>

class TIBSQL;

// A procedure's exception is raised again with its own message alone
// (EIBError::TextoExcecao), so that a posting window shows the clerk the
// procedure's Portuguese words and nothing of the server's framing.
void PreparaSql(TIBSQL* q, const QString& sql);
// Runs the statement (its values bound) and closes it.
void ExecutaSql(TIBSQL* sql, const TSql& comando);
void ExecutaSql(TIBSQL* sql, const QString& texto);
// Runs a select (its values bound) and leaves it on its first row: the caller
// reads its rows and closes it.
void AbreSql(TIBSQL* sql, const TSql& consulta);
