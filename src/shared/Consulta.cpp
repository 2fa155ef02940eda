#include "shared/Consulta.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"

TConsulta::TConsulta(TIBDatabase* banco, const QString& sql, TIBTransaction* tr) : q_(std::make_unique<TIBSQL>()) {
  if (!banco) throw Exception(QStringLiteral("Banco de dados não conectado."));
  if (!tr) tr = banco->DefaultTransaction;
  if (tr && !tr->InTransaction()) tr->StartTransaction();
  q_->SetDatabase(banco);
  q_->SetTransaction(tr);
  q_->SQL()->SetText(sql);
}

TConsulta::~TConsulta() {
  if (q_->Open()) q_->Close();
}

TConsulta& TConsulta::Param(const QString& nome, int v) {
  q_->ParamByName(nome)->SetAsInteger(v);
  return *this;
}
TConsulta& TConsulta::Param(const QString& nome, qint64 v) {
  q_->ParamByName(nome)->SetAsInt64(v);
  return *this;
}
TConsulta& TConsulta::Param(const QString& nome, double v) {
  q_->ParamByName(nome)->SetAsFloat(v);
  return *this;
}
TConsulta& TConsulta::Param(const QString& nome, Currency v) {
  q_->ParamByName(nome)->SetAsCurrency(v);
  return *this;
}
TConsulta& TConsulta::Param(const QString& nome, const QString& v) {
  q_->ParamByName(nome)->SetAsString(v);
  return *this;
}
TConsulta& TConsulta::Param(const QString& nome, const QDate& v) {
  if (v.isValid())
    q_->ParamByName(nome)->SetAsDate(v);
  else
    q_->ParamByName(nome)->Clear();
  return *this;
}
TConsulta& TConsulta::Param(const QString& nome, const QDateTime& v) {
  if (v.isValid())
    q_->ParamByName(nome)->SetAsDateTime(v);
  else
    q_->ParamByName(nome)->Clear();
  return *this;
}
TConsulta& TConsulta::ParamNulo(const QString& nome) {
  q_->ParamByName(nome)->Clear();
  return *this;
}

int TConsulta::Coluna(const QString& nome) {
  if (q_->FieldCount() == 0) q_->Prepare();
  for (int i = 0; i < q_->FieldCount(); ++i)
    if (q_->Fields(i)->FieldName().compare(nome, Qt::CaseInsensitive) == 0) return i;
  throw Exception(QStringLiteral("Campo ") + nome + QStringLiteral(" não encontrado."));
}

void TConsulta::Abre() { q_->ExecQuery(); }
bool TConsulta::Fim() const { return q_->Eof(); }
void TConsulta::Proxima() { q_->Next(); }
void TConsulta::Executa() { q_->ExecQuery(); }

bool TConsulta::Nulo(int c) const { return q_->Fields(c)->IsNull(); }
int TConsulta::Inteiro(int c) const {
  TField* f = q_->Fields(c);
  return f->IsNull() ? 0 : f->AsInteger();
}
qint64 TConsulta::Inteiro64(int c) const {
  const QVariant v = Valor(c);
  return v.isNull() ? 0 : v.toLongLong();
}
double TConsulta::Real(int c) const {
  TField* f = q_->Fields(c);
  return f->IsNull() ? 0.0 : f->AsFloat();
}
Currency TConsulta::Dinheiro(int c) const {
  TField* f = q_->Fields(c);
  return f->IsNull() ? Currency() : f->AsCurrency();
}
QString TConsulta::Texto(int c) const {
  TField* f = q_->Fields(c);
  if (f->IsNull()) return QString();
  QString s = f->AsString();
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
  s.truncate(n);
  return s;
}
QDate TConsulta::Data(int c) const {
  TField* f = q_->Fields(c);
  return f->IsNull() ? QDate() : f->AsDate();
}
QTime TConsulta::Hora(int c) const {
  TField* f = q_->Fields(c);
  return f->IsNull() ? QTime() : f->AsTime();
}
QDateTime TConsulta::DataHora(int c) const {
  TField* f = q_->Fields(c);
  return f->IsNull() ? QDateTime() : f->AsDateTime();
}
QVariant TConsulta::Valor(int c) const { return q_->Fields(c)->Value(); }

void TConsulta::ParaCada(const std::function<void(const TConsulta&)>& linha) {
  for (Abre(); !Fim(); Proxima()) linha(*this);
}
