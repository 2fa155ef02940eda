#include "stock/RegistroFormularios.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosStock() {
}
