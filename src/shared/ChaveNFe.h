#pragma once
// The check digit of an NF-e access key.
#include <QString>

// The modulo-11 digit of the key's first 43 digits: weights 2 to 9 from the
// right, a remainder of 0 or 1 giving 0; -1 when they are not 43 digits.
inline int DigitoVerificadorChaveNFe(const QString& base) {
  if (base.size() != 43) return -1;
  int soma = 0, peso = 2;
  for (int i = 42; i >= 0; --i) {
    if (base[i] < QLatin1Char('0') || base[i] > QLatin1Char('9')) return -1;
    soma += base[i].digitValue() * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return resto <= 1 ? 0 : 11 - resto;
}
