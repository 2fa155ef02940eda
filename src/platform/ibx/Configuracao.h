#pragma once
// Where the program finds its settings, the database user and password
// included (LeCredenciaisBanco in ibx/IBSettings.h): the environment first,
// then the machine's settings file, where scripts/firebird keeps the database
// user and its one password for every local account, then the account's own
// file (K7_SETTINGS, default ~/.config/k7retaguarda/banco.conf). Each file
// holds KEY=value lines; '#' starts a comment line.
#include <QString>
#include <QStringList>

// The machine's settings file: K7_SERVER_SETTINGS, default
// /etc/k7retaguarda/banco.conf (root's, readable by the group k7banco).
QString ArquivoConfiguracaoMaquina();
// A setting by its key; empty when no source has it.
QString ValorConfiguracao(const QString& chave);

// A settings file holds a few lines.
inline constexpr qint64 TamanhoMaximoConfiguracao = 1024 * 1024;
// The lines of a settings file, read as every file is (os/ReadFile.h): none
// when it cannot be read (missing, not a regular file, over the bound), so a
// FIFO at its name is never waited on.
QStringList LinhasConfiguracao(const QString& caminho);
