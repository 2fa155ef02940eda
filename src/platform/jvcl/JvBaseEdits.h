#pragma once
// The calculator edit: a number typed with the decimal comma and shown with
// a display format ("0.00", "###,###,##0.00"...) while it has no focus.
#include "vcl/StdCtrls.h"
#include "rtl/Currency.h"
#include <functional>
#include <optional>

// A minus typed anywhere in a number that has none goes in front of it (the
// edit usually shows "0" with the cursor after it). False for any other key.
bool DigitaSinalNaFrente(QLineEdit* edit, QKeyEvent* e, const std::function<void(QKeyEvent*)>& digita);

// A digit typed into a number edit that shows a lone zero ("0" or "-0")
// replaces the zero wherever the cursor is, and the decimal separator goes
// after it: the zero shown is never kept in front of or behind what is typed.
// False when the key is anything else or the text is not a lone zero.
bool DigitaSobreZero(QLineEdit* edit, QKeyEvent* e, const std::function<void(QKeyEvent*)>& digita);

// A key that would leave more than `decimais` digits after the decimal
// separator (a digit typed among full decimals, or the separator put where
// too many digits follow it) is refused: true when it was, the key taken
// and nothing typed. A number edit keeps the decimals it shows, no more.
bool RecusaDecimalAMais(QLineEdit* edit, QKeyEvent* e, int decimais);

// The number a number edit's text stands for, kept to `decimais` places (0
// to 4) and rounded in decimal, halves away from zero, from the digits
// typed; the text read as a figure is written (FiguraEscrita). None for a
// text that is not such a figure, is beyond the currency range, or wants
// more places than four.
std::optional<Currency> NumeroExato(const QString& texto, int decimais);
// The edits' own form of the figure a text is written as, or a text no
// number is read from.
QString TextoDaFigura(const QString& texto);
// What a number edit with `decimais` places (0: whole numbers) inserts for a
// pasted text: the figure it is written as; none when it is no figure, or
// has decimals where none are kept.
std::optional<QString> FiguraParaColar(const QString& texto, int decimais);

// A figure with more whole digits than a double keeps exactly (or none at
// all): a number edit leaves it as typed instead of showing another figure,
// so that what it shows, and what a refusal names, is what was typed.
bool ForaDaPrecisao(double v);

class TJvCalcEdit : public TCustomEdit {
public:
  explicit TJvCalcEdit(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TJvCalcEdit"); }
  double Value() const;
  void SetValue(double v);
  int AsInteger() const;
  void SetAsInteger(int v) { SetValue(v); }
  // The value exact, rounded in decimal to DecimalPlaces (what a posting
  // reads); EOverflow naming the text typed when it is beyond currency.
  Currency AsCurrency() const;
  QString DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const QString& f);
  int DecimalPlaces() const { return decimalPlaces_; }
  void SetDecimalPlaces(int n);
  // Limits applied when the edit is left (both 0: no limits).
  double MinValue = 0;
  double MaxValue = 0;
  // The value as text in the display format (what the edit shows unfocused).
  QString DisplayText() const;
  TNotifyEvent OnValueChanged;

protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool ColaComoNumero() const override { return true; }
  std::optional<QString> TextoColado(const QString& texto) const override {
    return FiguraParaColar(texto, decimalPlaces_);
  }

private:
  bool aceitaNegativo() const { return MaxValue == MinValue || MinValue < 0; }
  void showValue(bool editing);
  void commitText();
  double value_ = 0;
  std::optional<Currency> exato_;  // value_ as typed and rounded in decimal
  QString digitado_;  // the text typed, kept while its figure is ForaDaPrecisao
  QString displayFormat_ = QStringLiteral(",0.##");
  int decimalPlaces_ = 2;
};
