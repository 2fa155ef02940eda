#pragma once
// The banks register (BANCOS): the bank's number (typed, at most 3 digits)
// and name.
#include "frames/FormCadastro.h"

class TFormBancos : public TFormCadastro {
public:
  explicit TFormBancos(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormBancos"); }

  TDBEdit* EditCodigo;
  TDBEdit* EditNome;
};
