#pragma once
// Handing a stored return invoice to the branch's NF-e integration:
//  '1' a request to the maker's NF-e web service naming the invoice;
//  '2' the signing program's folders: the unsigned document goes to
//      "Envio"; "Retorno" gets a rejection, the batch number and the batch's
//      receipt with the protocol; "Enviado\Autorizados\<yyyymm>" the signed
//      and the authorised invoice.
// Answer files are read without DTDs or entities. Nothing is ever deleted
// from the signing program's folders.
#include "purchasing/NumeracaoNFe.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

class TIBTransaction;

// --- web service

// The request: base + "/k7ws/k7ws_nfe01.php?K7_SN=...&NR_FILIAL=...&CNPJ_EMIT=...&SERIE=...&NR_NF=...".
QString EnderecoPedidoNFe(const QString& base, const QString& instalacao, int filial, const QString& cnpj,
                          const QString& serie, const QString& numero);
// The service refuses an invoice with an answer whose first line starts with "ERRO".
bool RespostaRecusada(const QByteArray& corpo);
// The answer file, replaced at every answer.
QString ArquivoRespostaWebService();

// --- signing program

class TPastasAssinador {
public:
  // The folders of the issuer (CNPJ as 14 digits).
  explicit TPastasAssinador(const QString& cnpj);
  QString Base() const { return base_; }
  QString Envio(const QString& chave) const;
  QString Erro(const QString& chave) const;
  QString Lote(const QString& chave) const;
  QString Recibo(int lote) const;
  QString Assinada(const QString& chave, const QDate& data) const;
  QString Autorizada(const QString& chave, const QDate& data) const;

private:
  QString base_;
};

// The batch number of a batch file: 0 when the file is not there, -1 when it
// cannot be read (the reason in `erro`).
int LeArquivoLoteUniNFe(const QString& caminho, QString* erro);
// The protocol number of a receipt: "*" when the file is not there or cannot
// be read (the reason in `erro`).
QString LeArquivoProtocoloUniNFe(const QString& caminho, QString* erro);

// Saves the document into the sending folder whole (written apart, then
// renamed), replacing a file of that name. Raises Exception when it cannot.
void GravaEnvioAssinador(const QString& caminho, const QString& xml);

enum class TDesfechoAssinador { Aguardando, Autorizada, Rejeitada };

// What has been read of the answers so far.
struct TEstadoAssinador {
  int Lote = 0;
  QString Protocolo;
  QString UltimoErro;  // a file seen but not readable yet (it may still be being written)
};

// One look at the answer folders, one step at a time: the rejection, else the
// batch number, else the receipt, else the authorised files. Authorised
// fills `autorizacao` (the files' texts exactly as they are).
TDesfechoAssinador VerificaAssinador(const TPastasAssinador& pastas, const QString& chave, const QDate& data,
                                     TEstadoAssinador& estado, TAutorizacaoNFe* autorizacao);

// Looks once more at the invoices of the issuer that were left in the
// sending folder without an answer (status '3'): an authorisation is
// recorded, a rejection deletes the row (its number stays used). Returns
// what was found: "NF 12: autorizada" lines.
QStringList RecolheRespostasAssinador(TIBTransaction* tr, const QString& cnpj);
