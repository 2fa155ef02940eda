#include "labels/RegistroFormularios.h"
#include "labels/MotorEtiquetas.h"
#include "labels/UnitEtiquetas.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosLabels() {
  RegistraFormulario(QStringLiteral("TFormEtiquetas"), Fabrica<TFormEtiquetas>());
  // The shell's and the catalogue's forms print labels through the service.
  InstalaServicoEtiquetas();
}
