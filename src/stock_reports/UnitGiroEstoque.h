#pragma once
// Turnover since the last receipt: for the goods of a brand or a group, per
// goods, the stock just before the last receipt day, what was received, sold
// and otherwise moved since, the stock now over every branch, the prices,
// the last receipt date and the days since it; two totals. "Imprimir"
// writes "GiroEstoque".
#include "stock_reports/FormGiroConsulta.h"

// Columns: codmer, marca, refer, precus, preven, ultrec, dias, estatu,
// estini, compras, vendas, outmov; one row per goods, by brand and reference.
TSql SqlGiroDesdeRecebimento(const TFiltroEstoque& f);

class TFormGiroEstoque : public TFormGiroConsulta {
public:
  explicit TFormGiroEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGiroEstoque"); }

  TEdit *EditTotalQtde, *EditTotalValor;

protected:
  bool Consulta(TSql& sql) override;
  void Formata() override;
  void ZeraTotais() override;
  void SomaLinha() override;
  void MostraTotais() override;
  QStringList Titulos() const override;
  QList<TCelula> Celulas() const override;
  QList<TCelula> LinhasTotais() const override;

private:
  Currency estoque_, valor_;
};
