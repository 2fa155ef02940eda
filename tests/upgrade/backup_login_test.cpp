// The Backup window run with the program's own database login, as installed:
// that login may not back up a database it does not own, so the window asks
// for the administrator's login (masked, used for that run only, never
// kept), and what the tool says reaches the user in Portuguese.
#include "ApagaFormularios.h"
#include "manutencao_fixture.h"
#include "../../db/tool/CredenciaisAdministrador.h"
#include "upgrade/UnitBackup.h"
#include "upgrade/UnitLoginAdministrador.h"
#include "upgrade/UnitSaidaFerramenta.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QTest>
#include <QWindow>

namespace {

const QString kConfirma = QStringLiteral("Atenção: As transações em aberto não são incluídas no Backup.\n\nConfirma execução?");

class BackupLogin : public Manutencao {
protected:
  void SetUp() override {
    Manutencao::SetUp();
    FormBib->BD = l.a.Banco().Path();
    f = NewForm<TFormBackup>(Application);
    ShowAndActivate(f);
  }
  void TearDown() override {
    delete f.data();
    ApagaFormularios({QStringLiteral("TFormSaidaFerramenta")});
  }
  // The administrator's dialog, answered by typing or cancelled.
  void Responde(const QString& usuario, const QString& senha) {
    l.a.dialogos.Answer(kConfirma, IDYES);
    l.a.dialogos.OnModal(QStringLiteral("TFormLoginAdministrador"), [usuario, senha](TForm& form) {
      auto& d = static_cast<TFormLoginAdministrador&>(form);
      EXPECT_EQ(d.EditSenha->PasswordChar(), QLatin1Char('*'));
      if (usuario.isEmpty()) return ClicaBotao(d.BitBtnCancelar);
      Redigita(d.EditUsuario, usuario);
      Redigita(d.EditSenha, senha);
      ClicaBotao(d.BitBtnConfirma);
    });
  }
  TFormSaidaFerramenta* Termina() {
    TFormSaidaFerramenta* j = f->UltimaExecucao();
    if (!j) return nullptr;
    j->Processo->waitForFinished(-1);
    Application->ProcessMessages();
    return j;
  }

  QPointer<TFormBackup> f;
};

TEST_F(BackupLogin, OLoginDoProgramaQueNaoPodeCopiarPedeODoAdministradorSoParaAquelaVez) {
  const QString usuario = FormBib->UsuarioBd, senha = FormBib->SenhaBd;
  ASSERT_FALSE(LoginDoProgramaFazBackup()) << "the program's login does not own the test database";
  const CredenciaisBanco adm = LeCredenciaisAdministrador();

  Responde(QString(), QString());
  ClicaBotao(f->BitBtnBackup);
  EXPECT_EQ(f->UltimaExecucao(), nullptr) << "cancelled: nothing runs";

  Responde(adm.Usuario, adm.Senha);
  ClicaBotao(f->BitBtnBackup);
  TFormSaidaFerramenta* j = Termina();
  ASSERT_TRUE(j);
  EXPECT_TRUE(j->Sucesso()) << j->Memo1->Lines()->Text().toStdString();
  EXPECT_TRUE(j->windowFlags() & Qt::WindowStaysOnTopHint) << "above the Backup window, which stays on top";
  EXPECT_FALSE(j->Processo->arguments().join(' ').contains(adm.Senha));
  EXPECT_EQ(FormBib->UsuarioBd, usuario);
  EXPECT_EQ(FormBib->SenhaBd, senha);
  for (const QString& linha : j->Memo1->Lines()->Text().split('\n'))
    EXPECT_FALSE(linha.contains(QStringLiteral("writing"))) << linha.toStdString();

  // Asked again at the next run: kept nowhere. A wrong one fails in Portuguese.
  Responde(adm.Usuario, QStringLiteral("errada"));
  ClicaBotao(f->BitBtnBackup);
  j = Termina();
  ASSERT_TRUE(j);
  EXPECT_FALSE(j->Sucesso());
  const QString saida = j->Memo1->Lines()->Text();
  EXPECT_TRUE(saida.contains(QStringLiteral("ERRO: Usuário ou senha do banco de dados inválidos"))) << saida.toStdString();
  EXPECT_FALSE(saida.contains(QStringLiteral("Your user name"))) << saida.toStdString();
}

// The administrator's dialog opens in front of the Backup window, which stays
// on top, and Escape gives up as Cancel does.
TEST_F(BackupLogin, OLoginDoAdministradorAbreNaFrenteDaJanelaEEscapeDesiste) {
  ASSERT_FALSE(LoginDoProgramaFazBackup());
  l.a.dialogos.Answer(kConfirma, IDYES);
  l.a.dialogos.OnModal(QStringLiteral("TFormLoginAdministrador"), [this](TForm& form) {
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_NE(form.windowHandle(), nullptr);
    EXPECT_EQ(form.windowHandle()->transientParent(), f->windowHandle()) << "the window manager keeps it in front";
    Clica(static_cast<TFormLoginAdministrador&>(form).EditSenha);
    PressKey(VK_ESCAPE);
  });
  ClicaBotao(f->BitBtnBackup);
  EXPECT_EQ(f->UltimaExecucao(), nullptr) << "given up: nothing runs";
}

TEST(MensagensFerramenta, EmPortuguesComOsNomesComoEstao) {
  const std::pair<const char*, const char*> casos[] = {
      {"gbak: ERROR:You must be either SYSDBA or owner of the database",
       "ERRO: É preciso ser o administrador do servidor (SYSDBA) ou o dono do banco de dados para esta operação"},
      {"gbak:Exiting before completion due to errors", "Interrompido antes do fim por causa dos erros acima"},
      {"gbak:    writing table MARCAS", "Gravando tabela MARCAS"},
      {"gbak:       restoring column DESCRI", "Restaurando coluna DESCRI"},
      {"gbak: ERROR:cannot open backup file /x/backup.fbk", "ERRO: Não foi possível abrir o arquivo de backup /x/backup.fbk"},
      {"gbak:something new", "Mensagem da ferramenta: something new"},
      {"   ", ""},
  };
  for (const auto& [linha, esperado] : casos) EXPECT_EQ(MensagemFerramenta(QString::fromUtf8(linha)), QString::fromUtf8(esperado)) << linha;
}

}  // namespace
