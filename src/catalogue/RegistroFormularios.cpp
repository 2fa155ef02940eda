/*
 * Registers each of the four catalogue forms under its own class name, together with a factory for
 * that type, one call per form.
 */
#include "catalogue/RegistroFormularios.h"
#include "catalogue/UnitImportaIbge.h"
#include "catalogue/UnitImportaNcm.h"
#include "catalogue/UnitListagemNcm.h"
#include "catalogue/UnitTabTam.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosCatalogue() {
  RegistraFormulario(QStringLiteral("TFormImportaIbge"), Fabrica<TFormImportaIbge>());
  RegistraFormulario(QStringLiteral("TFormImportaNcm"), Fabrica<TFormImportaNcm>());
  RegistraFormulario(QStringLiteral("TFormListagemNcm"), Fabrica<TFormListagemNcm>());
  RegistraFormulario(QStringLiteral("TFormTabTam"), Fabrica<TFormTabTam>());
}
