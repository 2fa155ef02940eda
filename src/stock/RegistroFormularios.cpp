/*
 * Makes the thirteen stock forms creatable by their class names: each call below hands the menu's
 * form registry a name string together with the factory that Fabrica gives for that form type. The
 * includes are needed only so that each form type is complete where its factory is instantiated.
 */
#include "stock/RegistroFormularios.h"
#include "shell/MenuFormularios.h"
#include "stock/UnitAjusteEstoque.h"
#include "stock/UnitBalancoLote.h"
#include "stock/UnitConferTransfer.h"
#include "stock/UnitDiferencaEstoque.h"
#include "stock/UnitEntradaEstoque.h"
#include "stock/UnitGravaEstoque.h"
#include "stock/UnitImportaDadosColetorDados.h"
#include "stock/UnitManutMovimEstoque.h"
#include "stock/UnitMovimEstoque.h"
#include "stock/UnitSaidaEstoque.h"
#include "stock/UnitTransferEstoque.h"
#include "stock/UnitZeraEstoque.h"
#include "stock/UnitZeraEstoqueParcial.h"

// Each name string is spelled exactly as the class it is paired with, so a lookup by class name
// finds that form. A new form needs its include above and one line here.
void RegistraFormulariosStock() {
  RegistraFormulario(QStringLiteral("TFormAjusteEstoque"), Fabrica<TFormAjusteEstoque>());
  RegistraFormulario(QStringLiteral("TFormBalancoLote"), Fabrica<TFormBalancoLote>());
  RegistraFormulario(QStringLiteral("TFormConferTransfer"), Fabrica<TFormConferTransfer>());
  RegistraFormulario(QStringLiteral("TFormDiferencaEstoque"), Fabrica<TFormDiferencaEstoque>());
  RegistraFormulario(QStringLiteral("TFormEntradaEstoque"), Fabrica<TFormEntradaEstoque>());
  RegistraFormulario(QStringLiteral("TFormGravaEstoque"), Fabrica<TFormGravaEstoque>());
  RegistraFormulario(QStringLiteral("TFormImportaDadosColetorDados"), Fabrica<TFormImportaDadosColetorDados>());
  RegistraFormulario(QStringLiteral("TFormManutMovimEstoque"), Fabrica<TFormManutMovimEstoque>());
  RegistraFormulario(QStringLiteral("TFormMovimEstoque"), Fabrica<TFormMovimEstoque>());
  RegistraFormulario(QStringLiteral("TFormSaidaEstoque"), Fabrica<TFormSaidaEstoque>());
  RegistraFormulario(QStringLiteral("TFormTransferEstoque"), Fabrica<TFormTransferEstoque>());
  RegistraFormulario(QStringLiteral("TFormZeraEstoque"), Fabrica<TFormZeraEstoque>());
  RegistraFormulario(QStringLiteral("TFormZeraEstoqueParcial"), Fabrica<TFormZeraEstoqueParcial>());
}
