/*
 * Reads, authorizes and writes one register's SALDOSCXA row for one day. Loading may run a second
 * query for the latest earlier day's closing change, to use as the opening balance. That flag is
 * passed back when saving, so the save first re-reads the opening balance already stored and keeps
 * it. The row is then written through GRAVA_SALDOSCXA and committed.
 */
#include "cash/SaldosCaixa.h"
#include "shared/Consulta.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shared/Transacao.h"

CargaSaldosCaixa CarregaSaldosCaixa(TIBDatabase* banco, TIBTransaction* tr, int filial, int caixa, const QDate& dia,
                                    bool atualTroco) {
  CargaSaldosCaixa carga;
  {
    // The inner block ends the first query's lifetime before the second TConsulta is built.
    TConsulta c(banco,
                QStringLiteral("select salini, salfim, troco_final from saldoscxa"
                               " where data = :DIA and filial = :FILIAL and caixa = :CAIXA"),
                tr);
    c.Param("DIA", dia).Param("FILIAL", filial).Param("CAIXA", caixa);
    const int salini = c.Coluna("SALINI"), salfim = c.Coluna("SALFIM"), troco = c.Coluna("TROCO_FINAL");
    c.Abre();
    // With no row, temLinha stays false and the balances keep their default values.
    if (!c.Fim()) {
      carga.temLinha = true;
      carga.saldos = {c.Dinheiro(salini), c.Dinheiro(salfim), c.Dinheiro(troco)};
    }
  }
  if (!atualTroco) return carga;
  // "first 1 ... order by data desc" takes the most recent earlier day, however many days lie in
  // between.
  TConsulta c(banco,
              QStringLiteral("select first 1 troco_final from saldoscxa"
                             " where data < :DIA and filial = :FILIAL and caixa = :CAIXA order by data desc"),
              tr);
  c.Param("DIA", dia).Param("FILIAL", filial).Param("CAIXA", caixa);
  const int troco = c.Coluna("TROCO_FINAL");
  c.Abre();
  if (!c.Fim()) {
    // Set even when the day has its own row, so that GravaSaldosCaixa still checks the stored
    // opening balance before writing.
    carga.inicialTransportado = true;
    // A day already stored keeps the opening balance it was stored with.
    if (!carga.temLinha) carga.saldos.inicial = c.Dinheiro(troco);
  }
  return carga;
}

// Example: on an earlier day, without the right to earlier days, the result is false.
bool PodeAlterarSaldos(const QDate& dia, const QDate& dataSistema, bool acessoDiasAnteriores) {
  return dia == dataSistema || acessoDiasAnteriores;
}

SaldosCaixa GravaSaldosCaixa(TIBDatabase* banco, TIBTransaction* tr, int filial, int caixa, const QDate& dia,
                             SaldosCaixa saldos, bool inicialTransportado) {
  TTransacao t(tr);
  {
    if (inicialTransportado) {
      TConsulta c(banco,
                  QStringLiteral("select salini from saldoscxa where data = :DIA and filial = :FILIAL and caixa = :CAIXA"),
                  tr);
      c.Param("DIA", dia).Param("FILIAL", filial).Param("CAIXA", caixa);
      const int salini = c.Coluna("SALINI");
      c.Abre();
      // A stored NULL, or no row at all, leaves the caller's opening balance as the one written.
      if (!c.Fim() && !c.Nulo(salini)) saldos.inicial = c.Dinheiro(salini);
    }
    TConsulta grava(banco,
                    QStringLiteral("execute procedure grava_saldoscxa(:DIA, :FILIAL, :CAIXA, :SALINI, :SALFIM, :TROCO)"),
                    tr);
    grava.Param("DIA", dia).Param("FILIAL", filial).Param("CAIXA", caixa);
    grava.Param("SALINI", saldos.inicial).Param("SALFIM", saldos.atual).Param("TROCO", saldos.troco);
    grava.Executa();
  }
  t.Commit();
  // Returns the balances with the opening balance that was actually written, which may differ from
  // the one passed in.
  return saldos;
}
