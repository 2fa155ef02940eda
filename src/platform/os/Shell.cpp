/*
 * Opens files, starts programs and runs programs to their end, each through a hook variable that
 * is consulted first and falls back to the real implementation when it is empty. Open requests
 * turn into startWatched with xdg-open or the given command. startWatched leaves a heap process
 * behind that deletes itself when it finishes and reports a failed exit through the request's
 * callback. RunProgram blocks until its program ends or times out, and UntrustedToolReason checks
 * the owner and write bits of a tool and of its folder.
 */
#include "os/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <sys/stat.h>

namespace {
// All three hooks start empty. Each public call tests its hook before doing the real work, and the
// Set functions swap them.
os::Opener opener;
os::Launcher launcher;
os::Runner runner;

// A spooler hands a job over in a moment; a minute means it hangs.
constexpr int kRunTimeoutMs = 60000;

// The wait to start and the wait to finish each take up to kRunTimeoutMs, so a program that hangs
// is killed after about two minutes. Returns -1 when the program does not start, does not finish
// in time or does not exit normally. Otherwise it returns the exit code, whatever it is.
int realRun(const QString& program, const QStringList& args, const QByteArray& input, QString* errorText) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(kRunTimeoutMs)) {
    if (errorText) *errorText = p.errorString();
    return -1;
  }
  // All input is written before the channel is closed, so a program that reads to end of file sees
  // all of it and can then end.
  p.write(input);
  p.closeWriteChannel();
  if (!p.waitForFinished(kRunTimeoutMs)) {
    // After the kill, a short wait collects the process before the QProcess object goes out of
    // scope.
    p.kill();
    p.waitForFinished(1000);
    if (errorText) *errorText = QStringLiteral("o programa não terminou");
    return -1;
  }
  // errorText gets the trimmed standard error on every finished run, nonzero exit or crash
  // included, and it may be empty.
  if (errorText) *errorText = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
  if (p.exitStatus() != QProcess::NormalExit) return -1;
  return p.exitCode();
}

// Starts the program that opens a file and watches it: one that ends with an
// error (xdg-open finding no browser, a browser refusing to run as this
// user) is reported through `failed`. The process is left running when the
// program ends, as a viewer the user still reads.
bool startWatched(const QString& program, const QStringList& args, const QString& workDir,
                  const std::function<void(const QString&)>& failed) {
  // A name with a slash is taken as a path; otherwise it is looked up in PATH. A name that cannot
  // be found or run returns false before any process is made.
  const QString exe = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
  if (exe.isEmpty() || !QFileInfo(exe).isExecutable()) return false;
  // With neither an X11 nor a Wayland display variable set, there is nothing to show on, so
  // nothing is started.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return false;
  // The process has no parent and outlives this function. It is deleted by its finished handler,
  // or right here when it does not start.
  auto* p = new QProcess;
  p->setProgram(exe);
  p->setArguments(args);
  if (!workDir.isEmpty()) p->setWorkingDirectory(workDir);
  // Nothing to read from it, so a talkative browser never blocks on a full pipe.
  p->setStandardInputFile(QProcess::nullDevice());
  p->setStandardOutputFile(QProcess::nullDevice());
  p->setStandardErrorFile(QProcess::nullDevice());
  // The handler captures `failed` and `program` by copy because the request may be gone when the
  // process ends. The message names the program as given, not the resolved path.
  QObject::connect(p, &QProcess::finished, p, [p, failed, program](int code, QProcess::ExitStatus status) {
    if ((status != QProcess::NormalExit || code != 0) && failed)
      failed(QStringLiteral("o programa %1 terminou com erro (código %2)").arg(program).arg(code));
    p->deleteLater();
  });
  p->start();
  // A process that is not running within ten seconds is deleted here and false is returned;
  // `failed` is not called on this path.
  if (!p->waitForStarted(10000)) {
    delete p;
    return false;
  }
  return true;
}

bool realOpen(const os::OpenRequest& r) {
  switch (r.how) {
    case os::OpenHow::DefaultHandler:
      // The path is passed as a file URL in one argument, so spaces in it do not split it.
      return startWatched(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(r.path).toString()}, {}, r.failed);
    case os::OpenHow::FileManager:
      // The file manager is given the file's parent folder, not the file.
      return startWatched(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(QFileInfo(r.path).absolutePath()).toString()},
                          {}, r.failed);
    // The path goes after the caller's arguments.
    case os::OpenHow::Command: return startWatched(r.program, r.args + QStringList{r.path}, r.workDir, r.failed);
  }
  // Reached only for a value outside the three enumerators.
  return false;
}
}  // namespace

namespace os {

bool Open(const OpenRequest& request) { return opener ? opener(request) : realOpen(request); }

// The braces fill program, args and workDir with empty values, in the struct's field order.
bool OpenDocument(const QString& path) { return Open({OpenHow::DefaultHandler, path, {}, {}, {}}); }

bool ShowInFileManager(const QString& path) { return Open({OpenHow::FileManager, path, {}, {}, {}}); }

bool OpenWithCommand(const QString& program, const QStringList& args, const QString& path, const QString& workDir) {
  return Open({OpenHow::Command, path, program, args, workDir});
}

bool StartProgram(const QString& program, const QStringList& args, const QString& workDir) {
  if (launcher) return launcher(program, args, workDir);
  // The real launcher does not watch the program, so a later failure is not reported.
  return QProcess::startDetached(program, args, workDir);
}

int RunProgram(const QString& program, const QStringList& args, const QByteArray& input, QString* errorText) {
  if (runner) return runner(program, args, input, errorText);
  return realRun(program, args, input, errorText);
}

// The previous opener is returned so a test can put it back; setting an empty function brings back
// the real one.
Opener SetOpener(Opener o) {
  Opener prev = std::move(opener);
  opener = std::move(o);
  return prev;
}

Launcher SetLauncher(Launcher l) {
  Launcher prev = std::move(launcher);
  launcher = std::move(l);
  return prev;
}

Runner SetRunner(Runner r) {
  Runner prev = std::move(runner);
  runner = std::move(r);
  return prev;
}

// stat follows a link, so a link to a regular file passes this check and the target's mode is
// tested. An empty path, a path that fails stat or a file that is not regular gets the not-found
// reason.
QString UntrustedToolReason(const QString& path) {
  const QString nome = QDir::toNativeSeparators(path);
  struct stat arquivo {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &arquivo) != 0 || !S_ISREG(arquivo.st_mode))
    return QStringLiteral("A ferramenta %1 não foi encontrada.").arg(nome);
  if (!(arquivo.st_mode & S_IXUSR)) return QStringLiteral("A ferramenta %1 não é um programa.").arg(nome);
  // The folder too: whoever may write in it may put another file in its place.
  const QString pasta = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
  struct stat dono {};
  // The file is checked first, then its folder, whose stat is taken only on that second pass. The
  // first check that fails gives the reason, naming that path. Example: a root-owned file with
  // mode 0755 in a root-owned folder with mode 0775 fails on S_IWGRP in the second pass.
  for (const auto& [caminho, st] : {std::pair{nome, &arquivo}, std::pair{QDir::toNativeSeparators(pasta), &dono}}) {
    if (st == &dono && ::stat(QFile::encodeName(pasta).constData(), &dono) != 0)
      return QStringLiteral("A pasta da ferramenta %1 não foi encontrada.").arg(nome);
    if (st->st_uid != 0)
      return QStringLiteral("%1 não pertence ao administrador do sistema (root); a ferramenta não será executada.")
          .arg(caminho);
    if (st->st_mode & (S_IWGRP | S_IWOTH))
      return QStringLiteral("%1 pode ser alterado por outros usuários; a ferramenta não será executada.").arg(caminho);
  }
  // Empty means every check passed.
  return {};
}

}  // namespace os
