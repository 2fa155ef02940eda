/*
 * Builds a small DOM-like tree of TXMLNode from an XML file or byte buffer, using QXmlStreamReader
 * fed in 64 KiB blocks. The tree's root is a "#document" node, and its first element child is the
 * document element. Reading enforces a total size limit and a nesting depth limit, refuses DTDs
 * and unresolved entity references, and merges adjacent text pieces. Every failure raises
 * EXMLDocError with a line, a column and a Portuguese reason mapped from the parser's message. For
 * encoding faults, the exact place is found by rescanning the bytes.
 */
#include "xml/XMLDoc.h"
#include "os/ReadFile.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <functional>

TXMLNode::TXMLNode(TNodeType tipo, QString nome, QString nomeLocal, QString espacoNomes)
    : tipo_(tipo), nome_(std::move(nome)), nomeLocal_(std::move(nomeLocal)), espacoNomes_(std::move(espacoNomes)) {
  // Text, comment and processing-instruction nodes get no separate local name, so it falls back to
  // the full name.
  if (nomeLocal_.isEmpty()) nomeLocal_ = nome_;
}

// Only direct text children are joined; text inside child elements is not included.
QString TXMLNode::Text() const {
  if (tipo_ != ntElement) return valor_;
  QString t;
  for (const auto& f : filhos_)
    if (f->tipo_ == ntText) t += f->valor_;
  return t;
}

TXMLNode::~TXMLNode() {
  // Each node is freed once its children have been taken from it, so no
  // destructor ever runs inside another's.
  std::vector<std::unique_ptr<TXMLNode>> pendentes = std::move(filhos_);
  // Peak memory here depends on how many nodes are pending, not on how deep the tree is.
  while (!pendentes.empty()) {
    std::unique_ptr<TXMLNode> no = std::move(pendentes.back());
    pendentes.pop_back();
    for (auto& f : no->filhos_) pendentes.push_back(std::move(f));
    no->filhos_.clear();
  }
}

bool TXMLNode::IsTextElement() const {
  // True only for an element with exactly one child that is text; empty elements and mixed content
  // give false.
  return tipo_ == ntElement && filhos_.size() == 1 && filhos_.front()->tipo_ == ntText;
}

bool TXMLNode::HasAttribute(const QString& nome) const {
  // Attributes keep their insertion order and are matched by exact qualified name, prefix
  // included, by linear search.
  for (const auto& [n, v] : atributos_)
    if (n == nome) return true;
  return false;
}

QString TXMLNode::Attribute(const QString& nome) const {
  for (const auto& [n, v] : atributos_)
    if (n == nome) return v;
  return {};
}

// An existing attribute keeps its position and gets the new value; a new one is appended.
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
  // posicao_ is the index the node received in AppendChild.
  if (!pai_ || posicao_ + 1 >= pai_->ChildCount()) return nullptr;
  return pai_->Child(posicao_ + 1);
}

TXMLNode* TXMLNode::NextSiblingElement() const {
  for (TXMLNode* n = NextSibling(); n; n = n->NextSibling())
    if (n->tipo_ == ntElement) return n;
  return nullptr;
}

// The node takes ownership of the child; the returned pointer stays valid as long as this node
// keeps it.
TXMLNode* TXMLNode::AppendChild(std::unique_ptr<TXMLNode> no) {
  no->pai_ = this;
  no->posicao_ = ChildCount();
  filhos_.push_back(std::move(no));
  return filhos_.back().get();
}

TXMLDocument::TXMLDocument(TComponent* owner) : TComponent(owner) {}
TXMLDocument::~TXMLDocument() = default;

void TXMLDocument::Clear() { raiz_.reset(); }

// Comments or processing instructions before the root element are skipped.
TXMLNode* TXMLDocument::DocumentElement() const { return raiz_ ? raiz_->FirstChildElement() : nullptr; }

namespace {

constexpr qint64 TamanhoBloco = 64 * 1024;

// Gives megabytes with one decimal and a decimal comma; for example, 1572864 bytes gives "1,5".
QString Megabytes(qint64 bytes) { return QString::number(double(bytes) / (1024 * 1024), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A negative size means the total is unknown, past the limit, so the message says "more than" the
// limit.
[[noreturn]] void RecusaTamanho(qint64 tamanho) {
  throw EXMLDocError(QStringLiteral("Arquivo XML grande demais (%1 MB): uma NF-e ou resposta de NF-e tem bem menos "
                                    "que %2 MB. O arquivo não foi lido.")
                         .arg(tamanho >= 0 ? Megabytes(tamanho) : QStringLiteral("mais de ") + Megabytes(TamanhoMaximoXML),
                              Megabytes(TamanhoMaximoXML)));
}

[[noreturn]] void Falha(qint64 linha, qint64 coluna, const QString& motivo) {
  throw EXMLDocError(QStringLiteral("Arquivo XML inválido (linha %1, coluna %2): %3").arg(linha).arg(coluna).arg(motivo));
}

[[noreturn]] void Falha(const QXmlStreamReader& r, const QString& motivo) { Falha(r.lineNumber(), r.columnNumber(), motivo); }

// A message of the parser as it gives it: its English text, or the
// toolkit's translation of it when one is loaded.
QString MensagemDoParser(const char* ingles) { return QCoreApplication::translate("QXmlStream", ingles); }

// The parser's messages in our Portuguese; %1 and %2 are the parts it fills in.
QString MotivoEmPortugues(const QString& dada) {
  static const std::pair<const char*, const char*> tabela[] = {
      {"Encountered incorrectly encoded content.", "caractere fora da codificação do arquivo (o XML de NF-e é UTF-8)"},
      {"Premature end of document.", "o arquivo termina antes do fim do documento (arquivo incompleto)"},
      {"Extra content at end of document.", "há conteúdo depois do fim do documento"},
      {"Opening and ending tag mismatch.", "a marca de fechamento não corresponde à de abertura"},
      {"Invalid XML character.", "caractere não permitido em XML"},
      {"Invalid XML name.", "nome de elemento ou atributo inválido"},
      {"Invalid XML version string.", "versão de XML inválida"},
      {"Unsupported XML version.", "versão de XML não suportada"},
      {"Invalid attribute in XML declaration.", "atributo inválido na declaração XML"},
      {"Invalid character reference.", "referência de caractere inválida"},
      {"Invalid document.", "documento inválido"},
      {"Invalid entity value.", "valor de entidade inválido"},
      {"Invalid processing instruction name.", "nome de instrução de processamento inválido"},
      {"NDATA in parameter entity declaration.", "NDATA em declaração de entidade"},
      {"Illegal namespace declaration.", "declaração de espaço de nomes inválida"},
      {"Sequence ']]>' not allowed in content.", "a sequência ']]>' não é permitida no texto"},
      {"Start tag expected.", "falta a marca de abertura de um elemento"},
      {"Standalone accepts only yes or no.", "standalone aceita só yes ou no"},
      {"The standalone pseudo attribute must appear after the encoding.", "standalone deve vir depois de encoding"},
      {"XML declaration not at start of document.", "a declaração XML não está no início do arquivo"},
      {"Expected character data.", "esperado texto"},
      {"Self-referencing entity detected.", "entidade que se refere a si mesma"},
      {"Recursive entity detected.", "entidade que se refere a si mesma"},
      {"Entity expands to more characters than the entity expansion limit.", "entidade grande demais"},
      {"Attribute '%1' redefined.", "atributo '%1' repetido"},
      {"Namespace prefix '%1' not declared", "prefixo de espaço de nomes '%1' não declarado"},
      {"Unexpected '%1'.", "'%1' inesperado"},
      {"Expected %1, but got '%2'.", "esperado %1, encontrado '%2'"},
      {"Unexpected character '%1' in public id literal.", "caractere '%1' inesperado no identificador público"},
      {"%1 is an invalid encoding name.", "%1 não é um nome de codificação válido"},
      {"Encoding %1 is unsupported", "codificação %1 não suportada"},
      {"%1 is an invalid processing instruction name.", "%1 não é um nome válido de instrução de processamento"},
      {"%1 is an invalid PUBLIC identifier.", "%1 não é um identificador público válido"},
      {"Entity '%1' not declared.", "entidade '%1' não declarada"},
      {"Reference to unparsed entity '%1'.", "referência à entidade não analisada '%1'"},
      {"Reference to external entity '%1' in attribute value.", "referência à entidade externa '%1' em atributo"},
  };
  // Built at each refusal, from the messages as the parser now gives them.
  const auto padrao = [](const QString& mensagem) {
    QString p = QRegularExpression::escape(mensagem);
    for (const char* marca : {"%1", "%2"})
      p.replace(QRegularExpression::escape(QString::fromLatin1(marca)), QStringLiteral("(.*)"));
    return QRegularExpression(QLatin1Char('^') + p + QLatin1Char('$'));
  };
  for (const auto& [de, para] : tabela) {
    QRegularExpressionMatch m = padrao(MensagemDoParser(de)).match(dada);
    if (!m.hasMatch()) continue;
    QString t = QString::fromUtf8(para);
    for (int k = 1; k <= m.lastCapturedIndex(); ++k)
      t.replace(QStringLiteral("%") + QString::number(k), m.captured(k).replace(QStringLiteral("' or '"), QStringLiteral("' ou '")));
    return t;
  }
  return QStringLiteral("XML mal formado");
}

// The line and column of the first byte that is not UTF-8, or {0, 0} when
// every byte is. The parser decodes ahead of where it parses, so it cannot
// say where such a byte lies.
std::pair<qint64, qint64> PrimeiroByteForaDeUtf8(QIODevice& origem) {
  qint64 linha = 1, coluna = 0;
  int faltam = 0;                  // continuation bytes still due
  // After E0 the next byte must be A0–BF and after F0 it must be 90–BF, which rules out overlong
  // forms. After ED it must be 80–9F, which rules out surrogates, and after F4 it must be 80–8F,
  // which stops at U+10FFFF. Later bytes use 80–BF again.
  unsigned char min = 0x80, max = 0xBF;  // the next continuation byte's range
  qint64 lLinha = 0, lColuna = 0;  // where the pending sequence started
  while (true) {
    const QByteArray bloco = origem.read(TamanhoBloco);
    if (bloco.isEmpty()) break;
    for (const char ch : bloco) {
      const auto b = static_cast<unsigned char>(ch);
      if (faltam > 0) {
        if (b < min || b > max) return {lLinha, lColuna};
        min = 0x80, max = 0xBF;
        --faltam;
        continue;
      }
      // The place of each lead byte is recorded before it is counted. Columns count bytes,
      // continuation bytes add none, and a bad sequence is reported where it started.
      lLinha = linha, lColuna = coluna + 1;
      if (b == '\n') {
        ++linha;
        coluna = 0;
        continue;
      }
      ++coluna;
      if (b < 0x80) continue;
      // Overlong forms, surrogates and code points beyond U+10FFFF are not UTF-8.
      if (b >= 0xC2 && b <= 0xDF)
        faltam = 1;
      else if (b >= 0xE0 && b <= 0xEF)
        faltam = 2, min = b == 0xE0 ? 0xA0 : 0x80, max = b == 0xED ? 0x9F : 0xBF;
      else if (b >= 0xF0 && b <= 0xF4)
        faltam = 3, min = b == 0xF0 ? 0x90 : 0x80, max = b == 0xF4 ? 0x8F : 0xBF;
      else
        return {lLinha, lColuna};
    }
  }
  // A sequence cut short by the end of the data is reported where it started.
  if (faltam > 0) return {lLinha, lColuna};
  return {0, 0};
}

// Builds the tree from the blocks `proximo` gives (an empty block ends the
// data); `releitura` opens the same bytes again to place an encoding fault.
std::unique_ptr<TXMLNode> MontaArvore(const std::function<QByteArray()>& proximo,
                                      const std::function<std::unique_ptr<QIODevice>()>& releitura) {
  auto doc = std::make_unique<TXMLNode>(ntElement, QStringLiteral("#document"));
  QXmlStreamReader r;
  r.setNamespaceProcessing(true);
  TXMLNode* atual = doc.get();
  int profundidade = 0;
  qint64 lidos = 0;
  bool fimDosDados = false;
  while (true) {
    const QXmlStreamReader::TokenType token = r.readNext();
    if (token == QXmlStreamReader::EndDocument) break;
    if (token == QXmlStreamReader::Invalid) {
      // A premature end means only that the reader needs more data. It becomes a real error only
      // after proximo() has returned an empty block.
      if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError && !fimDosDados) {
        const QByteArray bloco = proximo();
        if (bloco.isEmpty()) {
          fimDosDados = true;
        } else {
          lidos += bloco.size();
          // The total is known only up to this block, so the message is given no size.
          if (lidos > TamanhoMaximoXML) RecusaTamanho(-1);
          r.addData(bloco);
        }
        continue;
      }
      // Any other error, or a premature end after all the data, leaves the loop with hasError()
      // set.
      break;
    }
    switch (token) {
      case QXmlStreamReader::DTD:
        // NF-e and the signing program's answers never carry one; refusing it
        // keeps entity expansion and outside fetches out of the program.
        Falha(r, QStringLiteral("declaração de DTD não é aceita"));
      case QXmlStreamReader::EntityReference:
        Falha(r, QStringLiteral("entidade não resolvida &%1;").arg(r.name().toString()));
      case QXmlStreamReader::StartElement: {
        // Depth counts open elements, so the limit bounds the tree's height.
        if (++profundidade > ProfundidadeMaximaXML)
          Falha(r, QStringLiteral("elementos aninhados em mais de %1 níveis; uma NF-e tem bem menos").arg(ProfundidadeMaximaXML));
        auto no = std::make_unique<TXMLNode>(ntElement, r.qualifiedName().toString(), r.name().toString(),
                                             r.namespaceUri().toString());
        for (const QXmlStreamAttribute& a : r.attributes()) no->SetAttribute(a.qualifiedName().toString(), a.value().toString());
        atual = atual->AppendChild(std::move(no));
        break;
      }
      case QXmlStreamReader::EndElement:
        --profundidade;
        atual = atual->ParentNode();
        break;
      case QXmlStreamReader::Characters: {
        // Whitespace-only text is dropped unless it is CDATA. The reader can hand one run of text
        // over in several pieces, so pieces are merged into the last text child and Text() and
        // IsTextElement see a single node.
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
        // A processing instruction's node name is its target, and its value is the data.
        auto p = std::make_unique<TXMLNode>(ntProcessingInstr, r.processingInstructionTarget().toString());
        p->SetNodeValue(r.processingInstructionData().toString());
        atual->AppendChild(std::move(p));
        break;
      }
      default:
        break;
    }
  }
  if (r.hasError()) {
    const QString motivo = MotivoEmPortugues(r.errorString());
    const QString codificacao = r.documentEncoding().toString();
    // The exact place is sought only for UTF-8 or undeclared documents, because the scan checks
    // UTF-8 alone. If the scan finds no bad byte, the reader's own position is used.
    if (r.errorString() == MensagemDoParser("Encountered incorrectly encoded content.") &&
        (codificacao.isEmpty() || codificacao.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)) {
      if (std::unique_ptr<QIODevice> bytes = releitura()) {
        const auto [linha, coluna] = PrimeiroByteForaDeUtf8(*bytes);
        if (linha > 0) Falha(linha, coluna, motivo);
      }
    }
    Falha(r, motivo);
  }
  // A document holding only comments or instructions, with no element, is refused.
  if (!doc->FirstChildElement()) Falha(r, QStringLiteral("documento sem elemento"));
  return doc;
}

}  // namespace

QByteArray LeArquivoXML(const QString& arquivo) {
  os::FileRead lido = os::ReadWholeFile(arquivo, TamanhoMaximoXML);
  // A file over the limit is refused with its real size. Other read failures raise a plain
  // Exception, not EXMLDocError.
  if (lido.Outcome == os::ReadOutcome::TooLarge) RecusaTamanho(lido.Size);
  if (!lido.Ok()) throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, lido.Reason));
  return std::move(lido.Data);
}

void TXMLDocument::LoadFromFile(const QString& arquivo) {
  Clear();
  const QByteArray bytes = LeArquivoXML(arquivo);
  qsizetype entregues = 0;
  raiz_ = MontaArvore(
      [&] {
        // The data is handed over in 64 KiB slices. Once the end is reached, mid() returns an
        // empty array, which ends the data.
        const QByteArray bloco = bytes.mid(entregues, TamanhoBloco);
        entregues += bloco.size();
        return bloco;
      },
      [&bytes]() -> std::unique_ptr<QIODevice> {
        auto d = std::make_unique<QBuffer>();
        d->setData(bytes);
        d->open(QIODevice::ReadOnly);
        return d;
      });
}

void TXMLDocument::LoadFromXML(const QByteArray& xml) {
  Clear();
  // The size is checked before parsing, so the refusal can name the real size. The whole buffer is
  // then handed over as one block.
  if (xml.size() > TamanhoMaximoXML) RecusaTamanho(xml.size());
  bool entregue = false;
  raiz_ = MontaArvore(
      [&] {
        if (entregue) return QByteArray();
        entregue = true;
        return xml;
      },
      [&xml]() -> std::unique_ptr<QIODevice> {
        auto d = std::make_unique<QBuffer>();
        d->setData(xml);
        d->open(QIODevice::ReadOnly);
        return d;
      });
}
