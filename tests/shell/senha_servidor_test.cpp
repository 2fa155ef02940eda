// One database password per server: scripts/firebird creates the program's
// server user once and keeps its password in the machine's settings file,
// which every account of the program reads; running the script again from
// another account (with its own settings file) never changes it, and only
// --nova-senha does.
#include "TestDatabase.h"
#include "../../db/tool/CredenciaisAdministrador.h"
#include "ibx/IBX.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs scripts/firebird with these settings files; its exit code.
int Script(const QString& maquina, const QString& conta, const QStringList& argumentos = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("K7_DB_USER"));
  env.remove(QStringLiteral("K7_DB_PASSWORD"));
  env.insert(QStringLiteral("K7_SERVER_SETTINGS"), maquina);
  env.insert(QStringLiteral("K7_SETTINGS"), conta);
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(TestDatabase::SourceDir() + QStringLiteral("/scripts/firebird"), argumentos);
  EXPECT_TRUE(p.waitForFinished(120000));
  if (p.exitCode() != 0) ADD_FAILURE() << p.readAll().toStdString();
  return p.exitCode();
}

// The credentials the program reads with these settings files.
CredenciaisBanco LidasPeloPrograma(const QString& maquina, const QString& conta) {
  const char* nomes[] = {"K7_SERVER_SETTINGS", "K7_SETTINGS", "K7_DB_USER", "K7_DB_PASSWORD"};
  QList<QByteArray> antes;
  for (const char* n : nomes) antes << qgetenv(n);
  std::vector<bool> havia;
  for (const char* n : nomes) havia.push_back(qEnvironmentVariableIsSet(n));
  qputenv("K7_SERVER_SETTINGS", maquina.toLocal8Bit());
  qputenv("K7_SETTINGS", conta.toLocal8Bit());
  qunsetenv("K7_DB_USER");
  qunsetenv("K7_DB_PASSWORD");
  CredenciaisBanco c;
  try {
    c = LeCredenciaisBanco();
  } catch (const Exception& e) {
    ADD_FAILURE() << e.Message.toStdString();
  }
  for (size_t i = 0; i < std::size(nomes); ++i)
    havia[i] ? qputenv(nomes[i], antes[int(i)]) : qunsetenv(nomes[i]);
  return c;
}

// Whether the server lets these credentials in.
bool Entra(const TestDatabase& banco, const CredenciaisBanco& c) {
  TIBDatabase db;
  db.DatabaseName = banco.DatabaseName();
  db.Params()->Add(QStringLiteral("user_name=") + c.Usuario);
  db.Params()->Add(QStringLiteral("password=") + c.Senha);
  db.Params()->Add(QStringLiteral("lc_ctype=WIN1252"));
  try {
    db.Open();
  } catch (const EIBError&) {
    return false;
  }
  db.Close();
  return true;
}

// Drops the test's server user, however the test ends.
struct UsuarioDoTeste {
  QString Nome;
  const TestDatabase& Banco;
  ~UsuarioDoTeste() {
    try {
      const CredenciaisBanco a = LeCredenciaisAdministrador();
      TIBDatabase adm;
      adm.DatabaseName = Banco.DatabaseName();
      adm.Params()->Add(QStringLiteral("user_name=") + a.Usuario);
      adm.Params()->Add(QStringLiteral("password=") + a.Senha);
      auto* tr = new TIBTransaction(&adm);
      tr->SetDefaultDatabase(&adm);
      adm.DefaultTransaction = tr;
      adm.Open();
      tr->StartTransaction();
      TIBSQL q;
      q.SetDatabase(&adm);
      q.SetTransaction(tr);
      q.SQL()->Add(QStringLiteral("drop user ") + Nome);
      q.ExecQuery();
      tr->Commit();
    } catch (const Exception&) {
    }
  }
};

void Grava(const QString& caminho, const QByteArray& texto) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(texto);
}

TEST(SenhaDoServidor, DuasContasUmaSenhaQueSoMudaQuandoPedido) {
  if (geteuid() != 0) GTEST_SKIP() << "scripts/firebird prepares the server as root";
  const QString usuario = QStringLiteral("k7senha%1").arg(getpid() % 100000);
  QTemporaryDir pasta;
  const QString maquina = pasta.path() + QStringLiteral("/etc/banco.conf");
  // Two accounts' files, as an earlier version wrote them: one password each.
  const QString contaA = pasta.path() + QStringLiteral("/a/banco.conf");
  const QString contaB = pasta.path() + QStringLiteral("/b/banco.conf");
  Grava(contaA, "K7_DB_USER=" + usuario.toLatin1() + "\nK7_DB_PASSWORD=senhaDaContaA\n");
  Grava(contaB, "K7_DB_USER=" + usuario.toLatin1() + "\nK7_DB_PASSWORD=senhaDaContaB\n");
  TestDatabase banco;
  const UsuarioDoTeste apaga{usuario, banco};

  ASSERT_EQ(Script(maquina, contaA), 0);
  ASSERT_EQ(Script(maquina, contaB), 0);
  for (const QString& conta : {contaA, contaB}) {
    SCOPED_TRACE(conta.toStdString());
    const CredenciaisBanco c = LidasPeloPrograma(maquina, conta);
    EXPECT_EQ(c.Usuario, usuario);
    EXPECT_EQ(c.Senha, QStringLiteral("senhaDaContaA")) << "the first run's password stays";
    EXPECT_TRUE(Entra(banco, c));
  }
  // For root and the group k7banco only.
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(maquina).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(st.st_uid, 0u);
  const group* g = getgrgid(st.st_gid);
  ASSERT_NE(g, nullptr);
  EXPECT_STREQ(g->gr_name, "k7banco");

  // Asked for: a new password, which both accounts read.
  const CredenciaisBanco antiga = LidasPeloPrograma(maquina, contaA);
  ASSERT_EQ(Script(maquina, contaB, {QStringLiteral("--nova-senha")}), 0);
  EXPECT_FALSE(Entra(banco, antiga));
  for (const QString& conta : {contaA, contaB}) {
    SCOPED_TRACE(conta.toStdString());
    const CredenciaisBanco c = LidasPeloPrograma(maquina, conta);
    EXPECT_NE(c.Senha, antiga.Senha);
    EXPECT_TRUE(Entra(banco, c));
  }
  ASSERT_EQ(Script(maquina, contaA), 0);
  EXPECT_TRUE(Entra(banco, LidasPeloPrograma(maquina, contaB))) << "a plain run leaves the new one alone";
}

}  // namespace
