#pragma once
// What the signing program does to a return invoice, done in the tests: the
// document signed (enveloped, RSA-SHA1, the certificate in KeyInfo) with a
// throwaway certificate the test makes, then checked against the NF-e 4.00
// schema kept in tests/purchasing/xsd.
#include <QString>
#include <QStringList>

// Whom a throwaway certificate names: the subject's common name and, unless
// `Oid` is empty, an otherName of the subject alternative name with `Valor`
// as its text (an octet string).
struct TitularCertificado {
  QString NomeComum, Oid, Valor;
};
// An e-CNPJ's holder: "NAME:CNPJ", and the CNPJ under 2.16.76.1.3.3.
TitularCertificado TitularCnpj(const QString& nome, const QString& cnpj);

// The signed document's text (signed by the shop, 12.345.678/0001-95); empty
// with the reason in `erro` when signing fails.
QString AssinaNFe(const QString& xml, QString* erro);
// A purchase file as its supplier signs it and the authority authorises it:
// the signature it had is dropped, its NFe is signed anew with a throwaway
// certificate of its issuer (an e-CNPJ naming emit/CNPJ, or an e-CPF naming
// emit/CPF) and, in an nfeProc, the receipt's digVal becomes the new digest.
// Empty for a text with no infNFe and Id to sign (not XML, not an NF-e).
QString AssinaCompra(const QString& xml);
// The same signed with the certificate of `titular`, whoever the issuer is.
QString AssinaCompra(const QString& xml, const TitularCertificado& titular);
// The schema's complaints about a document (none: it is valid).
QStringList ErrosEsquemaNFe(const QString& xml);
// True when the signature of a signed document verifies with its own certificate.
bool AssinaturaConfere(const QString& xmlAssinado);
