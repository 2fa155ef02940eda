#include "purchasing/AssinaturaNFe.h"
#include "purchasing/FalhasNFe.h"
#include "purchasing/NumeracaoNFe.h"
#include "shared/Exportacao.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/objects.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <QRegularExpression>
#include <memory>
#include <mutex>

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

QString Texto(const xmlChar* s) { return QString::fromUtf8(reinterpret_cast<const char*>(s)); }

// An attribute's or an element's text, freed here.
QString Valor(xmlChar* s) {
  const QString t = s ? Texto(s) : QString();
  xmlFree(s);
  return t;
}

const QByteArray NsNFe = EspacoNomesNFe.toUtf8();

xmlNodePtr Filho(xmlNodePtr pai, const char* nome, const xmlChar* ns) {
  for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X(nome)) && n->ns && xmlStrEqual(n->ns->href, ns)) return n;
  return nullptr;
}

int ContaFilhos(xmlNodePtr pai, const char* nome, const xmlChar* ns) {
  int k = 0;
  for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X(nome)) && n->ns && xmlStrEqual(n->ns->href, ns)) ++k;
  return k;
}

[[noreturn]] void Recusa(const QString& motivo) {
  throw ENFeEntrada(TFalhaNFe::Assinatura,
                    QStringLiteral("Assinatura digital da NF-e não confere: %1\n\nSó se aceita a NF-e como o emitente "
                                   "a assinou.")
                        .arg(motivo));
}

// The NFe element (the document element or nfeProc's) in the NF-e namespace.
xmlNodePtr AchaNFe(xmlDocPtr doc) {
  xmlNodePtr raiz = xmlDocGetRootElement(doc);
  const xmlChar* ns = X(NsNFe.constData());
  if (!raiz || !raiz->ns || !xmlStrEqual(raiz->ns->href, ns)) return nullptr;
  if (xmlStrEqual(raiz->name, X("NFe"))) return raiz;
  return xmlStrEqual(raiz->name, X("nfeProc")) ? Filho(raiz, "NFe", ns) : nullptr;
}

using Documento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;
using Contexto = std::unique_ptr<xmlSecDSigCtx, decltype(&xmlSecDSigCtxDestroy)>;
using Chaveiro = std::unique_ptr<xmlSecKeysMngr, decltype(&xmlSecKeysMngrDestroy)>;

// Only what the NF-e's signature uses: a reference inside the document,
// enveloped and canonical XML 1.0, SHA-1 and RSA-SHA1, the key from the
// certificate, taken as it is.
void Restringe(xmlSecDSigCtxPtr ctx) {
  ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
  ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
  xmlSecPtrListAdd(&ctx->keyInfoReadCtx.enabledKeyData, const_cast<void*>(static_cast<const void*>(xmlSecKeyDataX509Id)));
  for (xmlSecTransformId t : {xmlSecTransformEnvelopedId, xmlSecTransformInclC14NId, xmlSecTransformSha1Id})
    xmlSecDSigCtxEnableReferenceTransform(ctx, t);
  for (xmlSecTransformId t : {xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id})
    xmlSecDSigCtxEnableSignatureTransform(ctx, t);
}

bool ReferenciaFalhou(xmlSecDSigCtxPtr ctx) {
  const xmlSecSize n = xmlSecPtrListGetSize(&ctx->signedInfoReferences);
  for (xmlSecSize i = 0; i < n; ++i) {
    auto* ref = static_cast<xmlSecDSigReferenceCtxPtr>(xmlSecPtrListGetItem(&ctx->signedInfoReferences, i));
    if (ref && ref->status == xmlSecDSigStatusInvalid) return true;
  }
  return false;
}

// The keys manager every check uses, made once: making one loads the
// system's store of trusted certificates, which costs far more than a check
// (the key comes from the file's own certificate, whose chain is not
// verified). Null when it could not be made.
xmlSecKeysMngrPtr ChaveiroDaConferencia() {
  static const Chaveiro chaveiro = [] {
    Chaveiro c(xmlSecKeysMngrCreate(), &xmlSecKeysMngrDestroy);
    if (c && xmlSecCryptoAppDefaultKeysMngrInit(c.get()) < 0) c.reset();
    return c;
  }();
  return chaveiro.get();
}

// A CNPJ (14 digits) or a CPF (11).
bool NumeroDoTitular(const QString& t) { return (t.size() == 14 || t.size() == 11) && SoDigitos(t) == t; }

QString DocumentoFormatado(const QString& d) {
  if (d.size() == 14) return QStringLiteral("CNPJ ") + CnpjFormatado(d);
  return QStringLiteral("CPF %1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
}

// The two check digits of a CNPJ's first twelve: modulo 11, weights 2 to 9
// from the right and over again.
QString DigitosCnpj(const QString& doze) {
  QString cnpj = doze;
  for (int k = 0; k < 2; ++k) {
    int soma = 0, peso = 2;
    for (int i = static_cast<int>(cnpj.size()) - 1; i >= 0; --i) {
      soma += cnpj[i].digitValue() * peso;
      peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    cnpj += QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
  }
  return cnpj.right(2);
}

// The holder's number after the last ":" of the subject's common name
// ("NAME:CNPJ", "NAME:CPF").
void NomesComuns(X509* cert, QStringList& documentos) {
  X509_NAME* nome = X509_get_subject_name(cert);
  for (int i = -1; (i = X509_NAME_get_index_by_NID(nome, NID_commonName, i)) >= 0;) {
    unsigned char* utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i)));
    if (n < 0) continue;
    const QString cn = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n);
    OPENSSL_free(utf8);
    const QString numero = cn.section(QLatin1Char(':'), -1).trimmed();
    if (cn.contains(QLatin1Char(':')) && NumeroDoTitular(numero)) documentos << numero;
  }
}

// The holder's number in the subject alternative name: an e-CNPJ's otherName
// 2.16.76.1.3.3 is the CNPJ; an e-CPF's 2.16.76.1.3.1 is the birth date (8
// digits) followed by the CPF. (An e-CNPJ's 2.16.76.1.3.4 names the person
// answering for it, not its holder.)
void NomesAlternativos(X509* cert, QStringList& documentos) {
  auto* nomes = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
  for (int i = 0; i < sk_GENERAL_NAME_num(nomes); ++i) {
    const GENERAL_NAME* g = sk_GENERAL_NAME_value(nomes, i);
    const ASN1_TYPE* v = g->type == GEN_OTHERNAME ? g->d.otherName->value : nullptr;
    if (!v || (v->type != V_ASN1_OCTET_STRING && v->type != V_ASN1_UTF8STRING && v->type != V_ASN1_PRINTABLESTRING &&
               v->type != V_ASN1_IA5STRING && v->type != V_ASN1_VISIBLESTRING))
      continue;
    char oid[64] = {};
    OBJ_obj2txt(oid, sizeof oid, g->d.otherName->type_id, 1);
    const QString texto = QString::fromLatin1(reinterpret_cast<const char*>(ASN1_STRING_get0_data(v->value.asn1_string)),
                                              ASN1_STRING_length(v->value.asn1_string));
    QString numero;
    if (qstrcmp(oid, "2.16.76.1.3.3") == 0) numero = texto.trimmed();
    if (qstrcmp(oid, "2.16.76.1.3.1") == 0) numero = texto.mid(8, 11);
    if (NumeroDoTitular(numero)) documentos << numero;
  }
  GENERAL_NAMES_free(nomes);
}

// The holder of the certificate whose key verified the signature: named at
// least once, and never as two different holders.
QString TitularDoCertificado(xmlSecDSigCtxPtr ctx) {
  xmlSecKeyDataPtr dados = ctx->signKey ? xmlSecKeyGetData(ctx->signKey, xmlSecOpenSSLKeyDataX509Id) : nullptr;
  X509* cert = dados ? xmlSecOpenSSLKeyDataX509GetKeyCert(dados) : nullptr;
  if (!cert) Recusa(QStringLiteral("o certificado que a assinou não pôde ser lido."));
  QStringList documentos;
  NomesComuns(cert, documentos);
  NomesAlternativos(cert, documentos);
  documentos.removeDuplicates();
  if (documentos.isEmpty())
    Recusa(QStringLiteral("o certificado que a assinou não diz de quem é: nem o nome do titular (\"NOME:CNPJ\") nem o "
                          "nome alternativo (2.16.76.1.3.3) trazem o CNPJ."));
  if (documentos.size() > 1)
    Recusa(QStringLiteral("o certificado que a assinou nomeia dois titulares, o %1 e o %2: o nome do titular e o nome "
                          "alternativo divergem.")
               .arg(DocumentoFormatado(documentos[0]), DocumentoFormatado(documentos[1])));
  return documentos[0];
}

}  // namespace

void IniciaAssinaturaXml() {
  static std::once_flag uma;
  std::call_once(uma, [] {
    xmlInitParser();
    xmlSecInit();
    xmlSecCryptoAppInit(nullptr);
    xmlSecCryptoInit();
    // A hostile file is told to the clerk in Portuguese, not on the console.
    xmlSecErrorsDefaultCallbackEnableOutput(0);
  });
}

TAssinaturaNFe ConfereAssinaturaNFe(const QByteArray& documento) {
  IniciaAssinaturaXml();
  Documento doc(xmlReadMemory(documento.constData(), documento.size(), "nfe.xml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                &xmlFreeDoc);
  if (!doc || doc->intSubset || doc->extSubset) Recusa(QStringLiteral("o arquivo não pôde ser lido para a conferência."));
  const xmlChar* ns = X(NsNFe.constData());
  xmlNodePtr nfe = AchaNFe(doc.get());
  xmlNodePtr inf = Filho(nfe, "infNFe", ns);
  if (!inf) Recusa(QStringLiteral("o arquivo não traz o elemento <infNFe> da NF-e."));
  xmlNodePtr assinatura = Filho(nfe, "Signature", xmlSecDSigNs);
  if (!assinatura) Recusa(QStringLiteral("o arquivo não traz a assinatura do emitente (<Signature> depois de <infNFe>)."));

  // The one reference must point at the infNFe read, and the Id is known
  // only there: no other element can be what was signed.
  xmlAttrPtr atributo = xmlHasProp(inf, X("Id"));
  const QString id = atributo ? Valor(xmlNodeListGetString(doc.get(), atributo->children, 1)) : QString();
  xmlNodePtr info = xmlSecFindChild(assinatura, xmlSecNodeSignedInfo, xmlSecDSigNs);
  xmlNodePtr ref = xmlSecFindChild(info, xmlSecNodeReference, xmlSecDSigNs);
  const QString uri = ref ? Valor(xmlGetProp(ref, X("URI"))) : QString();
  if (const int referencias = ContaFilhos(info, "Reference", xmlSecDSigNs); referencias != 1)
    Recusa(QStringLiteral("a assinatura deve ter exatamente uma referência (<Reference>), ao <infNFe> da NF-e "
                          "(\"#%1\"), e tem %2.")
               .arg(id)
               .arg(referencias));
  if (id.isEmpty() || uri != QLatin1Char('#') + id)
    Recusa(QStringLiteral("a assinatura se refere a \"%1\", e não ao <infNFe> da NF-e (\"#%2\").").arg(uri, id));
  const QByteArray idUtf8 = id.toUtf8();
  xmlAddID(nullptr, doc.get(), X(idUtf8.constData()), atributo);
  xmlNodePtr x509 = xmlSecFindNode(assinatura, xmlSecNodeX509Certificate, xmlSecDSigNs);
  if (!x509 || Valor(xmlNodeGetContent(x509)).trimmed().isEmpty())
    Recusa(QStringLiteral("a assinatura não traz o certificado do emitente (<X509Certificate>)."));

  xmlSecKeysMngrPtr chaveiro = ChaveiroDaConferencia();
  if (!chaveiro)
    throw ENFeEntrada(TFalhaNFe::Assinatura, QStringLiteral("Não foi possível preparar a conferência da assinatura digital."));
  Contexto ctx(xmlSecDSigCtxCreate(chaveiro), &xmlSecDSigCtxDestroy);
  Restringe(ctx.get());
  const bool conferiu = xmlSecDSigCtxVerify(ctx.get(), assinatura) >= 0;
  if (ReferenciaFalhou(ctx.get()))
    Recusa(QStringLiteral("o conteúdo de <infNFe> não confere com o resumo assinado (<DigestValue>): o arquivo foi "
                          "alterado depois de assinado."));
  if (!conferiu)
    Recusa(QStringLiteral("a assinatura não segue o padrão da NF-e (algoritmos, transformações ou certificado "
                          "ilegíveis)."));
  if (ctx->status != xmlSecDSigStatusSucceeded)
    Recusa(QStringLiteral("o valor da assinatura (<SignatureValue>) não confere com o certificado que o arquivo traz."));
  QString resumo = Valor(xmlNodeGetContent(xmlSecFindChild(ref, xmlSecNodeDigestValue, xmlSecDSigNs)));
  resumo.remove(QRegularExpression(QStringLiteral("\\s")));
  return {id, resumo, TitularDoCertificado(ctx.get())};
}

void ConfereSignatario(const TAssinaturaNFe& assinatura, const QString& documento) {
  const bool cnpj = documento.size() == 14;
  const QString& titular = assinatura.Titular;
  if (cnpj ? titular.size() == 14 && titular.left(8) == documento.left(8) : titular == documento) {
    // The same base with wrong check digits names no branch of the issuer.
    if (cnpj && DigitosCnpj(titular.left(12)) != titular.right(2))
      Recusa(QStringLiteral("o certificado que a assinou traz o CNPJ %1, cujos dígitos verificadores não conferem "
                            "(pelos doze primeiros seriam %2): não é o CNPJ de um estabelecimento do emitente.")
                 .arg(CnpjFormatado(titular), DigitosCnpj(titular.left(12))));
    return;
  }
  Recusa(QStringLiteral("o certificado que a assinou é do %1, e o emitente da NF-e é o %2 (<emit/%3>): %4")
             .arg(DocumentoFormatado(titular), DocumentoFormatado(documento),
                  cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF"),
                  cnpj ? QStringLiteral("só assina pelo emitente o certificado de um CNPJ de mesma raiz (os oito "
                                        "primeiros dígitos).")
                       : QStringLiteral("só assina pelo emitente o certificado desse CPF.")));
}
