// Choosing and reading the workstation configuration file, and the
// connection failure that follows when its database cannot be reached.
#include "session_fixture.h"
#include "shell/UnitSelecionaIni.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

namespace {

const QString kSemConexao = QStringLiteral("Não foi possível conectar com o Servidor!");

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

TEST(StartupConfiguracao, SemArquivoNenhumAvisaEEncerra) {
  AmbienteSessao a;
  a.dialogos.Answer(QStringLiteral("Nenhum arquivo INI encontrado!"), IDOK);

  a.Inicia();

  ASSERT_EQ(a.dialogos.Boxes().size(), 1u);
  EXPECT_EQ(a.dialogos.Boxes()[0].flags & 0xFF, 16);
  EXPECT_TRUE(a.dialogos.ModalForms().isEmpty());
  EXPECT_TRUE(Application->Terminated());
}

TEST(StartupConfiguracao, ArquivoEscolhidoQueSumiuAvisaEEncerra) {
  AmbienteSessao a;
  a.EscreveIni(QStringLiteral("K7-Loja.ini"), AmbienteSessao::IniSemBanco());
  a.dialogos.OnModal(QStringLiteral("TFormSelecionaIni"), [&](TForm& f) {
    QFile::remove(QStringLiteral("K7-Loja.ini"));
    // Enter in the list chooses, as the button does.
    auto& escolha = static_cast<TFormSelecionaIni&>(f);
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

}  // namespace
