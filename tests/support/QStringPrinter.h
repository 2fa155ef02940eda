#pragma once
// Texts in gtest's failure messages as readable quoted strings rather than
// bytes.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
