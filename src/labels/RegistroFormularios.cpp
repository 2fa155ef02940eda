#include "labels/RegistroFormularios.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosLabels() {
}
