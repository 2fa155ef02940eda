#pragma once
// The payment conditions register (CONDPAG): instalments, discount or
// surcharge, how the surcharge applies, the reference price and the payment
// means that may carry the instalments; the code is typed. Below it, the
// company's default condition (PAREMP.CONDPAG_PADRAO), saved with its own
// post and cancel buttons.
#include "frames/FormCadastro.h"

class TDBNavigator;

class TFormCondPagto : public TFormCadastro {
public:
  explicit TFormCondPagto(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormCondPagto"); }

  TDBEdit* EditCodigo;
  TDBEdit* EditDescricao;
  TDBCheckBox* CheckComEntrada;
  TDBEdit* EditQtdeParc;
  TDBCheckBox* CheckParcChePre;
  TDBCheckBox* CheckParcCredia;
  TDBCheckBox* CheckParcCarCre;
  TJvDBCalcEdit* EditPercDescAcr;
  TJvDBComboBox* ComboTipoPrazo;
  TJvDBComboBox* ComboPrecoRef;

  // The default condition: one row of PAREMP, on the form's transaction.
  TIBDataSet* IBDataSetParEmp;
  TDataSource* DataSourceParEmp;
  TDataSource* DataSourceCondPag;  // the conditions as the form found them
  TDBEdit* EditCondPag;
  TJvDBLookupCombo* ComboCondPag;
  TDBNavigator* DBNavigator2;

  void FormCreate(TObject* Sender) override;
  void IBDataSet1NewRecord(TDataSet* DataSet) override;
  void ComboPrecoRefClick(TObject* Sender);
  void IBDataSetParEmpAfterPost(TDataSet* DataSet);

private:
  void montaCondicaoPadrao();
};
