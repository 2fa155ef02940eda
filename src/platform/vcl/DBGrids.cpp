// The data grid: its columns, options and layout, and the moves and edits
// between the grid's lines and the dataset's rows. The model, the headers and
// the dataset link are in DBGridModel.cpp.
#include "vcl/DBGridModel.h"
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include "vcl/Grids.h"
#include "vcl/Internal.h"
#include <QStyle>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>

// --- columns ------------------------------------------------------------------

void TColumnTitle::SetCaption(const QString& c) {
  // Each setter of a title or column stores its value and asks the grid to lay out again; a title
  // whose grid_ is null (a default column's) changes without any relayout.
  caption_ = c;
  if (grid_) grid_->LayoutChanged();
}

void TColumnTitle::SetAlignment(TAlignment a) {
  alignment_ = a;
  if (grid_) grid_->LayoutChanged();
}

// The title is given the same grid, so its own setters relay out the grid that owns the column.
TColumn::TColumn(TDBGrid* grid, int index) : grid_(grid), index_(index) { title_.grid_ = grid; }

void TColumn::SetFieldName(const QString& name) {
  fieldName_ = name;
  if (grid_) grid_->LayoutChanged();
}

// There is no field without a data source, its dataset, an active state and a field name;
// otherwise the result is whatever FindField gives for the name.
TField* TColumn::Field() const {
  TDataSource* src = grid_ ? grid_->DataSource() : nullptr;
  if (!src || !src->DataSet() || src->State() == TDataSetState::dsInactive || fieldName_.isEmpty()) return nullptr;
  return src->DataSet()->FindField(fieldName_);
}

void TColumn::SetWidth(int w) {
  width_ = w;
  if (grid_) grid_->LayoutChanged();
}

// Only after SetAlignment has been called does alignment_ count; until then a numeric field is
// right-justified and every other field, or a missing one, is left-justified.
TAlignment TColumn::Alignment() const {
  if (alignmentSet_) return alignment_;
  TField* f = Field();
  return f && f->IsNumeric() ? taRightJustify : taLeftJustify;
}

void TColumn::SetAlignment(TAlignment a) {
  alignment_ = a;
  alignmentSet_ = true;
  if (grid_) grid_->LayoutChanged();
}

void TColumn::SetVisible(bool v) {
  visible_ = v;
  if (grid_) grid_->LayoutChanged();
}

void TColumn::SetColor(TColor c) {
  color_ = c;
  if (grid_) grid_->LayoutChanged();
}

// The new column's index is the count before the push, that is, its position in items_.
TColumn* TDBGridColumns::Add() {
  items_.push_back(std::make_unique<TColumn>(grid_, Count()));
  grid_->LayoutChanged();
  return items_.back().get();
}

// Once the list is empty, makeDefaultColumns gives the grid one column per field of an active
// dataset; it runs before LayoutChanged so the layout sees those columns.
void TDBGridColumns::Clear() {
  items_.clear();
  grid_->makeDefaultColumns();
  grid_->LayoutChanged();
}

// --- the grid -----------------------------------------------------------------

namespace {
// The cell editor tells the grid of the first key typed into it; a cell of
// figures has the editor of figures.
class TDelegadoEdicao : public QStyledItemDelegate {
public:
  // digitou_ gets the view row whose editor was typed into; figuras_ is asked, per view column,
  // whether the cell holds figures.
  TDelegadoEdicao(QObject* pai, std::function<void(int)> digitou, std::function<bool(int)> figuras)
      : QStyledItemDelegate(pai), digitou_(std::move(digitou)), figuras_(std::move(figuras)) {}
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& idx) const override {
    // Only an editor that is a QLineEdit reports typing; the row is captured when the editor is
    // made, and textEdited fires for the user's edits only, not for text set by code.
    QWidget* editor = figuras_(idx.column()) ? CriaEditorDeFigura(pai) : QStyledItemDelegate::createEditor(pai, opcao, idx);
    if (auto* linha = qobject_cast<QLineEdit*>(editor)) {
      const int l = idx.row();
      QObject::connect(linha, &QLineEdit::textEdited, linha, [f = digitou_, l](const QString&) { f(l); });
    }
    return editor;
  }
  // Putting the row in edit refreshes the row: what was typed stays.
  void setEditorData(QWidget* editor, const QModelIndex& idx) const override {
    if (auto* linha = qobject_cast<QLineEdit*>(editor); linha && linha->isModified()) return;
    QStyledItemDelegate::setEditorData(editor, idx);
  }

private:
  std::function<void(int)> digitou_;
  std::function<bool(int)> figuras_;
};
}  // namespace

// The headers are swapped in before the model is set. Every line has the same fixed height, which
// fetchVisibleRows and moveCursor divide by to count the lines on a page. A click on a title or
// cell is mapped through shownColumns; a section past its end raises no event. applyOptions runs
// last, so the default options take effect at once.
TDBGrid::TDBGrid(TComponent* owner)
    : QTableView(ParentWidgetFor(owner)), TWinControl(owner, this), model_(new TDBGridModel(this)),
      link_(std::make_unique<TDBGridLink>(this)), columns_(this) {
  setHorizontalHeader(new TDBGridHeader(Qt::Horizontal, this));
  setVerticalHeader(new TDBGridHeader(Qt::Vertical, this));
  setModel(model_);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  verticalHeader()->setMinimumWidth(12);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(true);
  setWordWrap(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  QObject::connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const auto cols = shownColumns();
    if (section >= 0 && section < static_cast<int>(cols.size())) FireEvent(OnTitleClick, cols[static_cast<size_t>(section)]);
  });
  QObject::connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
    FireEvent(OnDblClick, static_cast<TObject*>(this));
  });
  QObject::connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& idx) {
    const auto cols = shownColumns();
    if (idx.isValid() && idx.column() < static_cast<int>(cols.size())) FireEvent(OnCellClick, cols[static_cast<size_t>(idx.column())]);
  });
  setItemDelegate(new TDelegadoEdicao(
      this, [this](int line) { editorTyped(line); }, [this](int col) { return colunaDeFiguras(col); }));
  applyOptions();
}

// The link goes first, so no dataset event reaches the model while the view lets go of it.
TDBGrid::~TDBGrid() {
  link_.reset();
  setModel(nullptr);
}

TDataSource* TDBGrid::DataSource() const { return link_ ? link_->DataSource() : nullptr; }

void TDBGrid::SetDataSource(TDataSource* ds) { link_->SetDataSource(ds); }

// Both setters re-apply the options, because editable() depends on the options and on readOnly_.
void TDBGrid::SetOptions(TDBGridOptions o) {
  options_ = o;
  applyOptions();
}

void TDBGrid::SetReadOnly(bool r) {
  readOnly_ = r;
  applyOptions();
}

// Row selection rules out editing: dgEditing together with dgRowSelect gives a grid that does not
// edit.
bool TDBGrid::editable() const { return options_.Contains(dgEditing) && !options_.Contains(dgRowSelect) && !readOnly_; }

// The view has a single switch for grid lines, so either dgColLines or dgRowLines draws both. With
// dgAlwaysShowSelection the inactive highlight colours copy the active ones, so the current line
// stays marked when the grid loses focus.
void TDBGrid::applyOptions() {
  horizontalHeader()->setVisible(options_.Contains(dgTitles));
  verticalHeader()->setVisible(options_.Contains(dgIndicator));
  horizontalHeader()->setSectionResizeMode(options_.Contains(dgColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
  setShowGrid(options_.Contains(dgColLines) || options_.Contains(dgRowLines));
  setSelectionBehavior(options_.Contains(dgRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  // Tab walks the cells only of a grid that edits them; a list passes it on.
  setTabKeyNavigation(options_.Contains(dgTabs) && editable());
  // Any key starts an edit; the delegate then reports that first keystroke to editorTyped.
  setEditTriggers(editable() ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
  QPalette pal = palette();
  if (options_.Contains(dgAlwaysShowSelection)) {
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  }
  setPalette(pal);
}

// The options are re-applied after the base colour so that the highlight copy is made from the new
// palette.
void TDBGrid::applyColor() {
  TWinControl::applyColor();
  applyOptions();
}

// The position in the result is the view's column number. A default column whose field cannot be
// found is still shown.
std::vector<TColumn*> TDBGrid::shownColumns() const {
  std::vector<TColumn*> out;
  if (columns_.Count() > 0) {
    for (int i = 0; i < columns_.Count(); ++i)
      if (columns_.Items(i)->Visible()) out.push_back(columns_.Items(i));
  } else {
    for (const auto& c : defaultColumns_) {
      TField* f = c->Field();
      if (!f || f->Visible) out.push_back(c.get());
    }
  }
  return out;
}

// Default widths are counted in digit widths. For a text field of Size 50 with no DisplayWidth and
// a label of 4 characters, that is min(50, 30) = 30 characters; with a digit width of 7 this gives
// 30*7+8 = 218 pixels. A non-text field without a DisplayWidth takes 10 characters, or 78 pixels.
// grid_ lets Field() reach the data source, and the title stays unlinked.
void TDBGrid::makeDefaultColumns() {
  defaultColumns_.clear();
  if (columns_.Count() > 0) return;
  TDataSource* src = DataSource();
  TDataSet* ds = src && src->State() != TDataSetState::dsInactive ? src->DataSet() : nullptr;
  if (!ds) return;
  const QFontMetrics fm(font());
  const int charWidth = fm.horizontalAdvance(QLatin1Char('0'));
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TField* f = ds->Fields(i);
    auto c = std::make_unique<TColumn>(nullptr, i);
    c->fieldName_ = f->FieldName();
    int chars = f->DisplayWidth > 0 ? f->DisplayWidth : (f->IsText() ? qMin(f->Size(), 30) : 10);
    chars = qMax(chars, static_cast<int>(f->DisplayLabel.size()));
    c->width_ = chars * charWidth + 8;
    c->grid_ = const_cast<TDBGrid*>(this);
    c->title_.grid_ = nullptr;
    defaultColumns_.push_back(std::move(c));
  }
}

// layingOut_ makes a nested call return at once. The header texts are refreshed first, and the
// model is reset only when its column count no longer matches the header's. A width is raised to
// the title's text plus twice the header margin plus 4: for a width of 64, a title measuring 80
// and a margin of 3, the result is 80 + 10 = 90.
void TDBGrid::LayoutChanged() {
  if (layingOut_) return;
  layingOut_ = true;
  if (model_->columnCount() > 0) emit model_->headerDataChanged(Qt::Horizontal, 0, model_->columnCount() - 1);
  const auto cols = shownColumns();
  if (model_->columnCount() != horizontalHeader()->count()) model_->rebuild();
  // A column is never narrower than its heading: "Dt.Quitação" stays whole.
  const QFontMetrics fm(horizontalHeader()->font());
  const int margem = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 4;
  for (size_t i = 0; i < cols.size(); ++i) {
    const QString titulo = model_->headerData(static_cast<int>(i), Qt::Horizontal, Qt::DisplayRole).toString();
    setColumnWidth(static_cast<int>(i), titulo.isEmpty() || cols[i]->Width() <= 0 ? cols[i]->Width()
                                                                       : qMax(cols[i]->Width(), fm.horizontalAdvance(titulo) + margem));
  }
  viewport()->update();
  layingOut_ = false;
}

int TDBGrid::VisibleColumnCount() const { return static_cast<int>(shownColumns().size()); }

TField* TDBGrid::ColumnField(int visibleIndex) const {
  const auto cols = shownColumns();
  if (visibleIndex < 0 || visibleIndex >= static_cast<int>(cols.size())) return nullptr;
  return cols[static_cast<size_t>(visibleIndex)]->Field();
}

// With no current cell this is column 0.
int TDBGrid::SelectedIndex() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.column() : 0;
}

// With no current line nothing moves; syncing_ keeps currentChanged from moving the dataset for
// what is only a change of column.
void TDBGrid::SetSelectedIndex(int i) {
  const int line = model_->currentLine();
  if (line < 0) return;
  syncing_ = true;
  setCurrentIndex(model_->index(line, i));
  syncing_ = false;
}

TField* TDBGrid::SelectedField() const { return ColumnField(SelectedIndex()); }

int TDBGrid::RowCountShown() const { return model_->lines(); }

QString TDBGrid::CellText(int line, int visibleColumn) const { return model_->cellText(line, visibleColumn, false); }

int TDBGrid::CurrentLine() const { return model_->currentLine(); }

// Moves the view to the dataset's current row, the opposite direction to userMovedTo. It keeps the
// current column while that is in range, else uses column 0. syncing_ stops the view's change of
// current cell from moving the dataset again.
void TDBGrid::syncCurrent() {
  const int line = model_->currentLine();
  syncing_ = true;
  if (line < 0) {
    setCurrentIndex(QModelIndex());
  } else {
    const QModelIndex cur = currentIndex();
    const int col = cur.isValid() && cur.column() < model_->columnCount() ? cur.column() : 0;
    const QModelIndex want = model_->index(line, col);
    if (want != cur) setCurrentIndex(want);
    scrollTo(want);
  }
  syncing_ = false;
  model_->indicatorChanged();
}

// Only a change of row made in the view moves the dataset; a move within the same row does not.
void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (syncing_ || !current.isValid() || current.row() == previous.row()) return;
  userMovedTo(current.row(), true);
}

void TDBGrid::SelectLine(int line) {
  if (line < 0 || line >= model_->lines()) return;
  userMovedTo(line, false);
}

void TDBGrid::userMovedTo(int line, bool fromView) {
  TDataSet* ds = model_->dataSet();
  if (!ds || model_->isInsertLine(line)) return;
  const int lineCount = model_->lines();
  const int insertLine = model_->insertLine_;
  navigating_ = true;
  try {
    if (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert) {
      ds->CheckBrowseMode();
      // A new row dropped unposted takes its line away.
      std::vector<int> rows;
      int ins;
      model_->compute(rows, ins);
      int target = line;
      if (insertLine >= 0 && static_cast<int>(rows.size()) < lineCount && line > insertLine) --target;
      line = target < static_cast<int>(rows.size()) ? target : static_cast<int>(rows.size()) - 1;
      model_->rows_ = std::move(rows);
      model_->insertLine_ = ins;
    }
    const int b = model_->bufferOfLine(line);
    if (b >= 0 && b != ds->CurrentIndex()) ds->GotoBookmark(b);
  } catch (...) {
    navigating_ = false;
    HandleEventException();
    pendingRebuild_ = true;
  }
  navigating_ = false;
  // A rebuild happens when a failure forced one or the number of lines changed. When the move came
  // from the view, it is deferred to the event loop.
  if (pendingRebuild_ || model_->lines() != lineCount) {
    pendingRebuild_ = false;
    auto rebuild = [this] {
      model_->rebuild();
      LayoutChanged();
      syncCurrent();
    };
    // Inside the view's own change of current cell the model must not be reset.
    if (fromView) QTimer::singleShot(0, this, rebuild);
    else rebuild();
    return;
  }
  // A move from the view already shows its line, so only the indicator follows; a move made in
  // code must also move the view.
  if (!fromView) syncCurrent();
  else model_->indicatorChanged();
}

// Moves the dataset to the line unless that line is the insert line, and puts the row in edit from
// browse. A cell of figures goes through TextoDaCelulaDeFigura. The result is false without a
// dataset or field, or when any step throws.
bool TDBGrid::editCell(int line, int col, const QString& text) {
  TDataSet* ds = model_->dataSet();
  TField* f = ColumnField(col);
  if (!ds || !f) return false;
  try {
    if (!model_->isInsertLine(line) && model_->bufferOfLine(line) != ds->CurrentIndex()) userMovedTo(line, false);
    if (ds->State() == TDataSetState::dsBrowse) ds->Edit();
    f->SetAsString(colunaDeFiguras(col) ? TextoDaCelulaDeFigura(text) : text);
  } catch (...) {
    HandleEventException();
    return false;
  }
  return true;
}

// A column's own Figuras wins; otherwise a numeric field counts, and a column out of range does
// not.
bool TDBGrid::colunaDeFiguras(int col) const {
  const auto cols = shownColumns();
  if (col < 0 || col >= static_cast<int>(cols.size())) return false;
  const TColumn* c = cols[static_cast<size_t>(col)];
  if (c->Figuras) return c->Figuras();
  const TField* f = c->Field();
  return f && f->IsNumeric();
}

// This only acts from browse: once the row is in edit or insert, further keys change nothing here.
void TDBGrid::editorTyped(int line) {
  TDataSet* ds = model_->dataSet();
  if (!ds || ds->State() != TDataSetState::dsBrowse) return;
  try {
    if (!model_->isInsertLine(line) && model_->bufferOfLine(line) != ds->CurrentIndex()) userMovedTo(line, false);
    ds->Edit();
  } catch (...) {
    HandleEventException();
  }
}

void TDBGrid::fetchVisibleRows(int beyond) {
  TDataSet* ds = model_->dataSet();
  if (!ds || ds->AllFetched()) return;
  const int rowHeight = qMax(1, verticalHeader()->defaultSectionSize());
  const int visible = viewport()->height() / rowHeight + 1;
  const int wanted = qMax(visible, rowAt(viewport()->height() - 1) + 1) + beyond;
  if (ds->RecordCount() < wanted) ds->FetchRows(wanted - ds->RecordCount());
}

// Nothing is fetched during userMovedTo, so the lines it counted stay put; the model is refreshed
// only when the count changed.
void TDBGrid::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  TDataSet* ds = model_->dataSet();
  if (!ds || ds->AllFetched() || navigating_) return;
  const int before = ds->RecordCount();
  fetchVisibleRows();
  if (ds->RecordCount() != before) model_->refreshRows();
}

QModelIndex TDBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  TDataSet* ds = model_->dataSet();
  const bool down = action == MoveDown || action == MovePageDown || action == MoveNext;
  if (ds && !ds->AllFetched() && (down || action == MoveEnd)) {
    const int cur = currentIndex().isValid() ? currentIndex().row() : 0;
    const int page = qMax(1, viewport()->height() / qMax(1, verticalHeader()->defaultSectionSize()));
    const int need = action == MoveDown || action == MoveNext ? cur + 2 : cur + page + 1;
    if (action == MoveEnd) ds->FetchAll();
    else if (model_->lines() < need) ds->FetchRows(need - model_->lines());
    model_->refreshRows();
  }
  return QTableView::moveCursor(action, modifiers);
}

// The order matters: fetch the rows for the visible height, add them to the model, size the
// columns, then put the view on the dataset's row.
void TDBGrid::showEvent(QShowEvent* e) {
  QTableView::showEvent(e);
  fetchVisibleRows();
  model_->refreshRows();
  LayoutChanged();
  syncCurrent();
}

// The height adds the title, kLinhasMinimasDaGrade lines, the horizontal scroll bar unless it is
// always off, and the frame on both sides; the width is the base class's.
QSize TDBGrid::minimumSizeHint() const {
  const int titulo = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
  const int linhas = vcl_internal::kLinhasMinimasDaGrade * verticalHeader()->defaultSectionSize();
  const int barra = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : horizontalScrollBar()->sizeHint().height();
  return {QTableView::minimumSizeHint().width(), titulo + linhas + barra + 2 * frameWidth()};
}
