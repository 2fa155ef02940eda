/*
 * Store-credit arithmetic in Currency fixed point: an overdue balance is multiplied by a
 * correction factor built from fine and monthly interest, and two forms of a percentage differ
 * only in where the division happens.
 */
#include "credit/CalculosCrediario.h"

Currency FatorCorrecao(int diasAtraso, int carencia, double multa, double juros) {
  double percentual = 0;
  // Example: 40 days late with 10 grace days, interest 3 and fine 2 give 40 × 3 / 30 + 2 = 6, so
  // the factor is 1.06.
  if (diasAtraso > carencia) percentual = double(diasAtraso * juros * (1.0L / 30.0L) + multa);
  return Currency::FromDouble(1 + percentual * 0.01);
}

Currency ValorCorrigido(Currency saldo, int diasAtraso, int carencia, double multa, double juros) {
  return saldo * FatorCorrecao(diasAtraso, carencia, multa, juros);
}

Currency Percentual(Currency parte, Currency total) {
  if (total.Raw() == 0) return {};
  // Multiplying before dividing keeps digits: parte 1 and total 3 give 100 / 3 = 33.3333, whereas
  // Participacao gives 0.3333 × 100 = 33.33.
  const Currency cem = Currency::FromDouble(parte.ToDouble() * 100);
  return cem / total;
}

Currency Participacao(Currency parte, Currency total) {
  if (total.Raw() == 0) return {};
  return (parte / total) * Currency(100);
}
