#pragma once
// Turnover by receipt period with markup: per stock item its stock now over
// every branch, what was received in a period, cost and sale price with the
// markup, the last receipt and the days since it (red above a limit), the
// item's stock per branch beside it; seven totals, among them the share of
// the received quantity no longer in stock. "Imprimir" writes "GiroEstoque".
#include "stock_reports/FormGiroConsulta.h"
#include "stock_reports/SqlGiroRecebimento.h"

class TComboBox;
class TJvValidateEdit;

class TFormGiroEstoque4b : public TFormGiroConsulta {
public:
  explicit TFormGiroEstoque4b(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGiroEstoque4b"); }
  void FormCreate(TObject* Sender) override;

  TJvDateEdit* EditDatIni2 = nullptr;
  TJvDateEdit* EditDatFim2 = nullptr;
  TJvValidateEdit* EditLimiteDias;
  TComboBox* ComboBoxOrdem;
  TIBQuery* IBQueryTrab2;
  TDataSource* DataSourceTrab2;
  TDBGrid* DBGrid2;
  TEdit *EditTotalReceb, *EditTotalQtde, *EditPercVendido, *EditTotalValor, *EditTotalEstoqueCusto,
      *EditValorCompras, *EditValorVendas;

  // Whether a row's days since its last receipt are above the limit typed.
  bool DiasAcimaDoLimite(int dias) const;
  // The share of the received quantity no longer in stock, in percent.
  static double PercentualVendido(Currency recebido, Currency estoque);

protected:
  bool Consulta(TSql& sql) override;
  void Formata() override;
  void ZeraTotais() override;
  void SomaLinha() override;
  void MostraTotais() override;
  void Consultado() override;
  QStringList Titulos() const override;
  QList<TCelula> Celulas() const override;
  QList<TCelula> LinhasTotais() const override;

private:
  void MostraEstoqueDoItem();
  Currency recebido_, estoque_, valorVenda_, valorCusto_, comprasCusto_, supostasVendas_;
};
