#include "os/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

QByteArray name(const QString& path) { return QFile::encodeName(path); }
}  // namespace

namespace os {

WholeFile::WholeFile(const QString& localPath, int mode) : path_(localPath), mode_(mode) {}

WholeFile::~WholeFile() { Discard(); }

bool WholeFile::Open(QString* error) {
  Discard();
  const QFileInfo info(path_);
  if (info.fileName().isEmpty()) return fail(error, QStringLiteral("nome de arquivo vazio"));
  // Hidden and marked, so that a reader of the folder never takes it for the file.
  QByteArray modelo = name(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".novo.XXXXXX"));
  // O_EXCL: a name already taken, a link included, is never opened.
  fd_ = ::mkostemp(modelo.data(), O_CLOEXEC);
  if (fd_ < 0) return fail(error, reason());
  temporary_ = modelo;
  if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) {
    const QString r = reason();
    Discard();
    return fail(error, r);
  }
  return true;
}

bool WholeFile::Write(const QByteArray& data, QString* error) {
  if (fd_ < 0) return fail(error, QStringLiteral("o arquivo não está aberto"));
  qsizetype done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd_, data.constData() + done, static_cast<size_t>(data.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(error, n < 0 ? reason() : QStringLiteral("disco cheio"));
    done += n;
  }
  return true;
}

bool WholeFile::Commit(QString* error) {
  if (fd_ < 0) return fail(error, QStringLiteral("o arquivo não está aberto"));
  if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
    const QString r = reason();
    fd_ = -1;
    Discard();
    return fail(error, r);
  }
  fd_ = -1;
  // rename() replaces the name itself: a link standing there is not followed.
  if (::rename(temporary_.constData(), name(path_).constData()) != 0) {
    const QString r = errno == EISDIR ? QStringLiteral("já existe uma pasta com este nome") : reason();
    Discard();
    return fail(error, r);
  }
  temporary_.clear();
  return true;
}

void WholeFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.isEmpty()) ::unlink(temporary_.constData());
  temporary_.clear();
}

bool WriteWholeFile(const QString& localPath, const QByteArray& data, QString* error, int mode) {
  WholeFile f(localPath, mode);
  return f.Open(error) && f.Write(data, error) && f.Commit(error);
}

bool SwitchFolder(const QString& staged, const QString& folder, QString* error) {
  const QByteArray novo = name(staged), destino = name(folder);
  struct stat st {};
  if (::lstat(destino.constData(), &st) != 0) {
    if (errno != ENOENT) return fail(error, reason());
    // Nothing there yet: the folder appears whole.
    return ::rename(novo.constData(), destino.constData()) == 0 || fail(error, reason());
  }
  if (::renameat2(AT_FDCWD, novo.constData(), AT_FDCWD, destino.constData(), RENAME_EXCHANGE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return fail(error, reason());
  // A file system that cannot exchange two names: the earlier folder moves
  // aside first, so a reader finds the whole earlier set, no set or the whole
  // new one, never a mixture.
  const QByteArray aparte = novo + ".anterior";
  if (::rename(destino.constData(), aparte.constData()) != 0) return fail(error, reason());
  if (::rename(novo.constData(), destino.constData()) != 0) {
    const QString r = reason();
    ::rename(aparte.constData(), destino.constData());
    return fail(error, r);
  }
  ::rename(aparte.constData(), novo.constData());
  return true;
}

void RemoveFolder(const QString& path) {
  struct stat st {};
  const QByteArray n = name(path);
  if (::lstat(n.constData(), &st) != 0) return;
  if (!S_ISDIR(st.st_mode)) {
    ::unlink(n.constData());
    return;
  }
  // Links inside are removed as entries, never followed.
  QDir(path).removeRecursively();
}

}  // namespace os
