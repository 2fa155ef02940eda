#pragma once
// What a user who met one of these server errors is told, in place of the
// server's text: a conflict with another user's work (try again), a text or
// number too long for its column. Empty for any other error, whose text is
// shown as the server gives it. `codigos` are the error codes of the status
// vector, first to last.
#include <QList>
#include <QString>

QString OrientacaoErroBanco(const QList<long>& codigos);
