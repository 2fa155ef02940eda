#pragma once
// Panels, pictures, radio groups and timers.
#include "vcl/StdCtrls.h"
#include <QButtonGroup>
#include <QFrame>
#include <QTimer>

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// A container with an optional caption drawn in its middle.
class TPanel : public QFrame, public TWinControl {
public:
  explicit TPanel(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TPanel"); }
  QString Text() const override { return caption_; }
  void SetText(const QString& caption) override;
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut b);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
  QString caption_;
  TBevelCut bevelOuter_ = bvRaised;
  TAlignment alignment_ = taCenter;
};

class TImage : public QWidget, public TGraphicControl {
public:
  explicit TImage(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TImage"); }
  TPicture* Picture() { return &picture_; }
  // Stretch fills the control (Proportional keeps the picture's shape);
  // Center centres an unstretched picture; AutoSize gives the control the
  // picture's size.
  bool Stretch() const { return stretch_; }
  void SetStretch(bool s);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool p);
  bool Center() const { return center_; }
  void SetCenter(bool c);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool a);
  bool Transparent = false;

protected:
  void paintEvent(QPaintEvent* e) override;
  QSize sizeHint() const override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
  void pictureChanged();
  TPicture picture_;
  bool stretch_ = false;
  bool proportional_ = false;
  bool center_ = false;
  bool autoSize_ = false;
};

class TRadioGroup : public QGroupBox, public TWinControl {
public:
  explicit TRadioGroup(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TRadioGroup"); }
  QString Text() const override { return title(); }
  void SetText(const QString& caption) override { setTitle(caption); }
  TStringList* Items();
  int ItemIndex() const { return itemIndex_; }
  // OnClick fires when the choice changes, also from code.
  void SetItemIndex(int i);
  int Columns() const { return columns_; }
  void SetColumns(int c);
  // The radio button of an item (valid until the items change).
  QRadioButton* Buttons(int i);

protected:
  bool event(QEvent* e) override;

private:
  void rebuild();
  TStringList items_;
  bool dirty_ = false;
  int itemIndex_ = -1;
  int columns_ = 1;
  bool setting_ = false;
  QButtonGroup* group_;
  std::vector<QRadioButton*> buttons_;
};

// Fires OnTimer every Interval milliseconds while Enabled; an interval of 0
// never fires. Ticks also run inside modal forms and message boxes.
class TTimer : public TComponent {
public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  QString ClassName() const override { return QStringLiteral("TTimer"); }
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  TNotifyEvent OnTimer;
  // True while the underlying timer runs (tests).
  bool Running() const;

private:
  void update();
  int interval_ = 1000;
  bool enabled_ = true;
  QTimer* timer_;
};
