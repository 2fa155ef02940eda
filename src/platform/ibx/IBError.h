#pragma once
#include "rtl/SysUtils.h"

// Every database failure: Firebird's own message text and its SQL code.
class EIBError : public Exception {
public:
  EIBError(const QString& message, int sqlCode = 0, long ibErrorCode = 0)
      : Exception(message), SQLCode(sqlCode), IBErrorCode(ibErrorCode) {}
  QString ClassName() const override { return QStringLiteral("EIBInterBaseError"); }
  int SQLCode;
  long IBErrorCode;
};
using EIBInterBaseError = EIBError;
