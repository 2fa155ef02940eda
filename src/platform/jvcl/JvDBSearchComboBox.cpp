/*
 * A combo that lists one column of every visible row of its dataset and moves the dataset to the
 * row picked. rows_ holds the buffer row behind each item, in item order. The private link refills
 * the list when the dataset opens, changes or finishes editing, and reselects the current row when
 * the dataset scrolls. updating_ marks index changes made by fill and showCurrent, so only the
 * user's choices reach chosen.
 */
#include "jvcl/JvDBSearchComboBox.h"

class TJvDBSearchComboBoxLink : public TDataLink {
public:
  explicit TJvDBSearchComboBoxLink(TJvDBSearchComboBox* c) : combo_(c) {}

protected:
  void ActiveChanged() override { combo_->fill(); }
  void DataSetChanged() override { combo_->fill(); }
  void DataSetScrolled() override { combo_->showCurrent(); }
  // Changes to single fields leave the list alone.
  void RecordChanged(TField*) override {}
  void EditingChanged() override {
    if (!Editing()) combo_->fill();  // a posted row may have a new name
  }

private:
  TJvDBSearchComboBox* combo_;
};

TJvDBSearchComboBox::TJvDBSearchComboBox(TComponent* owner)
    : TComboBox(owner), link_(std::make_unique<TJvDBSearchComboBoxLink>(this)) {
  // Runs before the choice reaches OnSelect (the index changes first).
  QObject::connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (updating_) return;
    chosen(index);
  });
}

TJvDBSearchComboBox::~TJvDBSearchComboBox() { link_.reset(); }

TDataSource* TJvDBSearchComboBox::DataSource() const { return link_->DataSource(); }

void TJvDBSearchComboBox::SetDataSource(TDataSource* ds) { link_->SetDataSource(ds); }

void TJvDBSearchComboBox::SetDataField(const QString& f) {
  dataField_ = f;
  // Changing the column refills the list at once.
  fill();
}

void TJvDBSearchComboBox::fill() {
  TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
  TField* f = ds && !dataField_.isEmpty() ? ds->FindField(dataField_) : nullptr;
  updating_ = true;
  // If reading fails, updating_ is cleared before rethrowing, so later user choices are not
  // ignored.
  try {
    rows_.clear();
    Items()->Clear();
    if (f) {
      // Every row is fetched, so each one has an item.
      ds->FetchAll();
      rows_ = ds->VisibleRows();
      for (int b : rows_) {
        QString t = ds->DisplayTextAt(b, f);
        while (t.endsWith(QLatin1Char(' '))) t.chop(1);
        Items()->Add(t);
      }
    }
    ItemIndex();  // applies the list now, while the choice is not the user's
  } catch (...) {
    updating_ = false;
    throw;
  }
  updating_ = false;
  showCurrent();
}

void TJvDBSearchComboBox::showCurrent() {
  TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
  int index = -1;
  if (ds) {
    const int cur = ds->CurrentIndex();
    for (size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i] == cur) index = static_cast<int>(i);
    // The current row is missing while browsing a non-empty dataset whose visible row count
    // differs from the list. This means rows were read after the last fill, so the list is
    // refilled. Equal counts stop the refill from repeating, because fill() calls this method
    // again.
    if (index < 0 && cur >= 0 && !ds->IsEmpty() && ds->State() == TDataSetState::dsBrowse &&
        ds->VisibleRows().size() != rows_.size()) {
      fill();  // the dataset read rows the list does not have yet
      return;
    }
  }
  // An unchanged index returns early, so the typed text of an editable combo is kept.
  if (index == ItemIndex()) return;
  updating_ = true;
  SetItemIndex(index);
  // With no matching row, an editable combo also clears its text.
  if (index < 0 && isEditable()) setEditText(QString());
  updating_ = false;
}

void TJvDBSearchComboBox::chosen(int index) {
  TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
  if (!ds || index < 0 || index >= static_cast<int>(rows_.size())) return;
  // Picking the row the dataset is already on does nothing.
  if (rows_[static_cast<size_t>(index)] == ds->CurrentIndex()) return;
  try {
    ds->GotoBookmark(rows_[static_cast<size_t>(index)]);
  } catch (...) {
    // A failed move is reported and the dataset's current row is selected again.
    HandleEventException();
    showCurrent();
  }
}

void TJvDBSearchComboBox::ReopenListSource() {
  if (TDataSet* ds = link_->DataSet()) {
    ds->Close();
    ds->Open();
  }
}
