#pragma once
// Five statistics per registered seller over the sales of a period of which
// it is the main seller ("VendasPorVendedor"): store-credit sales by number
// of instalments, single-instalment post-dated cheque and credit card, the
// payment forms, sales paid at once against the rest, discounts and
// surcharges. Only valid sales of positive net value count.
#include "frames/FormRelatorio.h"
#include "sales_reports/ConsultasVendas.h"
#include "shared/RelatorioHtml.h"
#include <optional>

enum class TModeloVendedor2 { ParcelasCrediario, ChequePreCartao1x, FormasPagamento, VendasVistaPrazo, DescontosAcrescimos };

struct TLinhaVendedor2 {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Dados, Total (models 2 to 4)
  QString Vendedor;
  // The row's cells in page order:
  //   store credit: the counts in 1..11 and 12 or more instalments, other forms, total;
  //   cheque/card: post-dated cheque in 1, credit card in 1, total;
  //   payment forms: cash, debit, credit in 1..11 and 12 or more, others, total;
  //   at once / on term: paid at once, the rest, total;
  //   discounts: gross, item discounts, item surcharges, sale discounts, sale surcharges, net, % (net - gross) / gross.
  QList<Currency> Valores;
  // Store credit: each count's share of the row's total in percent (none for a zero count).
  QList<std::optional<Currency>> Partes;
};

// The model's statement (parameters :DATAINI, :DATAFIM and, with a branch, :FILIAL).
QString ConsultaVendasPorVendedora2Sql(TModeloVendedor2 modelo, const TFiltroVendas& filtro);
void ConsultaVendasPorVendedora2(TIBDatabase* banco, TModeloVendedor2 modelo, const TFiltroVendas& filtro,
                                 const TSaida<TLinhaVendedor2>& saida);

class TComboBox;

class TFormVendasPorVendedora2 : public TFormRelatorio {
public:
  explicit TFormVendasPorVendedora2(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormVendasPorVendedora2"); }
  void FormCreate(TObject* Sender) override;

  TComboBox* ComboModelo;

  void RelatorioParcelasCrediario(TRelatorioHtml& r);
  void RelatorioChequePreCartao1x(TRelatorioHtml& r);
  void RelatorioFormasPagamento(TRelatorioHtml& r);
  void RelatorioVendasVistaPrazo(TRelatorioHtml& r);
  void RelatorioDescontosAcrescimos(TRelatorioHtml& r);

private:
  void Escreve(TRelatorioHtml& r, TModeloVendedor2 modelo, const QString& nota, const QList<TColuna>& colunas,
               const std::function<QList<TCelula>(const TLinhaVendedor2&)>& celulas);
};
