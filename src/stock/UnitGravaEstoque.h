#pragma once
// TFormGravaEstoque, "Grava Posição do Estoque": saves a snapshot of one
// branch's stock (GERA_ESPELHO_ESTOQUE) and closes.
#include "stock/FormFilialBalanco.h"

class TFormGravaEstoque : public TFormFilialBalanco {
public:
  explicit TFormGravaEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGravaEstoque"); }
  void BitBtn1Click(TObject* Sender);
};
