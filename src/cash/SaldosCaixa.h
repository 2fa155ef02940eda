#pragma once
// The day's stored balances of a register (SALDOSCXA): read, the right to
// change them, and stored.
#include "cash/ConsultasCaixa.h"

struct CargaSaldosCaixa {
  SaldosCaixa saldos;
  bool temLinha = false;            // the day has its own stored row
  bool inicialTransportado = false;  // the opening balance is the last change stored before
};
// The day's stored balances; unless `atualTroco` is false, a day without a
// row of its own opens with the change stored for the latest earlier day.
CargaSaldosCaixa CarregaSaldosCaixa(TIBDatabase* banco, TIBTransaction* tr, int filial, int caixa, const QDate& dia,
                                    bool atualTroco);
// Whether the user may change the balances of `dia`: the system date, or
// any day with the right to earlier days.
bool PodeAlterarSaldos(const QDate& dia, const QDate& dataSistema, bool acessoDiasAnteriores);
// Stores the day's balances through GRAVA_SALDOSCXA in `tr` (started here,
// committed, rolled back on any error, which is raised again). A carried
// opening balance never replaces one the day already has stored: the
// stored one is kept. Returns the balances as stored.
SaldosCaixa GravaSaldosCaixa(TIBDatabase* banco, TIBTransaction* tr, int filial, int caixa, const QDate& dia,
                             SaldosCaixa saldos, bool inicialTransportado);
