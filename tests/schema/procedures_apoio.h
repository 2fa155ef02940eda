#pragma once
// Fixture of the tests of the stored procedures, triggers and views that the
// schema upgrade installs: a throwaway copy of the upgraded database and one
// transaction that is never committed.
#include "TestDatabase.h"
#include "ibx/IBX.h"
#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ProcedimentosBanco : public ::testing::Test {
protected:
  ProcedimentosBanco() : conn_(db_.Connect()) {}

  TIBTransaction* Transacao() { return conn_->DefaultTransaction; }

  // Runs a statement given as literal text (no parameters).
  void Executa(const QString& sql) {
    TIBSQL q;
    prepara(q, sql);
    q.ExecQuery();
  }

  // The rows of a select (or of a selectable procedure), every column as text:
  // numbers without trailing zeros ("2", "-4.5"), dates yyyy-mm-dd, times
  // hh:mm:ss, texts without their trailing blanks, NULL as "<null>".
  QList<QStringList> Linhas(const QString& sql) {
    TIBSQL q;
    prepara(q, sql);
    q.ExecQuery();
    QList<QStringList> linhas;
    while (!q.Eof()) {
      QStringList l;
      for (int i = 0; i < q.FieldCount(); ++i) l << Texto(q.Fields(i));
      linhas << l;
      q.Next();
    }
    return linhas;
  }

  // The first column of the first row as text ("<none>" when there is no row).
  QString Valor(const QString& sql) {
    const auto l = Linhas(sql);
    return l.isEmpty() ? QStringLiteral("<none>") : l.first().first();
  }

  // The database's message when the statement fails; empty when it runs.
  QString Erro(const QString& sql) {
    try {
      Executa(sql);
    } catch (const EIBError& e) {
      return e.Message;
    }
    return {};
  }

  QString Hoje() { return Valor(QStringLiteral("select current_date from rdb$database")); }

  static QString Texto(TField* f) {
    if (f->IsNull()) return QStringLiteral("<null>");
    switch (f->DataType()) {
      case TFieldType::ftBCD:
      case TFieldType::ftFloat:
      case TFieldType::ftInteger:
      case TFieldType::ftSmallint:
      case TFieldType::ftLargeint:
        return QString::number(f->AsFloat(), 'g', 15);
      case TFieldType::ftDate:
        return f->AsDate().toString(Qt::ISODate);
      case TFieldType::ftTime:
        return f->AsTime().toString(QStringLiteral("HH:mm:ss"));
      default: {
        QString s = f->AsString();
        while (s.endsWith(QLatin1Char(' '))) s.chop(1);
        return s;
      }
    }
  }

private:
  void prepara(TIBSQL& q, const QString& sql) {
    q.SetDatabase(conn_.get());
    q.SetTransaction(conn_->DefaultTransaction);
    q.ParamCheck = false;
    q.SQL()->Add(sql);
  }

  TestDatabase db_;
  std::unique_ptr<TIBDatabase> conn_;

protected:
  TIBDatabase* Conexao() { return conn_.get(); }
};
