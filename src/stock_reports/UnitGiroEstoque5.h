#pragma once
// Turnover by reference ("GiroEstoque5"): one line per goods, all complements
// and sizes together: last receipt date, quantity and value received and sold
// in the period, quantity in stock now; a totals line.
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/FormRelatorioEstoque.h"

class TCheckBox;

struct TLinhaGiroEstoque5 {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Dados, then one Total
  int CodMer = 0, Marca = 0;
  QString Refer, Descri;
  QDate UltRec;
  Currency QtdRec, ValRec, QtdVen, ValVen, QtdEst;
};

TSql SqlGiroEstoque5(const TFiltroEstoque& f);
// Goods with anything received, sold or in stock, by brand and reference;
// then the totals.
void ConsultaGiroEstoque5(TIBDatabase* banco, const TFiltroEstoque& f, const TSaida<TLinhaGiroEstoque5>& saida);

class TFormGiroEstoque5 : public TFormRelatorioEstoque {
public:
  explicit TFormGiroEstoque5(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGiroEstoque5"); }

private:
  void Escreve(TRelatorioHtml& r);
};
