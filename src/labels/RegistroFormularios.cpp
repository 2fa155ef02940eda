#include "labels/RegistroFormularios.h"
#include "labels/UnitEtiquetas.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosLabels() {
  RegistraFormulario(QStringLiteral("TFormEtiquetas"), Fabrica<TFormEtiquetas>());
}
