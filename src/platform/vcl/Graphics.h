#pragma once
// Colours, fonts, rectangles and the canvas owner-drawn controls paint on.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <initializer_list>

// A small set of enumeration values, as the class library's sets are used:
// `TShiftState() << ssCtrl`, `Shift.Contains(ssShift)`.
template <class E>
class TSet {
public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) bits_ |= bit(e);
  }
  constexpr bool Contains(E e) const { return (bits_ & bit(e)) != 0; }
  constexpr TSet& operator<<(E e) { bits_ |= bit(e); return *this; }
  constexpr TSet& operator>>(E e) { bits_ &= ~bit(e); return *this; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr bool operator==(const TSet&) const = default;
  constexpr quint64 Bits() const { return bits_; }

private:
  static constexpr quint64 bit(E e) { return quint64(1) << static_cast<int>(e); }
  quint64 bits_ = 0;
};

// TColor keeps the class library's encoding: 0x00BBGGRR for plain colours,
// 0xFF0000nn for the system colours (button face, window...).
using TColor = qint32;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clScrollBar = TColor(0xFF000000);
constexpr TColor clWindow = TColor(0xFF000005);
constexpr TColor clWindowText = TColor(0xFF000008);
constexpr TColor clHighlight = TColor(0xFF00000D);
constexpr TColor clHighlightText = TColor(0xFF00000E);
constexpr TColor clBtnFace = TColor(0xFF00000F);
constexpr TColor clBtnShadow = TColor(0xFF000010);
constexpr TColor clGrayText = TColor(0xFF000011);
constexpr TColor clBtnText = TColor(0xFF000012);
constexpr TColor clInfoBk = TColor(0xFF000018);

QColor ColorToQColor(TColor c);
TColor QColorToColor(const QColor& c);

// A rectangle with the class library's fields; Right and Bottom lie just
// outside it, so Width = Right - Left.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  constexpr TRect() = default;
  constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
  explicit TRect(const QRect& r) : Left(r.left()), Top(r.top()), Right(r.left() + r.width()), Bottom(r.top() + r.height()) {}
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
  constexpr bool operator==(const TRect&) const = default;
};
inline TRect Rect(int l, int t, int r, int b) { return TRect(l, t, r, b); }

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

// A font description. A control's font applies every change to its widget at
// once (through OnChange).
class TFont {
public:
  TFont() = default;
  QString Name() const { return name_; }
  void SetName(const QString& n) { name_ = n; changed(); }
  int Size() const { return size_; }
  void SetSize(int points) { size_ = points; changed(); }
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; changed(); }
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles s) { style_ = s; changed(); }
  void Assign(const TFont& other);
  QFont ToQFont(const QFont& base = QFont()) const;
  std::function<void()> OnChange;

private:
  void changed() {
    if (OnChange) OnChange();
  }
  QString name_;
  int size_ = 0;  // 0: the platform's size
  TColor color_ = clWindowText;
  TFontStyles style_;
};

class TBrush {
public:
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }

private:
  TColor color_ = clWhite;
};

class TPen {
public:
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }

private:
  TColor color_ = clBlack;
};

class QPainter;
// What owner-draw handlers paint with; valid only inside the handler.
class TCanvas {
public:
  TCanvas() = default;
  explicit TCanvas(QPainter* painter) : painter_(painter) {}
  TFont* Font() { return &font_; }
  TBrush* Brush() { return &brush_; }
  TPen* Pen() { return &pen_; }
  void FillRect(const TRect& r);
  void Rectangle(const TRect& r);
  void TextOut(int x, int y, const QString& text);
  // Text clipped to the rectangle, starting at (x, y).
  void TextRect(const TRect& r, int x, int y, const QString& text);
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;
  QPainter* Painter() const { return painter_; }
  void SetPainter(QPainter* p) { painter_ = p; }

private:
  QPainter* painter_ = nullptr;
  TFont font_;
  TBrush brush_;
  TPen pen_;
};

// The pictures the program shows (the main window's, a logo) are a few
// hundred kilobytes; a file over this is no picture of theirs.
inline constexpr qint64 TamanhoMaximoFigura = 10 * 1024 * 1024;

// A picture loaded from a file (JPEG, BMP, PNG) or set in code.
class TPicture {
public:
  // The file is read as every file is (os/ReadFile.h): a FIFO, a device or a
  // link to one, or a file over TamanhoMaximoFigura, is never waited on nor
  // read without end. Raises EConvertError when the file cannot be read
  // (the reason in Portuguese) or is no picture (the class library's text).
  void LoadFromFile(const QString& fileName);
  void SaveToFile(const QString& fileName) const;
  void Assign(const QImage& image);
  void Clear();
  bool Empty() const { return image_.isNull(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  const QImage& Image() const { return image_; }
  std::function<void()> OnChange;

private:
  QImage image_;
};
