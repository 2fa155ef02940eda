#pragma once
// The issuer's signature of an NF-e file, checked by libxml2 and xmlsec over
// the very bytes that are read. The Signature beside infNFe (NFe/Signature)
// must have one reference, to that infNFe by its Id, made with the NF-e's
// own algorithms (enveloped, canonical XML 1.0, SHA-1, RSA-SHA1); the digest
// of the infNFe read must be its DigestValue, and its SignatureValue must
// verify with the certificate it carries (X509Data). That certificate must
// name its holder (ConfereSignatario ties the holder to the issuer). The
// certificate's chain is not followed: the program keeps no authority's
// roots, and the certificate of a purchase of last year may have expired since.
#include "purchasing/FalhasNFe.h"
#include <QByteArray>
#include <QString>

// libxml2 and xmlsec set up once for the program's life (the tests' signing
// shares it).
void IniciaAssinaturaXml();

// The signature that verified: the Id it signs, its DigestValue (base64,
// without blanks), the digest the authority's receipt repeats as digVal, and
// the holder of the certificate that signed, the CNPJ (14 digits) of an
// e-CNPJ or the CPF (11) of an e-CPF.
struct TAssinaturaNFe {
  QString Id;
  QString Resumo;
  QString Titular;
};

// Raises ENFeEntrada (TFalhaNFe::Assinatura) naming what does not match. The
// certificate names its holder in the subject's common name ("NAME:CNPJ")
// and in the subject alternative name (otherName 2.16.76.1.3.3 the CNPJ,
// 2.16.76.1.3.1 the birth date followed by the CPF); one of them at least
// must be there, and where both are they must name the same holder.
TAssinaturaNFe ConfereAssinaturaNFe(const QByteArray& documento);

// The signer must be the issuer (`documento`, emit/CNPJ or emit/CPF): a
// certificate of the same CNPJ base (its first eight digits: any branch of
// the company) whose check digits are right, or of the same CPF. Raises
// ENFeEntrada (TFalhaNFe::Assinatura) naming both, or the CNPJ whose check
// digits are wrong.
void ConfereSignatario(const TAssinaturaNFe& assinatura, const QString& documento);
