#pragma once
// What the chart forms of sales, stock and purchases share: the sale's
// discount factor as the queries use it, the reading of label and value
// rows, the lists of their search pairs and their maroon warnings.
#include "frames/FormGrafico.h"
#include "frames/ParPesquisa.h"
#include <vector>

class TConsulta;
class TLabel;

// The sale's factor (net over gross value) for its items' share of the net
// value. A sale stored without it counts with the factor the database gives
// when it writes a sale: net over gross, 1 when the gross value is 0.
QString FatorDaVendaSql();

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
