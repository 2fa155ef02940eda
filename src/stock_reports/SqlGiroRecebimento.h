#pragma once
// The statement of the turnover forms by receipt period: per stock item its
// stock now over every branch (transit 999 included) and its movements in a
// period whose bounds are each optional, split into receipts, sales and the
// rest, with the goods' prices and last receipt date; filtered by the
// classification pairs, the reference and the last receipt date.
#include "stock_reports/FormRelatorioEstoque.h"

struct TFiltroGiroRecebimento {
  TFiltroEstoque Estoque;  // Inicio, Fim: the movements summed (either may be blank)
  QDate UltRecIni, UltRecFim;  // bounds of the goods' last receipt (either may be blank)
  bool PorDescricao = false;   // order: description, else reference
  bool ComEstornos = false;    // receipt reversals (type 26) lower the received quantity
  bool SoEmEstoque = false;    // only items whose stock over every branch is not zero
  QDate Hoje;                  // the program's working date, for the days since the last receipt
};

// Columns: codite, codmer, marca, refer, descri, colecao, comple, tam, precus,
// preven, ultrec, estatu, estini, compras, vendas, outmov, markup,
// dias_ultrec.
TSql SqlGiroRecebimento(const TFiltroGiroRecebimento& f);
