/*
 * Reads and writes Windows-1252 text through a QFile the object owns, turning each failure into
 * EInOutError with a class-library code. Rewrite, Append and Reset close any open file before
 * opening anew and record the direction in reading_, which the other methods check first.
 */
#include "TextFile.h"
#include "SysUtils.h"
#include "Win1252.h"
#include <QFile>
#include <QFileInfo>

// Codes with no case here, such as 103, 104 and 105 raised below, get the generic text, e.g. "I/O
// error 103".
QString InOutErrorText(int code) {
  switch (code) {
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Invalid filename");
    case 4: return QStringLiteral("Too many open files");
    case 5: return QStringLiteral("File access denied");
    case 100: return QStringLiteral("Read beyond end of file");
    case 101: return QStringLiteral("Disk full");
    default: return QStringLiteral("I/O error %1").arg(code);
  }
}

namespace {

[[noreturn]] void ioError(int code) { throw EInOutError(code, InOutErrorText(code)); }

// The error code for a file that would not open.
int openErrorCode(const QString& fileName, bool mustExist) {
  const QFileInfo fi(fileName);
  // Checked in order: an empty name gives 2, a folder 5, a missing parent folder 3, a missing file
  // that must exist 2, anything else 5.
  if (fileName.isEmpty() || fi.isDir()) return fi.isDir() ? 5 : 2;
  if (!QFileInfo(fi.absolutePath()).isDir()) return 3;
  if (mustExist && !fi.exists()) return 2;
  return 5;
}

}  // namespace

TextFile::~TextFile() = default;

bool TextFile::IsOpen() const { return file_ && file_->isOpen(); }

void TextFile::openForWriting(bool append) {
  CloseFile();
  auto f = std::make_unique<QFile>(FileName);
  // Append refuses a missing file with code 2 instead of creating it; file_ is set only after a
  // successful open, so a failure leaves the object closed.
  if (append && !f->exists()) ioError(2);
  const QIODevice::OpenMode mode = append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate;
  if (FileName.isEmpty() || !f->open(mode)) ioError(openErrorCode(FileName, append));
  file_ = std::move(f);
  reading_ = false;
}

void TextFile::Rewrite() { openForWriting(false); }
void TextFile::Append() { openForWriting(true); }

void TextFile::Reset() {
  CloseFile();
  auto f = std::make_unique<QFile>(FileName);
  if (FileName.isEmpty() || !f->open(QIODevice::ReadOnly)) ioError(openErrorCode(FileName, true));
  file_ = std::move(f);
  reading_ = true;
}

void TextFile::requireOutput() {
  if (!IsOpen()) ioError(103);
  if (reading_) ioError(105);
}

void TextFile::Write(const QString& text) {
  requireOutput();
  const QByteArray bytes = win1252::encode(text);
  if (file_->write(bytes) != bytes.size()) ioError(101);
}

void TextFile::Writeln(const QString& text) {
  requireOutput();
  QByteArray bytes = win1252::encode(text);
  bytes.append("\r\n", 2);
  if (file_->write(bytes) != bytes.size()) ioError(101);
}

QString TextFile::Readln() {
  if (!IsOpen()) ioError(103);
  if (!reading_) ioError(104);
  if (file_->atEnd()) ioError(100);
  QByteArray line;
  char c;
  // Stops at LF, or at CR and then takes one LF right after it: "ab\r\ncd" gives "ab", then "cd".
  while (file_->getChar(&c)) {
    if (c == '\n') break;
    if (c == '\r') {
      char next;
      if (file_->peek(&next, 1) == 1 && next == '\n') file_->getChar(&next);
      break;
    }
    line.append(c);
  }
  return win1252::decode(line);
}

bool TextFile::Eof() {
  if (!IsOpen()) ioError(103);
  // A file open for writing always reports end of file.
  return !reading_ || file_->atEnd();
}

void TextFile::CloseFile() {
  if (!file_) return;
  // Only output is flushed; the file is closed and released even when the flush fails, so error
  // 101 is raised with the object already closed.
  const bool ok = reading_ || file_->flush();
  file_->close();
  file_.reset();
  if (!ok) ioError(101);
}
