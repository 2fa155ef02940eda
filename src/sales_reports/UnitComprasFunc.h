#pragma once
// Purchases that employees charged to their payroll whose monthly
// instalments still run in a period, with each instalment's value and, per
// employee, the sum of his instalments ("ComprasFuncionarios").
#include "frames/FormRelatorio.h"
#include "sales_reports/ConsultasVendas.h"
#include "shared/RelatorioHtml.h"

struct TFiltroComprasFunc {
  QDate Inicio;  // the first instalment month that counts; invalid: any
  QDate Fim;     // purchases up to this day; invalid: none
  QList<int> FiliaisGrupo{};  // the user's branches (of the sale); empty: every branch
};

// A purchase (Dados) or an employee's total (Subtotal, only when above zero).
struct TLinhaComprasFunc {
  TTipoLinha Tipo = TTipoLinha::Dados;
  int CodFun = 0;
  QString Nome;                // empty when the code is not registered
  bool Primeira = false;       // the employee's first line (code and name shown)
  QString Data;                // dd/mm/yy
  Currency PagFolha, Parcela;  // Subtotal: Parcela is the employee's sum
  int QtdParFol = 0;           // as recorded
};

// The instalment of a purchase charged to the payroll in `parcelas` months
// (0 or none: a single one), cut to four decimals and rounded to cents.
Currency ParcelaFolha(Currency valor, int parcelas);

void ConsultaComprasFunc(TIBDatabase* banco, const TFiltroComprasFunc& f, const TSaida<TLinhaComprasFunc>& saida);

class TFormComprasFunc : public TFormRelatorio {
public:
  explicit TFormComprasFunc(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormComprasFunc"); }

private:
  void Escreve(TRelatorioHtml& r);
};
