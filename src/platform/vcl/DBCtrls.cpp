/*
 * Implements the data-aware controls. Each control's field data link calls back on a data change,
 * which shows the field's value, and on a record update, which stores the control's text into the
 * field. The controls' key, focus and show events drive the link in return. A key that would
 * change the text first goes through DataLinkStartEdit, which either puts the dataset into edit or
 * refuses the key. A text change made outside of showing marks the link modified, and leaving the
 * control runs UpdateRecord. TEditFieldBinding holds this sequence for TDBEdit, while TDBMemo and
 * TDBCheckBox repeat it with their own showing_ flags.
 */
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include <QKeyEvent>
#include <QKeySequence>

// The question the navigator's Delete button asks when ConfirmDelete is set.
const QString SDeleteRecordQuestion = QStringLiteral("Excluir registro?");

namespace {

// Only ftFixedChar values lose their trailing blanks, so a padded "ab   " shows as "ab". Every
// other type comes back unchanged, trailing spaces included.
QString fieldTextForEdit(TField* f, const QString& text) {
  // CHAR columns come padded; an edit shows what was typed.
  if (f->DataType() == TFieldType::ftFixedChar) {
    QString t = text;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t;
  }
  return text;
}

}  // namespace

// The checks run in order. No data source means an unbound control, which types freely. A missing
// field or a link that cannot modify refuses the key. A link already editing accepts without
// calling Edit again.
bool DataLinkStartEdit(TFieldDataLink& link) {
  if (!link.DataSource()) return true;  // not bound: a plain control
  if (!link.Field() || !link.CanModify()) return false;
  if (link.Editing()) return true;
  // Edit can raise from the dataset's BeforeEdit. Catching it here keeps the exception out of the
  // Qt key event and turns it into a refused key.
  try {
    return link.Edit();
  } catch (...) {
    HandleEventException();  // an abort in BeforeEdit refuses silently
    return false;
  }
}

namespace {
bool startEdit(TFieldDataLink& link) { return DataLinkStartEdit(link); }
}  // namespace

// --- TEditFieldBinding ------------------------------------------------------

TEditFieldBinding::TEditFieldBinding(TWinControl* control, TFieldDataLink& link) : Link(link), control_(control) {
  // OnUpdateData runs when the link writes its record, and it calls Store only when both a field
  // and a Store function exist.
  Link.OnDataChange = [this] { Refresh(); };
  Link.OnUpdateData = [this] {
    if (TField* f = Link.Field(); f && Store) Store(f);
  };
}

// showing_ is held while Show runs, so that the text changes Show makes are not taken by Changed
// as typing. The catch clears it before rethrowing; otherwise every later change by the user would
// be ignored.
void TEditFieldBinding::Refresh() {
  if (!Show) return;
  showing_ = true;
  try {
    // The focus state lets Show choose between edit text and display text.
    Show(Link.Field(), control_->Focused());
  } catch (...) {
    showing_ = false;
    throw;
  }
  showing_ = false;
}

bool TEditFieldBinding::CanType() { return startEdit(Link); }

void TEditFieldBinding::Changed() {
  // Only a change made while the row is being edited is written back; any
  // other is replaced by the field's value at the next data change.
  if (showing_ || !Link.Editing()) return;
  // Marks the link as holding a change of the control's text, which the next record update hands
  // to Store.
  Link.Modified();
}

// When no typed change is pending, the field is shown again on entry, so that a focused control
// can switch to the field's edit text.
void TEditFieldBinding::Enter() {
  if (!Link.IsModified()) Refresh();
}

// UpdateRecord writes the pending text into the field. If that raises, the error is shown and the
// focus is put back without a refresh, so the typed text stays for correction.
void TEditFieldBinding::Exit() {
  try {
    Link.UpdateRecord();
  } catch (...) {
    HandleEventException();
    control_->SetFocus();
    return;
  }
  if (!Link.IsModified()) Refresh();
}

// Editing shortcuts and Backspace/Delete always count as changing the text. Other keys held with
// Ctrl or Alt never do. Any remaining key counts when its text starts with a printable character,
// so Tab ("\t"), Enter ("\r") and arrows (no text) pass without starting an edit.
bool TEditFieldBinding::KeyChangesText(const QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo) ||
      e->matches(QKeySequence::Redo) || e->matches(QKeySequence::DeleteEndOfWord) ||
      e->matches(QKeySequence::DeleteStartOfWord))
    return true;
  if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) return true;
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const QString t = e->text();
  return !t.isEmpty() && t.at(0).isPrint();
}

// --- TDBEdit ------------------------------------------------------------------

TDBEdit::TDBEdit(TComponent* owner) : TMaskEdit(owner), binding_(this, fieldLink_) {
  binding_.Show = [this](TField* f, bool focused) {
    if (!f) {
      if (!EditMask().isEmpty()) SetEditMask(QString());
      SetText(QString());
      return;
    }
    const QString mask = MaskFor(f);
    // The mask is set only when it differs from the current one.
    if (mask != EditMask()) SetEditMask(mask);
    SetAlignment(f->IsNumeric() ? taRightJustify : taLeftJustify);
    // MaxLength follows the field size only for unmasked, non-memo text fields whose size is
    // positive.
    if (mask.isEmpty() && f->IsText() && f->DataType() != TFieldType::ftMemo && f->Size() > 0) SetMaxLength(f->Size());
    // A masked field gets AsString. An unmasked one gets EditText only while it is focused and
    // writable, and DisplayText otherwise.
    QString t;
    if (!mask.isEmpty()) t = f->AsString();
    else if (focused && binding_.Link.CanModify()) t = f->EditText();
    else t = f->DisplayText();
    SetText(fieldTextForEdit(f, t));
  };
  binding_.Store = [this](TField* f) { f->SetAsString(Text()); };
}

QString TDBEdit::MaskFor(TField* field) const { return field->EditMask; }

// The binding records the change before the base class handles it.
void TDBEdit::TextChanged() {
  binding_.Changed();
  TMaskEdit::TextChanged();
}

void TDBEdit::keyPressEvent(QKeyEvent* e) {
  const TField* campo = Field();
  const bool numero = campo && (campo->DataType() == TFieldType::ftBCD || campo->DataType() == TFieldType::ftFloat);
  // For ftBCD and ftFloat fields, the key is first offered to DigitaSeparadorDoTeclado along with
  // a callback into this same method. A true result means the key has been dealt with.
  if (numero && DigitaSeparadorDoTeclado(e, [this](QKeyEvent* k) { keyPressEvent(k); })) return;
  // A key that would change the text of a writable edit must first start the dataset edit. When it
  // is refused, the event is accepted and dropped, so it neither types nor reaches the parent
  // widget.
  if (!ReadOnly() && TEditFieldBinding::KeyChangesText(e) && !binding_.CanType()) {
    e->accept();
    return;
  }
  TMaskEdit::keyPressEvent(e);
}

void TDBEdit::focusInEvent(QFocusEvent* e) {
  TMaskEdit::focusInEvent(e);
  binding_.Enter();
}

void TDBEdit::focusOutEvent(QFocusEvent* e) {
  TMaskEdit::focusOutEvent(e);
  binding_.Exit();
}

void TDBEdit::showEvent(QShowEvent* e) {
  TMaskEdit::showEvent(e);
  // Skipped while a typed change is pending, which a refresh would overwrite.
  if (!binding_.Link.IsModified()) binding_.Refresh();
}

// --- TDBMemo ------------------------------------------------------------------

TDBMemo::TDBMemo(TComponent* owner) : TMemo(owner) {
  fieldLink_.OnDataChange = [this] { show(); };
  // The memo's "\n" line breaks are stored as "\r\n", so "a\nb" becomes "a\r\nb". show() puts
  // AsString back without converting.
  fieldLink_.OnUpdateData = [this] {
    if (TField* f = fieldLink_.Field()) f->SetAsString(toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
  };
  QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // Only changes made while editing mark the link; the text set by show() is ignored through
    // showing_.
    if (!showing_ && fieldLink_.Editing()) fieldLink_.Modified();
  });
}

void TDBMemo::show() {
  showing_ = true;
  TField* f = fieldLink_.Field();
  SetText(f ? f->AsString() : QString());
  showing_ = false;
}

void TDBMemo::keyPressEvent(QKeyEvent* e) {
  if (!ReadOnly() && TEditFieldBinding::KeyChangesText(e) && !startEdit(fieldLink_)) {
    e->accept();
    return;
  }
  TMemo::keyPressEvent(e);
}

// On a failed write, the error is shown and the focus returns, as in the edit binding, but no
// refresh follows in either case.
void TDBMemo::focusOutEvent(QFocusEvent* e) {
  TMemo::focusOutEvent(e);
  try {
    fieldLink_.UpdateRecord();
  } catch (...) {
    HandleEventException();
    SetFocus();
  }
}

// --- TDBCheckBox --------------------------------------------------------------

TDBCheckBox::TDBCheckBox(TComponent* owner) : TCheckBox(owner) {
  fieldLink_.OnDataChange = [this] { show(); };
  fieldLink_.OnUpdateData = [this] { store(); };
  // A change made while the row is being edited goes into the field at once
  // (two boxes on one column stay in step).
  QObject::connect(this, &QAbstractButton::toggled, this, [this](bool) {
    // Ignores SetChecked from show(), toggles while the dataset is browsing, and a missing field.
    if (showing_ || !fieldLink_.Editing() || !fieldLink_.Field()) return;
    fieldLink_.Modified();
    // UpdateRecord runs right after Modified so the field holds the new value at once. Its
    // exceptions are shown rather than raised out of the toggled signal.
    try {
      fieldLink_.UpdateRecord();
    } catch (...) {
      HandleEventException();
    }
  });
}

// A null or missing field shows unchecked. A boolean field uses AsBoolean. Any other field
// compares its trimmed text with each ';'-separated part of ValueChecked, ignoring case: with
// "Y;Yes", a field holding " yes " checks the box.
void TDBCheckBox::show() {
  showing_ = true;
  bool on = false;
  if (TField* f = fieldLink_.Field(); f && !f->IsNull()) {
    if (f->DataType() == TFieldType::ftBoolean) {
      on = f->AsBoolean();
    } else {
      const QString v = f->AsString().trimmed();
      for (const QString& c : ValueChecked.split(QLatin1Char(';')))
        if (v.compare(c.trimmed(), Qt::CaseInsensitive) == 0) on = true;
    }
  }
  SetChecked(on);
  showing_ = false;
}

void TDBCheckBox::store() {
  TField* f = fieldLink_.Field();
  if (!f) return;
  // Non-boolean fields get the first ';'-part of the chosen value, so "Y;Yes" writes "Y".
  if (f->DataType() == TFieldType::ftBoolean) f->SetValue(Checked());
  else f->SetAsString((Checked() ? ValueChecked : ValueUnchecked).section(QLatin1Char(';'), 0, 0));
}

bool TDBCheckBox::userToggle() { return ReadOnly() ? false : startEdit(fieldLink_); }

// Qt calls this on a click; returning without the base call leaves the check state as it was.
void TDBCheckBox::nextCheckState() {
  if (!userToggle()) return;
  TCheckBox::nextCheckState();
}

void TDBCheckBox::Toggle() {
  if (!userToggle()) return;
  // SetChecked raises toggled, whose handler writes the field.
  SetChecked(!Checked());
}

// --- TDBText ------------------------------------------------------------------

TDBText::TDBText(TComponent* owner) : TLabel(owner) {
  fieldLink_.OnDataChange = [this] { show(); };
}

void TDBText::show() {
  TField* f = fieldLink_.Field();
  SetText(f ? f->DisplayText() : QString());
}

// The label is refreshed from the field each time it is shown.
void TDBText::showEvent(QShowEvent* e) {
  TLabel::showEvent(e);
  show();
}

// --- the navigator's data link ------------------------------------------------

namespace {

// Receives the dataset notifications through TDataLink and answers the navigator through
// TNavigatorDataLink.
class TDBNavigatorLink : public TNavigatorDataLink, public TDataLink {
public:
  explicit TDBNavigatorLink(TDBNavigator* nav) : nav_(nav) {}

  void Execute(TNavigateBtn b) override {
    TDataSet* ds = DataSet();
    // Without a dataset, or with an inactive one, no button acts.
    if (!ds || !Active()) return;
    switch (b) {
      case nbFirst: ds->First(); break;
      case nbPrior: ds->Prior(); break;
      case nbNext: ds->Next(); break;
      case nbLast: ds->Last(); break;
      case nbInsert: ds->Insert(); break;
      case nbDelete:
        // Only a Cancel answer stops the delete; when ConfirmDelete is off, no question is asked.
        if (!nav_->ConfirmDelete ||
            MessageBox(SDeleteRecordQuestion, QStringLiteral("Confirmação"), MB_OKCANCEL + MB_ICONQUESTION) != IDCANCEL)
          ds->Delete();
        break;
      case nbEdit: ds->Edit(); break;
      case nbPost: ds->Post(); break;
      case nbCancel: ds->Cancel(); break;
      case nbRefresh: ds->Refresh(); break;
    }
  }

  bool ButtonEnabled(TNavigateBtn b) const override {
    TDataSet* ds = DataSet();
    if (!ds || !Active()) return false;
    const bool canModify = ds->CanModify();
    switch (b) {
      case nbFirst:
      case nbPrior: return !ds->Bof();
      case nbNext:
      case nbLast: return !ds->Eof();
      case nbInsert: return canModify;
      case nbDelete: return canModify && !ds->IsEmpty();
      // Edit is enabled while the link is not editing; Post and Cancel only while it is.
      case nbEdit: return canModify && !Editing();
      case nbPost:
      case nbCancel: return canModify && Editing();
      case nbRefresh: return true;
    }
    // Reached only by a value outside the listed buttons.
    return false;
  }

protected:
  // Each dataset notification recomputes every button's state.
  void ActiveChanged() override { nav_->UpdateButtons(); }
  void DataSetChanged() override { nav_->UpdateButtons(); }
  void DataSetScrolled() override { nav_->UpdateButtons(); }
  void EditingChanged() override { nav_->UpdateButtons(); }

private:
  TDBNavigator* nav_;
};

}  // namespace

TDataSource* TDBNavigator::DataSource() const {
  // The link is created by the first SetDataSource, so before that there is no source.
  auto* l = dynamic_cast<TDBNavigatorLink*>(DataLink());
  return l ? l->DataSource() : nullptr;
}

// The first call creates the link and later calls reuse it. The buttons are recomputed after every
// call, a null source included.
void TDBNavigator::SetDataSource(TDataSource* source) {
  auto* l = dynamic_cast<TDBNavigatorLink*>(DataLink());
  if (!l) {
    auto link = std::make_unique<TDBNavigatorLink>(this);
    l = link.get();
    SetDataLink(std::move(link));
  }
  l->SetDataSource(source);
  UpdateButtons();
}
