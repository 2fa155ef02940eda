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
// The branch's last number advances in the transaction that records '1' or
// '3'; only a row still at '0', or one the signing program rejected, is
// deleted, and only a '0' row's number is taken again.
#include "purchasing/NFeDevolucao.h"
#include <QDate>
#include <QString>
#include <QTime>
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

// The emission date-time as the layout writes it, with the offset of the
// issuer's state at that moment ("2024-03-05T10:20:30-03:00").
QString DataHoraEmissaoNFe(const QDate& data, const QTime& hora, const QString& uf);

// A return invoice numbered and stored (status '0').
struct TNFeNumerada {
  TIdentificacaoNFe Id;
  QDate Data;  // the server's date
  QString Xml;
};

// Takes the next number of the branch's environment, builds the document and
// inserts its NFS row, all in `tr`, committed at the end; on any error rolls
// back and raises again (nothing is taken then).
TNFeNumerada NumeraEGravaNFe(TIBTransaction* tr, const TFilialNFe& filial, const TNotaDevolucao& nota,
                             const QString& codigoUf);

// The row's key in NFS.
struct TChaveNFs {
  QString Cnpj;
  int Serie = 0;
  int Numero = 0;
};

// Status '1', and the branch's last number advanced, in one transaction.
void RegistraEnvioWebService(TIBTransaction* tr, int filial, bool homologacao, const TChaveNFs& nf);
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
// Deletes the row.
void ExcluiNFs(TIBTransaction* tr, const TChaveNFs& nf);
