#pragma once
// What the chart forms of sales, stock and purchases share: the reading of
// label and value rows, the lists of their search pairs and their maroon
// warnings.
#include "frames/FormGrafico.h"
#include "frames/ParPesquisa.h"
#include <vector>

class TConsulta;
class TLabel;

// Runs a query whose first column is the label and second the value, one
// point per row (an empty value counts 0).
std::vector<TPontoGrafico> PontosRotuloValor(TConsulta& q);

DefinicaoPar DefinicaoGrupos();
DefinicaoPar DefinicaoMarcas();
DefinicaoPar DefinicaoColecoes();
DefinicaoPar DefinicaoFornecedores();

// Shows or hides both controls of a search pair.
void MostraPar(const ParPesquisa& par, bool visivel);
// A maroon "!" whose hint is the warning.
TLabel* Aviso(TComponent* dono, const QString& nome, const QString& hint);
