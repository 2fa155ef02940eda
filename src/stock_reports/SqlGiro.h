#pragma once
// The turnover statement the period turnover reports share: today's stock,
// the movements of the period and those after it, each summed per item (and
// per branch when asked) in one derived table `un`, so that the stock at
// both ends of the period is rebuilt from today's stock:
//   Estoque Final   = stock today - movements after the period
//   Estoque Inicial = Estoque Final - movements of the period
// and the period's movements split into receipts (type 11), sales (type 20)
// and everything else. The program walks the result once.
#include "rtl/Currency.h"
#include "stock_reports/FormRelatorioEstoque.h"
#include <QString>

struct TOpcoesGiro {
  bool PorFilial = false;       // grouped by item and branch (column `filial`)
  bool ValoresVenda = false;    // the period's sales value and cost (`vendas_valor`, `vendas_custo`)
  std::optional<int> Filial;    // one branch (":FILIAL"); none: every branch, transit 999 included
  QList<int> FiliaisGrupo;      // the user's branches alone; empty: every branch
};

// "( ... ) un": the derived table, with the columns codite, [filial,]
// estatu, vendas, compras, movim2, movim1[, vendas_valor, vendas_custo].
// It names :INI, :FIM (the period), :PROX (the day after the end) and, with
// a branch, :FILIAL; LigaGiro binds them.
QString TabelaGiro(const TOpcoesGiro& o);
void LigaGiro(TSql& sql, const TFiltroEstoque& f, const TOpcoesGiro& o);

// The five figures of a turnover row, in four-decimal fixed point.
struct TFigurasGiro {
  Currency EstoqueInicial, Compras, Vendas, Outros, EstoqueFinal;
  // Vendas = -vendas; Outros = movim2 - Vendas - Compras; Estoque Final =
  // testatu - movim1; Estoque Inicial = Estoque Final - movim2.
  static TFigurasGiro De(Currency testatu, Currency vendas, Currency compras, Currency movim2, Currency movim1);
  TFigurasGiro& operator+=(const TFigurasGiro& o);
  bool MovimentoOuEstoque() const;  // any of the five not zero
  bool Movimento() const;           // Estoque Inicial, Compras, Vendas or Outros not zero
  bool operator==(const TFigurasGiro&) const = default;
};
