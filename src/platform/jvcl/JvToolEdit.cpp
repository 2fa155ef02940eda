/*
 * Both edits hang their button on a trailing line-edit action. The combo edit's action fires
 * OnButtonClick. The date edit's action opens a calendar popup whose pick goes through AcceptDate,
 * which asks OnAcceptDate before setting the text.
 */
#include "jvcl/JvToolEdit.h"

#include "rtl/SysUtils.h"
#include <QAction>
#include <QCalendarWidget>
#include <QStyle>
#include <QVBoxLayout>

// ---- TJvComboEdit ----

TJvComboEdit::TJvComboEdit(TComponent* owner) : TCustomEdit(owner) {
  button_ = addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
  QObject::connect(button_, &QAction::triggered, this, [this] { FireEvent(OnButtonClick, static_cast<TObject*>(this)); });
}

bool TJvComboEdit::ShowButton() const { return button_->isVisible(); }
void TJvComboEdit::SetShowButton(bool s) { button_->setVisible(s); }

void TJvComboEdit::DoClick() {
  if (OnButtonClick) OnButtonClick(this);
}

// ---- TJvDateEdit ----

TJvDateEdit::TJvDateEdit(TComponent* owner) : TMaskEdit(owner) {
  // Empty positions show as blanks: an empty date reads "  /  /  ".
  SetEditMask(QStringLiteral("!99/99/99;1; "));
  button_ = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  QObject::connect(button_, &QAction::triggered, this, [this] { PopupCalendar(); });
}

QDate TJvDateEdit::Date() const {
  QDate d;
  // A failed parse gives an invalid date rather than whatever TryStrToDate left in d.
  if (!TryStrToDate(Trim(Text()), d)) return QDate();
  return d;
}

void TJvDateEdit::SetDate(const QDate& d) { SetText(d.isValid() ? DateToStr(d) : QString()); }

bool TJvDateEdit::ShowButton() const { return button_->isVisible(); }
void TJvDateEdit::SetShowButton(bool s) { button_->setVisible(s); }

void TJvDateEdit::PopupCalendar() {
  auto* popup = new QWidget(this, Qt::Popup);
  // The popup deletes itself when closed, so each call builds a fresh one.
  popup->setAttribute(Qt::WA_DeleteOnClose);
  auto* lay = new QVBoxLayout(popup);
  lay->setContentsMargins(0, 0, 0, 0);
  auto* cal = new QCalendarWidget(popup);
  cal->setGridVisible(true);
  const QDate current = Date();
  // An empty or unreadable text opens the calendar on today's date (the global ::Date, not this
  // member).
  cal->setSelectedDate(current.isValid() ? current : ::Date());
  lay->addWidget(cal);
  // The popup is closed before AcceptDate, so a throw from OnAcceptDate or SetDate does not leave
  // it open.
  QObject::connect(cal, &QCalendarWidget::clicked, popup, [this, popup](QDate d) {
    popup->close();
    AcceptDate(d);
  });
  QObject::connect(cal, &QCalendarWidget::activated, popup, [this, popup](QDate d) {
    popup->close();
    AcceptDate(d);
  });
  // Placed just under the edit's bottom-left corner, in screen coordinates.
  popup->move(mapToGlobal(QPoint(0, height())));
  popup->show();
  cal->setFocus();
}

void TJvDateEdit::AcceptDate(QDate d) {
  bool action = true;
  // The handler gets d by reference and may change it. The date is set only when FireEvent returns
  // true and Action is still true.
  if (!FireEvent(OnAcceptDate, static_cast<TObject*>(this), d, action) || !action) return;
  SetDate(d);
}
