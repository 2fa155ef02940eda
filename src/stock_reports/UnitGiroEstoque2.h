#pragma once
// Period turnover ("GiroEstoque2"): per stock item, the stock when the period
// began, the receipts, the sales, the other movements and the stock when it
// ended, rebuilt from today's stock; on request the period's sales value and
// cost of the goods sold.
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/SqlGiro.h"

class TCheckBox;

struct TLinhaGiroEstoque2 {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Dados, then one Total
  bool NovoGrupo = false;  // first row of its goods and complement
  int CodMer = 0;
  QString Descri, Refer, Comple, Tam;
  TFigurasGiro Figuras;
  Currency ValorVenda, ValorCusto;
};

TSql SqlGiroEstoque2(const TFiltroEstoque& f, bool valores);
// Rows with any figure not zero, in description, goods, complement, size
// order; then the totals of the rows handed out.
void ConsultaGiroEstoque2(TIBDatabase* banco, const TFiltroEstoque& f, bool valores,
                          const TSaida<TLinhaGiroEstoque2>& saida);

class TFormGiroEstoque2 : public TFormRelatorioEstoque {
public:
  explicit TFormGiroEstoque2(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGiroEstoque2"); }

  TCheckBox* CheckBoxMostrarPrecos;

private:
  void Escreve(TRelatorioHtml& r);
};
