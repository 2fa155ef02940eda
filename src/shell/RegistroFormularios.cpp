/*
 * Registers the shell's two forms, password change and system date, each under its class name with
 * a factory that builds it.
 */
#include "shell/RegistroFormularios.h"
#include "shell/UnitAlteracaoDeSenha.h"
#include "shell/UnitDataSistema.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosShell() {
  RegistraFormulario(QStringLiteral("TFormAlteracaoDeSenha"), Fabrica<TFormAlteracaoDeSenha>());
  RegistraFormulario(QStringLiteral("TFormDataSistema"), Fabrica<TFormDataSistema>());
}
