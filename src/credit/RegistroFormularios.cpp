#include "credit/RegistroFormularios.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosCredit() {
}
