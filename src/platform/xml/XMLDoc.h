#pragma once
// XML documents read into a small tree of nodes: elements with their
// attributes, texts, comments and processing instructions, in file order.
// Whitespace between elements is not kept. A document that declares a DTD is
// refused before anything in it is used, so no entity (internal or external)
// is ever expanded or fetched.
//
// Everything the program reads as XML is an NF-e or a short answer about
// one: an NF-e travels to the tax authority in at most 500 KB and nests
// about ten elements deep. A file beyond TamanhoMaximoXML or nested beyond
// ProfundidadeMaximaXML is refused while it is read, so no file, however
// made, can take the memory or the stack. A file is read through the
// program's reader (os/ReadFile.h): a regular file only, never waited on,
// refused before a byte is read when it is over the size, and handed to the
// parser in blocks.
#include "rtl/Classes.h"
#include "rtl/SysUtils.h"
#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

inline constexpr qint64 TamanhoMaximoXML = 5 * 1024 * 1024;
inline constexpr int ProfundidadeMaximaXML = 32;

// The file is not a well-formed XML document, declares a DTD, or goes
// beyond the limits above. The message is in Portuguese and names the line
// and column where the reading stopped.
class EXMLDocError : public Exception {
public:
  using Exception::Exception;
  QString ClassName() const override { return QStringLiteral("EXMLDocError"); }
};

enum TNodeType { ntElement, ntText, ntComment, ntProcessingInstr };

class TXMLNode {
public:
  TXMLNode(TNodeType tipo, QString nome, QString nomeLocal = {}, QString espacoNomes = {});
  // Frees the whole subtree without recursion, however deep it is.
  ~TXMLNode();
  TXMLNode(const TXMLNode&) = delete;
  TXMLNode& operator=(const TXMLNode&) = delete;

  TNodeType NodeType() const { return tipo_; }
  // Elements: the name as written ("infNFe", "ds:Signature"); texts "#text",
  // comments "#comment", instructions their target.
  QString NodeName() const { return nome_; }
  QString LocalName() const { return nomeLocal_; }
  QString NamespaceURI() const { return espacoNomes_; }
  // Texts, comments and instructions: their content.
  QString NodeValue() const { return valor_; }
  void SetNodeValue(const QString& v) { valor_ = v; }

  // An element's own text: its text children joined (children elements are
  // not looked into).
  QString Text() const;
  // True for an element whose only child is one text node.
  bool IsTextElement() const;

  bool HasAttribute(const QString& nome) const;
  // Empty when the attribute is missing.
  QString Attribute(const QString& nome) const;
  void SetAttribute(const QString& nome, const QString& valor);
  const std::vector<std::pair<QString, QString>>& Attributes() const { return atributos_; }

  int ChildCount() const { return static_cast<int>(filhos_.size()); }
  TXMLNode* Child(int i) const { return filhos_.at(static_cast<size_t>(i)).get(); }
  bool HasChildNodes() const { return !filhos_.empty(); }
  TXMLNode* FirstChild() const { return filhos_.empty() ? nullptr : filhos_.front().get(); }
  // The first child element with this local name (and, when given, this
  // namespace); null when there is none.
  TXMLNode* ChildElement(const QString& nomeLocal, const QString& espacoNomes = {}) const;
  // The first child element of any name.
  TXMLNode* FirstChildElement() const;
  TXMLNode* ParentNode() const { return pai_; }
  TXMLNode* NextSibling() const;
  // The next sibling that is an element.
  TXMLNode* NextSiblingElement() const;

  TXMLNode* AppendChild(std::unique_ptr<TXMLNode> no);

private:
  TNodeType tipo_;
  QString nome_, nomeLocal_, espacoNomes_, valor_;
  std::vector<std::pair<QString, QString>> atributos_;
  std::vector<std::unique_ptr<TXMLNode>> filhos_;
  TXMLNode* pai_ = nullptr;
  int posicao_ = 0;
};

class TXMLDocument : public TComponent {
public:
  explicit TXMLDocument(TComponent* owner = nullptr);
  ~TXMLDocument() override;
  QString ClassName() const override { return QStringLiteral("TXMLDocument"); }

  // Replace the document. A file that cannot be opened, or that is not a
  // regular file (a folder, a FIFO, a device, a link to one), raises Exception;
  // malformed XML, a file too large or nested too deep raises EXMLDocError.
  // On any failure the document is left empty.
  void LoadFromFile(const QString& arquivo);
  void LoadFromXML(const QByteArray& xml);
  void Clear();
  bool Active() const { return raiz_ != nullptr; }

  // The root element; null while no document is loaded.
  TXMLNode* DocumentElement() const;
  // Every node at the document's top level (comments and instructions
  // around the root element included).
  TXMLNode* Document() const { return raiz_.get(); }

private:
  std::unique_ptr<TXMLNode> raiz_;
};

// The bytes of a file that is read as XML and also checked otherwise (a
// signature over them), so both see the same bytes: refused as LoadFromFile
// refuses a file that cannot be opened or is too large.
QByteArray LeArquivoXML(const QString& arquivo);
