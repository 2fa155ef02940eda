// The label engine's choices and arithmetic: the layout of each label
// model, the instalment tiers and lines in exact money, the heat, the batch
// port across jobs, and what happens when the printer cannot be reached.
#include "etiquetas_fixture.h"
#include "os/Paths.h"
#include "os/PrinterPort.h"
#include "SemEsperarFifo.h"
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Parses decimal-comma text into Currency, so a case can be written as "79,17".
Currency R(const char* t) { return StrToCurr(QLatin1String(t)); }

class Motor : public TesteEtiquetas {
protected:
  // The data of the record at a row (header and row value), in the buffer
  // or in the job last sent.
  QString Registro(const QString& cabecalho, int linha) {
    // The key is the header followed by the row padded to four digits. For example, header
    // "1311000" and row 149 give "13110000149". The data starts after 15 characters, so
    // "131100001490015LOJA CENTRO" yields "LOJA CENTRO".
    const QString chave = cabecalho + QStringLiteral("%1").arg(linha, 4, 10, QLatin1Char('0'));
    // The buffer is searched before the last job sent, and the first match wins.
    for (const QString& l : EstadoEtiquetas().BufferEtiquetas + Linhas(Porta()))
      if (l.startsWith(chave)) return l.mid(15);
    return QStringLiteral("<none>");
  }
  QString Tudo() { return (EstadoEtiquetas().BufferEtiquetas + Linhas(Porta())).join(QLatin1Char('\n')); }
};

TEST_F(Motor, EachModelHasItsLayout) {
  const int esperado[20] = {0, 1, 9, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  // Models 0 to 19 are checked against the table, and model 20, beyond it, must give layout 0.
  for (int m = 0; m <= 20; ++m) EXPECT_EQ(EscolheLayoutEtiqueta(m, R("10")).Layout, m < 20 ? esperado[m] : 0) << m;
  EXPECT_EQ(ModelosEtiqueta().size(), 19);

  // Setting EtimerCb3 to "S" moves model 1 to layout 3, and the parameter moves model 2 to layout
  // 4.
  cfg.EtimerCb3 = QStringLiteral("S");
  EXPECT_EQ(EscolheLayoutEtiqueta(1, R("10")).Layout, 3);
  Parametros({{QStringLiteral("marca na etiq.mercadoria"), QStringLiteral("SIM")}});
  EXPECT_EQ(EscolheLayoutEtiqueta(2, R("10")).Layout, 4);
}

TEST_F(Motor, CompanyModelReplacesTheCallersWhenSeveralModelsAreOff) {
  // With several models off, the company model in EsTipeti is used instead of the caller's 1: "5"
  // gives a Zebra-language tag, and "0" makes printing fail with nothing buffered.
  Parametros({{QStringLiteral("MULTIPLOS MODELOS ETIQUETAS"), QStringLiteral("NAO")}});
  cfg.EsTipeti = QStringLiteral("5");
  EXPECT_TRUE(Imprime(MercadoriaExemplo(), 1));
  EXPECT_EQ(EstadoEtiquetas().Linguagem, TLinguagemEtiqueta::Zebra);
  LimpaBufferEtiquetas();
  cfg.EsTipeti = QStringLiteral("0");
  EXPECT_FALSE(Imprime(MercadoriaExemplo(), 1));
  EXPECT_TRUE(EstadoEtiquetas().BufferEtiquetas.isEmpty());
}

TEST_F(Motor, BrandJoinsTheDescriptionWithOneBlank) {
  Parametros({{QStringLiteral("INCLUI MARCA NA DESCRICAO ETIQ"), QStringLiteral("SIM")}});
  TDadosEtiqueta d = MercadoriaExemplo();
  d.Descricao = QStringLiteral("BLUSA ");
  d.Marca = QStringLiteral(" ACME");
  Imprime(d, 2);
  // The description's trailing blank and the brand's leading blank collapse into a single blank.
  EXPECT_EQ(Registro(QStringLiteral("1022000"), 70), QStringLiteral("BLUSA ACME"));
}

TEST_F(Motor, InstalmentTiersHighestApplicableWins) {
  cfg.EtiparUsa = QStringLiteral("S");
  // EtiparPerav is the cash discount used when EtiparVispra is "V": 250 less 10% gives 225. The
  // instalment still comes from the tier: 250 less tier 3's 5% is 237.50, and 237.50/3 rounds to
  // 79,17. With "P", Valor is the price less the tier's percentage, for example 300 less 10% is
  // 270, and 270/6 is 45.
  cfg.EtiparPerav = 10;
  cfg.EtiparUsaNN[3] = cfg.EtiparUsaNN[6] = QStringLiteral("S");
  cfg.EtiparValNN[3] = 100;
  cfg.EtiparPerNN[3] = 5;
  cfg.EtiparValNN[6] = 300;
  cfg.EtiparPerNN[6] = 10;
  // Tier 9 is marked "N", so its value of 1 never applies, and a price of 99,99 finds no tier.
  cfg.EtiparUsaNN[9] = QStringLiteral("N");  // not in use, however low
  cfg.EtiparValNN[9] = 1;
  struct {
    const char* preco;
    const char* vispra;
    int layout;
    const char* valor;
    const char* parcela;
    int parcelas;
  } casos[] = {
      {"250", "V", 2, "225", "79,17", 3},  // 237.50 over 3; cash price 225.00
      {"250", "P", 5, "237,5", "79,17", 3},
      {"300", "P", 5, "270", "45", 6},     // both apply: tier 6
      {"100", "P", 5, "95", "31,67", 3},   // a value equal to the price applies
      {"99,99", "P", 0, "0", "0", 0},      // below every tier in use: no tag
  };
  for (const auto& c : casos) {
    cfg.EtiparVispra = QLatin1String(c.vispra);
    const TEscolhaLayout e = EscolheLayoutEtiqueta(1, R(c.preco));
    EXPECT_EQ(e.Layout, c.layout) << c.preco;
    // Layout 0 means no tag, so there are no money values to compare.
    if (!c.layout) continue;
    EXPECT_EQ(e.Valor, R(c.valor)) << c.preco;
    EXPECT_EQ(e.Parcela, R(c.parcela)) << c.preco;
    EXPECT_EQ(e.Parcelas, c.parcelas) << c.preco;
  }
  // The example item costs 89,90, below tier 3's 100, so the print fails and buffers nothing.
  EXPECT_FALSE(Imprime(MercadoriaExemplo(), 1)) << "89,90 is below every tier";
  EXPECT_TRUE(EstadoEtiquetas().BufferEtiquetas.isEmpty());
  cfg.EtiparUsa = QStringLiteral("N");
  // With instalments off, model 1 keeps layout 1 whatever the price.
  EXPECT_EQ(EscolheLayoutEtiqueta(1, R("10")).Layout, 1);
}

TEST_F(Motor, InstalmentLinesOfTheParcelledLayouts) {
  const QString qtde = QStringLiteral("QTDE DE PARCELAS NA ETIQUETA DE PREÇO");
  const QString perc = QStringLiteral("PERCENTUAL DE ACRESCIMO NA ETIQUETA DE PREÇO");
  // Each case reloads the count and percentage parameters and sets the minimum instalment, then
  // reads one record. For example, 100 in 10 would give 10,00, below a minimum of 15, so the count
  // drops to 6 (16,67), because 7 would give 14,29. With +10%, 110/3 gives 36,67. With -10%, the
  // cash line shows 90,00 while 4X keeps 25,00 from the price. A count of 0 or below becomes 1.
  struct {
    int layout;
    const char* parcelas;
    const char* percentual;
    double minimo;
    const char* preco;
    const char* cabecalho;
    int linha;
    QString esperado;
  } casos[] = {
      {17, "10", "", 15, "100", "1511000", 20, QStringLiteral("6X  16,67")},
      {17, "10", "", 0, "100", "1511000", 20, QStringLiteral("10X  10,00")},
      {17, "1", "", 15, "100", "1511000", 20, QStringLiteral("1X 100,00")},
      {17, "4", "", 25, "100", "1511000", 20, QStringLiteral("4X  25,00")},  // equal to the minimum
      {17, "0", "", 15, "100", "1511000", 20, QStringLiteral("1X 100,00")},  // no count set: one
      {17, "-3", "", 15, "100", "1511000", 20, QStringLiteral("1X 100,00")},
      {18, "3", "10", 0, "100", "1511000", 20, QStringLiteral("3X  36,67")},
      {18, "3", "10", 0, "100", "1311000", 0, QStringLiteral(" 100,00")},
      {18, "", "", 50, "100", "1511000", 20, QStringLiteral("1X 100,00")},
      {22, "4", "-10", 0, "100", "1211000", 40, QStringLiteral("R$ 100,00")},
      {22, "4", "-10", 0, "100", "1211000", 28, QStringLiteral("4X  25,00")},
      {22, "4", "-10", 0, "100", "1311000", 2, QStringLiteral("A VISTA:  90,00")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.layout << " " << c.parcelas << " " << c.linha);
    LimpaBufferEtiquetas();
    Parametros({{qtde, QLatin1String(c.parcelas)}, {perc, QLatin1String(c.percentual)}});
    // VeParcMinCredia is the lowest instalment value allowed, and 0 allows any value.
    cfg.VeParcMinCredia = c.minimo;
    TDadosEtiqueta d = MercadoriaExemplo();
    d.Valor = R(c.preco);
    EtiquetaModelo(c.layout, d);
    EXPECT_EQ(Registro(QLatin1String(c.cabecalho), c.linha), c.esperado);
  }
  // A count that is not a whole number stops the tag before any line.
  LimpaBufferEtiquetas();
  // A tag is printed first, so the buffer is not empty and the comparison proves the failed call
  // added nothing and did not move the column.
  Imprime(MercadoriaExemplo(), 1);
  const TEstadoEtiquetas antes = EstadoEtiquetas();
  Parametros({{qtde, QStringLiteral("2,5")}});
  // "2,5" is not a whole count, so EtiquetaModelo throws EConvertError before writing any line.
  EXPECT_THROW(EtiquetaModelo(17, MercadoriaExemplo()), EConvertError);
  EXPECT_EQ(EstadoEtiquetas().BufferEtiquetas, antes.BufferEtiquetas);
  EXPECT_EQ(EstadoEtiquetas().ColunaEtiqueta, antes.ColunaEtiqueta);
}

TEST_F(Motor, LargePriceAndShortBarcodeOfLayouts12And13) {
  struct {
    int layout;
    const char* preco;
    const char* cabecalho;
    int linha;
    QString esperado;
  } casos[] = {
      {12, "1234,5", "1312000", 57, QStringLiteral("1234")}, {12, "1234,5", "1212000", 58, QStringLiteral(",50")},
      {12, "89,9", "1312000", 57, QStringLiteral("  89")},   {13, "59,99", "4311000", 10, QStringLiteral(" 6X  10,00     59,99")},
      {13, "59,99", "4622000", 25, QStringLiteral(" 10")},   {13, "59,99", "4221000", 135, QStringLiteral(",00")},
      {13, "100", "4622000", 25, QStringLiteral(" 16")},     {13, "100", "4221000", 135, QStringLiteral(",67")},
      {13, "100", "4221000", 57, QStringLiteral(" R$ 100,00")},
  };
  for (const auto& c : casos) {
    LimpaBufferEtiquetas();
    // The port file is removed, so Tudo and Registro see only this case's job.
    QFile::remove(cfg.Ptaimpcb);
    TDadosEtiqueta d = MercadoriaExemplo();
    d.Valor = R(c.preco);
    d.CodigoBarras = QStringLiteral("123");
    // With price 1234,5, the integer part "1234" and ",50" land in separate records, and 89,9 is
    // right-aligned as "  89". On layout 13, 59,99 in 6 shows 10,00 (59,99/6 is 9,998), and 100 in
    // 6 shows " 16" and ",67".
    EtiquetaModelo(c.layout, d);
    EXPECT_EQ(Registro(QLatin1String(c.cabecalho), c.linha), c.esperado) << c.layout << " " << c.preco << " " << c.linha;
    // The three-digit barcode appears zero-padded as "00000123" somewhere in the tag.
    EXPECT_TRUE(Tudo().contains(QStringLiteral("00000123")));
  }
}

TEST_F(Motor, CostCode) {
  EXPECT_EQ(CodigoCustoEtiqueta(QStringLiteral("00123,45")), QStringLiteral("KKNOR-TE"));
  EXPECT_EQ(CodigoCustoEtiqueta(QStringLiteral("00000,00")), QStringLiteral("KKKKK-KK"));
  EXPECT_EQ(CodigoCustoEtiqueta(QStringLiteral("123456,78")), QStringLiteral("NORTE-?I"));
}

TEST_F(Motor, PositionsFollowTheAdjustmentsAndTheLabelsPlace) {
  cfg.AjusteEtiqueta = 5;
  cfg.AjusteEtiquetay = -3;
  // Each tag adds ten records, so b[10] is the second tag's first record. It differs from the
  // first only in the four digits before the text: 0015 against 0157.
  Imprime(MercadoriaExemplo(), 1);
  Imprime(MercadoriaExemplo(), 1);
  const QStringList b = EstadoEtiquetas().BufferEtiquetas;
  EXPECT_EQ(b[0], QStringLiteral("131100001490015LOJA CENTRO"));
  EXPECT_EQ(b[10], QStringLiteral("131100001490157LOJA CENTRO"));
}

TEST_F(Motor, HeatOfTheArgoxJob) {
  struct {
    int estacaoComum, estacaoTexturizada, modelo;
    QList<QPair<QString, QString>> parametros;
    const char* calor;
  } casos[] = {
      {12, 0, 1, {{QStringLiteral("TEMPERATURA ARGOX COMUM"), QStringLiteral("9")}}, "H12"},
      {0, 0, 1, {{QStringLiteral("TEMPERATURA ARGOX COMUM"), QStringLiteral("9")}}, "H09"},
      {0, 0, 4, {}, "H00"},  // textured, nothing set
      {0, 0, 1, {{QStringLiteral("TEMPERATURA ARGOX COMUM"), QStringLiteral("8,5")}}, "H00"},  // not a whole number
      {0, 0, 1, {{QStringLiteral("TEMPERATURA ARGOX COMUM"), QStringLiteral("100")}}, "H100"},
  };
  for (const auto& c : casos) {
    // A nonzero station value wins, as in H12. Otherwise the parameter is used with two digits, so
    // 9 gives H09 and 100 gives H100. Text that is not a whole number, or nothing set for a
    // textured model, gives H00.
    cfg.TempEtiqComum = c.estacaoComum;
    cfg.TempEtiqTexturizada = c.estacaoTexturizada;
    Parametros(c.parametros);
    Imprime(MercadoriaExemplo(), c.modelo);
    EnviaEtiquetasArgox();
    const QStringList l = Linhas(Porta());
    ASSERT_GT(l.size(), 8);
    // The heat is the eighth line of the job, and the fifth is the control character followed by
    // "f".
    EXPECT_EQ(l[7], QLatin1String(c.calor));
    EXPECT_EQ(l[4], QStringLiteral("\x02") + QStringLiteral("f"));
  }
}

// A one-tag job is 27 lines: its 10 records plus 17 others. A full row of three tags is 30 records
// plus the same 15 + 2 lines, so it is 47.
TEST_F(Motor, RowsAreSentWhenFullAndTheBatchPortKeepsEveryJob) {
  for (int i = 0; i < 3; ++i) Imprime(MercadoriaExemplo(), 1);
  // The third tag fills the row, so the row is sent on its own and the buffer is left empty.
  EXPECT_TRUE(EstadoEtiquetas().BufferEtiquetas.isEmpty()) << "three tags of layout 1 fill a row";
  EXPECT_EQ(Linhas(Porta()).size(), 15 + 30 + 2);
  Imprime(MercadoriaExemplo(), 1);
  EXPECT_EQ(EstadoEtiquetas().BufferEtiquetas.size(), 10);
  EnviaEtiquetasArgox();
  // Without a batch port, each send rewrites the port file, so only the last job of 27 lines
  // remains.
  EXPECT_EQ(Linhas(Porta()).size(), 27) << "without a batch port each job replaces the file";
  EnviaEtiquetasArgox();
  EXPECT_EQ(Linhas(Porta()).size(), 27) << "an empty buffer sends nothing";

  // With the batch port open, the file keeps every job end to end: the full row (47), plus 22 and
  // 27 for the address tag and the fourth tag.
  AbrePortaEtiquetas();
  for (int i = 0; i < 4; ++i) Imprime(MercadoriaExemplo(), 1);
  ImprimeEtiquetaEndereco(QStringLiteral("A"), {}, {}, {}, {}, {}, {}, {});
  EnviaEtiquetasArgox();
  FechaPortaEtiquetas();
  // Closing the batch port sets PortaEtiquetas back to 0.
  EXPECT_EQ(EstadoEtiquetas().PortaEtiquetas, 0);
  EXPECT_EQ(Linhas(Porta()).size(), 47 + 22 + 27);
}

TEST_F(Motor, ATagOfTheOtherPrinterSendsTheWaitingRowFirst) {
  Imprime(MercadoriaExemplo(), 1);
  // Model 5 is a Zebra-language tag, so the layout 1 tag waiting in the buffer goes out first as
  // its own job, ending in "E". The buffer then holds only the new tag's 9 records.
  Imprime(MercadoriaExemplo(), 5);
  const QStringList l = Linhas(Porta());
  ASSERT_FALSE(l.isEmpty());
  EXPECT_EQ(l.last(), QStringLiteral("E")) << "the Argox row went out as an Argox job";
  EXPECT_EQ(EstadoEtiquetas().BufferEtiquetas.size(), 9);
  EXPECT_EQ(EstadoEtiquetas().Linguagem, TLinguagemEtiqueta::Zebra);
}

TEST_F(Motor, APortThatCannotBeOpenedIsReportedWithItsName) {
  cfg.Ptaimpcb = pasta.filePath(QStringLiteral("nao/existe/etiquetas.prn"));
  Imprime(MercadoriaExemplo(), 1);
  try {
    // The port path lies under folders that do not exist, so the send throws with the path in the
    // message. The buffer is emptied all the same.
    EnviaEtiquetasArgox();
    FAIL() << "no error";
  } catch (const EPortaEtiquetas& e) {
    EXPECT_TRUE(e.Message.contains(cfg.Ptaimpcb)) << qPrintable(e.Message);
  }
  EXPECT_TRUE(EstadoEtiquetas().BufferEtiquetas.isEmpty());
  EXPECT_THROW(AbrePortaEtiquetas(), EPortaEtiquetas);
  EXPECT_EQ(EstadoEtiquetas().PortaEtiquetas, 0);
  // An empty port name makes the address tag throw as soon as it is printed, with no send call
  // needed.
  cfg.Ptaimpcb.clear();
  EXPECT_THROW(ImprimeEtiquetaEndereco(QStringLiteral("A"), {}, {}, {}, {}, {}, {}, {}), EPortaEtiquetas);
}

// The port file's folder made a link to another place (the program's folder,
// where the port files live unless told otherwise, or a port folder of its
// own under the root): the job is refused with the folder named, and the
// file the link leads to stays as it was, for a single job and a batch.
TEST_F(Motor, APortFolderMadeALinkIsRefused) {
  // raiz stands in for the root, and outra is where the link leads, holding a file that must stay
  // untouched.
  QTemporaryDir raiz, outra;
  const QString alheio = outra.filePath(QStringLiteral("etiquetas.prn"));
  const struct {
    const char* caso;
    QString portas;  // the port folder setting (empty: the program's folder)
    QString link;
  } casos[] = {
      {"the program's folder", {}, raiz.filePath(QStringLiteral("programa"))},
      {"a port folder under the root", raiz.filePath(QStringLiteral("portas")), raiz.filePath(QStringLiteral("portas"))},
  };
  os::SetRoot(raiz.path());
  struct Volta {
    // The destructor resets the root even when an ASSERT leaves the test early.
    ~Volta() { os::SetRoot({}); }
  } volta;
  cfg.Ptaimpcb = QStringLiteral("etiquetas.prn");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    os::SetPortDir(c.portas);
    // Any link left by the earlier case is removed, so QFile::link can create it again.
    QFile::remove(c.link);
    // The link replaces the folder that holds the port file, so the port path now leads into
    // outra.
    ASSERT_TRUE(QFile::link(outra.path(), c.link));
    {
      QFile f(alheio);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("de outro");
    }
    const QString motivo = QStringLiteral("a pasta %1 é um link simbólico").arg(c.link);
    Imprime(MercadoriaExemplo(), 1);
    try {
      EnviaEtiquetasArgox();
      ADD_FAILURE() << "the job went through the link";
    } catch (const EPortaEtiquetas& e) {
      EXPECT_TRUE(e.Message.contains(motivo)) << qPrintable(e.Message);
    }
    try {
      AbrePortaEtiquetas();
      ADD_FAILURE() << "the batch port opened through the link";
    } catch (const EPortaEtiquetas& e) {
      EXPECT_TRUE(e.Message.contains(motivo)) << qPrintable(e.Message);
    }
    // Neither the single job nor the batch wrote through the link.
    EXPECT_EQ(LeArquivo(alheio), QByteArray("de outro"));
  }
}

// A FIFO planted at the port file's name held the job for good, waiting for
// someone to read it: it is refused at once, in Portuguese, for a single
// job and a batch, and stays as it was.
TEST_F(Motor, AFifoAtThePortFileIsRefusedWithoutWaiting) {
  const QByteArray nome = QFile::encodeName(cfg.Ptaimpcb);
  // A FIFO at the port path, readable and writable only by the owner, would block a plain open
  // until someone reads it.
  ASSERT_EQ(::mkfifo(nome.constData(), 0600), 0);
  const QString motivo = QStringLiteral("\"%1\": já existe um pipe nomeado (FIFO) com este nome, que não é um arquivo comum")
                             .arg(cfg.Ptaimpcb);
  for (const bool lote : {false, true}) {
    SCOPED_TRACE(lote ? "a batch" : "a single job");
    QString mensagem = QStringLiteral("<nenhum erro>");
    // The helper must report that the block finished without hanging on the FIFO.
    EXPECT_TRUE(SemEsperarPeloFifo(cfg.Ptaimpcb, [&] {
      try {
        Imprime(MercadoriaExemplo(), 1);
        if (lote) AbrePortaEtiquetas();
        EnviaEtiquetasArgox();
      } catch (const EPortaEtiquetas& e) {
        mensagem = e.Message;
      }
    })) << "the job waited on the FIFO";
    EXPECT_TRUE(mensagem.contains(motivo)) << qPrintable(mensagem);
    // After the refusal, no batch port is left open and the FIFO is still in place.
    EXPECT_EQ(EstadoEtiquetas().PortaEtiquetas, 0);
    struct stat st {};
    ASSERT_EQ(::lstat(nome.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // The engine state is reset between the single-job pass and the batch pass.
    Zera();
  }
}

// A write the port refuses (a port file at the file-size limit, a full
// device) is said in Portuguese, for a single job, in a batch and again
// when the batch port closes after it.
TEST_F(Motor, AWriteThePortRefusesIsSaidInPortuguese) {
  // Lowers the soft RLIMIT_FSIZE and ignores SIGXFSZ, so a write past the limit fails with an
  // error instead of killing the process. The destructor restores both.
  struct Limite {
    explicit Limite(rlim_t bytes) {
      ::getrlimit(RLIMIT_FSIZE, &antes);
      sinal = std::signal(SIGXFSZ, SIG_IGN);
      rlimit r = antes;
      r.rlim_cur = bytes;
      ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~Limite() {
      ::setrlimit(RLIMIT_FSIZE, &antes);
      std::signal(SIGXFSZ, sinal);
    }
    rlimit antes{};
    void (*sinal)(int) = nullptr;
  };
  const QByteArray dispositivo = qgetenv("K7_PORT_LPT1");
  // LPT1 is sent to /dev/full, where every write fails for lack of space. Volta restores the
  // variable, or unsets it if it was not set before.
  qputenv("K7_PORT_LPT1", "/dev/full");
  struct Volta {
    QByteArray valor;
    ~Volta() { valor.isEmpty() ? qunsetenv("K7_PORT_LPT1") : qputenv("K7_PORT_LPT1", valor); }
  } volta{dispositivo};
  const struct {
    const char* caso;
    QString porta;
    rlim_t limite;  // of the files written (0: none)
    QString motivo;
  } casos[] = {
      {"a port file at the file-size limit", QStringLiteral("etiquetas.prn"), 64,
       QStringLiteral("o arquivo passou do tamanho máximo que o sistema permite a esta conta; peça a quem administra o "
                      "computador que aumente esse limite")},
      {"a full device", QStringLiteral("LPT1"), 0,
       QStringLiteral("o disco está cheio (ou acabou o espaço reservado a esta conta)")},
  };
  // Runs `passo` under the case's limit: the message it raised.
  auto mensagem = [](rlim_t limite, const std::function<void()>& passo) {
    // A limit of 0 leaves no Limite, and the limit lasts only while the step runs. The lambda
    // returns the step's message, or "<nenhum erro>".
    std::optional<Limite> l;
    if (limite) l.emplace(limite);
    try {
      passo();
    } catch (const EPortaEtiquetas& e) {
      return e.Message;
    }
    return QStringLiteral("<nenhum erro>");
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    cfg.Ptaimpcb = c.porta;
    // The batch's write error is reported when the job is sent and again by FechaPortaEtiquetas,
    // so all three steps must give the same reason.
    const QStringList mensagens{
        mensagem(c.limite,
                 [] {
                   Imprime(MercadoriaExemplo(), 1);
                   EnviaEtiquetasArgox();
                 }),
        mensagem(c.limite,
                 [] {
                   AbrePortaEtiquetas();
                   Imprime(MercadoriaExemplo(), 1);
                   EnviaEtiquetasArgox();
                 }),
        mensagem(c.limite, [] { FechaPortaEtiquetas(); }),
    };
    for (const QString& m : mensagens) {
      EXPECT_TRUE(m.contains(QStringLiteral("\"%1\": %2").arg(c.porta, c.motivo))) << qPrintable(m);
      // The reason must replace the generic "falha na gravação" text, not sit alongside it.
      EXPECT_FALSE(m.contains(QStringLiteral("falha na gravação"))) << qPrintable(m);
    }
    // After the failures, the batch port is closed and the buffer is empty.
    EXPECT_EQ(EstadoEtiquetas().PortaEtiquetas, 0);
    EXPECT_TRUE(EstadoEtiquetas().BufferEtiquetas.isEmpty());
  }
}

// A port that cannot be opened is said in Portuguese, for a single job and a
// batch, and nothing is written: a printer whose device node is missing
// (unplugged), a device this account has no right to use (the child leaves
// the administrator's account), and a port file whose folder is missing,
// which keeps the folder's reason. Each case runs in a child process (the
// test run again up to that point), which checks its own folders.
TEST_F(Motor, APortThatCannotBeOpenedIsSaidInPortuguese) {
  // The threadsafe style runs the test binary again in the child, so the child rebuilds these
  // folders and files and checks its own copies.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QTemporaryDir dispositivos;
  // 0755 lets an account without privileges reach the device file inside the folder.
  ASSERT_EQ(::chmod(QFile::encodeName(dispositivos.path()).constData(), 0755), 0);
  // The usb folder is never created, so the device node is missing.
  const QString semNo = dispositivos.filePath(QStringLiteral("usb/lp0"));
  const QString semDireito = dispositivos.filePath(QStringLiteral("lp0"));
  {
    QFile f(semDireito);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const group* lp = ::getgrnam("lp");
  // The file belongs to root and to the "lp" group when that group exists, with mode 0660, so
  // other accounts cannot open it. The expected advice depends on whether the group exists.
  ASSERT_EQ(::chown(QFile::encodeName(semDireito).constData(), 0, lp ? lp->gr_gid : 0), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(semDireito).constData(), 0660), 0);
  const QString semPasta = pasta.filePath(QStringLiteral("nao_ha"));
  const QString pedido = lp ? QStringLiteral("que inclua esta conta no grupo \"lp\", que usa a impressora")
                            : QStringLiteral("a permissão de uso da impressora para esta conta");
  const struct {
    const char* caso;
    QString porta;
    QString dispositivo;  // K7_PORT_LPT1
    QString pastaPortas;  // empty: the scratch folder
    std::function<void()> limita;
    QString motivo;
    QString intocado;  // must stay missing, or empty when it is a file
  } casos[] = {
      {"a missing device node", QStringLiteral("LPT1"), semNo, {}, [] {},
       QStringLiteral("a impressora da porta LPT1 (%1) não foi encontrada; verifique se está ligada e conectada ao "
                      "computador")
           .arg(semNo),
       dispositivos.filePath(QStringLiteral("usb"))},
      {"a device without rights", QStringLiteral("lpt1:"), semDireito, {},
       [] {
         // As root, the child drops its supplementary groups and switches to uid and gid 65534 so
         // the 0660 file refuses it. If any of these calls fails, the child exits with 2, which
         // fails ExitedWithCode(0).
         if (::getuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
           ::_exit(2);
       },
       QStringLiteral("esta conta não tem permissão para usar a impressora da porta LPT1 (%1); peça a quem administra o "
                      "computador %2")
           .arg(semDireito, pedido),
       semDireito},
      {"a port file in a missing folder", QStringLiteral("etiquetas.prn"), {}, semPasta, [] {},
       QStringLiteral("a pasta %1 não existe; crie a pasta e tente de novo").arg(semPasta), semPasta},
  };
  const QByteArray antes = qgetenv("K7_PORT_LPT1");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The child exits 0 only if both messages carry the port and the reason, the batch port is
    // closed, and the checked path is still missing or still an empty file. The messages go to
    // stderr to help diagnose a failure.
    EXPECT_EXIT(
        {
          qputenv("K7_PORT_LPT1", c.dispositivo.toLocal8Bit());
          if (!c.pastaPortas.isEmpty()) os::SetPortDir(c.pastaPortas);
          cfg.Ptaimpcb = c.porta;
          c.limita();
          QStringList mensagens;
          for (const bool lote : {false, true}) {
            try {
              Imprime(MercadoriaExemplo(), 1);
              if (lote) AbrePortaEtiquetas();
              EnviaEtiquetasArgox();
              FechaPortaEtiquetas();
              mensagens << QStringLiteral("<nenhum erro>");
            } catch (const EPortaEtiquetas& e) {
              mensagens << e.Message;
            }
          }
          bool certo = EstadoEtiquetas().PortaEtiquetas == 0;
          for (const QString& m : mensagens) {
            std::fprintf(stderr, "%s\n", m.toUtf8().constData());
            certo = certo && m.contains(QStringLiteral("\"%1\": %2").arg(c.porta, c.motivo));
          }
          const QFileInfo intocado(c.intocado);
          certo = certo && (intocado.isFile() ? intocado.size() == 0 : !intocado.exists());
          ::_exit(certo ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
  }
  // The variable is restored, or unset if it was not set before the test.
  antes.isEmpty() ? qunsetenv("K7_PORT_LPT1") : qputenv("K7_PORT_LPT1", antes);
}

TEST_F(Motor, APrinterShareGoesRawToItsSpoolerQueue) {
  struct Chamada {
    QString programa;
    QStringList argumentos;
    QByteArray dados;
  };
  std::vector<Chamada> chamadas;
  int resposta = 0;
  QString respostaDoLp;
  // The fake runner records every call. When resposta is nonzero, it returns that code with
  // respostaDoLp as the error text.
  os::SetRunner([&](const QString& p, const QStringList& a, const QByteArray& d, QString* erro) {
    chamadas.push_back({p, a, d});
    if (resposta && erro) *erro = respostaDoLp;
    return resposta;
  });
  // A share path in "\\host\queue" form becomes "lp -d queue -o raw", and the host is not passed.
  cfg.Ptaimpcb = QStringLiteral("\\\\caixa1\\Argox_OS-214");
  Imprime(MercadoriaExemplo(), 1);
  EnviaEtiquetasArgox();
  ASSERT_EQ(chamadas.size(), 1u);
  EXPECT_EQ(chamadas[0].programa, QStringLiteral("lp"));
  EXPECT_EQ(chamadas[0].argumentos, (QStringList{"-d", "Argox_OS-214", "-o", "raw"}));
  EXPECT_EQ(Linhas(chamadas[0].dados).size(), 27);

  // A batch is one spooler job, handed over when the port closes.
  AbrePortaEtiquetas();
  for (int i = 0; i < 4; ++i) Imprime(MercadoriaExemplo(), 1);
  EnviaEtiquetasArgox();
  // Inside a batch, the send does not call lp; the close hands over one job: the full row (47)
  // plus the fourth tag (27).
  EXPECT_EQ(chamadas.size(), 1u);
  FechaPortaEtiquetas();
  ASSERT_EQ(chamadas.size(), 2u);
  EXPECT_EQ(Linhas(chamadas[1].dados).size(), 47 + 27);

  // A batch dropped after an error never reaches the spooler.
  AbrePortaEtiquetas();
  for (int i = 0; i < 3; ++i) Imprime(MercadoriaExemplo(), 1);
  // DescartaPortaEtiquetas drops the open batch without calling lp.
  DescartaPortaEtiquetas();
  EXPECT_EQ(chamadas.size(), 2u);
  EXPECT_EQ(EstadoEtiquetas().PortaEtiquetas, 0);

  // The spooler's refusals, in Portuguese; lp's words only when not foreseen.
  resposta = 1;
  const struct {
    QString lp;
    QString motivo;
  } recusas[] = {
      {QStringLiteral("lp: The printer or class does not exist."),
       QStringLiteral("a impressora \"Argox_OS-214\" não está instalada na fila de impressão (CUPS) deste computador")},
      {QStringLiteral("lp: Error - Destination \"Argox_OS-214\" is not accepting jobs."),
       QStringLiteral("a impressora \"Argox_OS-214\" não está aceitando trabalhos")},
      {QStringLiteral("lp: Error - Scheduler Not Responding."),
       QStringLiteral("o serviço de impressão (CUPS) deste computador não está respondendo")},
      {QStringLiteral("lp: Bad document-format."),
       QStringLiteral("a fila de impressão (CUPS) recusou o trabalho da impressora \"Argox_OS-214\" (código 1); "
                      "resposta do \"lp\": lp: Bad document-format.\n")},
  };
  for (const auto& r : recusas) {
    respostaDoLp = r.lp;
    Imprime(MercadoriaExemplo(), 1);
    try {
      EnviaEtiquetasArgox();
      ADD_FAILURE() << "the refusal was not reported";
    } catch (const EPortaEtiquetas& e) {
      EXPECT_TRUE(e.Message.contains(QStringLiteral("\"%1\": %2").arg(cfg.Ptaimpcb, r.motivo))) << qPrintable(e.Message);
      // lp's words are joined to the reason without a doubled full stop.
      EXPECT_FALSE(e.Message.contains(QStringLiteral(".."))) << qPrintable(e.Message);
    }
  }

  // Names that are no queue never reach the spooler.
  for (const char* nome : {"\\\\caixa1\\-o x", "\\\\caixa1\\argox;rm", "\\\\caixa1\\argox os", "\\\\caixa1\\-dfoo"}) {
    // Names with a leading '-', a ';' or a blank are refused before the runner is called, so the
    // count stays at 2 + 4 = 6.
    cfg.Ptaimpcb = QLatin1String(nome);
    Imprime(MercadoriaExemplo(), 1);
    EXPECT_THROW(EnviaEtiquetasArgox(), EPortaEtiquetas) << nome;
  }
  EXPECT_EQ(chamadas.size(), 6u);
}

// A station without the spooler's client is told which program is missing,
// not the system's "execvp" message.
TEST_F(Motor, AMissingSpoolerProgramIsNamed) {
  QTemporaryDir vazia;
  const QByteArray path = qgetenv("PATH");
  // PATH points at an empty folder, so lp cannot be found. The old value is put back before the
  // checks.
  qputenv("PATH", vazia.path().toLocal8Bit());
  cfg.Ptaimpcb = QStringLiteral("\\\\caixa1\\argox");
  Imprime(MercadoriaExemplo(), 1);
  QString mensagem;
  try {
    EnviaEtiquetasArgox();
  } catch (const EPortaEtiquetas& e) {
    mensagem = e.Message;
  }
  qputenv("PATH", path);
  EXPECT_TRUE(mensagem.contains(QStringLiteral("\"lp\""))) << qPrintable(mensagem);
  EXPECT_TRUE(mensagem.contains(QStringLiteral("não está instalado"))) << qPrintable(mensagem);
  EXPECT_FALSE(mensagem.contains(QStringLiteral("execvp"))) << qPrintable(mensagem);
}

}  // namespace

namespace {

// The shell and the catalogue print through the service the labels folder
// installs at start-up (the test program starts as the program does).
TEST_F(Motor, TheServiceOfTheLowerFoldersReachesTheEngine) {
  // The installed service drives the same engine state, so one tag leaves 10 records and its send
  // writes 27 lines.
  TServicoEtiquetas& s = ServicoEtiquetas();
  const TDadosEtiqueta d = MercadoriaExemplo();
  EXPECT_TRUE(s.ImprimeEtiquetaMercadoria(d.Descricao, d.Marca, d.Complemento, d.Referencia, d.Tamanho, d.CodigoBarras,
                                          d.Valor, d.Filial, 1, d.Custo));
  EXPECT_EQ(EstadoEtiquetas().BufferEtiquetas.size(), 10);
  s.EnviaEtiquetasArgox();
  EXPECT_EQ(Linhas(Porta()).size(), 27);
  // With the port set, the address tag goes straight out and rewrites the file with its own 23
  // lines.
  s.ImprimeEtiquetaEndereco(QStringLiteral("LOJA"), {}, {}, {}, {}, {}, {}, QStringLiteral("x"));
  EXPECT_EQ(Linhas(Porta()).size(), 23);
}

}  // namespace
