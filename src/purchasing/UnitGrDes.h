#pragma once
// The expense groups register (GRUDES), by which payables and incoming
// invoices are classified: the code from its generator and the description.
#include "frames/FormCadastro.h"

class TFormGrDes : public TFormCadastro {
public:
  explicit TFormGrDes(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGrDes"); }

  TDBEdit* EditCodigo;
  TDBEdit* EditDescri;

  void ValoresNovaLinha(TDataSet* DataSet) override;
};
