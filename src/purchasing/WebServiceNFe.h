#pragma once
// The maker's NF-e web service: the request that names a stored return
// invoice, and what its answer says.
#include <QByteArray>
#include <QString>

// The request: base + "/k7ws/k7ws_nfe01.php?K7_SN=...&NR_FILIAL=...&CNPJ_EMIT=...&SERIE=...&NR_NF=...".
QString EnderecoPedidoNFe(const QString& base, const QString& instalacao, int filial, const QString& cnpj,
                          const QString& serie, const QString& numero);
// What an answer of the service says. Its first line starts with the word
// "OK" when it took the invoice and with its own word "ERRO" (in any case, as
// a word of its own) when it refused
// it; anything else (an empty body, an error page, a proxy's "Error: ...",
// bytes that are not text) says neither, and the request may still have
// reached it.
enum class TRespostaWebService { Aceita, Recusada, Indefinida };
TRespostaWebService AvaliaRespostaWebService(const QByteArray& corpo);
// The answer file, replaced at every answer.
QString ArquivoRespostaWebService();
