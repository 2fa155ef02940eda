// The data grid's model, headers and dataset link (see DBGridModel.h).
#include "vcl/DBGridModel.h"
#include <QEvent>
#include <algorithm>
#include "rtl/SysUtils.h"

namespace {

// Exact numbers the form gave no display of its own are shown as the rest of
// the program shows them: money (two decimals) always with its two decimals
// and thousand dots, quantities (three) with the decimals they have, so that
// whole pieces read "2". Codes without decimals are left as they are.
QString FormatoNumerico(const TField* f) {
  // An empty result leaves the dataset's display text as it is. Non-BCD fields, fields with
  // OnGetText or a DisplayFormat, and scales other than 2 and 3 all get none.
  if (f->DataType() != TFieldType::ftBCD || f->OnGetText || !f->DisplayFormat.isEmpty()) return {};
  if (f->Scale() == 2) return QStringLiteral("#,##0.00");
  if (f->Scale() == 3) return QStringLiteral("#,##0.###");
  return {};
}

}  // namespace

// --- the model: one line per shown row -----------------------------------------

TDataSet* TDBGridModel::dataSet() const {
  // Null when there is no source or it is inactive. Every model method checks for this, so an
  // inactive grid shows no lines.
  TDataSource* src = grid_->DataSource();
  if (!src || src->State() == TDataSetState::dsInactive) return nullptr;
  return src->DataSet();
}

int TDBGridModel::bufferOfLine(int line) const {
  if (insertLine_ >= 0) {
    if (line == insertLine_) return -1;
    if (line > insertLine_) --line;
  }
  return line >= 0 && line < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(line)] : -1;
}

// While inserting, the insert line is current. Otherwise the dataset's current index is searched
// in rows_, and -1 means it is not shown.
int TDBGridModel::currentLine() const {
  TDataSet* ds = dataSet();
  if (!ds) return -1;
  if (insertLine_ >= 0) return insertLine_;
  const int cur = ds->CurrentIndex();
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i] == cur) return static_cast<int>(i);
  return -1;
}

void TDBGridModel::compute(std::vector<int>& rows, int& insertLine) const {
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

void TDBGridModel::rebuild() {
  beginResetModel();
  compute(rows_, insertLine_);
  endResetModel();
}

void TDBGridModel::refreshRows() {
  // A move among the rows already shown (the common case, also in loops
  // over the dataset) changes no line.
  if (TDataSet* ds = dataSet(); ds && (!ds->Filtered() || !ds->OnFilterRecord) && ds->InsertIndex() < 0 &&
                                insertLine_ < 0 && ds->RecordCount() == static_cast<int>(rows_.size()))
    return;
  // The slow path: recompute, and return when nothing moved.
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

void TDBGridModel::lineChanged(int line) {
  if (line < 0 || line >= lines()) return;
  // The vertical header is also told, since the indicator sits on this line.
  emit dataChanged(index(line, 0), index(line, columnCount() - 1));
  emit headerDataChanged(Qt::Vertical, line, line);
}

// A change of the mark (for example browse to "I" on Edit) re-queries every header section, whose
// sizes depend on the text. A move of the current line alone only repaints, because headerData
// reads currentLine when painting.
void TDBGridModel::indicatorChanged() {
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

// "*" while inserting, "I" while editing, otherwise the browse mark.
QString TDBGridModel::indicatorMark() const {
  TDataSet* ds = dataSet();
  if (ds && ds->State() == TDataSetState::dsInsert) return QStringLiteral("*");
  if (ds && ds->State() == TDataSetState::dsEdit) return QStringLiteral("I");
  return QString(QChar(0x25B6));
}

int TDBGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(grid_->shownColumns().size());
}

// Returns empty for an out-of-range cell, a column without a field, or a line without a buffer.
// Edit text comes from the field itself for the current or inserted row, since that row's live
// value may differ from the buffer. Display text is numerically formatted, has fixed-char padding
// trimmed, and is cut to its first line without "\r": "a\r\nb" shows "a".
QString TDBGridModel::cellText(int line, int col, bool forEdit) const {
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

// -1 marks a cell that is not a check cell; the insert line and grids without OnCellCheck never
// have one.
int TDBGridModel::checkState(int line, TColumn* c) const {
  if (!grid_->OnCellCheck || isInsertLine(line) || !dataSet()) return -1;
  const int b = bufferOfLine(line);
  return b < 0 ? -1 : grid_->OnCellCheck(dataSet(), b, c);
}

QVariant TDBGridModel::data(const QModelIndex& idx, int role) const {
  if (!idx.isValid()) return {};
  const auto cols = grid_->shownColumns();
  if (idx.column() >= static_cast<int>(cols.size())) return {};
  TColumn* c = cols[static_cast<size_t>(idx.column())];
  const int marca = checkState(idx.row(), c);
  switch (role) {
    // A check cell shows no text, only its box.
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
      // The insert line and a clDefault answer keep the style's text colour.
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

QVariant TDBGridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal) {
    const auto cols = grid_->shownColumns();
    if (section < 0 || section >= static_cast<int>(cols.size())) return {};
    TColumn* c = cols[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole) {
      // Title caption first, then the field's DisplayLabel, then the bare FieldName when the
      // column has no field.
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

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& idx) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (!idx.isValid()) return f;
  const auto cols = grid_->shownColumns();
  TColumn* c = cols[static_cast<size_t>(idx.column())];
  TField* field = c->Field();
  TDataSet* ds = dataSet();
  // A cell is editable only when the grid, the column, the field and the dataset all allow
  // writing.
  if (grid_->editable() && !c->ReadOnly && field && !field->ReadOnly && ds && ds->CanModify()) f |= Qt::ItemIsEditable;
  return f;
}

bool TDBGridModel::setData(const QModelIndex& idx, const QVariant& value, int role) {
  if (role != Qt::EditRole || !idx.isValid()) return false;
  // The grid's editCell decides whether the text is accepted.
  return grid_->editCell(idx.row(), idx.column(), value.toString());
}

bool TDBGridModel::canFetchMore(const QModelIndex& parent) const {
  if (parent.isValid()) return false;
  TDataSet* ds = dataSet();
  return ds && !ds->AllFetched();
}

void TDBGridModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid()) return;
  if (TDataSet* ds = dataSet()) {
    // Qt asks for more rows when the view reaches the end. After fetching 100, refreshRows
    // normally takes its append path.
    ds->FetchRows(100);
    refreshRows();
  }
}

// --- the headers: titles and the indicator ---------------------------------------

TDBGridHeader::TDBGridHeader(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent) {
  setSectionsClickable(true);
  setHighlightSections(true);
}

QSize TDBGridHeader::sectionSizeFromContents(int logicalIndex) const {
  // Sizes are cached by header text, since the vertical header asks for every section. A sort
  // indicator bypasses the cache.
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

bool TDBGridHeader::event(QEvent* e) {
  forget(e);
  return QHeaderView::event(e);
}

bool TDBGridHeader::viewportEvent(QEvent* e) {
  forget(e);
  return QHeaderView::viewportEvent(e);
}

// A font, style or polish change alters every text's size, so both caches are emptied.
void TDBGridHeader::forget(const QEvent* e) {
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::Polish) {
    sizes_.clear();
    nullSize_.clear();
  }
}

// --- the link: the dataset's events become model updates ------------------------

void TDBGridLink::ActiveChanged() {
  // Opening or closing the dataset rebuilds the default columns before the full reset.
  grid_->makeDefaultColumns();
  changed(true);
}

// Only the current line is repainted.
void TDBGridLink::RecordChanged(TField*) { grid_->model_->lineChanged(grid_->model_->currentLine()); }

// Entering or leaving edit changes only the indicator.
void TDBGridLink::EditingChanged() { grid_->model_->indicatorChanged(); }

void TDBGridLink::changed(bool all) {
  // While the grid is navigating, the work is deferred through pendingRebuild_.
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
  // Last of all, the grid's current cell follows the dataset's row.
  grid_->syncCurrent();
}
