#pragma once
// The sectors register (SETEST), numbered from GEN_SETEST_ID: each sector
// belongs to a department, chosen by code or by name from the departments
// read when the form opens.
#include "catalogue/CadastroClassificacao.h"

class TFormSetEst : public TFormClassificacao {
public:
  explicit TFormSetEst(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormSetEst"); }

  TDBEdit* EditDepto;
  TJvDBLookupCombo* ComboDepto;
};
