#include "credit/CalculosCrediario.h"

Currency FatorCorrecao(int diasAtraso, int carencia, double multa, double juros) {
  double percentual = 0;
  if (diasAtraso > carencia) percentual = double(diasAtraso * juros * (1.0L / 30.0L) + multa);
  return Currency::FromDouble(1 + percentual * 0.01);
}

Currency ValorCorrigido(Currency saldo, int diasAtraso, int carencia, double multa, double juros) {
  return saldo * FatorCorrecao(diasAtraso, carencia, multa, juros);
}

Currency Percentual(Currency parte, Currency total) {
  if (total.Raw() == 0) return {};
  const Currency cem = Currency::FromDouble(parte.ToDouble() * 100);
  return cem / total;
}

Currency Participacao(Currency parte, Currency total) {
  if (total.Raw() == 0) return {};
  return (parte / total) * Currency(100);
}

Currency Comissao(Currency base, Currency percentual) { return (base * percentual) / Currency(100); }

Currency ParcelaConvenio(Currency valor, int n, int i) {
  const Currency quociente = valor / Currency(n);
  // To cents (100 raw units), ties to the even cent.
  const qint64 raw = quociente.Raw();
  qint64 centavos = raw / 100;
  const qint64 resto = raw % 100;
  if (resto > 50 || (resto == 50 && centavos % 2 != 0)) ++centavos;
  else if (resto < -50 || (resto == -50 && centavos % 2 != 0)) --centavos;
  const Currency regular = Currency::FromRaw(centavos * 100);
  return i < n ? regular : valor - regular * Currency(n - 1);
}
