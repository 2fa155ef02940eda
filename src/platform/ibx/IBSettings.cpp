#include "IBSettings.h"
#include "rtl/SysUtils.h"
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

QString ArquivoConfiguracaoBanco() {
  QString f = qEnvironmentVariable("K7_SETTINGS");
  if (!f.isEmpty()) return f;
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/k7retaguarda/banco.conf");
}

CredenciaisBanco LeCredenciaisBanco() {
  CredenciaisBanco c{qEnvironmentVariable("K7_DB_USER"), qEnvironmentVariable("K7_DB_PASSWORD")};
  if (!c.Usuario.isEmpty() && !c.Senha.isEmpty()) return c;
  QFile file(ArquivoConfiguracaoBanco());
  if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&file);
    while (!in.atEnd()) {
      const QString line = in.readLine().trimmed();
      const int eq = line.indexOf(QLatin1Char('='));
      if (eq < 0 || line.startsWith(QLatin1Char('#'))) continue;
      const QString key = line.left(eq).trimmed(), value = line.mid(eq + 1).trimmed();
      if (key == QLatin1String("K7_DB_USER") && c.Usuario.isEmpty()) c.Usuario = value;
      if (key == QLatin1String("K7_DB_PASSWORD") && c.Senha.isEmpty()) c.Senha = value;
    }
  }
  if (c.Usuario.isEmpty() || c.Senha.isEmpty())
    throw Exception(QStringLiteral("Usuário e senha do banco de dados não configurados (%1).").arg(ArquivoConfiguracaoBanco()));
  return c;
}

void AbreAoServidor(const QString& caminho) {
  const QByteArray local = QFile::encodeName(caminho);
  struct stat st {};
  if (::stat(local.constData(), &st) != 0) return;
  if (const struct group* g = ::getgrnam("firebird")) {
    // Root hands the file to the server's account as well; others only
    // their group, which fails harmlessly when they are not in it.
    if (::geteuid() == 0) {
      const struct passwd* u = ::getpwnam("firebird");
      if (::chown(local.constData(), u ? u->pw_uid : uid_t(-1), g->gr_gid) != 0) {}
    } else if (::chown(local.constData(), uid_t(-1), g->gr_gid) != 0) {
    }
  }
  ::chmod(local.constData(), S_ISDIR(st.st_mode) ? 02770 : 0660);
}
