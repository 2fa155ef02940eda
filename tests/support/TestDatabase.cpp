/*
 * Makes each test its own copy of a database file and connects to it through the local server.
 * Each copy goes in a "copies" folder beside the template, named by process id and a per-process
 * counter, so concurrent test programs never share a file. The file is removed when its
 * TestDatabase goes. Paths come from environment variables, else from build-time defaults. One
 * shared copy and its connection live until DropShared, and BasePath builds the base database
 * under a file lock when it is missing.
 */
#include "TestDatabase.h"
#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace {
// With the pid, numbers the copies of one program: pid 4123 gives t4123_0.fdb, then t4123_1.fdb.
std::atomic<int> counter{0};

// Reset conexao before copia, because the copy's destructor removes the file the connection is
// open on; the member order and DropShared both keep that order.
struct Compartilhado {
  std::unique_ptr<TestDatabase> copia;
  std::unique_ptr<TIBDatabase> conexao;
};
Compartilhado& compartilhado() {
  static Compartilhado c;
  return c;
}
}  // namespace

QString TestDatabase::TemplatePath() {
  const QString t = qEnvironmentVariable("K7_TEMPLATE_DB");
  return t.isEmpty() ? QStringLiteral(K7_TEMPLATE_DB_PATH) : t;
}

QString TestDatabase::OutputDir() {
  QString d = qEnvironmentVariable("K7_TEST_OUTPUT");
  if (d.isEmpty()) d = QStringLiteral(K7_TEST_OUTPUT_DIR);
  QDir().mkpath(d);
  return d;
}

TestDatabase::TestDatabase() : TestDatabase(TemplatePath()) {}

TestDatabase::TestDatabase(const QString& tpl) {
  if (!QFileInfo::exists(tpl)) throw std::runtime_error(("database to copy missing: " + tpl).toStdString());
  path_ = QStringLiteral("%1/t%2_%3.fdb").arg(CopiesDir()).arg(getpid()).arg(counter++);
  // A leftover of the same name, say from a reused pid, would make QFile::copy fail, since it does
  // not overwrite.
  QFile::remove(path_);
  if (!QFile::copy(tpl, path_)) throw std::runtime_error(("cannot copy template to " + path_).toStdString());
  AbreAoServidor(path_);
}

TestDatabase::~TestDatabase() { QFile::remove(path_); }

QString TestDatabase::DatabaseName() const { return QStringLiteral("127.0.0.1:") + path_; }

QString TestDatabase::CopiesDir() {
  const QString dir = QFileInfo(TemplatePath()).absolutePath() + QStringLiteral("/copies");
  QDir().mkpath(dir);
  AbreAoServidor(dir);
  return dir;
}

QStringList TestDatabase::Params() {
  const CredenciaisBanco c = LeCredenciaisBanco();
  return {QStringLiteral("user_name=") + c.Usuario, QStringLiteral("password=") + c.Senha,
          QStringLiteral("lc_ctype=WIN1252")};
}

void TestDatabase::Configure(TIBDatabase& db) const { ConfigureFile(db, path_); }

std::unique_ptr<TIBDatabase> TestDatabase::Connect() const { return ConnectFile(path_); }

void TestDatabase::ConfigureFile(TIBDatabase& db, const QString& path) {
  db.DatabaseName = QStringLiteral("127.0.0.1:") + path;
  db.Params()->Clear();
  for (const QString& p : Params()) db.Params()->Add(p);
}

std::unique_ptr<TIBDatabase> TestDatabase::ConnectFile(const QString& path) {
  auto db = std::make_unique<TIBDatabase>();
  ConfigureFile(*db, path);
  // The transaction is created with the database as parent and becomes its default, so ConnectFile
  // hands back one object with an open, started transaction.
  auto* tr = new TIBTransaction(db.get());
  tr->SetDefaultDatabase(db.get());
  db->DefaultTransaction = tr;
  db->Open();
  tr->StartTransaction();
  return db;
}

QString TestDatabase::SourceDir() {
  const QString d = qEnvironmentVariable("K7_SOURCE_DIR");
  return d.isEmpty() ? QStringLiteral(K7_SOURCE_DIR_PATH) : d;
}

QString TestDatabase::K7dbPath() { return QStringLiteral(K7_K7DB_PATH); }

QString TestDatabase::BasePath() {
  const QString env = qEnvironmentVariable("K7_BASE_DB");
  if (!env.isEmpty()) return env;
  const QString base = QFileInfo(TemplatePath()).absolutePath() + QStringLiteral("/base.fdb");
  QLockFile lock(base + QStringLiteral(".lock"));
  // Age alone never makes the lock stale, so another test program waits out a build that may run
  // up to 300000 ms.
  lock.setStaleLockTime(0);
  lock.lock();
  // The template's fixture keeps it in step with the scripts; made here only
  // for a test program run before the fixture ever ran.
  if (!QFileInfo::exists(base)) {
    // Built under a temporary name and renamed, so base.fdb only ever appears whole; a failed
    // build leaves nothing for others to copy.
    const QString tmp = base + QStringLiteral(".new.fdb");
    QFile::remove(tmp);
    QProcess p;
    p.start(K7dbPath(), {QStringLiteral("base"), tmp});
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
      throw std::runtime_error(("k7db base failed: " + p.readAllStandardError()).toStdString());
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(base).constData()) != 0)
      throw std::runtime_error(("cannot move the base to " + base).toStdString());
  }
  return base;
}

TIBDatabase& TestDatabase::SharedConnection() {
  Compartilhado& c = compartilhado();
  if (!c.conexao) {
    // A copy left without a connection is reused rather than copied again.
    if (!c.copia) c.copia = std::make_unique<TestDatabase>();
    c.conexao = c.copia->Connect();
  }
  return *c.conexao;
}

void TestDatabase::DropShared() {
  Compartilhado& c = compartilhado();
  c.conexao.reset();
  c.copia.reset();
}
