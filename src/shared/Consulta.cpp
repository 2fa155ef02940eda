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
  try {
    return q_->FieldIndex(nome);
  } catch (const EIBError&) {
    throw Exception(QStringLiteral("Campo ") + nome + QStringLiteral(" não encontrado."));
  }
}

void TConsulta::Abre() { q_->ExecQuery(); }
bool TConsulta::Fim() const { return q_->Eof(); }
void TConsulta::Proxima() { q_->Next(); }
void TConsulta::Executa() { q_->ExecQuery(); }

// Straight from the client's buffers: no variant per value.
bool TConsulta::Nulo(int c) const { return q_->IsNullAt(c); }
int TConsulta::Inteiro(int c) const { return static_cast<int>(q_->Int64At(c)); }
qint64 TConsulta::Inteiro64(int c) const { return q_->Int64At(c); }
double TConsulta::Real(int c) const { return q_->DoubleAt(c); }
Currency TConsulta::Dinheiro(int c) const { return q_->CurrencyAt(c); }
QString TConsulta::Texto(int c) const { return q_->TextAt(c); }
QDate TConsulta::Data(int c) const { return q_->DateAt(c); }
QTime TConsulta::Hora(int c) const { return q_->TimeAt(c); }
QDateTime TConsulta::DataHora(int c) const { return q_->DateTimeAt(c); }
QVariant TConsulta::Valor(int c) const { return q_->Fields(c)->Value(); }

void TConsulta::ParaCada(const std::function<void(const TConsulta&)>& linha) {
  for (Abre(); !Fim(); Proxima()) linha(*this);
}
