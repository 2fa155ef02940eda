#include "IBSettings.h"
#include "rtl/SysUtils.h"
#include <QDir>
#include <QFile>
#include <QTextStream>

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
