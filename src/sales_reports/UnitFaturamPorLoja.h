#pragma once
// Turnover of every branch in a period from the sales with a fiscal coupon,
// the goods returned in them added back ("FaturamPorLoja").
#include "frames/FormRelatorio.h"
#include "sales_reports/ConsultasVendas.h"
#include "shared/RelatorioHtml.h"

struct TLinhaFaturamPorLoja {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Dados, Total
  int Filial = 0;
  Currency Faturamento;  // net sales plus the returned goods (unit net price x quantity returned)
};

// `filtro`: the period only (every branch).
void ConsultaFaturamPorLoja(TIBDatabase* banco, const TFiltroVendas& filtro, const TSaida<TLinhaFaturamPorLoja>& saida);

class TFormFaturamPorLoja : public TFormRelatorio {
public:
  explicit TFormFaturamPorLoja(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormFaturamPorLoja"); }

private:
  void Escreve(TRelatorioHtml& r);
};
