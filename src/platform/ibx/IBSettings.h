#pragma once
// Where the program finds its settings: the environment first, then the
// machine's settings file, where scripts/firebird keeps the database user and
// its one password for every local account (K7_SERVER_SETTINGS, default
// /etc/k7retaguarda/banco.conf, readable by the group k7banco), then the
// account's own file (K7_SETTINGS, default ~/.config/k7retaguarda/banco.conf).
// Each file holds KEY=value lines; '#' starts a comment line.
#include <QString>

struct CredenciaisBanco {
  QString Usuario;
  QString Senha;
};

// K7_DB_USER and K7_DB_PASSWORD; throws Exception when no source gives them.
CredenciaisBanco LeCredenciaisBanco();
// The account's settings file (ibx/Configuracao.h has the machine's).
QString ArquivoConfiguracaoBanco();

// Database files and their folders are for the server's account and group
// only: a folder gets 2770 (new files inherit its group), a file 0660, both
// the group "firebird" when this account may give it (root or a member).
void AbreAoServidor(const QString& caminho);
