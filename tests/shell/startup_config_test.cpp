// Choosing and reading the workstation configuration file, and the
// connection failure that follows when its database cannot be reached or
// the account may not read the database settings.
#include "session_fixture.h"
#include "shell/UnitSelecionaIni.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include "SemEsperarFifo.h"
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The box shown when the configured database cannot be reached. Every test that gets as far as
// connecting queues it.
const QString kSemConexao = QStringLiteral("Não foi possível conectar com o Servidor!");

// K7.ini is taken even when a K7-*.ini file exists, and the chooser never opens. The path is kept
// as ".\K7.ini". Because the file's database does not exist, the start ends after the connection
// box.
TEST(StartupConfiguracao, K7IniVenceOsArquivosDeEscolha) {
  AmbienteSessao a;
  a.EscreveIni(QStringLiteral("K7.ini"), AmbienteSessao::IniSemBanco());
  a.EscreveIni(QStringLiteral("K7-Loja 2.ini"), AmbienteSessao::IniSemBanco(QStringLiteral("outra")));
  a.dialogos.Answer(kSemConexao, IDOK);

  a.Inicia();

  EXPECT_TRUE(a.dialogos.ModalForms().isEmpty());
  EXPECT_EQ(a.Bib()->ArquivoIni, QStringLiteral(".\\K7.ini"));
  EXPECT_EQ(a.Bib()->IP, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(a.Bib()->BD, QStringLiteral("/nao/existe/k7.fdb"));
  EXPECT_TRUE(Application->Terminated());
}

// Even a single K7-*.ini file opens the chooser. The chooser lists the name between "K7-" and
// ".ini" ("K7-Loja 2.ini" gives "Loja 2") with the first item selected, and DialogoInicialAtivo is
// set while it is open.
TEST(StartupConfiguracao, UmArquivoAbreOEscolhedorComONomeDaLoja) {
  AmbienteSessao a;
  a.EscreveIni(QStringLiteral("K7-Loja 2.ini"), AmbienteSessao::IniSemBanco());
  QStringList listados;
  int selecionado = -1;
  a.dialogos.OnModal(QStringLiteral("TFormSelecionaIni"), [&](TForm& f) {
    auto& escolha = static_cast<TFormSelecionaIni&>(f);
    EXPECT_TRUE(FormBib->DialogoInicialAtivo);
    listados = escolha.ListBox1->Items()->lines();
    selecionado = escolha.ListBox1->ItemIndex();
    // Button1 accepts the selected item, and the start reads that file.
    ClicaBotao(escolha.Button1);
  });
  a.dialogos.Answer(kSemConexao, IDOK);

  a.Inicia();

  EXPECT_EQ(listados, QStringList{QStringLiteral("Loja 2")});
  EXPECT_EQ(selecionado, 0);
  EXPECT_EQ(a.Bib()->ArquivoIni, QStringLiteral(".\\K7-Loja 2.ini"));
  EXPECT_EQ(a.Bib()->BD, QStringLiteral("/nao/existe/k7.fdb"));
  EXPECT_TRUE(Application->Terminated());
}

// Button2 leaves the chooser. Nothing is chosen, no box is shown, and the application ends. The
// files are listed in name order.
TEST(StartupConfiguracao, SairDoEscolhedorEncerraSemMensagem) {
  AmbienteSessao a;
  a.EscreveIni(QStringLiteral("K7-A.ini"), AmbienteSessao::IniSemBanco());
  a.EscreveIni(QStringLiteral("K7-B.ini"), AmbienteSessao::IniSemBanco());
  QStringList listados;
  a.dialogos.OnModal(QStringLiteral("TFormSelecionaIni"), [&](TForm& f) {
    auto& escolha = static_cast<TFormSelecionaIni&>(f);
    listados = escolha.ListBox1->Items()->lines();
    ClicaBotao(escolha.Button2);
  });

  a.Inicia();

  EXPECT_EQ(listados, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_TRUE(a.Bib()->ArquivoIni.isEmpty());
  EXPECT_TRUE(a.dialogos.Boxes().empty());
  EXPECT_TRUE(Application->Terminated());
}

// With no configuration file at all, exactly one box is shown, with flags 16 (MB_ICONERROR) in the
// low byte, and no chooser opens.
TEST(StartupConfiguracao, SemArquivoNenhumAvisaEEncerra) {
  AmbienteSessao a;
  a.dialogos.Answer(QStringLiteral("Nenhum arquivo INI encontrado!"), IDOK);

  a.Inicia();

  ASSERT_EQ(a.dialogos.Boxes().size(), 1u);
  EXPECT_EQ(a.dialogos.Boxes()[0].flags & 0xFF, 16);
  EXPECT_TRUE(a.dialogos.ModalForms().isEmpty());
  EXPECT_TRUE(Application->Terminated());
}

// The file is removed while the chooser is open, so it is already chosen (ArquivoIni is set) when
// the start finds it missing.
TEST(StartupConfiguracao, ArquivoEscolhidoQueSumiuAvisaEEncerra) {
  AmbienteSessao a;
  a.EscreveIni(QStringLiteral("K7-Loja.ini"), AmbienteSessao::IniSemBanco());
  a.dialogos.OnModal(QStringLiteral("TFormSelecionaIni"), [&](TForm& f) {
    QFile::remove(QStringLiteral("K7-Loja.ini"));
    // Enter in the list chooses, as the button does.
    auto& escolha = static_cast<TFormSelecionaIni&>(f);
    // The chooser is shown and the list focused so that the Return key reaches the list.
    ShowAndActivate(&escolha);
    escolha.ListBox1->SetFocus();
    PressKey(VK_RETURN);
  });
  a.dialogos.Answer(QStringLiteral("Arquivo de configuração não encontrado!"), IDOK);

  a.Inicia();

  EXPECT_EQ(a.Bib()->ArquivoIni, QStringLiteral(".\\K7-Loja.ini"));
  EXPECT_EQ(a.dialogos.Boxes().size(), 1u);
  EXPECT_TRUE(Application->Terminated());
}

// A FIFO at the station's settings file held the start for good: the start
// ends at once, saying what stands there.
TEST(StartupConfiguracao, UmFifoNoLugarDoArquivoDaEstacaoEncerraDizendoPorque) {
  // The FIFO takes the place of K7.ini in the current folder, where the start looks for the
  // station's file.
  AmbienteSessao a;
  const QString ini = QDir::current().filePath(QStringLiteral("K7.ini"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
  a.dialogos.Answer(QStringLiteral("Não foi possível ler o arquivo de configuração %1: é um pipe nomeado (FIFO), e não "
                                   "um arquivo comum; o programa só lê arquivos comuns.")
                        .arg(QStringLiteral("./K7.ini")),
                    IDOK);

  // The message names the path with a forward slash ("./K7.ini"), unlike ArquivoIni's ".\K7.ini".
  // SemEsperarPeloFifo reports whether the start returned without waiting on the FIFO.
  EXPECT_TRUE(SemEsperarPeloFifo(ini, [&] { a.Inicia(); })) << "the start waited on the FIFO";

  EXPECT_EQ(a.dialogos.Boxes().size(), 1u);
  EXPECT_EQ(a.dialogos.Boxes()[0].flags & 0xFF, 16);
  EXPECT_TRUE(Application->Terminated());
}

// An empty IP is kept empty rather than replaced by a default, so DatabaseName is just ":" plus
// the path. Without a WorkStation section, branch and station are 1 and the logo is logo.jpg.
// lc_ctype is the third connection parameter.
TEST(StartupConfiguracao, IpVazioNaoUsaOPadraoESemSecaoDaEstacaoValemOsPadroes) {
  AmbienteSessao a;
  a.EscreveIni(QStringLiteral("K7.ini"), QStringLiteral("[DatabaseServer]\nIP=\nBD=/nao/existe/k7.fdb\n"));
  a.dialogos.Answer(kSemConexao, IDOK);

  a.Inicia();

  EXPECT_EQ(a.Dm()->IBDatabase1->DatabaseName, QStringLiteral(":/nao/existe/k7.fdb"));
  EXPECT_EQ(a.Bib()->Filial, QStringLiteral("1"));
  EXPECT_EQ(a.Bib()->Estacao, QStringLiteral("1"));
  EXPECT_EQ(a.Bib()->Logo, QStringLiteral("logo.jpg"));
  EXPECT_EQ(a.Dm()->IBDatabase1->Params()->Strings(2), QStringLiteral("lc_ctype=WIN1252"));
  EXPECT_TRUE(Application->Terminated());
}

// LeArquivoIni is called directly, with no choice and no connection. Missing server keys take
// localhost and the default path, and the station keeps its default of 1 next to the file's branch
// 3.
TEST(StartupConfiguracao, ArquivoSemBancoUsaOsPadroesDoServidor) {
  AmbienteSessao a;
  a.EscreveIni(QStringLiteral("K7.ini"), QStringLiteral("[WorkStation]\nFilial=3\n"));

  a.Bib()->ArquivoIni = QStringLiteral(".\\K7.ini");
  a.Bib()->LeArquivoIni();

  EXPECT_EQ(a.Bib()->IP, QStringLiteral("localhost"));
  EXPECT_EQ(a.Bib()->BD, QStringLiteral("C:\\Zorvek\\Servidor\\K7.gdb"));
  EXPECT_EQ(a.Bib()->Filial, QStringLiteral("3"));
  EXPECT_EQ(a.Bib()->Estacao, QStringLiteral("1"));
}

// An account outside the group that reads the machine's database settings
// sees in the box why it cannot connect and what to ask for. The start runs
// in a child process that leaves the administrator's account (or, run by
// another account, finds the settings' folder closed to it).
TEST(StartupConfiguracao, ContaForaDoGrupoDasConfiguracoesVeOMotivoNaCaixa) {
  // With "threadsafe", the child runs the test binary again from the start instead of forking
  // mid-test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QString pasta = TestDatabase::OutputDir() + QStringLiteral("/configuracao_do_grupo");
  const QString maquina = pasta + QStringLiteral("/banco.conf");
  // Starts from an empty folder, so no file from an earlier run can stand in for the one written
  // below.
  QDir(pasta).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(pasta));
  {
    QFile f(maquina);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("K7_DB_USER=K7\nK7_DB_PASSWORD=segredo\n");
  }
  // The file (0640) and its folder (0750) are open only to their owner and group. The last line
  // puts the folder back to 0750 after the child may have closed it.
  ASSERT_EQ(::chmod(QFile::encodeName(maquina).constData(), 0640), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0750), 0);
  // The child makes its own folder and K7.ini readable to anyone, so the switched account can
  // still read the station's file. It exits 0 only when the box gives the reason with the account
  // name and the application ended, 4 when it does not, and 2 when it cannot switch accounts. The
  // box is printed to stderr, which the empty pattern accepts, so a failing run shows it.
  EXPECT_EXIT(
      {
        AmbienteSessao a;
        a.EscreveIni(QStringLiteral("K7.ini"), AmbienteSessao::IniSemBanco());
        ::chmod(".", 0755);
        ::chmod("K7.ini", 0644);
        qputenv("K7_SERVER_SETTINGS", QFile::encodeName(maquina));
        qputenv("K7_SETTINGS", QFile::encodeName(pasta + QStringLiteral("/da_conta.conf")));
        qunsetenv("K7_DB_USER");
        qunsetenv("K7_DB_PASSWORD");
        if (::getuid() == 0) {
          // The group is set before the user, because once the user changes the process may no
          // longer change its group. An account that is not root instead closes the folder with
          // mode 0.
          if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        } else {
          ::chmod(QFile::encodeName(pasta).constData(), 0);
        }
        a.dialogos.Answer(IDOK);
        a.Inicia();
        const QString conta = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
        const QString caixa = a.dialogos.Boxes().empty() ? QString() : a.dialogos.Boxes().back().text;
        std::fprintf(stderr, "%s\n", caixa.toUtf8().constData());
        const bool diz = caixa.startsWith(kSemConexao + QStringLiteral("\n\nEsta conta (%1) não pode ler as "
                                                                       "configurações do banco de dados em %2, que só o grupo ")
                                                            .arg(conta, maquina)) &&
                         caixa.endsWith(QStringLiteral("Peça a quem administra o computador para rodar "
                                                       "scripts/firebird --conta %1.")
                                            .arg(conta));
        ::_exit(diz && Application->Terminated() ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(QFile::encodeName(pasta).constData(), 0750);
}

}  // namespace
