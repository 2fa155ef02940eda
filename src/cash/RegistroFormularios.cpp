/*
 * Registers the five cash forms, each under its class name together with a factory for its type,
 * so they can be created by name. RegistraFormulariosCash must run before any of them is
 * requested.
 */
#include "cash/RegistroFormularios.h"
#include "cash/UnitConferCartoes.h"
#include "cash/UnitDiferCaixa.h"
#include "cash/UnitMovtoCaixa.h"
#include "cash/UnitMovtoPorLoja.h"
#include "cash/UnitResumoMovto.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosCash() {
  RegistraFormulario(QStringLiteral("TFormConferCartoes"), Fabrica<TFormConferCartoes>());
  RegistraFormulario(QStringLiteral("TFormDiferCaixa"), Fabrica<TFormDiferCaixa>());
  RegistraFormulario(QStringLiteral("TFormMovtoCaixa"), Fabrica<TFormMovtoCaixa>());
  RegistraFormulario(QStringLiteral("TFormMovtoPorLoja"), Fabrica<TFormMovtoPorLoja>());
  RegistraFormulario(QStringLiteral("TFormResumoMovto"), Fabrica<TFormResumoMovto>());
}
