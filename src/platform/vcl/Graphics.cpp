/*
 * Converts between the class library's TColor encoding and Qt colours, turns a TFont into a QFont,
 * draws for TCanvas through its QPainter, and loads or sets TPicture images. Every TCanvas drawing
 * call returns without drawing when no painter is set, while the text measurements fall back to
 * the application font. Each TPicture change calls OnChange after the image is replaced.
 */
#include "vcl/Graphics.h"

#include "os/ReadFile.h"
#include "rtl/SysUtils.h"
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

// A top byte of 0xFF marks a system colour, whose low byte picks a palette role; any other low
// byte, such as clScrollBar's 0x00, gives the Window colour. Otherwise the bytes are red, green,
// blue from the lowest: clSkyBlue 0xF0CAA6 gives red 0xA6, green 0xCA, blue 0xF0.
QColor ColorToQColor(TColor c) {
  const quint32 u = static_cast<quint32>(c);
  if ((u & 0xFF000000u) == 0xFF000000u) {
    const QPalette pal = QApplication::palette();
    switch (u & 0xFFu) {
      case 0x05: return pal.color(QPalette::Base);
      case 0x08: return pal.color(QPalette::Text);
      case 0x0D: return pal.color(QPalette::Highlight);
      case 0x0E: return pal.color(QPalette::HighlightedText);
      case 0x0F: return pal.color(QPalette::Button);
      case 0x10: return pal.color(QPalette::Dark);
      case 0x11: return pal.color(QPalette::PlaceholderText);
      case 0x12: return pal.color(QPalette::ButtonText);
      case 0x18: return pal.color(QPalette::ToolTipBase);
      default: return pal.color(QPalette::Window);
    }
  }
  return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

// Alpha is dropped, and the result is always a plain colour, never a system one.
TColor QColorToColor(const QColor& c) {
  return TColor(c.red() | (c.green() << 8) | (c.blue() << 16));
}

void TFont::Assign(const TFont& other) {
  name_ = other.name_;
  size_ = other.size_;
  color_ = other.color_;
  style_ = other.style_;
  changed();
}

// An empty name or a size of 0 keeps the base font's family or size; the four styles are always
// set from style_.
QFont TFont::ToQFont(const QFont& base) const {
  QFont f = base;
  if (!name_.isEmpty()) f.setFamily(name_);
  if (size_ > 0) f.setPointSize(size_);
  f.setBold(style_.Contains(fsBold));
  f.setItalic(style_.Contains(fsItalic));
  f.setUnderline(style_.Contains(fsUnderline));
  f.setStrikeOut(style_.Contains(fsStrikeOut));
  return f;
}

void TCanvas::FillRect(const TRect& r) {
  if (painter_) painter_->fillRect(r.ToQRect(), ColorToQColor(brush_.Color()));
}

void TCanvas::Rectangle(const TRect& r) {
  if (!painter_) return;
  painter_->save();
  painter_->setPen(ColorToQColor(pen_.Color()));
  painter_->setBrush(ColorToQColor(brush_.Color()));
  // TRect's Right and Bottom lie outside it, and the outline covers one pixel more than the
  // QRect's width and height, so Rect(0,0,10,10) becomes QRect(0,0,9,9) and paints pixels 0 to 9.
  painter_->drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
  painter_->restore();
}

void TCanvas::TextOut(int x, int y, const QString& text) {
  if (!painter_) return;
  painter_->save();
  painter_->setFont(font_.ToQFont(painter_->font()));
  painter_->setPen(ColorToQColor(font_.Color()));
  const QFontMetrics fm(painter_->font());
  // drawText takes the baseline, so adding the ascent makes y the top of the text.
  painter_->drawText(x, y + fm.ascent(), text);
  painter_->restore();
}

void TCanvas::TextRect(const TRect& r, int x, int y, const QString& text) {
  if (!painter_) return;
  painter_->save();
  // Each clip sits inside its own save/restore pair, so it does not outlast this call.
  painter_->setClipRect(r.ToQRect());
  painter_->fillRect(r.ToQRect(), ColorToQColor(brush_.Color()));
  painter_->restore();
  painter_->save();
  painter_->setClipRect(r.ToQRect());
  TextOut(x, y, text);
  painter_->restore();
}

int TCanvas::TextWidth(const QString& text) const {
  const QFont base = painter_ ? painter_->font() : QApplication::font();
  return QFontMetrics(font_.ToQFont(base)).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString& text) const {
  const QFont base = painter_ ? painter_->font() : QApplication::font();
  return QFontMetrics(font_.ToQFont(base)).boundingRect(text).height();
}

void TPicture::LoadFromFile(const QString& fileName) {
  // The read is capped at TamanhoMaximoFigura. On either failure an exception is thrown before
  // image_ changes, so the old picture stays and OnChange is not called.
  const os::FileRead lido = os::ReadWholeFile(fileName, TamanhoMaximoFigura);
  if (!lido.Ok()) throw EConvertError(QStringLiteral("Não foi possível ler a figura %1: %2").arg(fileName, lido.Reason));
  QImage img;
  if (!img.loadFromData(lido.Data)) throw EConvertError(QStringLiteral("Unknown picture file extension (%1)").arg(fileName));
  image_ = img;
  if (OnChange) OnChange();
}

void TPicture::SaveToFile(const QString& fileName) const { image_.save(fileName); }

void TPicture::Assign(const QImage& image) {
  image_ = image;
  if (OnChange) OnChange();
}

void TPicture::Clear() {
  image_ = QImage();
  if (OnChange) OnChange();
}
