#pragma once
// Handing a stored return invoice to the branch's NF-e integration:
//  '1' a request to the maker's NF-e web service naming the invoice;
//  '2' the signing program's folders: the unsigned document goes to
//      "Envio"; "Retorno" gets a rejection, the batch number and the batch's
//      receipt with the protocol; "Enviado\Autorizados\<yyyymm>" the signed
//      and the authorised invoice.
// Answer files are read without DTDs or entities, and only once the signing
// program has finished writing them: an empty, cut or unreadable file is not
// an answer yet. An authorisation is a receipt of this invoice's key with
// status 100 (or 150, authorised late), then the signed and authorised files
// of that key; a receipt of this key with any other status refuses it.
// Nothing is ever deleted from the signing program's folders.
#include "purchasing/NumeracaoNFe.h"
#include <optional>
#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIdHTTP;

// --- web service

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

// --- signing program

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
// cannot be read (the reason in `erro`).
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

// --- a return invoice's sending, decided without a window

// How a sending ended, the NFS row already settled accordingly.
enum class TDesfechoEnvio {
  Enviada,    // recorded as taken or authorised
  Falhou,     // never reached the service or the signing program: the row went, its number is free
  Rejeitada,  // the signing program refused it: the row went, the number stays used
  Pendente,   // reached it (or may have), no answer recorded: the row stays with its number
  Recusada,   // the authority's receipt refused it: recorded with its reason, the number stays used
};
struct TResultadoEnvio {
  TDesfechoEnvio Desfecho = TDesfechoEnvio::Falhou;
  QString Texto;        // what to tell the clerk (empty when sent)
  QString Situacao;     // the status line's text (empty: leave it)
  bool Excluido = false;        // the row was deleted
  QString ErroExclusao;         // the row should have gone and could not
  std::optional<QByteArray> Resposta;  // the web service's answer, as it came
};

// What the sending needs from outside: the HTTP client of the web service,
// the writer of the sending folder and the wait between looks at the answer
// folders (by default GravaEnvioAssinador and a wait that keeps the windows
// alive).
struct TMeiosEnvio {
  TIdHTTP* Http = nullptr;
  std::function<void(const QString& caminho, const QString& xml)> GravaEnvio;
  std::function<void(int ms)> Espera;
};

// The request for a stored invoice: '4' is recorded before it leaves; the
// service's "OK" records '1', its "ERRO" (or a request that never left)
// deletes the row and frees the number, anything else keeps '4' with its
// number. The answer is saved to ArquivoRespostaWebService().
TResultadoEnvio TransmiteWebService(TIBTransaction* tr, const TFilialNFe& filial, const TNFeNumerada& nf,
                                    const TMeiosEnvio& meios);
// The document into the signing program's sending folder: '3' is recorded
// before the file is written; then the answer folders are watched for up to
// EsperaAssinadorSegundos.
TResultadoEnvio TransmiteAssinador(TIBTransaction* tr, const TFilialNFe& filial, const TNFeNumerada& nf,
                                   const TMeiosEnvio& meios);

// Everything that can refuse an emission, checked before a number is
// taken: the branch of the issuer, its environment, integration, series,
// the issuer's state and the document's data. `Recusa` holds the message
// when it cannot go on.
struct TPreparoEmissao {
  std::optional<TFilialNFe> Filial;
  QString CodigoUf;
  QString Recusa;
};
TPreparoEmissao PreparaEmissaoNFe(TIBDatabase* banco, const TNotaDevolucao& nota);

// --- settling, from the issued-invoice list, a number left unsettled
// ('0' stored, '1' taken by the web service, '3' in the signing program's
// folder, '4' fate unknown). Each raises Exception for a row that is gone or
// already settled ('2', '5'); each leaves the number used; each returns the
// row's state after it (its digit).

// Whether a row's state is one the office may still settle.
bool StatusPendenteNFe(const QString& status);
// Reads what the signing program wrote for this row's key: an authorisation
// ('2'), a refusing receipt ('5'); a rejection file keeps the row, at '3',
// since its number is used. Nothing found: the row as it was.
QChar RecolheRespostaNFe(TIBTransaction* tr, const TChaveNFs& nf, QString* detalhe);
// Sends the stored document again, same key: to the web service (its "OK"
// settles it at '1', anything else leaves '4') or, for a branch that issues
// through the signing program, into its sending folder again ('3'), then
// collects what is already there.
QChar ReenviaNFe(TIBTransaction* tr, const TChaveNFs& nf, const TMeiosEnvio& meios, QString* detalhe);
// The outcome the office learned elsewhere, signed by a supervisor:
// authorised ('2') or not authorised ('5').
QChar RegistraDesfechoInformado(TIBTransaction* tr, const TChaveNFs& nf, bool autorizada);
