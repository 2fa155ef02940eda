#pragma once
// The issuer's signature of an NF-e file, checked by libxml2 and xmlsec over
// the very bytes that are read. The Signature beside infNFe (NFe/Signature)
// must have one reference, to that infNFe by its Id, made with the NF-e's
// own algorithms (enveloped, canonical XML 1.0, SHA-1, RSA-SHA1); the digest
// of the infNFe read must be its DigestValue, and its SignatureValue must
// verify with the certificate it carries (X509Data). The certificate's chain
// is not followed: the program keeps no authority's roots, and the
// certificate of a purchase of last year may have expired since.
#include <QByteArray>
#include <QString>

// libxml2 and xmlsec set up once for the program's life (the tests' signing
// shares it).
void IniciaAssinaturaXml();

// The signature that verified: the Id it signs and its DigestValue (base64,
// without blanks), the digest the authority's receipt repeats as digVal.
struct TAssinaturaNFe {
  QString Id;
  QString Resumo;
};

// Raises ENFeEntrada (TFalhaNFe::Assinatura) naming what does not match.
TAssinaturaNFe ConfereAssinaturaNFe(const QByteArray& documento);
