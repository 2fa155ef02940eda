#pragma once
// What the sales of a period brought in at once and what was received on
// store-credit instalments, per branch ("ResumoRecebimentos").
#include "frames/FormRelatorio.h"

class TIBQuery;

class TFormResumoMovto : public TFormRelatorio {
public:
  explicit TFormResumoMovto(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormResumoMovto"); }

  // EditFilial (empty: every branch), EditDatIni, EditDatFim and BitBtn1
  // "Consultar Movimento" come from the frame.
  TIBQuery* IBQueryTrab;
};
