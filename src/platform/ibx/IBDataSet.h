#pragma once
// An editable dataset: one select to browse, and the insert, modify, delete
// and refresh statements that write a posted row back. Those statements name
// the row's columns as parameters: ":DESCRI" is the value being written,
// ":OLD_CODIGO" the value the row had before the edit (so an update can find
// a row whose key was just changed). An update or delete that reaches no row
// raises EIBRowChanged and leaves the dataset as it was.
#include "ibx/IBQuery.h"

enum TIBGeneratorApplyEvent { gamOnNewRecord, gamOnPost, gamOnServer };

// A key drawn from a generator. With gamOnPost the value is drawn when a new
// row is posted and its key is still empty; with gamOnNewRecord when the new
// row starts; gamOnServer leaves it to a trigger.
struct TIBGeneratorField {
  QString Generator;
  QString Field;
  int IncrementBy = 1;
  TIBGeneratorApplyEvent ApplyEvent = gamOnPost;
};

// An update made at each post from what the edit changed (our own addition):
// "update <Table> set C = :C, ... where <each key> = :OLD_<key> and C is not
// distinct from :OLD_C ..." over the Columns whose value differs from the row
// as it was read. The row is written only while it still holds, in those
// columns, what this dataset read; an edit that changed nothing writes
// nothing. Keys are matched by their old values, so a key can be changed.
struct TIBChangedColumnsUpdate {
  QString Table;
  QStringList Keys;
  QStringList Columns;
};

class TIBDataSet : public TIBCustomDataSet {
public:
  explicit TIBDataSet(TComponent* owner = nullptr);
  QString ClassName() const override { return QStringLiteral("TIBDataSet"); }

  TStringList* SelectSQL() { return &selectSQL_; }
  TStringList* InsertSQL() { return &insertSQL_; }
  TStringList* ModifySQL() { return &modifySQL_; }
  TStringList* DeleteSQL() { return &deleteSQL_; }
  TStringList* RefreshSQL() { return &refreshSQL_; }
  // Parameters of the select (a parameter of the other statements that is
  // not a column takes its value from here too).
  TParams* Params();
  TParam* ParamByName(const QString& name) { return Params()->ParamByName(name); }
  void Prepare() { Params(); }

  TIBGeneratorField GeneratorField;
  // With a Table, posts of edited rows use it instead of ModifySQL.
  TIBChangedColumnsUpdate ChangedColumnsUpdate;

  // True when there is a statement to write with. Each operation still needs
  // its own statement (inserting without an insert statement fails).
  bool CanModify() const override;
  // With a refresh statement: reads the current row again from the database
  // (the other rows stay as they are). Without one: runs the select again.
  void Refresh() override;

protected:
  QString SelectSQL() const override { return selectSQL_.Text(); }
  TParams& SelectParams() override {
    Params();
    return params_;
  }
  void InternalPost(bool inserting, const Row& oldRow, Row& newRow) override;
  void InternalDelete(const Row& row) override;
  void InternalInitRecord(Row& row) override;
  void InternalBeforePost() override;

private:
  // Parameter values for a statement: columns of the new row, OLD_ columns
  // of the old row, else the select's parameters.
  TParams bind(const QString& sql, const Row& oldRow, const Row& newRow) const;
  qint64 drawGenerator() const;
  // Runs the refresh statement for a row; copies the columns it returns into
  // the row. False when it found no row.
  bool refreshRow(const Row& oldRow, Row& row);
  // The update of what changed; empty when nothing did. `columns` gets the
  // columns it sets.
  QString changedColumnsSql(const Row& oldRow, const Row& newRow, QStringList& columns) const;
  // After a write that reached no row: whether the row (by its old key) is gone.
  bool rowGone(const Row& oldRow);

  TStringList selectSQL_, insertSQL_, modifySQL_, deleteSQL_, refreshSQL_;
  TParams params_;
  bool paramsStale_ = true;
};
