#include "purchasing/AssinaturaNFe.h"
#include "purchasing/NFeEntrada.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keysmngr.h>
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
  if (id.isEmpty() || ContaFilhos(info, "Reference", xmlSecDSigNs) != 1 || uri != QLatin1Char('#') + id)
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
  return {id, resumo};
}
