#pragma once
// What the signing program does to a return invoice, done in the tests: the
// document signed (enveloped, RSA-SHA1, the certificate in KeyInfo) with a
// throwaway certificate the test makes, then checked against the NF-e 4.00
// schema kept in tests/purchasing/xsd.
#include <QString>
#include <QStringList>

// The signed document's text; empty with the reason in `erro` when signing fails.
QString AssinaNFe(const QString& xml, QString* erro);
// The schema's complaints about a document (none: it is valid).
QStringList ErrosEsquemaNFe(const QString& xml);
// True when the signature of a signed document verifies with its own certificate.
bool AssinaturaConfere(const QString& xmlAssinado);
