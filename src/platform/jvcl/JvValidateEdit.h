#pragma once
// The validated edit: accepts only the characters its display format allows
// (digits for dfInteger; digits and the decimal comma for dfFloat) and shows
// its value formatted when it has no focus (dfFloat: up to DecimalPlaces
// decimals without trailing zeros; ZeroEmpty: zero shows as an empty edit).
// An edit with decimals takes no more decimal digits than it keeps, and
// rounds a text set or pasted with more in decimal, never through a double.
#include "vcl/StdCtrls.h"
#include "rtl/Currency.h"
#include <optional>

enum TJvValidateEditDisplayFormat {
  dfAlphabetic, dfAlphaNumeric, dfBinary, dfCheckChars, dfCurrency, dfCustom, dfFloat,
  dfFloatGeneral, dfHex, dfInteger, dfNone, dfOctal, dfPercent, dfScientific, dfYear
};

class TJvValidateEdit : public TCustomEdit {
public:
  explicit TJvValidateEdit(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TJvValidateEdit"); }
  TJvValidateEditDisplayFormat DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(TJvValidateEditDisplayFormat f);
  int DecimalPlaces() const { return decimalPlaces_; }
  void SetDecimalPlaces(int n);
  bool ZeroEmpty() const { return zeroEmpty_; }
  void SetZeroEmpty(bool z);
  // Characters accepted with dfCheckChars.
  QString CheckChars;
  // With a minimum that is not negative, the minus sign is not taken: the
  // edit takes digits (and the decimal comma) only.
  bool HasMinValue() const { return hasMinValue_; }
  void SetHasMinValue(bool b) { hasMinValue_ = b; }
  double MinValue() const { return minValue_; }
  void SetMinValue(double v) { minValue_ = v; }

  // The value the text stands for (0 for an empty or invalid text); with
  // decimals, rounded in decimal to the places the edit keeps.
  double Value() const;
  // The same, exact: what a posting reads. EOverflow naming the text when
  // the figure is beyond currency.
  Currency ValorExato() const;
  void SetValue(double v);
  int AsInteger() const;
  void SetAsInteger(int v) { SetValue(v); }
  double AsFloat() const { return Value(); }
  void SetAsFloat(double v) { SetValue(v); }
  Currency AsCurrency() const { return ValorExato(); }
  TNotifyEvent OnValueChanged;

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void TextChanged() override;
  bool ColaComoNumero() const override { return numerico(); }
  std::optional<QString> TextoColado(const QString& texto) const override;

private:
  bool accepts(QChar c) const;
  bool numerico() const;
  bool aceitaNegativo() const;
  // The decimals the edit keeps (dfCurrency at least two); none for a format
  // without a fixed count (a float edit with no DecimalPlaces set).
  std::optional<int> casas() const;
  QString mascara() const;
  QString formatValue(double v) const;
  QString formatValue(Currency v) const;
  TJvValidateEditDisplayFormat displayFormat_ = dfInteger;
  int decimalPlaces_ = 0;
  bool zeroEmpty_ = false;
  bool hasMinValue_ = false;
  double minValue_ = 0;
  double lastValue_ = 0;
};
