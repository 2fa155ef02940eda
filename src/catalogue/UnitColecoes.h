#pragma once
// The collections register (COLECOES), numbered from GEN_COLECOES_ID. A
// collection needs a name: one without it is neither saved nor changed
// here (it can still be deleted).
#include "catalogue/CadastroClassificacao.h"

class TFormColecoes : public TFormClassificacao {
public:
  explicit TFormColecoes(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormColecoes"); }

  void IBDataSet1BeforePost(TDataSet* DataSet) override;
  void IBDataSet1BeforeEdit(TDataSet* DataSet) override;
};
