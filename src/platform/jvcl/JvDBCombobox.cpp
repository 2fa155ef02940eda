/*
 * Keeps a data-bound combo and its field in step in both directions. show() looks up the field's
 * text among Values, or among Items when Values is empty, and selects it. A user's change of index
 * goes to chosen(), which starts an edit and writes the stored text. updating_ marks selections
 * made by show(), so they are not taken as choices.
 */
#include "jvcl/JvDBCombobox.h"
#include "vcl/DBCtrls.h"

TJvDBComboBox::TJvDBComboBox(TComponent* owner) : TComboBox(owner) {
  SetStyle(csDropDownList);
  fieldLink_.OnDataChange = [this] { show(); };
  values_.OnChange = [this] { show(); };
  // The index changes before the choice reaches OnChange.
  QObject::connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!updating_) chosen(index);
  });
}

QString TJvDBComboBox::Value() const {
  const int i = const_cast<TJvDBComboBox*>(this)->ItemIndex();
  if (i < 0) return {};
  // When Values is shorter than Items, an entry past its end yields "".
  if (values_.Count() > 0) return i < values_.Count() ? values_[i] : QString();
  return const_cast<TJvDBComboBox*>(this)->Items()->Strings(i);
}

void TJvDBComboBox::show() {
  int index = -1;
  if (TField* f = fieldLink_.Field(); f && !f->IsNull()) {
    QString v = f->AsString();
    while (v.endsWith(QLatin1Char(' '))) v.chop(1);
    const TStringList& keys = values_.Count() > 0 ? values_ : *Items();
    for (int i = 0; i < keys.Count() && index < 0; ++i)
      if (keys[i] == v) index = i;
  }
  updating_ = true;
  ItemIndex();  // applies pending items first
  SetItemIndex(index);
  updating_ = false;
}

void TJvDBComboBox::chosen(int index) {
  TField* f = fieldLink_.Field();
  if (!f || index < 0) return;
  // When the dataset refuses the edit, the field's own entry is selected again.
  if (!DataLinkStartEdit(fieldLink_)) {
    show();
    return;
  }
  try {
    f->SetAsString(values_.Count() > 0 ? (index < values_.Count() ? values_[index] : QString()) : Items()->Strings(index));
  } catch (...) {
    // A failed write is reported and the selection goes back to the field's value.
    HandleEventException();
    show();
  }
}

void TJvDBComboBox::showEvent(QShowEvent* e) {
  TComboBox::showEvent(e);
  show();
}
