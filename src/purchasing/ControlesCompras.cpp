/*
 * Returns the user's company group, else the group of the station's branch in FILIAIS, else 1; it
 * also returns 1 when the branch text is not a number or there is no data module.
 */
#include "purchasing/ControlesCompras.h"
#include "shared/Consulta.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"

int EmpresaNovoDocumento() {
  if (FormBib->Empresa != 0) return FormBib->Empresa;
  bool ok = false;
  const int filial = FormBib->Filial.trimmed().toInt(&ok);
  if (!ok || !DataModule1) return 1;
  TConsulta q(DataModule1->IBDatabase1, QStringLiteral("select coalesce(empresa, 0) from filiais where codigo = :F"));
  q.Param(QStringLiteral("F"), filial);
  q.Abre();
  const int empresa = q.Fim() ? 0 : q.Inteiro(0);
  return empresa > 0 ? empresa : 1;
}
