#pragma once
// The sellers' commissions on the items they sold in a period, a percentage
// on cash sales and another on term sales: the summary ranked by
// commission, or the detailed report with item lines and day, month and
// seller subtotals ("Comissoes").
#include "sales_reports/FormComissoes.h"

class TCheckBox;
class TJvCalcEdit;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;

class TFormComissoes : public TFormComissoesBase {
public:
  explicit TFormComissoes(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormComissoes"); }
  void FormCreate(TObject* Sender) override;

  TJvCalcEdit *EditPerc1 = nullptr, *EditPerc2 = nullptr;
  TLabel* LabelVended = nullptr;
  TJvDBSearchEdit* EditVendedPesq2 = nullptr;
  TJvDBSearchComboBox* ComboVendedPesq2 = nullptr;
  TCheckBox* CheckBox1 = nullptr;  // "Detalhamento venda a venda."
  TCheckBox* CheckBox2 = nullptr;  // "Totalização dia a dia."
  TCheckBox* CheckBox5 = nullptr;  // "Totalização mês a mês"
  TCheckBox* CheckBox3 = nullptr;  // "Mostrar apelido do vendedor."

  TFiltroComissoes Filtro() const;

private:
  void RelatorioComissoes(TRelatorioHtml& r);
  void RelatorioComissoesDetalhado(TRelatorioHtml& r);
  ParPesquisa vendedor_{};
};
