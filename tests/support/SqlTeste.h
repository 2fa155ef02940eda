#pragma once
// Statements given as text on a test's database, in the connection's one
// transaction (never committed unless a test does it), and rows read back as
// text; plus the helpers of tests that drive a connection of their own.
#include "QStringPrinter.h"
#include "TestDatabase.h"
#include "ibx/IBX.h"
#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// A column as the tests compare it: numbers without trailing zeros ("2",
// "-4.5"), dates yyyy-mm-dd, times hh:mm:ss, texts without their trailing
// blanks, NULL as "<null>".
QString TextoCampo(TField* f);

// A connection to a database and the statements the tests run on it.
class SqlTeste {
public:
  explicit SqlTeste(std::unique_ptr<TIBDatabase> conn) : owned_(std::move(conn)), conn_(owned_.get()) {}
  // On a connection it does not own (the program's shared one).
  explicit SqlTeste(TIBDatabase& shared) : conn_(&shared) {}

  TIBDatabase* Banco() { return conn_; }
  TIBTransaction* Transacao() { return conn_->DefaultTransaction; }

  // Runs a statement given as literal text (no parameters).
  void Executa(const QString& sql);
  // The rows of a select (or of a selectable procedure), every column as
  // TextoCampo gives it.
  QList<QStringList> Linhas(const QString& sql);
  // The first column of the first row ("<none>" when there is no row).
  QString Valor(const QString& sql);
  int Inteiro(const QString& sql) { return Valor(sql).toInt(); }
  // The database's message when the statement fails; empty when it runs.
  QString Erro(const QString& sql);
  QString Hoje() { return Valor(QStringLiteral("select current_date from rdb$database")); }

private:
  void prepara(TIBSQL& q, const QString& sql);
  std::unique_ptr<TIBDatabase> owned_;
  TIBDatabase* conn_ = nullptr;
};

// The copy of the template, made before the session that connects to it.
struct CopiaDoTemplate {
  TestDatabase db_;
};

// Tests on their own copy of the template database, in one transaction never
// committed; `Sessao` is SqlTeste or a class that adds to it.
template <class Sessao = SqlTeste>
class TesteNoTemplate : private CopiaDoTemplate, public ::testing::Test, public Sessao {
protected:
  TesteNoTemplate() : Sessao(db_.Connect()) {}
};

// Tests that only read, or write and leave their rows to the rollback: the
// test program's one shared copy of the template and its connection, each
// test in the connection's default transaction, rolled back when it ends, so
// the next test finds the template as it was. Much cheaper than a copy per
// test. A test that commits (definitions, code that commits, a second
// connection that must see its rows) belongs on TesteNoTemplate or
// TesteComConexao; committing here fails the test. Generators are not rolled
// back: compare generated keys with what the test got, never with constants.
void IniciaNoBancoComum(TIBDatabase& conn, QString& transacao);
void EncerraNoBancoComum(TIBDatabase& conn, const QString& transacao);

template <class Sessao = SqlTeste>
class TesteNoBancoComum : public ::testing::Test, public Sessao {
protected:
  TesteNoBancoComum() : Sessao(TestDatabase::SharedConnection()) {}
  void SetUp() override { IniciaNoBancoComum(*this->Banco(), transacao_); }
  void TearDown() override { EncerraNoBancoComum(*this->Banco(), transacao_); }

private:
  QString transacao_;
};

// For tests that drive a connection of their own (datasets, forms): runs a
// statement on its default transaction.
void ExecutaNaConexao(TIBDatabase* conn, const QString& sql);
// Runs a definition (a new table, a generator) and commits it at once, as
// later statements only see it committed; the transaction starts again.
void ExecutaDdl(TIBDatabase* conn, const QString& sql);
// The rows of a select as another connection sees them (committed work
// only), every column as its AsString().
QList<QStringList> LinhasConfirmadas(const TestDatabase& db, const QString& sql);

// Tests that drive a connection of their own on a copy of the template:
// `conn`, connected in SetUp, and its default transaction `tr`, started.
class TesteComConexao : public ::testing::Test {
protected:
  void SetUp() override {
    conn = db.Connect();
    tr = conn->DefaultTransaction;
  }
  void exec(const QString& sql) { ExecutaNaConexao(conn.get(), sql); }
  void ddl(const QString& sql) { ExecutaDdl(conn.get(), sql); }

  TestDatabase db;
  std::unique_ptr<TIBDatabase> conn;
  TIBTransaction* tr = nullptr;
};
