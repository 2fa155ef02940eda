#pragma once
#include "rtl/SysUtils.h"
#include <QStringList>

// Every database failure: Firebird's own message text and its SQL code.
class EIBError : public Exception {
public:
  EIBError(const QString& message, int sqlCode = 0, long ibErrorCode = 0)
      : Exception(message), SQLCode(sqlCode), IBErrorCode(ibErrorCode) {}
  QString ClassName() const override { return QStringLiteral("EIBInterBaseError"); }
  int SQLCode;
  long IBErrorCode;
  // The message of an exception a procedure or trigger raised, as its author
  // worded it for the user, without the server's framing (the exception's
  // number and name, the procedure and line); empty for any other error.
  QString TextoExcecao;
};
using EIBInterBaseError = EIBError;

// A row an editable dataset read was no longer there as read when it came to
// write or delete it: another connection changed it (or its key), or deleted
// it (Gone). Nothing was written. Columns: those the update meant to set.
class EIBRowChanged : public EIBError {
public:
  EIBRowChanged(const QString& message, bool gone, const QStringList& columns = {})
      : EIBError(message), Gone(gone), Columns(columns) {}
  bool Gone;
  QStringList Columns;
};
