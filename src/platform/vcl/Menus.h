#pragma once
// The main menu and its items. Each item is a Qt action; an item with
// sub-items also carries a Qt menu. Captions use '&' before the accelerator
// letter and "-" for a separator, as Qt does.
#include "vcl/Controls.h"
#include <QMenuBar>
#include <QPointer>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

class TMainMenu;

class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;
  QString ClassName() const override { return QStringLiteral("TMenuItem"); }

  QString Caption() const { return caption_; }
  void SetCaption(const QString& c);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  QString Hint() const { return hint_; }
  void SetHint(const QString& h) { hint_ = h; }
  bool IsLine() const { return caption_ == QLatin1String("-"); }

  // Sub-items.
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
  int IndexOf(TMenuItem* item) const;
  // The sub-item with this caption, '&' ignored, case-insensitive.
  TMenuItem* Find(const QString& caption) const;
  TMenuItem* Parent() const { return parent_; }

  // Runs OnClick (a choice of the user, or code that picks the item).
  void Click();
  TNotifyEvent OnClick;

  QAction* Action() const { return action_; }
  QMenu* SubMenu() const { return menu_; }

private:
  void rebuild();
  QString caption_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  QString hint_;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
  QAction* action_;
  QMenu* menu_ = nullptr;
  TMainMenu* mainMenu_ = nullptr;  // set on the root item of a main menu
  friend class TMainMenu;
};

class TMainMenu : public TComponent {
public:
  explicit TMainMenu(TComponent* owner);
  ~TMainMenu() override;
  QString ClassName() const override { return QStringLiteral("TMainMenu"); }
  // The invisible root whose sub-items are the menu bar's entries.
  TMenuItem* Items() const { return root_; }
  QMenuBar* MenuBar() const { return bar_; }

private:
  friend class TMenuItem;
  void rebuild();
  TMenuItem* root_;
  QPointer<QMenuBar> bar_;
};
