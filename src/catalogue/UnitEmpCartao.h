#pragma once
// The card companies register (EMPCARTAO): which cards a company takes, its
// instalment limits, and the fee and terms (in days) it applies to debit,
// one-payment credit and credit in 2 to 24 instalments. The code is typed;
// a new company takes debit and credit.
#include "frames/FormCadastro.h"
#include <array>
#include <memory>

class TLabel;

class TFormEmpCartao : public TFormCadastro {
public:
  explicit TFormEmpCartao(TComponent* Owner);
  ~TFormEmpCartao() override;
  QString ClassName() const override { return QStringLiteral("TFormEmpCartao"); }

  TDBEdit* EditCodigo;
  TDBEdit* EditNomFan;
  TDBCheckBox* CheckDebito;
  TDBCheckBox* CheckCredito;
  TDBEdit* EditMaxPar;
  TDBEdit* EditMaxParSS;
  TJvDBCalcEdit* EditTaxDeb;
  TJvDBCalcEdit* EditPraDeb;
  // Index n is credit in n instalments (1 = one payment; 0 unused). One
  // payment has no second term.
  std::array<TJvDBCalcEdit*, 25> EditTaxCre{};
  std::array<TJvDBCalcEdit*, 25> EditPraCre{};
  std::array<TJvDBCalcEdit*, 25> EditPraCreD{};

  void ValoresNovaLinha(TDataSet* DataSet) override;

  // Every column, in the table's order.
  static QStringList Colunas();

private:
  std::unique_ptr<LayoutCampos> taxas1_, taxas2_;
  void montaTaxas();
};
