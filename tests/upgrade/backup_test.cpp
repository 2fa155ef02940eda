// Backup and restore with the server's own gbak: a backup of a real database
// restored to a new file that opens and holds the same rows; a wrong
// password and a missing backup file end in the tool's failure, shown in its
// window; an existing restored file is never written over.
#include "manutencao_fixture.h"
#include "../../db/tool/CredenciaisAdministrador.h"
#include "shared/SessaoHelpers.h"
#include "upgrade/UnitBackup.h"
#include "upgrade/UnitSaidaFerramenta.h"
#include "vcl/StdCtrls.h"
#include <QFileInfo>
#include <QProcess>
#include <unistd.h>

namespace {

class Backup : public Manutencao {
protected:
  void SetUp() override {
    Manutencao::SetUp();
    // Backup and restore need the database's owner or the server's
    // administrator (the program's own user neither owns the databases the
    // administrator creates nor may create one): the administrator's login.
    const CredenciaisBanco c = LeCredenciaisAdministrador();
    FormBib->UsuarioBd = c.Usuario;
    FormBib->SenhaBd = c.Senha;
    FormBib->BD = l.a.Banco().Path();
    f = NewForm<TFormBackup>(Application);
  }
  void TearDown() override {
    delete f.data();
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
      if (Screen->Forms(i)->ClassName() == QLatin1String("TFormSaidaFerramenta")) delete Screen->Forms(i);
    if (QFileInfo::exists(restaurado_)) {
      // Restored by the administrator, who drops it.
      const CredenciaisBanco adm = LeCredenciaisAdministrador();
      TIBDatabase banco;
      banco.DatabaseName = QStringLiteral("127.0.0.1:") + restaurado_;
      banco.Params()->Add(QStringLiteral("user_name=") + adm.Usuario);
      banco.Params()->Add(QStringLiteral("password=") + adm.Senha);
      banco.Open();
      banco.DropDatabase();
    }
    QDir(pasta_).removeRecursively();
  }
  // The tool's window, once the tool has ended (waits on the process).
  TFormSaidaFerramenta* Termina() {
    TFormSaidaFerramenta* janela = f->UltimaExecucao();
    EXPECT_NE(janela, nullptr);
    if (!janela) return nullptr;
    janela->Processo->waitForFinished(-1);
    Application->ProcessMessages();
    EXPECT_TRUE(janela->Terminou());
    return janela;
  }
  void FazBackup() {
    l.a.dialogos.Answer(QStringLiteral("Atenção: As transações em aberto não são incluídas no Backup.\n\nConfirma execução?"),
                        IDYES);
    f->BitBtnBackup->click();
  }
  // The restore goes beside the live database; here, a folder of this test
  // in the server's data folder, so parallel tests never share the file.
  void Restaura() {
    pasta_ = QStringLiteral("%1/restauracao_%2_%3").arg(TestDatabase::CopiesDir()).arg(getpid()).arg(++contador_);
    QDir().mkpath(pasta_);
    AbreAoServidor(pasta_);
    FormBib->BD = pasta_ + QStringLiteral("/K7.fdb");
    restaurado_ = BancoRestaurado(FormBib->BD);
    l.a.dialogos.Answer(QStringLiteral("ATENÇÃO: TODOS OS DADOS ATUAIS SERÃO PERIDOS!!!\n"
                                       "Você tem certeza ABSOLUTA do que está fazendo?"),
                        IDYES);
    f->BitBtnRestore->click();
  }
  static QString Saida(TFormSaidaFerramenta* j) { return j->Memo1->Lines()->Text(); }

  QPointer<TFormBackup> f;
  QString pasta_, restaurado_;
  static inline int contador_ = 0;
};

TEST_F(Backup, CopiaERestauraUmBancoQueAbreComAsMesmasLinhas) {
  l.Sql(QStringLiteral("insert into MARCAS (CODIGO, DESCRI) values (77, 'MARCA DO BACKUP')"));
  FazBackup();
  TFormSaidaFerramenta* copia = Termina();
  ASSERT_TRUE(copia);
  EXPECT_TRUE(copia->Sucesso()) << Saida(copia).toStdString();
  EXPECT_EQ(copia->Label1->Text(), QStringLiteral("Concluído com sucesso."));
  EXPECT_TRUE(QFileInfo(ArquivoBackup()).size() > 0);
  EXPECT_TRUE(ArquivoBackup().endsWith(QStringLiteral("/c/Zorvek/Servidor/Backup/backup.fbk")));
  // The password went through the environment, never the command line.
  EXPECT_FALSE(copia->Processo->arguments().join(' ').contains(FormBib->SenhaBd));

  Restaura();
  TFormSaidaFerramenta* restauracao = Termina();
  ASSERT_TRUE(restauracao);
  EXPECT_TRUE(restauracao->Sucesso()) << Saida(restauracao).toStdString();
  const QString sql = QStringLiteral("select (select count(*) from MARCAS) || '/' || (select count(*) from PARAMETROS) || '/' || "
                                     "(select DESCRI from MARCAS where CODIGO = 77) from RDB$DATABASE");
  const QString original = LinhasConfirmadas(l.a.Banco(), sql).value(0).value(0);
  auto banco = TestDatabase::ConnectFile(restaurado_);
  TIBSQL q;
  q.SetDatabase(banco.get());
  q.SetTransaction(banco->DefaultTransaction);
  q.SQL()->Add(sql);
  q.ExecQuery();
  EXPECT_EQ(q.Fields(0)->AsString(), original);
  EXPECT_TRUE(original.endsWith(QStringLiteral("MARCA DO BACKUP")));
  q.Close();
  banco->DefaultTransaction->Commit();
  banco->Close();

  // A second restore would write over the restored file: refused, no tool run.
  TFormSaidaFerramenta* anterior = f->UltimaExecucao();
  l.a.dialogos.Answer(QStringLiteral("ATENÇÃO: TODOS OS DADOS ATUAIS SERÃO PERIDOS!!!\n"
                                     "Você tem certeza ABSOLUTA do que está fazendo?"),
                      IDYES);
  l.a.dialogos.Answer(IDOK);
  f->BitBtnRestore->click();
  EXPECT_TRUE(l.a.dialogos.Boxes().back().text.contains(QStringLiteral("já existe")));
  EXPECT_EQ(f->UltimaExecucao(), anterior);
}

TEST_F(Backup, FalhasDaFerramentaAparecemNaJanela) {
  // Wrong password: the tool refuses the login.
  FormBib->SenhaBd = QStringLiteral("senha errada");
  FazBackup();
  TFormSaidaFerramenta* j = Termina();
  ASSERT_TRUE(j);
  EXPECT_FALSE(j->Sucesso());
  EXPECT_TRUE(j->Label1->Text().startsWith(QStringLiteral("FALHOU!")));
  EXPECT_TRUE(Saida(j).contains(QStringLiteral("Usuário ou senha do banco de dados inválidos"))) << Saida(j).toStdString();

  // No backup file to restore from.
  FormBib->SenhaBd = LeCredenciaisAdministrador().Senha;
  QFile::remove(ArquivoBackup());
  Restaura();
  j = Termina();
  ASSERT_TRUE(j);
  EXPECT_FALSE(j->Sucesso());
  EXPECT_TRUE(Saida(j).contains(QStringLiteral("backup.fbk"))) << Saida(j).toStdString();
  EXPECT_FALSE(QFileInfo::exists(restaurado_));

  // A tool folder without the tool.
  l.Parametro(QStringLiteral("PATH DO FIREBIRD"), QStringLiteral("/nao/existe"));
  FazBackup();
  j = Termina();
  ASSERT_TRUE(j);
  EXPECT_FALSE(j->Sucesso());
  EXPECT_TRUE(j->Label1->Text().contains(QStringLiteral("/nao/existe/gbak"))) << j->Label1->Text().toStdString();
}

}  // namespace
