#pragma once
// Every subsystem's forms into the menu's form registry: the program's start
// and the test programs call this once, before any form is opened. A new
// subsystem folder adds its call here; a new form goes into its own
// folder's RegistroFormularios.cpp.
#include "shell/RegistroFormularios.h"
#include "config/RegistroFormularios.h"
#include "catalogue/RegistroFormularios.h"
#include "upgrade/RegistroFormularios.h"
#include "stock/RegistroFormularios.h"
#include "labels/RegistroFormularios.h"
#include "cash/RegistroFormularios.h"
#include "sales_reports/RegistroFormularios.h"
#include "credit/RegistroFormularios.h"
#include "purchasing/RegistroFormularios.h"
#include "stock_reports/RegistroFormularios.h"
#include "exports/RegistroFormularios.h"

inline void RegistraTodosOsFormularios() {
  RegistraFormulariosShell();
  RegistraFormulariosConfig();
  RegistraFormulariosCatalogue();
  RegistraFormulariosUpgrade();
  RegistraFormulariosStock();
  RegistraFormulariosLabels();
  RegistraFormulariosCash();
  RegistraFormulariosSalesReports();
  RegistraFormulariosCredit();
  RegistraFormulariosPurchasing();
  RegistraFormulariosStockReports();
  RegistraFormulariosExports();
}
