#include "credit/RegistroFormularios.h"
#include "credit/UnitCartasCobranca.h"
#include "credit/UnitClientesABaixar.h"
#include "credit/UnitEstatInadimp.h"
#include "credit/UnitGerInadimplentes.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosCredit() {
  RegistraFormulario(QStringLiteral("TFormCartasCobranca"), Fabrica<TFormCartasCobranca>());
  RegistraFormulario(QStringLiteral("TFormGerInadimplentes"), Fabrica<TFormGerInadimplentes>());
  RegistraFormulario(QStringLiteral("TFormEstatInadimp"), Fabrica<TFormEstatInadimp>());
  RegistraFormulario(QStringLiteral("TFormClientesABaixar"), Fabrica<TFormClientesABaixar>());
}
