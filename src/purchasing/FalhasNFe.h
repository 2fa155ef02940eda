#pragma once
// What the reading of an incoming NF-e file (NFeEntrada.h) and the check of
// its signature (AssinaturaNFe.h) refuse a file with: the kind of fault and
// the exception carrying the message to show. Apart from both, so that each
// raises it without including the other.
#include "rtl/SysUtils.h"
#include <QString>

// The NF-e's elements are in this namespace.
inline const QString EspacoNomesNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

enum class TFalhaNFe {
  Xml,        // not well-formed XML, a DTD, or the file cannot be read
  Estrutura,  // not an NF-e: no infNFe in the NF-e namespace
  Versao,     // a layout other than 4.00
  Elemento,   // a required element or value is missing or wrong
  Chave,      // the access key is not 44 digits, its check digit is wrong or it is not the invoice's
  Assinatura, // the issuer's signature is missing or does not verify
  Protocolo,  // the authority's receipt is not of this signed invoice, or there is more than one
  Cancelada,  // the authority's receipt says the issuer cancelled it
  NaoAutorizada,  // no authorised use: no receipt, or one with any status but 100 and 150 (denied, rejected)
};

// The reading refused the file; the message is the one to show.
class ENFeEntrada : public Exception {
public:
  ENFeEntrada(TFalhaNFe falha, const QString& mensagem) : Exception(mensagem), Falha(falha) {}
  QString ClassName() const override { return QStringLiteral("ENFeEntrada"); }
  TFalhaNFe Falha;
};

inline const QString MsgFormatoDesconhecido = QStringLiteral("Formato de Arquivo Desconhecido!");
inline const QString MsgSomenteVersao400 = QStringLiteral("Somente NFe Versão 4.00!");
