/*
 * Keeps the edit and the dataset's current row in step through its field link: a data change shows
 * the row's column, and typed text locates a row, with two flags keeping each direction from
 * feeding the other.
 */
#include "jvcl/JvDBSearchEdit.h"

TJvDBSearchEdit::TJvDBSearchEdit(TComponent* owner) : TEdit(owner) {
  link_.OnDataChange = [this] { show(); };
}

void TJvDBSearchEdit::SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }

void TJvDBSearchEdit::show() {
  // The row found by this edit's own search keeps the text being typed.
  if (searching_) return;
  TField* f = link_.Field();
  if (!f) return;
  // Trailing blanks are cut before showing, so a value "ABC   " shows as "ABC".
  QString t = f->AsString();
  while (t.endsWith(QLatin1Char(' '))) t.chop(1);
  showing_ = true;
  try {
    SetText(t);
  } catch (...) {
    showing_ = false;
    throw;
  }
  showing_ = false;
}

void TJvDBSearchEdit::TextChanged() {
  if (!showing_ && !searching_) {
    TField* f = link_.Field();
    const QString t = Text();
    if (f && !t.isEmpty()) {
      searching_ = true;
      try {
        link_.DataSet()->Locate(f->FieldName(), t, SearchOptions);
      } catch (...) {
        searching_ = false;
        throw;
      }
      searching_ = false;
    }
  }
  TEdit::TextChanged();
}
