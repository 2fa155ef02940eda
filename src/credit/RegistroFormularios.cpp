#include "credit/RegistroFormularios.h"
#include "credit/UnitCarteiraCobranca.h"
#include "credit/UnitCartasCobranca.h"
#include "credit/UnitChePreEmAberto.h"
#include "credit/UnitClientesABaixar.h"
#include "credit/UnitConsigAberto.h"
#include "credit/UnitConsigHistor.h"
#include "credit/UnitContasReceber.h"
#include "credit/UnitEstatInadimp.h"
#include "credit/UnitFechaConven.h"
#include "credit/UnitGraficoCrediario.h"
#include "credit/UnitPrevRelatRecebCT.h"
#include "credit/UnitRelatRecebCT.h"
#include "credit/UnitRelatVendasCT.h"
#include "credit/UnitRelRecCred.h"
#include "credit/UnitResumoContasReceber.h"
#include "credit/UnitGerInadimplentes.h"
#include "shell/MenuFormularios.h"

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
  RegistraFormulario(QStringLiteral("TFormGraficoCrediario"), Fabrica<TFormGraficoCrediario>());
  RegistraFormulario(QStringLiteral("TFormConsigAberto"), Fabrica<TFormConsigAberto>());
  RegistraFormulario(QStringLiteral("TFormConsigHistor"), Fabrica<TFormConsigHistor>());
  RegistraFormulario(QStringLiteral("TFormRelatVendasCT"), Fabrica<TFormRelatVendasCT>());
  RegistraFormulario(QStringLiteral("TFormRelatRecebCT"), Fabrica<TFormRelatRecebCT>());
  RegistraFormulario(QStringLiteral("TFormRelatPrevRecebCT"), Fabrica<TFormRelatPrevRecebCT>());
}
