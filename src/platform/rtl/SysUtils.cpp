#include "SysUtils.h"

Exception::Exception(const QString& message) : Message(message) {}

const char* Exception::what() const noexcept {
  utf8_ = Message.toUtf8();
  return utf8_.constData();
}

void Abort() { throw EAbort(); }
