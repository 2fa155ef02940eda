// Dates, text helpers and Windows-1252 text files of the runtime.
#include "rtl/Classes.h"
#include "rtl/SysUtils.h"
#include "rtl/TextFile.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixes "today" at 15/06/2026 for the century window.
class RtlDates : public ::testing::Test {
protected:
  // The replacement clock pins today at 15/06/2026 14:30:05, which Date() and dates without a year
  // read. TearDown restores the real clock by passing nullptr.
  void SetUp() override {
    SetClockForTesting([] { return QDateTime(QDate(2026, 6, 15), QTime(14, 30, 5)); });
  }
  void TearDown() override { SetClockForTesting(nullptr); }
};

TEST_F(RtlDates, StrToDateReadsShortDatesWithTheCenturyWindow) {
  // With today in 2026, two-digit years 00 to 75 fall in the 2000s and 76 to 99 in the 1900s. A
  // date without a year takes 2026. Surrounding blanks and single-digit days or months are
  // accepted.
  const std::pair<const char*, QDate> good[] = {
      {"05/03/24", QDate(2024, 3, 5)},   {"5/3/24", QDate(2024, 3, 5)},
      {" 05/03/24 ", QDate(2024, 3, 5)}, {"01/01/75", QDate(2075, 1, 1)},
      {"01/01/76", QDate(1976, 1, 1)},   {"31/12/00", QDate(2000, 12, 31)},
      {"01/01/2075", QDate(2075, 1, 1)}, {"01/01/1975", QDate(1975, 1, 1)},
      {"29/02/24", QDate(2024, 2, 29)},  {"05/03", QDate(2026, 3, 5)},
  };
  for (const auto& [text, expected] : good) EXPECT_EQ(StrToDate(text), expected) << text;

  // Refused: impossible days (31/02, 29/02/2023), month 13, day 0, empty or blank-only text, other
  // separators, trailing text, a year missing after the slash, letters, and year 0000. Each throws
  // EConvertError quoting the text.
  const char* bad[] = {"31/02/24", "29/02/23", "/  /", "  /  /  ", "", "05-03-24", "05/13/24", "00/01/24",
                       "05/03/24x", "05/03/", "aa/bb/cc", "05/03/0000"};
  for (const char* text : bad) {
    try {
      StrToDate(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message, QStringLiteral("'%1' não é uma data válida").arg(text));
    }
  }
  // The Def form returns the default instead of throwing.
  EXPECT_EQ(StrToDateDef("x", QDate(2000, 1, 1)), QDate(2000, 1, 1));
}

TEST_F(RtlDates, TimesAndDateTimesAsText) {
  EXPECT_EQ(StrToTime("14:30"), QTime(14, 30));
  EXPECT_EQ(StrToTime("14:30:05"), QTime(14, 30, 5));
  // Hour 25 and a lone hour both throw.
  EXPECT_THROW(StrToTime("25:00"), EConvertError);
  EXPECT_THROW(StrToTime("14"), EConvertError);

  const QDateTime dt(QDate(2024, 3, 5), QTime(9, 7, 3, 45));
  // "mm" right after "hh" is the minute and elsewhere the month. "zzz" pads milliseconds to three
  // digits. ddd/dddd and mmm/mmmm give Portuguese names. "c" is the short date plus the time, and
  // "tt" the time alone.
  const std::pair<const char*, const char*> cases[] = {
      {"dd/mm/yy", "05/03/24"},
      {"d/m/yyyy", "5/3/2024"},
      {"dd/mm/yyyy hh:nn:ss", "05/03/2024 09:07:03"},
      {"hh:mm", "09:07"},  // m right after h is the minute
      {"yyyymmdd", "20240305"},
      {"yyyy-mm", "2024-03"},
      {"h:n:s.zzz", "9:7:3.045"},
      {"ddd dddd", "ter terça-feira"},
      {"mmm mmmm", "mar março"},
      {"'dia' d", "dia 5"},
      {"c", "05/03/24 09:07:03"},
      {"tt", "09:07:03"},
  };
  for (const auto& [format, expected] : cases) EXPECT_EQ(FormatDateTime(format, dt), QString::fromUtf8(expected)) << format;

  EXPECT_EQ(DateToStr(QDate(2024, 3, 5)), "05/03/24");
  // An invalid QDate gives an empty string.
  EXPECT_EQ(DateToStr(QDate()), "");
  EXPECT_EQ(TimeToStr(QTime(14, 30)), "14:30:00");
  // At midnight DateTimeToStr drops the time and writes only the date.
  EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), "05/03/24");
  EXPECT_EQ(Date(), QDate(2026, 6, 15));
}

TEST_F(RtlDates, CalendarArithmetic) {
  // The day is kept unless the target month is shorter, in which case its last day is used:
  // 31/01/2024 + 1 is 29/02 in a leap year, and 31/03/2023 - 1 is 28/02.
  EXPECT_EQ(IncMonth(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
  EXPECT_EQ(IncMonth(QDate(2023, 3, 31), -1), QDate(2023, 2, 28));
  EXPECT_EQ(IncMonth(QDate(2023, 12, 15), 1), QDate(2024, 1, 15));
  // Weeks run from Sunday as 1 to Saturday as 7.
  EXPECT_EQ(DayOfWeek(QDate(2024, 3, 3)), 1);  // Sunday
  EXPECT_EQ(DayOfWeek(QDate(2024, 3, 9)), 7);  // Saturday
  EXPECT_EQ(EncodeDate(2024, 2, 29), QDate(2024, 2, 29));
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
}

TEST(RtlText, OneBasedCopyAndPos) {
  // Copy counts from 1, so (2,3) of "abcdef" is "bcd". A count past the end stops there, and a
  // start of 0 acts as 1. A start past the end or a negative count gives empty text.
  EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Copy("abcdef", 5, 10), "ef");
  EXPECT_EQ(Copy("abc", 0, 2), "ab");
  EXPECT_EQ(Copy("abc", 4, 1), "");
  EXPECT_EQ(Copy("abc", 2, -1), "");
  // Pos gives the 1-based index of the first match. It gives 0 when there is no match or the
  // searched-for text is empty.
  EXPECT_EQ(Pos("cd", "abcdcd"), 3);
  EXPECT_EQ(Pos("x", "abc"), 0);
  EXPECT_EQ(Pos("", "abc"), 0);
}

TEST(RtlText, TrimAndCase) {
  // Trim removes blanks and control characters at both ends. The no-break space is neither, so it
  // stays.
  EXPECT_EQ(Trim(QString::fromUtf8("\t a b \r\n")), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(Trim(QString::fromUtf8("\u00A0a")), QString::fromUtf8("\u00A0a"));  // only blanks and controls
  // UpperCase changes only ASCII letters; AnsiUpperCase changes the accented ones too.
  EXPECT_EQ(UpperCase(QString::fromUtf8("ação")), QString::fromUtf8("AçãO"));
  EXPECT_EQ(AnsiUpperCase(QString::fromUtf8("ação")), QString::fromUtf8("AÇÃO"));
  EXPECT_TRUE(SameText(QString::fromUtf8("Exclusão"), QString::fromUtf8("EXCLUSÃO")));
  // QuotedStr doubles each inner quote and wraps the text in single quotes.
  EXPECT_EQ(QuotedStr("D'ÁVILA"), "'D''ÁVILA'");
  EXPECT_EQ(StringOfChar('0', 3), "000");
  // ExtractFilePath keeps the trailing backslash. ExtractFileExt looks only at the name, so a dot
  // in a folder gives empty text.
  EXPECT_EQ(ExtractFilePath("c:\\zorvek\\k7\\a.txt"), "c:\\zorvek\\k7\\");
  EXPECT_EQ(ExtractFileName("/tmp/x/a.b.txt"), "a.b.txt");
  EXPECT_EQ(ExtractFileExt("/tmp/x.y/a"), "");
  EXPECT_EQ(ChangeFileExt("/tmp/dados.txt", "_erros.txt"), "/tmp/dados_erros.txt");
}

// The open is expected to succeed, but the bytes read are returned either way, empty when it
// failed.
QByteArray readBytes(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(RtlTextFile, WritesWindows1252WithCrLfAndReadsAnyLineEnd) {
  QTemporaryDir dir;
  const QString path = dir.filePath("saida.txt");
  {
    TextFile f(path);
    f.Rewrite();
    f.Writeln(QString::fromUtf8("AÇÃO €5"));
    f.Write("a;");
    f.Writeln("b");
    f.Writeln();
    f.CloseFile();
  }
  // Each character is one Windows-1252 byte, and each Writeln ends in CR LF. Write adds no line
  // end, and Writeln() with no text writes only CR LF.
  EXPECT_EQ(readBytes(path), QByteArray("A\xC7\xC3O \x80" "5\r\na;b\r\n\r\n"));
  {
    TextFile f(path);
    // Append keeps the earlier content and writes after it.
    f.Append();
    f.Writeln("fim");
    f.CloseFile();
  }
  EXPECT_TRUE(readBytes(path).endsWith("\r\n\r\nfim\r\n"));

  // The lines end in CR LF, LF and CR, and the last has no line end. All four must come back
  // without their line ends.
  writeBytes(path, QByteArray("um\r\ndois\ntr\xEAs\rquatro"));
  TextFile in(path);
  in.Reset();
  QStringList lines;
  while (!in.Eof()) lines << in.Readln();
  EXPECT_EQ(lines, QStringList({"um", "dois", QString::fromUtf8("três"), "quatro"}));
  // Readln past the end raises EInOutError with code 100.
  try {
    in.Readln();
    ADD_FAILURE() << "read past the end";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, 100);
  }
}

TEST(RtlTextFile, FailuresRaiseInOutErrors) {
  QTemporaryDir dir;
  struct Case {
    QString path;
    bool read;
    int code;
    const char* message;
  };
  // Reading a missing file gives code 2, writing into a missing folder gives 3, and opening a
  // folder for writing gives 5, each with its message.
  const Case cases[] = {
      {dir.filePath("nao-existe.txt"), true, 2, "File not found"},
      {dir.filePath("pasta/nao/existe.txt"), false, 3, "Invalid filename"},
      {dir.path(), false, 5, "File access denied"},
  };
  for (const auto& c : cases) {
    TextFile f(c.path);
    try {
      c.read ? f.Reset() : f.Rewrite();
      ADD_FAILURE() << c.path.toStdString();
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.ErrorCode, c.code);
      EXPECT_EQ(e.Message, c.message);
    }
  }
  TextFile closed(dir.filePath("x.txt"));
  // Writing to a file that was never opened raises EInOutError.
  EXPECT_THROW(closed.Writeln("a"), EInOutError);

  TextFile f(dir.filePath("y.txt"));
  f.Rewrite();
  // Characters Windows-1252 cannot hold raise EConvertError rather than being replaced.
  EXPECT_THROW(f.Writeln(QString::fromUtf8("日本")), EConvertError);
}

TEST(RtlStringList, FilesInWindows1252) {
  QTemporaryDir dir;
  const QString path = dir.filePath("lista.txt");
  TStringList list;
  list.Add(QString::fromUtf8("Olá"));
  list.Add("");
  list.Add("fim");
  list.SaveToFile(path);
  // Every line, the empty one included, is written in Windows-1252 and ends in CR LF.
  EXPECT_EQ(readBytes(path), QByteArray("Ol\xE1\r\n\r\nfim\r\n"));

  writeBytes(path, QByteArray("a\nb\r\nc\xE7"));
  TStringList loaded;
  loaded.LoadFromFile(path);
  // LoadFromFile accepts LF and CR LF line ends, as well as a last line without one.
  EXPECT_EQ(loaded.lines(), QStringList({"a", "b", QString::fromUtf8("cç")}));

  EXPECT_THROW(loaded.LoadFromFile(dir.filePath("falta.txt")), EFOpenError);
  EXPECT_THROW(list.SaveToFile(dir.filePath("sem/pasta.txt")), EFCreateError);
  // bad holds text outside Windows-1252, so its failed save must leave path with the bytes written
  // above.
  TStringList bad;
  bad.Add(QString::fromUtf8("日本"));
  EXPECT_THROW(bad.SaveToFile(path), EConvertError);
  EXPECT_EQ(readBytes(path), QByteArray("a\nb\r\nc\xE7"));  // left untouched
}

}  // namespace
