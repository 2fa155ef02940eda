#include "exports/RegistroFormularios.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosExports() {
}
