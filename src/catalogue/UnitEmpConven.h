#pragma once
// The agreement companies register (EMPCONVEN): what the point of sale asks
// for an agreement sale, the instalments, commission and the closing and
// payment days. The code is typed; a new company asks for everything.
#include "frames/FormCadastro.h"

class TFormEmpConven : public TFormCadastro {
public:
  explicit TFormEmpConven(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormEmpConven"); }

  TDBEdit* EditCodigo;
  TDBEdit* EditRazSoc;
  TDBCheckBox* CheckPedAut;
  TDBCheckBox* CheckPedMat;
  TDBCheckBox* CheckPedNom;
  TDBEdit* EditMaxPar;
  TJvDBCalcEdit* EditPerCom;
  TDBEdit* EditDiaEnc;
  TDBEdit* EditDiaPag;
  TDBEdit* EditForPag;
  TDBEdit* EditObs;
  TDBEdit* EditFone;
  TDBEdit* EditEmail;

  void ValoresNovaLinha(TDataSet* DataSet) override;
};
