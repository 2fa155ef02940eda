#pragma once
// The data navigator: ten buttons that move through and edit the rows of a
// dataset. The data connection is a link object the data-aware layer
// attaches (SetDataLink): it runs a button's operation and says which buttons
// are enabled. Without a link the buttons only fire OnClick.
#include "vcl/Controls.h"
#include <QWidget>
#include <array>
#include <memory>

class QToolButton;
class TDataSource;

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
using TButtonSet = TSet<TNavigateBtn>;
constexpr int NavigatorButtonCount = 10;

using TNavClickEvent = std::function<void(TObject* Sender, TNavigateBtn Button)>;

class TNavigatorDataLink {
public:
  virtual ~TNavigatorDataLink() = default;
  // Runs the dataset operation of a button (before OnClick). Raising EAbort
  // cancels it silently.
  virtual void Execute(TNavigateBtn button) = 0;
  virtual bool ButtonEnabled(TNavigateBtn button) const = 0;
};

class TDBNavigator : public QWidget, public TWinControl {
public:
  explicit TDBNavigator(TComponent* owner);
  ~TDBNavigator() override;
  QString ClassName() const override { return QStringLiteral("TDBNavigator"); }

  TButtonSet VisibleButtons() const { return visible_; }
  void SetVisibleButtons(TButtonSet b);
  // One hint per button, in button order (first, prior, next, last, insert,
  // delete, edit, post, cancel, refresh); missing lines keep the built-in ones.
  const TStringList* Hints() const { return &hints_; }
  void SetHints(const TStringList& hints);
  // The hint of a button (shown while ShowHint is on).
  QString ButtonHint(TNavigateBtn b) const;
  void SetShowHint(bool s) override;
  // The data link asks before deleting when this is set.
  bool ConfirmDelete = true;

  // Presses a button: the data link's operation, then OnClick.
  void BtnClick(TNavigateBtn b);
  TNavClickEvent OnClick;

  // The button that has or last had the focus (Space presses it).
  TNavigateBtn FocusedButton() const { return focusedButton_; }
  QToolButton* Button(TNavigateBtn b) const { return buttons_[static_cast<size_t>(b)]; }

  // The data source whose dataset the buttons act on (defined with the
  // data-aware controls in DBCtrls.cpp: it installs their data link).
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* source);

  void SetDataLink(std::unique_ptr<TNavigatorDataLink> link);
  TNavigatorDataLink* DataLink() const { return link_.get(); }
  // Re-reads which buttons are enabled (the data link calls it on changes).
  void UpdateButtons();

protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  void applyHints();
  std::array<QToolButton*, NavigatorButtonCount> buttons_{};
  TButtonSet visible_{nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh};
  TStringList hints_;
  TNavigateBtn focusedButton_ = nbFirst;
  std::unique_ptr<TNavigatorDataLink> link_;
};
