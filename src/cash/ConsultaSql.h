#pragma once
// One statement of the cash queries on the caller's transaction, its
// parameters bound by name (values never go into the text).
#include "ibx/IBX.h"
#include "rtl/Currency.h"
#include <QDate>
#include <QString>

// One statement on the caller's transaction, its parameters bound by name.
namespace sqlcaixa {

class Consulta {
public:
  Consulta(TIBDatabase* banco, TIBTransaction* tr, const QString& sql) {
    if (!tr->InTransaction()) tr->StartTransaction();
    q_.SetDatabase(banco);
    q_.SetTransaction(tr);
    q_.SQL()->Add(sql);
  }
  ~Consulta() { q_.Close(); }
  Consulta& Inteiro(const char* nome, int v) {
    q_.ParamByName(QLatin1String(nome))->SetAsInteger(v);
    return *this;
  }
  Consulta& Data(const char* nome, const QDate& d) {
    TParam* p = q_.ParamByName(QLatin1String(nome));
    if (d.isValid())
      p->SetAsDate(d);
    else
      p->Clear();
    return *this;
  }
  Consulta& Texto(const char* nome, const QString& v) {
    q_.ParamByName(QLatin1String(nome))->SetAsString(v);
    return *this;
  }
  Consulta& Dinheiro(const char* nome, Currency v) {
    q_.ParamByName(QLatin1String(nome))->SetAsCurrency(v);
    return *this;
  }
  // Runs the statement (a select is then open on its first row).
  void Abre() { q_.ExecQuery(); }
  bool Fim() const { return q_.Eof(); }
  void Proxima() { q_.Next(); }
  Currency Valor(const char* campo) const { return Valor(QLatin1String(campo)); }
  Currency Valor(const QString& campo) const { return q_.FieldByName(campo)->AsCurrency(); }
  // CHAR columns come without their trailing blanks.
  QString Txt(const char* campo) const {
    QString s = q_.FieldByName(QLatin1String(campo))->AsString();
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
  }
  QString Aparado(const char* campo) const { return Txt(campo).trimmed(); }
  int Int(const char* campo) const { return Int(QLatin1String(campo)); }
  int Int(const QString& campo) const {
    TField* f = q_.FieldByName(campo);
    return f->IsNull() ? 0 : f->AsInteger();
  }
  QDate Dia(const char* campo) const {
    TField* f = q_.FieldByName(QLatin1String(campo));
    return f->IsNull() ? QDate() : f->AsDate();
  }
  bool Nulo(const char* campo) const { return q_.FieldByName(QLatin1String(campo))->IsNull(); }

private:
  TIBSQL q_;
};

}  // namespace sqlcaixa
