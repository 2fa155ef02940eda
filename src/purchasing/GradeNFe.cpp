/*
 * Sets up and paints the goods grid of the NF-e forms. MontaGradeNFe sizes and titles the grid
 * from the TColunaNFe list and replaces default drawing with a painter that keeps each column's
 * alignment. LimpaGradeNFe empties it back to the title row and one data row.
 */
#include "purchasing/GradeNFe.h"
#include "vcl/Graphics.h"
#include "vcl/Grids.h"
#include <algorithm>

int LarguraCodigoBarras(const TStringGrid* grade) {
  // Fourteen zeros measure a GTIN-14 in the grid's font, plus 8 pixels for the cell margins.
  return std::max(90, grade->fontMetrics().horizontalAdvance(QStringLiteral("00000000000000")) + 8);
}

void MontaGradeNFe(TStringGrid* grade, const std::vector<TColunaNFe>& colunas) {
  const int n = static_cast<int>(colunas.size());
  grade->SetColCount(n);
  grade->SetRowCount(2);
  grade->SetFixedCols(1);
  grade->SetFixedRows(1);
  grade->SetDefaultRowHeight(18);
  grade->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect});
  grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grade->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  std::vector<TAlinhamento> alinhamentos;
  for (int c = 0; c < n; ++c) {
    grade->SetColWidths(c, colunas[static_cast<size_t>(c)].Largura);
    grade->SetCells(c, 0, colunas[static_cast<size_t>(c)].Titulo);
    alinhamentos.push_back(colunas[static_cast<size_t>(c)].Alinhamento);
  }
  grade->DefaultDrawing = false;
  // The painter holds its own copy of the alignments, so later changes to the column list do not
  // reach it.
  grade->OnDrawCell = [grade, alinhamentos](TObject*, int col, int row, const TRect& r, TGridDrawState) {
    TCanvas* c = grade->Canvas();
    const bool fixa = row < grade->FixedRows() || col < grade->FixedCols();
    const bool atual = !fixa && row == grade->Row();
    c->Brush()->SetColor(fixa ? clBtnFace : atual ? clNavy : clWhite);
    c->Font()->SetColor(atual ? clWhite : clWindowText);
    c->FillRect(r);
    const QString t = grade->Cells(col, row);
    // Titles are centred like the column's other texts but for the left ones.
    const TAlinhamento a = col < static_cast<int>(alinhamentos.size()) ? alinhamentos[static_cast<size_t>(col)] : TAlinhamento::Centro;
    int x = r.Left + 2;
    // Right-aligned text ends 4 pixels before the cell edge, and left text starts 2 pixels in.
    if (a == TAlinhamento::Direita)
      x = r.Right - 4 - c->TextWidth(t);
    else if (a == TAlinhamento::Centro)
      x = r.Left + (r.Width() - c->TextWidth(t)) / 2;
    c->TextRect(r, x, r.Top + 2, t);
  };
}

void LimpaGradeNFe(TStringGrid* grade) {
  grade->SetRowCount(2);
  for (int c = 0; c < grade->ColCount(); ++c) grade->SetCells(c, 1, QString());
}
