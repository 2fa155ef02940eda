/*
 * Writes posted and deleted rows of an editable dataset back to the database, and reads single
 * rows again. InternalPost picks the insert statement, an update built from the changed columns,
 * or the modify statement. bind fills each statement's parameters from the new row, from the old
 * row for OLD_ names, or from the select's parameters, and setParam converts each buffered value.
 * A write that reaches no row throws EIBRowChanged, and rowGone uses the refresh statement to tell
 * whether the row still exists. Generator keys are drawn either when a new row starts or just
 * before an insert is posted.
 */
#include "IBDataSet.h"
#include "IBStatement.h"
#include <QRegularExpression>

namespace {

// Ten to the n by repeated multiplication; n of zero or less gives 1, and pow10(3) is 1000.
qint64 pow10(int n) {
  qint64 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// A buffered value as a statement parameter. Exact numerics travel as
// decimal text so that no digit is lost on the way.
void setParam(TParam* p, const TField* f, const QVariant& raw) {
  // A null value clears the parameter instead of giving it a value.
  if (raw.isNull()) {
    p->Clear();
    return;
  }
  switch (f->DataType()) {
    // The buffer holds the BCD value as an integer scaled by 10^Scale, and it is sent as decimal
    // text. With v = -12345 and scale 2: mag 12345, div 100, "123" + "." + "45" gives "-123.45".
    // With v = 5 and scale 3 the fraction is padded, giving "0.005".
    case TFieldType::ftBCD: {
      const qint64 v = raw.toLongLong();
      const int scale = f->Scale();
      // The magnitude is computed as -(v+1)+1 in unsigned arithmetic, so the most negative qint64
      // is never negated in signed form.
      const quint64 mag = v < 0 ? static_cast<quint64>(-(v + 1)) + 1 : static_cast<quint64>(v);
      const quint64 div = static_cast<quint64>(pow10(scale));
      QString text = QString::number(mag / div);
      if (scale > 0) text += QLatin1Char('.') + QString::number(mag % div).rightJustified(scale, QLatin1Char('0'));
      p->SetValue(v < 0 ? QLatin1Char('-') + text : text);
      break;
    }
    case TFieldType::ftBlob: p->SetAsBlob(raw.toByteArray()); break;
    default: p->SetValue(raw); break;
  }
}

}  // namespace

TIBDataSet::TIBDataSet(TComponent* owner) : TIBCustomDataSet(owner) {
  // Changing the select text closes the dataset and marks the parameters stale, so the next
  // Params() rebuilds them from the new text.
  selectSQL_.OnChange = [this] {
    Close();
    paramsStale_ = true;
  };
}

TParams* TIBDataSet::Params() {
  // The parameters are rebuilt only when stale; with ParamCheck off the list is rebuilt from no
  // names.
  if (paramsStale_) {
    std::vector<QString> names;
    if (ParamCheck) IBStatement::ParseParams(selectSQL_.Text(), names);
    params_.Rebuild(names);
    paramsStale_ = false;
  }
  return &params_;
}

bool TIBDataSet::CanModify() const {
  // A refresh statement alone does not count: only a write statement or a changed-columns table
  // does.
  return insertSQL_.Count() > 0 || modifySQL_.Count() > 0 || deleteSQL_.Count() > 0 ||
         !ChangedColumnsUpdate.Table.isEmpty();
}

// Each parameter name is resolved in order. OLD_X takes field X from the old row, and takes it
// from the new row when the old row is empty. A plain name takes the field of that name from the
// new row; otherwise the select parameter of that name. A name that matches none of these is left
// as Rebuild made it.
TParams TIBDataSet::bind(const QString& sql, const Row& oldRow, const Row& newRow) const {
  std::vector<QString> names;
  IBStatement::ParseParams(sql, names);
  TParams params;
  params.Rebuild(names);
  // SelectParams is non-const because it may rebuild the stale parameters first.
  const TParams& selectParams = const_cast<TIBDataSet*>(this)->SelectParams();
  for (int i = 0; i < params.Count(); ++i) {
    TParam* p = params.Items(i);
    const QString name = p->Name();
    if (name.startsWith(QLatin1String("OLD_"))) {
      if (TField* f = FindField(name.mid(4))) {
        const Row& from = oldRow.empty() ? newRow : oldRow;
        // The field's Index is its position in the row; at() throws if the row is shorter than
        // that.
        setParam(p, f, from.at(static_cast<size_t>(f->Index())));
        continue;
      }
    }
    if (TField* f = FindField(name)) {
      setParam(p, f, newRow.at(static_cast<size_t>(f->Index())));
      continue;
    }
    if (const TParam* sp = selectParams.FindParam(name)) {
      // Blob select parameters are copied as their bytes through SetAsBlob; all other parameters
      // are copied by value.
      if (sp->IsBlob()) p->SetAsBlob(sp->Value().toByteArray());
      else p->SetValue(sp->Value());
    }
  }
  return params;
}

QString TIBDataSet::changedColumnsSql(const Row& oldRow, const Row& newRow, QStringList& columns) const {
  const TIBChangedColumnsUpdate& u = ChangedColumnsUpdate;
  QStringList sets, where;
  for (const QString& c : u.Columns) {
    const TField* f = FindField(c);
    if (!f) continue;
    const auto i = static_cast<size_t>(f->Index());
    // A pair of values that compare equal as QVariants still counts as changed when only one of
    // them is null.
    if (oldRow.at(i) == newRow.at(i) && oldRow.at(i).isNull() == newRow.at(i).isNull()) continue;
    columns << c;
    sets << QStringLiteral("%1 = :%1").arg(c);
  }
  if (sets.isEmpty()) return {};
  // For example, with Keys {CODIGO} and only PRECO changed, the result is "update T set PRECO =
  // :PRECO\nwhere CODIGO = :OLD_CODIGO and PRECO is not distinct from :OLD_PRECO". "is not
  // distinct from" lets a NULL match a NULL, and a concurrent change makes the update reach no
  // row.
  for (const QString& k : u.Keys) where << QStringLiteral("%1 = :OLD_%1").arg(k);
  for (const QString& c : columns)
    if (!u.Keys.contains(c)) where << QStringLiteral("%1 is not distinct from :OLD_%1").arg(c);
  return QStringLiteral("update %1 set %2\nwhere %3")
      .arg(u.Table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" and ")));
}

bool TIBDataSet::rowGone(const Row& oldRow) {
  // Without a refresh statement the question cannot be asked, and the answer is false. Otherwise
  // the refresh runs on the old row into a scratch copy, and finding no row means the row is gone.
  if (refreshSQL_.Count() == 0) return false;
  Row probe = oldRow;
  return !refreshRow(oldRow, probe);
}

void TIBDataSet::InternalPost(bool inserting, const Row& oldRow, Row& newRow) {
  QStringList columns;
  const bool changedOnly = !inserting && !ChangedColumnsUpdate.Table.isEmpty();
  const QString sql = inserting ? insertSQL_.Text() : changedOnly ? changedColumnsSql(oldRow, newRow, columns) : modifySQL_.Text();
  // An empty result in changed-columns mode means nothing differs, so nothing is written. The
  // refresh only brings the row up to date with the server.
  if (changedOnly && sql.isEmpty()) {  // nothing changed: the row as it is now
    if (refreshSQL_.Count() > 0) refreshRow(oldRow, newRow);
    return;
  }
  if (sql.trimmed().isEmpty())
    throw EIBError(inserting ? QStringLiteral("%1: não é possível incluir registros (sem comando de inclusão)").arg(Name)
                             : QStringLiteral("%1: não é possível alterar registros (sem comando de alteração)").arg(Name));
  // Zero affected rows throws, carrying whether the row is gone and the columns that were set.
  // That list is empty when the statement is an insert or modify statement.
  if (ExecStatement(sql, bind(sql, oldRow, newRow)) == 0)
    throw EIBRowChanged(QStringLiteral("A alteração não foi gravada: o registro foi excluído ou alterado em outra estação."),
                        rowGone(oldRow), columns);
  // After a write succeeds, the refresh copies values the server computed into newRow.
  if (refreshSQL_.Count() > 0) refreshRow(oldRow, newRow);
}

void TIBDataSet::InternalDelete(const Row& row) {
  const QString sql = deleteSQL_.Text();
  if (sql.trimmed().isEmpty())
    throw EIBError(QStringLiteral("%1: não é possível excluir registros (sem comando de exclusão)").arg(Name));
  // The row is bound as both old and new, so :X and :OLD_X both take their values from it.
  if (ExecStatement(sql, bind(sql, row, row)) == 0)
    throw EIBRowChanged(QStringLiteral("O registro não foi excluído: ele já foi excluído ou alterado em outra estação."),
                        rowGone(row));
}

bool TIBDataSet::refreshRow(const Row& oldRow, Row& row) {
  const QString sql = refreshSQL_.Text();
  // The statement runs on the dataset's database, or else on the transaction's default database.
  IBStatement st(db_ ? db_ : tr_->DefaultDatabase(), tr_);
  st.Prepare(sql, true);
  st.Execute(bind(sql, oldRow, row));
  Row fresh;
  if (!st.Fetch(fresh)) return false;
  const auto& defs = st.Fields();
  // Only returned columns whose name and type both match a field are copied; the other fields keep
  // their values.
  for (size_t i = 0; i < defs.size() && i < fresh.size(); ++i)
    if (TField* f = FindField(defs[i].Name); f && f->DataType() == defs[i].DataType)
      row.at(static_cast<size_t>(f->Index())) = fresh[i];
  return true;
}

void TIBDataSet::Refresh() {
  CheckBrowseMode();
  // A full re-read is used when there is no refresh statement, no current row, or the row has
  // vanished.
  if (refreshSQL_.Count() == 0 || !CurrentRow()) {
    TIBCustomDataSet::Refresh();
    return;
  }
  // The current row is both the key source (OLD_ parameters) and the target of the copy.
  Row row = *CurrentRow();
  if (!refreshRow(row, row)) {
    TIBCustomDataSet::Refresh();  // gone meanwhile: read the rows again
    return;
  }
  ReplaceCurrentRow(row);
  // A filtered list shows again what its filter accepts now (the filter may
  // read controls that changed since the list was drawn).
  if (Filtered() && OnFilterRecord) SetFiltered(true);
  if (AfterRefresh) AfterRefresh(this);
}

qint64 TIBDataSet::drawGenerator() const {
  static const QRegularExpression ident(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
  // The generator name and IncrementBy are spliced into the SQL text instead of being bound, which
  // is why the name must match a plain identifier.
  if (!ident.match(GeneratorField.Generator).hasMatch())
    throw EIBError(QStringLiteral("%1: nome de gerador inválido: %2").arg(Name, GeneratorField.Generator));
  IBStatement st(db_ ? db_ : tr_->DefaultDatabase(), tr_);
  st.Prepare(QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(GeneratorField.Generator).arg(GeneratorField.IncrementBy), false);
  st.Execute(TParams());
  Row r;
  if (!st.Fetch(r) || r.empty()) throw EIBError(QStringLiteral("%1: o gerador %2 não respondeu").arg(Name, GeneratorField.Generator));
  return r[0].toLongLong();
}

void TIBDataSet::InternalInitRecord(Row& row) {
  // gamOnNewRecord draws the key as the new row is initialized; Coerce converts the drawn number
  // to the field's type.
  if (GeneratorField.ApplyEvent != gamOnNewRecord || GeneratorField.Generator.isEmpty() || GeneratorField.Field.isEmpty()) return;
  TField* f = FieldByName(GeneratorField.Field);
  row.at(static_cast<size_t>(f->Index())) = f->Coerce(QVariant(qlonglong(drawGenerator())));
}

void TIBDataSet::InternalBeforePost() {
  // Only inserts with gamOnPost draw here, and only into a null key, so a key the user typed is
  // kept. gamOnServer draws in neither place.
  if (State() != TDataSetState::dsInsert || GeneratorField.ApplyEvent != gamOnPost || GeneratorField.Generator.isEmpty() ||
      GeneratorField.Field.isEmpty())
    return;
  TField* f = FieldByName(GeneratorField.Field);
  if (f->IsNull()) f->SetAsInt64(drawGenerator());
}
