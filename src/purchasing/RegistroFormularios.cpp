#include "purchasing/RegistroFormularios.h"
#include "purchasing/UnitNFsDevolucao.h"
#include "purchasing/UnitVisualizaNFe.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosPurchasing() {
  RegistraFormulario(QStringLiteral("TFormVisualizaNFe"), Fabrica<TFormVisualizaNFe>());
  RegistraFormulario(QStringLiteral("TFormNFsDevolucao"), Fabrica<TFormNFsDevolucao>());
}
