#pragma once
// Numbering of the return invoices per branch and NF-e environment, their
// access key, and the NFS row that follows each invoice.
//
// A number is taken inside one transaction that locks the branch's row
// (advancing its invoice sequence) and inserts the NFS row before it
// commits, so two stations finishing at once never get the same number: the
// second waits for the first and then sees its row. The number is the first
// above both the branch's last number and every NFS row of the series.
//
// NFS.STATUS_SEFAZ:
//   '0' stored, not handed to the web service or the signing program yet
//   '1' taken by the web service
//   '2' authorised through the signing program (signed and final texts kept)
//   '3' in the signing program's sending folder, no answer read yet
//   '4' the request reached the web service (or may have) but no answer said
//       it was taken: late, cut short, an error page; kept with its number
//       until its fate is known
//   '5' the authority's receipt for this key refuses it (a denial or a
//       rejection): kept with the receipt, its number used
// The state that says where the document went is recorded before it
// leaves ('4' before the request, '3' before the file is handed over), so a
// program killed on the way leaves a row that claims at least what
// happened. The branch's last number advances once the document has left
// (or may have); a row whose document never left is deleted and its number
// taken again, one the signing program rejected is deleted with its number
// used. The issued-invoice list settles the rows left at '0', '1', '3' or
// '4' (TransmissaoNFe.h), each settling leaving the number used.
//
// The recordings of a sending retry when another station holds the
// branch's row, as the numbering does: a sent invoice is always recorded.
#include "purchasing/NFeDevolucao.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

class TIBDatabase;
class TIBTransaction;

// The NF-e settings of a branch (FILIAIS).
struct TFilialNFe {
  int Codigo = 0;
  QString Ambiente;     // "P" production, "H" homologation
  QString Integracao;   // "1" web service, "2" signing program
  int SerieProducao = 0, UltimoProducao = 0;
  int SerieHomologacao = 0, UltimoHomologacao = 0;
  bool Homologacao() const { return Ambiente == QLatin1String("H"); }
  int Serie() const { return Homologacao() ? SerieHomologacao : SerieProducao; }
};

// "12345678000195" as FILIAIS keeps it: "12.345.678/0001-95".
QString CnpjFormatado(const QString& cnpj);

// The branch whose CNPJ is `cnpjFormatado`; none when there is no such branch.
std::optional<TFilialNFe> LeFilialNFe(TIBDatabase* banco, const QString& cnpjFormatado);

// The IBGE code of a state ("35" for SP); empty when UFS does not have it.
QString CodigoUfIbge(TIBDatabase* banco, const QString& uf);

// The 44 digits: state, yymm, CNPJ, model 55, series, number, emission type 1,
// cNF and the check digit. Raises EConvertError when a part is not digits.
QString ChaveAcessoNFe(const QString& codigoUf, const QDate& data, const QString& cnpj, int serie, int numero,
                       const QString& codigoNumerico);

// An instant as the clock of the issuer's state shows it (its capital's time
// zone), whatever zone the server or this station runs in.
QDateTime HoraNoEstado(const QDateTime& instante, const QString& uf);
// The emission date-time as the layout writes it: the instant in the
// issuer's state with that state's offset ("2024-03-05T10:20:30-03:00").
QString DataHoraEmissaoNFe(const QDateTime& instante, const QString& uf);

// cNF: a random eight-digit code, drawn again while it would equal the
// invoice number or be one digit repeated or the digits in a row. `sorteio` gives the random numbers (the system's generator
// when empty).
QString CodigoNumericoNFe(int numero, const std::function<quint32()>& sorteio = {});

// The identification of the invoice `numero` of `serie` in the branch's
// environment, emitted at `instante` (the key dated in the issuer's state),
// cNF drawn anew. The key holds a series of three digits and a number of
// nine: a series above 999, or a number above 999.999.999 (the series used
// up), raises Exception telling the clerk to give the branch a new series.
TIdentificacaoNFe IdentificacaoNFe(const TNotaDevolucao& nota, int serie, qint64 numero, bool homologacao,
                                   const QString& codigoUf, const QDateTime& instante);

// A return invoice numbered and stored (status '0').
struct TNFeNumerada {
  QString Cnpj;  // the issuer's 14 digits
  TIdentificacaoNFe Id;
  QDate Data;  // the emission date in the issuer's state
  QString Xml;
};

// Takes the next number of the branch's environment, builds the document and
// inserts its NFS row, all in `tr`, committed at the end; on any error rolls
// back and raises again (nothing is taken then). The emission instant is the
// clock's, expressed in the issuer's state; cNF is drawn anew.
TNFeNumerada NumeraEGravaNFe(TIBTransaction* tr, const TFilialNFe& filial, const TNotaDevolucao& nota,
                             const QString& codigoUf);

// The row's key in NFS.
struct TChaveNFs {
  QString Cnpj;
  int Serie = 0;
  int Numero = 0;
};

// The state that says where the document is going ('4' the web service,
// '3' the signing program), with the key and cNF, recorded before it leaves;
// the last number is not advanced yet.
void RegistraSaidaNFe(TIBTransaction* tr, const TChaveNFs& nf, QChar status, const QString& chave,
                      const QString& codigoNumerico);
// The number of the row kept as used: the last number of the branch's
// environment whose series it is advances to it.
void MantemNumeroUsado(TIBTransaction* tr, const TChaveNFs& nf);

// Status '1' (taken) or '4' (fate unknown), and the branch's last number
// advanced, in one transaction.
void RegistraEnvioWebService(TIBTransaction* tr, int filial, bool homologacao, const TChaveNFs& nf,
                             QChar status = QLatin1Char('1'));
// Status '3' with the key, cNF and the last number advanced, in one transaction.
void RegistraEnvioAssinador(TIBTransaction* tr, int filial, bool homologacao, const TChaveNFs& nf,
                            const QString& chave, const QString& codigoNumerico);

struct TAutorizacaoNFe {
  QString XmlAssinado, XmlFinal;  // the files' texts as they stand
  QString CodigoNumerico;
  int Lote = 0;
  QString Protocolo;
  QString Chave;
};
// Status '2' with the authorised texts.
void RegistraAutorizacao(TIBTransaction* tr, const TChaveNFs& nf, const TAutorizacaoNFe& a);

// A receipt that does not authorise the invoice: its status and reason, and
// the receipt's text as it came.
struct TRecusaNFe {
  QString Status, Motivo, Protocolo;
  QString Recibo;
  QString CodigoNumerico;
  int Lote = 0;
  QString Chave;
  QString Descricao() const { return Status + QStringLiteral(" - ") + Motivo; }
};
// Status '5' with the receipt (its status and reason) and its protocol.
void RegistraRecusa(TIBTransaction* tr, const TChaveNFs& nf, const TRecusaNFe& r);
// Only the state: an outcome the office learned elsewhere.
void RegistraStatusNFe(TIBTransaction* tr, const TChaveNFs& nf, QChar status);
// Deletes the row.
void ExcluiNFs(TIBTransaction* tr, const TChaveNFs& nf);
