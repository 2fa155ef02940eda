#pragma once
// Turnover by receipt period: per stock item its stock now over every branch
// and what was received in a period (receipt reversals taken off), with the
// goods' prices and last receipt; five totals. "Imprimir" writes "GiroEstoque".
#include "stock_reports/FormGiroConsulta.h"
#include "stock_reports/SqlGiroRecebimento.h"

class TComboBox;

class TFormGiroEstoque4 : public TFormGiroConsulta {
public:
  explicit TFormGiroEstoque4(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGiroEstoque4"); }
  void FormCreate(TObject* Sender) override;

  TJvDateEdit* EditDatIni2 = nullptr;
  TJvDateEdit* EditDatFim2 = nullptr;
  TComboBox* ComboBoxOrdem;
  TCheckBox* CheckBox1;  // "Somente mercadorias atualmente em estoque"
  TEdit *EditTotalReceb, *EditTotalValorReceb, *EditTotalQtde, *EditTotalValor, *EditTotalValorCusto;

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
  Currency recebido_, recebidoCusto_, estoque_, valorVenda_, valorCusto_;
};
