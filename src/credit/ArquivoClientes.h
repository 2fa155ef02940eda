#pragma once
// The customer text files of the report folder ("emails.txt", "cartao.txt"):
// Windows-1252, CR LF after every line, written whole or not at all
// (TArquivoTexto), readable by everyone but writable by the owner only; once
// written the user is told where it is ("Arquivo gerado: <path>").
//
//   GeraArquivoClientes(botao, "emails", [&](const TLinhaArquivo& linha) {
//     for (each customer) linha(codigo, nome, email + ";");
//   });
#include <QString>
#include <functional>

class TControl;

// One line of a customer's: a text Windows-1252 cannot hold stops the file
// with a message naming the customer.
using TLinhaArquivo = std::function<void(int codigo, const QString& nome, const QString& texto)>;

// The path of "<report folder><nome>.txt".
QString CaminhoArquivoClientes(const QString& nome);

// Writes the file with the button disabled and the waiting cursor; any error
// is shown and leaves an earlier file as it was. True when written whole.
bool GeraArquivoClientes(TControl* botao, const QString& nome, const std::function<void(const TLinhaArquivo&)>& escreve);
