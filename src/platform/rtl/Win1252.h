#pragma once
// Windows-1252, the character set of the database connection and of the
// text files the program exchanges with other systems.
#include <QByteArray>
#include <QString>

namespace win1252 {
// Bytes to text; every byte maps to one character.
QString decode(const char* data, qsizetype size);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }
// Text to bytes. A character Windows-1252 cannot hold raises EConvertError
// naming it, instead of silently becoming '?'.
QByteArray encode(const QString& text);
// True when every character of the text can be encoded.
bool canEncode(const QString& text);
}  // namespace win1252
