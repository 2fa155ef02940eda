/*
 * Makes the credit module's forms creatable by name. RegistraFormulariosCredit pairs each
 * class-name string with a Fabrica for the matching form type through RegistraFormulario, so the
 * shell's menu code can build a form from its name alone. Every entry follows one pattern: the
 * string spells the class it registers.
 */
#include "credit/RegistroFormularios.h"
#include "credit/UnitCarteiraCobranca.h"
#include "credit/UnitCartasCobranca.h"
#include "credit/UnitChePreEmAberto.h"
#include "credit/UnitClientesABaixar.h"
#include "credit/UnitClientesComConta.h"
#include "credit/UnitClientesMaisCompraram.h"
#include "credit/UnitClientesSemConta.h"
#include "credit/UnitContasReceber.h"
#include "credit/UnitEstatClientes.h"
#include "credit/UnitEstatInadimp.h"
#include "credit/UnitFechaConven.h"
#include "credit/UnitGraficoClientes.h"
#include "credit/UnitRelRecCred.h"
#include "credit/UnitResumoContasReceber.h"
#include "credit/UnitGerInadimplentes.h"
#include "shell/MenuFormularios.h"

// Each name string matches its template argument exactly. To add a form, include its header above
// and add one call here, with the string spelled as the class. The order of the calls carries no
// meaning in this file.
void RegistraFormulariosCredit() {
  RegistraFormulario(QStringLiteral("TFormCartasCobranca"), Fabrica<TFormCartasCobranca>());
  RegistraFormulario(QStringLiteral("TFormGerInadimplentes"), Fabrica<TFormGerInadimplentes>());
  RegistraFormulario(QStringLiteral("TFormEstatInadimp"), Fabrica<TFormEstatInadimp>());
  RegistraFormulario(QStringLiteral("TFormClientesABaixar"), Fabrica<TFormClientesABaixar>());
  RegistraFormulario(QStringLiteral("TFormContasReceber"), Fabrica<TFormContasReceber>());
  RegistraFormulario(QStringLiteral("TFormRelRecCred"), Fabrica<TFormRelRecCred>());
  RegistraFormulario(QStringLiteral("TFormResumoContasReceber"), Fabrica<TFormResumoContasReceber>());
  RegistraFormulario(QStringLiteral("TFormCarteiraCobranca"), Fabrica<TFormCarteiraCobranca>());
  RegistraFormulario(QStringLiteral("TFormChePreEmAberto"), Fabrica<TFormChePreEmAberto>());
  RegistraFormulario(QStringLiteral("TFormFechaConven"), Fabrica<TFormFechaConven>());
  RegistraFormulario(QStringLiteral("TFormClientesSemConta"), Fabrica<TFormClientesSemConta>());
  RegistraFormulario(QStringLiteral("TFormClientesComConta"), Fabrica<TFormClientesComConta>());
  RegistraFormulario(QStringLiteral("TFormGraficoClientes"), Fabrica<TFormGraficoClientes>());
  RegistraFormulario(QStringLiteral("TFormEstatClientes"), Fabrica<TFormEstatClientes>());
  RegistraFormulario(QStringLiteral("TFormClientesMaisCompraram"), Fabrica<TFormClientesMaisCompraram>());
}
