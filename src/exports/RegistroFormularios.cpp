/*
 * Registers the four export forms through RegistraFormulario, each under its class name and with a
 * factory for that class.
 */
#include "exports/RegistroFormularios.h"
#include "exports/UnitExportaDadosCSV.h"
#include "exports/UnitExportaDadosSite.h"
#include "exports/UnitExportaSiscobra.h"
#include "exports/UnitExportaTidas.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosExports() {
  RegistraFormulario(QStringLiteral("TFormExportaSiscobra"), Fabrica<TFormExportaSiscobra>());
  RegistraFormulario(QStringLiteral("TFormExportaTidas"), Fabrica<TFormExportaTidas>());
  RegistraFormulario(QStringLiteral("TFormExportaDadosCSV"), Fabrica<TFormExportaDadosCSV>());
  RegistraFormulario(QStringLiteral("TFormExportaDadosSite"), Fabrica<TFormExportaDadosSite>());
}
