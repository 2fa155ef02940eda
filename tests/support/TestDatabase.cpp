#include "TestDatabase.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace {
std::atomic<int> counter{0};
}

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

TestDatabase::TestDatabase() {
  const QString tpl = TemplatePath();
  if (!QFileInfo::exists(tpl)) throw std::runtime_error(("template database missing: " + tpl).toStdString());
  path_ = QStringLiteral("%1/t%2_%3.fdb").arg(CopiesDir()).arg(getpid()).arg(counter++);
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
