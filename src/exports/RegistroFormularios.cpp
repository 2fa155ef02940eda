#include "exports/RegistroFormularios.h"
#include "exports/UnitExportaSiscobra.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosExports() {
  RegistraFormulario(QStringLiteral("TFormExportaSiscobra"), Fabrica<TFormExportaSiscobra>());
}
