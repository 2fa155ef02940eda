/*
 * Backs the string grid with a Qt table view. A sparse model holds the texts, and a delegate
 * paints each cell through the grid's canvas and OnDrawCell. A horizontal header paints the fixed
 * rows, which stay hidden in the table body, so they remain in view while the other rows scroll.
 * Widths, heights and fixed counts reach the view through applySizes, which the size and count
 * setters call. Moves of the current cell made in code set settingCurrent_ around setCurrentIndex,
 * so currentChanged fires neither OnSelectCell nor OnClick for them. Figure columns get a line
 * edit that routes every paste through the figure helpers.
 */
#include "vcl/Grids.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include "rtl/Currency.h"
#include "vcl/Internal.h"
#include "vcl/StdCtrls.h"
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Line edit for figure cells, frameless so it fits inside the cell. Every paste path (shortcut,
// context menu, middle click on the selection) goes through cola, and from there through
// ColaFigura with FiguraEscrita.
class TEditorFigura : public QLineEdit {
public:
  explicit TEditorFigura(QWidget* pai) : QLineEdit(pai) { setFrame(false); }

protected:
  void keyPressEvent(QKeyEvent* e) override {
    // DigitaSeparadorDoTeclado gets this method back as a callback, so a key it rewrites re-enters
    // keyPressEvent. When it answers true, nothing else runs for this key.
    if (DigitaSeparadorDoTeclado(e, [this](QKeyEvent* k) { keyPressEvent(k); })) return;
    // The paste shortcut is taken before QLineEdit sees it, so clipboard text never reaches the
    // base class's own paste.
    if (e->matches(QKeySequence::Paste)) {
      cola(QClipboard::Clipboard);
      e->accept();
      return;
    }
    QLineEdit::keyPressEvent(e);
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    MenuComColarProprio(this, e->globalPos(), [this] { cola(QClipboard::Clipboard); });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Middle click pastes the selection clipboard only if the platform has one and the release
    // lands inside the field. Any other release goes to the base class.
    if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection() &&
        rect().contains(e->position().toPoint()))
      cola(QClipboard::Selection);
    else
      QLineEdit::mouseReleaseEvent(e);
  }

private:
  void cola(QClipboard::Mode modo) { ColaFigura(this, modo, FiguraEscrita); }
};

}  // namespace

QLineEdit* CriaEditorDeFigura(QWidget* pai) { return new TEditorFigura(pai); }

// Keeps the figure FiguraEscrita reads from the text, or the text unchanged when it yields none.
QString TextoDaCelulaDeFigura(const QString& texto) { return FiguraEscrita(texto).value_or(texto); }

// Table model that stores cell texts in a hash keyed by (column, row), so only non-empty cells
// take memory. Its size, cols_ by rows_, does not depend on which cells hold text.
class TStringGridModel : public QAbstractTableModel {
public:
  explicit TStringGridModel(TStringGrid* grid) : grid_(grid) {}
  // A valid parent would be a child of a cell; the table is flat, so such a parent has zero rows
  // and columns.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }
  QVariant data(const QModelIndex& index, int role) const override {
    // Display and edit roles both give the stored text; a cell never set gives an empty QString.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return cell(index.column(), index.row());
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // Goes through setCell, so an emptied cell leaves the hash and dataChanged is emitted.
    setCell(index.column(), index.row(), value.toString());
    return true;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Fixed cells can be neither selected nor reached with the keys.
    if (index.row() < grid_->FixedRows() || index.column() < grid_->FixedCols()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable only while goEditing is in the grid's options. applyOptions refreshes the
    // model after changing them.
    if (grid_->Options().Contains(goEditing)) f |= Qt::ItemIsEditable;
    return f;
  }
  QString cell(int col, int row) const {
    auto it = cells_.constFind(key(col, row));
    return it == cells_.constEnd() ? QString() : it.value();
  }
  void setCell(int col, int row, const QString& text) {
    // An empty text erases the entry, so the hash never holds empty strings.
    if (text.isEmpty())
      cells_.remove(key(col, row));
    else
      cells_.insert(key(col, row), text);
    // A cell beyond the current size is stored, but no index exists for it, so no signal is sent.
    // It shows once resize brings it inside the table.
    if (col < cols_ && row < rows_) {
      const QModelIndex i = index(row, col);
      emit dataChanged(i, i);
    }
  }
  void resize(int cols, int rows) {
    // A full reset, not row or column inserts. Texts outside the new bounds stay in the hash and
    // reappear if the grid grows again.
    beginResetModel();
    cols_ = cols;
    rows_ = rows;
    endResetModel();
  }
  void refresh() {
    // Repaints every cell, since flags and painting depend on the fixed counts and options. An
    // empty table emits nothing.
    if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
  }

private:
  // Row in the high 32 bits, column in the low: col 3, row 2 gives (2 << 32) | 3. Each pair of
  // ints maps to its own key.
  static quint64 key(int col, int row) { return (quint64(quint32(row)) << 32) | quint32(col); }
  TStringGrid* grid_;
  // Five columns and five rows until SetColCount or SetRowCount change them.
  int cols_ = 5;
  int rows_ = 5;
  QHash<quint64, QString> cells_;
};

// Delegate that picks the figure editor for figure columns and paints cells with the grid's
// TCanvas, so OnDrawCell can draw in the class-library way.
class TStringGridDelegate : public QStyledItemDelegate {
public:
  explicit TStringGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& idx) const override {
    // Figure columns get the TEditorFigura; other columns get the delegate's default editor.
    if (grid_->ColunaDeFiguras(idx.column())) return CriaEditorDeFigura(pai);
    return QStyledItemDelegate::createEditor(pai, opcao, idx);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& idx) const override {
    auto* linha = qobject_cast<QLineEdit*>(editor);
    // Only a QLineEdit in a figure column is passed through TextoDaCelulaDeFigura before storing;
    // any other editor stores as usual.
    if (linha && grid_->ColunaDeFiguras(idx.column()))
      model->setData(idx, TextoDaCelulaDeFigura(linha->text()), Qt::EditRole);
    else
      QStyledItemDelegate::setModelData(editor, model, idx);
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int col = index.column(), row = index.row();
    // The view calls this for fixed columns, and TStringGridTitulos calls it for fixed rows, so
    // fixed cells are painted here too.
    const bool fixed = row < grid_->FixedRows() || col < grid_->FixedCols();
    TGridDrawState st;
    if (fixed) st << gdFixed;
    const bool current = grid_->currentIndex() == index;
    // Fixed cells never get gdSelected, even when a row selection covers them.
    if (!fixed && (option.state & QStyle::State_Selected)) st << gdSelected;
    // gdFocused needs both the current index and keyboard focus on the grid.
    if (current && grid_->hasFocus()) st << gdFocused;
    const TRect r(option.rect);
    TCanvas* canvas = grid_->Canvas();
    p->save();
    // The canvas draws with this painter only for the length of this call; it is set here and
    // cleared once OnDrawCell has run.
    canvas->SetPainter(p);
    canvas->Font()->SetColor(st.Contains(gdSelected) ? clHighlightText : clWindowText);
    // Fixed cells use the button face, selected cells the highlight, and the rest the window
    // colour. A handler can change these before it draws.
    canvas->Brush()->SetColor(fixed ? clBtnFace : st.Contains(gdSelected) ? clHighlight : clWindow);
    // Default painting runs when DefaultDrawing is set or when there is no handler, so a grid
    // without OnDrawCell still shows its text. The 2-pixel offset keeps the text off the cell
    // edges.
    if (grid_->DefaultDrawing || !grid_->OnDrawCell) {
      canvas->FillRect(r);
      canvas->TextOut(r.Left + 2, r.Top + 2, grid_->Cells(col, row));
    }
    // The handler runs after the default painting, so it draws over it with the same rectangle and
    // state.
    if (grid_->OnDrawCell) FireEvent(grid_->OnDrawCell, static_cast<TObject*>(grid_), col, row, r, st);
    canvas->SetPainter(nullptr);
    p->restore();
  }

private:
  TStringGrid* grid_;
};

// The fixed rows, drawn in the grid's title bar so they stay in view while
// the rows under them scroll; in the table itself they are hidden.
class TStringGridTitulos : public QHeaderView {
public:
  // Clicking and highlighting are off because this header shows fixed rows, not clickable titles.
  explicit TStringGridTitulos(TStringGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
  }
  // Height is the total of the fixed rows, so no visible fixed rows means a zero height, and
  // applySizes then hides the header.
  QSize sizeHint() const override { return {QHeaderView::sizeHint().width(), grid_->alturaFixas()}; }

protected:
  void paintSection(QPainter* p, const QRect& rect, int col) const override {
    const bool linhas = grid_->showGrid();
    // Same line colour the table view uses for its grid, so header cells match the body.
    const QColor corLinha = QColor::fromRgba(static_cast<QRgb>(grid_->style()->styleHint(QStyle::SH_Table_GridLineColor, nullptr, grid_)));
    int y = rect.top();
    // Stacks the fixed rows from the top inside each column's section, painting each cell through
    // the grid's delegate as if it sat in the table.
    for (int r = 0; r < grid_->FixedRows() && r < grid_->RowCount(); ++r) {
      const int h = grid_->RowHeights(r);
      // A negative height marks a hidden row, which takes no space.
      if (h < 0) continue;
      QStyleOptionViewItem opt;
      opt.initFrom(grid_);
      // Focus state is removed so a header cell never paints as focused.
      opt.state &= ~QStyle::State_HasFocus;
      // One pixel is kept at the right and bottom for the lines drawn below. With h = 24 the cell
      // is 23 tall and the line falls at y + 23.
      opt.rect = QRect(rect.left(), y, rect.width() - (linhas ? 1 : 0), h - (linhas ? 1 : 0));
      grid_->itemDelegate()->paint(p, opt, grid_->model()->index(r, col));
      if (linhas) {
        p->save();
        p->setPen(corLinha);
        p->drawLine(rect.left() + rect.width() - 1, y, rect.left() + rect.width() - 1, y + h - 1);
        p->drawLine(rect.left(), y + h - 1, rect.left() + rect.width() - 1, y + h - 1);
        p->restore();
      }
      y += h;
    }
  }

private:
  TStringGrid* grid_;
};

// Order matters: the model, delegate and header must exist before applySizes and applyOptions,
// which use all of them.
TStringGrid::TStringGrid(TComponent* owner) : QTableView(ParentWidgetFor(owner)), TWinControl(owner, this) {
  model_ = new TStringGridModel(this);
  setModel(model_);
  setItemDelegate(new TStringGridDelegate(this));
  setHorizontalHeader(new TStringGridTitulos(this));
  // No row header; the grid's own fixed columns stand in for it.
  verticalHeader()->hide();
  // Zero minimums keep Qt from raising small widths and heights set through ColWidths or
  // RowHeights.
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setMinimumSectionSize(0);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the grid by default; applyOptions sets it again from goTabs.
  setTabKeyNavigation(false);
  applySizes();
  applyOptions();
}

TStringGrid::~TStringGrid() {
  // The model has no QObject parent, so the grid detaches it from the view and deletes it itself.
  setModel(nullptr);
  delete model_;
}

int TStringGrid::ColCount() const { return model_->columnCount(); }
int TStringGrid::RowCount() const { return model_->rowCount(); }

void TStringGrid::SetColCount(int n) {
  // Current cell is read before the reset, which invalidates the view's indexes.
  const int row = Row(), col = Col();
  model_->resize(n, RowCount());
  applySizes();
  settingCurrent_ = true;
  // Restored with clamping: the row is at least fixedRows_, and the column lies between fixedCols_
  // and n - 1. Current column 6 with n = 4 and fixedCols_ = 1 gives column 3. The guard keeps
  // events from firing.
  setCurrentIndex(model_->index(std::max(row, fixedRows_), std::min(std::max(col, fixedCols_), n - 1)));
  settingCurrent_ = false;
}

void TStringGrid::SetRowCount(int n) {
  const int row = Row(), col = Col();
  model_->resize(ColCount(), n);
  applySizes();
  settingCurrent_ = true;
  // Same as SetColCount with the roles swapped: the row is clamped to fixedRows_..n - 1, and the
  // column only to at least fixedCols_.
  setCurrentIndex(model_->index(std::min(std::max(row, fixedRows_), n - 1), std::max(col, fixedCols_)));
  settingCurrent_ = false;
}

void TStringGrid::SetFixedCols(int n) {
  fixedCols_ = n;
  // Flags depend on the fixed counts, so every cell is refreshed. The current cell then moves off
  // a column that is now fixed.
  model_->refresh();
  if (Col() < n) SetCol(n);
}

void TStringGrid::SetFixedRows(int n) {
  fixedRows_ = n;
  // applySizes runs first, to hide rows that just became fixed and show again those that stopped
  // being fixed.
  applySizes();
  model_->refresh();
  if (Row() < n) SetRow(n);
}

QString TStringGrid::Cells(int col, int row) const { return model_->cell(col, row); }

void TStringGrid::SetCells(int col, int row, const QString& text) { model_->setCell(col, row, text); }

// Only changes which editor opens and how its text is stored; texts already in the grid stay as
// they are.
void TStringGrid::SetColunaDeFiguras(int col, bool figuras) {
  if (figuras)
    colunasDeFiguras_.insert(col);
  else
    colunasDeFiguras_.erase(col);
}

int TStringGrid::ColWidths(int col) const {
  // A stored 0 means unset, and columns past the vector also take the default. With colWidths_ {0,
  // 80} and a default of 64: column 0 gives 64, column 1 gives 80, column 5 gives 64.
  if (col < static_cast<int>(colWidths_.size()) && colWidths_[static_cast<size_t>(col)] != 0) return colWidths_[static_cast<size_t>(col)];
  return defaultColWidth_;
}

void TStringGrid::SetColWidths(int col, int width) {
  // Grows the vector with zeros, which read as the default, so setting column 5 first leaves
  // columns 0 to 4 at the default.
  if (col >= static_cast<int>(colWidths_.size())) colWidths_.resize(static_cast<size_t>(col) + 1, 0);
  colWidths_[static_cast<size_t>(col)] = width;
  applySizes();
}

int TStringGrid::RowHeights(int row) const {
  if (row < static_cast<int>(rowHeights_.size()) && rowHeights_[static_cast<size_t>(row)] != 0) return rowHeights_[static_cast<size_t>(row)];
  return defaultRowHeight_;
}

void TStringGrid::SetRowHeights(int row, int height) {
  if (row >= static_cast<int>(rowHeights_.size())) rowHeights_.resize(static_cast<size_t>(row) + 1, 0);
  rowHeights_[static_cast<size_t>(row)] = height;
  applySizes();
}

void TStringGrid::SetDefaultColWidth(int w) {
  defaultColWidth_ = w;
  applySizes();
}

void TStringGrid::SetDefaultRowHeight(int h) {
  defaultRowHeight_ = h;
  applySizes();
}

void TStringGrid::applySizes() {
  horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
  verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
  for (int c = 0; c < ColCount(); ++c) {
    const int w = ColWidths(c);
    // A negative width hides the column; only non-negative widths are applied to it.
    setColumnHidden(c, w < 0);
    if (w >= 0) setColumnWidth(c, w);
  }
  // Rows walked: those with a stored height, the fixed ones, and those fixed at the previous call,
  // all capped at RowCount. If fixedRows_ falls from 2 to 1 with no stored heights,
  // linhasNoTitulo_ = 2 makes the loop reach row 1 and show it again.
  const int ultima = std::min(RowCount(), std::max({static_cast<int>(rowHeights_.size()), fixedRows_, linhasNoTitulo_}));
  for (int r = 0; r < ultima; ++r) {
    const int h = RowHeights(r);
    // Fixed rows are hidden from the table because the header paints them.
    setRowHidden(r, h < 0 || r < fixedRows_);
    if (h >= 0) setRowHeight(r, h);
  }
  // Remembered for the next call, so rows that stop being fixed get visited and shown.
  linhasNoTitulo_ = fixedRows_;
  horizontalHeader()->setVisible(alturaFixas() > 0);
  updateGeometries();
  // Header viewport is repainted because its section height follows the fixed rows.
  horizontalHeader()->viewport()->update();
}

int TStringGrid::alturaFixas() const {
  int altura = 0;
  // Hidden (negative) rows add nothing.
  for (int r = 0; r < fixedRows_ && r < RowCount(); ++r) altura += std::max(RowHeights(r), 0);
  return altura;
}

// Without a current index, the first non-fixed row or column counts as current.
int TStringGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() : fixedRows_; }
int TStringGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : fixedCols_; }

void TStringGrid::SetRow(int row) {
  // Guarded so a move made in code fires neither OnSelectCell nor OnClick.
  settingCurrent_ = true;
  setCurrentIndex(model_->index(row, Col()));
  settingCurrent_ = false;
}

void TStringGrid::SetCol(int col) {
  settingCurrent_ = true;
  setCurrentIndex(model_->index(Row(), col));
  settingCurrent_ = false;
}

void TStringGrid::SetOptions(TGridOptions o) {
  options_ = o;
  applyOptions();
}

void TStringGrid::applyOptions() {
  // goRowSelect selects whole rows, otherwise single cells; either way only one selection at a
  // time.
  setSelectionBehavior(options_.Contains(goRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  // With goEditing, any key press, a double click or the edit key opens the editor; without it
  // nothing does.
  setEditTriggers(options_.Contains(goEditing) ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                               : QAbstractItemView::NoEditTriggers);
  // Qt draws both kinds of line together, so either line option turns on the whole grid.
  setShowGrid(options_.Contains(goVertLine) || options_.Contains(goHorzLine));
  setTabKeyNavigation(options_.Contains(goTabs));
  // The headings are dragged to widen a column only where the grid allows it.
  horizontalHeader()->setSectionResizeMode(options_.Contains(goColSizing) ? QHeaderView::Interactive : QHeaderView::Fixed);
  model_->refresh();
}

TRect TStringGrid::CellRect(int col, int row) const {
  // Non-fixed rows live in the table, and the view knows their rectangle.
  if (row >= fixedRows_) return TRect(visualRect(model_->index(row, col)));
  // A fixed cell stands in the title bar, above the table's own area.
  int y = -alturaFixas();
  // Counting starts at minus the header height. With two fixed rows of 24, row 1 gives y = -48 +
  // 24 = -24.
  for (int r = 0; r < row; ++r) y += std::max(RowHeights(r), 0);
  return TRect(QRect(columnViewportPosition(col), y, columnWidth(col), std::max(RowHeights(row), 0)));
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // Only moves made by the user are offered to OnSelectCell. If FireEvent answers false or the
  // handler clears can, the index goes back to the previous cell under the guard, so the return
  // trip fires nothing.
  if (!settingCurrent_ && current.isValid() && OnSelectCell) {
    bool can = true;
    if (!FireEvent(OnSelectCell, static_cast<TObject*>(this), current.column(), current.row(), can) || !can) {
      settingCurrent_ = true;
      setCurrentIndex(previous);
      settingCurrent_ = false;
      return;
    }
  }
  // The base call runs only once the move is accepted; OnClick then fires only for a real change
  // made by the user.
  QTableView::currentChanged(current, previous);
  if (!settingCurrent_ && current != previous) FireEvent(OnClick, static_cast<TObject*>(this));
}

void TStringGrid::applyColor() { TControl::applyColor(); }

QSize TStringGrid::minimumSizeHint() const {
  // Height is the header of fixed rows, plus kLinhasMinimasDaGrade rows of default height, plus
  // the horizontal bar unless it is always off, plus the frame on both sides.
  const int linha = verticalHeader()->defaultSectionSize();
  const int titulo = alturaFixas();
  const int barra = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : horizontalScrollBar()->sizeHint().height();
  return {QTableView::minimumSizeHint().width(), titulo + vcl_internal::kLinhasMinimasDaGrade * linha + barra + 2 * frameWidth()};
}
