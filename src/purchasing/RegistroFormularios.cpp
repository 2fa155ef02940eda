#include "purchasing/RegistroFormularios.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosPurchasing() {
}
