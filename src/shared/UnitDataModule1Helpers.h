#pragma once
// The SQL literal helpers of the data module's unit: the program builds its
// SQL as text, and these are the only way a value is pasted into it.
//   TextoSql("D'ÁVILA")   'D''ÁVILA'
//   TextoOuNulo("3")      3            TextoOuNulo("")  NULL
//   ValorPonto(1234.5)    1234.50      ValorSql(10)     '10.00'
//   TextoValorPonto("1.234,5")  1234.50
//   DataSql("05/03/24")   '3-5-2024'   DataSql("/  /")  NULL
#include "shared/UnitBibHelpers.h"
#include <QString>

// The text between single quotes, inner quotes doubled (nothing else changes).
QString TextoSql(const QString& texto);
// A LIKE pattern (quoted) that finds the typed text anywhere, "%" and "_"
// escaped with "\" so that they match themselves; the statement adds
// "escape '\'":
//   "like " + PadraoContendo("10%_A") + " escape '\'"   like '%10\%\_A%' escape '\'
QString PadraoContendo(const QString& texto);
// NULL for the empty text; otherwise the text as it stands, unquoted, which
// must be a number (an optional sign, digits, an optional decimal point and
// digits, blanks around): anything else raises EConvertError, so that no
// typed or stored text can become part of the statement.
QString TextoOuNulo(const QString& texto);
// Two decimals with a decimal point, rounded half away from zero, unquoted.
QString ValorPonto(double valor);
QString ValorSql(double valor);
// The same from typed text (TextoParaValor: blank is 0, dots are thousands).
QString TextoValorPonto(const QString& texto);
QString TextoValorSql(const QString& texto);
// NULL for a blank text or the empty masked date "/  /"; otherwise the
// dd/mm/yy date as 'm-d-yyyy' (no leading zeros); raises EConvertError for
// text that is not a date.
QString DataSql(const QString& data);
