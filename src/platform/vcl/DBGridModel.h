#pragma once
// The data grid's own parts, for the grid's sources only: the model (one line
// per shown row, the cells' texts and the indicator), the headers and the
// link that turns the dataset's events into model updates.
#include "vcl/DBGrids.h"
#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <vector>

class TDBGridModel : public QAbstractTableModel {
public:
  explicit TDBGridModel(TDBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

  TDataSet* dataSet() const;

  // Lines: the rows of rows_ in order, with the row being inserted at insertLine_.
  int lines() const { return static_cast<int>(rows_.size()) + (insertLine_ >= 0 ? 1 : 0); }
  int bufferOfLine(int line) const;
  bool isInsertLine(int line) const { return insertLine_ >= 0 && line == insertLine_; }
  int currentLine() const;

  void compute(std::vector<int>& rows, int& insertLine) const;
  void rebuild();
  // After the dataset fetched more rows: appends them when that is all that
  // changed, else starts over.
  void refreshRows();

  void lineChanged(int line);
  // The indicator follows the current line. A mark that only moves repaints
  // the header: a header change from the model makes the view lay out again
  // and measure every line's header, which on each move of a long list costs
  // more than the move. A mark that changes (none, browsing, editing,
  // inserting) may change the header's width and goes through the model.
  void indicatorChanged();
  QString indicatorMark() const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : lines(); }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;

  QString cellText(int line, int col, bool forEdit) const;
  int checkState(int line, TColumn* c) const;

  QVariant data(const QModelIndex& idx, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& idx) const override;
  bool setData(const QModelIndex& idx, const QVariant& value, int role) override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  std::vector<int> rows_;
  int insertLine_ = -1;

private:
  QString shownMark_;   // the mark the header was last told of
  int shownLine_ = -1;
  TDBGrid* grid_;
};

// The grid's headers measure a section by its text alone (the model gives
// them nothing else), and keep what each text measured: a header sizes itself
// from every section after each reload, and measuring one text costs as much
// as laying out a whole edit. What was measured goes when the font or the
// style changes.
class TDBGridHeader : public QHeaderView {
public:
  TDBGridHeader(Qt::Orientation o, QWidget* parent);

protected:
  QSize sectionSizeFromContents(int logicalIndex) const override;
  // The header and its viewport hear of a new font or style in either order,
  // and the first may measure again at once.
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;

private:
  void forget(const QEvent* e);
  mutable QHash<QString, QSize> sizes_, nullSize_;
};

class TDBGridLink : public TDataLink {
public:
  explicit TDBGridLink(TDBGrid* grid) : grid_(grid) {}

protected:
  void ActiveChanged() override;
  void DataSetChanged() override { changed(true); }
  void DataSetScrolled() override { changed(false); }
  void RecordChanged(TField*) override;
  void EditingChanged() override;

private:
  void changed(bool all);
  TDBGrid* grid_;
};
