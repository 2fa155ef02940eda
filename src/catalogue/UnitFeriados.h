/*
 * A dates register subclass that adds only a constructor and its class name.
 */
#pragma once
// The holidays register (FERIADOS).
#include "catalogue/CadastroDatas.h"

class TFormFeriados : public TFormCadastroDatas {
public:
  explicit TFormFeriados(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormFeriados"); }
};
