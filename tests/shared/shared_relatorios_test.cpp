// The message box, the parameter lookup and the report writer of the shared
// helpers: files in the report folder, the byte-exact frame, the viewer
// letters, creation failures and the clean-up at exit.
#include "PaginaEsperada.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "ibx/IBX.h"
#include "os/Paths.h"
#include "os/Shell.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Forms.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Returns the marker "<missing>" instead of an empty array when the file can't be opened, so an
// absent file shows up plainly in a failed byte comparison.
QByteArray lerBytes(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// An ASSERT inside a void helper only leaves this helper on failure; the calling test keeps
// running and fails later on the missing bytes.
void gravaBytes(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A query on a copy of the template database, in its connection's transaction.
struct ConsultaNoBanco {
  // Members are built in declaration order, so by the time this body runs, db exists, conn has
  // been opened from it, and q can be bound to the connection and its default transaction.
  ConsultaNoBanco() {
    q.SetDatabase(conn.get());
    q.SetTransaction(conn->DefaultTransaction);
  }
  // db must stay declared before conn, because conn's initializer calls db.Connect(). Destruction
  // runs in reverse: q, then the connection, then the database copy.
  TestDatabase db;
  std::unique_ptr<TIBDatabase> conn = db.Connect();
  TIBQuery q;
};

// ---------------------------------------------------------------------------
// Parameters

TEST(SharedParametros, LeParametroExactKeyIgnoringCaseTrimmedValue) {
  // The keep-alive key appears twice, and the cases below expect the first row to win. The key
  // with "Ã" checks that case-insensitive matching also covers accented letters.
  CarregaParametros({{"USAR MB_SYSTEMMODAL", "  SIM  "},
                     {"PATH DO INTERNET EXPLORER", ""},
                     {QString::fromUtf8("HABILITA ROTINA DE EXCLUSÃO GERAL DE MERCADORIAS"), "SIM"},
                     {"INTERVALO MS KEEP ALIVE", "60000"},
                     {"INTERVALO MS KEEP ALIVE", "1"}});
  // Keys match whole and without regard to case, but are not trimmed. Values are trimmed. An
  // unknown key or an empty value reads as "".
  const std::pair<const char*, const char*> casos[] = {
      {"USAR MB_SYSTEMMODAL", "SIM"},
      {"usar mb_systemmodal", "SIM"},
      {"USAR MB_SYSTEMMODAL ", ""},  // the key is not trimmed
      {"USAR MB", ""},               // no prefix match
      {"habilita rotina de exclusão geral de mercadorias", "SIM"},
      {"INTERVALO MS KEEP ALIVE", "60000"},  // the first row that matches
      {"PATH DO INTERNET EXPLORER", ""},
      {"NAO EXISTE", ""},
  };
  // fromUtf8 is needed because the lowercase key with "ã" is written as UTF-8 here and must match
  // the uppercase "Ã" loaded above.
  for (const auto& [chave, valor] : casos) EXPECT_EQ(LeParametro(QString::fromUtf8(chave)), valor) << chave;

  // Only a reload changes what the lookup sees.
  CarregaParametros({{"USAR MB_SYSTEMMODAL", "NAO"}});
  EXPECT_EQ(LeParametro("USAR MB_SYSTEMMODAL"), "NAO");
  // Clearing the session also drops the loaded parameters, as the empty lookup after it shows.
  // Parameters outlive a single test, so each test that loads them clears them at its end.
  LimpaSessaoHelpers();
  EXPECT_EQ(LeParametro("USAR MB_SYSTEMMODAL"), "");
}

// The load is hooked to AfterOpen, so CarregaParametros(ds) reads the rows as soon as the query
// opens. The Eof check afterwards expects the loader to leave the query not at its end.
TEST(SharedParametros, LoadedFromTheParameterQuery) {
  ConsultaNoBanco banco;
  TIBQuery& q = banco.q;
  // The union over rdb$database yields exactly two rows, and the second has a null content.
  q.SQL()->Add("select cast('PERMITE LIMPAR MOVIMENTO' as varchar(60)) chave, cast(' SIM ' as varchar(200)) conteudo "
               "from rdb$database union all select 'COR DE FUNDO', null from rdb$database");
  q.AfterOpen = [](TDataSet* ds) { CarregaParametros(ds); };
  q.Open();
  EXPECT_EQ(LeParametro("permite limpar movimento"), "SIM");
  EXPECT_EQ(LeParametro("COR DE FUNDO"), "");  // NULL reads as empty
  EXPECT_FALSE(q.Eof());
  LimpaSessaoHelpers();
}

// ---------------------------------------------------------------------------
// Message box

// Records, while each box is shown, whether the stay-on-top forms had given way.
class DialogosComNivel : public ScriptedDialogs {
public:
  // Records Application->TopMostLevel() at the moment each box is shown, or -1 with no
  // Application, then lets the scripted answer decide the result.
  int MessageBox(const QString& text, const QString& caption, int flags) override {
    niveis.push_back(Application ? Application->TopMostLevel() : -1);
    return ScriptedDialogs::MessageBox(text, caption, flags);
  }
  std::vector<int> niveis;
};

TEST(SharedMensagem, CaptionForegroundSystemModalAndAnswer) {
  DialogosComNivel dialogos;
  // Answers are matched by the box text, including its embedded newline.
  dialogos.Answer("Deseja fechar a janela?", IDNO).Answer("Gravado!", IDOK).Answer("Erro\nna linha", IDOK);

  // Mensagem returns the scripted answer unchanged. The checks below expect it to add
  // MB_SETFOREGROUND to the flags it is given.
  EXPECT_EQ(Mensagem("Deseja fechar a janela?", 292), IDNO);
  EXPECT_EQ(Mensagem("Gravado!", 64), IDOK);
  // Making UsarMbSystemModal return true adds MB_SYSTEMMODAL to the third box only. The session is
  // cleared right after, so the hook does not reach other tests.
  SessaoHelpers().UsarMbSystemModal = [] { return true; };
  EXPECT_EQ(Mensagem("Erro\nna linha", 16), IDOK);
  LimpaSessaoHelpers();

  ASSERT_EQ(dialogos.Boxes().size(), 3u);
  const int esperado[] = {292 + MB_SETFOREGROUND, 64 + MB_SETFOREGROUND, 16 + MB_SETFOREGROUND + MB_SYSTEMMODAL};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(dialogos.Boxes()[i].caption, "K7 - Aviso do Sistema");
    EXPECT_EQ(dialogos.Boxes()[i].flags, esperado[i]);
  }
  // Stay-on-top forms give way during each box and are restored after it.
  ASSERT_NE(Application, nullptr);
  // Each box was shown with a positive top-most level, and once all boxes are closed the level is
  // back to 0.
  for (int nivel : dialogos.niveis) EXPECT_GT(nivel, 0);
  EXPECT_EQ(Application->TopMostLevel(), 0);
}

// ---------------------------------------------------------------------------
// Report writer

class SharedRelatorios : public ::testing::Test {
protected:
  // Points the root and program folder at a temporary directory and fixes the version and date so
  // the footer is predictable. The viewer letter is read from letra_ at each call, and openings
  // are recorded instead of launching anything.
  void SetUp() override {
    ASSERT_TRUE(raiz_.isValid());
    os::SetRoot(raiz_.path());
    os::SetProgramDir(raiz_.filePath("programa"));
    ASSERT_TRUE(QDir().mkpath(os::ReportDir()));
    TSessaoHelpers& s = SessaoHelpers();
    s.VersaoPrograma = [] { return QStringLiteral("4.5.161"); };
    s.DataSistema = [] { return QStringLiteral("05/03/24"); };
    s.ComandoVisualHtml = [this] { return letra_; };
    // SetOpener hands back the previous opener, which TearDown puts back.
    anterior_ = os::SetOpener([this](const os::OpenRequest& r) {
      aberturas_.push_back(r);
      return true;
    });
  }
  // The session hooks set in SetUp capture this, so the session is cleared here before the fixture
  // goes away. Root and program folder return to empty.
  void TearDown() override {
    os::SetOpener(anterior_);
    os::SetRoot({});
    os::SetProgramDir({});
    LimpaSessaoHelpers();
  }
  // Resolved through os::ReportDir each time, so it follows the root set in SetUp.
  QString pasta() const { return os::ReportDir(); }
  QString arquivo(const QString& nome) const { return QDir(pasta()).filePath(nome); }

  QTemporaryDir raiz_;
  QString letra_ = QStringLiteral("B");
  os::Opener anterior_;
  std::vector<os::OpenRequest> aberturas_;
};

// A small report as every report form writes it.
void escreveExemplo() {
  // Writing follows the order create, write lines, close. The close call with a null owner also
  // shows the page through the opener, once, using the default letter "B".
  TArquivo a = CriaRelatorioHtml("RelatorioExemplo");
  EscreveEstilosHtml(a);
  EscreveLinha(a, "<html><body>");
  EscreveLinha(a, "<table width=100%>");
  EscreveLinha(a, "<tr><td><table class=p2c>");
  EscreveLinha(a, QString::fromUtf8("<tr bgcolor=#C0E0C0><td class=p6><b>Loja Centro São Paulo</b>"));
  EscreveLinha(a, QString::fromUtf8("<tr><td class=p5><b>Relação de Vendas</b>"));
  EscreveLinha(a, "</table>");
  EscreveLinha(a, "<table class=p10c>");
  EscreveLinha(a, QString::fromUtf8("<tr bgcolor=#E0F0C0><td>Descrição<td class=p3>Valor"));
  // TextoHtml escapes "&" and "<"/">". The picture pads 1234.5 to "      1.234,50", 14 characters,
  // as the picture is.
  EscreveLinha(a, "<tr bgcolor=#FFFFFF><td>" + TextoHtml("CAMISA M&M <P>") + "<td class=p3>" +
                      FormataNumero("###,###,##0.00", 1234.5));
  // EspacoHtml turns each space into &nbsp; so the cell never wraps.
  EscreveLinha(a, "<tr bgcolor=#F0FFE0><td>" + EspacoHtml("BERMUDA JEANS") + "<td class=p3>" +
                      FormataNumero("###,###,##0.00", -12.35));
  EscreveLinha(a, "</table>");
  EscreveRodapeHtml(a);
  EscreveLinha(a, "</table>");
  EscreveLinha(a, "</body></html>");
  FechaRelatorioHtml(nullptr, a, "RelatorioExemplo");
}

TEST_F(SharedRelatorios, FrameIsByteForByteTheExpectedFile) {
  escreveExemplo();
  EXPECT_TRUE(PaginaIgualEsperada(arquivo("RelatorioExemplo.htm"), "tests/shared/esperado/RelatorioExemplo.htm"));
  ASSERT_EQ(aberturas_.size(), 1u);
  EXPECT_EQ(aberturas_[0].how, os::OpenHow::DefaultHandler);
  EXPECT_EQ(aberturas_[0].path, arquivo("RelatorioExemplo.htm"));
}

// The second run is shorter than the first, so the file must be truncated rather than overwritten
// in place. Otherwise the tail of the first body would remain.
TEST_F(SharedRelatorios, SameNameTwiceLeavesOneFileWithTheSecondRun) {
  for (const char* corpo : {"primeira execução, mais longa", "segunda"}) {
    TArquivo a = CriaRelatorioHtml("Vendas");
    EscreveLinha(a, QString::fromUtf8(corpo));
    FechaRelatorioHtml(nullptr, a, "Vendas");
  }
  EXPECT_EQ(QDir(pasta()).entryList(QDir::Files), QStringList{"Vendas.htm"});
  // Creation alone writes the first two style lines. Each line, those included, ends with CRLF.
  EXPECT_EQ(lerBytes(arquivo("Vendas.htm")), QByteArray("<STYLE TYPE=\"text/css\">\r\n<!--\r\nsegunda\r\n"));
}

TEST_F(SharedRelatorios, ViewerLetters) {
  ScriptedDialogs dialogos;  // no box may appear, whatever the letter
  // The default browser folder exists, so letter D with an empty parameter uses it as the working
  // folder. With a parameter naming a missing folder, the command still runs, with an empty
  // working folder.
  const QString ieDefault = os::LocalPath("c:\\Arquivos de Programas\\Internet Explorer");
  ASSERT_TRUE(QDir().mkpath(ieDefault));
  struct Caso {
    const char* letra;
    const char* parametroIE;
    bool abre;
    os::OpenHow como;
    QString pastaTrabalho;
  };
  const Caso casos[] = {
      {"A", "", true, os::OpenHow::DefaultHandler, {}},
      {"B", "", true, os::OpenHow::DefaultHandler, {}},
      {"C", "", true, os::OpenHow::FileManager, {}},
      {"D", "", true, os::OpenHow::Command, ieDefault},
      {"D", "c:\\navegador\\nao\\instalado", true, os::OpenHow::Command, {}},
      {"X", "", false, {}, {}},
      {"", "", false, {}, {}},
      {"b", "", false, {}, {}},  // the letter is compared exactly
  };
  for (const auto& c : casos) {
    aberturas_.clear();
    // The hook set in SetUp reads letra_ at call time, so changing it here changes the letter the
    // next call sees.
    letra_ = c.letra;
    // Reloading replaces the whole parameter set, so each case sees only its own browser path.
    CarregaParametros({{"PATH DO INTERNET EXPLORER", c.parametroIE}});
    // The checks look only at the opening request for Estoque.htm, never at the file itself.
    MostraRelatorioHtml(nullptr, "Estoque");
    // ASSERT stops the loop at the first wrong count, so aberturas_[0] is never read from an empty
    // list.
    ASSERT_EQ(aberturas_.size(), c.abre ? 1u : 0u) << c.letra;
    if (!c.abre) continue;
    EXPECT_EQ(aberturas_[0].how, c.como) << c.letra;
    EXPECT_EQ(aberturas_[0].path, arquivo("Estoque.htm")) << c.letra;
    if (c.como == os::OpenHow::Command) {
      EXPECT_FALSE(aberturas_[0].program.isEmpty());
      EXPECT_EQ(aberturas_[0].workDir, c.pastaTrabalho) << c.parametroIE;
    }
  }
}

// Removing the report folder makes both report creations fail. A plain file named "arquivo" makes
// any path beneath it impossible. Each failure shows one box and then throws EAbort, so one OK
// answer is scripted per box.
TEST_F(SharedRelatorios, CreationFailureIsAnnouncedAndEndsTheOperation) {
  ASSERT_TRUE(QDir(pasta()).removeRecursively());
  ScriptedDialogs dialogos;
  dialogos.Answer(IDOK).Answer(IDOK).Answer(IDOK);
  gravaBytes(raiz_.filePath("arquivo"), "x");

  EXPECT_THROW(CriaRelatorioHtml("Vendas"), EAbort);
  EXPECT_THROW(CriaRelatorioTxt("emails"), EAbort);
  EXPECT_THROW(CriaArquivo(raiz_.filePath("arquivo") + "/dentro.txt"), EAbort);

  const char* titulos[] = {"Erro na criação do relatório HTML!", "Erro na criação do relatório TXT!",
                           "Erro na criação do arquivo!"};
  ASSERT_EQ(dialogos.Boxes().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Each text starts with its title and a newline. Only the first box is checked for the file
    // name it failed on.
    EXPECT_TRUE(dialogos.Boxes()[i].text.startsWith(QString::fromUtf8(titulos[i]) + "\n")) << dialogos.Boxes()[i].text.toStdString();
    EXPECT_EQ(dialogos.Boxes()[i].flags, 16 + MB_SETFOREGROUND);
  }
  EXPECT_TRUE(dialogos.Boxes()[0].text.contains("Vendas.htm"));
  EXPECT_TRUE(aberturas_.empty());
}

// Text reports carry no style header. The bytes show Latin-1 output, with é as 0xE9, and CRLF line
// ends.
TEST_F(SharedRelatorios, TextReportsAndExportFiles) {
  TArquivo txt = CriaRelatorioTxt("emails");
  EscreveLinha(txt, QString::fromUtf8("José <jose@exemplo.com.br>;"));
  FechaRelatorioTxt(txt);
  EXPECT_FALSE(txt.Aberto());
  EXPECT_EQ(lerBytes(arquivo("emails.txt")), QByteArray("Jos\xE9 <jose@exemplo.com.br>;\r\n"));
  // A write after closing is dropped without an exception and leaves the file unchanged.
  EscreveLinha(txt, "depois de fechado");  // lost, as on a closed handle
  EXPECT_EQ(lerBytes(arquivo("emails.txt")), QByteArray("Jos\xE9 <jose@exemplo.com.br>;\r\n"));

  // A Windows path of the program lands under the root.
  TArquivo exp = CriaArquivo("c:\\zorvek\\siscobra.txt");
  // The Windows path is mapped under the temporary root by os::LocalPath. An empty line still gets
  // its CRLF.
  EscreveLinha(exp, "0001;MARIA");
  EscreveLinha(exp, "");
  FechaArquivo(exp);
  EXPECT_EQ(lerBytes(os::LocalPath("c:\\zorvek\\siscobra.txt")), QByteArray("0001;MARIA\r\n\r\n"));
  EXPECT_TRUE(aberturas_.empty());  // text files are not shown
}

// Files ending in .htm are removed whatever their case. Files ending in .html, .txt and .bmp stay.
TEST_F(SharedRelatorios, CleanUpDeletesOnlyHtmlReports) {
  for (const char* nome : {"a.htm", "B.HTM", "c.txt", "Grafico.bmp", "d.html"}) gravaBytes(arquivo(nome), "x");
  LimpaRelatoriosHtml();
  QStringList restam = QDir(pasta()).entryList(QDir::Files);
  // Sorted so the comparison does not depend on the listing order.
  restam.sort();
  EXPECT_EQ(restam, QStringList({"Grafico.bmp", "c.txt", "d.html"}));
}

// TextoHtml escapes &, <, >, " and ' and leaves accented letters as they are. EspacoHtml replaces
// every space, including consecutive ones.
TEST(SharedHtml, EscapingHelpers) {
  const std::pair<const char*, const char*> texto[] = {
      {"a<b>c", "a&lt;b&gt;c"},
      {"a&b", "a&amp;b"},
      {"CAMISA M&M <P>", "CAMISA M&amp;M &lt;P&gt;"},
      {"\"aspas\" 'simples'", "&quot;aspas&quot; &#39;simples&#39;"},
      {"São Paulo", "São Paulo"},
      {"", ""},
  };
  for (const auto& [t, r] : texto) EXPECT_EQ(TextoHtml(QString::fromUtf8(t)), QString::fromUtf8(r)) << t;
  EXPECT_EQ(EspacoHtml("a b"), "a&nbsp;b");
  EXPECT_EQ(EspacoHtml("  "), "&nbsp;&nbsp;");
}

TEST_F(SharedRelatorios, FooterWithTheServerTime) {
  ConsultaNoBanco banco;
  TIBQuery& q = banco.q;
  // The footer takes the server time through the session's work query, which here is this test's
  // query.
  SessaoHelpers().QueryTrabalho = [&q] { return &q; };

  TArquivo a = CriaRelatorioHtml("Hora");
  EscreveRodapeHtmlHora(a);
  // Closed with FechaArquivo rather than FechaRelatorioHtml, so nothing is opened.
  FechaArquivo(a);
  // The file is single-byte, so reading it as Latin-1 keeps each byte as one character.
  const QString conteudo = QString::fromLatin1(lerBytes(arquivo("Hora.htm")));
  const QRegularExpression linha(
      "\r\n<tr><td class=p4><font size=-3>Gerado por K7 v\\.4\\.5\\.161 em 05/03/24 / \\d\\d:\\d\\d:\\d\\d\r\n$");
  EXPECT_TRUE(linha.match(conteudo).hasMatch()) << conteudo.toStdString();
  // The footer leaves the work query closed after reading the time.
  EXPECT_FALSE(q.Active());
}

}  // namespace
