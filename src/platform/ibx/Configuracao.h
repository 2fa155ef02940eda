#pragma once
// Settings by key, in the order of ibx/IBSettings.h: the environment, the
// machine's settings file, the account's own file.
#include <QString>

// The machine's settings file: K7_SERVER_SETTINGS, default
// /etc/k7retaguarda/banco.conf (root's, readable by the group k7banco).
QString ArquivoConfiguracaoMaquina();
// A setting by its key; empty when no source has it.
QString ValorConfiguracao(const QString& chave);
