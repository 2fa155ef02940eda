#pragma once
// The Firebird administrator's user and password, for the tools that create
// databases (k7db, the benchmarks). They are read from the file the Debian
// package keeps them in (readable by root only) and never reach the program,
// whose own database user has no right to create databases.
#include "ibx/IBSettings.h"
#include "rtl/SysUtils.h"
#include <QFile>
#include <QTextStream>

inline QString ArquivoAdministradorFirebird() {
  const QString f = qEnvironmentVariable("K7_FIREBIRD_ADMIN_FILE");
  return f.isEmpty() ? QStringLiteral("/etc/firebird/3.0/SYSDBA.password") : f;
}

// Lines "ISC_USER=..." and "ISC_PASSWORD=..." (the value may be quoted).
inline CredenciaisBanco LeCredenciaisAdministrador() {
  CredenciaisBanco c;
  QFile file(ArquivoAdministradorFirebird());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    throw Exception(QStringLiteral("Não foi possível ler as credenciais do administrador do Firebird em %1 "
                                   "(rode como root, com sudo).")
                        .arg(file.fileName()));
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.startsWith(QLatin1Char('#'))) continue;
    QString value = line.mid(eq + 1).trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
      value = value.mid(1, value.size() - 2);
    const QString key = line.left(eq).trimmed();
    if (key == QLatin1String("ISC_USER")) c.Usuario = value;
    if (key == QLatin1String("ISC_PASSWORD")) c.Senha = value;
  }
  if (c.Usuario.isEmpty() || c.Senha.isEmpty())
    throw Exception(QStringLiteral("Credenciais do administrador do Firebird incompletas em %1.").arg(file.fileName()));
  return c;
}
