#pragma once
// The search edit: while attached to a data source it shows the searched
// column of the current row and, as text is typed or set, moves the dataset
// to the row whose column matches (Locate with SearchOptions). Detached
// (no data source) it is a plain edit whose text is what the program sets.
#include "ibx/DataSource.h"
#include "vcl/StdCtrls.h"

class TJvDBSearchEdit : public TEdit {
public:
  explicit TJvDBSearchEdit(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TJvDBSearchEdit"); }

  TDataSource* DataSource() const { return link_.DataSource(); }
  // Attaching shows the current row's value in place of the text.
  void SetDataSource(TDataSource* ds);
  QString DataField() const { return link_.FieldName(); }
  void SetDataField(const QString& f) { link_.SetFieldName(f); }
  TLocateOptions SearchOptions = loCaseInsensitive | loPartialKey;

protected:
  void TextChanged() override;

private:
  void show();
  TFieldDataLink link_;
  bool showing_ = false;
  bool searching_ = false;
};
