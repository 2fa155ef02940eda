/*
 * Pairs each upgrade and maintenance form's class name with a factory for that class, in one
 * registration call. For the classes whose headers are shown, each string equals the class's
 * ClassName() override. Registration order carries no meaning here, since every entry is
 * independent of the others.
 */
#include "upgrade/RegistroFormularios.h"
#include "shell/MenuFormularios.h"
#include "upgrade/UnitAtualizaConsig.h"
#include "upgrade/UnitAtualizaK7.h"
#include "upgrade/UnitAtualizaVersao.h"
#include "upgrade/UnitAtualizaWixo.h"
#include "upgrade/UnitAtualizarCustoMedio.h"
#include "upgrade/UnitBackup.h"
#include "upgrade/UnitBaixarCrediario.h"
#include "upgrade/UnitEliminarMovto.h"
#include "upgrade/UnitExclusaoMercadorias.h"
#include "upgrade/UnitSuporteRemoto.h"

void RegistraFormulariosUpgrade() {
  // TFormAtualizaVersao has a second database argument that defaults to null, and its constructor
  // then falls back to the data module's connection.
  RegistraFormulario(QStringLiteral("TFormAtualizaVersao"), Fabrica<TFormAtualizaVersao>());
  RegistraFormulario(QStringLiteral("TFormEliminarMovto"), Fabrica<TFormEliminarMovto>());
  RegistraFormulario(QStringLiteral("TFormBackup"), Fabrica<TFormBackup>());
  RegistraFormulario(QStringLiteral("TFormExclusaoMercadorias"), Fabrica<TFormExclusaoMercadorias>());
  RegistraFormulario(QStringLiteral("TFormBaixarCrediario"), Fabrica<TFormBaixarCrediario>());
  RegistraFormulario(QStringLiteral("TFormAtualizarCustoMedio"), Fabrica<TFormAtualizarCustoMedio>());
  RegistraFormulario(QStringLiteral("TFormAtualizaConsig"), Fabrica<TFormAtualizaConsig>());
  RegistraFormulario(QStringLiteral("TFormAtualizaK7"), Fabrica<TFormAtualizaK7>());
  RegistraFormulario(QStringLiteral("TFormAtualizaWixo"), Fabrica<TFormAtualizaWixo>());
  RegistraFormulario(QStringLiteral("TFormSuporteRemoto"), Fabrica<TFormSuporteRemoto>());
}
