#include "DB.h"
#include "ibx/IBError.h"
#include "rtl/SysUtils.h"
#include "rtl/Win1252.h"
#include <QVector>
#include <cmath>

namespace {

qint64 pow10(int n) {
  qint64 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Exact decimal text of a scaled integer, with the decimal comma and without
// trailing zeros (as the class library prints a number).
QString scaledToString(qint64 raw, int scale) {
  if (scale <= 0) return QString::number(raw);
  const bool neg = raw < 0;
  const quint64 mag = neg ? static_cast<quint64>(-(raw + 1)) + 1 : static_cast<quint64>(raw);
  const quint64 p = static_cast<quint64>(pow10(scale));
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
  bool neg = false;
  QString whole, frac;
};

TypedNumber readTyped(const QString& text) {
  const QString t = text.trimmed();
  auto fail = [&text] { throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(text)); };
  auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  TypedNumber n;
  qsizetype i = 0;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) n.neg = t[i++] == QLatin1Char('-');
  int group = 0;
  bool dots = false;
  for (; i < t.size() && t[i] != QLatin1Char(','); ++i) {
    if (t[i] == QLatin1Char('.')) {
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
  if (dots && group != 3) fail();
  if (i < t.size())
    for (++i; i < t.size(); ++i) {
      if (!digit(t[i])) fail();
      n.frac += t[i];
    }
  if (n.whole.isEmpty() && n.frac.isEmpty()) fail();
  while (n.whole.size() > 1 && n.whole.startsWith(QLatin1Char('0'))) n.whole.remove(0, 1);
  return n;
}

// Scaled by 10^scale, extra decimals rounded half away from zero.
qint64 typedScaled(const QString& text, int scale) {
  TypedNumber n = readTyped(text);
  if (n.whole.size() + scale > 18) throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(text));
  const bool roundUp = n.frac.size() > scale && n.frac[scale] >= QLatin1Char('5');
  const QString frac = n.frac.left(scale).leftJustified(scale, QLatin1Char('0'));
  const qint64 v = (n.whole + frac).toLongLong() + (roundUp ? 1 : 0);
  return n.neg ? -v : v;
}

// An integer column takes no decimal part.
qint64 typedInteger(const QString& text) {
  if (text.contains(QLatin1Char(','))) throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(text));
  return typedScaled(text, 0);
}

double typedNumber(const QString& text) {
  const TypedNumber n = readTyped(text);
  const double d = (QStringLiteral("0") + n.whole + QLatin1Char('.') + n.frac + QLatin1Char('0')).toDouble();
  return n.neg ? -d : d;
}

bool blankDate(const QString& text) {
  QString t = text;
  t.remove(QLatin1Char('/')).remove(QLatin1Char(' ')).remove(QLatin1Char(':'));
  return t.isEmpty();
}

// "dd/mm/yy[yy] [hh:mm[:ss]]".
QDateTime typedDateTime(const QString& text) {
  const QString t = text.trimmed();
  const QDate d = StrToDate(t.section(QLatin1Char(' '), 0, 0));
  const QString time = t.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty);
  return QDateTime(d, time.isEmpty() ? QTime(0, 0) : StrToTime(time));
}

}  // namespace

// --- TField ----------------------------------------------------------------

TField::TField(TFieldValueSource* source, int index, const TFieldDef& def)
    : source_(source), index_(index), def_(def) {
  Required = def.Required;
  DisplayLabel = def.Name;
}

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
  if (!v.isNull() && def_.DataType == TFieldType::ftBCD) return static_cast<double>(v.toLongLong()) / pow10(def_.Scale);
  return v;
}

QString TField::AsString() const {
  const QVariant v = source_->FieldValue(index_);
  if (v.isNull()) return {};
  switch (def_.DataType) {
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

int TField::AsInteger() const { return static_cast<int>(AsInt64()); }

qint64 TField::AsInt64() const {
  const QVariant v = source_->FieldValue(index_);
  if (v.isNull()) return 0;
  switch (def_.DataType) {
    case TFieldType::ftBCD: return std::llround(static_cast<double>(v.toLongLong()) / pow10(def_.Scale));
    case TFieldType::ftFloat: return std::llround(v.toDouble());
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftMemo: {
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
      return typedNumber(v.toString());
    }
    default: return v.toDouble();
  }
}

Currency TField::AsCurrency() const {
  const QVariant v = source_->FieldValue(index_);
  if (v.isNull()) return Currency();
  if (def_.DataType == TFieldType::ftBCD && def_.Scale <= 4)
    return Currency::FromRaw(v.toLongLong() * pow10(4 - def_.Scale));
  return Currency::FromDouble(AsFloat());
}

QDateTime TField::AsDateTime() const {
  const QVariant v = source_->FieldValue(index_);
  if (v.isNull()) return {};
  switch (def_.DataType) {
    case TFieldType::ftDate: return v.toDate().startOfDay();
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
  if (def_.DataType == TFieldType::ftBoolean) return v.toBool();
  return AsInt64() != 0;
}

QByteArray TField::AsBytes() const {
  const QVariant v = source_->FieldValue(index_);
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
    m.saveLiterals = !rest.startsWith(QLatin1Char('0'));
  }
  static const QString inputs = QStringLiteral("09#LlAaCc");
  for (int i = 0; i < body.size(); ++i) {
    const QChar c = body[i];
    if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) continue;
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
  if (m.saveLiterals) return value;
  QString out;
  int v = 0;
  for (int i = 0; i < m.positions.size(); ++i) {
    if (m.literal[i]) out += m.positions[i];
    else out += v < value.size() ? value[v++] : QLatin1Char(' ');
  }
  return out;
}

QVariant TField::Coerce(const QVariant& v) const {
  if (v.isNull()) return {};
  const bool isText = v.typeId() == QMetaType::QString;
  const QString text = isText ? v.toString() : QString();
  switch (def_.DataType) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftMemo: return v.toString();
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: {
      if (!isText) return qlonglong(std::llround(v.toDouble()));
      if (text.trimmed().isEmpty()) return {};
      return qlonglong(typedInteger(text));
    }
    case TFieldType::ftBCD:
    case TFieldType::ftFloat: {
      if (isText && text.trimmed().isEmpty()) return {};
      if (isText && def_.DataType == TFieldType::ftBCD) return qlonglong(typedScaled(text, def_.Scale));
      const double d = isText ? typedNumber(text) : v.toDouble();
      if (def_.DataType == TFieldType::ftFloat) return d;
      return qlonglong(std::llround(d * pow10(def_.Scale)));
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
      if (def_.DataType == TFieldType::ftDate) return dt.date();
      return dt;
    }
    case TFieldType::ftTime: {
      if (isText) {
        if (blankDate(text)) return {};
        return StrToTime(text.trimmed());
      }
      return v.typeId() == QMetaType::QDateTime ? QVariant(v.toDateTime().time()) : QVariant(v.toTime());
    }
    case TFieldType::ftBoolean: return v.toBool();
    case TFieldType::ftBlob: return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : win1252::encode(v.toString());
    default: return v;
  }
}

void TField::SetValue(const QVariant& v) { source_->SetFieldValue(index_, Coerce(v)); }

void TField::SetAsString(const QString& v) {
  if (OnSetText) {
    OnSetText(this, v);
    return;
  }
  if (v.isEmpty() && def_.DataType != TFieldType::ftString && def_.DataType != TFieldType::ftFixedChar &&
      def_.DataType != TFieldType::ftMemo) {
    source_->SetFieldValue(index_, QVariant());
    return;
  }
  SetValue(QVariant(v));
}

void TField::SetAsCurrency(Currency v) {
  if (def_.DataType == TFieldType::ftBCD && def_.Scale <= 4) {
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
  const quint64 mag = raw < 0 ? static_cast<quint64>(-(raw + 1)) + 1 : static_cast<quint64>(raw);
  SetValue(QString(raw < 0 ? QStringLiteral("-") : QString()) + QString::number(mag / 10000) + QLatin1Char('.') +
           QString::number(mag % 10000).rightJustified(4, QLatin1Char('0')));
}

TParam* TParams::FindParam(const QString& name) const {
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

// --- TDataSet ----------------------------------------------------------------

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() {
  for (TDataSetObserver* o : std::vector<TDataSetObserver*>(observers_)) o->DataSetEvent(this, TDataEvent::Destroying, nullptr);
}

void TDataSet::AddObserver(TDataSetObserver* o) { observers_.push_back(o); }

void TDataSet::RemoveObserver(TDataSetObserver* o) { std::erase(observers_, o); }

void TDataSet::DataEvent(TDataEvent e, TField* field) {
  if (disableCount_ > 0 && e != TDataEvent::UpdateRecord && e != TDataEvent::Destroying) return;
  for (TDataSetObserver* o : std::vector<TDataSetObserver*>(observers_)) o->DataSetEvent(this, e, field);
}

void TDataSet::EnableControls() {
  if (disableCount_ > 0 && --disableCount_ == 0) DataEvent(TDataEvent::DataSetChanged);
}

void TDataSet::setState(TDataSetState s) {
  if (state_ == s) return;
  state_ = s;
  DataEvent(TDataEvent::StateChanged);
}

void TDataSet::resetFields(const std::vector<TFieldDef>& defs) {
  // Fields keep their settings across a close and open of the same query.
  std::vector<std::unique_ptr<TField>> next;
  for (size_t i = 0; i < defs.size(); ++i) {
    auto f = std::make_unique<TField>(this, static_cast<int>(i), defs[i]);
    if (TField* old = FindField(defs[i].Name); old && old->DataType() == defs[i].DataType) {
      f->DisplayFormat = old->DisplayFormat;
      f->EditFormat = old->EditFormat;
      f->EditMask = old->EditMask;
      f->DisplayLabel = old->DisplayLabel;
      f->DisplayWidth = old->DisplayWidth;
      f->Required = old->Required;
      f->ReadOnly = old->ReadOnly;
      f->Visible = old->Visible;
      f->OnGetText = old->OnGetText;
      f->OnSetText = old->OnSetText;
    }
    next.push_back(std::move(f));
  }
  fields_ = std::move(next);
}

void TDataSet::Open() {
  if (Active()) return;
  if (BeforeOpen) BeforeOpen(this);
  std::vector<TFieldDef> defs;
  rows_.clear();
  current_ = -1;
  allFetched_ = false;
  InternalOpen(defs);
  resetFields(defs);
  state_ = TDataSetState::dsBrowse;
  current_ = firstVisibleFrom(0, 1);
  bof_ = true;
  eof_ = current_ < 0;
  DataEvent(TDataEvent::ActiveChanged);
  if (AfterOpen) AfterOpen(this);
  if (AfterScroll) AfterScroll(this);
}

void TDataSet::Close() {
  if (!Active()) return;
  if (BeforeClose) BeforeClose(this);
  InternalClose();
  rows_.clear();
  editRow_.clear();
  current_ = -1;
  eof_ = bof_ = true;
  modified_ = false;
  state_ = TDataSetState::dsInactive;
  DataEvent(TDataEvent::ActiveChanged);
  if (AfterClose) AfterClose(this);
}

bool TDataSet::FetchOne() {
  if (allFetched_ || !Active()) return false;
  Row row;
  if (!InternalFetch(row)) {
    allFetched_ = true;
    return false;
  }
  rows_.push_back(std::move(row));
  return true;
}

void TDataSet::FetchAll() {
  while (FetchOne()) {
  }
}

int TDataSet::FetchRows(int n) {
  int got = 0;
  while (got < n && FetchOne()) ++got;
  return got;
}

namespace {
// Reads another buffered row through the fields for a while.
struct PeekRow {
  PeekRow(int& slot, int row) : slot_(slot), saved_(slot) { slot_ = row; }
  ~PeekRow() { slot_ = saved_; }
  int& slot_;
  int saved_;
};
}  // namespace

bool TDataSet::accepted(int rowIndex) {
  if (!filtered_ || !OnFilterRecord) return true;
  PeekRow peek(peek_, rowIndex);
  bool accept = true;
  OnFilterRecord(this, accept);
  return accept;
}

std::vector<int> TDataSet::VisibleRows() {
  std::vector<int> out;
  out.reserve(rows_.size());
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (accepted(i)) out.push_back(i);
  return out;
}

QVariant TDataSet::FieldValueAt(int bufferIndex, TField* field) const {
  if (bufferIndex < 0 || (bufferIndex == current_ && state_ == TDataSetState::dsEdit)) return field->Value();
  if (bufferIndex >= static_cast<int>(rows_.size())) return {};
  PeekRow peek(peek_, bufferIndex);
  return field->Value();
}

QString TDataSet::AsStringAt(int bufferIndex, TField* field) const {
  if (bufferIndex < 0 || (bufferIndex == current_ && state_ == TDataSetState::dsEdit)) return field->AsString();
  if (bufferIndex >= static_cast<int>(rows_.size())) return {};
  PeekRow peek(peek_, bufferIndex);
  return field->AsString();
}

QString TDataSet::DisplayTextAt(int bufferIndex, TField* field) const {
  if (bufferIndex < 0 || (bufferIndex == current_ && state_ == TDataSetState::dsEdit)) return field->DisplayText();
  if (bufferIndex >= static_cast<int>(rows_.size())) return {};
  PeekRow peek(peek_, bufferIndex);
  return field->DisplayText();
}

int TDataSet::firstVisibleFrom(int from, int step) {
  for (int i = from; i >= 0; i += step) {
    if (i >= static_cast<int>(rows_.size()) && (step < 0 || !FetchOne())) return -1;
    if (accepted(i)) return i;
  }
  return -1;
}

void TDataSet::scrolled(int newIndex) {
  current_ = newIndex;
  DataEvent(TDataEvent::DataSetScrolled);
  if (AfterScroll) AfterScroll(this);
}

void TDataSet::First() {
  if (!Active()) throw EIBError(QStringLiteral("Operação não permitida num conjunto de dados fechado."));
  CheckBrowseMode();
  if (BeforeScroll) BeforeScroll(this);
  const int i = firstVisibleFrom(0, 1);
  bof_ = true;
  eof_ = i < 0;
  scrolled(i);
}

void TDataSet::Last() {
  if (!Active()) throw EIBError(QStringLiteral("Operação não permitida num conjunto de dados fechado."));
  CheckBrowseMode();
  if (BeforeScroll) BeforeScroll(this);
  FetchAll();
  const int i = firstVisibleFrom(static_cast<int>(rows_.size()) - 1, -1);
  eof_ = true;
  bof_ = i < 0;
  scrolled(i);
}

void TDataSet::Next() {
  if (!Active()) throw EIBError(QStringLiteral("Operação não permitida num conjunto de dados fechado."));
  CheckBrowseMode();
  if (eof_) return;
  if (BeforeScroll) BeforeScroll(this);
  const int i = current_ < 0 ? -1 : firstVisibleFrom(current_ + 1, 1);
  if (i < 0) {
    eof_ = true;
    return;
  }
  bof_ = false;
  scrolled(i);
}

void TDataSet::Prior() {
  if (!Active()) throw EIBError(QStringLiteral("Operação não permitida num conjunto de dados fechado."));
  CheckBrowseMode();
  if (bof_) return;
  if (BeforeScroll) BeforeScroll(this);
  const int i = current_ <= 0 ? -1 : firstVisibleFrom(current_ - 1, -1);
  if (i < 0) {
    bof_ = true;
    return;
  }
  eof_ = false;
  scrolled(i);
}

bool TDataSet::IsEmpty() const { return !Active() || (current_ < 0 && state_ != TDataSetState::dsInsert); }

int TDataSet::RecordCount() const {
  if (!filtered_ || !OnFilterRecord) return static_cast<int>(rows_.size());
  int n = 0;
  auto* self = const_cast<TDataSet*>(this);
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (self->accepted(i)) ++n;
  return n;
}

int TDataSet::RecNo() const {
  if (current_ < 0) return 0;
  if (!filtered_ || !OnFilterRecord) return current_ + 1;
  int n = 0;
  auto* self = const_cast<TDataSet*>(this);
  for (int i = 0; i <= current_; ++i)
    if (self->accepted(i)) ++n;
  return n;
}

void TDataSet::SetRecNo(int recNo) {
  First();
  for (int i = 1; i < recNo && !eof_; ++i) Next();
}

void TDataSet::GotoBookmark(TBookmark b) {
  CheckBrowseMode();
  if (!BookmarkValid(b)) throw EIBError(QStringLiteral("Registro não encontrado."));
  if (BeforeScroll) BeforeScroll(this);
  eof_ = bof_ = false;
  scrolled(b);
}

void TDataSet::SetFiltered(bool on) {
  filtered_ = on;
  if (Active()) {
    const int i = firstVisibleFrom(0, 1);
    bof_ = true;
    eof_ = i < 0;
    current_ = i;
    DataEvent(TDataEvent::DataSetChanged);
    if (AfterScroll) AfterScroll(this);
  }
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) {
  CheckBrowseMode();
  const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  QVariantList values = names.size() > 1 ? keyValues.toList() : QVariantList{keyValues};
  std::vector<TField*> keys;
  for (const QString& n : names) keys.push_back(FieldByName(n.trimmed()));
  const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (int i = 0;; ++i) {
    if (i >= static_cast<int>(rows_.size()) && !FetchOne()) return false;
    if (!accepted(i)) continue;
    bool match = true;
    for (size_t k = 0; k < keys.size() && match; ++k) {
      const QVariant want = k < static_cast<size_t>(values.size()) ? values[static_cast<int>(k)] : QVariant();
      const QVariant have = rows_[static_cast<size_t>(i)][static_cast<size_t>(keys[k]->Index())];
      if (want.isNull() || have.isNull()) {
        match = want.isNull() && have.isNull();
        continue;
      }
      const TFieldType t = keys[k]->DataType();
      if (t == TFieldType::ftString || t == TFieldType::ftFixedChar || t == TFieldType::ftMemo) {
        QString h = have.toString(), w = want.toString();
        // A CHAR column comes padded with blanks, which the server ignores
        // when it compares: 'ANA' is the code 'ANA   '.
        if (t == TFieldType::ftFixedChar) {
          h = TrimRight(h);
          if (!(options & loPartialKey)) w = TrimRight(w);
        }
        match = (options & loPartialKey) ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
      } else {
        QVariant coerced;
        try {
          coerced = keys[k]->Coerce(want);
        } catch (const EConvertError&) {
          match = false;
          continue;
        }
        match = coerced == have;
      }
    }
    if (match) {
      if (BeforeScroll) BeforeScroll(this);
      eof_ = bof_ = false;
      scrolled(i);
      return true;
    }
  }
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  const int keep = current_;
  DisableControls();
  try {
    Close();
    Open();
    int n = 0;
    while (n < keep && !eof_) {
      Next();
      ++n;
    }
  } catch (...) {
    EnableControls();
    throw;
  }
  EnableControls();
  if (AfterRefresh) AfterRefresh(this);
}

TField* TDataSet::FindField(const QString& name) const {
  // Names of another length never match (case folding keeps the length):
  // the length is compared first, as the controls look their fields up on
  // every move.
  for (const auto& f : fields_)
    if (f->FieldName().size() == name.size() && f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
  return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const {
  TField* f = FindField(name);
  if (!f) throw EIBError(QStringLiteral("%1: Campo '%2' não encontrado").arg(Name, name));
  return f;
}

const Row* TDataSet::CurrentRow() const {
  if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) return nullptr;
  return &rows_[static_cast<size_t>(current_)];
}

void TDataSet::ReplaceCurrentRow(const Row& row) {
  if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) return;
  rows_[static_cast<size_t>(current_)] = row;
  DataEvent(TDataEvent::RecordChanged);
}

QVariant TDataSet::FieldValue(int index) const {
  if (peek_ >= 0) return rows_.at(static_cast<size_t>(peek_)).at(static_cast<size_t>(index));
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return editRow_.at(static_cast<size_t>(index));
  const Row* r = CurrentRow();
  return r ? r->at(static_cast<size_t>(index)) : QVariant();
}

void TDataSet::SetFieldValue(int index, const QVariant& value) {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    throw EIBError(QStringLiteral("%1: o conjunto de dados não está em modo de edição ou inclusão").arg(Name));
  editRow_.at(static_cast<size_t>(index)) = value;
  modified_ = true;
  DataEvent(TDataEvent::FieldChanged, fields_.at(static_cast<size_t>(index)).get());
}

// --- editing -----------------------------------------------------------------

void TDataSet::InternalPost(bool, const Row&, Row&) {
  throw EIBError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura").arg(Name));
}

void TDataSet::InternalDelete(const Row&) {
  throw EIBError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura").arg(Name));
}

void TDataSet::InternalInitRecord(Row&) {}

void TDataSet::CheckBrowseMode() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  DataEvent(TDataEvent::UpdateRecord);
  if (modified_) Post();
  else Cancel();
}

void TDataSet::beginNewRow(bool append) {
  if (!CanModify()) throw EIBError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura").arg(Name));
  CheckBrowseMode();
  if (BeforeInsert) BeforeInsert(this);
  if (append) FetchAll();
  insertAt_ = append || current_ < 0 ? static_cast<int>(rows_.size()) : current_;
  oldRow_.clear();
  editRow_.assign(fields_.size(), QVariant());
  state_ = TDataSetState::dsInsert;
  modified_ = false;
  InternalInitRecord(editRow_);
  if (OnNewRecord) OnNewRecord(this);
  DataEvent(TDataEvent::StateChanged);
  DataEvent(TDataEvent::DataSetChanged);
  if (AfterInsert) AfterInsert(this);
  if (AfterScroll) AfterScroll(this);
}

void TDataSet::Insert() { beginNewRow(false); }
void TDataSet::Append() { beginNewRow(true); }

void TDataSet::Edit() {
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
  if (!CanModify()) throw EIBError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura").arg(Name));
  if (IsEmpty()) {
    Insert();
    return;
  }
  if (BeforeEdit) BeforeEdit(this);
  oldRow_ = *CurrentRow();
  editRow_ = oldRow_;
  modified_ = false;
  setState(TDataSetState::dsEdit);
  if (AfterEdit) AfterEdit(this);
}

void TDataSet::Post() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    throw EIBError(QStringLiteral("%1: o conjunto de dados não está em modo de edição ou inclusão").arg(Name));
  DataEvent(TDataEvent::UpdateRecord);
  if (BeforePost) BeforePost(this);
  InternalBeforePost();
  for (const auto& f : fields_)
    if (f->Required && !f->ReadOnly && editRow_.at(static_cast<size_t>(f->Index())).isNull())
      throw EIBError(QStringLiteral("O campo '%1' precisa ser preenchido").arg(f->DisplayLabel));
  const bool inserting = state_ == TDataSetState::dsInsert;
  InternalPost(inserting, oldRow_, editRow_);
  if (inserting) {
    rows_.insert(rows_.begin() + insertAt_, editRow_);
    current_ = insertAt_;
    eof_ = bof_ = false;
  } else {
    rows_[static_cast<size_t>(current_)] = editRow_;
  }
  editRow_.clear();
  oldRow_.clear();
  modified_ = false;
  state_ = TDataSetState::dsBrowse;
  DataEvent(TDataEvent::StateChanged);
  DataEvent(TDataEvent::DataSetChanged);
  if (AfterPost) AfterPost(this);
}

void TDataSet::Cancel() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  if (BeforeCancel) BeforeCancel(this);
  editRow_.clear();
  oldRow_.clear();
  modified_ = false;
  state_ = TDataSetState::dsBrowse;
  DataEvent(TDataEvent::StateChanged);
  DataEvent(TDataEvent::DataSetChanged);
  if (AfterCancel) AfterCancel(this);
}

void TDataSet::Delete() {
  if (state_ == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  if (!CanModify()) throw EIBError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura").arg(Name));
  if (IsEmpty()) throw EIBError(QStringLiteral("%1: não há registro para excluir").arg(Name));
  if (state_ == TDataSetState::dsEdit) Cancel();
  if (BeforeDelete) BeforeDelete(this);
  InternalDelete(*CurrentRow());
  rows_.erase(rows_.begin() + current_);
  int i = firstVisibleFrom(current_, 1);
  if (i < 0) i = current_ > 0 ? firstVisibleFrom(current_ - 1, -1) : -1;
  current_ = i;
  eof_ = i < 0;
  bof_ = i <= 0;
  DataEvent(TDataEvent::DataSetChanged);
  if (AfterDelete) AfterDelete(this);
  if (AfterScroll) AfterScroll(this);
}
