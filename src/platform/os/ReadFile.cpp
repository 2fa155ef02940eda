/*
 * Reads whole files for the program under a byte bound, refusing anything that is not a regular
 * file. ReadWholeFile first inspects the name, with stat when links are followed and lstat when a
 * link at the name is refused. It then opens the file without blocking and inspects it again
 * through the descriptor, so an entry swapped in between is still judged. Only then does readOpen
 * read in blocks, stopping one byte past the bound. Every refusal is a FileRead whose reason is in
 * Portuguese; two watchers, held in function-local statics, let tests see each request and each
 * opened file.
 */
#include "os/ReadFile.h"
#include "os/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An empty function means no watcher; callers test it before calling.
std::function<void(const QString&)>& readWatcher() {
  static std::function<void(const QString&)> w;
  return w;
}

std::function<void(const QString&, const std::source_location&)>& callWatcher() {
  static std::function<void(const QString&, const std::source_location&)> w;
  return w;
}

// Size defaults to -1 for refusals that carry no size.
os::FileRead refused(os::ReadOutcome outcome, const QString& reason, qint64 size = -1) {
  os::FileRead r;
  r.Outcome = outcome;
  r.Reason = reason;
  r.Size = size;
  return r;
}

// Only ENOENT and ENOTDIR mean nothing is at the name (Missing); every other errno is Failed.
os::FileRead readError(int err) {
  switch (err) {
    case ENOENT:
      return refused(os::ReadOutcome::Missing, QStringLiteral("arquivo não encontrado"));
    case EACCES:
    case EPERM:
      return refused(os::ReadOutcome::Failed,
                     QStringLiteral("esta conta não tem permissão para ler o arquivo; peça a quem administra o "
                                    "computador a permissão de leitura"));
    case ENOTDIR:
      return refused(os::ReadOutcome::Missing,
                     QStringLiteral("arquivo não encontrado (uma parte do caminho não é uma pasta)"));
    case ELOOP:
      return refused(os::ReadOutcome::Failed,
                     QStringLiteral("o caminho passa por links simbólicos demais, ou por um que leva a si mesmo"));
    case ENAMETOOLONG:
      return refused(os::ReadOutcome::Failed, QStringLiteral("o nome do arquivo ou da pasta é longo demais"));
    case EIO:
      return refused(os::ReadOutcome::Failed,
                     QStringLiteral("o disco falhou ao ler o arquivo; verifique o disco e tente de novo"));
    case EMFILE:
    case ENFILE:
      return refused(os::ReadOutcome::Failed,
                     QStringLiteral("há arquivos abertos demais no sistema; feche outros programas e tente de novo"));
    default:
      return refused(os::ReadOutcome::Failed,
                     QStringLiteral("falha do sistema nº %1 ao ler o arquivo; tente de novo e, se persistir, chame o "
                                    "suporte")
                         .arg(err));
  }
}

// What stands at `name` (a link followed), named; the link too, where the
// name is one, with where it leads.
os::FileRead notRegular(const QByteArray& name, unsigned mode) {
  const QString kind = os::FileKind(mode);
  struct stat own {};
  QString reason;
  // lstat tells whether the name itself is a link even when stat followed it, so the message can
  // name both the link and what it leads to.
  if (::lstat(name.constData(), &own) == 0 && S_ISLNK(own.st_mode))
    reason = QStringLiteral("é um link simbólico que leva a %1 (%2), e não a um arquivo comum")
                 .arg(kind, QFileInfo(QFile::decodeName(name)).symLinkTarget());
  else
    reason = QStringLiteral("é %1, e não um arquivo comum").arg(kind);
  return refused(os::ReadOutcome::NotAFile, reason + QStringLiteral("; o programa só lê arquivos comuns"));
}

// A size of 0 or more is the file's known size; -1 means it grew past the bound while being read.
os::FileRead tooLarge(qint64 size, qint64 maxBytes) {
  const QString bound = os::SizeText(maxBytes);
  return refused(os::ReadOutcome::TooLarge,
                 size >= 0 ? QStringLiteral("o arquivo tem %1, e o programa lê no máximo %2 de um arquivo destes")
                                 .arg(os::SizeText(size), bound)
                           : QStringLiteral("o arquivo passou de %1 enquanto era lido, e o programa lê no máximo %1 "
                                            "de um arquivo destes")
                                 .arg(bound),
                 size);
}

// A link at the name of a file read only where it stands.
os::FileRead linkRefused(const QByteArray& name) {
  return refused(os::ReadOutcome::NotAFile,
                 QStringLiteral("é um link simbólico (que leva a %1), e um arquivo destes só é lido onde está, "
                                "nunca através de um link")
                     .arg(QFileInfo(QFile::decodeName(name)).symLinkTarget()));
}

// Closes the descriptor on every return path of ReadWholeFile.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Whether what stands at `name` may be read within `maxBytes`: nothing when
// it may, the refusal otherwise.
std::optional<os::FileRead> refusal(const QByteArray& name, const struct stat& st, qint64 maxBytes) {
  // Only lstat (LinkAtName::Refuse) can report a link; stat and fstat report what the link leads
  // to.
  if (S_ISLNK(st.st_mode)) return linkRefused(name);
  if (!S_ISREG(st.st_mode)) return notRegular(name, st.st_mode);
  // A file of exactly maxBytes is still read.
  if (st.st_size > maxBytes) return tooLarge(st.st_size, maxBytes);
  return std::nullopt;
}

os::FileRead readOpen(int fd, qint64 size, qint64 maxBytes) {
  os::FileRead r;
  // The size comes from fstat and has passed the bound check, so the reservation never exceeds
  // maxBytes.
  r.Data.reserve(static_cast<qsizetype>(size));
  char block[64 * 1024];
  for (;;) {
    // Allowing at most one byte past the bound is enough to detect growth: with maxBytes 10 and 10
    // bytes read, room is 1, and one more byte makes 11, which is refused.
    const qint64 room = maxBytes + 1 - r.Data.size();
    const ssize_t n = ::read(fd, block, static_cast<size_t>(qMin<qint64>(room, sizeof block)));
    // An interrupted read is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return readError(errno);
    // End of file; a file that shrank after fstat simply ends early.
    if (n == 0) break;
    r.Data.append(block, n);
    if (r.Data.size() > maxBytes) return tooLarge(-1, maxBytes);
  }
  r.Outcome = os::ReadOutcome::Read;
  r.Size = r.Data.size();
  return r;
}

}  // namespace

namespace os {

FileRead ReadWholeFile(const QString& localPath, qint64 maxBytes, LinkAtName link, std::source_location caller) {
  if (callWatcher()) callWatcher()(localPath, caller);
  const QByteArray name = QFile::encodeName(localPath);
  // An empty path is treated as nothing at the name.
  if (name.isEmpty()) return readError(ENOENT);
  const bool follow = link == LinkAtName::Follow;
  // Looked at before it is opened: opening a FIFO or a device is already
  // doing something to it.
  struct stat st {};
  // The choice between stat and lstat decides whether a link at the name is judged by its target
  // or refused.
  if ((follow ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0) return readError(errno);
  if (auto r = refusal(name, st, maxBytes)) return *r;
  // O_NONBLOCK and O_NOCTTY keep a FIFO or terminal swapped in after the check from holding
  // open(); O_NOFOLLOW keeps Refuse from opening through a link.
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
  const Descriptor file{::open(name.constData(), flags)};
  // ELOOP under O_NOFOLLOW means a link was put at the name after the lstat.
  if (file.fd < 0) return !follow && errno == ELOOP ? linkRefused(name) : readError(errno);
  if (::fstat(file.fd, &st) != 0) return readError(errno);
  // The same checks, now on what was actually opened.
  if (auto r = refusal(name, st, maxBytes)) return *r;
  // Called once the file is open and accepted, before any byte is read.
  if (readWatcher()) readWatcher()(localPath);
  return readOpen(file.fd, st.st_size, maxBytes);
}

bool IsRegularFile(const QString& localPath) {
  struct stat st {};
  // stat follows a link, so a link to a regular file counts.
  return ::stat(QFile::encodeName(localPath).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString SizeText(qint64 bytes) {
  constexpr qint64 kb = 1024, mb = 1024 * 1024;
  if (bytes < kb) return QStringLiteral("%1 bytes").arg(bytes);
  // KB rounds up: 1025 bytes gives (1025 + 1023) / 1024 = 2, "2 KB".
  if (bytes < mb) return QStringLiteral("%1 KB").arg((bytes + kb - 1) / kb);
  QString n = QString::number(double(bytes) / mb, 'f', 1);
  // 5 MB formats as "5.0" and loses the ".0"; 5.5 MB keeps it and becomes "5,5 MB" below.
  if (n.endsWith(QLatin1String(".0"))) n.chop(2);
  return n.replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" MB");
}

void SetReadWatcher(std::function<void(const QString&)> watcher) { readWatcher() = std::move(watcher); }

void SetCallWatcher(std::function<void(const QString&, const std::source_location&)> watcher) {
  callWatcher() = std::move(watcher);
}

}  // namespace os
