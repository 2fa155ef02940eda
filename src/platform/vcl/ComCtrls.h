#pragma once
// Page controls with their tab sheets, and the status bar with its panels.
#include "vcl/Controls.h"
#include <QTabWidget>
#include <QWidget>
#include <memory>
#include <vector>

class TPageControl;

// One page of a page control; controls are shown on it like on a panel.
class TTabSheet : public QWidget, public TWinControl {
public:
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;
  QString ClassName() const override { return QStringLiteral("TTabSheet"); }
  QString Text() const override { return caption_; }
  void SetText(const QString& caption) override;
  TPageControl* PageControl() const { return pageControl_; }
  // Adds the sheet as the last page of a page control (nullptr: removes it).
  void SetPageControl(TPageControl* pc);
  int PageIndex() const;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);

private:
  friend class TPageControl;
  QString caption_;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
};

class TPageControl : public QTabWidget, public TWinControl {
public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;
  QString ClassName() const override { return QStringLiteral("TPageControl"); }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int i) const { return pages_.at(static_cast<size_t>(i)); }
  TTabSheet* ActivePage() const;
  void SetActivePage(TTabSheet* p);
  int ActivePageIndex() const;
  void SetActivePageIndex(int i);
  // OnChanging may refuse a change of page the user asks for; OnChange
  // follows it. Changing the page from code fires neither.
  std::function<void(TObject* Sender, bool& AllowChange)> OnChanging;
  // The control asks for the room of all its tabs, so that a window laid
  // out by its hints shows every tab, none behind the tab bar's arrows.
  QSize sizeHint() const override;
  // The tabs listed down the left side, their words across: for more pages
  // than one row of tabs holds.
  void AbasNaLateral();

private:
  friend class TTabSheet;
  void addPage(TTabSheet* p);
  void removePage(TTabSheet* p);
  void userChanged(int index);
  std::vector<TTabSheet*> pages_;
  bool setting_ = false;
  int lastIndex_ = -1;
};

enum TStatusPanelStyle { psText, psOwnerDraw };
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusBar;
class TStatusPanel {
public:
  explicit TStatusPanel(TStatusBar* bar, int index) : bar_(bar), index_(index) {}
  int Index() const { return index_; }
  QString Text() const { return text_; }
  void SetText(const QString& t);
  int Width() const { return width_; }
  void SetWidth(int w);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TStatusPanelStyle Style() const { return style_; }
  void SetStyle(TStatusPanelStyle s);
  TStatusPanelBevel Bevel = pbLowered;

private:
  TStatusBar* bar_;
  int index_;
  QString text_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
  TStatusPanelStyle style_ = psText;
};

class TStatusPanels {
public:
  explicit TStatusPanels(TStatusBar* bar) : bar_(bar) {}
  TStatusPanel* Add();
  int Count() const { return static_cast<int>(panels_.size()); }
  TStatusPanel* Items(int i) const { return panels_.at(static_cast<size_t>(i)).get(); }
  TStatusPanel* operator[](int i) const { return Items(i); }
  void Clear();

private:
  TStatusBar* bar_;
  std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

using TDrawPanelEvent = std::function<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

// A bar of panels along the bottom of a form. Owner-drawn panels are painted
// by OnDrawPanel on Canvas(); the others show their text.
class TStatusBar : public QWidget, public TWinControl {
public:
  explicit TStatusBar(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TStatusBar"); }
  TStatusPanels* Panels() { return &panels_; }
  // SimplePanel shows SimpleText across the whole bar instead of the panels.
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool s);
  QString SimpleText() const { return simpleText_; }
  void SetSimpleText(const QString& t);
  TCanvas* Canvas() { return &canvas_; }
  TDrawPanelEvent OnDrawPanel;
  // The rectangle of a panel inside the bar.
  TRect PanelRect(int index) const;
  // Paints the bar into an image (what a person would see).
  QImage Snapshot();

protected:
  void paintEvent(QPaintEvent* e) override;
  QSize sizeHint() const override;

private:
  friend class TStatusPanel;
  TStatusPanels panels_;
  TCanvas canvas_;
  bool simplePanel_ = false;
  QString simpleText_;
};
