#pragma once
// Fixtures of the upgrade and import tests: databases copied from the base
// (version "1.7.018") or from the upgraded template, and the download side
// (the fixture HTTP server as the maker's file server, a scratch folder for
// the downloaded copies).
#include "HttpFixtureServer.h"
#include "QStringPrinter.h"
#include "TestDatabase.h"
#include "ibx/IBX.h"
#include "net/ServidorDownload.h"
#include "os/Paths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace upg {

// The base database, made once for every test program.
inline QString CaminhoBancoBase() { return TestDatabase::BasePath(); }

// A database file of its own for one test, copied from `origem`.
class CopiaBanco {
public:
  explicit CopiaBanco(const QString& origem) {
    static int n = 0;
    path_ = QStringLiteral("%1/upg%2_%3.fdb").arg(TestDatabase::CopiesDir()).arg(getpid()).arg(n++);
    QFile::remove(path_);
    if (!QFile::copy(origem, path_)) throw std::runtime_error(("cannot copy " + origem).toStdString());
    AbreAoServidor(path_);
  }
  ~CopiaBanco() { QFile::remove(path_); }
  CopiaBanco(const CopiaBanco&) = delete;
  CopiaBanco& operator=(const CopiaBanco&) = delete;

  // A connected database without transactions of its own.
  std::unique_ptr<TIBDatabase> Conecta() const {
    auto db = std::make_unique<TIBDatabase>();
    TestDatabase::ConfigureFile(*db, path_);
    db->Open();
    return db;
  }
  QString Path() const { return path_; }

private:
  QString path_;
};

// Runs statements and reads single values on a database, each in its own
// committed transaction.
class Sql {
public:
  explicit Sql(TIBDatabase* db) : db_(db) {}
  void Exec(const QString& sql) {
    TIBTransaction tr;
    tr.SetDefaultDatabase(db_);
    TIBSQL q;
    q.SetDatabase(db_);
    q.SetTransaction(&tr);
    q.ParamCheck = false;
    tr.StartTransaction();
    q.SQL()->Add(sql);
    q.ExecQuery();
    q.Close();
    tr.Commit();
  }
  QString Valor(const QString& sql) { return Linhas(sql).value(0).value(0); }
  int Inteiro(const QString& sql) { return Valor(sql).toInt(); }
  // Every row, each as its columns' texts (NULL as "<null>").
  QList<QStringList> Linhas(const QString& sql) {
    TIBTransaction tr;
    tr.SetDefaultDatabase(db_);
    TIBSQL q;
    q.SetDatabase(db_);
    q.SetTransaction(&tr);
    tr.StartTransaction();
    q.SQL()->Add(sql);
    q.ExecQuery();
    QList<QStringList> linhas;
    while (!q.Eof()) {
      QStringList l;
      for (int i = 0; i < q.FieldCount(); ++i)
        l << (q.Fields(i)->IsNull() ? QStringLiteral("<null>") : q.Fields(i)->AsString());
      linhas << l;
      q.Next();
    }
    q.Close();
    tr.Commit();
    return linhas;
  }

private:
  TIBDatabase* db_;
};

// The maker's file server and the local folder of the downloaded copies,
// for one test.
class AmbienteDownload {
public:
  AmbienteDownload() {
    DefineEnderecoServidorDownload(Servidor.BaseUrl());
    os::SetRoot(Pasta.path());
  }
  ~AmbienteDownload() {
    DefineEnderecoServidorDownload(QString());
    os::SetRoot(QString());
  }
  // Where the program keeps its copy of a downloaded file.
  QString Arquivo(const QString& nome) const { return os::LocalPath("c:\\zorvek\\" + nome); }
  HttpFixtureServer Servidor;
  QTemporaryDir Pasta;
};

// How a test's connection to its database comes: bare, as the upgrade and
// the imports open their own transactions on it, or with its default
// transaction started, as the windows use it.
enum class Transacao { Nenhuma, Iniciada };

// A test on its own copy of the upgraded template: `db` connected to it and
// `s` running statements on it.
class TesteBanco : public ::testing::Test {
protected:
  explicit TesteBanco(Transacao t = Transacao::Nenhuma) : db(conecta(banco, t)) {}

  TestDatabase banco;
  std::unique_ptr<TIBDatabase> db;
  Sql s{db.get()};

private:
  static std::unique_ptr<TIBDatabase> conecta(const TestDatabase& banco, Transacao t) {
    if (t == Transacao::Iniciada) return banco.Connect();
    auto d = std::make_unique<TIBDatabase>();
    banco.Configure(*d);
    d->Open();
    return d;
  }
};

// The same with the maker's file server and the downloads' folder.
class TesteBancoDownload : public TesteBanco {
protected:
  using TesteBanco::TesteBanco;
  AmbienteDownload download;
};

}  // namespace upg
