#pragma once
// Every file the program reads goes through here, as every file it writes
// goes through WholeFile.h: the signing program's answers, purchase files,
// the main window's pictures, settings files, the files a clerk chooses.
//
// Only a regular file is read. A symbolic link is followed (a settings file
// or a logo may well be one) unless the caller refuses one (a program kept to
// be run is read where it stands or not at all), and what it leads to is
// looked at before anything is opened: a FIFO would hold the read until someone writes to it,
// a device such as /dev/zero never ends, a socket is a running service's.
// Those are refused, named in Portuguese, without being opened. The file is
// then opened without waiting (O_NONBLOCK, O_NOCTTY) and looked at again
// through its descriptor, so one put in its place in between is refused too.
// Each caller gives the bound that fits what it reads: a file over it is
// refused before a byte is read, and one that grows past it while it is read
// is refused when it does, so memory never holds more than the bound.
#include <QByteArray>
#include <QString>
#include <functional>
#include <source_location>

namespace os {

enum class ReadOutcome {
  Read,      // Data holds the whole file
  Missing,   // nothing at the name (or a link that leads nowhere)
  NotAFile,  // a folder, a FIFO, a socket or a device, or a link to one
  TooLarge,  // over the bound, or grown past it while read
  Failed,    // the system refused the read (permission, disk)
};

struct FileRead {
  ReadOutcome Outcome = ReadOutcome::Failed;
  QByteArray Data;
  qint64 Size = -1;  // TooLarge: the file's size; -1 when it grew past the bound while read
  QString Reason;    // why it was not read, in Portuguese, without the path
  bool Ok() const { return Outcome == ReadOutcome::Read; }
};

// What a symbolic link at the name itself makes of the read.
enum class LinkAtName {
  Follow,  // the file it leads to is read
  Refuse,  // NotAFile, without following it
};

// Reads the file at `localPath` whole, at most `maxBytes` of it. `caller` is
// the place in the program that asks, for the tests' watcher.
FileRead ReadWholeFile(const QString& localPath, qint64 maxBytes, LinkAtName link = LinkAtName::Follow,
                       std::source_location caller = std::source_location::current());

// Whether a regular file stands at `localPath`, a link followed: how a file
// that is only looked for (an answer's mark) is told from something else.
bool IsRegularFile(const QString& localPath);

// A size as the clerk reads it: "512 bytes", "300 KB", "5 MB", "5,5 MB".
QString SizeText(qint64 bytes);

// Tests: `watcher` is called with the path of each file once it is open,
// before it is read (empty: none).
void SetReadWatcher(std::function<void(const QString& localPath)> watcher);
// Tests: `watcher` is told of every read as it is asked for, before anything
// is looked at, with the place that asked (empty: none). How a test finds
// which of the program's reads it met.
void SetCallWatcher(std::function<void(const QString& localPath, const std::source_location& caller)> watcher);

}  // namespace os
