#pragma once
// A text file read or written line by line in Windows-1252, the character
// set of the files the program exchanges with other systems. Writing ends
// every line with CR LF; reading accepts CR LF, LF or CR alone.
//
//   TextFile f(path);
//   f.Rewrite();              // create or empty the file
//   f.Writeln(line);
//   f.CloseFile();
//
// Failures raise EInOutError with the class library's texts ("File not
// found", "File access denied", ...). A character that Windows-1252 cannot
// hold raises EConvertError naming it.
#include <QByteArray>
#include <QString>
#include <memory>

class QFile;

class TextFile {
public:
  TextFile() = default;
  explicit TextFile(const QString& fileName) : FileName(fileName) {}
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  QString FileName;

  void Rewrite();  // create empty, for writing
  void Append();   // open an existing file for writing at its end
  void Reset();    // open an existing file for reading
  void Write(const QString& text);
  void Writeln(const QString& text = {});
  // The next line without its end; raises EInOutError (100) at end of file.
  QString Readln();
  bool Eof();
  void CloseFile();
  bool IsOpen() const;

private:
  void openForWriting(bool append);
  void requireOutput();
  std::unique_ptr<QFile> file_;
  bool reading_ = false;
};

// The class library's text for an input/output error code.
QString InOutErrorText(int code);
