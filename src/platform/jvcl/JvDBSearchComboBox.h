#pragma once
// The search combo: lists one column of every row of a data source's dataset
// and keeps its choice on the dataset's current row. Choosing an entry moves
// the dataset to that row (before OnSelect runs); a move of the dataset
// shows the new row's entry. ItemIndex -1 (empty text) means no entry.
#include "ibx/DataSource.h"
#include "vcl/StdCtrls.h"
#include <vector>

class TJvDBSearchComboBoxLink;

class TJvDBSearchComboBox : public TComboBox {
public:
  explicit TJvDBSearchComboBox(TComponent* owner);
  ~TJvDBSearchComboBox() override;
  QString ClassName() const override { return QStringLiteral("TJvDBSearchComboBox"); }

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* ds);
  QString DataField() const { return dataField_; }
  void SetDataField(const QString& f);
  // F5: the dataset is closed and opened again, so the list shows rows
  // added meanwhile.
  void ReopenListSource() override;

private:
  friend class TJvDBSearchComboBoxLink;
  void fill();
  void showCurrent();
  void chosen(int index);
  std::unique_ptr<TJvDBSearchComboBoxLink> link_;
  QString dataField_;
  std::vector<int> rows_;  // dataset buffer position of each entry
  bool updating_ = false;
};
