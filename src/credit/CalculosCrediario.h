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
// A commission of `percentual` percent on `base`: the product cut to four
// decimals, then the division by 100 cut again.
Currency Comissao(Currency base, Currency percentual);
// Instalment `i` (1 to n) of an agreement value paid in `n` monthly parts: the
// quotient cut to four decimals, then rounded to the cent with ties to the
// even cent; the last instalment takes what the others leave, so the parts
// add up to the value.
Currency ParcelaConvenio(Currency valor, int n, int i);
