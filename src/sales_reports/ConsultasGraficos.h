#pragma once
// What the chart forms of sales, stock and purchases share: the lists of
// their search pairs and their maroon warnings.
#include "frames/FormGrafico.h"
#include "frames/ParPesquisa.h"
#include <vector>

class TLabel;

DefinicaoPar DefinicaoGrupos();
DefinicaoPar DefinicaoMarcas();
DefinicaoPar DefinicaoColecoes();
DefinicaoPar DefinicaoFornecedores();

// A maroon "!" whose hint is the warning.
TLabel* Aviso(TComponent* dono, const QString& nome, const QString& hint);
