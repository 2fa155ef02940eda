#pragma once
// Buttons with pictures: TBitBtn (a focusable push button) and TSpeedButton
// (a flat tool button that never takes the focus).
#include "vcl/StdCtrls.h"
#include <QToolButton>

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

class TBitBtn : public TButton {
public:
  explicit TBitBtn(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TBitBtn"); }
  // The picture beside the caption (loaded from a file or set in code).
  TPicture* Glyph() { return &glyph_; }
  TBitBtnKind Kind() const { return kind_; }
  // bkOK/bkYes... give the button its usual modal result.
  void SetKind(TBitBtnKind k);

private:
  TPicture glyph_;
  TBitBtnKind kind_ = bkCustom;
};

class TSpeedButton : public QToolButton, public TGraphicControl {
public:
  explicit TSpeedButton(TComponent* owner);
  QString ClassName() const override { return QStringLiteral("TSpeedButton"); }
  QString Text() const override { return text(); }
  void SetText(const QString& caption) override { setText(caption); }
  TPicture* Glyph() { return &glyph_; }
  bool Flat() const { return autoRaise(); }
  void SetFlat(bool f) { setAutoRaise(f); }
  // Buttons of one group index (non-zero) stay down one at a time.
  int GroupIndex = 0;
  bool AllowAllUp = false;
  bool Down() const { return isChecked(); }
  void SetDown(bool d);
  void Click() override;

private:
  TPicture glyph_;
};
