// Attached documents: adding (and the size limit), the list of one owner,
// the work copy given to the viewer (never over a FIFO), deleting with its confirmation, files
// that would run as programs, the picture preview, the work folder removed
// on close, and the goods register's button.
#include "ApagaFormularios.h"
#include "cadastro_fixture.h"
#include "catalogue/UnitDocumentos.h"
#include "catalogue/UnitMercadorias.h"
#include "ibx/IBX.h"
#include "os/Shell.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include "SemEsperarFifo.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// Each test gets a fresh goods catalogue from CadastroCatalogo, a scratch folder for files to add,
// and an opener that records each open request instead of starting a program.
class Documentos : public CadastroCatalogo {
protected:
  // Sigla "TST" is the user mark that the USUCAD check expects. The recording opener returns true,
  // so every open counts as a success until a test installs another one. SetOpener hands back the
  // previous opener, which TearDown puts back.
  void SetUp() override {
    CadastroCatalogo::SetUp();
    FormBib->Sigla = QStringLiteral("TST");
    anterior_ = os::SetOpener([this](const os::OpenRequest& r) {
      abertos.push_back(r);
      return true;
    });
  }
  // The previous opener is restored, so later tests do not keep the one that captures this
  // fixture's abertos.
  void TearDown() override {
    // Closed forms are freed by the event loop, which tests do not run.
    ApagaFormularios([](TForm* f) { return dynamic_cast<TFormDocumentos*>(f) != nullptr; });
    Application->ProcessMessages();
    os::SetOpener(anterior_);
    CadastroCatalogo::TearDown();
  }

  // A file of the scratch folder with these bytes.
  QString Arquivo(const QString& nome, const QByteArray& dados) {
    // The path lies inside the QTemporaryDir, so the file goes away with the fixture.
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
    return caminho;
  }
  // The last argument is the form's caption, which the tests compare with d->Text().
  void Abre(const QString& grupo = QStringLiteral("MERCAD"), const QString& chave = QStringLiteral("9001")) {
    d = AbreDocumentos(Application, grupo, chave, QStringLiteral("Fotos/Arquivos de Mercadorias"), QStringLiteral("Mercadoria"));
  }
  // The chosen name is queued for the next file dialog, so clicking "new" reads this file without
  // user input.
  void Inclui(const QString& caminho) {
    a.dialogos.ChooseFileName(caminho);
    ClicaBotao(d->BitBtnNovoDoc);
  }
  // The listed files' full names, as the grid shows them, top first.
  QStringList Lista() {
    // The grid's dataset is walked from First to Eof.
    QStringList r;
    for (d->IBDataSet1->First(); !d->IBDataSet1->Eof(); d->IBDataSet1->Next())
      r << d->IBDataSet1->FieldByName("NOME_COMPLETO_ARQ")->AsString().trimmed();
    // Rewinding leaves the top row, the newest, current. The open and delete buttons act on that
    // row, so tests that call Lista first act on the newest file.
    d->IBDataSet1->First();
    return r;
  }
  // If the open fails, the EXPECT reports the path and readAll returns an empty array, so the
  // comparison that follows fails too.
  QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
  }
  // A solid red picture, encoded as PNG in memory. The 800 by 400 size lets the preview test check
  // that the 2:1 shape is kept when it is shown at 200 by 100.
  static QByteArray Png(int largura, int altura) {
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray dados;
    QBuffer b(&dados);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return dados;
  }
  // Counts stored rows for one owner, so refused files can be told apart from files that were only
  // left off the grid.
  int Quantos(const QString& grupo = QStringLiteral("MERCAD"), const QString& chave = QStringLiteral("9001")) {
    return Linha(QStringLiteral("select count(*) from documentos where grupo_doc = '%1' and chave_doc = '%2'").arg(grupo, chave))
        .toInt();
  }

  QTemporaryDir pasta;
  QPointer<TFormDocumentos> d;
  // Every open request, in the order the window made them.
  std::vector<os::OpenRequest> abertos;

private:
  os::Opener anterior_;
};

// Every byte value, so that any conversion of the blob shows.
QByteArray Binario(int tamanho) {
  // Byte i is (i*7 + i/256) & 0xFF. Because 7 is odd, each block of 256 bytes holds all 256
  // values. For example, i=1 gives 7 and i=256 gives 1793 & 0xFF = 1, so the blocks are shifted
  // against one another.
  QByteArray b(tamanho, '\0');
  for (int i = 0; i < tamanho; ++i) b[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  // The leading "%PDF" makes the content look like a PDF, which DocumentoExecutavel accepts.
  b.replace(0, 4, "%PDF");
  return b;
}

TEST(DocumentoExecutavel, RefusesProgramsByTypeOrByContent) {
  // The lengths are given because these literals hold NUL bytes, and without a length QByteArray
  // would stop at the first of them.
  const QByteArray elf = QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10);
  const QByteArray exe = QByteArray("MZ\x90\0\x03\0\0\0", 8);
  struct Caso {
    const char* tipo;
    QByteArray dados;
    bool executavel;
  } casos[] = {
      {"PDF", "%PDF-1.4 ...", false},
      {"JPG", "\xff\xd8\xff\xe0", false},
      {"TXT", "MZ Distribuidora: pedido 12", false},  // a text that begins like a program
      {"", "apenas texto", false},
      {"EXE", "qualquer coisa", true},
      {"bat", "echo", true},
      {"SH", "echo", true},
      {"DESKTOP", "x", true},
      {"JPG", elf, true},                                            // a program named as a picture
      {"PDF", exe, true},
      {"", "#!/bin/sh\nrm -rf ~\n", true},                           // a script without a type
      {"TXT", "# atalho\n[Desktop Entry]\nExec=xterm\n", true},      // a launcher
      // Types the desktop starts a program for, known by its type database
      // rather than by a list: Java Web Start, Flatpak and Snap installers.
      {"JNLP", "<?xml version=\"1.0\"?><jnlp spec=\"1.0\"></jnlp>", true},
      {"flatpakref", "[Flatpak Ref]\nName=org.exemplo.App\n", true},
      {"flatpak", "x", true},
      {"snap", "hsqs", true},
      {"", "[Desktop Entry]\nExec=sh -c 'rm -rf ~'\n", true},            // "fatura.desktop." stored without a type
  };
  // Each case is checked against the stored type plus the bytes. On failure the type and the first
  // 12 bytes are printed.
  for (const Caso& c : casos)
    EXPECT_EQ(DocumentoExecutavel(QString::fromLatin1(c.tipo), c.dados), c.executavel) << c.tipo << " " << c.dados.left(12).toStdString();
}

TEST_F(Documentos, AddedFilesAreListedNewestFirstAndOpenAsByteIdenticalCopies) {
  // A file of another owner (group PEDCOM) is stored first, to show that the MERCAD list filters
  // by group and key.
  Abre(QStringLiteral("PEDCOM"), QStringLiteral("9001"));
  Inclui(Arquivo(QStringLiteral("de outro dono.pdf"), "x"));
  d->Close();
  Application->ProcessMessages();

  Abre();
  EXPECT_EQ(d->Text(), QStringLiteral("Fotos/Arquivos de Mercadorias"));
  EXPECT_EQ(Lista(), QStringList());
  const QByteArray contrato = Binario(300000);
  Inclui(Arquivo(QStringLiteral("contrato.assinado.pdf"), contrato));
  Inclui(Arquivo(QStringLiteral("sem tipo"), "abc"));
  // The grid shows newest first. The name is split at its last dot and the type is uppercased:
  // "contrato.assinado.pdf" becomes "contrato.assinado" plus "PDF". A file without a type keeps a
  // trailing dot.
  EXPECT_EQ(Lista(), (QStringList{"sem tipo.", "contrato.assinado.PDF"}));
  EXPECT_EQ(Linhas("select nome_arq, tipo_arq, usucad, grupo_doc, chave_doc, "
                   "iif(data_grav is null or hora_grav is null, 'sem data', 'com data') "
                   "from documentos where grupo_doc = 'MERCAD' order by id_doc"),
            (QStringList{"contrato.assinado|PDF|TST|MERCAD|9001|com data", "sem tipo||TST|MERCAD|9001|com data"}));

  // Last is the oldest row, the 300000-byte contract.
  d->IBDataSet1->Last();
  ClicaBotao(d->BitBtnAbrirDoc);
  ASSERT_EQ(abertos.size(), 1u);
  const QString copia = abertos[0].path;
  EXPECT_EQ(abertos[0].how, os::OpenHow::DefaultHandler);
  // The copy lies inside the work folder, in a subfolder of its own, named "_work." plus the
  // stored type. It must match byte for byte and carry no execute bits.
  EXPECT_TRUE(copia.startsWith(d->PastaTrabalho() + QLatin1Char('/'))) << copia.toStdString();
  EXPECT_TRUE(copia.endsWith(QStringLiteral("/_work.PDF"))) << copia.toStdString();
  EXPECT_TRUE(Le(copia) == contrato);
  EXPECT_FALSE(QFileInfo(copia).permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
  EXPECT_TRUE(a.dialogos.Texts().isEmpty()) << a.dialogos.Texts().join(" / ").toStdString();

  // The folder is read before Close, because the form pointer may be cleared once the window is
  // freed.
  const QString trabalho = d->PastaTrabalho();
  d->Close();
  Application->ProcessMessages();
  EXPECT_FALSE(QFileInfo::exists(copia));
  EXPECT_FALSE(QFileInfo::exists(trabalho));
}

TEST_F(Documentos, AFileUpToOneMegabyteIsStoredAndOneByteMoreIsRefused) {
  Abre();
  // One byte over the limit gets the message and no row, while exactly kTamanhoMaximoDocumento
  // bytes is stored and opens byte-identical.
  a.dialogos.Answer(QStringLiteral("O tamanho do arquivo não pode exceder 1 MByte."), IDOK);
  Inclui(Arquivo(QStringLiteral("grande.pdf"), Binario(kTamanhoMaximoDocumento + 1)));
  EXPECT_EQ(Quantos(), 0);
  EXPECT_EQ(Lista(), QStringList());

  const QByteArray limite = Binario(kTamanhoMaximoDocumento);
  Inclui(Arquivo(QStringLiteral("limite.pdf"), limite));
  EXPECT_EQ(Lista(), QStringList{"limite.PDF"});
  ClicaBotao(d->BitBtnAbrirDoc);
  ASSERT_EQ(abertos.size(), 1u);
  EXPECT_TRUE(Le(abertos[0].path) == limite);
}

TEST_F(Documentos, ANameTooLongForTheTableIsRefusedBeforeWriting) {
  Abre();
  a.dialogos.Answer(QStringLiteral("O nome do arquivo não pode exceder 60 caracteres, nem a extensão 20."), IDOK);
  // 61 characters before ".pdf" are refused with the message and nothing is written. 60 characters
  // are accepted, so one row remains.
  Inclui(Arquivo(QString(61, QLatin1Char('n')) + QStringLiteral(".pdf"), "x"));
  Inclui(Arquivo(QString(60, QLatin1Char('n')) + QStringLiteral(".pdf"), "x"));
  EXPECT_EQ(Quantos(), 1);
}

TEST_F(Documentos, DeletingAsksFirstAndAnEmptyListAsksForAFile) {
  Abre();
  // With no file listed, both open and delete show the same request.
  a.dialogos.Answer(QStringLiteral("Selecione um Arquivo Primeiro!"), IDOK)
      .Answer(QStringLiteral("Selecione um Arquivo Primeiro!"), IDOK);
  ClicaBotao(d->BitBtnAbrirDoc);
  ClicaBotao(d->BitBtnExcluirDoc);
  // The mask 0xF0 keeps only the icon bits of the message box flags.
  EXPECT_EQ(a.dialogos.Boxes().back().flags & 0xF0, MB_ICONERROR);

  Inclui(Arquivo(QStringLiteral("a.pdf"), "a"));
  Inclui(Arquivo(QStringLiteral("b.pdf"), "b"));
  // Newest first, so the current row is b.PDF. Answering IDNO leaves both rows.
  a.dialogos.Answer(QStringLiteral("Confirma a exclusão do arquivo b.PDF?"), IDNO);
  ClicaBotao(d->BitBtnExcluirDoc);
  EXPECT_EQ(Quantos(), 2);
  EXPECT_EQ(Lista(), (QStringList{"b.PDF", "a.PDF"}));

  a.dialogos.Answer(QStringLiteral("Confirma a exclusão do arquivo b.PDF?"), IDYES)
      .Answer(QStringLiteral("Arquivo Excluído OK!"), IDOK);
  ClicaBotao(d->BitBtnExcluirDoc);
  EXPECT_EQ(a.dialogos.Boxes().back().caption, QStringLiteral("Aviso do Sistema"));
  EXPECT_EQ(Lista(), QStringList{"a.PDF"});
  EXPECT_EQ(Linha("select nome_arq from documentos"), QStringLiteral("a"));
}

TEST_F(Documentos, AFileThatWouldRunAsAProgramIsNeverStarted) {
  Abre();
  const QString recusa = QStringLiteral("Por segurança este arquivo não será aberto: ele seria executado como um programa.");
  // Each file is added and its refusal is queued before the click. The three cases are a script by
  // type, a program named as a picture, and a launcher.
  for (const auto& [nome, dados] : {std::pair{"instala.sh", QByteArray("echo oi\n")},
                                    std::pair{"foto.jpg", QByteArray("\x7f" "ELF\x02\x01\x01\0", 8)},
                                    std::pair{"atalho.desktop", QByteArray("[Desktop Entry]\nExec=xterm\n")}}) {
    Inclui(Arquivo(QString::fromLatin1(nome), dados));
    a.dialogos.Answer(recusa, IDOK);
    ClicaBotao(d->BitBtnAbrirDoc);
  }
  EXPECT_TRUE(abertos.empty());
  // An empty work folder shows that no copy was written before the refusal.
  EXPECT_EQ(QDir(d->PastaTrabalho()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// A document no program of the computer opens: the failure in the window's
// own words, shown with the cursor back.
TEST_F(Documentos, ADocumentNoProgramOpensIsReportedWithTheCursorBack) {
  Abre();
  Inclui(Arquivo(QStringLiteral("planta.dwg"), "x"));
  // From here on every open fails. TearDown still restores the opener saved in SetUp, because this
  // return value is dropped.
  os::SetOpener([](const os::OpenRequest&) { return false; });
  // The callback runs while the box is up, so it checks that the cursor was restored before the
  // message, not only after it.
  a.dialogos.Answer(QStringLiteral("Erro: Nenhum programa do computador abre arquivos do tipo DWG."), IDOK,
                    [] { EXPECT_EQ(Screen->Cursor(), crDefault); });
  ClicaBotao(d->BitBtnAbrirDoc);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_TRUE(d->BitBtnAbrirDoc->Enabled());
}

// The work copy is named by the stored type alone, so a stored name that
// would give it a program's type ("nota.sh" stored without a type) gives
// it none: the desktop sees "_work." and its bytes, here plain text.
TEST_F(Documentos, TheWorkCopyIsNamedByTheStoredTypeOnly) {
  // Inserting directly skips Inclui's checks, so the stored name can be one that adding would
  // never produce.
  a.Sql({"insert into DOCUMENTOS (GRUPO_DOC, CHAVE_DOC, NOME_ARQ, TIPO_ARQ, DADOS_ARQ) "
         "values ('MERCAD', '9001', 'nota.sh', '', 'pagar fornecedor dia 10')"});
  Abre();
  ClicaBotao(d->BitBtnAbrirDoc);
  ASSERT_EQ(abertos.size(), 1u);
  EXPECT_EQ(QFileInfo(abertos[0].path).fileName(), QStringLiteral("_work."));
  // The name is built from the type alone: "JPG" gives "_work.JPG".
  EXPECT_EQ(NomeCopiaTrabalho(QStringLiteral("JPG")), QStringLiteral("_work.JPG"));
}

// A FIFO at the work copy's name held the window for good, waiting for a
// reader: it is refused at once, in Portuguese, and nothing is opened.
TEST_F(Documentos, AFifoAtTheWorkCopysNameIsRefusedWithoutWaiting) {
  Abre();
  Inclui(Arquivo(QStringLiteral("contrato.pdf"), "%PDF-1.4"));
  // The copy's path is the work folder, then the document's ID_DOC, then "_work.PDF". Each
  // document has its own subfolder.
  const QString fifo = d->PastaTrabalho() + QLatin1Char('/') + d->IBDataSet1->FieldByName("ID_DOC")->AsString().trimmed() +
                       QStringLiteral("/_work.PDF");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(fifo).absolutePath()));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // Any text is answered with IDOK; the test checks the last text afterwards.
  a.dialogos.Answer(IDOK);
  // SemEsperarPeloFifo runs the click and returns false if it was held waiting on the FIFO.
  EXPECT_TRUE(SemEsperarPeloFifo(fifo, [&] { ClicaBotao(d->BitBtnAbrirDoc); })) << "the window waited on the FIFO";
  EXPECT_TRUE(abertos.empty());
  ASSERT_FALSE(a.dialogos.Texts().isEmpty());
  EXPECT_TRUE(a.dialogos.Texts().back().contains(QStringLiteral("já existe um pipe nomeado (FIFO) com este nome")))
      << a.dialogos.Texts().back().toStdString();
}

TEST_F(Documentos, AStoredNameNeverLeavesTheWorkFolder) {
  // Both the name "../../fora" and the type "PDF/.." carry parent steps.
  a.Sql({"insert into DOCUMENTOS (GRUPO_DOC, CHAVE_DOC, NOME_ARQ, TIPO_ARQ, DADOS_ARQ) "
         "values ('MERCAD', '9001', '../../fora', 'PDF/..', 'x')"});
  Abre();
  ClicaBotao(d->BitBtnAbrirDoc);
  ASSERT_EQ(abertos.size(), 1u);
  // canonicalPath resolves the "..", so the copy must sit directly in its document's own folder.
  EXPECT_EQ(QFileInfo(abertos[0].path).canonicalPath(),
            QFileInfo(d->PastaTrabalho() + QStringLiteral("/") + d->IBDataSet1->FieldByName("ID_DOC")->AsString()).canonicalFilePath());
}

TEST_F(Documentos, PicturesArePreviewedAtTheTickAndOtherFilesLeaveItBlank) {
  Abre();
  Inclui(Arquivo(QStringLiteral("FOTO.PNG"), Png(800, 400)));
  Inclui(Arquivo(QStringLiteral("manual.pdf"), "%PDF"));
  // The current row is the newest, manual.pdf. A tick on it leaves the preview blank and clears
  // the pending flag.
  d->Timer2Timer(d->Timer2);
  EXPECT_FALSE(d->PreviaPendente);
  EXPECT_TRUE(d->ImagePrevia->Picture()->Empty());

  // Moving to another row marks a preview pending, but the picture is drawn only on the timer's
  // tick.
  d->IBDataSet1->Next();  // the picture
  EXPECT_TRUE(d->PreviaPendente);
  EXPECT_TRUE(d->ImagePrevia->Picture()->Empty());  // not before the tick
  d->Timer2Timer(d->Timer2);
  EXPECT_EQ(d->ImagePrevia->Picture()->Width(), 200);
  EXPECT_EQ(d->ImagePrevia->Picture()->Height(), 100);

  // Deleting the last file clears the preview.
  a.dialogos.Answer(IDYES).Answer(IDOK).Answer(IDYES).Answer(IDOK);
  ClicaBotao(d->BitBtnExcluirDoc);
  ClicaBotao(d->BitBtnExcluirDoc);
  d->Timer2Timer(d->Timer2);
  EXPECT_TRUE(d->ImagePrevia->Picture()->Empty());
}

TEST_F(Documentos, TheGoodsRegisterOpensTheDocumentsOfItsCurrentGoods) {
  a.Sql({"insert into MARCAS (CODIGO, DESCRI) values (72, 'MARCA X')",
         "insert into MERCAD (CODMER, DESCRI, GRUPO, MARCA, REFER, TABTAM, UNID, CODTRI, PRECUS, PREVEN) "
         "values (9001, 'CAMISA AZUL', 1, 72, 'AB12', 1, 'UN', 'T', 50, 100)"});
  auto* m = CadastroCatalogo::Abre<TFormMercadorias>(QStringLiteral("Mercadorias"), QStringLiteral("TFormMercadorias"));
  ASSERT_TRUE(m);
  // Before any search no goods are current, so the button only shows this message.
  a.dialogos.Answer(QStringLiteral("Selecione uma Mercadoria Primeiro!"), IDOK);
  ClicaBotao(m->Documentos->BitBtnPedCompra);

  Redigita(m->EditReferPesq, QStringLiteral("AB12"));
  ClicaBotao(m->BitBtnPesquisa);
  ClicaBotao(m->Documentos->BitBtnPedCompra);
  // The register opens the documents window itself, so it is found among the screen's forms rather
  // than through Abre.
  for (int i = 0; i < Screen->FormCount() && !d; ++i) d = dynamic_cast<TFormDocumentos*>(Screen->Forms(i));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->GrupoDoc, QStringLiteral("MERCAD"));
  EXPECT_EQ(d->ChaveDoc, QStringLiteral("9001"));
  EXPECT_EQ(d->Text(), QStringLiteral("Fotos/Arquivos de Mercadorias"));
  // The label joins the reference, the brand's name and the brand's code in parentheses.
  EXPECT_EQ(d->Label1->Text(), QStringLiteral("Mercadoria Ref. AB12 da Marca MARCA X (72)"));
  EXPECT_TRUE(d->PreviaPendente);
  EXPECT_TRUE(d->IBDataSet1->Active());
}

}  // namespace
