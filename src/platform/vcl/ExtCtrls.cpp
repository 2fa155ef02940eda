/*
 * Provides four controls. TPanel draws its caption over a QFrame bevel. TImage paints its TPicture
 * stretched, scaled or centred. TRadioGroup rebuilds its radio buttons from its item list, on
 * demand. TTimer drives a QTimer. TPanel and TImage fire OnClick on a left-button release inside
 * the widget, and fire OnDblClick on double clicks.
 */
#include "vcl/ExtCtrls.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {
void fireClickAt(TControl* c, QWidget* w, QMouseEvent* e) {
  // Releasing outside the widget's bounds, after a drag for example, fires no click.
  if (e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint())) FireEvent(c->OnClick, static_cast<TObject*>(c));
}
}  // namespace

// ---- TPanel ----

TPanel::TPanel(TComponent* owner) : QFrame(ParentWidgetFor(owner)), TWinControl(owner, this) {
  // Applies the frame style that matches the default bevel, since the member alone draws nothing.
  SetBevelOuter(bvRaised);
}

void TPanel::SetText(const QString& caption) {
  caption_ = caption;
  update();
}

void TPanel::SetBevelOuter(TBevelCut b) {
  bevelOuter_ = b;
  switch (b) {
    case bvRaised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    case bvLowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    // bvNone and bvSpace both draw no frame.
    default: setFrameStyle(QFrame::NoFrame); break;
  }
}

void TPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  update();
}

void TPanel::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (caption_.isEmpty()) return;
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  Qt::Alignment al = Qt::AlignVCenter;
  al |= alignment_ == taLeftJustify ? Qt::AlignLeft : alignment_ == taRightJustify ? Qt::AlignRight : Qt::AlignHCenter;
  // Leaves a 2-pixel margin on the left and right inside the frame.
  p.drawText(contentsRect().adjusted(2, 0, -2, 0), int(al), caption_);
}

void TPanel::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // Every button other than the right one is reported as mbLeft.
  FireEvent(OnMouseDown, static_cast<TObject*>(this), e->button() == Qt::RightButton ? mbRight : mbLeft,
            ShiftStateOf(e->modifiers()), p.x(), p.y());
  e->accept();
}

void TPanel::mouseReleaseEvent(QMouseEvent* e) {
  fireClickAt(this, this, e);
  e->accept();
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* e) {
  FireEvent(OnDblClick, static_cast<TObject*>(this));
  e->accept();
}

// ---- TImage ----

TImage::TImage(TComponent* owner) : QWidget(ParentWidgetFor(owner)), TGraphicControl(owner, this) {
  picture_.OnChange = [this] { pictureChanged(); };
}

void TImage::pictureChanged() {
  // AutoSize fixes the control to the picture's size each time the picture changes.
  if (autoSize_ && !picture_.Empty()) setFixedSize(picture_.Image().size());
  updateGeometry();
  update();
}

void TImage::SetStretch(bool s) {
  stretch_ = s;
  update();
}

void TImage::SetProportional(bool p) {
  proportional_ = p;
  update();
}

void TImage::SetCenter(bool c) {
  center_ = c;
  update();
}

void TImage::SetAutoSize(bool a) {
  autoSize_ = a;
  pictureChanged();
}

// With no picture, the control asks for 105 by 105 pixels.
QSize TImage::sizeHint() const { return picture_.Empty() ? QSize(105, 105) : picture_.Image().size(); }

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.Empty()) return;
  QPainter p(this);
  const QImage& img = picture_.Image();
  QSize sz = img.size();
  // Example: a 200x100 picture in a 100x100 control with Proportional is drawn at 100x50. Without
  // Stretch, Proportional only shrinks pictures larger than the control and never enlarges them.
  if (stretch_)
    sz = proportional_ ? img.size().scaled(size(), Qt::KeepAspectRatio) : size();
  else if (proportional_ && (sz.width() > width() || sz.height() > height()))
    sz = img.size().scaled(size(), Qt::KeepAspectRatio);
  QPoint at(0, 0);
  // Continuing the example, Center places the 100x50 picture at (0, 25).
  if (center_) at = QPoint((width() - sz.width()) / 2, (height() - sz.height()) / 2);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(at, sz), img);
}

void TImage::mouseReleaseEvent(QMouseEvent* e) {
  fireClickAt(this, this, e);
  e->accept();
}

void TImage::mouseDoubleClickEvent(QMouseEvent* e) {
  FireEvent(OnDblClick, static_cast<TObject*>(this));
  e->accept();
}

// ---- TRadioGroup ----

TRadioGroup::TRadioGroup(TComponent* owner) : QGroupBox(ParentWidgetFor(owner)), TWinControl(owner, this) {
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  new QGridLayout(this);
  items_.OnChange = [this] {
    dirty_ = true;
    // While hidden, the rebuild waits for Show or Polish, or for the next SetItemIndex or Buttons
    // call.
    if (isVisible()) rebuild();
  };
  QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    // setting_ silences checks made from code. Clicking the button already chosen fires nothing.
    if (setting_ || id == itemIndex_) return;
    itemIndex_ = id;
    FireEvent(OnClick, static_cast<TObject*>(this));
  });
}

TStringList* TRadioGroup::Items() { return &items_; }

void TRadioGroup::rebuild() {
  dirty_ = false;
  for (QRadioButton* b : buttons_) {
    group_->removeButton(b);
    delete b;
  }
  buttons_.clear();
  auto* grid = static_cast<QGridLayout*>(layout());
  const int n = items_.Count();
  const int cols = std::max(1, columns_);
  // Items fill columns top to bottom. With 5 items in 2 columns, perCol is 3: items 0 to 2 go in
  // column 0 and items 3 and 4 in column 1.
  const int perCol = std::max(1, (n + cols - 1) / cols);
  for (int i = 0; i < n; ++i) {
    auto* b = new QRadioButton(items_[i], this);
    group_->addButton(b, i);
    grid->addWidget(b, i % perCol, i / perCol);
    buttons_.push_back(b);
  }
  // Keeps the choice within the new items. An empty list leaves -1.
  if (itemIndex_ >= n) itemIndex_ = n - 1;
  setting_ = true;
  if (itemIndex_ >= 0) buttons_[static_cast<size_t>(itemIndex_)]->setChecked(true);
  setting_ = false;
}

void TRadioGroup::SetItemIndex(int i) {
  if (dirty_) rebuild();
  // Clamps the index: -5 becomes -1, and a value past the end becomes the last item.
  if (i < -1) i = -1;
  if (i >= items_.Count()) i = items_.Count() - 1;
  if (i == itemIndex_) return;
  itemIndex_ = i;
  setting_ = true;
  if (i >= 0) {
    buttons_[static_cast<size_t>(i)]->setChecked(true);
  } else if (QAbstractButton* b = group_->checkedButton()) {
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted just for
    // this step.
    group_->setExclusive(false);
    b->setChecked(false);
    group_->setExclusive(true);
  }
  setting_ = false;
  // Reached only when the index really changed.
  TControl::Click();
}

void TRadioGroup::SetColumns(int c) {
  columns_ = c;
  rebuild();
}

QRadioButton* TRadioGroup::Buttons(int i) {
  if (dirty_) rebuild();
  // at() throws std::out_of_range for an index outside the buttons.
  return buttons_.at(static_cast<size_t>(i));
}

bool TRadioGroup::event(QEvent* e) {
  // Builds the buttons deferred while the group was hidden before the group is shown.
  if (dirty_ && (e->type() == QEvent::Show || e->type() == QEvent::Polish)) rebuild();
  return QGroupBox::event(e);
}

// ---- TTimer ----

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(new QTimer) {
  // The QTimer has no Qt parent and is freed by the destructor. The update() call starts it at
  // once, since a new timer is enabled with a 1000 ms interval.
  QObject::connect(timer_, &QTimer::timeout, [this] { FireEvent(OnTimer, static_cast<TObject*>(this)); });
  update();
}

TTimer::~TTimer() { delete timer_; }

void TTimer::SetInterval(int ms) {
  interval_ = ms;
  update();
}

void TTimer::SetEnabled(bool e) {
  enabled_ = e;
  update();
}

bool TTimer::Running() const { return timer_->isActive(); }

void TTimer::update() {
  // An interval of 0 never fires (a Qt timer of 0 would fire all the time).
  if (enabled_ && interval_ > 0) {
    timer_->start(interval_);
  } else {
    timer_->stop();
  }
}
