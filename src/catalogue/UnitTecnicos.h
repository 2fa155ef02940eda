#pragma once
// The technicians register (TECNICOS), numbered from the technicians' own
// generator GEN_TECNICOS_ID, the one the table's trigger uses too.
#include "frames/FormCadastro.h"

class TFormTecnicos : public TFormCadastro {
public:
  explicit TFormTecnicos(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormTecnicos"); }

  TDBEdit* EditCodigo;
  TDBEdit* EditNome;
  TDBEdit* EditApelido;

  void IBDataSet1AfterInsert(TDataSet* DataSet) override;
  void IBDataSet1BeforePost(TDataSet* DataSet) override;
};
