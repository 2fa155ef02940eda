/*
 * Validates an XML document in memory against an XML Schema file with libxml2 and returns the
 * validator's complaints as a list. Each schema is parsed once, kept in a map guarded by a mutex,
 * and shared by later calls. During validation each libxml2 error passes through a callback, which
 * adds the line, the element's path and the message to the result. An unreadable document gives
 * one complaint instead of an exception; an unreadable schema raises Exception.
 */
#include "xml/EsquemaXml.h"
#include "rtl/SysUtils.h"

#include <QStringList>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <map>
#include <memory>
#include <mutex>

namespace {

// The mutex guards both the cache and the parse, so two threads asking for the same new file parse
// it only once.
std::mutex trava;

// Each schema file read once; a parsed schema is shared read-only by the
// validations.
xmlSchemaPtr esquemaDe(const QString& caminho) {
  // Cached schemas are never freed and live until the program ends.
  static std::map<QString, xmlSchemaPtr> lidos;
  const std::lock_guard<std::mutex> guarda(trava);
  if (auto i = lidos.find(caminho); i != lidos.end()) return i->second;
  const QByteArray nome = caminho.toLocal8Bit();
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(nome.constData());
  // The parser's own error output is silenced; a schema that fails to parse is reported only
  // through the Exception below.
  xmlSchemaSetParserStructuredErrors(pc, [](void*, xmlErrorPtr) {}, nullptr);
  xmlSchemaPtr esquema = pc ? xmlSchemaParse(pc) : nullptr;
  if (pc) xmlSchemaFreeParserCtxt(pc);
  if (!esquema) throw Exception(QStringLiteral("Esquema XML não pôde ser lido: %1").arg(caminho));
  lidos[caminho] = esquema;
  return esquema;
}

QString caminhoDe(const xmlNode* no) {
  QStringList partes;
  // The walk goes up the tree and stops at the document node, which is not an element.
  for (; no && no->type == XML_ELEMENT_NODE; no = no->parent) {
    QString parte = QString::fromUtf8(reinterpret_cast<const char*>(no->name));
    int posicao = 0, mesmos = 0;
    for (const xmlNode* irmao = no->parent ? no->parent->children : nullptr; irmao; irmao = irmao->next) {
      if (irmao->type != XML_ELEMENT_NODE || xmlStrcmp(irmao->name, no->name) != 0) continue;
      ++mesmos;
      // Positions count from 1, only among element siblings with the same name. For example, the
      // third of five det elements gives "det[3]", while a lone prod gets no index.
      if (irmao == no) posicao = mesmos;
    }
    if (mesmos > 1) parte += QStringLiteral("[%1]").arg(posicao);
    partes.prepend(parte);
  }
  return partes.join(QLatin1Char('/'));
}

void coleta(void* destino, const xmlError* e) {
  TErroEsquema erro;
  erro.Linha = e->line;
  erro.Mensagem = QString::fromUtf8(e->message).trimmed();
  // Path and element are filled in only when the error points at an element node.
  if (e->node && static_cast<const xmlNode*>(e->node)->type == XML_ELEMENT_NODE) {
    const auto* no = static_cast<const xmlNode*>(e->node);
    erro.Caminho = caminhoDe(no);
    erro.Elemento = QString::fromUtf8(reinterpret_cast<const char*>(no->name));
  }
  static_cast<std::vector<TErroEsquema>*>(destino)->push_back(erro);
}

}  // namespace

std::vector<TErroEsquema> ValidaEsquemaXml(const QByteArray& documento, const QString& esquema) {
  xmlSchemaPtr s = esquemaDe(esquema);
  std::vector<TErroEsquema> erros;
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(documento.constData(), int(documento.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR |
                                                                                    XML_PARSE_NOWARNING),
      &xmlFreeDoc);
  if (!doc) {
    erros.push_back({0, QString(), QString(), QStringLiteral("documento XML ilegível")});
    return erros;
  }
  std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> vc(xmlSchemaNewValidCtxt(s),
                                                                             &xmlSchemaFreeValidCtxt);
  xmlSchemaSetValidStructuredErrors(vc.get(), reinterpret_cast<xmlStructuredErrorFunc>(&coleta), &erros);
  // A failed validation that produced no message still yields one generic complaint, so the result
  // is empty only for a valid document.
  if (xmlSchemaValidateDoc(vc.get(), doc.get()) != 0 && erros.empty())
    erros.push_back({0, QString(), QString(), QStringLiteral("documento inválido")});
  return erros;
}
