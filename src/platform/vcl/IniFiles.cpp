/*
 * Implements TIniFile over a list of lines. load decodes the whole file and parses each line into
 * an IniLine that keeps its raw text. Queries search that list, and writers change, insert or
 * remove lines and save the list back, so comments, blank lines and unrecognised lines survive a
 * write. Every public call reloads the file, with nothing cached between calls, and a section runs
 * from its header to the next one.
 */
#include "vcl/IniFiles.h"
#include "os/ReadFile.h"

#include "rtl/SysUtils.h"
#include "rtl/Win1252.h"
#include <QFile>

namespace {

// raw is what save writes back; kind, name and value serve only for lookup.
struct IniLine {
  QString raw;
  enum Kind { Other, Section, Pair } kind = Other;
  QString name;   // section or key, trimmed
  QString value;  // trimmed, one pair of surrounding quotes removed
};

QString unquote(const QString& v) {
  if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
    return v.mid(1, v.size() - 2);
  return v;
}

IniLine parse(const QString& raw) {
  IniLine l;
  l.raw = raw;
  const QString t = raw.trimmed();
  // A line that opens with '[' but has no ']' stays Other, so it neither starts a section nor
  // holds a key.
  if (t.startsWith(QLatin1Char('['))) {
    const int close = static_cast<int>(t.indexOf(QLatin1Char(']')));
    if (close > 0) {
      l.kind = IniLine::Section;
      l.name = t.mid(1, close - 1).trimmed();
    }
    return l;
  }
  // ';' lines are comments and never pairs, even when they contain '='.
  if (t.startsWith(QLatin1Char(';'))) return l;
  const int eq = static_cast<int>(t.indexOf(QLatin1Char('=')));
  // No '=', or one at the start with no key name, leaves the line as Other.
  if (eq <= 0) return l;
  l.kind = IniLine::Pair;
  l.name = t.left(eq).trimmed();
  // Everything after the first '=' is the value, so a=b=c gives key a and value b=c.
  l.value = unquote(t.mid(eq + 1).trimmed());
  return l;
}

QList<IniLine> load(const QString& fileName) {
  QList<IniLine> lines;
  const os::FileRead read = os::ReadWholeFile(fileName, TamanhoMaximoIni);
  // An unreadable file gives an empty list: reads then return defaults, and a write starts a new
  // file.
  if (!read.Ok()) return lines;
  // A file saved by an editor as UTF-8 starts with a byte-order mark, which
  // would otherwise hide its first section.
  const QByteArray& bytes = read.Data;
  QString text = bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : win1252::decode(bytes);
  // CR LF and lone CR both become LF before splitting.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList raw = text.split(QLatin1Char('\n'));
  // A final newline would leave an empty last line; dropping it keeps save from adding a blank
  // line on every write.
  if (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();
  for (const QString& r : raw) lines.append(parse(r));
  return lines;
}

void save(const QString& fileName, const QList<IniLine>& lines) {
  QByteArray out;
  for (const IniLine& l : lines) {
    // Always written back as Windows-1252 with CR LF, even for a file that was read as UTF-8.
    out += win1252::encode(l.raw);
    out += "\r\n";
  }
  QFile f(fileName);
  // A failed open or a short write raises Exception naming the file.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(out) != out.size())
    throw Exception(QStringLiteral("Não foi possível gravar em %1").arg(fileName));
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the section's header line, or -1.
int findSection(const QList<IniLine>& lines, const QString& section) {
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].kind == IniLine::Section && same(lines[i].name, section)) return i;
  return -1;
}

// One past the last line of the section that starts at `header`.
int sectionEnd(const QList<IniLine>& lines, int header) {
  // A section ends at the next header or at the end of the file, so comments and blank lines after
  // its last key belong to it.
  int i = header + 1;
  while (i < lines.size() && lines[i].kind != IniLine::Section) ++i;
  return i;
}

int findKey(const QList<IniLine>& lines, const QString& section, const QString& ident) {
  const int h = findSection(lines, section);
  if (h < 0) return -1;
  const int end = sectionEnd(lines, h);
  // Only the first matching key in the first matching section counts.
  for (int i = h + 1; i < end; ++i)
    if (lines[i].kind == IniLine::Pair && same(lines[i].name, ident)) return i;
  return -1;
}

}  // namespace

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const {
  const QList<IniLine> lines = load(fileName_);
  const int k = findKey(lines, section, ident);
  return k < 0 ? def : lines[k].value;
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int def) const {
  QString s = ReadString(section, ident, QString());
  // Hex with a 0x or 0X prefix: "0x1F" gives 31. "0x" alone is too short and falls through to
  // StrToIntDef.
  if (s.size() > 2 && s[0] == QLatin1Char('0') && (s[1] == QLatin1Char('x') || s[1] == QLatin1Char('X'))) {
    bool ok = false;
    const int v = s.mid(2).toInt(&ok, 16);
    return ok ? v : def;
  }
  return StrToIntDef(s, def);
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool def) const {
  // The default passes as 1 or 0, so a missing key returns the given bool.
  return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  QList<IniLine> lines = load(fileName_);
  const int k = findKey(lines, section, ident);
  if (k >= 0) {
    // The line is rebuilt from the stored key name and the new value: the key keeps its case, but
    // the old line's spacing is not kept.
    lines[k] = parse(lines[k].name + QLatin1Char('=') + value);
  } else {
    int h = findSection(lines, section);
    if (h < 0) {
      // A new section is appended at the end of the file.
      lines.append(parse(QLatin1Char('[') + section + QLatin1Char(']')));
      h = static_cast<int>(lines.size()) - 1;
    }
    // After the section's last key (blank lines before the next section stay there).
    int at = sectionEnd(lines, h);
    while (at > h + 1 && lines[at - 1].raw.trimmed().isEmpty()) --at;
    lines.insert(at, parse(ident + QLatin1Char('=') + value));
  }
  save(fileName_, lines);
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
  WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
  WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& section) const { return findSection(load(fileName_), section) >= 0; }

bool TIniFile::ValueExists(const QString& section, const QString& ident) const {
  return findKey(load(fileName_), section, ident) >= 0;
}

void TIniFile::ReadSection(const QString& section, TStrings* keys) const {
  keys->Clear();
  const QList<IniLine> lines = load(fileName_);
  const int h = findSection(lines, section);
  if (h < 0) return;
  const int end = sectionEnd(lines, h);
  for (int i = h + 1; i < end; ++i)
    if (lines[i].kind == IniLine::Pair) keys->Add(lines[i].name);
}

void TIniFile::ReadSections(TStrings* sections) const {
  sections->Clear();
  for (const IniLine& l : load(fileName_))
    if (l.kind == IniLine::Section) sections->Add(l.name);
}

void TIniFile::ReadSectionValues(const QString& section, TStrings* out) const {
  out->Clear();
  const QList<IniLine> lines = load(fileName_);
  const int h = findSection(lines, section);
  if (h < 0) return;
  const int end = sectionEnd(lines, h);
  for (int i = h + 1; i < end; ++i)
    if (lines[i].kind == IniLine::Pair) out->Add(lines[i].name + QLatin1Char('=') + lines[i].value);
}

void TIniFile::EraseSection(const QString& section) {
  QList<IniLine> lines = load(fileName_);
  const int h = findSection(lines, section);
  if (h < 0) return;
  // Removes the header and every line up to the next header, comments and blanks included.
  lines.erase(lines.begin() + h, lines.begin() + sectionEnd(lines, h));
  save(fileName_, lines);
}

void TIniFile::DeleteKey(const QString& section, const QString& ident) {
  QList<IniLine> lines = load(fileName_);
  const int k = findKey(lines, section, ident);
  if (k < 0) return;
  // Only the first match is removed; a later duplicate in the same section stays.
  lines.removeAt(k);
  save(fileName_, lines);
}
