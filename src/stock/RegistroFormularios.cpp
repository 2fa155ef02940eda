#include "stock/RegistroFormularios.h"
#include "stock/JanelaPostagem.h"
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
#include <type_traits>

namespace {

QStringList& janelasPostagem() {
  static QStringList janelas;
  return janelas;
}

// A posting window: a form, and one of the windows the posting rules' tests walk.
template <class T>
void RegistraPostagem(const QString& classe) {
  static_assert(std::is_base_of_v<TJanelaPostagem, T>, "a posting window shows its fields as a TJanelaPostagem");
  RegistraFormulario(classe, Fabrica<T>());
  if (!janelasPostagem().contains(classe)) janelasPostagem().append(classe);
}

}  // namespace

const QStringList& JanelasPostagem() { return janelasPostagem(); }

void RegistraFormulariosStock() {
  RegistraPostagem<TFormAjusteEstoque>(QStringLiteral("TFormAjusteEstoque"));
  RegistraPostagem<TFormBalancoLote>(QStringLiteral("TFormBalancoLote"));
  RegistraPostagem<TFormConferTransfer>(QStringLiteral("TFormConferTransfer"));
  RegistraFormulario(QStringLiteral("TFormDiferencaEstoque"), Fabrica<TFormDiferencaEstoque>());
  RegistraPostagem<TFormEntradaEstoque>(QStringLiteral("TFormEntradaEstoque"));
  RegistraPostagem<TFormGravaEstoque>(QStringLiteral("TFormGravaEstoque"));
  RegistraPostagem<TFormImportaDadosColetorDados>(QStringLiteral("TFormImportaDadosColetorDados"));
  RegistraFormulario(QStringLiteral("TFormManutMovimEstoque"), Fabrica<TFormManutMovimEstoque>());
  RegistraPostagem<TFormMovimEstoque>(QStringLiteral("TFormMovimEstoque"));
  RegistraPostagem<TFormSaidaEstoque>(QStringLiteral("TFormSaidaEstoque"));
  RegistraPostagem<TFormTransferEstoque>(QStringLiteral("TFormTransferEstoque"));
  RegistraPostagem<TFormZeraEstoque>(QStringLiteral("TFormZeraEstoque"));
  RegistraPostagem<TFormZeraEstoqueParcial>(QStringLiteral("TFormZeraEstoqueParcial"));
}
