#pragma once
// The size tables register (TABTAM): the tables with their 13 size labels,
// numbered from GEN_TABTAM_ID; size table 1 cannot be changed or deleted.
#include "frames/FormCadastro.h"
#include <array>

class TLabel;

class TFormTabTam : public TFormCadastro {
public:
  explicit TFormTabTam(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormTabTam"); }

  TLabel* Label1;  // "Código:"
  TLabel* Label2;  // "Descrição:"
  TLabel* Label3;  // "Tamanhos:"
  TDBEdit* EditCodigo;
  TDBEdit* EditDescri;
  TDBEdit *EditTam01, *EditTam02, *EditTam03, *EditTam04, *EditTam05, *EditTam06, *EditTam07, *EditTam08,
      *EditTam09, *EditTam10, *EditTam11, *EditTam12, *EditTam13;

  bool LinhaProtegida(TDataSet* DataSet) override;
  void IBDataSet1AfterInsert(TDataSet* DataSet) override;

  // The size edits in slot order.
  std::array<TDBEdit*, 13> EditsTamanho() const;
};
