/*
 * Maps the program's Windows-style paths onto local folders and writes or removes its own files
 * without following links planted in its folders. Root and ProgramDir each resolve in the same
 * order: a value set for the run, then the environment, then a default. LocalPath builds on them,
 * correcting letter case one component at a time. The writing and removing helpers first open the
 * containing folder through OpenFolder, then act on the entry by name relative to that descriptor
 * (openat, fstatat, unlinkat). Checks and changes therefore apply to the same folder.
 */
#include "os/Paths.h"
#include "os/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Set by SetRoot and SetProgramDir; empty means the environment or default is used on each call.
QString rootOverride;
QString programOverride;

// The spelling of an existing entry that differs only in letter case.
QString matchCase(const QString& dir, const QString& name) {
  // "." and ".." are kept as typed, since no directory entry list holds them.
  if (name == QLatin1String(".") || name == QLatin1String("..")) return name;
  QDir d(dir);
  // A missing folder cannot be searched, and an exact match needs no search, so only a real miss
  // scans the entries.
  if (!d.exists() || d.exists(name)) return name;
  // When several entries differ from `name` only in case, the first one in this list wins.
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

// Empty text and paths already starting with '/' are not mapped.
QString LocalPath(const QString& windowsPath) {
  if (windowsPath.isEmpty() || windowsPath.startsWith(QLatin1Char('/'))) return windowsPath;
  QString p = windowsPath;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QString base;
  QString rest;
  // A drive path: "C:\zorvek\A.txt" gives base <root>/c and rest "/zorvek/A.txt".
  if (p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter()) {
    base = Root() + QLatin1Char('/') + p[0].toLower();
    rest = p.mid(2);
  } else if (p.startsWith(QStringLiteral("//"))) {
    base = Root() + QStringLiteral("/unc");
    rest = p.mid(2);
  } else {
    // Any other path is relative to the program folder: "html\x.htm" becomes <program
    // folder>/html/x.htm.
    base = ProgramDir();
    rest = p;
  }
  QString cur = base;
  // Each part is matched inside the folder built so far, so a corrected folder name lets the next
  // part be found; SkipEmptyParts drops doubled separators.
  for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) cur += QLatin1Char('/') + matchCase(cur, part);
  return cur;
}

int OpenPrivateFolderFor(const QString& localPath, QString* error) {
  const QString pasta = QFileInfo(localPath).absolutePath();
  const int fd = OpenFolder(pasta, true, error, 0700);
  // A failed open returns -1 with OpenFolder's reason; otherwise fchmod forces 0700 even on a
  // folder that already existed with a wider mode.
  if (fd < 0 || ::fchmod(fd, 0700) == 0) return fd;
  // errno is read here, before close can change it.
  if (error) *error = FileErrorReason(errno, pasta);
  ::close(fd);
  return -1;
}

// Mask 027 clears group write and every bit for others: a 0666 request becomes 0640, a 0777 one
// becomes 0750.
void RestrictNewFileModes() { ::umask(027); }

int OpenOwnFileForWriting(const QString& localPath, QString* error) {
  IgnoreFileSizeSignal();
  const QFileInfo info(localPath);
  // A path ending in a separator has no file name to open.
  if (info.fileName().isEmpty()) {
    if (error) *error = QStringLiteral("nome de arquivo vazio");
    return -1;
  }
  // The folder is opened as the whole-file writers open it: a link in place
  // of one of the program's folders is refused, naming it.
  const int pasta = OpenFolder(info.absolutePath(), false, error);
  if (pasta < 0) return -1;
  const QByteArray nome = QFile::encodeName(info.fileName());
  // O_NONBLOCK: a FIFO no one reads would hold open() for good (without a
  // reader it fails with ENXIO, as a socket does); whatever opens is checked
  // before a byte is written or cut. O_NOCTTY: a terminal there never becomes
  // the program's.
  int fd = ::openat(pasta, nome.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0640);
  struct stat st {};
  QString motivo;
  if (fd < 0) {
    const int e = errno;
    // Only for ELOOP (a link) or ENXIO (a FIFO without reader, a socket) is the entry looked at
    // unfollowed, so the reason can name what stands there; other errors name the folder.
    const bool visto = (e == ELOOP || e == ENXIO) && ::fstatat(pasta, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    motivo = visto ? NotAFileReason(st.st_mode) : FileErrorReason(e, info.absolutePath());
  } else if (::fstat(fd, &st) != 0) {
    motivo = FileErrorReason(errno);
  } else if (!S_ISREG(st.st_mode)) {
    motivo = NotAFileReason(st.st_mode);
  } else if (st.st_nlink != 1) {
    motivo = QStringLiteral("não é um arquivo comum do programa");
  } else if (const int flags = ::fcntl(fd, F_GETFL);
             flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ::ftruncate(fd, 0) != 0) {
    // Only after every check passes is O_NONBLOCK cleared, so writes block normally, and the file
    // cut to zero; a refused file is never truncated.
    motivo = FileErrorReason(errno);
  }
  ::close(pasta);
  if (motivo.isEmpty()) return fd;
  if (fd >= 0) ::close(fd);
  if (error) *error = motivo;
  return -1;
}

bool RemoveOwnFile(const QString& localPath, QString* error) {
  const QFileInfo info(localPath);
  const int pasta = OpenFolder(info.absolutePath(), false, error);
  if (pasta < 0) {
    // No folder, no file.
    const QFileInfo folder(info.absolutePath());
    // With the folder unopenable, success only when nothing, not even a link, is at the folder's
    // path.
    return !folder.exists() && !folder.isSymLink();
  }
  // ENOENT counts as success because the name is already gone; flag 0 removes a link itself, never
  // its target.
  const bool ok = ::unlinkat(pasta, QFile::encodeName(info.fileName()).constData(), 0) == 0 || errno == ENOENT;
  if (!ok && error) *error = FileErrorReason(errno, info.absolutePath());
  ::close(pasta);
  return ok;
}

void RemoveOwnFiles(const QString& folder, const std::function<bool(const QString&)>& which) {
  const int pasta = OpenFolder(folder, false);
  if (pasta < 0) return;
  ForEachEntry(pasta, [&](const char* entrada) {
    struct stat st {};
    // Entries are examined without following links; folders and entries that cannot be examined
    // are skipped, and unlink failures are ignored.
    if (::fstatat(pasta, entrada, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) return;
    if (which(QFile::decodeName(entrada))) ::unlinkat(pasta, entrada, 0);
  });
  ::close(pasta);
}

bool WriteOwnFile(const QString& localPath, const QByteArray& data, QString* error) {
  const int fd = OpenOwnFileForWriting(localPath, error);
  if (fd < 0) return false;
  // A non-zero result from WriteAll is treated as an errno for the reason.
  if (const int e = WriteAll(fd, data)) {
    if (error) *error = FileErrorReason(e);
    ::close(fd);
    return false;
  }
  // Success also requires close to succeed.
  return ::close(fd) == 0;
}

QString LastComponent(const QString& name) {
  QString n = name.trimmed();
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QString ultimo = n.section(QLatin1Char('/'), -1).trimmed();
  // "C:\dir\a.txt" yields "a.txt"; "dir/" leaves an empty last section and yields empty, as do "."
  // and "..".
  if (ultimo.isEmpty() || ultimo == QLatin1String(".") || ultimo == QLatin1String("..")) return {};
  return ultimo;
}

}  // namespace os
