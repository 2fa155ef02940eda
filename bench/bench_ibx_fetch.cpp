// Fetches 200,000 rows of five columns through TIBQuery, reading every field
// with AsString, and the same query through isql-fb; prints both times and
// their ratio.
#include "../db/tool/CredenciaisAdministrador.h"
#include "Bancada.h"
#include "ibx/IBX.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rows = argc > 1 ? atoi(argv[1]) : 200000;
  const CredenciaisBanco cred = LeCredenciaisAdministrador();
  // In the server's data folder (the server opens no database elsewhere), made by the administrator.
  const QString path = bancada::PastaCadeia() + QStringLiteral("/k7_bench_fetch.fdb");
  QFile::remove(path);
  const QString name = QStringLiteral("127.0.0.1:") + path;

  TIBDatabase db;
  db.DatabaseName = name;
  db.Params()->Add("user_name=" + cred.Usuario);
  db.Params()->Add("password=" + cred.Senha);
  db.Params()->Add("lc_ctype=WIN1252");
  db.CreateDatabase();
  TIBTransaction tr;
  tr.SetDefaultDatabase(&db);
  db.DefaultTransaction = &tr;
  auto exec = [&](const QString& sql) {
    TIBSQL q;
    q.SetDatabase(&db);
    q.ParamCheck = false;
    q.SQL()->Add(sql);
    q.ExecQuery();
    tr.Commit();
  };
  exec("create table BENCH (ID integer, NOME varchar(40), VALOR numeric(18,2), DATA date, OBS varchar(60))");
  exec(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                      "insert into BENCH values (:i, 'Camisa Pólo ' || :i, :i * 1.25, dateadd(mod(:i, 3650) day to date '2020-01-01'), "
                      "'Observação número ' || :i); i = i + 1; end end").arg(rows));
  // isql and the floor read it with the program's login.
  exec(QStringLiteral("grant select on BENCH to ") + LeCredenciaisBanco().Usuario);
  const QString select = QStringLiteral("select ID, NOME, VALOR, DATA, OBS from BENCH");

  int n = 0;
  qint64 chars = 0;
  bancada::Compara(QStringLiteral("TIBQuery + AsString, %1 linhas").arg(rows), [&] {
    TIBQuery q;
    q.SetDatabase(&db);
    q.SQL()->Add(select);
    q.Open();
    for (n = 0, chars = 0; !q.Eof(); q.Next(), ++n)
      for (int i = 0; i < q.FieldCount(); ++i) chars += q.Fields(i)->AsString().size();
    q.Close();
  }, select + QStringLiteral(";"), name, 3);
  std::printf("  (%d linhas, %lld caracteres)\n", n, static_cast<long long>(chars));
  tr.Commit();
  db.DropDatabase();
  return 0;
}
