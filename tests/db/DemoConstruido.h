#pragma once
// The demo database made by "k7db demo", built once per test program (the
// build brings it up to date with the upgrade, which takes a while) and
// removed when the program ends. The tests copy it or only read it.
#include "BancoDb.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace bancodb {

class DemoConstruido {
public:
  // The demo's file, or an empty path with the tool's error in `erro`.
  static QString Caminho(QString* erro = nullptr) {
    static DemoConstruido demo;
    if (erro) *erro = demo.erro_;
    return demo.erro_.isEmpty() ? demo.caminho_ : QString();
  }
  // The day the demo was made, which its dates count from: the day of its
  // last sales (it sells at every branch on the day it is made). A test run
  // across midnight checks the demo against this day, not the clock's.
  static QDate Dia() {
    static const QDate dia = [] {
      const QString caminho = Caminho();
      if (caminho.isEmpty()) return QDate();
      SqlTeste s(TestDatabase::ConnectFile(caminho));
      return QDate::fromString(s.Valor(QStringLiteral("select max(DATA) from VENDAS")), Qt::ISODate);
    }();
    return dia;
  }
  // `sql` with the demo's day in place of the server's current_date.
  static QString NoDia(const QString& sql) {
    QString r = sql;
    return r.replace(QStringLiteral("current_date"), QStringLiteral("date '%1'").arg(Dia().toString(Qt::ISODate)));
  }
  // The demo's working folder given to k7db (its station's files go there).
  static QString Pasta() {
    Caminho();
    return QStringLiteral("%1/demo_%2/trabalho").arg(TestDatabase::CopiesDir()).arg(QCoreApplication::applicationPid());
  }

private:
  DemoConstruido() {
    pasta_ = QStringLiteral("%1/demo_%2").arg(TestDatabase::CopiesDir()).arg(QCoreApplication::applicationPid());
    caminho_ = pasta_ + QStringLiteral("/demo.fdb");
    QProcess p;
    p.start(K7db(), {QStringLiteral("demo"), caminho_, pasta_ + QStringLiteral("/trabalho")});
    if (!p.waitForFinished(900000))
      erro_ = QStringLiteral("k7db não terminou");
    else if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
      erro_ = QString::fromLocal8Bit(p.readAllStandardError()) + QStringLiteral(" (código %1)").arg(p.exitCode());
  }
  ~DemoConstruido() { QDir(pasta_).removeRecursively(); }

  QString pasta_, caminho_, erro_;
};

}  // namespace bancodb
