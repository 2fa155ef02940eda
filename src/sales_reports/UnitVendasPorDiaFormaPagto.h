#pragma once
// Per day of a period, the net sales and how much of them each means of
// payment paid, the rest under "Outras" ("VendasDiariasPorLoja", the file
// the daily sales by branch also write).
#include "frames/FormRelatorio.h"
#include "sales_reports/ConsultasVendas.h"
#include "shared/RelatorioHtml.h"
#include <array>

// The day's values in the order of the page: net sales, cash, cheque,
// post-dated cheque, debit card, credit card, store credit, agreement,
// payroll, third-party credit, other means.
struct TLinhaVendasDiaFormaPagto {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Dados, Separador, Total
  QString Data;
  std::array<Currency, 11> Valores{};
};

void ConsultaVendasPorDiaFormaPagto(TIBDatabase* banco, const TFiltroVendas& filtro,
                                    const TSaida<TLinhaVendasDiaFormaPagto>& saida);

class TFormVendasPorDiaFormaPagto : public TFormRelatorio {
public:
  explicit TFormVendasPorDiaFormaPagto(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormVendasPorDiaFormaPagto"); }

private:
  void Escreve(TRelatorioHtml& r);
};
