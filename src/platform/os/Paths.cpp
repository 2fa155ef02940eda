#include "os/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString rootOverride;
QString programOverride;

// The spelling of an existing entry that differs only in letter case.
QString matchCase(const QString& dir, const QString& name) {
  if (name == QLatin1String(".") || name == QLatin1String("..")) return name;
  QDir d(dir);
  if (!d.exists() || d.exists(name)) return name;
  const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
  return name;
}
}  // namespace

namespace os {

QString Root() {
  if (!rootOverride.isEmpty()) return rootOverride;
  const QString env = qEnvironmentVariable("K7_ROOT");
  if (!env.isEmpty()) return QDir::cleanPath(env);
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/k7retaguarda");
}

void SetRoot(const QString& root) { rootOverride = root; }

QString ProgramDir() {
  if (!programOverride.isEmpty()) return programOverride;
  const QString env = qEnvironmentVariable("K7_PROGRAM_DIR");
  if (!env.isEmpty()) return QDir::cleanPath(env);
  return Root() + QStringLiteral("/programa");
}

void SetProgramDir(const QString& dir) { programOverride = dir; }

QString ReportDir() { return ProgramDir() + QStringLiteral("/html"); }

QString LocalPath(const QString& windowsPath) {
  if (windowsPath.isEmpty() || windowsPath.startsWith(QLatin1Char('/'))) return windowsPath;
  QString p = windowsPath;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QString base;
  QString rest;
  if (p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter()) {
    base = Root() + QLatin1Char('/') + p[0].toLower();
    rest = p.mid(2);
  } else if (p.startsWith(QStringLiteral("//"))) {
    base = Root() + QStringLiteral("/unc");
    rest = p.mid(2);
  } else {
    base = ProgramDir();
    rest = p;
  }
  QString cur = base;
  for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) cur += QLatin1Char('/') + matchCase(cur, part);
  return cur;
}

bool EnsureParentDir(const QString& localPath) { return QDir().mkpath(QFileInfo(localPath).absolutePath()); }

}  // namespace os
