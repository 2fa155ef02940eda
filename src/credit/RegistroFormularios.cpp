#include "credit/RegistroFormularios.h"
#include "credit/UnitClientesABaixar.h"
#include "credit/UnitEstatInadimp.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosCredit() {
  RegistraFormulario(QStringLiteral("TFormEstatInadimp"), Fabrica<TFormEstatInadimp>());
  RegistraFormulario(QStringLiteral("TFormClientesABaixar"), Fabrica<TFormClientesABaixar>());
}
