#pragma once
// The instalments of an outside credit company's contracts that fall due in
// a period, with their total ("RelatPrevRecebCT"). No instalment is stored:
// each sale's contract value is split into its instalment count, the k-th
// falling due k months after the sale.
#include "credit/FormRelatorioCT.h"

// Instalment k of n of a contract value: the value divided by n, rounded
// half away from zero to the cent; the last one takes what is left, so the
// n instalments add up to the value exactly.
Currency ParcelaCrediarioTerceirizado(const Currency& valor, int n, int k);

struct TLinhaPrevRecebCT {
  TTipoLinha Tipo = TTipoLinha::Dados;
  QDate Data{}, Vencimento{};
  int CodCli = 0;
  QString Nome{}, Contrato{};
  int Parcela = 0, Parcelas = 0;  // k of n
  Currency ValorContrato{}, ValorParcela{};  // the total row: the instalments' sum in ValorParcela
  int Vendas = 0;  // the total row: how many sales were read
};

// The sales made before the period's end, by number, each instalment due in
// the period; then the total row.
void ConsultaPrevRecebCT(TIBDatabase* banco, const TFiltroCT& f, const TSaida<TLinhaPrevRecebCT>& saida);

class TFormRelatPrevRecebCT : public TFormRelatorioCT {
public:
  explicit TFormRelatPrevRecebCT(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormRelatPrevRecebCT"); }

protected:
  void ConfereFiltro(const TFiltroCT& f) override;
  void EscreveCorpo(TRelatorioHtml& r, const TFiltroCT& f) override;
};
