// The XML layer: files read in blocks into the tree, a tree of any depth
// freed without overflowing the stack, and every refusal in Portuguese with
// the line where the fault is.
#include "xml/XMLDoc.h"
#include "QStringPrinter.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Grava(const QTemporaryDir& pasta, const QString& nome, const QByteArray& bytes) {
  const QString caminho = pasta.filePath(nome);
  QFile f(caminho);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
  return caminho;
}

// `linhas` lines of elements under <a>, the line numbered `n` (from 1) replaced by `falha`.
QByteArray Documento(int linhas, int n, const QByteArray& falha) {
  QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n";
  for (int k = 3; k < linhas; ++k) x += k == n ? falha + '\n' : QByteArray("  <b>linha ") + QByteArray::number(k) + "</b>\n";
  return x + "</a>\n";
}

QByteArray Aninhado(int niveis) { return QByteArray("<a>").repeated(niveis) + QByteArray("</a>").repeated(niveis); }

TEST(DocumentoXml, ArvoreProfundaLiberadaSemEstourarAPilha) {
  auto raiz = std::make_unique<TXMLNode>(ntElement, QStringLiteral("a"));
  TXMLNode* n = raiz.get();
  for (int k = 0; k < 300000; ++k) n = n->AppendChild(std::make_unique<TXMLNode>(ntElement, QStringLiteral("a")));
  n->AppendChild(std::make_unique<TXMLNode>(ntText, QStringLiteral("#text")));
  raiz.reset();
  SUCCEED();
}

// Each refusal names the line and column where the reading stopped and says
// why in Portuguese, both from a file and from bytes in memory.
TEST(DocumentoXml, RecusasEmPortuguesNaLinhaCerta) {
  QByteArray grande = Documento(10, 0, {});
  grande.insert(grande.indexOf("<a>"), "<!--" + QByteArray(TamanhoMaximoXML, 'x') + "-->\n");
  const struct Caso {
    const char* nome;
    QByteArray bytes;
    const char* mensagem;
  } casos[] = {
      {"latin1", Documento(40, 29, "  <c>Confec\xe7\xf5" "es</c>"),
       "Arquivo XML inválido (linha 29, coluna 12): caractere fora da codificação do arquivo (o XML de NF-e é UTF-8)"},
      {"utf8_cortado", Documento(40, 31, "  <c>\xc3</c>"), "(linha 31, coluna 6)"},
      {"surrogate", Documento(40, 33, "  <c>a\xed\xa0\x80</c>"), "(linha 33, coluna 7)"},
      {"marcas", Documento(40, 17, "  <c>x</d>"),
       "Arquivo XML inválido (linha 17, coluna 10): a marca de fechamento não corresponde à de abertura"},
      {"truncado", Documento(40, 0, {}).left(300), "o arquivo termina antes do fim do documento (arquivo incompleto)"},
      {"depois_do_fim", Documento(5, 0, {}) + "<z/>", "(linha 6, coluna 4): há conteúdo depois do fim do documento"},
      {"atributo", Documento(8, 6, "<c x=\"1\" x=\"2\"/>"), "(linha 6, coluna 16): atributo 'x' repetido"},
      {"prefixo", Documento(8, 4, "<p:c/>"), "(linha 4, coluna 6): prefixo de espaço de nomes 'p' não declarado"},
      {"aninhado", Aninhado(300000),
       "Arquivo XML inválido (linha 1, coluna 99): elementos aninhados em mais de 32 níveis; uma NF-e tem bem menos"},
      {"vazio", QByteArray(), "o arquivo termina antes do fim do documento"},
      {"grande", grande, "Arquivo XML grande demais (5,0 MB)"},
  };
  QTemporaryDir pasta;
  for (const Caso& c : casos) {
    const QString arquivo = Grava(pasta, QString::fromUtf8(c.nome) + QStringLiteral(".xml"), c.bytes);
    for (const bool deArquivo : {true, false}) {
      TXMLDocument doc;
      doc.LoadFromXML("<ok/>");
      try {
        deArquivo ? doc.LoadFromFile(arquivo) : doc.LoadFromXML(c.bytes);
        ADD_FAILURE() << c.nome << ": read";
      } catch (const EXMLDocError& e) {
        EXPECT_TRUE(e.Message.contains(QString::fromUtf8(c.mensagem))) << c.nome << (deArquivo ? " (file): " : ": ")
                                                                       << e.Message.toStdString();
      }
      EXPECT_FALSE(doc.Active()) << c.nome;
    }
  }
}

// A file larger than a block, with a character split between two blocks and
// as deep as allowed, reads whole.
TEST(DocumentoXml, ArquivoEmVariosBlocosLidoInteiro) {
  QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r xmlns=\"urn:k7\">";
  const int as = 65536 - static_cast<int>(x.size()) - 4;  // the ç's first byte ends the first block
  x += "<t>" + QByteArray(as, 'a') + "\xc3\xa7" + QByteArray(70000, 'b') + "</t>";
  x += Aninhado(ProfundidadeMaximaXML - 1).replace("<a>", "<a n=\"1\">") + "</r>";
  QTemporaryDir pasta;
  TXMLDocument doc;
  doc.LoadFromFile(Grava(pasta, QStringLiteral("blocos.xml"), x));
  const TXMLNode* r = doc.DocumentElement();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->NamespaceURI(), "urn:k7");
  const QString t = r->ChildElement(QStringLiteral("t"))->Text();
  EXPECT_EQ(t.size(), as + 1 + 70000);
  EXPECT_EQ(t.count(QChar(0xE7)), 1);
  int niveis = 0;
  for (const TXMLNode* a = r->ChildElement(QStringLiteral("a")); a; a = a->ChildElement(QStringLiteral("a"))) ++niveis;
  EXPECT_EQ(niveis, ProfundidadeMaximaXML - 1);
}

}  // namespace
