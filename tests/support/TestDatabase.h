#pragma once
// Each test gets its own copy of the template database (built once per test
// run by the k7db_template fixture), removed when the test ends.
#include "ibx/IBX.h"
#include <QString>
#include <QStringList>
#include <memory>

class TestDatabase {
public:
  TestDatabase();
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  QString Path() const { return path_; }
  QString DatabaseName() const;  // "127.0.0.1:<path>"
  QStringList Params() const;    // user_name, password, lc_ctype=WIN1252
  // A connected database with a started default transaction it owns.
  std::unique_ptr<TIBDatabase> Connect() const;
  // Fills a TIBDatabase's name and parameters (for code that connects itself).
  void Configure(TIBDatabase& db) const;

  // Folder for files a test leaves for a person to look at (pictures).
  static QString OutputDir();
  // The template's path (environment K7_TEMPLATE_DB).
  static QString TemplatePath();
  // The project's source folder (test data files).
  static QString SourceDir();

private:
  QString path_;
};
