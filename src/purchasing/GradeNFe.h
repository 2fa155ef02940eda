#pragma once
// The goods grid of the NF-e forms: one fixed row of titles and one fixed
// column with the line counter, rows of 18 pixels, whole-row selection, not
// editable; fixed cells on the button face, the current row in navy, the
// others on white, each column's text aligned as declared.
#include <QString>
#include <vector>

class TStringGrid;

enum class TAlinhamento { Esquerda, Centro, Direita };

struct TColunaNFe {
  QString Titulo;
  int Largura;  // -1 hides the column
  TAlinhamento Alinhamento = TAlinhamento::Centro;
};

// Sets the grid up with these columns and two rows, and paints it.
void MontaGradeNFe(TStringGrid* grade, const std::vector<TColunaNFe>& colunas);
// The barcode column's width: a GTIN-14 whole in the grid's font, with the
// cell's margins, never narrower than the 90 pixels the column always had.
int LarguraCodigoBarras(const TStringGrid* grade);
// The grid back to two rows, the data row empty.
void LimpaGradeNFe(TStringGrid* grade);
