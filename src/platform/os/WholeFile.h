#pragma once
// Every file the program writes for the user or for other systems goes
// through here (export files, customer lists, the invoices handed to the
// signing program, downloaded files, answers kept from a web service).
//
// The bytes go to a new temporary file in the destination's folder, created
// exclusively (never through a link standing at its name), and Commit()
// renames it over the destination's name in one step. The file at that
// name, or a symbolic link standing there, is replaced, never followed, so
// nothing outside the folder is written; a reader sees the earlier file or
// the new one whole, never part of it. Dropped without Commit(), the
// temporary file is removed and an earlier file stays as it was; one left by
// a writer that was killed is removed by the next write of that file (a
// writer holds a lock on its temporary file, so a live one's is never taken).
//
// The folders under Root() are the program's own, and so are those under the
// program's folder (ProgramDir(): the reports' "html" folder, the port
// files): each is opened without following a link, so a link standing in
// place of one of them is refused (naming it) instead of carrying the file
// elsewhere, and the file is written relative to the folder that was
// opened. A FIFO, a socket or a device at the destination's name is refused
// (NotAFileReason), neither written to nor replaced. Every reason given is in
// Portuguese, with what to do.
#include <QByteArray>
#include <QString>
#include <functional>

namespace os {

class WholeFile {
public:
  // `mode`: the file's permissions (applied whatever the creation mask).
  explicit WholeFile(const QString& localPath, int mode = 0640);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // Creates the temporary file. False with the reason in `error`.
  bool Open(QString* error = nullptr);
  bool Write(const QByteArray& data, QString* error = nullptr);
  // Flushes it to the disk and renames it into place.
  bool Commit(QString* error = nullptr);
  // Removes the temporary file (also done when dropped).
  void Discard();

  QString Path() const { return path_; }

private:
  QString path_;
  QByteArray temporary_;  // its name in the folder
  int mode_;
  int folder_ = -1;
  int fd_ = -1;
};

// The reason a file operation failed with `err` (an errno value), in
// Portuguese and with what to do; `folder` is named where the reason is the
// folder's (no permission, not a folder, missing).
QString FileErrorReason(int err, const QString& folder = {});

// A write past the file-size limit raises SIGXFSZ, whose default action ends
// the program (and loses what the user had open); ignored, the write fails
// with EFBIG and the writer says why. Done once; a handler the program set
// is kept. The writers here call it themselves.
void IgnoreFileSizeSignal();

// Writes all of `data` to `fd`, again after an interrupted write: 0, or the
// errno of the write that failed (ENOSPC for one that wrote nothing), for
// FileErrorReason.
int WriteAll(int fd, const QByteArray& data);

// Calls `each` with the name of every entry of the folder open as `folder`
// (the descriptor stays open, for the *at() calls on the entries).
void ForEachEntry(int folder, const std::function<void(const char* name)>& each);

// Opens the folder `folder` for writing into it (a descriptor, or -1 with the
// reason in `error`). Under Root() every folder from the root down is opened
// without following a link, and `create` makes those that are missing (with
// `newFolderMode`, less the creation mask); the same under ProgramDir() when
// it lies outside the root; elsewhere the folder is opened as it stands.
int OpenFolder(const QString& folder, bool create, QString* error = nullptr, int newFolderMode = 0777);
// Creates the missing folders of a file's path that way. False with the reason.
bool MakeFolderFor(const QString& localPath, QString* error = nullptr);

// The program writes over regular files only: a FIFO would hold the write
// until someone reads it, a socket is a running service's, a device is
// hardware. The reason, in Portuguese, it will not write over what stat()
// gives the mode `mode` to (a folder and a link included); empty for a
// regular file.
QString NotAFileReason(unsigned mode);
// What stat() gives the mode `mode` to, in Portuguese: "um pipe nomeado
// (FIFO)", "um soquete", "um dispositivo", "uma pasta"...
QString FileKind(unsigned mode);

// Whether a file written whole may take the place of what stands at `name`
// in the folder open as `folder`: nothing, a regular file or a link (replaced
// as a name). Anything else is refused with the reason in `error`.
bool MayReplaceAt(int folder, const QString& name, QString* error = nullptr);

// A whole file in one call.
bool WriteWholeFile(const QString& localPath, const QByteArray& data, QString* error = nullptr, int mode = 0640);

// Puts the folder `staged` (a sibling of `folder`, already holding the new
// contents) in the place of `folder` in one step, so that whoever reads
// `folder` sees either all the earlier files or all the new ones. The earlier
// folder, or whatever stood at that name, ends at `staged`'s name; the caller
// removes it with RemoveFolder. The common parent is opened as OpenFolder
// does. False with the reason in `error`.
bool SwitchFolder(const QString& staged, const QString& folder, QString* error = nullptr);

// Removes a folder and what it holds without following a link: a symbolic
// link at `path` or inside it is removed, never what it points to.
void RemoveFolder(const QString& path);

}  // namespace os
