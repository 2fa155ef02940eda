#pragma once
// What the chart forms of sales, stock and purchases share: their maroon
// warnings (the search pairs' lists are the report frame's classifications).
#include "frames/FormGrafico.h"
#include "frames/ParPesquisa.h"
#include <vector>

class TLabel;

// A maroon "!" whose hint is the warning.
TLabel* Aviso(TComponent* dono, const QString& nome, const QString& hint);
