#include "sales_reports/RegistroFormularios.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosSalesReports() {
}
