#pragma once
// Edits with a button: the combo edit (a button the form handles) and the
// date edit (dd/mm/yy with a calendar).
#include "vcl/StdCtrls.h"
#include <QDate>

class QAction;

class TJvComboEdit : public TCustomEdit {
public:
  explicit TJvComboEdit(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TJvComboEdit"); }
  bool ShowButton() const;
  void SetShowButton(bool s);
  // Runs OnButtonClick as a press of the button would.
  void DoClick();
  TNotifyEvent OnButtonClick;

protected:
  QAction* button_;
};

using TJvAcceptDateEvent = std::function<void(TObject* Sender, QDate& ADate, bool& Action)>;

// A date typed as dd/mm/yy in a mask whose empty text is "  /  /  " (trimmed:
// "/  /"), or picked in a calendar. Two-digit years below 50 are in the 2000s.
class TJvDateEdit : public TMaskEdit {
public:
  explicit TJvDateEdit(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TJvDateEdit"); }
  // The typed date; an invalid QDate when the text is empty or not a date.
  QDate Date() const;
  // An invalid date empties the edit.
  void SetDate(const QDate& d);
  bool ShowButton() const;
  void SetShowButton(bool s);
  // Opens the calendar (a click on the button).
  void PopupCalendar();
  // A date picked in the calendar; Action = false refuses it.
  TJvAcceptDateEvent OnAcceptDate;
  // Picks a date as the calendar would (OnAcceptDate, then the text).
  void AcceptDate(QDate d);

private:
  QAction* button_;
};
