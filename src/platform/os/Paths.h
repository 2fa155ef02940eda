#pragma once
// Windows paths of the program (c:\zorvek\..., C:\UniMake\UniNFe\..., the
// "html" folder beside the program) mapped to local folders under one root.
//
//   root            K7_ROOT, else $XDG_DATA_HOME/k7retaguarda (~/.local/share/k7retaguarda)
//   c:\zorvek\a.txt <root>/c/zorvek/a.txt  (drive letter in lower case)
//   html\x.htm      <program folder>/html/x.htm  (a relative path)
//   program folder  K7_PROGRAM_DIR, else <root>/programa
//
// Windows does not tell letter cases apart in names; each part of a mapped
// path takes the spelling of an existing file or folder that differs only in
// case, so "_work.JPG" finds "_work.jpg". A path that is already a local
// absolute path (starting with '/') is returned unchanged.
#include <QByteArray>
#include <QString>
#include <functional>

namespace os {

QString Root();
// Sets the root for the rest of the run (tests); empty: back to the default.
void SetRoot(const QString& root);
QString ProgramDir();
void SetProgramDir(const QString& dir);
// The report folder "html" beside the program.
QString ReportDir();

// The local path of a Windows (or relative) path.
QString LocalPath(const QString& windowsPath);
// Opens the folder of a file only this user may read (a backup), as
// OpenFolder (os/WholeFile.h) opens it, making what is missing: none of the
// program's folders on the way is followed through a link, and the folders
// it makes and the folder itself get mode 0700. A descriptor, or -1 with the
// reason, in Portuguese, in `error`.
int OpenPrivateFolderFor(const QString& localPath, QString* error = nullptr);

// Opens a file for writing in place (reports, port files, error lists)
// without following a symbolic link in its last component, nor in place of
// one of the program's folders on the way (OpenFolder, os/WholeFile.h):
// created (mode 0640) when missing; an existing one is emptied only when it
// is a regular file with no other name (a hard link planted to another file
// is refused). A FIFO, a socket or a device at the name is refused at once,
// never waited on (NotAFileReason). A descriptor, or -1 with the reason, in
// Portuguese, in `error`.
int OpenOwnFileForWriting(const QString& localPath, QString* error = nullptr);
// Writes the whole file that way.
bool WriteOwnFile(const QString& localPath, const QByteArray& data, QString* error = nullptr);
// Removes a file (a link there goes as a name), its folder opened that way:
// nothing is removed through a link in place of a folder. True when the name
// is gone (or was not there); false with the reason in `error`.
bool RemoveOwnFile(const QString& localPath, QString* error = nullptr);
// Removes, from the folder opened that way, each entry that is not a folder
// and whose name `which` accepts.
void RemoveOwnFiles(const QString& folder, const std::function<bool(const QString&)>& which);

// A stored or typed file name reduced to its last component (either
// separator); empty for nothing usable ("", ".", "..").
QString LastComponent(const QString& name);

// The program's files are for its user and its group only: new files get
// 0640 at most and new folders 0750 (the process's creation mask; set once
// at start, before anything is written).
void RestrictNewFileModes();

}  // namespace os
