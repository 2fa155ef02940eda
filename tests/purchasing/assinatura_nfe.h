#pragma once
// What the signing program does to a return invoice, done in the tests: the
// document signed (enveloped, RSA-SHA1, the certificate in KeyInfo) with a
// throwaway certificate the test makes, then checked against the NF-e 4.00
// schema kept in tests/purchasing/xsd.
#include <QString>
#include <QStringList>

// The signed document's text; empty with the reason in `erro` when signing fails.
QString AssinaNFe(const QString& xml, QString* erro);
// A purchase file as its supplier signs it and the authority authorises it:
// the signature it had is dropped, its NFe is signed anew with the supplier's
// throwaway certificate and, in an nfeProc, the receipt's digVal becomes
// the new digest. Empty for a text with no infNFe and Id to sign (not XML,
// not an NF-e).
QString AssinaCompra(const QString& xml);
// The schema's complaints about a document (none: it is valid).
QStringList ErrosEsquemaNFe(const QString& xml);
// True when the signature of a signed document verifies with its own certificate.
bool AssinaturaConfere(const QString& xmlAssinado);
