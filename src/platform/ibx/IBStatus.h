#pragma once
// Lost connections as the client library reports them, for the database
// layer's calls.
#include <QString>

// True when a client-library status vector says the connection is gone: the
// network read or write failed, or the server shut the attachment down.
bool ConexaoPerdida(const long* status);

// What a lost connection tells the user, ahead of the client library's text.
inline const QString MensagemConexaoPerdida = QStringLiteral("A conexão com o servidor foi perdida.");

// Called with a call's status just before its IBCall ends: when the call lost
// the connection, a watched connection counts as cut, as when its watchdog
// cuts it (told once, every later call refused quietly).
void AnotaChamada(const long* status);
