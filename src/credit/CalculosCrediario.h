#pragma once
// The store-credit arithmetic the collection forms share, in fixed point.
#include "rtl/Currency.h"

// The factor that corrects an overdue balance: once the days late exceed the
// grace days, the fine (percent) plus the interest (percent per 30 days) over
// every day late, grace days included; 1 otherwise. Rounded to four
// decimals, ties to even.
Currency FatorCorrecao(int diasAtraso, int carencia, double multa, double juros);
// The balance times the factor, cut (not rounded) to four decimals.
Currency ValorCorrigido(Currency saldo, int diasAtraso, int carencia, double multa, double juros);
// parte x 100 / total, the product rounded and the quotient cut to four
// decimals; 0 when the total is zero.
Currency Percentual(Currency parte, Currency total);
// The ratio cut to four decimals, times 100 (a share cut to hundredths of a
// percent); 0 when the total is zero.
Currency Participacao(Currency parte, Currency total);
