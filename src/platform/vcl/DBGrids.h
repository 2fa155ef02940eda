#pragma once
// The data grid: the rows of a data source's dataset, one line per row, with
// titled columns. The grid's current line is the dataset's current row both
// ways: moving in the grid moves the dataset (posting a pending edit first)
// and moving the dataset moves the grid. Rows are fetched as the grid
// scrolls down to them.
#include "ibx/DataSource.h"
#include "vcl/Controls.h"
#include <QTableView>
#include <memory>
#include <vector>

enum TDBGridOption {
  dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
  dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect
};
using TDBGridOptions = TSet<TDBGridOption>;

class TDBGrid;
class TDBGridModel;
class TDBGridLink;

class TColumnTitle {
public:
  QString Caption() const { return caption_; }
  void SetCaption(const QString& c);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);

private:
  friend class TColumn;
  friend class TDBGrid;
  TDBGrid* grid_ = nullptr;
  QString caption_;
  TAlignment alignment_ = taLeftJustify;
};

// One shown column: a field of the dataset with its title, width (pixels)
// and alignment. Without a caption the title is the field's DisplayLabel;
// without an alignment of its own numbers are right-justified.
class TColumn {
  friend class TDBGrid;

public:
  TColumn(TDBGrid* grid, int index);
  QString FieldName() const { return fieldName_; }
  void SetFieldName(const QString& name);
  TField* Field() const;
  TColumnTitle* Title() { return &title_; }
  const TColumnTitle* Title() const { return &title_; }
  int Width() const { return width_; }
  void SetWidth(int w);
  TAlignment Alignment() const;
  void SetAlignment(TAlignment a);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool ReadOnly = false;
  // Whether the cell being edited holds a figure, asked with the dataset on
  // its row; unset, a column of a numeric field does. Such a cell is typed
  // and pasted as a number edit is (CriaEditorDeFigura in Grids.h) and its
  // text reaches the field as the figure it is written as.
  std::function<bool()> Figuras;
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  int Index() const { return index_; }

private:
  friend class TDBGridColumns;
  TDBGrid* grid_;
  int index_;
  QString fieldName_;
  TColumnTitle title_;
  int width_ = 64;
  TAlignment alignment_ = taLeftJustify;
  bool alignmentSet_ = false;
  bool visible_ = true;
  TColor color_ = clDefault;
};

class TDBGridColumns {
public:
  explicit TDBGridColumns(TDBGrid* grid) : grid_(grid) {}
  TColumn* Add();
  int Count() const { return static_cast<int>(items_.size()); }
  TColumn* Items(int i) const { return items_.at(static_cast<size_t>(i)).get(); }
  TColumn* operator[](int i) const { return Items(i); }
  void Clear();

private:
  TDBGrid* grid_;
  std::vector<std::unique_ptr<TColumn>> items_;
};

using TDBGridClickEvent = std::function<void(TColumn* Column)>;

class TDBGrid : public QTableView, public TWinControl {
public:
  explicit TDBGrid(TComponent* owner);
  ~TDBGrid() override;
  QString ClassName() const override { return QStringLiteral("TDBGrid"); }

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* ds);
  TDBGridColumns* Columns() { return &columns_; }
  TDBGridOptions Options() const { return options_; }
  void SetOptions(TDBGridOptions o);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r);

  // The current column among the shown ones, and its field.
  int SelectedIndex() const;
  void SetSelectedIndex(int i);
  TField* SelectedField() const;
  // The columns shown: Columns, or every visible field when it is empty.
  int VisibleColumnCount() const;
  TField* ColumnField(int visibleIndex) const;
  // Number of lines shown (fetched rows the filter accepts, and the row
  // being inserted) and the text of a cell, for tests and pictures.
  int RowCountShown() const;
  QString CellText(int line, int visibleColumn) const;
  // The line of the dataset's current row (-1 when none).
  int CurrentLine() const;
  // Moves to a line as a click of the user does.
  void SelectLine(int line);

  // OnTitleClick receives the column whose title was clicked; OnCellClick the
  // column of a clicked cell. OnDblClick, OnKeyDown and OnKeyPress are the
  // control's own events.
  TDBGridClickEvent OnTitleClick;
  TDBGridClickEvent OnCellClick;
  // The font colour of a cell of a row (clDefault: the grid's own), asked as
  // the cell is drawn; `bufferIndex` reads the row with FieldValueAt.
  std::function<TColor(TDataSet* dataSet, int bufferIndex, TColumn* column)> OnCellFontColor;
  // A cell drawn as a check box instead of its text: 1 checked, 0 unchecked,
  // -1 the cell's own text. Asked as the cell is drawn.
  std::function<int(TDataSet* dataSet, int bufferIndex, TColumn* column)> OnCellCheck;

  // Re-reads the column settings (called when a column changes).
  void LayoutChanged();

  // Never squeezed below its heading and five rows: a list must show rows.
  QSize minimumSizeHint() const override;

protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void applyColor() override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // Moving down past the last row fetched fetches first.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
  friend class TDBGridModel;
  friend class TDBGridLink;
  friend class TColumn;
  friend class TDBGridColumns;
  void applyOptions();
  void syncCurrent();
  void userMovedTo(int line, bool fromView);
  bool editable() const;
  bool editCell(int line, int col, const QString& text);
  bool colunaDeFiguras(int col) const;
  // The first key typed into a cell's editor puts its row in edit, before
  // the editor commits (the navigator's Post follows at once).
  void editorTyped(int line);
  std::vector<TColumn*> shownColumns() const;
  void makeDefaultColumns();
  // Fetches at once the rows the visible lines need (plus one beyond), so
  // that nothing waits for the view's deferred fetch.
  void fetchVisibleRows(int beyond = 1);
  TDBGridModel* model_;
  std::unique_ptr<TDBGridLink> link_;
  TDBGridColumns columns_;
  std::vector<std::unique_ptr<TColumn>> defaultColumns_;  // every field, when Columns is empty
  bool navigating_ = false;
  bool pendingRebuild_ = false;
  bool layingOut_ = false;
  TDBGridOptions options_{dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgConfirmDelete, dgCancelOnExit};
  bool readOnly_ = false;
  bool syncing_ = false;
};
