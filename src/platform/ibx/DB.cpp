// Fields (a row's values read and written by type, their display and edit
// texts, edit masks) and parameters. The dataset itself is in DataSet.cpp.
#include "DB.h"
#include "ibx/IBError.h"
#include "rtl/SysUtils.h"
#include "rtl/Win1252.h"
#include <QVector>
#include <cmath>

namespace {

// Integer power of ten by repeated multiplication: pow10(2) is 100, and a count of zero or below
// gives 1, so a scale of 0 divides by 1.
qint64 pow10(int n) {
  qint64 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Exact decimal text of a scaled integer, with the decimal comma and without
// trailing zeros (as the class library prints a number).
QString scaledToString(qint64 raw, int scale) {
  // A scale of zero or less has no decimal part, so the plain integer text is the result.
  if (scale <= 0) return QString::number(raw);
  const bool neg = raw < 0;
  // The magnitude is taken as -(raw + 1) + 1 in unsigned arithmetic, so the most negative qint64
  // converts without a signed negation.
  const quint64 mag = neg ? static_cast<quint64>(-(raw + 1)) + 1 : static_cast<quint64>(raw);
  const quint64 p = static_cast<quint64>(pow10(scale));
  // Worked case: raw -12345, scale 2 gives mag 12345, whole "123", frac "45", result "-123,45".
  // The left padding makes raw 5 at scale 2 read "0,05", and the chop turns 1500 at scale 3 into
  // "1,5" and 2000 into "2".
  QString frac = QString::number(mag % p).rightJustified(scale, QLatin1Char('0'));
  while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
  QString s = QString::number(mag / p);
  if (!frac.isEmpty()) s += QLatin1Char(',') + frac;
  return neg ? QLatin1Char('-') + s : s;
}

// A typed number, read by the Brazilian rules: optional sign, digits with
// optional thousand dots (groups of three: "1.234.567"), optional decimal
// comma ("1.234,56", "12,5", ",5"). Anything else ("12.50", "1,2,3", "abc")
// raises the conversion error, so that nothing is stored.
struct TypedNumber {
  // Sign, whole digits with the thousand dots taken out, and decimal digits, each kept as text so
  // that no precision is lost before scaling.
  bool neg = false;
  QString whole, frac;
};

// Reads left to right: an optional sign, then the whole part up to the first comma, then the
// decimals.
TypedNumber readTyped(const QString& text) {
  const QString t = text.trimmed();
  auto fail = [&text] { throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(text)); };
  auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  TypedNumber n;
  qsizetype i = 0;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) n.neg = t[i++] == QLatin1Char('-');
  // The digits since the last dot; dots records whether any dot has been seen, so the first group
  // may hold 1 to 3 digits and every later group exactly 3.
  int group = 0;
  bool dots = false;
  for (; i < t.size() && t[i] != QLatin1Char(','); ++i) {
    if (t[i] == QLatin1Char('.')) {
      // A dot is refused at the start ("." or "-.5"), after a first group of more than three
      // digits ("1234.567"), after a later group that is not three digits long, and twice in a
      // row.
      if (n.whole.isEmpty() || group > 3 || (dots && group != 3)) fail();
      dots = true;
      group = 0;
    } else if (digit(t[i])) {
      n.whole += t[i];
      ++group;
    } else {
      fail();
    }
  }
  // The last group after a dot must also be three digits: "12.50" stops here with a group of 2.
  if (dots && group != 3) fail();
  if (i < t.size())
    for (++i; i < t.size(); ++i) {
      if (!digit(t[i])) fail();
      n.frac += t[i];
    }
  // Empty text, a lone sign and a lone comma all fail here.
  if (n.whole.isEmpty() && n.frac.isEmpty()) fail();
  while (n.whole.size() > 1 && n.whole.startsWith(QLatin1Char('0'))) n.whole.remove(0, 1);
  return n;
}

// Scaled by 10^scale, extra decimals rounded half away from zero.
qint64 typedScaled(const QString& text, int scale) {
  TypedNumber n = readTyped(text);
  // The whole digits plus the scale decimals must fit in 18 digits, so the joined digit string
  // always fits in a qint64.
  if (n.whole.size() + scale > 18) throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(text));
  // Rounding looks only at the first dropped digit and is applied to the magnitude before the
  // sign. "1.234,565" at scale 2 gives "1234" + "56" = 123456, plus 1 = 123457; "-0,005" gives -1.
  const bool roundUp = n.frac.size() > scale && n.frac[scale] >= QLatin1Char('5');
  const QString frac = n.frac.left(scale).leftJustified(scale, QLatin1Char('0'));
  const qint64 v = (n.whole + frac).toLongLong() + (roundUp ? 1 : 0);
  return n.neg ? -v : v;
}

// An integer column takes no decimal part.
qint64 typedInteger(const QString& text) {
  // The comma is refused before scaling; at scale 0 the decimals would otherwise be rounded away,
  // turning "12,7" into 13.
  if (text.contains(QLatin1Char(','))) throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(text));
  return typedScaled(text, 0);
}

double typedNumber(const QString& text) {
  const TypedNumber n = readTyped(text);
  // The padding zeros let empty parts parse: ",5" becomes "0.50" = 0.5, and "12" becomes "012.0".
  const double d = (QStringLiteral("0") + n.whole + QLatin1Char('.') + n.frac + QLatin1Char('0')).toDouble();
  return n.neg ? -d : d;
}

// Text holding only date and time separators, such as an untouched mask "  /  /    ", counts as
// blank and is stored as null.
bool blankDate(const QString& text) {
  QString t = text;
  t.remove(QLatin1Char('/')).remove(QLatin1Char(' ')).remove(QLatin1Char(':'));
  return t.isEmpty();
}

// "dd/mm/yy[yy] [hh:mm[:ss]]".
QDateTime typedDateTime(const QString& text) {
  const QString t = text.trimmed();
  const QDate d = StrToDate(t.section(QLatin1Char(' '), 0, 0));
  // The time is the second space-separated part, with runs of spaces skipped; with no time the
  // value falls at midnight.
  const QString time = t.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty);
  return QDateTime(d, time.isEmpty() ? QTime(0, 0) : StrToTime(time));
}

}  // namespace

// --- TField ----------------------------------------------------------------

TField::TField(TFieldValueSource* source, int index, const TFieldDef& def)
    : source_(source), index_(index), def_(def) {
  // These start from the server's column description and are public fields that a form may change
  // afterwards.
  Required = def.Required;
  DisplayLabel = def.Name;
}

// Reports the class-library class name for the column type; ftUnknown and any other type give the
// plain "TField".
QString TField::ClassName() const {
  switch (def_.DataType) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar: return QStringLiteral("TIBStringField");
    case TFieldType::ftSmallint: return QStringLiteral("TSmallintField");
    case TFieldType::ftInteger: return QStringLiteral("TIntegerField");
    case TFieldType::ftLargeint: return QStringLiteral("TLargeintField");
    case TFieldType::ftFloat: return QStringLiteral("TFloatField");
    case TFieldType::ftBCD: return QStringLiteral("TIBBCDField");
    case TFieldType::ftDate: return QStringLiteral("TDateField");
    case TFieldType::ftTime: return QStringLiteral("TTimeField");
    case TFieldType::ftDateTime: return QStringLiteral("TDateTimeField");
    case TFieldType::ftMemo: return QStringLiteral("TMemoField");
    case TFieldType::ftBlob: return QStringLiteral("TBlobField");
    case TFieldType::ftBoolean: return QStringLiteral("TBooleanField");
    default: return QStringLiteral("TField");
  }
}

bool TField::IsNull() const { return source_->FieldValue(index_).isNull(); }

QVariant TField::Value() const {
  const QVariant v = source_->FieldValue(index_);
  // An exact numeric is stored as an integer scaled by 10^Scale; here it comes back as a double,
  // so a raw 12345 at scale 2 reads as 123.45. Every other type is returned as stored.
  if (!v.isNull() && def_.DataType == TFieldType::ftBCD) return static_cast<double>(v.toLongLong()) / pow10(def_.Scale);
  return v;
}

QString TField::AsString() const {
  const QVariant v = source_->FieldValue(index_);
  if (v.isNull()) return {};
  switch (def_.DataType) {
    // Scaled integers print exactly with the decimal comma, and blob bytes are decoded from
    // Windows-1252.
    case TFieldType::ftBCD: return scaledToString(v.toLongLong(), def_.Scale);
    case TFieldType::ftFloat: return FloatToStr(v.toDouble());
    case TFieldType::ftDate: return DateToStr(v.toDate());
    case TFieldType::ftTime: return TimeToStr(v.toTime());
    case TFieldType::ftDateTime: return DateTimeToStr(v.toDateTime());
    case TFieldType::ftBoolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::ftBlob: return win1252::decode(v.toByteArray());
    default: return v.toString();
  }
}

// Goes through AsInt64, so null reads as 0 and text and exact numerics are converted the same way.
int TField::AsInteger() const { return Int64ToInt(AsInt64()); }

qint64 TField::AsInt64() const {
  const QVariant v = source_->FieldValue(index_);
  if (v.isNull()) return 0;
  switch (def_.DataType) {
    // An exact numeric is unscaled to a double first and then rounded by RoundToInt64.
    case TFieldType::ftBCD: return RoundToInt64(static_cast<double>(v.toLongLong()) / pow10(def_.Scale));
    case TFieldType::ftFloat: return RoundToInt64(v.toDouble());
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftMemo: {
      // Text columns are trimmed before StrToInt64, so padded fixed-width values parse.
      return StrToInt64(v.toString().trimmed());
    }
    default: return v.toLongLong();
  }
}

double TField::AsFloat() const {
  const QVariant v = source_->FieldValue(index_);
  if (v.isNull()) return 0;
  switch (def_.DataType) {
    case TFieldType::ftBCD: return static_cast<double>(v.toLongLong()) / pow10(def_.Scale);
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftMemo: {
      // Text is read by the Brazilian rules: "1.234,5" gives 1234.5, and anything else raises
      // EConvertError.
      return typedNumber(v.toString());
    }
    default: return v.toDouble();
  }
}

Currency TField::AsCurrency() const {
  const QVariant v = source_->FieldValue(index_);
  if (v.isNull()) return Currency();
  // With up to 4 decimals the scaled integer goes into Currency exactly, with no double in
  // between; other types and scales pass through AsFloat.
  if (def_.DataType == TFieldType::ftBCD && def_.Scale <= 4)
    return Currency::FromScaled(v.toLongLong(), def_.Scale);
  return Currency::FromDouble(AsFloat());
}

QDateTime TField::AsDateTime() const {
  const QVariant v = source_->FieldValue(index_);
  if (v.isNull()) return {};
  switch (def_.DataType) {
    case TFieldType::ftDate: return v.toDate().startOfDay();
    // A bare time is placed on 30/12/1899, the day zero of TDateTime counting; types that are not
    // dates are parsed from their text.
    case TFieldType::ftTime: return QDateTime(QDate(1899, 12, 30), v.toTime());
    case TFieldType::ftDateTime: return v.toDateTime();
    default: return typedDateTime(v.toString());
  }
}

QTime TField::AsTime() const {
  const QVariant v = source_->FieldValue(index_);
  if (v.isNull()) return {};
  if (def_.DataType == TFieldType::ftTime) return v.toTime();
  return AsDateTime().time();
}

bool TField::AsBoolean() const {
  const QVariant v = source_->FieldValue(index_);
  if (v.isNull()) return false;
  // For the other types any nonzero integer is true; text is converted through AsInt64.
  if (def_.DataType == TFieldType::ftBoolean) return v.toBool();
  return AsInt64() != 0;
}

QByteArray TField::AsBytes() const {
  const QVariant v = source_->FieldValue(index_);
  // A QByteArray is returned as stored; anything else, null included, is encoded from its text to
  // Windows-1252.
  return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : win1252::encode(v.toString());
}

bool TField::IsNumeric() const {
  switch (def_.DataType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftFloat:
    case TFieldType::ftBCD: return true;
    default: return false;
  }
}

bool TField::IsText() const {
  return def_.DataType == TFieldType::ftString || def_.DataType == TFieldType::ftFixedChar ||
         def_.DataType == TFieldType::ftMemo;
}

// The order matters: OnGetText runs even for null values, and a DisplayFormat set on a text field
// is ignored, the mask being used instead.
QString TField::DisplayText() const {
  if (OnGetText) return OnGetText(this);
  if (IsNull()) return {};
  if (!DisplayFormat.isEmpty()) {
    if (IsNumeric()) return FormatFloat(DisplayFormat, AsFloat());
    switch (def_.DataType) {
      case TFieldType::ftDate:
      case TFieldType::ftDateTime: return FormatDateTime(DisplayFormat, AsDateTime());
      case TFieldType::ftTime: return FormatDateTime(DisplayFormat, AsTime());
      default: break;
    }
  }
  if (IsText() && !EditMask.isEmpty()) return FormatMaskText(EditMask, AsString());
  return AsString();
}

// Unlike DisplayText, no OnGetText hook and no mask are applied here.
QString TField::EditText() const {
  if (IsNull()) return {};
  if (IsNumeric()) {
    // As the class library does: the display format serves for editing when
    // there is no edit format (the typed text is read back with its thousand
    // dots dropped).
    const QString fmt = EditFormat.isEmpty() ? DisplayFormat : EditFormat;
    if (!fmt.isEmpty()) return FormatFloat(fmt, AsFloat());
  }
  return AsString();
}

// --- edit masks ----------------------------------------------------------------

namespace {
// positions and literal run in parallel, one entry per shown character.
struct MaskParts {
  QString positions;     // one entry per shown position
  QVector<bool> literal; // true where the position is a literal
  bool saveLiterals = true;
};

MaskParts parseMask(const QString& editMask) {
  MaskParts m;
  // The mask proper ends at the first ';' that is not escaped.
  int end = -1;
  for (int i = 0; i < editMask.size(); ++i) {
    // A backslash skips the next character, so an escaped ";" does not end the mask.
    if (editMask[i] == QLatin1Char('\\')) {
      ++i;
      continue;
    }
    if (editMask[i] == QLatin1Char(';')) {
      end = i;
      break;
    }
  }
  const QString body = end < 0 ? editMask : editMask.left(end);
  if (end >= 0) {
    const QString rest = editMask.mid(end + 1);
    // The field after the first unescaped ';' starting with '0' means literals are not saved:
    // "99.999.99;0;_" drops them, while "99.999.99;1;_" and a mask with no ';' keep them.
    m.saveLiterals = !rest.startsWith(QLatin1Char('0'));
  }
  // The characters that take input; every other character is a literal.
  static const QString inputs = QStringLiteral("09#LlAaCc");
  for (int i = 0; i < body.size(); ++i) {
    const QChar c = body[i];
    // Case shifts and '!' take no position.
    if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) continue;
    // An escaped character is a literal position. A trailing backslash with nothing after it falls
    // through and is kept as a literal.
    if (c == QLatin1Char('\\') && i + 1 < body.size()) {
      m.positions += body[++i];
      m.literal.push_back(true);
      continue;
    }
    m.positions += c;
    m.literal.push_back(!inputs.contains(c));
  }
  return m;
}
}  // namespace

QString FormatMaskText(const QString& editMask, const QString& value) {
  if (value.isEmpty() || editMask.isEmpty()) return value;
  const MaskParts m = parseMask(editMask);
  // When literals are saved, the stored value already holds them.
  if (m.saveLiterals) return value;
  QString out;
  int v = 0;
  // Example: mask "99.999;0" with value "12345" gives "12.345"; a short "123" gives "12.3  ",
  // padded with spaces; characters beyond the last position are dropped.
  for (int i = 0; i < m.positions.size(); ++i) {
    if (m.literal[i]) out += m.positions[i];
    else out += v < value.size() ? value[v++] : QLatin1Char(' ');
  }
  return out;
}

QVariant TField::Coerce(const QVariant& v) const {
  if (v.isNull()) return {};
  // Text is parsed by the typed-number and date rules; any other variant is converted directly.
  const bool isText = v.typeId() == QMetaType::QString;
  const QString text = isText ? v.toString() : QString();
  switch (def_.DataType) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftMemo: return v.toString();
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: {
      // A non-text value is rounded to an integer; blank text becomes null.
      if (!isText) return qlonglong(RoundToInt64(v.toDouble()));
      if (text.trimmed().isEmpty()) return {};
      return qlonglong(typedInteger(text));
    }
    case TFieldType::ftBCD:
    case TFieldType::ftFloat: {
      if (isText && text.trimmed().isEmpty()) return {};
      if (isText && def_.DataType == TFieldType::ftBCD) return qlonglong(typedScaled(text, def_.Scale));
      const double d = isText ? typedNumber(text) : v.toDouble();
      if (def_.DataType == TFieldType::ftFloat) return d;
      return qlonglong(RoundToInt64(d * pow10(def_.Scale)));
    }
    case TFieldType::ftDate:
    case TFieldType::ftDateTime: {
      QDateTime dt;
      if (isText) {
        if (blankDate(text)) return {};
        dt = typedDateTime(text);
      } else if (v.typeId() == QMetaType::QDate) {
        dt = v.toDate().startOfDay();
      } else {
        dt = v.toDateTime();
      }
      // A date column keeps only the date part, whatever the source held.
      if (def_.DataType == TFieldType::ftDate) return dt.date();
      return dt;
    }
    case TFieldType::ftTime: {
      if (isText) {
        if (blankDate(text)) return {};
        return StrToTime(text.trimmed());
      }
      // A date-time gives its time part; other variants go through toTime.
      return v.typeId() == QMetaType::QDateTime ? QVariant(v.toDateTime().time()) : QVariant(v.toTime());
    }
    case TFieldType::ftBoolean: return v.toBool();
    case TFieldType::ftBlob: return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : win1252::encode(v.toString());
    default: return v;
  }
}

// Coerce runs before the store, so an input that raises leaves the stored value unchanged.
void TField::SetValue(const QVariant& v) { source_->SetFieldValue(index_, Coerce(v)); }

void TField::SetAsString(const QString& v) {
  if (OnSetText) {
    OnSetText(this, v);
    return;
  }
  // Empty text makes any non-text field null here, while text columns store an empty string
  // through SetValue.
  if (v.isEmpty() && def_.DataType != TFieldType::ftString && def_.DataType != TFieldType::ftFixedChar &&
      def_.DataType != TFieldType::ftMemo) {
    source_->SetFieldValue(index_, QVariant());
    return;
  }
  SetValue(QVariant(v));
}

void TField::SetAsCurrency(Currency v) {
  if (def_.DataType == TFieldType::ftBCD && def_.Scale <= 4) {
    // Currency keeps 4 decimals, so the raw value is divided down to the column's scale. For
    // example, raw 12345 (1,2345) at scale 2 gives (12345 + 50) / 100 = 123, and raw -12355 gives
    // -124.
    const qint64 div = pow10(4 - def_.Scale);
    const qint64 raw = v.Raw();
    // Half away from zero when the column keeps fewer decimals.
    const qint64 q = raw >= 0 ? (raw + div / 2) / div : -((-raw + div / 2) / div);
    source_->SetFieldValue(index_, qlonglong(q));
    return;
  }
  SetValue(QVariant(v.ToDouble()));
}

// --- TParam ----------------------------------------------------------------

QString TParam::AsString() const { return value_.toString(); }

void TParam::SetAsCurrency(Currency v) {
  // Sent as exact decimal text; the server converts it to the column's type.
  const qint64 raw = v.Raw();
  // The magnitude is built as in scaledToString, with a point as the decimal sign for the server:
  // raw -12345 is sent as "-1.2345" and raw 50 as "0.0050".
  const quint64 mag = raw < 0 ? static_cast<quint64>(-(raw + 1)) + 1 : static_cast<quint64>(raw);
  SetValue(QString(raw < 0 ? QStringLiteral("-") : QString()) + QString::number(mag / 10000) + QLatin1Char('.') +
           QString::number(mag % 10000).rightJustified(4, QLatin1Char('0')));
}

TParam* TParams::FindParam(const QString& name) const {
  // Names match without regard to case, and the first match wins.
  for (const auto& p : items_)
    if (p->Name().compare(name, Qt::CaseInsensitive) == 0) return p.get();
  return nullptr;
}

TParam* TParams::ParamByName(const QString& name) const {
  TParam* p = FindParam(name);
  if (!p) throw EIBError(QStringLiteral("Parâmetro %1 não encontrado").arg(name.toUpper()));
  return p;
}

void TParams::Rebuild(const std::vector<QString>& names) {
  std::vector<std::unique_ptr<TParam>> next;
  for (const QString& n : names) {
    bool seen = false;
    for (const auto& p : next)
      if (p->Name() == n) seen = true;
    if (seen) continue;
    auto p = std::make_unique<TParam>(n);
    if (TParam* old = FindParam(n)) {
      if (old->IsBlob()) p->SetAsBlob(old->Value().toByteArray());
      else p->SetValue(old->Value());
    }
    next.push_back(std::move(p));
  }
  items_ = std::move(next);
}
