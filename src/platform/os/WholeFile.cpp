/*
 * Writes files whole: the bytes go into a locked, exclusively created temporary file in the
 * destination folder, which is renamed over the destination on Commit. Folders under Root() or
 * ProgramDir() are opened one component at a time without following links. Every later step (the
 * MayReplaceAt check, temporary creation, rename, leftover removal) then works relative to that
 * folder descriptor. A WholeFile is used as Open, then any number of Write calls, then Commit;
 * Discard or destruction at any point removes the temporary file. removeLeftovers relies on the
 * same flock a writer holds, to tell a dead writer's temporary from a live one. FileErrorReason
 * turns errno values into messages for the user.
 */
#include "os/WholeFile.h"
#include "os/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Always false, so callers can write `return ok || fail(...)` or `return fail(...)`.
bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

QByteArray name(const QString& path) { return QFile::encodeName(path); }
QString visible(const QString& path) { return QDir::toNativeSeparators(path); }
// The cleaned path has no "." or ".." parts and no doubled slashes, so baseOf can compare it as
// text.
QString absolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The marker of a temporary file: ".<name>.novo." followed by six characters.
QByteArray temporaryPrefix(const QString& fileName) { return name(QLatin1Char('.') + fileName + QStringLiteral(".novo.")); }
// The same length is used to build a name in randomSuffix and to match one in removeLeftovers, so
// the two must stay equal.
constexpr int kSuffix = 6;

QByteArray randomSuffix() {
  // sizeof counts the terminating NUL, so subtracting one draws from the 62 letters and digits
  // only.
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray s;
  for (int i = 0; i < kSuffix; ++i) s += letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
  return s;
}

// Setting fd to -1 makes a second call a no-op.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

QString linkReason(const QString& folder) {
  return QStringLiteral("a pasta %1 é um link simbólico que leva a outro lugar, e não uma pasta do programa; remova o "
                        "link e crie em seu lugar uma pasta comum com este nome")
      .arg(visible(folder));
}

// The folder `pasta` is walked from without following a link: the root, or
// the program's folder where the installation puts it apart from the root
// (its "html" folder and the port files); empty for a folder under neither.
QString baseOf(const QString& pasta) {
  // Appending a slash keeps "/r" from matching "/rx". The root is tested first, so a folder under
  // both bases gets the root.
  for (const QString& base : {absolute(os::Root()), absolute(os::ProgramDir())})
    if (pasta == base || pasta.startsWith(base + QLatin1Char('/'))) return base;
  return {};
}

// The missing folders of `pasta`, made with `mode` (QDir::mkpath knows no mode).
void makePath(const QString& pasta, int mode) {
  // Climbs from `pasta` until it reaches an existing entry, a link or "/", prepending each missing
  // folder so they are made from the top down. Example: with /a existing, /a/b/c gives [/a/b,
  // /a/b/c]. mkdir results are ignored, and the open that follows reports any failure.
  QStringList faltam;
  for (QString p = pasta; !QFileInfo::exists(p) && !QFileInfo(p).isSymLink() && p != QStringLiteral("/");
       p = QFileInfo(p).absolutePath())
    faltam.prepend(p);
  for (const QString& p : faltam) ::mkdir(name(p).constData(), static_cast<mode_t>(mode));
}

QString notAFile(const QString& what) {
  return QStringLiteral("já existe %1 com este nome, que não é um arquivo comum; remova-o ou renomeie-o e tente de novo")
      .arg(what);
}

// Temporary files of `fileName` that no live writer holds (a writer killed
// mid-file left them): each is removed. A link there is removed as a name.
void removeLeftovers(int folder, const QString& fileName) {
  const QByteArray prefix = temporaryPrefix(fileName);
  os::ForEachEntry(folder, [&](const char* entry) {
    const QByteArray n(entry);
    // Only the exact length matches, so ".a.txt.novo.ABCDEF" is a candidate and
    // ".a.txt.novo.ABCDEF.bak" is not. O_NONBLOCK keeps a FIFO at such a name from blocking the
    // open.
    if (!n.startsWith(prefix) || n.size() != prefix.size() + kSuffix) return;
    const int fd = ::openat(folder, n.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      // With O_NOFOLLOW, ELOOP means the name is a symbolic link, and only that name is unlinked.
      if (errno == ELOOP) ::unlinkat(folder, n.constData(), 0);
      return;
    }
    struct stat held {}, named {};
    // The file is removed only when it is regular, when its lock is taken without waiting (so no
    // live writer holds it), and when the name still points to the same inode and device as the
    // open descriptor. The last test leaves alone a file that took the name after the open.
    // Closing the descriptor releases the lock.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, n.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == held.st_ino &&
        named.st_dev == held.st_dev)
      ::unlinkat(folder, n.constData(), 0);
    ::close(fd);
  });
}

}  // namespace

namespace os {

QString FileErrorReason(int err, const QString& folder) {
  // With no folder given, the messages use a generic phrase in place of a folder name.
  const QString pasta = folder.isEmpty() ? QStringLiteral("de destino") : visible(folder);
  switch (err) {
    case EACCES:
    case EPERM:
      return QStringLiteral("esta conta não tem permissão para gravar na pasta %1; peça a quem administra o computador "
                            "a permissão de gravação nela")
          .arg(pasta);
    case EROFS:
      return QStringLiteral("a pasta %1 está num disco que não aceita gravação; peça a quem administra o computador "
                            "que o libere para gravação")
          .arg(pasta);
    case ENOTDIR:
      return QStringLiteral("%1 não é uma pasta (há um arquivo com este nome); remova ou renomeie esse arquivo e "
                            "tente de novo")
          .arg(pasta);
    case ENOENT:
      return QStringLiteral("a pasta %1 não existe; crie a pasta e tente de novo").arg(pasta);
    case ELOOP:
      // linkReason is given `folder` as passed, even when it is empty.
      return linkReason(folder);
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("o disco está cheio (ou acabou o espaço reservado a esta conta); libere espaço no disco "
                            "e tente de novo");
    case EFBIG:
      return QStringLiteral("o arquivo passou do tamanho máximo que o sistema permite a esta conta; peça a quem "
                            "administra o computador que aumente esse limite");
    case EISDIR:
      return QStringLiteral("já existe uma pasta com este nome; remova ou renomeie a pasta e tente de novo");
    case ENXIO:  // what open() says of a FIFO no one reads, or of a socket
      return QStringLiteral("já existe com este nome algo que não é um arquivo comum; remova-o ou renomeie-o e tente "
                            "de novo");
    case ENAMETOOLONG:
      return QStringLiteral("o nome do arquivo ou da pasta é longo demais");
    case EIO:
      return QStringLiteral("o disco falhou ao gravar; verifique o disco e tente de novo");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("há arquivos abertos demais no sistema; feche outros programas e tente de novo");
    default:
      return QStringLiteral("falha do sistema nº %1 ao gravar; tente de novo e, se persistir, chame o suporte").arg(err);
  }
}

void IgnoreFileSizeSignal() {
  static const bool done = [] {
    struct sigaction now {};
    // The disposition is changed only when it is still the default, so a handler or an ignore set
    // elsewhere stays. The static initializer runs this once per process.
    if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL) ::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)done;
}

int WriteAll(int fd, const QByteArray& data) {
  qsizetype done = 0;
  while (done < data.size()) {
    // A partial write just advances `done`, and the loop writes the rest.
    const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 for a nonzero request is reported as ENOSPC.
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    done += n;
  }
  return 0;
}

void ForEachEntry(int folder, const std::function<void(const char* name)>& each) {
  // readdir() takes the descriptor it is given: a copy, so `folder` stays open.
  const int copy = ::dup(folder);
  if (copy < 0) return;
  // fdopendir takes over `copy` and closedir closes it, which is why the copy is made. The entries
  // passed include "." and "..".
  DIR* dir = ::fdopendir(copy);
  if (!dir) {
    ::close(copy);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) each(entry->d_name);
  ::closedir(dir);
}

int OpenFolder(const QString& folder, bool create, QString* error, int newFolderMode) {
  // A folder outside both bases is opened by a plain open that follows links, after makePath when
  // `create` is set. Inside a base, the base is opened first and each component below it is opened
  // relative to the one before. Example: with base /r and folder /r/a/b, the calls are open("/r"),
  // openat("a"), openat("b").
  const QString pasta = absolute(folder), raiz = baseOf(pasta);
  if (raiz.isEmpty()) {
    if (create) makePath(pasta, newFolderMode);
    const int fd = ::open(name(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail(error, FileErrorReason(errno, pasta));
    return fd;
  }
  // The root (or the program's folder) is where the installation puts it;
  // below it, nothing is followed.
  if (create && !QFileInfo::exists(raiz)) QDir().mkpath(raiz);
  int fd = ::open(name(raiz).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    fail(error, FileErrorReason(errno, raiz));
    return -1;
  }
  QString atual = raiz;
  for (const QString& parte : pasta.mid(raiz.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const QString mae = atual;
    atual += QLatin1Char('/') + parte;
    const QByteArray n = name(parte);
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int proxima = ::openat(fd, n.constData(), flags);
    // EEXIST from mkdirat means the folder appeared after the first openat failed; the second
    // openat then opens it.
    if (proxima < 0 && errno == ENOENT && create) {
      if (::mkdirat(fd, n.constData(), static_cast<mode_t>(newFolderMode)) != 0 && errno != EEXIST) {
        const int e = errno;
        closeFd(fd);
        // ENOENT from mkdirat is reported against the folder being made, and any other errno
        // against its parent.
        fail(error, FileErrorReason(e, e == ENOENT ? atual : mae));
        return -1;
      }
      proxima = ::openat(fd, n.constData(), flags);
    }
    if (proxima < 0) {
      const int e = errno;
      struct stat st {};
      // With O_NOFOLLOW and O_DIRECTORY, a link at the component gives ELOOP or ENOTDIR. An
      // lstat-style fstatat confirms it is a link, so the message names the link instead of a
      // generic error.
      const bool link = (e == ELOOP || e == ENOTDIR) && ::fstatat(fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                        S_ISLNK(st.st_mode);
      closeFd(fd);
      fail(error, link ? linkReason(atual) : FileErrorReason(e, atual));
      return -1;
    }
    // The parent is closed as the child takes its place, so at most two descriptors are open at
    // once.
    closeFd(fd);
    fd = proxima;
  }
  return fd;
}

bool MakeFolderFor(const QString& localPath, QString* error) {
  // Missing folders are made with OpenFolder's default 0777, less the creation mask.
  int fd = OpenFolder(QFileInfo(localPath).absolutePath(), true, error);
  if (fd < 0) return false;
  closeFd(fd);
  return true;
}

QString FileKind(unsigned mode) {
  switch (mode & S_IFMT) {
    case S_IFREG: return QStringLiteral("um arquivo comum");
    case S_IFDIR: return QStringLiteral("uma pasta");
    case S_IFLNK: return QStringLiteral("um link simbólico");
    case S_IFIFO: return QStringLiteral("um pipe nomeado (FIFO)");
    case S_IFSOCK: return QStringLiteral("um soquete");
    case S_IFCHR:
    case S_IFBLK: return QStringLiteral("um dispositivo");
    default: return QStringLiteral("algo que não é um arquivo comum");
  }
}

QString NotAFileReason(unsigned mode) {
  switch (mode & S_IFMT) {
    case S_IFREG: return {};
    case S_IFDIR: return FileErrorReason(EISDIR);
    case S_IFLNK: return QStringLiteral("o arquivo é um link simbólico; remova o link e tente de novo");
    case S_IFIFO:
    case S_IFSOCK:
    case S_IFCHR:
    case S_IFBLK: return notAFile(FileKind(mode));
    default: return FileErrorReason(ENXIO);
  }
}

bool MayReplaceAt(int folder, const QString& fileName, QString* error) {
  struct stat st {};
  // ENOENT means nothing stands at the name, which may be written. Any other stat failure is
  // refused with its reason.
  if (::fstatat(folder, name(fileName).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT || fail(error, FileErrorReason(errno));
  // A link is accepted because renameat replaces the link's name and does not follow it.
  if (S_ISLNK(st.st_mode)) return true;
  const QString motivo = NotAFileReason(st.st_mode);
  return motivo.isEmpty() || fail(error, motivo);
}

WholeFile::WholeFile(const QString& localPath, int mode) : path_(localPath), mode_(mode) {}

WholeFile::~WholeFile() { Discard(); }

bool WholeFile::Open(QString* error) {
  // Discarding first lets Open be called again on the same object: the earlier temporary file is
  // removed and its descriptors closed.
  Discard();
  const QFileInfo info(path_);
  // A path ending in a slash has an empty file name.
  if (info.fileName().isEmpty()) return fail(error, QStringLiteral("nome de arquivo vazio"));
  IgnoreFileSizeSignal();
  // The folder is not created here; MakeFolderFor must run first when it may be missing.
  folder_ = OpenFolder(info.absolutePath(), false, error);
  if (folder_ < 0) return false;
  if (!MayReplaceAt(folder_, info.fileName(), error)) {
    Discard();
    return false;
  }
  // Old temporaries are removed before this writer makes its own.
  removeLeftovers(folder_, info.fileName());
  // Hidden and marked, so that a reader of the folder never takes it for the
  // file; O_EXCL: a name already taken, a link included, is never opened.
  const QByteArray prefix = temporaryPrefix(info.fileName());
  // Up to 100 random names are tried. EEXIST moves on to a new name, and any other error ends Open
  // with its reason.
  for (int tentativa = 0; tentativa < 100 && fd_ < 0; ++tentativa) {
    const QByteArray n = prefix + randomSuffix();
    fd_ = ::openat(folder_, n.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      if (errno == EEXIST) continue;
      const QString r = FileErrorReason(errno, info.absolutePath());
      Discard();
      return fail(error, r);
    }
    // Held until the file is in place or removed. One that another writer's
    // clean-up removed before the lock was taken is left for a new name.
    struct stat st {};
    // The blocking flock waits for any cleaner holding the lock. A link count of 0 means a cleaner
    // unlinked the file before the lock was taken, so the descriptor is dropped and another name
    // is tried.
    if (::flock(fd_, LOCK_EX) != 0 || ::fstat(fd_, &st) != 0 || st.st_nlink == 0) {
      closeFd(fd_);
      continue;
    }
    temporary_ = n;
  }
  if (fd_ < 0) {
    Discard();
    // All 100 attempts failed, which is reported as a name collision.
    return fail(error, FileErrorReason(EEXIST, info.absolutePath()));
  }
  // The file is made with mode 0600 and then fchmod sets mode_ exactly, because fchmod is not
  // reduced by the creation mask.
  if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) {
    const QString r = FileErrorReason(errno, info.absolutePath());
    Discard();
    return fail(error, r);
  }
  return true;
}

bool WholeFile::Write(const QByteArray& data, QString* error) {
  if (fd_ < 0) return fail(error, QStringLiteral("o arquivo não está aberto"));
  const int e = WriteAll(fd_, data);
  // Each call appends to the temporary file. On failure the temporary file stays until Discard or
  // the destructor removes it.
  return e == 0 || fail(error, FileErrorReason(e));
}

bool WholeFile::Commit(QString* error) {
  if (fd_ < 0) return fail(error, QStringLiteral("o arquivo não está aberto"));
  // The data is flushed to disk before the rename makes the name point at it.
  if (::fsync(fd_) != 0) {
    const QString r = FileErrorReason(errno);
    Discard();
    return fail(error, r);
  }
  // renameat() replaces the name itself: a link standing there is not
  // followed. The lock is kept until then, so no clean-up takes the file.
  const QByteArray destino = name(QFileInfo(path_).fileName());
  if (::renameat(folder_, temporary_.constData(), folder_, destino.constData()) != 0) {
    const QString r = FileErrorReason(errno, QFileInfo(path_).absolutePath());
    Discard();
    return fail(error, r);
  }
  // Once the rename succeeds, temporary_ is cleared so that no later Discard unlinks the
  // destination, which now has that inode.
  temporary_.clear();
  const bool fechado = ::close(fd_) == 0;
  // errno is read right after close, before closeFd can change it.
  const int e = errno;
  fd_ = -1;
  closeFd(folder_);
  // A close failure is reported even though the file is already in place.
  return fechado || fail(error, FileErrorReason(e));
}

void WholeFile::Discard() {
  // The temporary file is unlinked through the folder descriptor, so it has to happen before that
  // descriptor is closed.
  if (!temporary_.isEmpty() && folder_ >= 0) ::unlinkat(folder_, temporary_.constData(), 0);
  temporary_.clear();
  closeFd(fd_);
  closeFd(folder_);
}

bool WriteWholeFile(const QString& localPath, const QByteArray& data, QString* error, int mode) {
  WholeFile f(localPath, mode);
  // The calls stop at the first failure, and the destructor then removes the temporary file.
  return f.Open(error) && f.Write(data, error) && f.Commit(error);
}

bool SwitchFolder(const QString& staged, const QString& folder, QString* error) {
  const QFileInfo destinoInfo(absolute(folder));
  int mae = OpenFolder(destinoInfo.absolutePath(), false, error);
  if (mae < 0) return false;
  // Only the file name of `staged` is used, relative to `folder`'s parent, so `staged` has to be
  // in that same parent.
  const QByteArray novo = name(QFileInfo(staged).fileName()), destino = name(destinoInfo.fileName());
  auto termina = [&](bool ok, int e = 0) {
    closeFd(mae);
    return ok || fail(error, FileErrorReason(e, destinoInfo.absolutePath()));
  };
  struct stat st {};
  if (::fstatat(mae, destino.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return termina(false, errno);
    // Nothing there yet: the folder appears whole.
    const bool ok = ::renameat(mae, novo.constData(), mae, destino.constData()) == 0;
    // errno counts only when the rename failed; on success termina ignores it.
    return termina(ok, errno);
  }
  // The exchange swaps the two names in one step, leaving the earlier folder at `staged`'s name.
  if (::renameat2(mae, novo.constData(), mae, destino.constData(), RENAME_EXCHANGE) == 0) return termina(true);
  // These three errno values mean the exchange is not supported and lead to the fallback; any
  // other errno is a real failure.
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return termina(false, errno);
  // A file system that cannot exchange two names: the earlier folder moves
  // aside first, so a reader finds the whole earlier set, no set or the whole
  // new one, never a mixture.
  const QByteArray aparte = novo + ".anterior";
  // Example: with staged "x.novo" and folder "x", the renames go x to "x.novo.anterior", then
  // "x.novo" to x, then "x.novo.anterior" to "x.novo". That ends as the exchange does.
  if (::renameat(mae, destino.constData(), mae, aparte.constData()) != 0) return termina(false, errno);
  if (::renameat(mae, novo.constData(), mae, destino.constData()) != 0) {
    const int e = errno;
    ::renameat(mae, aparte.constData(), mae, destino.constData());
    return termina(false, e);
  }
  ::renameat(mae, aparte.constData(), mae, novo.constData());
  // Success is reported once the new folder holds the name; the result of the last rename is not
  // checked.
  return termina(true);
}

void RemoveFolder(const QString& path) {
  struct stat st {};
  const QByteArray n = name(path);
  // lstat does not follow a link at `path`, and a missing path returns without doing anything.
  if (::lstat(n.constData(), &st) != 0) return;
  if (!S_ISDIR(st.st_mode)) {
    ::unlink(n.constData());
    return;
  }
  // Links inside are removed as entries, never followed.
  QDir(path).removeRecursively();
}

}  // namespace os
