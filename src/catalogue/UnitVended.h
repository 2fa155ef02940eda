#pragma once
// The sellers register (VENDED): the seller code that sales carry (typed),
// nickname, full name and branch.
#include "frames/FormCadastro.h"

class TFormVended : public TFormCadastro {
public:
  explicit TFormVended(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormVended"); }

  TDBEdit* EditSigla;
  TDBEdit* EditApelido;
  TDBEdit* EditNome;
  TDBEdit* EditFilial;
};
