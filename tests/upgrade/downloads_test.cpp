// The installer downloads against a local HTTP server, checked against the
// SHA-256 the supervisor configured: the file is saved in c:\zorvek (made
// when missing) and a private copy of the checked bytes is started through
// the launcher, from that folder; a failed or short download keeps the
// earlier copy and starts nothing; the program update ends the program, and
// so does closing it while the database is newer.
#include "manutencao_fixture.h"
#include "HttpFixtureServer.h"
#include "os/Shell.h"
#include "upgrade/Downloads.h"
#include "upgrade/UnitAtualizaK7.h"
#include "upgrade/UnitAtualizaWixo.h"
#include "upgrade/UnitSuporteRemoto.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QCryptographicHash>
#include <QFile>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drives the update, installer and remote-support windows through their download path, with a
// local HTTP server set as the download address and a launcher hook that records each start
// instead of running anything. Each test publishes a file through Publica, which serves the bytes
// and their .sha256 line and sets the configured sum as an environment variable named by
// ChaveSomaFixada. TearDown clears every variable set this way, removes the hook and clears the
// terminated flag, so no test sees another's state. The hook keeps the started path, its working
// folder and the bytes the file held at that moment. Dialog answers are queued before each click,
// and kPerguntaK7 must match the K7 window's question exactly for its answer to apply.
const QString kPerguntaK7 = QStringLiteral(
    "ATENÇÃO!\n\nPara a instalação da nova versão, feche as demais janelas do K7 que possam estar abertas, neste "
    "computador. A janela atual do K7 será automaticamente finalizada.\n\nApós concluir a instalação você poderá "
    "entrar novamente no K7.\n\nDeseja continuar?");

class Downloads : public Manutencao {
protected:
  void SetUp() override {
    Manutencao::SetUp();
    // Every download URL the windows build starts from the fixture server's base URL, so requests
    // can be counted per path.
    DefineEnderecoServidorDownload(servidor.BaseUrl());
    // os::LocalPath maps the Windows folder name to a real local folder; it is created here so
    // most tests start with it present.
    zorvek = os::LocalPath(QStringLiteral("c:\\zorvek"));
    QDir().mkpath(zorvek);
    // The hook returns true so the code under test treats the start as a success; it snapshots the
    // file's bytes right away, because later steps may rewrite the file at that path.
    os::SetLauncher([this](const QString& programa, const QStringList&, const QString& pasta) {
      iniciados << QFileInfo(programa).fileName() + QStringLiteral(" em ") + pasta;
      copias.push_back({programa, Conteudo(programa)});
      return true;
    });
  }
  void TearDown() override {
    // Only the keys recorded in fixadas are unset, which covers every variable that Publica or
    // Fixa set during the test.
    for (const QByteArray& chave : fixadas) qunsetenv(chave.constData());
    os::SetLauncher(nullptr);
    // A test that ends the program leaves Application terminated; resetting keeps later tests from
    // starting in that state.
    Application->ResetTerminated();
  }
  static QByteArray Conteudo(const QString& caminho) {
    QFile f(caminho);
    // A missing or unreadable file gives the "<ausente>" marker rather than empty bytes, so it can
    // never equal an expected empty or real content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
  }
  static void Grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Builds the record the launcher hook writes, with the working folder always set to zorvek, e.g.
  // "k7.exe em " followed by that folder.
  QString Iniciado(const QString& arquivo) const { return arquivo + QStringLiteral(" em ") + zorvek; }
  // The file on the download server, its SHA-256 beside it as a server
  // would publish it, and the sum the supervisor configured (the bytes' own,
  // or another file's).
  void Publica(const QString& arquivo, const QByteArray& bytes, const QByteArray& somaDe = {}) {
    // The server's own sum line is always that of the bytes served, so any failure seen later
    // comes only from the configured sum.
    servidor.Serve(QLatin1Char('/') + arquivo, bytes);
    servidor.Serve(QLatin1Char('/') + arquivo + QStringLiteral(".sha256"), Soma(bytes) + "  " + arquivo.toLatin1() + "\n");
    // With somaDe left null the configured sum is the served bytes' own; given other bytes, it is
    // their sum, so the download cannot match it.
    Fixa(arquivo, Soma(somaDe.isNull() ? bytes : somaDe));
  }
  void Fixa(const QString& arquivo, const QByteArray& soma) {
    const QByteArray chave = ChaveSomaFixada(arquivo).toLatin1();
    fixadas << chave;
    // A null array unsets the variable, which leaves the file without a configured sum; the key
    // stays in fixadas all the same.
    if (soma.isNull()) qunsetenv(chave.constData());
    else qputenv(chave.constData(), soma);
  }
  // toHex gives lowercase hex of the 32-byte digest, 64 characters, and is never null, so Fixa
  // always sets the variable when called from Publica.
  static QByteArray Soma(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

  HttpFixtureServer servidor;
  QString zorvek;
  QStringList iniciados;
  struct Copia {
    QString caminho;
    QByteArray bytes;  // when it was started
  };
  std::vector<Copia> copias;
  QList<QByteArray> fixadas;
};

TEST_F(Downloads, AtualizacaoDoK7BaixaIniciaEEncerraOPrograma) {
  Publica(QStringLiteral("k7.exe"), "instalador novo");
  // QPointer turns null if the form is deleted, so the checks can tell whether the window closed
  // itself.
  QPointer<TFormAtualizaK7> f = NewForm<TFormAtualizaK7>(Application);
  l.a.dialogos.Answer(kPerguntaK7, IDYES);
  ClicaBotao(f->BitBtnConfirma);

  // The check runs after the click returns, so the download is finished and written into zorvek
  // before the program ends.
  EXPECT_EQ(Conteudo(zorvek + QStringLiteral("/k7.exe")), "instalador novo");
  // Qt keeps user, group and other permissions in separate hex nibbles, so masking with 0x0777
  // keeps those three, and 0x0750 means rwx for the user, r-x for the group and nothing for
  // others.
  EXPECT_EQ(QFile::permissions(zorvek + QStringLiteral("/k7.exe")) & 0x0777, 0x0750);  // 0750
  EXPECT_EQ(iniciados, QStringList{Iniciado(QStringLiteral("k7.exe"))});
  EXPECT_EQ(f->Label1->Text(), QStringLiteral("Iniciando instalação..."));
  EXPECT_TRUE(Application->Terminated());
  // Deleting through data() is a no-op if the form was already freed.
  delete f.data();
}

// The server's own sum counts for nothing: a server that publishes another
// program with that program's sum beside it gets nothing started.
TEST_F(Downloads, DownloadQueFalhaGuardaACopiaAnteriorENaoIniciaNada) {
  enum Falha { Curto, Erro404, TrocadoComSuaSoma, SemSomaConfigurada, SomaConfiguradaInvalida };
  // Each pass republishes and rewrites the earlier copy, so every case starts from the same
  // published file and the same kept copy.
  for (Falha falha : {Curto, Erro404, TrocadoComSuaSoma, SemSomaConfigurada, SomaConfiguradaInvalida}) {
    SCOPED_TRACE(falha);
    Publica(QStringLiteral("k7.exe"), "instalador novo");
    // Curto and Erro404 replace only the served file; the .sha256 line and the configured sum
    // still belong to "instalador novo".
    if (falha == Curto) servidor.ServeShort(QStringLiteral("/k7.exe"), "metade", 1000);
    if (falha == Erro404) servidor.Fail(QStringLiteral("/k7.exe"), 404);
    // The second Publica serves "instalador trocado" with its own correct .sha256 line, but the
    // configured sum stays that of "instalador novo", so only the configured sum can turn it down.
    if (falha == TrocadoComSuaSoma) Publica(QStringLiteral("k7.exe"), "instalador trocado", "instalador novo");
    if (falha == SemSomaConfigurada) Fixa(QStringLiteral("k7.exe"), {});
    // A value that is not a hex sum at all must be refused like a wrong one.
    if (falha == SomaConfiguradaInvalida) Fixa(QStringLiteral("k7.exe"), "<html>nada aqui</html>");
    // Written after publishing, this earlier copy must survive every failure unchanged.
    Grava(zorvek + QStringLiteral("/k7.exe"), "versão anterior");
    QPointer<TFormAtualizaK7> f = NewForm<TFormAtualizaK7>(Application);
    l.a.dialogos.Answer(kPerguntaK7, IDYES);
    l.a.dialogos.Answer(IDOK);  // the error box
    // Counted before the click, so the comparison at the end sees only requests made by this
    // click.
    const int pedidos = servidor.Requests(QStringLiteral("/k7.exe"));
    ClicaBotao(f->BitBtnConfirma);

    // The low byte holds the button set and the icon; equality with MB_ICONSTOP means the stop
    // icon with the plain OK button, since MB_OK is zero.
    EXPECT_EQ(l.a.dialogos.Boxes().back().flags & 0xFF, MB_ICONSTOP);
    EXPECT_EQ(Conteudo(zorvek + QStringLiteral("/k7.exe")), "versão anterior");
    EXPECT_TRUE(iniciados.isEmpty());
    EXPECT_FALSE(Application->Terminated());
    ASSERT_FALSE(f.isNull());
    // The button is enabled again after the failure, so the user can retry without reopening the
    // window.
    EXPECT_TRUE(f->BitBtnConfirma->Enabled());
    if (falha == SemSomaConfigurada) {
      // The message names the variable to set, which is the key ChaveSomaFixada gives for
      // "k7.exe".
      EXPECT_TRUE(l.a.dialogos.Boxes().back().text.contains(QStringLiteral("K7_SHA256_K7_EXE")))
          << l.a.dialogos.Boxes().back().text.toStdString();
      EXPECT_EQ(servidor.Requests(QStringLiteral("/k7.exe")), pedidos) << "nothing fetched without a sum to check it";
    }
    delete f.data();
  }
}

TEST(SomaFixada, ChaveDoArquivo) {
  const std::pair<const char*, const char*> casos[] = {
      {"k7.exe", "K7_SHA256_K7_EXE"},
      {"AnyDesk8.exe", "K7_SHA256_ANYDESK8_EXE"},
      {"wixop_nfce.exe", "K7_SHA256_WIXOP_NFCE_EXE"},
  };
  // The key is "K7_SHA256_" followed by the file name in upper case with the dot turned into an
  // underscore, e.g. "wixop_nfce.exe" becomes "K7_SHA256_WIXOP_NFCE_EXE".
  for (const auto& [arquivo, chave] : casos) EXPECT_EQ(ChaveSomaFixada(QString::fromUtf8(arquivo)), QString::fromUtf8(chave));
}

TEST_F(Downloads, FecharAAtualizacaoSoEncerraQuandoOBancoEMaisNovo) {
  // With the database at the required version, answering No to the question closes the window
  // without ending the program and without any download.
  FormBib->VersaoBdRequerida = QStringLiteral("1.9.080");
  FormBib->VersaoBd = QStringLiteral("1.9.080");
  QPointer<TFormAtualizaK7> f = NewForm<TFormAtualizaK7>(Application);
  l.a.dialogos.Answer(kPerguntaK7, IDNO);
  ClicaBotao(f->BitBtnConfirma);
  LiberaFormularios();
  EXPECT_TRUE(f.isNull());
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(servidor.Requests(QStringLiteral("/k7.exe")), 0);

  // A database newer than required, "1.9.086" against "1.9.080", makes a plain close end the
  // program.
  FormBib->VersaoBd = QStringLiteral("1.9.086");
  f = NewForm<TFormAtualizaK7>(Application);
  f->Close();
  LiberaFormularios();
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(Downloads, WixoBaixaAEdicaoEscolhidaEFechaAJanela) {
  Publica(QStringLiteral("wixop_nfce.exe"), "pdv nfce");
  QPointer<TFormAtualizaWixo> f = NewForm<TFormAtualizaWixo>(Application);
  // The Wixo window asks this question before any download, and a Yes lets the NFC-e edition
  // proceed.
  l.a.dialogos.Answer(QStringLiteral("ATENÇÃO!\n\nESSA ATUALIZAÇÃO DEVE SER FEITA APENAS PELO PESSOAL DE SUPORTE "
                                     "TÉCNICO!\n\nTem certeza que deseja continuar?"),
                      IDYES);
  ClicaBotao(f->BitBtnAtualizaNfce);
  LiberaFormularios();
  EXPECT_EQ(Conteudo(zorvek + QStringLiteral("/wixop_nfce.exe")), "pdv nfce");
  // Only the chosen edition is fetched: the ECF file "wixop.exe" is never requested.
  EXPECT_EQ(servidor.Requests(QStringLiteral("/wixop.exe")), 0);
  EXPECT_EQ(iniciados, QStringList{Iniciado(QStringLiteral("wixop_nfce.exe"))});
  EXPECT_TRUE(f.isNull());
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(Downloads, SuporteRemotoSoBaixaQuandoNaoTemOPrograma) {
  Publica(QStringLiteral("AnyDesk8.exe"), "acesso remoto");
  // The first click downloads; the second finds the file already in zorvek matching the configured
  // sum, so it is started again without a request.
  for (int vez = 1; vez <= 2; ++vez) {
    QPointer<TFormSuporteRemoto> f = NewForm<TFormSuporteRemoto>(Application);
    ClicaBotao(f->BitBtn1);
    LiberaFormularios();
    EXPECT_TRUE(f.isNull());
  }
  EXPECT_EQ(servidor.Requests(QStringLiteral("/AnyDesk8.exe")), 1);
  EXPECT_EQ(Conteudo(zorvek + QStringLiteral("/AnyDesk8.exe")), "acesso remoto");
  // Two starts, one per click, both from zorvek.
  EXPECT_EQ(iniciados, (QStringList{Iniciado(QStringLiteral("AnyDesk8.exe")), Iniciado(QStringLiteral("AnyDesk8.exe"))}));
}

// The remote-support program already in the folder is started only when it
// matches the configured sum: another file is replaced by the published
// program, and without a configured sum nothing starts.
TEST_F(Downloads, SuporteRemotoJaPresenteEVerificadoAntesDeIniciar) {
  struct Caso {
    const char* nome;
    QByteArray presente;
    bool somaConfigurada;
    QByteArray depois;  // the file afterwards
    bool inicia;
  };
  // The second case replaces a different file with the published one and starts it; the third,
  // with no configured sum, leaves the file as it is and starts nothing.
  const Caso casos[] = {
      {"o publicado", "acesso remoto", true, "acesso remoto", true},
      {"outro arquivo", "#!/bin/sh\nrm -rf ~\n", true, "acesso remoto", true},
      {"sem soma configurada", "#!/bin/sh\nrm -rf ~\n", false, "#!/bin/sh\nrm -rf ~\n", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    iniciados.clear();
    // Republished on each pass because the third case unsets the sum the previous pass configured.
    Publica(QStringLiteral("AnyDesk8.exe"), "acesso remoto");
    if (!c.somaConfigurada) Fixa(QStringLiteral("AnyDesk8.exe"), {});
    Grava(zorvek + QStringLiteral("/AnyDesk8.exe"), c.presente);
    QPointer<TFormSuporteRemoto> f = NewForm<TFormSuporteRemoto>(Application);
    // Only the refusing case shows a box, and its OK is queued in advance.
    if (!c.inicia) l.a.dialogos.Answer(IDOK);
    ClicaBotao(f->BitBtn1);
    LiberaFormularios();
    EXPECT_EQ(Conteudo(zorvek + QStringLiteral("/AnyDesk8.exe")), c.depois);
    EXPECT_EQ(iniciados.size(), c.inicia ? 1 : 0);
    if (!c.inicia) {
      ASSERT_FALSE(f.isNull());
      EXPECT_TRUE(l.a.dialogos.Boxes().back().text.contains(QStringLiteral("soma de verificação")));
      delete f.data();
    }
  }
}

// A kept copy that cannot even be read where it stands is never run: it is
// removed, the clerk is told why, and the published program is downloaded,
// checked and started, as for a copy that differs. Something that cannot be
// removed (a folder) stops the start, saying why.
TEST_F(Downloads, SuporteRemotoGuardadoIlegivelNaoEExecutado) {
  const QString nome = QStringLiteral("AnyDesk8.exe"), presente = zorvek + QLatin1Char('/') + nome;
  const QString fora = QFileInfo(zorvek).absolutePath() + QStringLiteral("/fora.exe");
  // The message shows the path with native separators, so the expected text is built the same way.
  const QString visivel = QDir::toNativeSeparators(presente);
  const QString refeito = QStringLiteral("\n\nEle foi apagado, e o programa será baixado de novo.");
  const struct {
    const char* caso;
    std::function<void()> prepara;
    QString mensagem;
    bool inicia;
  } casos[] = {
      {"larger than any installer",
       [&] {
         QFile f(presente);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         // The file is one megabyte over the limit; with a 256 MB limit the message reports 257
         // MB.
         ASSERT_TRUE(f.resize(TamanhoMaximoInstalador + 1024 * 1024));
       },
       QStringLiteral("O arquivo %1 guardado não pode ser usado: o arquivo tem 257 MB, e o programa lê no máximo 256 MB "
                      "de um arquivo destes.").arg(visivel) + refeito,
       true},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(presente).constData(), 0600), 0); },
       QStringLiteral("O arquivo %1 guardado não pode ser usado: é um pipe nomeado (FIFO), e não um arquivo comum; o "
                      "programa só lê arquivos comuns.").arg(visivel) + refeito,
       true},
      {"a link to a file with the wrong sum",
       [&] {
         Grava(fora, "outro programa");
         // The link points outside zorvek to a file whose sum is wrong; the check must look at the
         // link itself and never follow it.
         ASSERT_TRUE(QFile::link(fora, presente));
       },
       QStringLiteral("O arquivo %1 guardado não pode ser usado: é um link simbólico (que leva a %2), e um arquivo "
                      "destes só é lido onde está, nunca através de um link.").arg(visivel, fora) + refeito,
       true},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(presente + QStringLiteral("/dentro"))); },
       QStringLiteral("O arquivo %1 não pode ser usado (é uma pasta, e não um arquivo comum; o programa só lê arquivos "
                      "comuns) e não pôde ser removido (").arg(visivel),
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // zorvek, the file outside it and the records are reset on every pass, so each case prepares
    // from an empty folder.
    QDir(zorvek).removeRecursively();
    QDir().mkpath(zorvek);
    QFile::remove(fora);
    iniciados.clear();
    copias.clear();
    Publica(nome, "acesso remoto");
    c.prepara();
    const int pedidos = servidor.Requests(QLatin1Char('/') + nome);
    QPointer<TFormSuporteRemoto> f = NewForm<TFormSuporteRemoto>(Application);
    // Every case shows exactly one box, information when the program goes on and stop when it
    // halts, and it is answered OK.
    l.a.dialogos.Answer(IDOK);
    ClicaBotao(f->BitBtn1);
    LiberaFormularios();

    ASSERT_FALSE(l.a.dialogos.Boxes().empty());
    const auto& aviso = l.a.dialogos.Boxes().back();
    EXPECT_TRUE(aviso.text.startsWith(c.mensagem)) << aviso.text.toStdString();
    EXPECT_EQ(aviso.flags & 0xFF, c.inicia ? MB_ICONINFORMATION : MB_ICONSTOP);
    EXPECT_EQ(servidor.Requests(QLatin1Char('/') + nome) - pedidos, c.inicia ? 1 : 0);
    // ASSERT stops the case here, so copias[0] is read only when exactly one start happened.
    ASSERT_EQ(copias.size(), c.inicia ? 1u : 0u);
    if (c.inicia) {
      EXPECT_EQ(copias[0].bytes, "acesso remoto");
      // The link was removed and replaced by the downloaded file, not written through.
      EXPECT_FALSE(QFileInfo(presente).isSymLink());
      EXPECT_EQ(Conteudo(presente), "acesso remoto");
    } else {
      EXPECT_TRUE(QFileInfo(presente).isDir());
      ASSERT_FALSE(f.isNull());
      EXPECT_TRUE(f->BitBtn1->Enabled());
      delete f.data();
    }
    // fora exists only in the link case; the file the link led to must keep its bytes.
    if (QFileInfo::exists(fora)) {
      EXPECT_EQ(Conteudo(fora), "outro programa") << "the link's file untouched";
    }
  }
  QFile::remove(fora);
}

// What starts is a private copy of the bytes that were checked, in a folder
// of its own that only this account may enter, whatever stands in
// c:\zorvek: a link there to a file with the right sum, a file rewritten
// after the check, or no folder at all yet.
TEST_F(Downloads, IniciaACopiaParticularDosBytesVerificados) {
  const QString fora = QFileInfo(zorvek).absolutePath() + QStringLiteral("/fora.exe");
  const QString nome = QStringLiteral("AnyDesk8.exe"), presente = zorvek + QLatin1Char('/') + nome;
  const struct {
    const char* caso;
    std::function<void()> prepara;
    int baixa;  // downloads it takes
  } casos[] = {
      {"the published file already there", [&] { Grava(presente, "acesso remoto"); }, 0},
      {"a link to a file with the right sum",
       [&] {
         Grava(fora, "acesso remoto");
         ASSERT_TRUE(QFile::link(fora, presente));
         // The link is removed even though its target has the right sum, and one download follows,
         // as the expected count of 1 shows.
         l.a.dialogos.Answer(IDOK);  // the link is not used, and the clerk is told
       },
       1},
      {"no folder yet", [&] { QDir(zorvek).removeRecursively(); }, 1},
  };
  // The copies must be made in a subfolder of the user's runtime folder, which is checked below as
  // the parent of the copy's folder.
  const QString particular = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QDir(zorvek).removeRecursively();
    QDir().mkpath(zorvek);
    copias.clear();
    Publica(nome, "acesso remoto");
    c.prepara();
    const int pedidos = servidor.Requests(QLatin1Char('/') + nome);
    QPointer<TFormSuporteRemoto> f = NewForm<TFormSuporteRemoto>(Application);
    ClicaBotao(f->BitBtn1);
    LiberaFormularios();
    EXPECT_EQ(servidor.Requests(QLatin1Char('/') + nome) - pedidos, c.baixa);

    ASSERT_EQ(copias.size(), 1u);
    // pasta is the folder holding the copy, and its own parent must be the runtime folder.
    const QFileInfo copia(copias[0].caminho), pasta(copia.absolutePath());
    EXPECT_EQ(copia.fileName(), nome);
    EXPECT_EQ(pasta.absolutePath(), particular);
    EXPECT_FALSE(pasta.isSymLink() || copia.isSymLink());
    // The copy's folder is owned by the effective user running the test.
    EXPECT_EQ(pasta.ownerId(), ::geteuid());
    // Masking with 0x0077 keeps the group and other nibbles of Qt's permission flags; zero means
    // neither can enter or read the folder.
    EXPECT_EQ(QFile::permissions(pasta.absoluteFilePath()) & 0x0077, 0) << "the copy's folder is the account's alone";
    EXPECT_EQ(copias[0].bytes, "acesso remoto");
    EXPECT_FALSE(QFileInfo(presente).isSymLink());
    EXPECT_EQ(Conteudo(presente), "acesso remoto");
    if (QFileInfo::exists(fora)) {
      EXPECT_EQ(Conteudo(fora), "acesso remoto") << "the link's file untouched";
    }

    // Rewritten once checked: the copy is what was checked.
    Grava(presente, "#!/bin/sh\nrm -rf ~\n");
    // Rewriting the file in zorvek after the start leaves the private copy with the checked bytes.
    EXPECT_EQ(Conteudo(copia.absoluteFilePath()), "acesso remoto");
    QFile::remove(fora);
  }
  // After three runs only one folder named for AnyDesk8.exe remains, so each start removes the
  // earlier copies.
  EXPECT_EQ(QDir(particular).entryList({QStringLiteral("k7-verificado-AnyDesk8.exe-*")}, QDir::Dirs).size(), 1)
      << "earlier copies of the file removed";
}

// The installers too download into a folder not made yet.
TEST_F(Downloads, InstaladorBaixadoSemAPastaCriaAPasta) {
  // The folder is removed before publishing, so the download itself has to create it.
  QDir(zorvek).removeRecursively();
  Publica(QStringLiteral("wixop.exe"), "pdv ecf");
  QPointer<TFormAtualizaWixo> f = NewForm<TFormAtualizaWixo>(Application);
  // The answer has no text, so it is given to the next question asked, whatever its wording.
  l.a.dialogos.Answer(IDYES);
  ClicaBotao(f->BitBtnAtualizaEcf);
  LiberaFormularios();
  EXPECT_EQ(Conteudo(zorvek + QStringLiteral("/wixop.exe")), "pdv ecf");
  EXPECT_EQ(iniciados, QStringList{Iniciado(QStringLiteral("wixop.exe"))});
  ASSERT_EQ(copias.size(), 1u);
  EXPECT_EQ(copias[0].bytes, "pdv ecf");
}

}  // namespace
