// Backup and restore with the server's own gbak: a backup of a real database
// restored to a new file that opens and holds the same rows; a wrong
// password and a missing backup file end in the tool's failure, shown in its
// window; an existing restored file is never written over.
#include "ApagaFormularios.h"
#include "manutencao_fixture.h"
#include "../../db/tool/CredenciaisAdministrador.h"
#include "shared/SessaoHelpers.h"
#include "upgrade/UnitBackup.h"
#include "upgrade/UnitSaidaFerramenta.h"
#include "vcl/StdCtrls.h"
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include "os/Paths.h"
#include "os/WholeFile.h"
#include "Interacao.h"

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
    FormBib->ArquivoIni.clear();
    delete f.data();
    ApagaFormularios({QStringLiteral("TFormSaidaFerramenta")});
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
  // `recusada`: a message box follows the question (the tool is refused).
  void FazBackup(bool recusada = false) {
    l.a.dialogos.Answer(QStringLiteral("Atenção: As transações em aberto não são incluídas no Backup.\n\nConfirma execução?"),
                        IDYES);
    if (recusada) l.a.dialogos.Answer(IDOK);
    MostraAbaDe(f->BitBtnBackup);
    ClicaBotao(f->BitBtnBackup);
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
    MostraAbaDe(f->BitBtnRestore);
    ClicaBotao(f->BitBtnRestore);
  }
  static QString Saida(TFormSaidaFerramenta* j) { return j->Memo1->Lines()->Text(); }
  TFormSaidaFerramenta* f_ultima() { return f->UltimaExecucao(); }
  // This station's configuration file names the tool folder.
  void UsaPastaDaEstacao(const QString& pasta) {
    ini_ = std::make_unique<QTemporaryDir>();
    const QString arquivo = ini_->path() + QStringLiteral("/K7.ini");
    QFile a(arquivo);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("[DatabaseServer]\nPathFirebird=" + QFile::encodeName(pasta) + "\n");
    FormBib->ArquivoIni = arquivo;
  }
  // A gbak of the test's own in `pasta` (0755, as the test's user made it).
  static QString FerramentaFalsa(const QString& pasta, const char* script) {
    const QString caminho = pasta + QStringLiteral("/gbak");
    QFile::remove(caminho);
    QFile a(caminho);
    EXPECT_TRUE(a.open(QIODevice::WriteOnly));
    a.write(script);
    a.close();
    chmod(QFile::encodeName(caminho).constData(), 0755);
    return caminho;
  }
  std::unique_ptr<QTemporaryDir> ini_;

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
  EXPECT_EQ(QFileInfo(ArquivoBackup()).permissions() & 0x0077, 0);  // nothing for group or others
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
  ClicaBotao(f->BitBtnRestore);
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

  // A tool folder without the tool: said before anything runs.
  UsaPastaDaEstacao(QStringLiteral("/nao/existe"));
  FazBackup(true);
  EXPECT_EQ(f->UltimaExecucao(), j);
  EXPECT_EQ(l.a.dialogos.Boxes().back().text, QStringLiteral("A ferramenta /nao/existe/gbak não foi encontrada."));
}

// The tool receives the administrator's login: it is the system's own or the
// one this station's configuration file names, owned by root and changeable
// by nobody else; the shared parameter "PATH DO FIREBIRD" chooses nothing.
TEST_F(Backup, SoAFerramentaDoSistemaOuDaEstacaoPertencenteAoRootRecebeOLogin) {
  if (geteuid() != 0) GTEST_SKIP() << "donos de arquivo só mudam como root";
  QTemporaryDir pasta;
  const QString falsa = FerramentaFalsa(pasta.path(), "#!/bin/sh\nenv > \"$0.ambiente\"\n");
  l.Parametro(QStringLiteral("PATH DO FIREBIRD"), pasta.path());
  FazBackup();
  TFormSaidaFerramenta* j = Termina();
  ASSERT_TRUE(j);
  EXPECT_EQ(j->Processo->program(), QFileInfo(QStringLiteral("/usr/bin/gbak")).canonicalFilePath());
  EXPECT_FALSE(QFileInfo::exists(falsa + QStringLiteral(".ambiente")));

  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    const char* motivo;  // empty: accepted
  };
  const QByteArray f = QFile::encodeName(falsa), d = QFile::encodeName(pasta.path());
  const Caso casos[] = {
      {"da estação, do root", [] {}, ""},
      {"gravável pelo grupo", [&] { chmod(f.constData(), 0775); }, "pode ser alterado por outros usuários"},
      {"gravável por todos", [&] { chmod(f.constData(), 0757); }, "pode ser alterado por outros usuários"},
      {"pasta gravável por todos", [&] { chmod(d.constData(), 0777); }, "pode ser alterado por outros usuários"},
      {"de outro dono", [&] { EXPECT_EQ(chown(f.constData(), 65534, 65534), 0); }, "não pertence ao administrador"},
      {"pasta de outro dono", [&] { EXPECT_EQ(chown(d.constData(), 65534, 65534), 0); }, "não pertence ao administrador"},
  };
  UsaPastaDaEstacao(pasta.path());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    chmod(f.constData(), 0755);
    chmod(d.constData(), 0700);
    EXPECT_EQ(chown(f.constData(), 0, 0), 0);
    EXPECT_EQ(chown(d.constData(), 0, 0), 0);
    QFile::remove(falsa + QStringLiteral(".ambiente"));
    c.prepara();
    l.a.dialogos.Clear();
    TFormSaidaFerramenta* anterior = f_ultima();
    FazBackup(*c.motivo);
    if (*c.motivo) {
      EXPECT_EQ(f_ultima(), anterior);
      ASSERT_FALSE(l.a.dialogos.Boxes().empty());
      EXPECT_TRUE(l.a.dialogos.Boxes().back().text.contains(QString::fromUtf8(c.motivo)))
          << l.a.dialogos.Boxes().back().text.toStdString();
      EXPECT_FALSE(QFileInfo::exists(falsa + QStringLiteral(".ambiente")));
    } else {
      Termina();
      EXPECT_TRUE(QFileInfo::exists(falsa + QStringLiteral(".ambiente")));
    }
  }
}

// A link in place of the backup's folder, or of a folder above it, made the
// folder it points to the user's alone and received the backup there: it is
// refused, naming the link, before the tool runs; the folder pointed to keeps
// its mode and gets nothing.
TEST_F(Backup, UmLinkNoLugarDaPastaDoBackupEhRecusado) {
  QTemporaryDir outra;
  const QByteArray alvo = QFile::encodeName(outra.path());
  const QString servidor = os::Root() + QStringLiteral("/c/Zorvek/Servidor");
  const QString casos[] = {servidor + QStringLiteral("/Backup"), servidor};
  for (const QString& link : casos) {
    SCOPED_TRACE(link.toStdString());
    QDir(os::Root() + QStringLiteral("/c")).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
    ASSERT_TRUE(QFile::link(outra.path(), link));
    ASSERT_EQ(chmod(alvo.constData(), 0755), 0);
    l.a.dialogos.Clear();
    FazBackup(true);
    EXPECT_EQ(f->UltimaExecucao(), nullptr) << "the tool ran";
    ASSERT_FALSE(l.a.dialogos.Boxes().empty());
    EXPECT_TRUE(l.a.dialogos.Boxes().back().text.contains(
        QStringLiteral("a pasta %1 é um link simbólico que leva a outro lugar").arg(link)))
        << l.a.dialogos.Boxes().back().text.toStdString();
    struct stat st {};
    ASSERT_EQ(stat(alvo.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_TRUE(QDir(outra.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
  }
}

// The tool writes beside the last good backup: cut short (its window closed),
// failed or ended well, backup.fbk is either the old copy whole or the new one
// whole; the copy and its folder are the program's user's alone.
TEST_F(Backup, BackupInterrompidoOuFalhoMantemACopiaAnterior) {
  if (geteuid() != 0) GTEST_SKIP() << "a ferramenta de teste precisa ser do root";
  QTemporaryDir pasta;
  UsaPastaDaEstacao(pasta.path());
  os::MakeFolderFor(ArquivoBackup());
  auto escreve = [](const QString& arquivo, const QByteArray& dados) {
    QFile a(arquivo);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate));
    a.write(dados);
  };
  auto le = [](const QString& arquivo) {
    QFile a(arquivo);
    return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray("<nenhum>");
  };
  escreve(ArquivoBackup(), "COPIA BOA DE ONTEM");

  // Cut short: the window is closed while the tool writes.
  FerramentaFalsa(pasta.path(), "#!/bin/sh\nfor a; do f=$a; done\nprintf NOVO-PELA-METADE > \"$f\"\nexec sleep 60\n");
  FazBackup();
  TFormSaidaFerramenta* j = f_ultima();
  ASSERT_TRUE(j);
  for (int i = 0; i < 400 && le(ArquivoBackupEmCurso()) != "NOVO-PELA-METADE"; ++i) QThread::msleep(25);
  ASSERT_EQ(le(ArquivoBackupEmCurso()), "NOVO-PELA-METADE");
  EXPECT_EQ(QFileInfo(ArquivoBackupEmCurso()).permissions() & 0x0077, 0);  // 0600 while written
  delete j;
  EXPECT_EQ(le(ArquivoBackup()), "COPIA BOA DE ONTEM");
  EXPECT_FALSE(QFileInfo::exists(ArquivoBackupEmCurso()));

  // Failed: the tool ends with an error after writing.
  FerramentaFalsa(pasta.path(), "#!/bin/sh\nfor a; do f=$a; done\nprintf RUIM > \"$f\"\nexit 1\n");
  FazBackup();
  ASSERT_TRUE(Termina());
  EXPECT_FALSE(f_ultima()->Sucesso());
  EXPECT_EQ(le(ArquivoBackup()), "COPIA BOA DE ONTEM");
  EXPECT_FALSE(QFileInfo::exists(ArquivoBackupEmCurso()));

  // Ended well: the new copy replaces the old one, private to its user.
  FerramentaFalsa(pasta.path(), "#!/bin/sh\nfor a; do f=$a; done\nprintf COPIA-NOVA > \"$f\"\n");
  FazBackup();
  ASSERT_TRUE(Termina());
  EXPECT_TRUE(f_ultima()->Sucesso());
  EXPECT_EQ(le(ArquivoBackup()), "COPIA-NOVA");
  EXPECT_FALSE(QFileInfo::exists(ArquivoBackupEmCurso()));
  struct stat st {};
  ASSERT_EQ(stat(QFile::encodeName(ArquivoBackup()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(QFile::encodeName(QFileInfo(ArquivoBackup()).absolutePath()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
