/*
 * Keystroke helpers for numeric line edits, plus TJvCalcEdit, a right-aligned number edit. The
 * helpers each look at one key press against the edit's current text, and return true when they
 * have typed or swallowed it themselves; keyPressEvent chains them in a fixed order. TJvCalcEdit
 * keeps value_, rounded to decimalPlaces_, while it lacks focus, and shows the formatted value. On
 * focus it shows a plain number for editing, and on leaving it commits the text back through
 * commitText. exato_ keeps an exact Currency for the last committed text, and digitado_ keeps text
 * too large for a double to show faithfully.
 */
#include "jvcl/JvBaseEdits.h"

#include "rtl/SysUtils.h"
#include <QKeyEvent>
#include <cmath>

namespace {
// Rounds half away from zero at the given number of decimals, so roundTo(2.5, 0) is 3 and
// roundTo(-2.5, 0) is -3.
double roundTo(double v, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(v * f) / f;
}
}  // namespace

// Puts a typed minus at the front, wherever the cursor is, and only when the text has none yet;
// the cursor then moves one right, so "12|3" becomes "-12|3".
bool DigitaSinalNaFrente(QLineEdit* edit, QKeyEvent* e, const std::function<void(QKeyEvent*)>& digita) {
  if (e->text() != QStringLiteral("-") || edit->text().contains(QLatin1Char('-'))) return false;
  if (edit->hasSelectedText() && edit->selectionStart() == 0) {
    digita(e);  // replaces the selection from the start
    return true;
  }
  const int pos = edit->cursorPosition();
  edit->setCursorPosition(0);
  digita(e);
  edit->setCursorPosition(pos + 1);
  return true;
}

// When the text is just "0", ignoring sign and blanks, and nothing is selected, a digit replaces
// that zero ("0" plus 5 gives "5") and the decimal separator goes after it ("0,").
bool DigitaSobreZero(QLineEdit* edit, QKeyEvent* e, const std::function<void(QKeyEvent*)>& digita) {
  const QString t = e->text();
  if (t.size() != 1 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const QString texto = edit->text();
  const QString semSinal = QString(texto).remove(QLatin1Char('-')).trimmed();
  if (semSinal != QStringLiteral("0") || edit->hasSelectedText()) return false;
  const int zero = texto.indexOf(QLatin1Char('0'));
  if (t.at(0).isDigit()) {
    edit->setSelection(zero, 1);
  } else if (t.at(0) == FormatSettings.DecimalSeparator) {
    edit->setCursorPosition(zero + 1);
  } else {
    return false;
  }
  digita(e);
  return true;
}

// Builds the text as it would read after the key, with any selection replaced, and counts the
// digits after the separator; with 2 decimals, typing 4 at the end of "1,23" gives three, so the
// key is accepted and swallowed.
bool RecusaDecimalAMais(QLineEdit* edit, QKeyEvent* e, int decimais) {
  const QString t = e->text();
  if (t.size() != 1 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const QChar sep = FormatSettings.DecimalSeparator;
  if (!t.at(0).isDigit() && t.at(0) != sep) return false;
  QString depois = edit->text();
  int pos = edit->cursorPosition();
  if (edit->hasSelectedText()) {
    pos = edit->selectionStart();
    depois.remove(pos, edit->selectedText().size());
  }
  depois.insert(pos, t);
  const qsizetype virgula = depois.indexOf(sep);
  if (virgula < 0) return false;
  qsizetype casas = 0;
  for (qsizetype i = virgula + 1; i < depois.size(); ++i)
    if (depois.at(i).isDigit()) ++casas;
  if (casas <= decimais) return false;
  e->accept();
  return true;
}

// Null when no written figure is found, when decimals fall outside 0..4, or when the rounded
// currency conversion fails.
std::optional<Currency> NumeroExato(const QString& texto, int decimais) {
  const std::optional<QString> figura = FiguraEscrita(texto);
  Currency c;
  if (!figura || decimais < 0 || decimais > 4 || !TryStrToCurrRounded(*figura, decimais, c)) return std::nullopt;
  return c;
}

QString TextoDaFigura(const QString& texto) { return FiguraEscrita(texto).value_or(QStringLiteral("?")); }

// With no decimals, a figure containing a ',' is refused for pasting.
std::optional<QString> FiguraParaColar(const QString& texto, int decimais) {
  std::optional<QString> figura = FiguraEscrita(texto);
  if (figura && decimais == 0 && figura->contains(QLatin1Char(','))) return std::nullopt;
  return figura;
}

// True for infinities, NaN, and magnitudes of 1e15 or more.
bool ForaDaPrecisao(double v) { return !std::isfinite(v) || std::fabs(v) >= 1e15; }

TJvCalcEdit::TJvCalcEdit(TComponent* owner) : TCustomEdit(owner) {
  SetAlignment(taRightJustify);
  showValue(false);
}

// While focused, the value is read live from the text: exactly when possible, otherwise as a float
// rounded to the decimals, with 0 when nothing parses.
double TJvCalcEdit::Value() const {
  if (!hasFocus()) return value_;
  if (const auto c = NumeroExato(Text(), decimalPlaces_)) return c->ToDouble();
  return roundTo(StrToFloatDef(TextoDaFigura(Text()), 0), decimalPlaces_);
}

// A value set from code discards the exact figure and the kept typed text; OnValueChanged fires
// only when the rounded value differs.
void TJvCalcEdit::SetValue(double v) {
  const double before = value_;
  value_ = roundTo(v, decimalPlaces_);
  exato_.reset();
  digitado_.clear();
  showValue(hasFocus());
  if (value_ != before) FireEvent(OnValueChanged, static_cast<TObject*>(this));
}

// An overflow is rethrown carrying the edit's trimmed text.
Currency TJvCalcEdit::AsCurrency() const {
  if (hasFocus()) {
    if (const auto c = NumeroExato(Text(), decimalPlaces_)) return *c;
  } else if (exato_) {
    return *exato_;
  }
  try {
    return Currency::FromDouble(Value());
  } catch (const EOverflow&) {
    throw EOverflow(Trim(Text()));
  }
}

// Truncates toward zero before rounding, so 2.9 gives 2 and -2.9 gives -2.
int TJvCalcEdit::AsInteger() const { return Int64ToInt(RoundToInt64(std::trunc(Value()))); }

void TJvCalcEdit::SetDisplayFormat(const QString& f) {
  displayFormat_ = f;
  showValue(hasFocus());
}

// Re-rounds the current value to the new decimals through SetValue, which can fire OnValueChanged.
void TJvCalcEdit::SetDecimalPlaces(int n) {
  decimalPlaces_ = n;
  SetValue(value_);
}

QString TJvCalcEdit::DisplayText() const { return FormatFloat(displayFormat_, value_); }

void TJvCalcEdit::showValue(bool editing) {
  // While typing the number has no thousands separators; otherwise the
  // display format shows it.
  if (!digitado_.isEmpty())
    SetText(digitado_);
  else
    SetText(editing ? FloatToStr(value_) : DisplayText());
}

// Clamps only when MaxValue differs from MinValue; unparsable text keeps the old value. exato_
// survives only if clamping left the exact value unchanged, and digitado_ keeps the typed figure
// when the value lies beyond a double's exact range, so showValue shows it as typed.
void TJvCalcEdit::commitText() {
  const QString t = TextoDaFigura(Text());
  const auto exato = NumeroExato(t, decimalPlaces_);
  double v = exato ? exato->ToDouble() : StrToFloatDef(t, value_);
  if (MaxValue != MinValue) v = std::clamp(v, MinValue, MaxValue);
  const double before = value_;
  value_ = roundTo(v, decimalPlaces_);
  exato_ = exato && exato->ToDouble() == v ? exato : std::nullopt;
  digitado_ = ForaDaPrecisao(value_) ? t : QString();
  if (value_ != before) FireEvent(OnValueChanged, static_cast<TObject*>(this));
}

// The context menu taking the focus and giving it back is no leaving: the
// text, its selection and what was typed stay as they are.
void TJvCalcEdit::focusInEvent(QFocusEvent* e) {
  if (e->reason() != Qt::PopupFocusReason) showValue(true);
  TCustomEdit::focusInEvent(e);
}

void TJvCalcEdit::focusOutEvent(QFocusEvent* e) {
  if (e->reason() != Qt::PopupFocusReason) {
    commitText();
    showValue(false);
  }
  TCustomEdit::focusOutEvent(e);
}

// Order matters: keyboard separator translation, then the leading minus, then the filter that
// swallows non-digits, a second separator, or a separator with no decimals, then the decimals
// limit, then typing over a lone zero. Keys that are not printable, or that come with Ctrl or Alt,
// pass straight through to the base edit.
void TJvCalcEdit::keyPressEvent(QKeyEvent* e) {
  if (DigitaSeparadorDoTeclado(e, [this](QKeyEvent* k) { keyPressEvent(k); })) return;
  const QString t = e->text();
  if (!t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    const QChar c = t.at(0);
    if (c == QLatin1Char('-') && aceitaNegativo() &&
        DigitaSinalNaFrente(this, e, [this](QKeyEvent* k) { TCustomEdit::keyPressEvent(k); }))
      return;
    const bool ok = c.isDigit() || (c == FormatSettings.DecimalSeparator && decimalPlaces_ > 0 && !text().contains(c));
    if (!ok) {
      e->accept();
      return;
    }
    if (RecusaDecimalAMais(this, e, decimalPlaces_)) return;
    if (DigitaSobreZero(this, e, [this](QKeyEvent* k) { TCustomEdit::keyPressEvent(k); })) return;
  }
  TCustomEdit::keyPressEvent(e);
}
