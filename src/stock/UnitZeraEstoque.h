#pragma once
// TFormZeraEstoque, "Zeramento do Estoque": zeroes the whole stock of one
// branch down to what is out on consignment, after saving a snapshot of it
// when the box is checked, in one transaction, signed by a supervisor.
#include "stock/FormFilialBalanco.h"

class TCheckBox;

class TFormZeraEstoque : public TFormFilialBalanco {
public:
  explicit TFormZeraEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormZeraEstoque"); }

  TCheckBox* CheckBox1;

  void FormCreate(TObject* Sender) override;
  void BitBtn1Click(TObject* Sender);
};
