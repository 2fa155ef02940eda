#pragma once
// The text-message page: the mobile numbers and first names of customers,
// for pasting into a bulk text-message service. A bare page (no title,
// heading or footer): one row per customer with a mobile number, the rows
// alternating white and light green; customers without one are skipped and
// take no turn in the alternation.
//
//   ExecutaRelatorio(botao, "Clientes", [&](TRelatorioHtml& r) {
//     TPaginaSms sms(r);
//     for (each customer) sms.EscreveLinhaSms(celular, nome);
//     sms.Fim();
//   });
#include <QString>

class TRelatorioHtml;

// The name trimmed and cut before its first blank (the whole trimmed name
// when it has none).
QString PrimeiroNome(const QString& nome);

class TPaginaSms {
public:
  // Opens the page on `r` (whose style sheet is already written).
  explicit TPaginaSms(TRelatorioHtml& r);
  // One customer's row; false (nothing written) when the trimmed mobile number is empty.
  bool EscreveLinhaSms(const QString& celular, const QString& nome);
  // Closes the page; the report is then whole.
  void Fim();

private:
  TRelatorioHtml& r_;
};
