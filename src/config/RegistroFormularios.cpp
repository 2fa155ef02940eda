#include "config/RegistroFormularios.h"
#include "config/UnitConfigSistema.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosConfig() {
  RegistraFormulario(QStringLiteral("TFormConfigSistema"), Fabrica<TFormConfigSistema>());
}
