/*
 * Keeps a tree of menu items in which each item wraps a QAction, and an item with sub-items gains
 * a QMenu listing their actions the first time it needs one. Insert and Remove keep the parent and
 * child pointers in step both ways and refill the parent's QMenu from its item list. The root item
 * of a TMainMenu hands that refill to the main menu, which refills its QMenuBar with the root's
 * sub-items. Destroying an item detaches it from its parent and detaches its sub-items without
 * deleting them.
 */
#include "vcl/Menus.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(new QAction) {
  QObject::connect(action_, &QAction::triggered, [this] { FireEvent(OnClick, static_cast<TObject*>(this)); });
}

TMenuItem::~TMenuItem() {
  if (parent_) parent_->Remove(this);
  for (TMenuItem* c : items_) c->parent_ = nullptr;
  delete menu_;
  delete action_;
}

void TMenuItem::SetCaption(const QString& c) {
  caption_ = c;
  action_->setText(c);
  action_->setSeparator(c == QLatin1String("-"));
  if (menu_) menu_->setTitle(c);
}

void TMenuItem::SetEnabled(bool e) {
  enabled_ = e;
  action_->setEnabled(e);
}

void TMenuItem::SetVisible(bool v) {
  visible_ = v;
  action_->setVisible(v);
}

void TMenuItem::SetChecked(bool c) {
  checked_ = c;
  // Unchecking keeps the action checkable, so an item that was checked once stays a checkable
  // entry.
  action_->setCheckable(c || action_->isCheckable());
  action_->setChecked(c);
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (item->parent_) item->parent_->Remove(item);
  item->parent_ = this;
  // The index is clamped to 0..Count(), so Insert(99, x) on three items appends x at 3, and
  // Insert(-1, x) puts x first.
  items_.insert(items_.begin() + std::clamp(index, 0, Count()), item);
  rebuild();
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
  rebuild();
}

int TMenuItem::IndexOf(TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenuItem* TMenuItem::Find(const QString& caption) const {
  QString want = caption;
  // Both sides drop '&' before comparing, so "&File" and "file" match; the first match in item
  // order wins.
  want.remove(QLatin1Char('&'));
  for (TMenuItem* c : items_) {
    QString have = c->caption_;
    have.remove(QLatin1Char('&'));
    if (have.compare(want, Qt::CaseInsensitive) == 0) return c;
  }
  return nullptr;
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

void TMenuItem::rebuild() {
  if (mainMenu_) {
    mainMenu_->rebuild();
    return;
  }
  if (!menu_) {
    menu_ = new QMenu;
    menu_->setTitle(caption_);
    action_->setMenu(menu_);
  }
  menu_->clear();
  for (TMenuItem* c : items_) menu_->addAction(c->action_);
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), root_(new TMenuItem(nullptr)), bar_(new QMenuBar) {
  root_->mainMenu_ = this;
}

TMainMenu::~TMainMenu() {
  root_->mainMenu_ = nullptr;
  delete root_;
  delete bar_.data();
}

void TMainMenu::rebuild() {
  // bar_ is a QPointer, so once the bar has been destroyed the refill is skipped.
  if (!bar_) return;
  bar_->clear();
  for (int i = 0; i < root_->Count(); ++i) bar_->addAction(root_->Items(i)->action_);
}
