// The files for other systems as their readers and a neighbour on the
// machine meet them: stored texts with line breaks, separators and control
// characters through every file's bytes; the outside store-credit set found
// whole, earlier or new, when the program is killed while switching it; a
// link planted where each file goes or in place of its folder; why a file
// could not be written, in Portuguese.
#include "exports/UnitExportaDadosCSV.h"
#include "exports/UnitExportaDadosSite.h"
#include "exports/UnitExportaSiscobra.h"
#include "exports/UnitExportaTidas.h"
#include "fixture_exportacoes.h"
#include "jvcl/JvToolEdit.h"
#include "formularios_exportacao.h"
#include "net/IdHTTP.h"
#include "os/WholeFile.h"
#include "purchasing/TransmissaoNFe.h"
#include "shared/ArquivoTexto.h"
#include "shared/Exportacao.h"
#include "vcl/Buttons.h"
#include "Interacao.h"
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <unistd.h>

using namespace exportacoes;

namespace {

// Makes every instalment of the fixture agree with its payments, so the
// outside store-credit export goes through.
void SaldosCoerentes(const std::function<void(const QString&)>& executa, const QString& dataPagamento) {
  // The payment date comes in as SQL text and is spliced in through %1 unquoted. Callers pass
  // either a quoted literal or current_date, depending on whether the export runs against the
  // fixture's fixed day or the database's own today.
  executa(QStringLiteral("update parcvend set saldop = 1000 where nrseq = 9101 and parcela = 1"));
  executa(QStringLiteral("insert into pagtvend (nrseq, parcela, seqpag, datpag, valpagp, valpagj) values (9102, 1, 1, %1, 50, 0)")
              .arg(dataPagamento));
}

// A stored text the point of sale or an import may leave: "a" CR LF "b",
// with the separators and markup of every file and a bell and a tab.
const char* const kTextoHostil =
    "'EDUARDA' || ascii_char(13) || ascii_char(10) || 'ASSESSORIA; <x@y.com>, \"Q\"' || ascii_char(7) || ascii_char(9) || 'Z'";

// A field of a CSV line, quotes undone; the fields of a line.
QStringList CamposCsv(const QString& linha) {
  // Splits one line on commas that stand outside double quotes. Tracing the line "A ""B""",C gives
  // the two fields A "B" and C. An empty line gives one empty field.
  QStringList campos;
  QString atual;
  bool aspas = false;
  for (qsizetype i = 0; i < linha.size(); ++i) {
    const QChar c = linha[i];
    // Inside quotes, a doubled quote stands for one literal quote. Both characters are consumed,
    // which is why i moves past the second one.
    if (aspas && c == QLatin1Char('"') && i + 1 < linha.size() && linha[i + 1] == QLatin1Char('"')) {
      atual += c;
      ++i;
    } else if (c == QLatin1Char('"')) {
      aspas = !aspas;
    } else if (c == QLatin1Char(',') && !aspas) {
      campos << atual;
      atual.clear();
    } else {
      atual += c;
    }
  }
  // The last field is always appended, even when empty, so n separating commas give n+1 fields.
  // The camposCsv check below counts on exactly that.
  return campos << atual;
}

class TextosArmazenados : public TesteNoBancoComum<> {
protected:
  // The order matters: the base SetUp first, then the exports fixture on Dia, then the goods.
  // After that the balances are made coherent, and only then are the stored texts made hostile.
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheExportacoes(*this, Dia);
    PreencheMercadorias(*this);
    SaldosCoerentes([this](const QString& s) { Executa(s); }, QStringLiteral("'2024-05-16'"));
    // The text is an SQL expression, not a literal. It goes into the update unquoted, so the
    // database itself assembles the CR, LF, bell and tab with ascii_char.
    const QString hostil = QString::fromUtf8(kTextoHostil);
    // Client crediario::cAssessoria gets the hostile name plus an LF inside the address, a
    // trailing CR in the district, separators and an LF in the email, and CR LF in the reference.
    // Every client field an export may carry is therefore covered.
    Executa(QStringLiteral("update clientes set nome = %1, ender = 'RUA A' || ascii_char(10) || 'FUNDOS;', "
                           "bairro = 'CENTRO' || ascii_char(13), email = 'edu@x.com;' || ascii_char(10) || '<z@y.com>', "
                           "refer1 = 'VIZINHA' || ascii_char(13) || ascii_char(10) || 'ANA' where codigo = %2")
                .arg(hostil).arg(crediario::cAssessoria));
    // Goods 97001 gets CR LF, a semicolon, markup, quotes and a trailing tab in its description.
    // The product, stock and site files all read that description.
    Executa(QStringLiteral("update mercad set descri = 'CAMISA' || ascii_char(13) || ascii_char(10) || "
                           "'POLO; <b>, \"SLIM\"' || ascii_char(9) where codmer = 97001"));
  }
  // The lines handed over, written to a file as the forms write them; the
  // file's bytes read back.
  QByteArray Bytes(const std::function<void(const std::function<void(const QString&)>&)>& exporta, int* linhas) {
    // Every call writes to the same name in the same folder, so each case overwrites the previous
    // one's file. Lines are counted as they are handed over, so they can be compared with the
    // lines found in the bytes.
    const QString caminho = pasta.filePath(QStringLiteral("arquivo.txt"));
    TArquivoTexto arquivo(caminho);
    *linhas = 0;
    exporta([&](const QString& l) {
      arquivo.Linha(l);
      ++*linhas;
    });
    // Conclui is called before the file is reopened, so the bytes read back are the finished file.
    // If the file cannot be opened, an empty array comes back, and the CR LF assertion then fails.
    arquivo.Conclui();
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The temporary folder lives as long as the fixture and goes with it.
  QTemporaryDir pasta;
};

TEST_F(TextosArmazenados, QuebrasSeparadoresEControlesNaoDeslocamNenhumCampo) {
  using Linha = std::function<void(const QString&)>;
  // The Siscobra run covers the agency from inicioCobranca to Dia, with Dia serving as both today
  // and the system date.
  const TFiltroSiscobra cobranca{.Empresa = agencia, .Inicio = inicioCobranca, .Fim = Dia, .Hoje = Dia, .DataSistema = Dia};
  // tidas(qual) hands the collecting sink to just one of the three outputs and a do-nothing sink
  // to the other two. For example, tidas(1) collects only what the table calls Vendas.txt, so each
  // file is checked on its own.
  auto tidas = [&](int qual) {
    return [this, qual](const Linha& l) {
      const Linha nada = [](const QString&) {};
      ExportaTidas(Banco(), Dia.addDays(-100), {qual == 0 ? l : nada, qual == 1 ? l : nada, qual == 2 ? l : nada});
    };
  };
  auto csv = [&](TArquivoCsv qual) { return [this, qual](const Linha& l) { ExportaCsv(Banco(), qual, l); }; };
  // A line is whole when its unquoted field count is the header's comma count plus one. For
  // example, a header with 15 commas requires 16 fields.
  auto camposCsv = [](TArquivoCsv qual) {
    return [qual](const QString& l) { return CamposCsv(l).size() == CabecalhoCsv(qual).count(QLatin1Char(',')) + 1; };
  };
  // The Tidas files are checked by an exact semicolon count. For example, 29 semicolons on a
  // client line means 30 fields, so any semicolon left in a stored text would shift the fields.
  auto pontoEVirgula = [](int n) { return [n](const QString& l) { return l.count(QLatin1Char(';')) == n; }; };
  // Every site line must be exactly one of four tag shapes. A description may not hold a raw < or
  // >, so markup in a stored text must reach the file escaped.
  const QRegularExpression tagSite(QStringLiteral("^(</?produto>|<codbar>[0-9]+</codbar>|<descri>[^<>]*</descri>|"
                                                  "<qtde>[0-9,]+</qtde>)$"));
  // In each case, ondeEstaOTexto is the stored text as the file must show it after cleaning. It is
  // nullptr where that file carries none of the hostile texts.
  const struct {
    const char* arquivo;
    std::function<void(const Linha&)> exporta;
    std::function<bool(const QString&)> linhaInteira;
    const char* ondeEstaOTexto;
  } casos[] = {
      {"siscobra.txt", [&](const Linha& l) { ExportaSiscobra(Banco(), cobranca, l); },
       [](const QString& l) { return l.size() == 600; }, "EDUARDA ASSESSORIA"},
      {"Clientes.txt", tidas(0), pontoEVirgula(29), "504;EDUARDA ASSESSORIA <x@y.com>, \"Q\" Z;"},
      {"Vendas.txt", tidas(1), pontoEVirgula(4), nullptr},
      {"Parcelas.txt", tidas(2), pontoEVirgula(7), nullptr},
      {"clientes.csv", csv(TArquivoCsv::Clientes), camposCsv(TArquivoCsv::Clientes),
       "\"EDUARDA ASSESSORIA; <x@y.com>, \"\"Q\"\" Z\""},
      {"produtos.csv", csv(TArquivoCsv::Produtos), camposCsv(TArquivoCsv::Produtos), "\"CAMISA POLO; <b>, \"\"SLIM\"\"\""},
      {"estoque.csv", csv(TArquivoCsv::Estoque), camposCsv(TArquivoCsv::Estoque), "\"CAMISA POLO; <b>, \"\"SLIM\"\"\""},
      {"conrec.csv", csv(TArquivoCsv::ContasReceber), camposCsv(TArquivoCsv::ContasReceber), "\"EDUARDA ASSESSORIA"},
      {"vendas.csv", csv(TArquivoCsv::Vendas), camposCsv(TArquivoCsv::Vendas), "\"EDUARDA ASSESSORIA"},
      {"exporta.txt", [&](const Linha& l) { ExportaDadosSite(Banco(), l); },
       [&](const QString& l) { return tagSite.match(l).hasMatch(); }, "<descri>CAMISA POLO; &lt;b&gt;, \"SLIM\"</descri>"},
  };
  for (const auto& c : casos) {
    int entregues = 0;
    const QByteArray bytes = Bytes(c.exporta, &entregues);
    // ASSERT stops the whole test here, because the slicing below assumes a final CR LF.
    ASSERT_TRUE(bytes.endsWith("\r\n")) << c.arquivo;
    // The final CR LF is dropped before splitting on LF, so a file of n lines yields n pieces. A
    // stored LF that leaked through would yield more pieces than lines handed over.
    const QList<QByteArray> linhas = bytes.left(bytes.size() - 2).split('\n');
    EXPECT_EQ(linhas.size(), entregues) << c.arquivo << ": a stored line break added a line";
    // A case with nothing to look for counts as found from the start.
    bool achou = c.ondeEstaOTexto == nullptr;
    for (QByteArray l : linhas) {
      // Only the line's own terminating CR is removed. A CR left over from a stored text is still
      // caught as a control byte below.
      if (l.endsWith('\r')) l.chop(1);
      // Anything below 0x20 or equal to DEL fails. That catches the stored bell and tab as well as
      // stray CR and LF.
      for (char b : l)
        EXPECT_FALSE(static_cast<unsigned char>(b) < 0x20 || b == 0x7F) << c.arquivo << ": control byte in " << l.constData();
      // Latin-1 maps each byte to one character, so semicolons and tags are counted on the bytes
      // exactly as written.
      const QString texto = QString::fromLatin1(l);
      EXPECT_TRUE(c.linhaInteira(texto)) << c.arquivo << ": fields shifted in " << l.constData();
      if (c.ondeEstaOTexto && texto.contains(QString::fromUtf8(c.ondeEstaOTexto))) achou = true;
    }
    EXPECT_TRUE(achou) << c.arquivo << ": the stored text, cleaned, is not in the file";
  }
}

TEST(CamposLimpos, QuebrasControlesESeparadoresDeCadaArquivo) {
  // The literal "A\x01\x7f" "B" is split in two because otherwise the B, being a hex digit, would
  // be read as part of the \x7f escape.
  const struct {
    const char* funcao;
    QString (*limpa)(const QString&);
    const char* texto;
    const char* limpo;
  } casos[] = {
      {"TextoDeCampo", TextoDeCampo, "RUA A\r\nFUNDOS", "RUA A FUNDOS"},
      {"TextoDeCampo", TextoDeCampo, "A\x01\x7f" "B\tC", "A B C"},
      {"TextoDeCampo", TextoDeCampo, "A;B", "A;B"},
      {"TextoDelimitado", TextoDelimitado, " RUA A;\r\nFUNDOS; ", "RUA A FUNDOS"},
      {"TextoDelimitado", TextoDelimitado, "\r\n", ""},
      {"NomeDestinatario", NomeDestinatario, "ANA; <x@y.com>", "ANA x y.com"},
      {"NomeDestinatario", NomeDestinatario, "SILVA, \"JOAO\"\r\n", "SILVA JOAO"},
      {"EnderecoDestinatario", EnderecoDestinatario, " ana@loja.com ", "ana@loja.com"},
      {"EnderecoDestinatario", EnderecoDestinatario, "ana@loja.com; x@y.com", "ana@loja.com"},
      {"EnderecoDestinatario", EnderecoDestinatario, "ANA <ana@loja.com>, x@y.com", "ana@loja.com"},
      {"EnderecoDestinatario", EnderecoDestinatario, "ana@loja.com\r\nBcc: x@y.com", "ana@loja.com"},
      {"EnderecoDestinatario", EnderecoDestinatario, "sem arroba", "sem"},
      {"TextoMarcado", TextoMarcado, "CALÇA\r\n<42> & CIA", "CALÇA &lt;42&gt; &amp; CIA"},
      {"AspasCsv", AspasCsv, "A,\r\n\"B\"", "\"A, \"\"B\"\"\""},
  };
  // Each function is fed the raw text and must return exactly the cleaned text. For example,
  // TextoDeCampo turns "RUA A\r\nFUNDOS" into "RUA A FUNDOS" but leaves "A;B" as it is.
  for (const auto& c : casos)
    EXPECT_EQ(c.limpa(QString::fromUtf8(c.texto)), QString::fromUtf8(c.limpo)) << c.funcao << ": " << c.texto;
}

// ---------------------------------------------------------------------------
// The outside store-credit set, killed while it is switched.

// The test runs again in a child process that is killed at the step; its
// folders have fixed names so that both processes use the same ones.
class TidasMorta : public FormulariosExportacao, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    // The threadsafe style re-executes the test in the child from its beginning. SetUp and the
    // first export therefore run again there, and they reach the same folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Prepara();
    // The parameter, with its dots removed, names the folder. For example, "Clientes.txt" gives
    // tidas_morta_Clientestxt under the output folder.
    raiz = TestDatabase::OutputDir() + QStringLiteral("/tidas_morta_") + QString::fromLatin1(GetParam()).remove(QLatin1Char('.'));
    // The folder is cleared and then made the root before the form is created, so each run, parent
    // or child, starts from an empty tree.
    QDir(raiz).removeRecursively();
    os::SetRoot(raiz);
    // current_date is used because this fixture's export runs against the database's own today,
    // not a fixed day.
    SaldosCoerentes([this](const QString& s) { l.Sql(s); }, QStringLiteral("current_date"));
    f = NewForm<TFormExportaTidas>(Application);
    f->Show();
  }
  void TearDown() override {
    // The step hook is cleared so that no later code in this process runs with it set.
    TConjuntoArquivos::AposEtapa = nullptr;
    FormulariosExportacao::TearDown();
  }
  void Exporta() {
    // An OK is queued first, to answer the box that the click raises.
    dialogos.Answer(IDOK);
    ClicaBotao(f->BitBtnExporta);
  }
  QByteArray De(const char* nome) const {
    // The name is joined with a backslash, matching the form of the folder that Pasta() returns.
    return Conteudo(TFormExportaTidas::Pasta() + QLatin1Char('\\') + QLatin1String(nome));
  }
  QString raiz;
  TFormExportaTidas* f = nullptr;
};

TEST_P(TidasMorta, LeitorAchaOConjuntoAnteriorOuONovoInteiro) {
  // The step name after which the child exits: one of the three file names, or "troca".
  const QString etapa = QString::fromLatin1(GetParam());
  const char* const nomes[] = {"Clientes.txt", "Vendas.txt", "Parcelas.txt"};
  // The first run writes the earlier set. Each file must be non-empty, so the before/after
  // comparisons below mean something.
  Exporta();
  std::map<QString, QByteArray> anterior;
  for (const char* n : nomes) {
    anterior[QLatin1String(n)] = De(n);
    ASSERT_FALSE(anterior[QLatin1String(n)].isEmpty()) << n;
  }
  // What the next run writes differs in every file.
  l.Sql(QStringLiteral("update clientes set nome = 'EDUARDA NOVA' where codigo = %1").arg(crediario::cAssessoria));
  // These edits change sale 9003 and its instalments, so the next Vendas and Parcelas files differ
  // from the earlier ones too, not just Clientes.
  l.Sql(QStringLiteral("update vendas set valliq = valliq + 1 where nrseq = 9003"));
  l.Sql(QStringLiteral("update parcvend set datven = datven + 1 where nrseq = 9003"));

  // Only the child installs the hook. It calls _exit(9) right after the named step, skipping
  // destructors and stream flushing as a kill would. The parent then checks for exit code 9.
  EXPECT_EXIT(
      {
        TConjuntoArquivos::AposEtapa = [&](const QString& feita) {
          if (feita == etapa) ::_exit(9);
        };
        Exporta();
      },
      ::testing::ExitedWithCode(9), "");

  // Before the switch, all three files must still be the earlier ones. After it, all three must be
  // new. Either way, no mix of old and new files passes.
  const bool trocado = etapa == QLatin1String("troca");
  for (const char* n : nomes) {
    if (trocado)
      EXPECT_NE(De(n), anterior[QLatin1String(n)]) << n << ": the new set, whole";
    else
      EXPECT_EQ(De(n), anterior[QLatin1String(n)]) << n << ": the earlier set, whole";
  }
  // The changed client name tells the two sets apart in Clientes.txt.
  EXPECT_EQ(De("Clientes.txt").contains("EDUARDA NOVA"), trocado);

  // The next run goes through and removes what the killed one left behind.
  Exporta();
  // This third run happens in the parent, after the killed child.
  EXPECT_TRUE(De("Clientes.txt").contains("EDUARDA NOVA"));
  // The set's parent folder, hidden and system entries included, must contain only Tidas. Any
  // temporary or earlier-set folder left by the killed run must be gone.
  EXPECT_EQ(QDir(QFileInfo(os::LocalPath(TFormExportaTidas::Pasta())).absolutePath())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Tidas")});
}

// After each file of the new set is whole (where the files were once renamed
// one by one), and after the switch.
INSTANTIATE_TEST_SUITE_P(Etapas, TidasMorta, ::testing::Values("Clientes.txt", "Vendas.txt", "Parcelas.txt", "troca"),
                         [](const auto& info) { return QString::fromLatin1(info.param).remove(QLatin1Char('.')).toStdString(); });

// ---------------------------------------------------------------------------
// A link planted where each file goes.

class LinkPlantado : public FormulariosExportacao {
protected:
  void SetUp() override {
    Prepara();
    {
      // The goods are written and committed on a separate connection before any form opens.
      SqlTeste s(l.a.Banco().Connect());
      PreencheMercadorias(s);
      s.Transacao()->Commit();
    }
    SaldosCoerentes([this](const QString& s) { l.Sql(s); }, QStringLiteral("current_date"));
    // The victim sits in the root with known content. Every case checks that its content and its
    // kind are unchanged.
    vitima = QDir(os::Root()).filePath(QStringLiteral("vitima.txt"));
    Grava(vitima, "intocado");
  }
  static void Grava(const QString& caminho, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A link at the file's name, pointing at the victim.
  void Planta(const QString& local) {
    QDir().mkpath(QFileInfo(local).absolutePath());
    // Whatever holds the name is removed first, because QFile::link does not replace an existing
    // entry.
    QFile::remove(local);
    ASSERT_TRUE(QFile::link(vitima, local)) << local.toStdString();
  }
  template <class F>
  F* Abre() {
    auto* f = NewForm<F>(Application);
    f->Show();
    return f;
  }
  QString vitima;
};

TEST_F(LinkPlantado, NenhumArquivoEscritoSegueOLink) {
  // These fixed values only build the path of the file handed to the signing program.
  const QString cnpj = QStringLiteral("12345678000190"), chave = QString(44, QLatin1Char('3'));
  const QString envioNFe = TPastasAssinador(cnpj).Envio(chave);
  // The box text that the file-writing forms show, followed by the local path. Each case queues it
  // together with its OK.
  const QString gerado = QStringLiteral("Exportação concluída OK!\n\nGerado arquivo: ");
  const struct {
    QString local;
    std::function<void()> escreve;
  } casos[] = {
      {os::LocalPath(TFormExportaSiscobra::Arquivo()),
       [&] {
         auto* f = Abre<TFormExportaSiscobra>();
         Redigita(f->EditCodAssCob, QStringLiteral("3"));
         Redigita(f->EditDatIni, hoje.addDays(-200).toString(QStringLiteral("ddMMyy")));
         Redigita(f->EditDatFim, hoje.toString(QStringLiteral("ddMMyy")));
         dialogos.Answer(gerado + os::LocalPath(TFormExportaSiscobra::Arquivo()), IDOK);
         ClicaBotao(f->BitBtnExporta);
       }},
      {os::LocalPath(TFormExportaDadosCSV::Arquivo(TArquivoCsv::Clientes)),
       [&] {
         auto* f = Abre<TFormExportaDadosCSV>();
         dialogos.Answer(gerado + os::LocalPath(TFormExportaDadosCSV::Arquivo(TArquivoCsv::Clientes)), IDOK);
         ClicaBotao(f->BitBtnExportaClientes);
       }},
      {os::LocalPath(TFormExportaDadosCSV::Arquivo(TArquivoCsv::Produtos)),
       [&] {
         auto* f = Abre<TFormExportaDadosCSV>();
         dialogos.Answer(gerado + os::LocalPath(TFormExportaDadosCSV::Arquivo(TArquivoCsv::Produtos)), IDOK);
         ClicaBotao(f->BitBtnExportaProdutos);
       }},
      {os::LocalPath(TFormExportaDadosSite::Arquivo()),
       [&] {
         auto* f = Abre<TFormExportaDadosSite>();
         dialogos.Answer(gerado + os::LocalPath(TFormExportaDadosSite::Arquivo()), IDOK);
         ClicaBotao(f->BitBtnExporta);
       }},
      // A link standing for the set's folder, and one inside the earlier set.
      {os::LocalPath(TFormExportaTidas::Pasta()),
       [&] {
         auto* f = Abre<TFormExportaTidas>();
         dialogos.Answer(IDOK);
         ClicaBotao(f->BitBtnExporta);
       }},
      {os::LocalPath(TFormExportaTidas::Pasta()) + QStringLiteral("/Clientes.txt"),
       [&] {
         auto* f = Abre<TFormExportaTidas>();
         dialogos.Answer(IDOK);
         ClicaBotao(f->BitBtnExporta);
       }},
      // The invoice handed to the signing program, the web service's answer kept.
      {envioNFe, [&] { GravaEnvioAssinador(envioNFe, QStringLiteral("<NFe/>")); }},
      {ArquivoRespostaWebService(), [&] { GravaBytesEmArquivo("resposta", ArquivoRespostaWebService()); }},
  };
  // Each case plants a link at the name, lets its writer run, then releases the forms before
  // checking what is at the name.
  for (const auto& c : casos) {
    Planta(c.local);
    c.escreve();
    LiberaFormularios();
    const QFileInfo escrito(c.local);
    // The writer must leave a real file, or for the Tidas folder case a real folder, where the
    // link was, never the link itself.
    EXPECT_FALSE(escrito.isSymLink()) << c.local.toStdString();
    EXPECT_TRUE(escrito.isFile() || escrito.isDir()) << c.local.toStdString();
    QFile v(vitima);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    // The victim keeps both its bytes and its kind as a file, so nothing was written through the
    // link.
    EXPECT_EQ(v.readAll(), QByteArray("intocado")) << c.local.toStdString();
    EXPECT_TRUE(QFileInfo(vitima).isFile()) << c.local.toStdString();
  }
}

// A link standing in place of the folder a file goes to: every writer
// refuses it, naming the folder, and nothing lands where it points.
TEST_F(LinkPlantado, LinkNoLugarDaPastaEhRecusado) {
  // The local form of c:\zorvek. Four of the six writers below have it as their folder.
  const QString zorvek = os::LocalPath(QStringLiteral("c:\\zorvek"));
  const QString cnpj = QStringLiteral("12345678000190"), chave = QString(44, QLatin1Char('3'));
  const QString envioNFe = TPastasAssinador(cnpj).Envio(chave);
  // The real folder the planted links point at. Nothing may appear in it.
  const QString outra = QDir(os::Root()).filePath(QStringLiteral("outra"));
  // What the writer said: its box, or what it raised.
  auto caixa = [&](const std::function<void()>& clica) {
    dialogos.Answer(IDOK);
    clica();
    return dialogos.Boxes().empty() ? QString() : dialogos.Boxes().back().text;
  };
  // For writers without a form: the message of the Exception raised, or an empty string when
  // nothing was raised.
  auto erro = [](const std::function<void()>& grava) {
    try {
      grava();
    } catch (const Exception& e) {
      return e.Message;
    }
    return QString();
  };
  const struct {
    const char* escritor;
    QString pasta;
    std::function<QString()> escreve;
  } casos[] = {
      {"siscobra", zorvek,
       [&] {
         auto* f = Abre<TFormExportaSiscobra>();
         Redigita(f->EditCodAssCob, QStringLiteral("3"));
         Redigita(f->EditDatIni, hoje.addDays(-200).toString(QStringLiteral("ddMMyy")));
         Redigita(f->EditDatFim, hoje.toString(QStringLiteral("ddMMyy")));
         return caixa([&] { ClicaBotao(f->BitBtnExporta); });
       }},
      {"csv", zorvek,
       [&] {
         auto* f = Abre<TFormExportaDadosCSV>();
         return caixa([&] { ClicaBotao(f->BitBtnExportaClientes); });
       }},
      {"site", QFileInfo(os::LocalPath(TFormExportaDadosSite::Arquivo())).absolutePath(),
       [&] {
         auto* f = Abre<TFormExportaDadosSite>();
         return caixa([&] { ClicaBotao(f->BitBtnExporta); });
       }},
      {"tidas", zorvek,
       [&] {
         auto* f = Abre<TFormExportaTidas>();
         return caixa([&] { ClicaBotao(f->BitBtnExporta); });
       }},
      {"signing program", QFileInfo(envioNFe).absolutePath(),
       [&] { return erro([&] { GravaEnvioAssinador(envioNFe, QStringLiteral("<NFe/>")); }); }},
      {"web service answer", zorvek,
       [&] { return erro([&] { GravaBytesEmArquivo("resposta", ArquivoRespostaWebService()); }); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.escritor);
    // The folder and the link target are both cleared, so each case starts with the link as the
    // only thing at the folder's name.
    os::RemoveFolder(c.pasta);
    QDir(outra).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(outra));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(c.pasta).absolutePath()));
    ASSERT_TRUE(QFile::link(outra, c.pasta));
    // The boxes are cleared, so caixa reads only this writer's box.
    dialogos.Clear();
    const QString dito = c.escreve();
    LiberaFormularios();
    // The message must name the folder with native separators.
    EXPECT_TRUE(dito.contains(QStringLiteral("a pasta %1 é um link simbólico").arg(QDir::toNativeSeparators(c.pasta))))
        << dito.toStdString();
    EXPECT_TRUE(QDir(outra).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    // A real folder is put back, because several cases share the zorvek folder and the next one
    // removes and relinks it.
    os::RemoveFolder(c.pasta);
    QDir().mkpath(c.pasta);
  }
}

// Why an export could not be written, in the box in Portuguese with what to
// do: a file where its folder should be, the file-size limit (in a child
// process, which the limit must not end); what a killed export left beside
// the file is gone after the next one.
TEST_F(LinkPlantado, MotivoDaFalhaEmPortugues) {
  // The file-size case runs in a child process. With the threadsafe style, the child re-runs the
  // test from the start.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QString zorvek = os::LocalPath(QStringLiteral("c:\\zorvek"));
  // Every failure message begins with this path, written with native separators.
  const QString arquivo = os::LocalPath(TFormExportaSiscobra::Arquivo());
  auto exporta = [&] {
    auto* f = Abre<TFormExportaSiscobra>();
    Redigita(f->EditCodAssCob, QStringLiteral("3"));
    Redigita(f->EditDatIni, hoje.addDays(-200).toString(QStringLiteral("ddMMyy")));
    Redigita(f->EditDatFim, hoje.toString(QStringLiteral("ddMMyy")));
    ClicaBotao(f->BitBtnExporta);
    // The forms are released before the last box is read, so each call opens a fresh form.
    LiberaFormularios();
    return dialogos.Boxes().empty() ? QString() : dialogos.Boxes().back().text;
  };
  // The prefix shared by every failure message. The cause follows it.
  const QString inicio = QStringLiteral("Não foi possível gravar o arquivo %1: ").arg(QDir::toNativeSeparators(arquivo));

  os::RemoveFolder(zorvek);
  // A plain file now holds the folder's name.
  Grava(zorvek, "um arquivo");
  dialogos.Answer(IDOK);
  EXPECT_EQ(exporta(), inicio + QStringLiteral("%1 não é uma pasta (há um arquivo com este nome); remova ou renomeie "
                                               "esse arquivo e tente de novo.")
                                    .arg(QDir::toNativeSeparators(zorvek)));
  // The file is removed so that the next step can create a real folder there.
  QFile::remove(zorvek);

  // The temporary file an export killed mid-file leaves (no one holds it).
  QDir().mkpath(zorvek);
  // A half-written temporary file named beside siscobra.txt. After the next export, only
  // siscobra.txt may remain.
  Grava(zorvek + QStringLiteral("/.siscobra.txt.novo.Ab12Cd"), "pela metade");
  dialogos.Answer(IDOK);
  EXPECT_TRUE(exporta().startsWith(QStringLiteral("Exportação concluída OK!")));
  EXPECT_EQ(QDir(zorvek).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("siscobra.txt")});

  // The child caps file size at 100 bytes. Writing past that limit raises SIGXFSZ, which by
  // default ends the process, so reaching the exit at all shows the export survived. Exit 2 means
  // the cap could not be set, 4 means the message differed, and 0 means it matched. The message
  // goes to stderr for diagnosis.
  EXPECT_EXIT(
      {
        rlimit limite{};
        limite.rlim_cur = limite.rlim_max = 100;
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(2);
        dialogos.Answer(IDOK);
        const QString dito = exporta();
        std::fprintf(stderr, "%s\n", dito.toUtf8().constData());
        ::_exit(dito == inicio + QStringLiteral("o arquivo passou do tamanho máximo que o sistema permite a esta conta; "
                                                "peça a quem administra o computador que aumente esse limite.")
                    ? 0
                    : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
