#pragma once
// Handing a stored return invoice to the branch's NF-e integration, '1' the
// maker's web service (WebServiceNFe.h) or '2' the signing program's folders
// (PastasAssinador.h), and settling from the issued-invoice list the numbers
// whose fate was not recorded.
#include "purchasing/NumeracaoNFe.h"
#include "purchasing/PastasAssinador.h"
#include "purchasing/WebServiceNFe.h"
#include <optional>
#include <QByteArray>
#include <QString>
#include <functional>

class TIBDatabase;
class TIBTransaction;
class TIdHTTP;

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
