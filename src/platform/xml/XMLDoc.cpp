#include "xml/XMLDoc.h"
#include <QFile>
#include <QXmlStreamReader>

TXMLNode::TXMLNode(TNodeType tipo, QString nome, QString nomeLocal, QString espacoNomes)
    : tipo_(tipo), nome_(std::move(nome)), nomeLocal_(std::move(nomeLocal)), espacoNomes_(std::move(espacoNomes)) {
  if (nomeLocal_.isEmpty()) nomeLocal_ = nome_;
}

QString TXMLNode::Text() const {
  if (tipo_ != ntElement) return valor_;
  QString t;
  for (const auto& f : filhos_)
    if (f->tipo_ == ntText) t += f->valor_;
  return t;
}

bool TXMLNode::IsTextElement() const {
  return tipo_ == ntElement && filhos_.size() == 1 && filhos_.front()->tipo_ == ntText;
}

bool TXMLNode::HasAttribute(const QString& nome) const {
  for (const auto& [n, v] : atributos_)
    if (n == nome) return true;
  return false;
}

QString TXMLNode::Attribute(const QString& nome) const {
  for (const auto& [n, v] : atributos_)
    if (n == nome) return v;
  return {};
}

void TXMLNode::SetAttribute(const QString& nome, const QString& valor) {
  for (auto& [n, v] : atributos_)
    if (n == nome) {
      v = valor;
      return;
    }
  atributos_.emplace_back(nome, valor);
}

TXMLNode* TXMLNode::ChildElement(const QString& nomeLocal, const QString& espacoNomes) const {
  for (const auto& f : filhos_)
    if (f->tipo_ == ntElement && f->nomeLocal_ == nomeLocal && (espacoNomes.isEmpty() || f->espacoNomes_ == espacoNomes))
      return f.get();
  return nullptr;
}

TXMLNode* TXMLNode::FirstChildElement() const {
  for (const auto& f : filhos_)
    if (f->tipo_ == ntElement) return f.get();
  return nullptr;
}

TXMLNode* TXMLNode::NextSibling() const {
  if (!pai_ || posicao_ + 1 >= pai_->ChildCount()) return nullptr;
  return pai_->Child(posicao_ + 1);
}

TXMLNode* TXMLNode::NextSiblingElement() const {
  for (TXMLNode* n = NextSibling(); n; n = n->NextSibling())
    if (n->tipo_ == ntElement) return n;
  return nullptr;
}

TXMLNode* TXMLNode::AppendChild(std::unique_ptr<TXMLNode> no) {
  no->pai_ = this;
  no->posicao_ = ChildCount();
  filhos_.push_back(std::move(no));
  return filhos_.back().get();
}

TXMLDocument::TXMLDocument(TComponent* owner) : TComponent(owner) {}
TXMLDocument::~TXMLDocument() = default;

void TXMLDocument::Clear() { raiz_.reset(); }

TXMLNode* TXMLDocument::DocumentElement() const { return raiz_ ? raiz_->FirstChildElement() : nullptr; }

void TXMLDocument::LoadFromFile(const QString& arquivo) {
  Clear();
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, f.errorString()));
  LoadFromXML(f.readAll());
}

namespace {

[[noreturn]] void Falha(const QXmlStreamReader& r, const QString& motivo) {
  throw EXMLDocError(QStringLiteral("Arquivo XML inválido (linha %1, coluna %2): %3")
                         .arg(r.lineNumber())
                         .arg(r.columnNumber())
                         .arg(motivo));
}

}  // namespace

void TXMLDocument::LoadFromXML(const QByteArray& xml) {
  Clear();
  auto doc = std::make_unique<TXMLNode>(ntElement, QStringLiteral("#document"));
  QXmlStreamReader r(xml);
  r.setNamespaceProcessing(true);
  TXMLNode* atual = doc.get();
  while (!r.atEnd()) {
    switch (r.readNext()) {
      case QXmlStreamReader::DTD:
        // NF-e and the signing program's answers never carry one; refusing it
        // keeps entity expansion and outside fetches out of the program.
        Falha(r, QStringLiteral("declaração de DTD não é aceita"));
      case QXmlStreamReader::EntityReference:
        Falha(r, QStringLiteral("entidade não resolvida &%1;").arg(r.name().toString()));
      case QXmlStreamReader::StartElement: {
        auto no = std::make_unique<TXMLNode>(ntElement, r.qualifiedName().toString(), r.name().toString(),
                                             r.namespaceUri().toString());
        for (const QXmlStreamAttribute& a : r.attributes()) no->SetAttribute(a.qualifiedName().toString(), a.value().toString());
        atual = atual->AppendChild(std::move(no));
        break;
      }
      case QXmlStreamReader::EndElement:
        atual = atual->ParentNode();
        break;
      case QXmlStreamReader::Characters: {
        if (r.isWhitespace() && !r.isCDATA()) break;
        TXMLNode* ultimo = atual->ChildCount() ? atual->Child(atual->ChildCount() - 1) : nullptr;
        if (ultimo && ultimo->NodeType() == ntText)
          ultimo->SetNodeValue(ultimo->NodeValue() + r.text().toString());
        else {
          auto t = std::make_unique<TXMLNode>(ntText, QStringLiteral("#text"));
          t->SetNodeValue(r.text().toString());
          atual->AppendChild(std::move(t));
        }
        break;
      }
      case QXmlStreamReader::Comment: {
        auto c = std::make_unique<TXMLNode>(ntComment, QStringLiteral("#comment"));
        c->SetNodeValue(r.text().toString());
        atual->AppendChild(std::move(c));
        break;
      }
      case QXmlStreamReader::ProcessingInstruction: {
        auto p = std::make_unique<TXMLNode>(ntProcessingInstr, r.processingInstructionTarget().toString());
        p->SetNodeValue(r.processingInstructionData().toString());
        atual->AppendChild(std::move(p));
        break;
      }
      default:
        break;
    }
  }
  if (r.hasError()) Falha(r, r.errorString());
  if (!doc->FirstChildElement()) Falha(r, QStringLiteral("documento sem elemento"));
  raiz_ = std::move(doc);
}
