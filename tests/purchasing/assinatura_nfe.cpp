#include "assinatura_nfe.h"

#include "TestDatabase.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <memory>
#include <mutex>

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

void iniciaXmlsec() {
  static std::once_flag uma;
  std::call_once(uma, [] {
    xmlInitParser();
    xmlSecInit();
    xmlSecCryptoAppInit(nullptr);
    xmlSecCryptoInit();
  });
}

QByteArray pem(const std::function<int(BIO*)>& escreve) {
  BIO* bio = BIO_new(BIO_s_mem());
  escreve(bio);
  char* dados = nullptr;
  const long n = BIO_get_mem_data(bio, &dados);
  QByteArray r(dados, static_cast<int>(n));
  BIO_free(bio);
  return r;
}

// A key and a self-signed certificate made for this run only.
struct Certificado {
  QByteArray Chave, Cert;
};
const Certificado& certificado() {
  static const Certificado c = [] {
    EVP_PKEY* chave = EVP_RSA_gen(2048);
    X509* x = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), 0);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, chave);
    X509_NAME* nome = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, X("LOJA TESTE:12345678000195"), -1, -1, 0);
    X509_set_issuer_name(x, nome);
    X509_sign(x, chave, EVP_sha256());
    Certificado r{pem([&](BIO* b) { return PEM_write_bio_PrivateKey(b, chave, nullptr, nullptr, 0, nullptr, nullptr); }),
                  pem([&](BIO* b) { return PEM_write_bio_X509(b, x); })};
    X509_free(x);
    EVP_PKEY_free(chave);
    return r;
  }();
  return c;
}

using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;
Doc le(const QString& xml) {
  const QByteArray b = xml.toUtf8();
  return Doc(xmlReadMemory(b.constData(), b.size(), "nfe.xml", nullptr, XML_PARSE_NONET), &xmlFreeDoc);
}

xmlNodePtr filho(xmlNodePtr pai, const char* nome) {
  for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X(nome))) return n;
  return nullptr;
}

// The Id of infNFe is what the reference points at.
void marcaId(xmlDocPtr doc) {
  xmlNodePtr inf = filho(xmlDocGetRootElement(doc), "infNFe");
  if (xmlAttrPtr id = inf ? xmlHasProp(inf, X("Id")) : nullptr) {
    xmlChar* valor = xmlNodeListGetString(doc, id->children, 1);
    xmlAddID(nullptr, doc, valor, id);
    xmlFree(valor);
  }
}

QString texto(xmlDocPtr doc) {
  xmlChar* saida = nullptr;
  int n = 0;
  xmlDocDumpMemoryEnc(doc, &saida, &n, "UTF-8");
  const QString r = QString::fromUtf8(reinterpret_cast<const char*>(saida), n);
  xmlFree(saida);
  return r;
}

void coletaErro(void* destino, const xmlError* e) {
  static_cast<QStringList*>(destino)->append(QStringLiteral("linha %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed()));
}

}  // namespace

QString AssinaNFe(const QString& xml, QString* erro) {
  iniciaXmlsec();
  Doc doc = le(xml);
  if (!doc) return *erro = QStringLiteral("documento ilegível"), QString();
  marcaId(doc.get());
  xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
  xmlNodePtr inf = filho(raiz, "infNFe");
  const QByteArray uri = "#" + QByteArray(reinterpret_cast<const char*>(xmlGetProp(inf, X("Id"))));
  xmlNodePtr assinatura = xmlSecTmplSignatureCreate(doc.get(), xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
  xmlAddChild(raiz, assinatura);
  xmlNodePtr ref = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr, X(uri.constData()), nullptr);
  xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
  xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId);
  xmlSecTmplX509DataAddCertificate(xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr)));

  std::unique_ptr<xmlSecDSigCtx, decltype(&xmlSecDSigCtxDestroy)> ctx(xmlSecDSigCtxCreate(nullptr), &xmlSecDSigCtxDestroy);
  const Certificado& c = certificado();
  ctx->signKey = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(c.Chave.constData()), c.Chave.size(),
                                              xmlSecKeyDataFormatPem, nullptr, nullptr, nullptr);
  if (!ctx->signKey ||
      xmlSecCryptoAppKeyCertLoadMemory(ctx->signKey, reinterpret_cast<const xmlSecByte*>(c.Cert.constData()), c.Cert.size(),
                                       xmlSecKeyDataFormatPem) < 0)
    return *erro = QStringLiteral("chave ou certificado não carregados"), QString();
  if (xmlSecDSigCtxSign(ctx.get(), assinatura) < 0) return *erro = QStringLiteral("assinatura falhou"), QString();
  return texto(doc.get());
}

QStringList ErrosEsquemaNFe(const QString& xml) {
  iniciaXmlsec();
  QStringList erros;
  Doc doc = le(xml);
  if (!doc) return {QStringLiteral("documento ilegível")};
  const QByteArray caminho = (TestDatabase::SourceDir() + QStringLiteral("/tests/purchasing/xsd/nfe_v4.00.xsd")).toUtf8();
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(caminho.constData());
  xmlSchemaPtr esquema = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  if (!esquema) return {QStringLiteral("esquema não carregado: ") + QString::fromUtf8(caminho)};
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(esquema);
  xmlSchemaSetValidStructuredErrors(vc, reinterpret_cast<xmlStructuredErrorFunc>(&coletaErro), &erros);
  if (xmlSchemaValidateDoc(vc, doc.get()) != 0 && erros.isEmpty()) erros << QStringLiteral("inválido");
  xmlSchemaFreeValidCtxt(vc);
  xmlSchemaFree(esquema);
  return erros;
}

bool AssinaturaConfere(const QString& xmlAssinado) {
  iniciaXmlsec();
  Doc doc = le(xmlAssinado);
  if (!doc) return false;
  marcaId(doc.get());
  xmlNodePtr assinatura = xmlSecFindNode(xmlDocGetRootElement(doc.get()), xmlSecNodeSignature, xmlSecDSigNs);
  if (!assinatura) return false;
  std::unique_ptr<xmlSecDSigCtx, decltype(&xmlSecDSigCtxDestroy)> ctx(xmlSecDSigCtxCreate(nullptr), &xmlSecDSigCtxDestroy);
  const Certificado& c = certificado();
  ctx->signKey = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(c.Cert.constData()), c.Cert.size(),
                                              xmlSecKeyDataFormatCertPem, nullptr, nullptr, nullptr);
  return xmlSecDSigCtxVerify(ctx.get(), assinatura) >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
}
