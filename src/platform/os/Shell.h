#pragma once
// Opening files and starting outside programs. Every call goes through a
// replaceable opener or launcher, so tests record what would have been
// opened instead of opening it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace os {

enum class OpenHow {
  DefaultHandler,  // the desktop's program for the file's type
  FileManager,     // a file manager window on the file's folder
  Command,         // an outside command (a browser) given the file
};

struct OpenRequest {
  OpenHow how = OpenHow::DefaultHandler;
  QString path;         // local path of the file
  QString program;      // Command: the program to run
  QStringList args;     // Command: arguments before the path
  QString workDir;      // Command: working folder (may be empty)
  // Told, later, when the program started for the file ended with an error
  // (a browser that refuses to run as this user, none behind the desktop's
  // opener), with the reason in Portuguese. May be empty.
  std::function<void(const QString& reason)> failed;
};

// Opens a file; false when nothing could be started (the program that would
// open it is not installed, there is no screen, it did not start).
bool Open(const OpenRequest& request);
bool OpenDocument(const QString& path);
bool ShowInFileManager(const QString& path);
bool OpenWithCommand(const QString& program, const QStringList& args, const QString& path, const QString& workDir = {});

// Starts an outside program without waiting for it; false when it could not
// be started.
bool StartProgram(const QString& program, const QStringList& args = {}, const QString& workDir = {});

// Runs an outside program to its end, giving it `input` on its standard
// input; the program's exit code, or -1 when it could not be started, did
// not end within the time allowed or crashed. `errorText` receives what it
// wrote to its standard error (or why it could not run). Arguments go to the
// program as they are: no shell reads them.
int RunProgram(const QString& program, const QStringList& args, const QByteArray& input, QString* errorText = nullptr);

// A tool that receives secrets (the database administrator's login) must be
// the system's own: a regular executable file owned by root that neither
// group nor others may change, in a folder that is root's too. Empty when
// it is; otherwise why not, in Portuguese.
QString UntrustedToolReason(const QString& path);

using Opener = std::function<bool(const OpenRequest&)>;
using Launcher = std::function<bool(const QString& program, const QStringList& args, const QString& workDir)>;
using Runner = std::function<int(const QString& program, const QStringList& args, const QByteArray& input, QString* errorText)>;
// Replace the opener / launcher / runner (nullptr: the real ones); return the
// previous.
Opener SetOpener(Opener opener);
Launcher SetLauncher(Launcher launcher);
Runner SetRunner(Runner runner);

}  // namespace os
