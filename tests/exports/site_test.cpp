// The web site's stock list: the file against its expected bytes, which items
// it takes, the markup characters escaped, and the form writing and opening it.
#include "arquivo_esperado.h"
#include "exports/UnitExportaDadosSite.h"
#include "fixture_exportacoes.h"
#include "formularios_exportacao.h"
#include "shared/ArquivoTexto.h"
#include "vcl/Buttons.h"
#include "Interacao.h"
#include <QTemporaryDir>

using namespace exportacoes;

namespace {

// The markup characters are escaped; other text, including accented letters, passes through
// unchanged.
TEST(TextoMarcado, CaracteresDeMarcacaoEscapados) {
  const struct {
    const char* texto;
    const char* escrito;
  } casos[] = {
      {"CALÇA JEANS", "CALÇA JEANS"},
      {"A & B", "A &amp; B"},
      {"<42>", "&lt;42&gt;"},
      {"&amp;", "&amp;amp;"},
  };
  // "&amp;" becomes "&amp;amp;": text that already looks escaped has its & escaped again.
  for (const auto& c : casos) EXPECT_EQ(TextoMarcado(QString::fromUtf8(c.texto)), QString::fromUtf8(c.escrito)) << c.texto;
}

// Each test starts from the common database holding the goods fixture.
class Site : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheMercadorias(*this);
  }
};

// The file written through TArquivoTexto is compared byte for byte with the expected one.
TEST_F(Site, ArquivoIgualAoEsperado) {
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("exporta.txt"));
  TArquivoTexto arquivo(caminho);
  ExportaDadosSite(Banco(), [&](const QString& l) { arquivo.Linha(l); });
  arquivo.Conclui();
  EXPECT_TRUE(ArquivoIgualEsperado(caminho, QStringLiteral("tests/exports/esperado/exporta.txt")));
}

// Stock is summed over every branch, including 999, and an item goes out only with a barcode and a
// description.
TEST_F(Site, SomaDasFiliaisComTransitoSoComCodigoEDescricao) {
  QStringList l;
  ExportaDadosSite(Banco(), [&](const QString& s) { l << s; });
  const QString texto = l.join(QLatin1Char('\n'));
  // 3 and -1: 2; only in transit: 2,5.
  EXPECT_TRUE(texto.contains(QStringLiteral("<codbar>7890000970111</codbar>\n<descri>CAMISA POLO \"SLIM\"</descri>\n<qtde>2</qtde>")));
  // The description loses its outer blanks and has <, > and & escaped, and 2,5 is written with a
  // decimal comma.
  EXPECT_TRUE(texto.contains(QStringLiteral("<codbar>7890000970211</codbar>\n<descri>CALÇA; JEANS &lt;42&gt; &amp; CIA</descri>\n"
                                            "<qtde>2,5</qtde>")));
  EXPECT_FALSE(texto.contains(QStringLiteral("7890000970122"))) << "2 and -2: nothing in stock";
  EXPECT_FALSE(texto.contains(QStringLiteral("7890000970311"))) << "goods without a description";
  EXPECT_FALSE(texto.contains(QStringLiteral("<codbar>0</codbar>"))) << "no barcode";
  // Each product is written as five lines, so the count is a multiple of five.
  EXPECT_EQ(l.size() % 5, 0);
}

class FormSite : public FormulariosExportacao {};

TEST_F(FormSite, GravaEDizOndeEle) {
  Prepara();
  {
    // The goods are committed so that the form's own connection sees them.
    SqlTeste s(l.a.Banco().Connect());
    PreencheMercadorias(s);
    s.Transacao()->Commit();
  }
  auto* f = NewForm<TFormExportaDadosSite>(Application);
  f->Show();
  dialogos.Answer(QStringLiteral("Exportação concluída OK!\n\nGerado arquivo: ") + os::LocalPath(TFormExportaDadosSite::Arquivo()),
                  IDOK);
  ClicaBotao(f->BitBtnExporta);
  const QByteArray arquivo = Conteudo(TFormExportaDadosSite::Arquivo());
  // Lines end in CR LF.
  EXPECT_TRUE(arquivo.contains("<produto>\r\n<codbar>7890000970111</codbar>\r\n"));
  // Ç is the single byte 0xC7.
  EXPECT_TRUE(arquivo.contains("<descri>CAL\xC7" "A; JEANS &lt;42&gt; &amp; CIA</descri>\r\n")) << "Windows-1252";
  // The session records no file opened in a viewer.
  EXPECT_TRUE(l.Abertos().empty()) << "a text file is handed to no viewer";
}

}  // namespace
