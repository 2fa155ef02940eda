#pragma once
// Fields, parameters and the browsable dataset the database components share.
// A dataset keeps the rows it has fetched; it fetches more as the cursor
// moves on (as the class library's query does), so RecordCount is the number
// of rows fetched so far: after Open at least the first one, after Last all.
#include "rtl/Classes.h"
#include "rtl/Currency.h"
#include <QDateTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

enum class TFieldType {
  ftUnknown, ftString, ftFixedChar, ftSmallint, ftInteger, ftLargeint, ftFloat, ftBCD,
  ftDate, ftTime, ftDateTime, ftMemo, ftBlob, ftBoolean
};

// What the server said about a result column.
struct TFieldDef {
  QString Name;          // alias as selected (upper case unless quoted)
  QString RelationName;  // table, when the column comes from one
  QString OriginName;    // column name in that table
  TFieldType DataType = TFieldType::ftUnknown;
  int Scale = 0;         // decimals of an exact numeric (positive: 2 for NUMERIC(18,2))
  int Size = 0;          // characters of a text column
  bool Required = false;
};

using Row = std::vector<QVariant>;

// Where a field reads and writes its value: the current row of a dataset or
// of a statement.
class TFieldValueSource {
public:
  virtual ~TFieldValueSource() = default;
  virtual QVariant FieldValue(int index) const = 0;
  virtual void SetFieldValue(int index, const QVariant& value) = 0;
};

class TField : public TObject {
public:
  TField(TFieldValueSource* source, int index, const TFieldDef& def);
  QString ClassName() const override;

  QString FieldName() const { return def_.Name; }
  TFieldType DataType() const { return def_.DataType; }
  int Size() const { return def_.Size; }
  int Scale() const { return def_.Scale; }
  int Index() const { return index_; }
  const TFieldDef& Def() const { return def_; }

  bool IsNull() const;
  QVariant Value() const;
  QString AsString() const;
  int AsInteger() const;
  qint64 AsInt64() const;
  double AsFloat() const;
  Currency AsCurrency() const;
  QDateTime AsDateTime() const;
  QDate AsDate() const { return AsDateTime().date(); }
  QTime AsTime() const;
  bool AsBoolean() const;
  QByteArray AsBytes() const;
  // The value as a form shows it: OnGetText when set, else DisplayFormat for
  // numbers and dates, else the text put through EditMask for text fields.
  QString DisplayText() const;
  // The value as an edit control holds it while it is being edited:
  // EditFormat (or DisplayFormat) for numbers, the plain text otherwise.
  QString EditText() const;
  bool IsNumeric() const;
  bool IsText() const;

  void SetValue(const QVariant& v);
  void SetAsString(const QString& v);
  void SetAsInteger(int v) { SetValue(QVariant(qlonglong(v))); }
  void SetAsInt64(qint64 v) { SetValue(QVariant(qlonglong(v))); }
  void SetAsFloat(double v) { SetValue(QVariant(v)); }
  void SetAsCurrency(Currency v);
  void SetAsDateTime(const QDateTime& v) { SetValue(QVariant(v)); }
  void SetAsDate(const QDate& v) { SetValue(QVariant(v.startOfDay())); }
  void Clear() { SetValue(QVariant()); }

  // Presentation and editing settings, as the forms set them.
  QString DisplayFormat;
  QString EditFormat;
  QString EditMask;
  QString DisplayLabel;
  int DisplayWidth = 0;
  bool Required = false;
  bool ReadOnly = false;
  bool Visible = true;
  // Optional hooks a dataset installs (display formats, masks).
  std::function<QString(const TField*)> OnGetText;
  std::function<void(TField*, const QString&)> OnSetText;

  // Converts a value to the storage form of this field's type (numbers with
  // decimals stay exact). Throws EConvertError for text that is not a value.
  QVariant Coerce(const QVariant& v) const;

private:
  TFieldValueSource* source_;
  int index_;
  TFieldDef def_;
};

// The text of a value put through an edit mask ("99.999.99;1;_"): the
// mask's literals are inserted among the value's characters when the mask
// drops them from the stored value (";0"), and the value is shown as it is
// when it keeps them. An empty value stays empty.
QString FormatMaskText(const QString& editMask, const QString& value);

// A named parameter of a statement (":CODIGO" in the SQL text).
class TParam : public TObject {
public:
  explicit TParam(const QString& name) : name_(name) {}
  QString ClassName() const override { return QStringLiteral("TParam"); }
  QString Name() const { return name_; }
  bool IsNull() const { return value_.isNull(); }
  const QVariant& Value() const { return value_; }
  bool IsBlob() const { return blob_; }
  QString AsString() const;

  void Clear() { value_ = QVariant(); blob_ = false; }
  void SetValue(const QVariant& v) { value_ = v; blob_ = false; }
  void SetAsString(const QString& v) { SetValue(QVariant(v)); }
  void SetAsInteger(int v) { SetValue(QVariant(qlonglong(v))); }
  void SetAsInt64(qint64 v) { SetValue(QVariant(qlonglong(v))); }
  void SetAsFloat(double v) { SetValue(QVariant(v)); }
  void SetAsCurrency(Currency v);
  void SetAsDate(const QDate& v) { SetValue(QVariant(v)); }
  void SetAsTime(const QTime& v) { SetValue(QVariant(v)); }
  void SetAsDateTime(const QDateTime& v) { SetValue(QVariant(v)); }
  void SetAsBoolean(bool v) { SetValue(QVariant(v)); }
  // Binary content for a BLOB sub_type 0 column.
  void SetAsBlob(const QByteArray& v) { value_ = QVariant(v); blob_ = true; }

private:
  QString name_;
  QVariant value_;
  bool blob_ = false;
};

class TParams {
public:
  TParam* ParamByName(const QString& name) const;  // throws when absent
  TParam* FindParam(const QString& name) const;
  int Count() const { return static_cast<int>(items_.size()); }
  TParam* Items(int i) const { return items_.at(static_cast<size_t>(i)).get(); }
  // Keeps the values of parameters whose names survive a change of SQL.
  void Rebuild(const std::vector<QString>& names);

private:
  std::vector<std::unique_ptr<TParam>> items_;
};

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
// Destroying: the dataset is being freed; observers must forget it.
enum class TDataEvent { ActiveChanged, DataSetChanged, DataSetScrolled, RecordChanged, StateChanged, UpdateRecord, FieldChanged, Destroying };
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
// What a post or delete that failed in the database does next (OnPostError,
// OnDeleteError): raise the error, end silently (EAbort), or try again.
enum class TDataAction { daFail, daAbort, daRetry };
class Exception;
using TLocateOptions = int;
using TBookmark = int;

class TDataSet;
// Data sources and data-aware controls follow a dataset through this.
class TDataSetObserver {
public:
  virtual ~TDataSetObserver() = default;
  virtual void DataSetEvent(TDataSet* dataSet, TDataEvent event, TField* field) = 0;
};

class TDataSet : public TComponent, public TFieldValueSource {
public:
  explicit TDataSet(TComponent* owner = nullptr);
  ~TDataSet() override;
  QString ClassName() const override { return QStringLiteral("TDataSet"); }

  void Open();
  void Close();
  bool Active() const { return state_ != TDataSetState::dsInactive; }
  void SetActive(bool on) { on ? Open() : Close(); }
  TDataSetState State() const { return state_; }

  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const;
  int RecordCount() const;      // rows fetched (and accepted by the filter)
  int RecNo() const;            // 1-based position among those rows
  void SetRecNo(int recNo);
  void FetchAll();
  // Fetches up to n more rows from the cursor; returns how many came.
  int FetchRows(int n);
  bool AllFetched() const { return allFetched_ || !Active(); }

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField* Fields(int i) const { return fields_.at(static_cast<size_t>(i)).get(); }
  TField* FieldByName(const QString& name) const;  // case-insensitive; throws when absent
  TField* FindField(const QString& name) const;
  QVariant FieldValues(const QString& name) const { return FieldByName(name)->Value(); }

  // Editing. The base dataset is read-only; editable datasets override the
  // Internal* hooks that write to the database.
  void Insert();
  void Append();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  void CheckBrowseMode();  // posts a pending edit
  bool Modified() const { return modified_; }
  virtual bool CanModify() const { return false; }

  bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = 0);
  TBookmark GetBookmark() const { return current_; }
  void GotoBookmark(TBookmark b);
  bool BookmarkValid(TBookmark b) const { return b >= 0 && b < static_cast<int>(rows_.size()); }
  void DisableControls() { ++disableCount_; }
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }
  // Re-reads the rows (closes and opens again, keeping the position when it can).
  virtual void Refresh();

  // For grids, which show many rows at once: the buffer positions of the
  // fetched rows the filter accepts, in order; the buffer position of the
  // current row (-1 when none) and of the row being inserted (-1 when not
  // inserting: it is shown before the row now at that position); and the
  // value or display text of a field in any fetched row (the row being
  // edited shows its pending values).
  std::vector<int> VisibleRows();
  int CurrentIndex() const { return current_; }
  int InsertIndex() const { return state_ == TDataSetState::dsInsert ? insertAt_ : -1; }
  QVariant FieldValueAt(int bufferIndex, TField* field) const;
  QString DisplayTextAt(int bufferIndex, TField* field) const;
  QString AsStringAt(int bufferIndex, TField* field) const;

  bool Filtered() const { return filtered_; }
  void SetFiltered(bool on);

  using TDataSetNotifyEvent = std::function<void(TDataSet*)>;
  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeScroll, AfterScroll,
      BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel,
      AfterCancel, BeforeDelete, AfterDelete, OnNewRecord, AfterRefresh;
  std::function<void(TDataSet*, bool& accept)> OnFilterRecord;
  // Called when writing a posted row or deleting one failed, the dataset still
  // as it was (a post still in edit or insert); the action starts as daFail.
  using TDataSetErrorEvent = std::function<void(TDataSet*, Exception& error, TDataAction& action)>;
  TDataSetErrorEvent OnPostError, OnDeleteError;

  void AddObserver(TDataSetObserver* o);
  void RemoveObserver(TDataSetObserver* o);
  // Tells the data sources that a field's value changed.
  void DataEvent(TDataEvent e, TField* field = nullptr);

protected:
  // Prepare and run the query; fill fieldDefs.
  virtual void InternalOpen(std::vector<TFieldDef>& fieldDefs) = 0;
  // Next row from the cursor; false at its end.
  virtual bool InternalFetch(Row& row) = 0;
  virtual void InternalClose() = 0;
  // Write a posted row (inserting: oldRow is empty). May change newRow (keys drawn by the database).
  virtual void InternalPost(bool inserting, const Row& oldRow, Row& newRow);
  virtual void InternalDelete(const Row& row);
  // Called when a new row starts, before OnNewRecord (generators, defaults).
  virtual void InternalInitRecord(Row& row);
  // Called by Post after BeforePost and before the required-field check
  // (keys drawn from a generator at post).
  virtual void InternalBeforePost() {}

  QVariant FieldValue(int index) const override;
  void SetFieldValue(int index, const QVariant& value) override;
  const Row* CurrentRow() const;
  // Replaces the buffered values of the current row (a row read again).
  void ReplaceCurrentRow(const Row& row);
  const Row& OldRow() const { return oldRow_; }
  bool FetchOne();  // fetches one more row into the buffer; false at the end

private:
  bool accepted(int rowIndex);
  int firstVisibleFrom(int from, int step);
  void scrolled(int newIndex);
  void resetFields(const std::vector<TFieldDef>& defs);
  void beginNewRow(bool append);
  // A row is neither added nor changed in a closed dataset (it has no fields).
  void checkActive() const;
  void setState(TDataSetState s);
  // Runs a write; when it fails, asks the error event what next (false: run it again).
  bool tryWrite(const TDataSetErrorEvent& onError, const std::function<void()>& write);

  TDataSetState state_ = TDataSetState::dsInactive;
  std::vector<std::unique_ptr<TField>> fields_;
  std::vector<Row> rows_;
  int current_ = -1;
  bool eof_ = true, bof_ = true;
  bool allFetched_ = false;
  bool filtered_ = false;
  bool modified_ = false;
  int disableCount_ = 0;
  Row editRow_, oldRow_;
  int insertAt_ = -1;
  mutable int peek_ = -1;  // buffer row read instead of the current one (filters, grids)
  std::vector<TDataSetObserver*> observers_;
};
