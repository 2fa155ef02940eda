#pragma once
// Address of the maker's file server, from which the program downloads its
// tables (NCM, IBPT, IBGE municipalities), pictures and installers.
//
// Setting K7_DOWNLOAD_URL: the environment, or else a line
// "K7_DOWNLOAD_URL=http://host:port/path/" in one of the program's settings
// files (ibx/IBSettings.h). http://, https:// and file://
// addresses are accepted.
#include <QString>

// The base address, always ending in "/". Throws Exception when it is not
// configured.
QString EnderecoServidorDownload();
// The base address followed by the file name ("ncm2.csv").
QString EnderecoDownload(const QString& arquivo);
// Replaces the configured address for this process (tests, tools); an empty
// text goes back to the setting.
void DefineEnderecoServidorDownload(const QString& endereco);
