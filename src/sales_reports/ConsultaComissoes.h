#pragma once
// The commission core shared by the commission reports: the base of a sold
// item (its total, spread by the sale's factor, less the part paid with
// exchange vouchers and plus the voucher the sale issued), the cash and term
// percentages in fixed point, the conditions of the qualifying sales, the
// ranking by descending commission and the control breaks of the detailed
// report.
#include "sales_reports/ConsultasVendas.h"
#include "shared/RelatorioHtml.h"

enum class TModoComissoes {
  Resumo,     // one row per seller, by descending commission
  Detalhado,  // one row per sold item, with day, month and seller subtotals
  Grupo,      // one row per seller, each item earning its goods group's percentage
};

struct TFiltroComissoes {
  TModoComissoes Modo = TModoComissoes::Resumo;
  QDate Inicio, Fim;                 // invalid: no sale qualifies
  std::optional<int> Filial;         // nullopt: every branch
  QList<int> FiliaisGrupo;           // with no branch: the user's branches (empty: all)
  QString VendedoresUsuario;         // the user's seller list ("ANA,BIA"); empty: every seller
  bool SomenteCupomFiscal = false;   // only sales with a fiscal coupon
  bool ExcluiFuncionarios = false;   // sales to customers who are employees earn nothing
  QString Vendedor;                  // one seller (not in the group mode); empty: every seller
  Currency PercVista, PercPrazo;     // percentages of cash and term sales (not in the group mode)
};

// A seller's row (Resumo, Grupo), an item (Detalhado), a subtotal (Subtotal,
// detailed mode: Nivel 2 the seller's day, 1 the seller's month, 0 the
// seller) or the grand total (Total).
struct TLinhaComissao {
  TTipoLinha Tipo = TTipoLinha::Dados;
  int Nivel = 0;
  QString Vendedor;                  // the item's seller code (empty for items without one)
  QString Apelido;                   // Resumo: the seller's nickname (empty when not registered)
  QString Data, Hora, Caixa, Filial, CodCli, NomeCli;  // Detalhado: the item's sale as the page shows it
  QString Periodo;                   // Subtotal: "dd/mm/yy" (day) or "mm/yyyy" (month)
  Currency Vista, Prazo, Total, Comissao;
};

// The commission of a cash value and a term value: each times its
// percentage, divided by 100, in fixed point (four decimals, truncated at
// each step).
Currency ComissaoDe(Currency vista, Currency prazo, Currency percVista, Currency percPrazo);

// Hands the rows of the report the filter's mode asks for to `saida`, the
// grand total last.
void ConsultaComissoes(TIBDatabase* banco, const TFiltroComissoes& f, const TSaida<TLinhaComissao>& saida);
