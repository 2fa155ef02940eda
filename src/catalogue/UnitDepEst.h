#pragma once
// The departments register (DEPEST), the top level of the stock hierarchy,
// numbered from GEN_DEPEST_ID.
#include "catalogue/CadastroClassificacao.h"

class TFormDepEst : public TFormClassificacao {
public:
  explicit TFormDepEst(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormDepEst"); }
};
