#pragma once
// The outsourced-credit companies register (EMPCRED): name, contract number
// format and contacts; the code is typed.
#include "frames/FormCadastro.h"

class TFormEmpCredTerc : public TFormCadastro {
public:
  explicit TFormEmpCredTerc(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormEmpCredTerc"); }

  TDBEdit* EditCodigo;
  TDBEdit* EditRazSoc;
  TDBEdit* EditFormatoContrat;
  TDBEdit* EditObs;
  TDBEdit* EditFone;
  TDBEdit* EditEmail;
};
