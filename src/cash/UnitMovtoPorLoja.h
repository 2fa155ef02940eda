#pragma once
// What every branch sold and received in a period, with the discounts and
// interest of sales and instalments ("MovtoPorLoja").
#include "frames/FormRelatorio.h"

class TIBQuery;

class TFormMovtoPorLoja : public TFormRelatorio {
public:
  explicit TFormMovtoPorLoja(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormMovtoPorLoja"); }

  // EditDatIni, EditDatFim and BitBtn1 "Consultar Movimento" come from the frame.
  TIBQuery* IBQueryTrab;
};
