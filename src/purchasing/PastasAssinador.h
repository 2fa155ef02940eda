#pragma once
// The signing program's folders: the unsigned document goes to "Envio";
// "Retorno" gets a rejection, the batch number and the batch's receipt with
// the protocol; "Enviado\Autorizados\<yyyymm>" the signed and the authorised
// invoice. Answer files are read without DTDs or entities, and only once the
// signing program has finished writing them: an empty, cut or unreadable file
// is not an answer yet, and neither is anything but a regular file (a FIFO,
// a link to a device: the folder is another program's too), which is never
// waited on nor read past the size of an NF-e file (os/ReadFile.h). An authorisation is a receipt of this invoice's key
// with status 100 (or 150, authorised late), then the signed and authorised
// files of that key; a receipt of this key with any other status refuses it.
// Nothing is ever deleted from the signing program's folders.
#include "purchasing/NumeracaoNFe.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

class TIBTransaction;

class TPastasAssinador {
public:
  // The folders of the issuer (CNPJ as 14 digits) in the signing program's
  // folder of the NF-e settings (PastaAssinadorNFe).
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
// cannot be read or is not a batch file (the reason in `erro`).
int LeArquivoLoteUniNFe(const QString& caminho, QString* erro);
// A batch receipt, as it concerns one invoice.
enum class TSituacaoRecibo {
  Ausente,         // no file
  Incompleto,      // empty, cut, still growing, not XML: not an answer yet
  SemEstaNota,     // whole, but no protocol of this key (another invoice's, or still processing)
  Invalido,        // this key's protocol without a protocol number
  Autorizada,      // this key, status 100 or 150
  NaoAutorizada,   // this key, any other status (a denial or a rejection)
};
struct TReciboNFe {
  TSituacaoRecibo Situacao = TSituacaoRecibo::Ausente;
  QString Protocolo, Status, Motivo;
  QString Texto;  // the file's text as it is
  QString Ilegivel;  // Incompleto: why it could not be read, when it says more (not a regular file, too large)
};
TReciboNFe LeReciboUniNFe(const QString& caminho, const QString& chave);
// The protocol number of this key's authorisation in a receipt: "*" when the
// file is not there, not whole yet, or holds no authorisation of this key
// (the reason in `erro`).
QString LeArquivoProtocoloUniNFe(const QString& caminho, const QString& chave, QString* erro);

// Saves the document into the sending folder whole (written apart, then
// renamed), replacing a file of that name. Raises Exception when it cannot.
void GravaEnvioAssinador(const QString& caminho, const QString& xml);

enum class TDesfechoAssinador { Aguardando, Autorizada, Rejeitada, NaoAutorizada };

// What has been read of the answers so far.
struct TEstadoAssinador {
  int Lote = 0;
  QString Protocolo;
  QString UltimoErro;  // a file seen but not an answer yet (it may still be being written)
  TReciboNFe Recibo;   // the receipt read, when it refused the invoice
};

// One look at the answer folders, one step at a time: the rejection, else the
// batch number, else the receipt, else the authorised files. Authorised
// fills `autorizacao` (the files' texts exactly as they are); NaoAutorizada
// leaves the refusing receipt in `estado.Recibo`.
TDesfechoAssinador VerificaAssinador(const TPastasAssinador& pastas, const QString& chave, const QDate& data,
                                     TEstadoAssinador& estado, TAutorizacaoNFe* autorizacao);
// The refusal to record from a receipt that refused the invoice.
TRecusaNFe RecusaDoRecibo(const TEstadoAssinador& estado, const QString& chave, const QString& codigoNumerico);

// Looks once more at the invoices of the issuer that were left in the
// sending folder without an answer (status '3'): an authorisation is
// recorded, a receipt that refuses it is recorded with its reason ('5'), a
// rejection of the signing program deletes the row (its number stays used).
// Returns what was found: "NF 12: autorizada" lines.
QStringList RecolheRespostasAssinador(TIBTransaction* tr, const QString& cnpj);

// The Id of the document's infNFe ("NFe" and the key); empty when it has none.
QString IdInfNFe(const QByteArray& bytes);
