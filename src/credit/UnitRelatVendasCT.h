#pragma once
// The sales financed by an outside credit company in a period: each valid
// sale carrying the company's code, with the part its credit paid, and the
// total ("RelatVendasCT").
#include "credit/FormRelatorioCT.h"

struct TLinhaVendasCT {
  TTipoLinha Tipo = TTipoLinha::Dados;  // the Total row ends the report, also when empty
  QDate Data{};
  QTime Hora{};
  int CodCli = 0;
  QString Nome{}, Vended{}, Contrato{};
  Currency Valor{};  // PAGCRETER; the total row: their sum
};

// The sales by number, then the total row.
void ConsultaVendasCT(TIBDatabase* banco, const TFiltroCT& f, const TSaida<TLinhaVendasCT>& saida);

class TFormRelatVendasCT : public TFormRelatorioCT {
public:
  explicit TFormRelatVendasCT(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormRelatVendasCT"); }

protected:
  void EscreveCorpo(TRelatorioHtml& r, const TFiltroCT& f) override;
};
