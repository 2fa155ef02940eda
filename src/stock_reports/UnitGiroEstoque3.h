#pragma once
// Period turnover per branch ("GiroEstoque2"): the figures of the period
// turnover for each stock item in each branch, with the item's barcode and,
// on request, the goods' current cost and sale prices.
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/SqlGiro.h"

class TCheckBox;

struct TLinhaGiroEstoque3 {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Dados, then one Total
  bool NovoGrupo = false;
  int CodMer = 0, Filial = 0;
  QString Descri, Refer, Comple, Tam, CodBar;
  TFigurasGiro Figuras;
  Currency PrecoCusto, PrecoVenda;
};

// Rows of every branch (transit 999 included) with a movement or an opening
// stock, in description, goods, complement, size, item, branch order; then
// the totals.
void ConsultaGiroEstoque3(TIBDatabase* banco, const TFiltroEstoque& f, const TSaida<TLinhaGiroEstoque3>& saida);

class TFormGiroEstoque3 : public TFormRelatorioEstoque {
public:
  explicit TFormGiroEstoque3(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGiroEstoque3"); }

  TCheckBox* CheckBox1;  // "Incluir preço de custo e de venda."
  TCheckBox* CheckBoxRepetir;  // "Repetir descrição da mercadoria quando igual."

private:
  void Escreve(TRelatorioHtml& r);
};
