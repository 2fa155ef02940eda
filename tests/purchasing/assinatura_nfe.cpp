/*
 * Signs NF-e documents in the tests with libxml2 and xmlsec, checks them against the NF-e schema
 * and verifies signatures. `le` parses text into a tree, `marcaId` registers infNFe's Id so the
 * "#Id" reference resolves, and `assina` builds an enveloped signature template in place and fills
 * it with a throwaway key and certificate from `certificado`. `texto` serialises the tree back to
 * UTF-8. Each public entry point calls `iniciaXmlsec` before any other work. `certificado` keeps
 * one key per holder for the whole process, so `AssinaturaConfere` checks against the same default
 * certificate that `AssinaNFe` signed with.
 */
#include "assinatura_nfe.h"

#include "TestDatabase.h"
#include "purchasing/AssinaturaNFe.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/objects.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <QRegularExpression>
#include <map>
#include <memory>

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

void iniciaXmlsec() { IniciaAssinaturaXml(); }

// Runs the PEM writer `escreve` into a memory BIO and copies what it wrote before the BIO is
// freed, because `dados` points into the BIO's own buffer.
QByteArray pem(const std::function<int(BIO*)>& escreve) {
  BIO* bio = BIO_new(BIO_s_mem());
  escreve(bio);
  char* dados = nullptr;
  const long n = BIO_get_mem_data(bio, &dados);
  QByteArray r(dados, static_cast<int>(n));
  BIO_free(bio);
  return r;
}

// The otherName `t` gives, as the subject alternative name of `x`.
void nomeAlternativo(X509* x, const TitularCertificado& t) {
  const QByteArray oid = t.Oid.toLatin1(), valor = t.Valor.toLatin1();
  ASN1_OCTET_STRING* texto = ASN1_OCTET_STRING_new();
  // The value goes in as an octet string, the form the header gives for `Valor`.
  ASN1_OCTET_STRING_set(texto, reinterpret_cast<const unsigned char*>(valor.constData()), valor.size());
  ASN1_TYPE* v = ASN1_TYPE_new();
  ASN1_TYPE_set(v, V_ASN1_OCTET_STRING, texto);
  GENERAL_NAME* nome = GENERAL_NAME_new();
  GENERAL_NAME_set0_othername(nome, OBJ_txt2obj(oid.constData(), 1), v);
  GENERAL_NAMES* nomes = sk_GENERAL_NAME_new_null();
  sk_GENERAL_NAME_push(nomes, nome);
  // The extension is encoded from `nomes` when it is added, so the stack can be freed right after.
  X509_add1_ext_i2d(x, NID_subject_alt_name, nomes, 0, X509V3_ADD_DEFAULT);
  GENERAL_NAMES_free(nomes);
}

// A key and a self-signed certificate made for this run only, one per holder.
struct Certificado {
  QByteArray Chave, Cert;
};
const Certificado& certificado(const TitularCertificado& titular = TitularCnpj(QStringLiteral("LOJA TESTE"),
                                                                                QStringLiteral("12345678000195"))) {
  // Keyed by common name, OID and value joined with newlines, so each distinct holder gets one
  // 2048-bit RSA key for the process; entries in a std::map don't move, so the returned reference
  // stays valid.
  static std::map<QString, Certificado> feitos;
  const QString chaveMapa = titular.NomeComum + QLatin1Char('\n') + titular.Oid + QLatin1Char('\n') + titular.Valor;
  if (auto i = feitos.find(chaveMapa); i != feitos.end()) return i->second;
  EVP_PKEY* chave = EVP_RSA_gen(2048);
  X509* x = X509_new();
  // Version value 2 means X.509 v3, which the subjectAltName extension needs.
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
  X509_gmtime_adj(X509_getm_notBefore(x), 0);
  // Valid from now for one day (86400 seconds).
  X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
  X509_set_pubkey(x, chave);
  X509_NAME* nome = X509_get_subject_name(x);
  const QByteArray cn = titular.NomeComum.toUtf8();
  X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, X(cn.constData()), -1, -1, 0);
  // Issuer equals subject and the certificate is signed with its own key just below, so it is
  // self-signed.
  X509_set_issuer_name(x, nome);
  if (!titular.Oid.isEmpty()) nomeAlternativo(x, titular);
  X509_sign(x, chave, EVP_sha256());
  Certificado r{pem([&](BIO* b) { return PEM_write_bio_PrivateKey(b, chave, nullptr, nullptr, 0, nullptr, nullptr); }),
                pem([&](BIO* b) { return PEM_write_bio_X509(b, x); })};
  X509_free(x);
  EVP_PKEY_free(chave);
  return feitos.emplace(chaveMapa, r).first->second;
}

using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;
Doc le(const QString& xml) {
  const QByteArray b = xml.toUtf8();
  // Parse errors are silenced and a failed parse yields a null pointer inside `Doc`, which callers
  // test with `!doc`.
  return Doc(xmlReadMemory(b.constData(), b.size(), "nfe.xml", nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING), &xmlFreeDoc);
}

// Returns the first child element named `nome`, ignoring namespaces; a null parent gives null, so
// calls can be chained without checks.
xmlNodePtr filho(xmlNodePtr pai, const char* nome) {
  for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X(nome))) return n;
  return nullptr;
}

// The Id of the infNFe in `nfe` is what the reference points at.
void marcaId(xmlDocPtr doc, xmlNodePtr nfe) {
  xmlNodePtr inf = filho(nfe, "infNFe");
  // Without a DTD libxml2 doesn't treat Id as an ID attribute, so it is registered by hand or the
  // reference "#..." could not be resolved.
  if (xmlAttrPtr id = inf ? xmlHasProp(inf, X("Id")) : nullptr) {
    xmlChar* valor = xmlNodeListGetString(doc, id->children, 1);
    xmlAddID(nullptr, doc, valor, id);
    xmlFree(valor);
  }
}
void marcaId(xmlDocPtr doc) { marcaId(doc, xmlDocGetRootElement(doc)); }

// The NFe of a purchase file, bare or inside nfeProc.
xmlNodePtr nfeDe(xmlDocPtr doc) {
  xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
  // For an nfeProc the NFe is its child; otherwise the root itself is taken as the NFe.
  return raiz && xmlStrEqual(raiz->name, X("nfeProc")) ? filho(raiz, "NFe") : raiz;
}

QString textoDe(xmlNodePtr n) {
  xmlChar* t = n ? xmlNodeGetContent(n) : nullptr;
  const QString r = t ? QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed() : QString();
  xmlFree(t);
  return r;
}

// The issuer's own certificate: its name without accents (as much as fits),
// and its CNPJ, or for a person the e-CPF's data (birth date, CPF, NIS).
TitularCertificado titularDoEmitente(xmlNodePtr nfe) {
  xmlNodePtr emitente = filho(filho(nfe, "infNFe"), "emit");
  // NFD splits accented letters into a base letter plus a combining mark, which the regex below
  // drops, so "Confecções" becomes "CONFECCOES".
  QString nome = textoDe(filho(emitente, "xNome")).normalized(QString::NormalizationForm_D).toUpper();
  nome = nome.remove(QRegularExpression(QStringLiteral("[^A-Z0-9 ]"))).simplified();
  while (nome.size() > 49) nome = nome.section(QLatin1Char(' '), 0, -2);  // the common name holds 64
  const QString cnpj = textoDe(filho(emitente, "CNPJ")), cpf = textoDe(filho(emitente, "CPF"));
  if (!cpf.isEmpty())
    return {nome + QLatin1Char(':') + cpf, QStringLiteral("2.16.76.1.3.1"), QStringLiteral("01011980") + cpf + QString(11, QLatin1Char('0'))};
  return TitularCnpj(nome, cnpj);
}

// Signs the infNFe of the element `nfe` with `c`, the signature added as its
// last child (or in place of the one it had); the signature's node, or null
// with the reason in `erro`.
xmlNodePtr assina(xmlDocPtr doc, xmlNodePtr nfe, const Certificado& c, QString* erro) {
  marcaId(doc, nfe);
  xmlChar* id = xmlGetProp(filho(nfe, "infNFe"), X("Id"));
  const QByteArray uri = "#" + QByteArray(reinterpret_cast<const char*>(id));
  xmlFree(id);
  // The signature uses inclusive C14N and RSA-SHA1; it goes into the tree before the reference is
  // added and signing runs, so the enveloped transform can find and exclude it.
  xmlNodePtr assinatura = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
  if (xmlNodePtr velha = filho(nfe, "Signature")) {  // a signature it had, replaced where it stood
    xmlReplaceNode(velha, assinatura);
    xmlFreeNode(velha);
  } else {
    xmlAddChild(nfe, assinatura);
  }
  // A SHA-1 reference to "#Id" with the enveloped transform and then C14N; KeyInfo gets an empty
  // X509Certificate that signing fills from the loaded certificate.
  xmlNodePtr ref = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr, X(uri.constData()), nullptr);
  xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
  xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId);
  xmlSecTmplX509DataAddCertificate(xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr)));

  std::unique_ptr<xmlSecDSigCtx, decltype(&xmlSecDSigCtxDestroy)> ctx(xmlSecDSigCtxCreate(nullptr), &xmlSecDSigCtxDestroy);
  ctx->signKey = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(c.Chave.constData()), c.Chave.size(),
                                              xmlSecKeyDataFormatPem, nullptr, nullptr, nullptr);
  if (!ctx->signKey ||
      xmlSecCryptoAppKeyCertLoadMemory(ctx->signKey, reinterpret_cast<const xmlSecByte*>(c.Cert.constData()), c.Cert.size(),
                                       xmlSecKeyDataFormatPem) < 0)
    return *erro = QStringLiteral("chave ou certificado não carregados"), nullptr;
  if (xmlSecDSigCtxSign(ctx.get(), assinatura) < 0) return *erro = QStringLiteral("assinatura falhou"), nullptr;
  return assinatura;
}

QString texto(xmlDocPtr doc) {
  xmlChar* saida = nullptr;
  int n = 0;
  // The dump includes the XML declaration with UTF-8 encoding.
  xmlDocDumpMemoryEnc(doc, &saida, &n, "UTF-8");
  const QString r = QString::fromUtf8(reinterpret_cast<const char*>(saida), n);
  xmlFree(saida);
  return r;
}

void coletaErro(void* destino, const xmlError* e) {
  // Each schema complaint is collected as "linha N: message", with the message trimmed.
  static_cast<QStringList*>(destino)->append(QStringLiteral("linha %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed()));
}

}  // namespace

QString AssinaNFe(const QString& xml, QString* erro) {
  iniciaXmlsec();
  Doc doc = le(xml);
  if (!doc) return *erro = QStringLiteral("documento ilegível"), QString();
  // The root element is signed as the NFe, always with the default shop certificate.
  if (!assina(doc.get(), xmlDocGetRootElement(doc.get()), certificado(), erro)) return {};
  return texto(doc.get());
}

TitularCertificado TitularCnpj(const QString& nome, const QString& cnpj) {
  return {nome + QLatin1Char(':') + cnpj, QStringLiteral("2.16.76.1.3.3"), cnpj};
}

QString AssinaCompra(const QString& xml) {
  iniciaXmlsec();
  Doc doc = le(xml);
  xmlNodePtr nfe = nfeDe(doc.get());
  // The document is parsed here only to read the issuer; the overload parses the text again and
  // signs that fresh copy.
  return filho(nfe, "infNFe") ? AssinaCompra(xml, titularDoEmitente(nfe)) : QString();
}

QString AssinaCompra(const QString& xml, const TitularCertificado& titular) {
  iniciaXmlsec();
  Doc doc = le(xml);
  xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  xmlNodePtr nfe = nfeDe(doc.get());
  xmlNodePtr inf = filho(nfe, "infNFe");
  // Nothing is signed without infNFe and its Id, and the result is then empty.
  if (!inf || !xmlHasProp(inf, X("Id"))) return {};
  QString erro;
  xmlNodePtr assinatura = assina(doc.get(), nfe, certificado(titular), &erro);
  // A failed signature aborts the whole test run instead of returning.
  if (!assinatura) qFatal("purchase file not signed: %s", qPrintable(erro));
  xmlNodePtr resumo = xmlSecFindNode(assinatura, xmlSecNodeDigestValue, xmlSecDSigNs);
  xmlChar* digest = xmlNodeGetContent(resumo);
  // Only an nfeProc has protNFe under its root, so for a bare NFe the receipt step is skipped and
  // the digest is only freed.
  if (xmlNodePtr inf = filho(filho(raiz, "protNFe"), "infProt")) {
    xmlNodePtr digVal = filho(inf, "digVal");
    if (!digVal) {
      // A new digVal takes infProt's namespace and goes just before cStat when cStat exists,
      // otherwise at the end of infProt.
      digVal = xmlNewDocNode(doc.get(), inf->ns, X("digVal"), nullptr);
      if (xmlNodePtr status = filho(inf, "cStat")) {
        xmlAddPrevSibling(status, digVal);
      } else {
        xmlAddChild(inf, digVal);
      }
    }
    xmlNodeSetContent(digVal, digest);
  }
  xmlFree(digest);
  return texto(doc.get());
}

QStringList ErrosEsquemaNFe(const QString& xml) {
  iniciaXmlsec();
  QStringList erros;
  Doc doc = le(xml);
  if (!doc) return {QStringLiteral("documento ilegível")};
  // The schema is read from the source tree on each call.
  const QByteArray caminho = (TestDatabase::SourceDir() + QStringLiteral("/tests/purchasing/xsd/nfe_v4.00.xsd")).toUtf8();
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(caminho.constData());
  xmlSchemaPtr esquema = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  if (!esquema) return {QStringLiteral("esquema não carregado: ") + QString::fromUtf8(caminho)};
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(esquema);
  xmlSchemaSetValidStructuredErrors(vc, reinterpret_cast<xmlStructuredErrorFunc>(&coletaErro), &erros);
  // libxml2 returns 0 for valid, more than 0 for invalid and less than 0 for an internal error;
  // "inválido" covers a failure that reported nothing.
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
  // The key is the public key of the default certificate, not the certificate carried in the
  // document's KeyInfo.
  ctx->signKey = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(c.Cert.constData()), c.Cert.size(),
                                              xmlSecKeyDataFormatCertPem, nullptr, nullptr, nullptr);
  // A verify call can succeed while the signature doesn't match, so the context status must also
  // be checked.
  return xmlSecDSigCtxVerify(ctx.get(), assinatura) >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
}
