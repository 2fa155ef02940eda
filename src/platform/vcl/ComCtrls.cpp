/*
 * Keeps the page control's list of tab sheets in step with the QTabWidget's tabs, and paints the
 * status bar and its panels by hand. A sheet joins or leaves a page control only through addPage
 * and removePage, which update both pages_ and the sheet's pageControl_ back pointer. Each page
 * change made from code sets setting_ so that userChanged, wired to currentChanged, ignores it.
 * lastIndex_ holds the page to return to when OnChanging refuses a user's change. Status panels
 * repaint or relayout their bar whenever one of their setters runs.
 */
#include "vcl/ComCtrls.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <qdrawutil.h>
#include <algorithm>

// ---- TTabSheet ----

TTabSheet::TTabSheet(TComponent* owner) : QWidget(ParentWidgetFor(owner)), TWinControl(owner, this) {
  // Not shown anywhere until it joins a page control.
  QWidget::setVisible(false);
}

// Takes the sheet out of pages_ as well as out of the tabs, so the page control keeps no pointer
// to a destroyed sheet.
TTabSheet::~TTabSheet() {
  if (pageControl_) pageControl_->removePage(this);
}

void TTabSheet::SetText(const QString& caption) {
  caption_ = caption;
  if (pageControl_) pageControl_->setTabText(pageControl_->indexOf(this), caption);
}

void TTabSheet::SetPageControl(TPageControl* pc) {
  // Setting the same page control again does nothing, so the sheet is not moved to the last tab.
  if (pc == pageControl_) return;
  if (pageControl_) pageControl_->removePage(this);
  if (pc) pc->addPage(this);
}

int TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  auto it = std::find(pageControl_->pages_.begin(), pageControl_->pages_.end(), this);
  return static_cast<int>(it - pageControl_->pages_.begin());
}

void TTabSheet::SetTabVisible(bool v) {
  tabVisible_ = v;
  if (pageControl_) pageControl_->setTabVisible(pageControl_->indexOf(this), v);
}

// ---- TPageControl ----

TPageControl::TPageControl(TComponent* owner) : QTabWidget(ParentWidgetFor(owner)), TWinControl(owner, this) {
  // A tab keeps its whole caption ("Estações"); tabs that do not fit scroll.
  setElideMode(Qt::ElideNone);
  setUsesScrollButtons(true);
  QObject::connect(this, &QTabWidget::currentChanged, this, [this](int index) { userChanged(index); });
}

namespace {

// Tabs on the side whose words read across: each tab is sized and labelled
// as a tab on top, the bar stacking them.
class TEstiloAbasLaterais : public QProxyStyle {
public:
  QSize sizeFromContents(ContentsType tipo, const QStyleOption* opcao, const QSize& tamanho,
                         const QWidget* w) const override {
    QSize s = QProxyStyle::sizeFromContents(tipo, opcao, tamanho, w);
    // Swaps the width and height the tab bar asks for a side tab, so each tab takes the size of a
    // tab on top, e.g. 24x90 becomes 90x24.
    if (tipo == CT_TabBarTab) s.transpose();
    return s;
  }
  void drawControl(ControlElement elemento, const QStyleOption* opcao, QPainter* p, const QWidget* w) const override {
    if (const auto* aba = qstyleoption_cast<const QStyleOptionTab*>(opcao); aba && elemento == CE_TabBarTabLabel) {
      // Only the label is drawn as for a tab on top, so its words are not rotated; the tab's own
      // shape keeps the side shape.
      QStyleOptionTab deitada(*aba);
      deitada.shape = QTabBar::RoundedNorth;
      QProxyStyle::drawControl(elemento, &deitada, p, w);
      return;
    }
    QProxyStyle::drawControl(elemento, opcao, p, w);
  }
};

}  // namespace

QSize TPageControl::sizeHint() const {
  QSize s = QTabWidget::sizeHint();
  const QSize abas = tabBar()->sizeHint() + QSize(4, 4);  // the pane's frame on either side
  // Tabs along the top or bottom need width and tabs on a side need height; only that dimension is
  // raised. For example, a 200-wide pane whose bar of top tabs wants 260 asks for 264.
  if (tabPosition() == QTabWidget::North || tabPosition() == QTabWidget::South)
    s.setWidth(std::max(s.width(), abas.width()));
  else
    s.setHeight(std::max(s.height(), abas.height()));
  return s;
}

void TPageControl::AbasNaLateral() {
  auto* estilo = new TEstiloAbasLaterais;
  estilo->setParent(tabBar());
  tabBar()->setStyle(estilo);
  setTabPosition(QTabWidget::West);
}

TPageControl::~TPageControl() {
  // Sheets that outlive the control see a null page control, so their destructors do not call
  // removePage on it.
  for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
  pages_.clear();
}

void TPageControl::addPage(TTabSheet* p) {
  // addTab can fire currentChanged (the first page becomes current); setting_ keeps that from
  // reaching OnChanging and OnChange.
  setting_ = true;
  pages_.push_back(p);
  p->pageControl_ = this;
  addTab(p, p->caption_);
  setTabVisible(indexOf(p), p->tabVisible_);
  lastIndex_ = currentIndex();
  setting_ = false;
}

void TPageControl::removePage(TTabSheet* p) {
  setting_ = true;
  const int idx = indexOf(p);
  if (idx >= 0) removeTab(idx);
  pages_.erase(std::remove(pages_.begin(), pages_.end(), p), pages_.end());
  p->pageControl_ = nullptr;
  lastIndex_ = currentIndex();
  setting_ = false;
}

TTabSheet* TPageControl::ActivePage() const {
  const int i = currentIndex();
  // addPage and removePage keep pages_ in the tabs' order, so the current tab index also indexes
  // pages_; with no page currentIndex is -1 and the result is null.
  return i >= 0 && i < PageCount() ? pages_[static_cast<size_t>(i)] : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* p) {
  if (!p || p->pageControl_ != this) return;
  setting_ = true;
  setCurrentWidget(p);
  lastIndex_ = currentIndex();
  setting_ = false;
}

int TPageControl::ActivePageIndex() const { return currentIndex(); }

void TPageControl::SetActivePageIndex(int i) {
  if (i < 0 || i >= PageCount()) return;
  SetActivePage(pages_[static_cast<size_t>(i)]);
}

void TPageControl::userChanged(int index) {
  if (setting_) return;
  bool allow = true;
  // A false return from FireEvent counts as a refusal, just as the handler clearing AllowChange
  // does.
  if (OnChanging && !FireEvent(OnChanging, static_cast<TObject*>(this), allow)) allow = false;
  if (!allow) {
    setting_ = true;
    // Qt has already switched the tab, so the old page is put back, with setting_ set so that this
    // restore is not taken for another user change.
    setCurrentIndex(lastIndex_);
    setting_ = false;
    return;
  }
  lastIndex_ = index;
  FireEvent(OnChange, static_cast<TObject*>(this));
}

// ---- TStatusBar ----

void TStatusPanel::SetText(const QString& t) {
  if (t == text_) return;
  text_ = t;
  bar_->update();
}

void TStatusPanel::SetWidth(int w) {
  width_ = w;
  bar_->updateGeometry();
  bar_->update();
}

void TStatusPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  bar_->update();
}

void TStatusPanel::SetStyle(TStatusPanelStyle s) {
  style_ = s;
  bar_->update();
}

TStatusPanel* TStatusPanels::Add() {
  panels_.push_back(std::make_unique<TStatusPanel>(bar_, Count()));
  bar_->updateGeometry();
  bar_->update();
  return panels_.back().get();
}

void TStatusPanels::Clear() {
  panels_.clear();
  bar_->update();
}

TStatusBar::TStatusBar(TComponent* owner) : QWidget(ParentWidgetFor(owner)), TWinControl(owner, this), panels_(this) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TStatusBar::SetSimplePanel(bool s) {
  simplePanel_ = s;
  update();
}

void TStatusBar::SetSimpleText(const QString& t) {
  simpleText_ = t;
  update();
}

QSize TStatusBar::sizeHint() const {
  int w = 0;
  for (int i = 0; i < panels_.Count(); ++i) w += panels_[i]->Width();
  return QSize(std::max(w, 100), fontMetrics().height() + 8);
}

TRect TStatusBar::PanelRect(int index) const {
  int left = 0;
  for (int i = 0; i < index; ++i) left += panels_[i]->Width();
  // The last panel runs to the right edge.
  const int right = index == panels_.Count() - 1 ? std::max(width(), left + panels_[index]->Width()) : left + panels_[index]->Width();
  return TRect(left, 0, right, height());
}

void TStatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ColorToQColor(clBtnFace));
  if (simplePanel_) {
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, simpleText_);
    return;
  }
  for (int i = 0; i < panels_.Count(); ++i) {
    TStatusPanel* panel = panels_[i];
    const TRect outer = PanelRect(i);
    if (panel->Bevel != pbNone)
      qDrawShadePanel(&p, outer.ToQRect(), palette(), panel->Bevel == pbLowered, 1);
    const TRect inner(outer.Left + 1, outer.Top + 1, outer.Right - 1, outer.Bottom - 1);
    // An owner-draw panel without OnDrawPanel falls through and shows its text like a psText
    // panel.
    if (panel->Style() == psOwnerDraw && OnDrawPanel) {
      // The canvas starts every panel with the bar's own font and colours.
      p.save();
      p.setClipRect(inner.ToQRect());
      canvas_.SetPainter(&p);
      canvas_.Font()->SetColor(clBtnText);
      canvas_.Brush()->SetColor(clBtnFace);
      FireEvent(OnDrawPanel, this, panel, inner);
      canvas_.SetPainter(nullptr);
      p.restore();
      continue;
    }
    Qt::Alignment al = Qt::AlignVCenter;
    switch (panel->Alignment()) {
      case taCenter: al |= Qt::AlignHCenter; break;
      case taRightJustify: al |= Qt::AlignRight; break;
      default: al |= Qt::AlignLeft; break;
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(inner.ToQRect().adjusted(2, 0, -2, 0), int(al), panel->Text());
  }
}

QImage TStatusBar::Snapshot() { return grab().toImage(); }
