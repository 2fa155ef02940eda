#pragma once
// The employees register (FUNCION), numbered from GEN_FUNCION_ID: name,
// nickname, salary and the purchase limit in percent. The other columns
// (address, dates, notes, stamps) are kept as they are.
#include "frames/FormCadastro.h"

class TFormFuncion : public TFormCadastro {
public:
  explicit TFormFuncion(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormFuncion"); }

  TDBEdit* EditCodigo;
  TDBEdit* EditNome;
  TDBEdit* EditApelido;
  TJvDBCalcEdit* EditSalario;
  TJvDBCalcEdit* EditPercLimCompras;

  void IBDataSet1AfterInsert(TDataSet* DataSet) override;
};
