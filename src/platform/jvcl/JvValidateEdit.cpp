/*
 * Filters typed keys by display format, reads the text back as a number, and reformats it when
 * focus leaves. Formats with a fixed decimal count (casas) read through NumeroExato, so rounding
 * is decimal. The others fall back to a double parse. keyPressEvent tries its helper steps in
 * order, and any of them may consume the key. TextChanged compares the parsed value with the last
 * one.
 */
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
  // While focused the text is left alone, so typing is not disturbed. Otherwise it is redrawn:
  // turning ZeroEmpty on makes a shown "0" empty.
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
      // Only one separator is taken: after "1,5" a further comma is dropped.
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
  if (displayFormat_ == dfInteger || displayFormat_ == dfYear) {
    qint64 n = 0;
    // Integer formats read whole numbers only, so "12,5" fails TryStrToInt64 and gives 0.
    return TryStrToInt64(t, n) ? double(n) : 0.0;
  }
  // When NumeroExato cannot read the text, numeric formats pass through TextoDaFigura before
  // StrToFloatDef, and anything unreadable gives 0.
  if (const auto c = casas() ? NumeroExato(t, *casas()) : std::nullopt) return c->ToDouble();
  if (numerico()) t = TextoDaFigura(t);
  return StrToFloatDef(t, 0);
}

Currency TJvValidateEdit::ValorExato() const {
  const QString t = Trim(Text());
  // With no fixed count the exact reading uses four places. The double path is the fallback, and
  // its overflow is rethrown naming the text.
  if (const auto c = NumeroExato(t, casas().value_or(4))) return *c;
  try {
    return Currency::FromDouble(Value());
  } catch (const EOverflow&) {
    throw EOverflow(t);
  }
}

std::optional<int> TJvValidateEdit::casas() const {
  switch (displayFormat_) {
    case dfFloat:
    case dfFloatGeneral:
    case dfPercent: return decimalPlaces_ > 0 ? std::optional<int>(decimalPlaces_) : std::nullopt;
    // Currency keeps at least two places: DecimalPlaces 0 or 1 gives 2, and 3 gives 3.
    case dfCurrency: return std::max(decimalPlaces_, 2);
    default: return std::nullopt;
  }
}

QString TJvValidateEdit::mascara() const {
  // Currency with DecimalPlaces 0 gets "#,##0.00". A float with 3 places gets "0.###".
  if (displayFormat_ == dfCurrency) return QStringLiteral("#,##0.") + QString(std::max(decimalPlaces_, 2), QLatin1Char('0'));
  // Up to DecimalPlaces decimals, trailing zeros left out.
  return decimalPlaces_ > 0 ? QStringLiteral("0.") + QString(decimalPlaces_, QLatin1Char('#')) : QStringLiteral("0");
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
    case dfCurrency: return FormatFloat(mascara(), v);
    default: return text();
  }
}

QString TJvValidateEdit::formatValue(Currency v) const {
  if (zeroEmpty_ && v == Currency()) return QString();
  return FormatCurr(mascara(), v);
}

void TJvValidateEdit::SetValue(double v) { SetText(formatValue(v)); }

int TJvValidateEdit::AsInteger() const { return RoundToInt(Value()); }

bool TJvValidateEdit::aceitaNegativo() const {
  // A minimum of zero or more rules out the sign for every format. Integer formats never take it.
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
  if (numerico() && DigitaSeparadorDoTeclado(e, [this](QKeyEvent* k) { keyPressEvent(k); })) return;
  if (aceitaNegativo() && DigitaSinalNaFrente(this, e, [this](QKeyEvent* k) { TCustomEdit::keyPressEvent(k); })) return;
  const QString t = e->text();
  // Only printable characters typed without Ctrl or Alt are filtered, so shortcuts and editing
  // keys pass.
  if (!t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !accepts(t.at(0))) {
    // A character the format does not allow is dropped.
    e->accept();
    return;
  }
  if (casas() && RecusaDecimalAMais(this, e, *casas())) return;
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

std::optional<QString> TJvValidateEdit::TextoColado(const QString& texto) const {
  const bool inteiro = displayFormat_ == dfInteger || displayFormat_ == dfYear;
  // Pasted figures keep no decimals for integer formats. The others keep the edit's count, or four
  // when it has none.
  return FiguraParaColar(texto, inteiro ? 0 : casas().value_or(4));
}

void TJvValidateEdit::focusOutEvent(QFocusEvent* e) {
  // The context menu taking the focus leaves the text and its selection as
  // they are (its "Copiar" copies what is selected).
  if (e->reason() != Qt::PopupFocusReason && numerico() && (!Trim(Text()).isEmpty() || zeroEmpty_)) {
    // Reached only for numeric formats outside a popup focus change, and for an empty edit only
    // with ZeroEmpty. A value ForaDaPrecisao rejects keeps its text as typed.
    if (const auto c = casas() ? NumeroExato(Text(), *casas()) : std::nullopt)
      SetText(formatValue(*c));
    else if (!ForaDaPrecisao(Value()))
      SetText(formatValue(Value()));
  }
  TCustomEdit::focusOutEvent(e);
}

void TJvValidateEdit::TextChanged() {
  TCustomEdit::TextChanged();
  const double v = Value();
  // Typing "1,50" after "1,5" changes the text but not the value, so OnValueChanged does not run.
  if (v != lastValue_) {
    lastValue_ = v;
    if (OnValueChanged) OnValueChanged(this);
  }
}
