/*
 * Creates variant B by passing its form name, title and true to TFormInventario.
 */
#include "stock_reports/UnitInventarioB.h"

TFormInventarioB::TFormInventarioB(TComponent* Owner)
    : TFormInventario(Owner, QStringLiteral("FormInventarioB"), QStringLiteral("Antigo Relatório de Inventário B"), true) {}
