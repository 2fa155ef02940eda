#include "cash/RegistroFormularios.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosCash() {
}
