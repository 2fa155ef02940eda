#pragma once
// Where the program finds the database user and password: the environment
// (K7_DB_USER, K7_DB_PASSWORD) or the settings file that scripts/firebird
// writes (K7_SETTINGS, default ~/.config/k7retaguarda/banco.conf).
#include <QString>

struct CredenciaisBanco {
  QString Usuario;
  QString Senha;
};

// Throws Exception when neither the environment nor the file gives them.
CredenciaisBanco LeCredenciaisBanco();
QString ArquivoConfiguracaoBanco();

// Database files and their folders are for the server's account and group
// only: a folder gets 2770 (new files inherit its group), a file 0660, both
// the group "firebird" when this account may give it (root or a member).
void AbreAoServidor(const QString& caminho);
