// Fetches 200,000 rows of five columns through TIBQuery, reading every field
// with AsString, and the same query through isql-fb to /dev/null; prints both
// times and their ratio.
#include "../db/tool/CredenciaisAdministrador.h"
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
  // A scratch database in the server's data folder, made by the administrator.
  const CredenciaisBanco cred = LeCredenciaisAdministrador();
  const QString path = QStringLiteral("/var/lib/firebird/3.0/data/k7retaguarda/k7_bench_fetch.fdb");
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
  const QString select = QStringLiteral("select ID, NOME, VALOR, DATA, OBS from BENCH");

  // Warm the server's cache once so both runs read from memory.
  exec("select count(*) from BENCH");

  QElapsedTimer t;
  t.start();
  TIBQuery q;
  q.SetDatabase(&db);
  q.SQL()->Add(select);
  q.Open();
  qint64 chars = 0;
  int n = 0;
  while (!q.Eof()) {
    for (int i = 0; i < q.FieldCount(); ++i) chars += q.Fields(i)->AsString().size();
    q.Next();
    ++n;
  }
  q.Close();
  const double ours = t.nsecsElapsed() / 1e9;
  tr.Commit();
  db.Close();

  QTemporaryDir dir;
  QFile script(dir.filePath("q.sql"));
  script.open(QIODevice::WriteOnly);
  script.write(QStringLiteral("connect '%1';\nset heading off;\n%2;\n").arg(name, select).toUtf8());
  script.close();
  QProcess isql;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("ISC_USER", cred.Usuario);
  env.insert("ISC_PASSWORD", cred.Senha);
  isql.setProcessEnvironment(env);
  isql.setStandardOutputFile(QProcess::nullDevice());
  t.restart();
  isql.start("isql-fb", {"-q", "-ch", "WIN1252", "-i", script.fileName()});
  isql.waitForFinished(-1);
  const double theirs = t.nsecsElapsed() / 1e9;

  db.Open();
  db.DropDatabase();
  std::printf("rows: %d (chars read: %lld)\nTIBQuery + AsString: %.3f s\nisql-fb > /dev/null: %.3f s\nratio: %.2f\n", n,
              static_cast<long long>(chars), ours, theirs, ours / theirs);
  return isql.exitCode() == 0 ? 0 : 1;
}
