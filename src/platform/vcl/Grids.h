#pragma once
// The string grid: a table of texts with fixed (title) rows and columns.
// Cells are addressed (column, row) as the class library does, fixed cells
// included, from 0. The fixed rows are drawn in the title bar, so they stay in
// view while the other rows scroll.
#include "vcl/Controls.h"
#include <QTableView>
#include <set>
#include <vector>

class QLineEdit;

enum TGridOption {
  goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
  goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
  goAlwaysShowEditor, goThumbTracking
};
using TGridOptions = TSet<TGridOption>;

enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateItem>;

using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

class TStringGridModel;

// The editor of a grid cell that holds a figure, taking it as the number
// edits do: the keypad's decimal key types the decimal comma whatever the
// layout sends; a pasted text goes in as the figure it is written as
// (FiguraEscrita), and one that is no figure is refused with a message.
QLineEdit* CriaEditorDeFigura(QWidget* pai);
// What a cell of figures keeps of the text typed into it: the figure in the
// edits' form ("150.00" is "150,00", "1.234,5" is "1234,5"), or the text as
// typed when it is none, for the form's check to name it.
QString TextoDaCelulaDeFigura(const QString& texto);

class TStringGrid : public QTableView, public TWinControl {
public:
  explicit TStringGrid(TComponent* owner);
  ~TStringGrid() override;
  QString ClassName() const override { return QStringLiteral("TStringGrid"); }

  int ColCount() const;
  void SetColCount(int n);
  int RowCount() const;
  void SetRowCount(int n);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int n);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int n);

  QString Cells(int col, int row) const;
  void SetCells(int col, int row, const QString& text);
  // A column whose cells hold figures: typed and pasted as into a number
  // edit (CriaEditorDeFigura, TextoDaCelulaDeFigura).
  void SetColunaDeFiguras(int col, bool figuras = true);
  bool ColunaDeFiguras(int col) const { return colunasDeFiguras_.count(col) > 0; }

  // A width of -1 hides the column.
  int ColWidths(int col) const;
  void SetColWidths(int col, int width);
  int RowHeights(int row) const;
  void SetRowHeights(int row, int height);
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int w);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int h);

  // The current cell.
  int Row() const;
  void SetRow(int row);
  int Col() const;
  void SetCol(int col);

  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions o);
  // With DefaultDrawing the grid paints a cell before OnDrawCell; without it
  // OnDrawCell paints everything.
  bool DefaultDrawing = true;
  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  // Valid inside OnDrawCell.
  TCanvas* Canvas() { return &canvas_; }
  TRect CellRect(int col, int row) const;

  // Never squeezed below its heading and five rows: a list must show rows.
  QSize minimumSizeHint() const override;

protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void applyColor() override;

private:
  friend class TStringGridDelegate;
  friend class TStringGridTitulos;
  int alturaFixas() const;
  void applyOptions();
  void applySizes();
  TStringGridModel* model_;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  std::set<int> colunasDeFiguras_;
  TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  TCanvas canvas_;
  bool settingCurrent_ = false;
  int linhasNoTitulo_ = 0;  // the rows last hidden from the table as fixed
};
