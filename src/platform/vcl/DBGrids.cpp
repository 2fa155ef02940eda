#include "vcl/DBGrids.h"
#include <QAbstractTableModel>
#include <QEvent>
#include <QHash>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMetaObject>
#include <QStyle>
#include <QTimer>
#include "rtl/SysUtils.h"
#include <cmath>

namespace {

// Exact numbers the form gave no display of its own are shown as the rest of
// the program shows them: money (two decimals) always with its two decimals
// and thousand dots, quantities (three) with the decimals they have, so that
// whole pieces read "2". Codes without decimals are left as they are.
QString FormatoNumerico(const TField* f) {
  if (f->DataType() != TFieldType::ftBCD || f->OnGetText || !f->DisplayFormat.isEmpty()) return {};
  if (f->Scale() == 2) return QStringLiteral("#,##0.00");
  if (f->Scale() == 3) return QStringLiteral("#,##0.###");
  return {};
}

}  // namespace

// --- the model: one line per shown row -----------------------------------------

class TDBGridModel : public QAbstractTableModel {
public:
  explicit TDBGridModel(TDBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

  TDataSet* dataSet() const {
    TDataSource* src = grid_->DataSource();
    if (!src || src->State() == TDataSetState::dsInactive) return nullptr;
    return src->DataSet();
  }

  // Lines: the rows of rows_ in order, with the row being inserted at insertLine_.
  int lines() const { return static_cast<int>(rows_.size()) + (insertLine_ >= 0 ? 1 : 0); }
  int bufferOfLine(int line) const {
    if (insertLine_ >= 0) {
      if (line == insertLine_) return -1;
      if (line > insertLine_) --line;
    }
    return line >= 0 && line < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(line)] : -1;
  }
  bool isInsertLine(int line) const { return insertLine_ >= 0 && line == insertLine_; }
  int currentLine() const {
    TDataSet* ds = dataSet();
    if (!ds) return -1;
    if (insertLine_ >= 0) return insertLine_;
    const int cur = ds->CurrentIndex();
    for (size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i] == cur) return static_cast<int>(i);
    return -1;
  }

  void compute(std::vector<int>& rows, int& insertLine) const {
    rows.clear();
    insertLine = -1;
    TDataSet* ds = dataSet();
    if (!ds) return;
    rows = ds->VisibleRows();
    const int ins = ds->InsertIndex();
    if (ins >= 0) {
      insertLine = static_cast<int>(rows.size());
      for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] >= ins) {
          insertLine = static_cast<int>(i);
          break;
        }
    }
  }

  void rebuild() {
    beginResetModel();
    compute(rows_, insertLine_);
    endResetModel();
  }

  // After the dataset fetched more rows: appends them when that is all that
  // changed, else starts over.
  void refreshRows() {
    // A move among the rows already shown (the common case, also in loops
    // over the dataset) changes no line.
    if (TDataSet* ds = dataSet(); ds && (!ds->Filtered() || !ds->OnFilterRecord) && ds->InsertIndex() < 0 &&
                                  insertLine_ < 0 && ds->RecordCount() == static_cast<int>(rows_.size()))
      return;
    std::vector<int> rows;
    int ins;
    compute(rows, ins);
    if (rows == rows_ && ins == insertLine_) return;
    const bool appended = ins < 0 && insertLine_ < 0 && rows.size() > rows_.size() &&
                          std::equal(rows_.begin(), rows_.end(), rows.begin());
    if (!appended) {
      beginResetModel();
      rows_ = std::move(rows);
      insertLine_ = ins;
      endResetModel();
      return;
    }
    beginInsertRows(QModelIndex(), static_cast<int>(rows_.size()), static_cast<int>(rows.size()) - 1);
    rows_ = std::move(rows);
    endInsertRows();
  }

  void lineChanged(int line) {
    if (line < 0 || line >= lines()) return;
    emit dataChanged(index(line, 0), index(line, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, line, line);
  }
  // The indicator follows the current line. A mark that only moves repaints
  // the header: a header change from the model makes the view lay out again
  // and measure every line's header, which on each move of a long list costs
  // more than the move. A mark that changes (none, browsing, editing,
  // inserting) may change the header's width and goes through the model.
  void indicatorChanged() {
    const int line = currentLine();
    const QString mark = line >= 0 ? indicatorMark() : QString();
    if (mark != shownMark_) {
      shownMark_ = mark;
      if (lines() > 0) emit headerDataChanged(Qt::Vertical, 0, lines() - 1);
    } else if (line != shownLine_) {
      grid_->verticalHeader()->viewport()->update();
    }
    shownLine_ = line;
  }
  QString indicatorMark() const {
    TDataSet* ds = dataSet();
    if (ds && ds->State() == TDataSetState::dsInsert) return QStringLiteral("*");
    if (ds && ds->State() == TDataSetState::dsEdit) return QStringLiteral("I");
    return QString(QChar(0x25B6));
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : lines(); }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(grid_->shownColumns().size());
  }

  QString cellText(int line, int col, bool forEdit) const {
    TDataSet* ds = dataSet();
    const auto cols = grid_->shownColumns();
    if (!ds || col < 0 || col >= static_cast<int>(cols.size()) || line < 0 || line >= lines()) return {};
    TField* f = cols[static_cast<size_t>(col)]->Field();
    if (!f) return {};
    const int b = isInsertLine(line) ? -1 : bufferOfLine(line);
    if (!isInsertLine(line) && b < 0) return {};
    if (forEdit) return ds->FieldValueAt(b, f).isNull() ? QString() : (b == ds->CurrentIndex() || b < 0 ? f->EditText() : ds->DisplayTextAt(b, f));
    QString t = ds->DisplayTextAt(b, f);
    if (const QString formato = FormatoNumerico(f); !formato.isEmpty()) {
      const QVariant v = ds->FieldValueAt(b, f);
      if (!v.isNull()) t = FormatFloat(formato, v.toDouble());
    }
    if (f->DataType() == TFieldType::ftFixedChar)
      while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    if (f->DataType() == TFieldType::ftMemo || t.contains(QLatin1Char('\n'))) t = t.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    return t;
  }

  int checkState(int line, TColumn* c) const {
    if (!grid_->OnCellCheck || isInsertLine(line) || !dataSet()) return -1;
    const int b = bufferOfLine(line);
    return b < 0 ? -1 : grid_->OnCellCheck(dataSet(), b, c);
  }

  QVariant data(const QModelIndex& idx, int role) const override {
    if (!idx.isValid()) return {};
    const auto cols = grid_->shownColumns();
    if (idx.column() >= static_cast<int>(cols.size())) return {};
    TColumn* c = cols[static_cast<size_t>(idx.column())];
    const int marca = checkState(idx.row(), c);
    switch (role) {
      case Qt::DisplayRole: return marca >= 0 ? QVariant(QString()) : QVariant(cellText(idx.row(), idx.column(), false));
      case Qt::CheckStateRole:
        if (marca < 0) return {};
        return marca ? Qt::Checked : Qt::Unchecked;
      case Qt::EditRole: return cellText(idx.row(), idx.column(), true);
      case Qt::TextAlignmentRole: {
        const TAlignment a = c->Alignment();
        const int h = a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
        return QVariant(h | Qt::AlignVCenter);
      }
      case Qt::BackgroundRole:
        if (c->Color() != clDefault) return ColorToQColor(c->Color());
        return {};
      case Qt::ForegroundRole: {
        if (!grid_->OnCellFontColor || isInsertLine(idx.row())) return {};
        const int b = bufferOfLine(idx.row());
        if (b < 0 || !dataSet()) return {};
        const TColor cor = grid_->OnCellFontColor(dataSet(), b, c);
        if (cor != clDefault) return ColorToQColor(cor);
        return {};
      }
      default: return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal) {
      const auto cols = grid_->shownColumns();
      if (section < 0 || section >= static_cast<int>(cols.size())) return {};
      TColumn* c = cols[static_cast<size_t>(section)];
      if (role == Qt::DisplayRole) {
        if (!c->Title()->Caption().isEmpty()) return c->Title()->Caption();
        TField* f = c->Field();
        return f ? f->DisplayLabel : c->FieldName();
      }
      if (role == Qt::TextAlignmentRole) {
        const TAlignment a = c->Title()->Alignment();
        return QVariant((a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
      }
      return {};
    }
    if (role != Qt::DisplayRole) return {};
    // The indicator: the current row, and whether it is being edited or inserted.
    if (section != currentLine()) return QString();
    return indicatorMark();
  }

  Qt::ItemFlags flags(const QModelIndex& idx) const override {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!idx.isValid()) return f;
    const auto cols = grid_->shownColumns();
    TColumn* c = cols[static_cast<size_t>(idx.column())];
    TField* field = c->Field();
    TDataSet* ds = dataSet();
    if (grid_->editable() && !c->ReadOnly && field && !field->ReadOnly && ds && ds->CanModify()) f |= Qt::ItemIsEditable;
    return f;
  }

  bool setData(const QModelIndex& idx, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !idx.isValid()) return false;
    return grid_->editCell(idx.row(), idx.column(), value.toString());
  }

  bool canFetchMore(const QModelIndex& parent) const override {
    if (parent.isValid()) return false;
    TDataSet* ds = dataSet();
    return ds && !ds->AllFetched();
  }
  void fetchMore(const QModelIndex& parent) override {
    if (parent.isValid()) return;
    if (TDataSet* ds = dataSet()) {
      ds->FetchRows(100);
      refreshRows();
    }
  }

  std::vector<int> rows_;
  int insertLine_ = -1;

private:
  QString shownMark_;   // the mark the header was last told of
  int shownLine_ = -1;
  TDBGrid* grid_;
};

// --- the headers: titles and the indicator ---------------------------------------

// The grid's headers measure a section by its text alone (the model gives
// them nothing else), and keep what each text measured: a header sizes itself
// from every section after each reload, and measuring one text costs as much
// as laying out a whole edit. What was measured goes when the font or the
// style changes.
class TDBGridHeader : public QHeaderView {
public:
  TDBGridHeader(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
  }

protected:
  QSize sectionSizeFromContents(int logicalIndex) const override {
    if (!model() || isSortIndicatorShown()) return QHeaderView::sectionSizeFromContents(logicalIndex);
    ensurePolished();
    const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    // A null text leaves out the margin an empty one has.
    auto& sizes = text.isNull() ? nullSize_ : sizes_;
    const auto found = sizes.constFind(text);
    if (found != sizes.constEnd()) return *found;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    sizes.insert(text, size);
    return size;
  }
  // The header and its viewport hear of a new font or style in either order,
  // and the first may measure again at once.
  bool event(QEvent* e) override {
    forget(e);
    return QHeaderView::event(e);
  }
  bool viewportEvent(QEvent* e) override {
    forget(e);
    return QHeaderView::viewportEvent(e);
  }

private:
  void forget(const QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::Polish) {
      sizes_.clear();
      nullSize_.clear();
    }
  }
  mutable QHash<QString, QSize> sizes_, nullSize_;
};

// --- the link: the dataset's events become model updates ------------------------

class TDBGridLink : public TDataLink {
public:
  explicit TDBGridLink(TDBGrid* grid) : grid_(grid) {}

protected:
  void ActiveChanged() override {
    grid_->makeDefaultColumns();
    changed(true);
  }
  void DataSetChanged() override { changed(true); }
  void DataSetScrolled() override { changed(false); }
  void RecordChanged(TField*) override { grid_->model_->lineChanged(grid_->model_->currentLine()); }
  void EditingChanged() override { grid_->model_->indicatorChanged(); }

private:
  void changed(bool all) {
    if (grid_->navigating_) {
      grid_->pendingRebuild_ = true;
      return;
    }
    if (all) {
      grid_->fetchVisibleRows();
      grid_->model_->rebuild();
      grid_->LayoutChanged();
    } else {
      grid_->model_->refreshRows();
      grid_->model_->indicatorChanged();
    }
    grid_->syncCurrent();
  }
  TDBGrid* grid_;
};

// --- columns ------------------------------------------------------------------

void TColumnTitle::SetCaption(const QString& c) {
  caption_ = c;
  if (grid_) grid_->LayoutChanged();
}

void TColumnTitle::SetAlignment(TAlignment a) {
  alignment_ = a;
  if (grid_) grid_->LayoutChanged();
}

TColumn::TColumn(TDBGrid* grid, int index) : grid_(grid), index_(index) { title_.grid_ = grid; }

void TColumn::SetFieldName(const QString& name) {
  fieldName_ = name;
  if (grid_) grid_->LayoutChanged();
}

TField* TColumn::Field() const {
  TDataSource* src = grid_ ? grid_->DataSource() : nullptr;
  if (!src || !src->DataSet() || src->State() == TDataSetState::dsInactive || fieldName_.isEmpty()) return nullptr;
  return src->DataSet()->FindField(fieldName_);
}

void TColumn::SetWidth(int w) {
  width_ = w;
  if (grid_) grid_->LayoutChanged();
}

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

TColumn* TDBGridColumns::Add() {
  items_.push_back(std::make_unique<TColumn>(grid_, Count()));
  grid_->LayoutChanged();
  return items_.back().get();
}

void TDBGridColumns::Clear() {
  items_.clear();
  grid_->makeDefaultColumns();
  grid_->LayoutChanged();
}

// --- the grid -----------------------------------------------------------------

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
  applyOptions();
}

TDBGrid::~TDBGrid() {
  link_.reset();
  setModel(nullptr);
}

TDataSource* TDBGrid::DataSource() const { return link_ ? link_->DataSource() : nullptr; }

void TDBGrid::SetDataSource(TDataSource* ds) { link_->SetDataSource(ds); }

void TDBGrid::SetOptions(TDBGridOptions o) {
  options_ = o;
  applyOptions();
}

void TDBGrid::SetReadOnly(bool r) {
  readOnly_ = r;
  applyOptions();
}

bool TDBGrid::editable() const { return options_.Contains(dgEditing) && !options_.Contains(dgRowSelect) && !readOnly_; }

void TDBGrid::applyOptions() {
  horizontalHeader()->setVisible(options_.Contains(dgTitles));
  verticalHeader()->setVisible(options_.Contains(dgIndicator));
  horizontalHeader()->setSectionResizeMode(options_.Contains(dgColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
  setShowGrid(options_.Contains(dgColLines) || options_.Contains(dgRowLines));
  setSelectionBehavior(options_.Contains(dgRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  // Tab walks the cells only of a grid that edits them; a list passes it on.
  setTabKeyNavigation(options_.Contains(dgTabs) && editable());
  setEditTriggers(editable() ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
  QPalette pal = palette();
  if (options_.Contains(dgAlwaysShowSelection)) {
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  }
  setPalette(pal);
}

void TDBGrid::applyColor() {
  TWinControl::applyColor();
  applyOptions();
}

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

int TDBGrid::SelectedIndex() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.column() : 0;
}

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
  if (!fromView) syncCurrent();
  else model_->indicatorChanged();
}

bool TDBGrid::editCell(int line, int col, const QString& text) {
  TDataSet* ds = model_->dataSet();
  TField* f = ColumnField(col);
  if (!ds || !f) return false;
  try {
    if (!model_->isInsertLine(line) && model_->bufferOfLine(line) != ds->CurrentIndex()) userMovedTo(line, false);
    if (ds->State() == TDataSetState::dsBrowse) ds->Edit();
    f->SetAsString(text);
  } catch (...) {
    HandleEventException();
    return false;
  }
  return true;
}

void TDBGrid::fetchVisibleRows(int beyond) {
  TDataSet* ds = model_->dataSet();
  if (!ds || ds->AllFetched()) return;
  const int rowHeight = qMax(1, verticalHeader()->defaultSectionSize());
  const int visible = viewport()->height() / rowHeight + 1;
  const int wanted = qMax(visible, rowAt(viewport()->height() - 1) + 1) + beyond;
  if (ds->RecordCount() < wanted) ds->FetchRows(wanted - ds->RecordCount());
}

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

void TDBGrid::showEvent(QShowEvent* e) {
  QTableView::showEvent(e);
  fetchVisibleRows();
  model_->refreshRows();
  LayoutChanged();
  syncCurrent();
}
