/*
 * Converts between text and Windows-1252 one character per byte: bytes below 0x80 and from 0xA0 to
 * 0xFF are their own code points, and the 32 bytes between go through kHigh, which toByte searches
 * to encode.
 */
#include "Win1252.h"
#include "SysUtils.h"

namespace {
// 0x80..0x9F; the five unassigned bytes keep their own code point.
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int toByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}
}  // namespace

namespace win1252 {

QString decode(const char* data, qsizetype size) {
  QString out(size, Qt::Uninitialized);
  QChar* dst = out.data();
  for (qsizetype i = 0; i < size; ++i) {
    auto b = static_cast<unsigned char>(data[i]);
    dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
  }
  return out;
}

QByteArray encode(const QString& text) {
  QByteArray out(text.size(), Qt::Uninitialized);
  char* dst = out.data();
  const QChar* src = text.constData();
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Each UTF-16 unit is checked alone, so a character outside the basic plane fails on its
    // surrogate; the message shows the unit as four hex digits.
    int b = toByte(src[i].unicode());
    if (b < 0)
      throw EConvertError(QStringLiteral("O caractere '%1' (U+%2) não pode ser gravado no banco de dados (Windows-1252).")
                              .arg(src[i])
                              .arg(src[i].unicode(), 4, 16, QLatin1Char('0')));
    dst[i] = static_cast<char>(b);
  }
  return out;
}

// The same test as encode, without building bytes or throwing.
bool canEncode(const QString& text) {
  for (QChar c : text)
    if (toByte(c.unicode()) < 0) return false;
  return true;
}

}  // namespace win1252
