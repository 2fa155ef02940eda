// The installer downloads against a local HTTP server: the file is saved in
// c:\zorvek and started from there through the launcher; a failed or short
// download keeps the earlier copy and starts nothing; the program update
// ends the program, and so does closing it while the database is newer.
#include "manutencao_fixture.h"
#include "HttpFixtureServer.h"
#include "os/Shell.h"
#include "upgrade/UnitAtualizaK7.h"
#include "upgrade/UnitAtualizaWixo.h"
#include "upgrade/UnitSuporteRemoto.h"
#include "vcl/StdCtrls.h"
#include <QFile>

namespace {

const QString kPerguntaK7 = QStringLiteral(
    "ATENÇÃO!\n\nPara a instalação da nova versão, feche as demais janelas do K7 que possam estar abertas, neste "
    "computador. A janela atual do K7 será automaticamente finalizada.\n\nApós concluir a instalação você poderá "
    "entrar novamente no K7.\n\nDeseja continuar?");

class Downloads : public Manutencao {
protected:
  void SetUp() override {
    Manutencao::SetUp();
    DefineEnderecoServidorDownload(servidor.BaseUrl());
    zorvek = os::LocalPath(QStringLiteral("c:\\zorvek"));
    QDir().mkpath(zorvek);
    os::SetLauncher([this](const QString& programa, const QStringList&, const QString& pasta) {
      iniciados << programa + QStringLiteral(" em ") + pasta;
      return true;
    });
  }
  void TearDown() override {
    os::SetLauncher(nullptr);
    Application->ResetTerminated();
  }
  static QByteArray Conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
  }
  static void Grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QString Iniciado(const QString& arquivo) const { return zorvek + '/' + arquivo + QStringLiteral(" em ") + zorvek; }

  HttpFixtureServer servidor;
  QString zorvek;
  QStringList iniciados;
};

TEST_F(Downloads, AtualizacaoDoK7BaixaIniciaEEncerraOPrograma) {
  servidor.Serve(QStringLiteral("/k7.exe"), "instalador novo");
  QPointer<TFormAtualizaK7> f = NewForm<TFormAtualizaK7>(Application);
  l.a.dialogos.Answer(kPerguntaK7, IDYES);
  f->BitBtnConfirma->click();

  EXPECT_EQ(Conteudo(zorvek + QStringLiteral("/k7.exe")), "instalador novo");
  EXPECT_EQ(iniciados, QStringList{Iniciado(QStringLiteral("k7.exe"))});
  EXPECT_EQ(f->Label1->Text(), QStringLiteral("Iniciando instalação..."));
  EXPECT_TRUE(Application->Terminated());
  delete f.data();
}

TEST_F(Downloads, DownloadQueFalhaGuardaACopiaAnteriorENaoIniciaNada) {
  for (bool curto : {false, true}) {
    SCOPED_TRACE(curto ? "curto" : "erro 404");
    if (curto)
      servidor.ServeShort(QStringLiteral("/k7.exe"), "metade", 1000);
    else
      servidor.Fail(QStringLiteral("/k7.exe"), 404);
    Grava(zorvek + QStringLiteral("/k7.exe"), "versão anterior");
    QPointer<TFormAtualizaK7> f = NewForm<TFormAtualizaK7>(Application);
    l.a.dialogos.Answer(kPerguntaK7, IDYES);
    l.a.dialogos.Answer(IDOK);  // the error box
    f->BitBtnConfirma->click();

    EXPECT_EQ(l.a.dialogos.Boxes().back().flags & 0xFF, MB_ICONSTOP);
    EXPECT_EQ(Conteudo(zorvek + QStringLiteral("/k7.exe")), "versão anterior");
    EXPECT_TRUE(iniciados.isEmpty());
    EXPECT_FALSE(Application->Terminated());
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->BitBtnConfirma->Enabled());
    delete f.data();
  }
}

TEST_F(Downloads, FecharAAtualizacaoSoEncerraQuandoOBancoEMaisNovo) {
  FormBib->VersaoBdRequerida = QStringLiteral("1.9.080");
  FormBib->VersaoBd = QStringLiteral("1.9.080");
  QPointer<TFormAtualizaK7> f = NewForm<TFormAtualizaK7>(Application);
  l.a.dialogos.Answer(kPerguntaK7, IDNO);
  f->BitBtnConfirma->click();
  LiberaFormularios();
  EXPECT_TRUE(f.isNull());
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(servidor.Requests(QStringLiteral("/k7.exe")), 0);

  FormBib->VersaoBd = QStringLiteral("1.9.081");
  f = NewForm<TFormAtualizaK7>(Application);
  f->Close();
  LiberaFormularios();
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(Downloads, WixoBaixaAEdicaoEscolhidaEFechaAJanela) {
  servidor.Serve(QStringLiteral("/wixop_nfce.exe"), "pdv nfce");
  QPointer<TFormAtualizaWixo> f = NewForm<TFormAtualizaWixo>(Application);
  l.a.dialogos.Answer(QStringLiteral("ATENÇÃO!\n\nESSA ATUALIZAÇÃO DEVE SER FEITA APENAS PELO PESSOAL DE SUPORTE "
                                     "TÉCNICO!\n\nTem certeza que deseja continuar?"),
                      IDYES);
  f->BitBtnAtualizaNfce->click();
  LiberaFormularios();
  EXPECT_EQ(Conteudo(zorvek + QStringLiteral("/wixop_nfce.exe")), "pdv nfce");
  EXPECT_EQ(servidor.Requests(QStringLiteral("/wixop.exe")), 0);
  EXPECT_EQ(iniciados, QStringList{Iniciado(QStringLiteral("wixop_nfce.exe"))});
  EXPECT_TRUE(f.isNull());
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(Downloads, SuporteRemotoSoBaixaQuandoNaoTemOPrograma) {
  servidor.Serve(QStringLiteral("/AnyDesk8.exe"), "acesso remoto");
  for (int vez = 1; vez <= 2; ++vez) {
    QPointer<TFormSuporteRemoto> f = NewForm<TFormSuporteRemoto>(Application);
    f->BitBtn1->click();
    LiberaFormularios();
    EXPECT_TRUE(f.isNull());
  }
  EXPECT_EQ(servidor.Requests(QStringLiteral("/AnyDesk8.exe")), 1);
  EXPECT_EQ(Conteudo(zorvek + QStringLiteral("/AnyDesk8.exe")), "acesso remoto");
  EXPECT_EQ(iniciados, (QStringList{Iniciado(QStringLiteral("AnyDesk8.exe")), Iniciado(QStringLiteral("AnyDesk8.exe"))}));
}

}  // namespace
