#pragma once
// The sellers' commissions with each sold item earning its goods group's
// percentage, ranked by commission ("ComissoesGrupo").
#include "sales_reports/FormComissoes.h"

class TFormComissoesGrupo : public TFormComissoesBase {
public:
  explicit TFormComissoesGrupo(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormComissoesGrupo"); }

private:
  void RelatorioComissoesGrupo(TRelatorioHtml& r);
};
