#include "stock_reports/RegistroFormularios.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosStockReports() {
}
