#pragma once
// Each test gets its own copy of the template database (built once per test
// run by the k7db_template fixture), or of another database file such as the
// base, removed when the test ends.
#include "ibx/IBX.h"
#include <QString>
#include <QStringList>
#include <memory>

class TestDatabase {
public:
  TestDatabase();
  // A copy of the given database file instead of the template.
  explicit TestDatabase(const QString& source);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  QString Path() const { return path_; }
  QString DatabaseName() const;  // "127.0.0.1:<path>"
  static QStringList Params();   // user_name, password, lc_ctype=WIN1252
  // A connected database with a started default transaction it owns.
  std::unique_ptr<TIBDatabase> Connect() const;
  // Fills a TIBDatabase's name and parameters (for code that connects itself).
  void Configure(TIBDatabase& db) const;

  // The same two for a database file a test made itself (with k7db, say).
  static void ConfigureFile(TIBDatabase& db, const QString& path);
  static std::unique_ptr<TIBDatabase> ConnectFile(const QString& path);
  // The test program's one shared copy of the template and its one
  // connection (default transaction started), made on first use and dropped
  // by DropShared when the program ends. Tests on it must never commit: see
  // TesteNoBancoComum.
  static TIBDatabase& SharedConnection();
  static void DropShared();

  // The folder of the tests' database files, beside the template (made
  // when missing, open to the server's user).
  static QString CopiesDir();

  // Folder for files a test leaves for a person to look at (pictures).
  static QString OutputDir();
  // The template's path (environment K7_TEMPLATE_DB).
  static QString TemplatePath();
  // The base database (schema 1.7.018, as "k7db base" makes it): K7_BASE_DB,
  // else "base.fdb" beside the template, which the template's fixture keeps
  // in step with the scripts (made here, under a lock shared by the test
  // programs running at the same time, only when it is missing). Tests copy
  // it; none rebuilds it.
  static QString BasePath();
  // The k7db tool of this build (it makes base and demo databases).
  static QString K7dbPath();
  // The project's source folder (test data files).
  static QString SourceDir();

private:
  QString path_;
};
