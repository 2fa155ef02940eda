#include "upgrade/RegistroFormularios.h"
#include "upgrade/UnitAtualizaVersao.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosUpgrade() {
  RegistraFormulario(QStringLiteral("TFormAtualizaVersao"), Fabrica<TFormAtualizaVersao>());
}
