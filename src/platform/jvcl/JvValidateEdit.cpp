#include "jvcl/JvValidateEdit.h"

#include "jvcl/JvBaseEdits.h"
#include "rtl/SysUtils.h"
#include <QKeyEvent>
#include <cmath>

TJvValidateEdit::TJvValidateEdit(TComponent* owner) : TCustomEdit(owner) {}

void TJvValidateEdit::SetDisplayFormat(TJvValidateEditDisplayFormat f) {
  displayFormat_ = f;
  if (f == dfInteger || f == dfFloat || f == dfCurrency) SetAlignment(taRightJustify);
}

void TJvValidateEdit::SetDecimalPlaces(int n) { decimalPlaces_ = n; }

void TJvValidateEdit::SetZeroEmpty(bool z) {
  zeroEmpty_ = z;
  if (!hasFocus()) SetText(formatValue(Value()));
}

bool TJvValidateEdit::accepts(QChar c) const {
  const QString t = text();
  switch (displayFormat_) {
    case dfInteger:
    case dfYear: return c.isDigit();
    case dfFloat:
    case dfFloatGeneral:
    case dfCurrency:
    case dfPercent:
    case dfScientific:
      return c.isDigit() || (c == FormatSettings.DecimalSeparator && !t.contains(c));
    case dfAlphabetic: return c.isLetter();
    case dfAlphaNumeric: return c.isLetterOrNumber();
    case dfCheckChars: return CheckChars.contains(c);
    case dfHex: return c.isDigit() || QStringLiteral("abcdefABCDEF").contains(c);
    case dfBinary: return c == QLatin1Char('0') || c == QLatin1Char('1');
    case dfOctal: return c >= QLatin1Char('0') && c <= QLatin1Char('7');
    default: return true;
  }
}

double TJvValidateEdit::Value() const {
  QString t = Trim(Text());
  switch (displayFormat_) {
    case dfInteger:
    case dfYear: {
      qint64 n = 0;
      return TryStrToInt64(t, n) ? double(n) : 0.0;
    }
    case dfFloat:
    case dfFloatGeneral:
    case dfCurrency:
    case dfPercent:
    case dfScientific:
      t.remove(FormatSettings.ThousandSeparator);
      return StrToFloatDef(t, 0);
    default: return StrToFloatDef(t, 0);
  }
}

QString TJvValidateEdit::formatValue(double v) const {
  if (zeroEmpty_ && v == 0) return QString();
  switch (displayFormat_) {
    case dfInteger:
    case dfYear: return QString::number(RoundToInt64(v));
    case dfFloat:
    case dfFloatGeneral:
    case dfPercent:
    case dfScientific:
      // Up to DecimalPlaces decimals, trailing zeros left out.
      return FormatFloat(decimalPlaces_ > 0 ? QStringLiteral("0.") + QString(decimalPlaces_, QLatin1Char('#')) : QStringLiteral("0"), v);
    case dfCurrency:
      return FormatFloat(QStringLiteral("#,##0.") + QString(std::max(decimalPlaces_, 2), QLatin1Char('0')), v);
    default: return text();
  }
}

void TJvValidateEdit::SetValue(double v) { SetText(formatValue(v)); }

int TJvValidateEdit::AsInteger() const { return RoundToInt(Value()); }

bool TJvValidateEdit::aceitaNegativo() const {
  if (hasMinValue_ && minValue_ >= 0) return false;
  switch (displayFormat_) {
    case dfFloat:
    case dfFloatGeneral:
    case dfCurrency:
    case dfPercent:
    case dfScientific: return true;
    default: return false;
  }
}

void TJvValidateEdit::keyPressEvent(QKeyEvent* e) {
  if (aceitaNegativo() && DigitaSinalNaFrente(this, e, [this](QKeyEvent* k) { TCustomEdit::keyPressEvent(k); })) return;
  const QString t = e->text();
  if (!t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !accepts(t.at(0))) {
    // A character the format does not allow is dropped.
    e->accept();
    return;
  }
  if (numerico() && DigitaSobreZero(this, e, [this](QKeyEvent* k) { TCustomEdit::keyPressEvent(k); })) return;
  TCustomEdit::keyPressEvent(e);
}

bool TJvValidateEdit::numerico() const {
  switch (displayFormat_) {
    case dfInteger:
    case dfYear:
    case dfFloat:
    case dfFloatGeneral:
    case dfCurrency:
    case dfPercent:
    case dfScientific: return true;
    default: return false;
  }
}

void TJvValidateEdit::focusOutEvent(QFocusEvent* e) {
  if (numerico() && (!Trim(Text()).isEmpty() || zeroEmpty_) && !ForaDaPrecisao(Value())) SetText(formatValue(Value()));
  TCustomEdit::focusOutEvent(e);
}

void TJvValidateEdit::TextChanged() {
  TCustomEdit::TextChanged();
  const double v = Value();
  if (v != lastValue_) {
    lastValue_ = v;
    if (OnValueChanged) OnValueChanged(this);
  }
}
