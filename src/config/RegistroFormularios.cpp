/*
 * Registers the system configuration and supervisor log forms under their class names, each with a
 * factory.
 */
#include "config/RegistroFormularios.h"
#include "config/UnitConfigSistema.h"
#include "config/UnitLogSupervisor.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosConfig() {
  RegistraFormulario(QStringLiteral("TFormConfigSistema"), Fabrica<TFormConfigSistema>());
  RegistraFormulario(QStringLiteral("TFormLogSupervisor"), Fabrica<TFormLogSupervisor>());
}
