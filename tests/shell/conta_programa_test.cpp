// The account scripts/run starts the program as: never root, even on a
// machine whose only user is root.
#include "TestDatabase.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

QString Conta(const QString& checkout, const QStringList& ambiente = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("SUDO_USER"));
  for (const QString& a : ambiente) env.insert(a.section(QLatin1Char('='), 0, 0), a.section(QLatin1Char('='), 1));
  p.setProcessEnvironment(env);
  p.start(TestDatabase::SourceDir() + QStringLiteral("/scripts/conta-programa"), {checkout});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

TEST(ContaPrograma, RootSozinhoRodaOProgramaComOutraConta) {
  if (geteuid() != 0) GTEST_SKIP() << "only root creates the program's account";
  const QString nome = QStringLiteral("k7teste%1").arg(getpid() % 100000);
  QTemporaryDir checkout;
  const QStringList ambiente{QStringLiteral("K7_CONTA_PROGRAMA=") + nome};

  // Root's own checkout: the program's account, created unprivileged.
  EXPECT_EQ(Conta(checkout.path(), ambiente), nome);
  const passwd* pw = getpwnam(nome.toLocal8Bit().constData());
  ASSERT_NE(pw, nullptr);
  EXPECT_NE(pw->pw_uid, 0u);
  EXPECT_STREQ(pw->pw_shell, "/usr/sbin/nologin");
  EXPECT_EQ(Conta(checkout.path(), ambiente), nome) << "created once, then reused";

  // A checkout someone else owns runs as its owner; sudo as its caller.
  ASSERT_EQ(chown(QFile::encodeName(checkout.path()).constData(), 65534, 65534), 0);
  EXPECT_EQ(Conta(checkout.path(), ambiente), QString::fromLocal8Bit(getpwuid(65534)->pw_name));
  EXPECT_EQ(Conta(checkout.path(), ambiente + QStringList{QStringLiteral("SUDO_USER=") + nome}), nome);

  QProcess::execute(QStringLiteral("userdel"), {QStringLiteral("--remove"), nome});
}

}  // namespace
