#pragma once
// The instalments of an outside credit company's contracts that customers
// paid at the shop's cash registers in a period, with their total
// ("RelatRecebCT").
#include "credit/FormRelatorioCT.h"

struct TLinhaRecebCT {
  TTipoLinha Tipo = TTipoLinha::Dados;  // the Total row ends the report, also when empty
  QDate Data{};
  QTime Hora{};
  QString Descricao{}, Contrato{}, Parcela{};
  Currency Valor{};  // cash + cheques on sight + post-dated cheques; the total row: their sum
};

// The cash-in entries by number, then the total row.
void ConsultaRecebCT(TIBDatabase* banco, const TFiltroCT& f, const TSaida<TLinhaRecebCT>& saida);

class TFormRelatRecebCT : public TFormRelatorioCT {
public:
  explicit TFormRelatRecebCT(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormRelatRecebCT"); }

protected:
  void EscreveCorpo(TRelatorioHtml& r, const TFiltroCT& f) override;
};
