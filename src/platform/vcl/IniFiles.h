#pragma once
// Settings files read and written with the Windows private-profile rules:
// sections and keys are found regardless of letter case, a missing key gives
// the default, a key present with an empty value gives the empty text, values
// are trimmed and one pair of surrounding quotes is removed. Files are
// Windows-1252 text with CR LF (one that starts with a UTF-8 byte-order mark
// is read as UTF-8); every call reads or writes the file itself. A file is
// read as every file is (os/ReadFile.h): one that cannot be read (missing,
// not a regular file, over TamanhoMaximoIni) reads as an empty file, never
// waited on.
#include "rtl/Classes.h"
#include <QString>

// A settings file holds a few dozen lines.
inline constexpr qint64 TamanhoMaximoIni = 1024 * 1024;

class TIniFile : public TObject {
public:
  explicit TIniFile(const QString& fileName) : fileName_(fileName) {}
  QString ClassName() const override { return QStringLiteral("TIniFile"); }
  QString FileName() const { return fileName_; }

  QString ReadString(const QString& section, const QString& ident, const QString& def) const;
  // A value that is not a whole number gives the default.
  int ReadInteger(const QString& section, const QString& ident, int def) const;
  // "0" is false, any other number true; anything else gives the default.
  bool ReadBool(const QString& section, const QString& ident, bool def) const;
  void WriteString(const QString& section, const QString& ident, const QString& value);
  void WriteInteger(const QString& section, const QString& ident, int value);
  void WriteBool(const QString& section, const QString& ident, bool value);

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& ident) const;
  // Key names of a section / names of all sections.
  void ReadSection(const QString& section, TStrings* keys) const;
  void ReadSections(TStrings* sections) const;
  // Name=value lines of a section.
  void ReadSectionValues(const QString& section, TStrings* lines) const;
  void EraseSection(const QString& section);
  void DeleteKey(const QString& section, const QString& ident);

private:
  QString fileName_;
};
