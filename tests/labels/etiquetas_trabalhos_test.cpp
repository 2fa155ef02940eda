// The exact bytes of the label jobs: one goods item printed by every layout
// (two tags each, through the batch port, as the queue prints them) and an
// address label, compared with the files in esperado/. Every ZPL job must be
// a complete label a Zebra accepts, accented text included.
#include "etiquetas_fixture.h"
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <functional>

namespace {

// The expected files live under the source tree rather than the build directory, so a rewrite run
// changes the files that get committed.
QString Esperado(const QString& nome) { return TestDatabase::SourceDir() + QStringLiteral("/tests/labels/esperado/") + nome; }

// K7_GRAVA_ESPERADO=1 rewrites the expected files (to be read by a person
// before committing); otherwise a missing file fails.
void Compara(const QByteArray& obtido, const QString& nome) {
  // Only the exact value "1" writes. The bytes are then read back from the same file, so a rewrite
  // run always passes. An ASSERT failing here leaves only Compara, and the calling test goes on.
  if (qEnvironmentVariable("K7_GRAVA_ESPERADO") == QLatin1String("1")) {
    QFile f(Esperado(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(obtido);
  }
  // The file is compared as raw bytes, so line endings and the single-byte accented characters
  // count as much as the text.
  QFile f(Esperado(nome));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing expected file " << qPrintable(nome);
  EXPECT_EQ(obtido, f.readAll()) << qPrintable(nome);
}

// One row of the table: the expected file, the layout number handed to Imprime, extra parameters
// for Parametros, and an optional change applied to a fresh copy of the base configuration.
struct Caso {
  const char* arquivo;
  int modelo;
  QList<QPair<QString, QString>> parametros;
  std::function<void(TConfiguracaoEtiquetas&)> ajusta;
};

// Layouts 02 and 05 use the same layout number and differ only in the letter passed as vispra ("V"
// or "P").
void Parcelado(TConfiguracaoEtiquetas& c, const char* vispra) {
  c.EtiparUsa = QStringLiteral("S");
  c.EtiparVispra = QLatin1String(vispra);
  c.EtiparPerav = 10;
  c.EtiparUsaNN[3] = QStringLiteral("S");
  c.EtiparValNN[3] = 50;
  c.EtiparPerNN[3] = 5;
}

// Shared by the cases for layouts 04, 10 and 22.
const QPair<QString, QString> MarcaNaEtiqueta{QStringLiteral("MARCA NA ETIQ.MERCADORIA"), QStringLiteral("SIM")};

// Layout numbers run from 1 to 19, but 1 and 2 appear more than once with different settings, so
// each file is named per case. Layout 5 is the only case with a .zpl file.
std::vector<Caso> Casos() {
  return {
      {"layout01.prn", 1, {}, {}},
      {"layout02.prn", 1, {}, [](TConfiguracaoEtiquetas& c) { Parcelado(c, "V"); }},
      {"layout03.prn", 1, {}, [](TConfiguracaoEtiquetas& c) { c.EtimerCb3 = QStringLiteral("S"); }},
      {"layout04.prn", 2, {MarcaNaEtiqueta}, {}},
      {"layout05.prn", 1, {}, [](TConfiguracaoEtiquetas& c) { Parcelado(c, "P"); }},
      {"layout06.prn", 3, {}, {}},
      {"layout07.prn", 4, {}, {}},
      {"layout08.zpl", 5, {}, {}},
      {"layout09.prn", 2, {}, {}},
      {"layout10.prn", 6, {MarcaNaEtiqueta}, {}},
      {"layout11.prn", 7, {}, {}},
      {"layout12.prn", 8, {}, {}},
      {"layout13.prn", 9, {}, {}},
      {"layout14.prn", 10, {}, {}},
      {"layout15.prn", 11, {}, {}},
      {"layout16.prn", 12, {}, {}},
      {"layout17.prn", 13, {{QStringLiteral("QTDE DE PARCELAS NA ETIQUETA DE PREÇO"), QStringLiteral("10")}}, {}},
      {"layout18.prn", 14,
       {{QStringLiteral("QTDE DE PARCELAS NA ETIQUETA DE PREÇO"), QStringLiteral("3")},
        {QStringLiteral("PERCENTUAL DE ACRESCIMO NA ETIQUETA DE PREÇO"), QStringLiteral("10")}},
       {}},
      {"layout19.prn", 15, {}, {}},
      {"layout20.prn", 16, {}, {}},
      {"layout21.prn", 17, {}, {}},
      {"layout22.prn", 18,
       {MarcaNaEtiqueta,
        {QStringLiteral("QTDE DE PARCELAS NA ETIQUETA DE PREÇO"), QStringLiteral("4")},
        {QStringLiteral("PERCENTUAL DE ACRESCIMO NA ETIQUETA DE PREÇO"), QStringLiteral("-10")}},
       {}},
      {"layout23.prn", 19, {}, {}},
  };
}

class Trabalhos : public TesteEtiquetas {
protected:
  // These values are part of the snapshot that every case starts from.
  void SetUp() override {
    TesteEtiquetas::SetUp();
    cfg.TempEtiqComum = 12;
    cfg.TempEtiqTexturizada = 20;
    cfg.VeParcMinCredia = 15;
  }
};

TEST_F(Trabalhos, EveryLayoutWritesTheExpectedJob) {
  // The snapshot is taken after SetUp. Restoring it before each case keeps one case's change out
  // of the next; without it, Parcelado from layout02 would still be on for layout03.
  const TConfiguracaoEtiquetas base = cfg;
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.arquivo);
    cfg = base;
    if (c.ajusta) c.ajusta(cfg);
    // The case's list is copied, so appending the tear-off pair does not change the table.
    auto p = c.parametros;
    p << qMakePair(QStringLiteral("TEAR OFF ETIQ.MERCADORIA"), QStringLiteral("220"));
    Parametros(p);
    // EnviaEtiquetasArgox sends whatever is still buffered before the port closes, and Porta then
    // returns everything written for this case.
    AbrePortaEtiquetas();
    EXPECT_TRUE(Imprime(MercadoriaExemplo(), c.modelo));
    EXPECT_TRUE(Imprime(MercadoriaExemplo(), c.modelo));
    EnviaEtiquetasArgox();
    FechaPortaEtiquetas();
    Compara(Porta(), QLatin1String(c.arquivo));
  }
}

TEST_F(Trabalhos, AddressLabelIsAJobOfItsOwnAndLeavesWaitingTagsAlone) {
  // Set to nonzero values so the expected file shows that they were applied.
  cfg.AjusteEtiqueta = 10;
  cfg.AjusteEtiquetay = 7;  // the price tags' adjustment: not used here
  cfg.AjusteEtiquetay2 = -2;
  EXPECT_TRUE(Imprime(MercadoriaExemplo(), 1));
  // A snapshot of the waiting buffer after one layout-1 tag; the address label must leave it
  // unchanged and ColunaEtiqueta at 1.
  const QStringList aguardando = EstadoEtiquetas().BufferEtiquetas;
  ImprimeEtiquetaEndereco(QStringLiteral("JOÃO DA SILVA"), QStringLiteral("RUA DAS ACÁCIAS, 120"), QStringLiteral("CENTRO"),
                          QString(), QStringLiteral("89010-000"), QStringLiteral("BLUMENAU"), QStringLiteral("SC"),
                          QStringLiteral("25/12"));
  Compara(Porta(), QStringLiteral("endereco.prn"));
  EXPECT_EQ(EstadoEtiquetas().BufferEtiquetas, aguardando);
  EXPECT_EQ(EstadoEtiquetas().ColunaEtiqueta, 1);

  // A label with only the name and every other field empty; the whole port output is still
  // expected to have 22 lines.
  ImprimeEtiquetaEndereco(QStringLiteral("LOJA"), {}, {}, {}, {}, {}, {}, {});
  EXPECT_EQ(Linhas(Porta()).size(), 22) << "no extra text: five records";
}

// ---- ZPL

// A ZPL job as a Zebra reads it: one label from ^XA to ^XZ, the code page
// chosen before any field, every field a ^FO ... ^FD ... ^FS line, and
// Interleaved 2 of 5 data made of digit pairs.
void ConfereZpl(const QByteArray& job) {
  const QStringList linhas = TesteEtiquetas::Linhas(job);
  // At least ^XA, one field and ^XZ.
  ASSERT_GE(linhas.size(), 3);
  EXPECT_TRUE(linhas.first().startsWith(QStringLiteral("^XA")));
  EXPECT_EQ(linhas.last(), QStringLiteral("^XZ"));
  // The counts are taken over the whole job, so text such as ^XZ inside a description would also
  // fail here.
  EXPECT_EQ(QString::fromLatin1(job).count(QStringLiteral("^XA")), 1);
  EXPECT_EQ(QString::fromLatin1(job).count(QStringLiteral("^XZ")), 1);
  bool codigoDePagina = false;
  int campos = 0;
  // Example: "^FO0100,20^A0N,30,30^FDCAMISA^FS" matches, with x written as exactly four digits.
  // Capture 2 is the field data, which may not contain ^ or ~.
  static const QRegularExpression campo(QStringLiteral("^\\^FO\\d{4},\\d+(\\^[A-Z][A-Z0-9]?[^\\^]*)*\\^FD([^\\^~]*)\\^FS$"));
  // The first line and the last line are skipped, since they were checked as ^XA and ^XZ above.
  for (const QString& l : linhas.mid(1, linhas.size() - 2)) {
    ASSERT_TRUE(l.startsWith(QLatin1Char('^'))) << qPrintable(l);
    // The flag is set only by a line that is exactly ^CI27, so any ^FO line seen before it fails.
    if (l == QLatin1String("^CI27")) codigoDePagina = true;
    if (!l.startsWith(QStringLiteral("^FO"))) continue;
    ++campos;
    EXPECT_TRUE(codigoDePagina) << "code page after a field";
    const auto m = campo.match(l);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(l);
    // The case with barcode "123" must still pass, so three digits cannot reach a ^B2 field as
    // they are.
    if (l.contains(QStringLiteral("^B2"))) {
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9]{2})+$")).match(m.captured(2)).hasMatch()) << qPrintable(l);
    }
  }
  EXPECT_GT(campos, 0);
}

TEST_F(Trabalhos, ZebraJobsAreCompleteLabelsWithTheirCodePage) {
  struct {
    const char* caso;
    QString barras;
    QString descricao;
    // How many tags are printed before EnviaEtiquetasArgox sends the batch.
    int etiquetas;
  } casos[] = {
      {"a full row", QStringLiteral("7891234567895"), {}, 2},
      {"an odd last tag, sent by the batch's closing call", QStringLiteral("123"), {}, 1},
      {"an item without barcode", QString(), {}, 1},
      {"a description with ZPL's own characters", QStringLiteral("12"), QStringLiteral("CALÇA ^FS~JR"), 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TDadosEtiqueta d = MercadoriaExemplo();
    d.CodigoBarras = c.barras;
    // An empty entry keeps the sample item's description.
    if (!c.descricao.isEmpty()) d.Descricao = c.descricao;
    for (int i = 0; i < c.etiquetas; ++i) Imprime(d, 5);
    EnviaEtiquetasArgox();
    const QByteArray job = Porta();
    ConfereZpl(job);
    // The buffer must be empty after each send, so one case's tags never join the next job.
    EXPECT_TRUE(EstadoEtiquetas().BufferEtiquetas.isEmpty());
  }
}

TEST_F(Trabalhos, AccentedDescriptionPrintsAsTypedOnBothPrinters) {
  TDadosEtiqueta d = MercadoriaExemplo();
  d.Descricao = QStringLiteral("ALGODÃO");
  // The single byte that the test names as the Windows-1252 form of Ã.
  const QByteArray emWindows1252 = QByteArray("ALGOD\xC3O");
  Imprime(d, 5);
  EnviaEtiquetasArgox();
  const QByteArray zebra = Porta();
  EXPECT_TRUE(zebra.contains("^FD" + emWindows1252 + "^FS"));
  EXPECT_TRUE(zebra.contains("\r\n^CI27\r\n")) << "Windows-1252 is chosen for the fields";
  Imprime(d, 1);
  EnviaEtiquetasArgox();
  // The layout-1 job must carry the same bytes in its text record, ended by CR LF.
  EXPECT_TRUE(Porta().contains("120100001350010" + emWindows1252 + "\r\n"));
}

// A line break or STX typed into any field would end the record and start
// a printer command of its own: every layout and the address label print
// such a text as if blanks had been typed there.
TEST_F(Trabalhos, ControlCharactersInAFieldNeverReachThePrinter) {
  const QString stx(QChar(0x02));
  // Both helpers insert five characters after the third one: "CAMISA" becomes
  // "CAM\r\n\x02E\x1bISA" or "CAM   E ISA". So CR, LF, STX and ESC must each become one blank, and
  // the E is kept.
  auto comControle = [&](const QString& t) { return t.left(3) + QStringLiteral("\r\n") + stx + QStringLiteral("E\x1b") + t.mid(3); };
  auto comBrancos = [](const QString& t) { return t.left(3) + QStringLiteral("   E ") + t.mid(3); };
  auto trabalho = [&](const std::function<QString(const QString&)>& muda, int modelo) {
    // Removing the port file first makes each job start from an empty file.
    QFile::remove(cfg.Ptaimpcb);
    TDadosEtiqueta d = MercadoriaExemplo();
    for (QString* campo : {&d.Descricao, &d.Marca, &d.Complemento, &d.Referencia, &d.Tamanho}) *campo = muda(*campo);
    cfg.NometiEtiqueta = muda(QStringLiteral("LOJA CENTRO"));
    // Model 0 stands for the address label, which is fed the item's changed fields as its lines.
    if (modelo == 0) ImprimeEtiquetaEndereco(d.Descricao, d.Marca, d.Complemento, d.Referencia, d.Tamanho, muda("BLUMENAU"), "SC", muda("X"));
    else Imprime(d, modelo);
    EnviaEtiquetasArgox();
    return Porta();
  };
  for (int modelo = 0; modelo <= 19; ++modelo) {
    const QByteArray limpo = trabalho(comBrancos, modelo);
    // A non-empty clean job keeps the equality below from passing on two empty outputs.
    ASSERT_FALSE(limpo.isEmpty()) << modelo;
    EXPECT_EQ(trabalho(comControle, modelo), limpo) << modelo;
  }
}

}  // namespace
