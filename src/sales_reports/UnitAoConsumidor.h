#pragma once
// How many sales of a period went to the anonymous consumer (customer 1) and
// how many to registered customers, with their shares
// ("ClientesMaisCompraram", the file of the customer ranking too).
#include "frames/FormRelatorio.h"
#include "sales_reports/ConsultasVendas.h"
#include "shared/RelatorioHtml.h"

struct TLinhaAoConsumidor {
  QString Rotulo;
  int Qtde = 0;
  double Percentual = 0;  // one decimal
};

// Three rows: all sales, those to the consumer, those to registered
// customers. Sales without a customer are in none.
void ConsultaAoConsumidor(TIBDatabase* banco, const TFiltroVendas& filtro, const TSaida<TLinhaAoConsumidor>& saida);

class TFormAoConsumidor : public TFormRelatorio {
public:
  explicit TFormAoConsumidor(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormAoConsumidor"); }
  void FormCreate(TObject* Sender) override;

private:
  void Escreve(TRelatorioHtml& r);
};
