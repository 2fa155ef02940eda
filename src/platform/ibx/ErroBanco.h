#pragma once
// What a user who met one of these server errors is told, in place of the
// server's text: a conflict with another user's work (try again), a text or
// number too long for its column. Empty for any other error, whose text is
// shown as the server gives it. `codigos` are the error codes of the status
// vector, first to last.
#include <QList>
#include <QString>
#include <QStringList>

QString OrientacaoErroBanco(const QList<long>& codigos);

// One error of a status vector: its code and the texts and numbers that
// fill its message, in order.
struct TErroStatus {
  long codigo = 0;
  QStringList argumentos;
};

// A PRIMARY or UNIQUE key already taken, in Portuguese, naming the record that
// already exists ("Já existe um registro com SIGLA = '.COPIA' (tabela
// USUARIOS)..."). Empty for any other error.
QString OrientacaoChaveDuplicada(const QList<TErroStatus>& erros);
// The message of a procedure's or trigger's exception (isc_except): the text
// the exception carries, after its name. Empty for any other error.
QString TextoExcecaoUsuario(const QList<TErroStatus>& erros);
// True for the code of a PRIMARY or UNIQUE key already taken (an error's
// IBErrorCode).
bool ChaveJaExiste(long codigo);
