#include "Bancada.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include "rtl/Win1252.h"
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bancada {

Medida Resume(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  Medida m;
  m.Minimo = t.front();
  m.Mediana = t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
  return m;
}

namespace {

// Runs a script through isql-fb and returns its output.
QString RodaIsql(const QString& script) {
  QTemporaryFile f(QDir::tempPath() + QStringLiteral("/k7bench-XXXXXX.sql"));
  if (!f.open()) throw Exception(QStringLiteral("Não foi possível criar o script temporário."));
  f.write(win1252::encode(script));
  f.flush();
  const CredenciaisBanco c = LeCredenciaisBanco();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ISC_USER"), c.Usuario);
  env.insert(QStringLiteral("ISC_PASSWORD"), c.Senha);
  QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
  if (isql.isEmpty()) isql = QStringLiteral("/usr/lib/firebird/3.0/bin/isql");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(isql, {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("WIN1252"), QStringLiteral("-i"), f.fileName()});
  p.waitForFinished(-1);
  const QString erros = QString::fromLocal8Bit(p.readAllStandardError());
  if (p.exitCode() != 0 || !erros.trimmed().isEmpty()) throw Exception(QStringLiteral("isql falhou:\n") + erros);
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

}  // namespace

Medida Mede(const std::function<void()>& fn, int vezes) {
  fn();
  std::vector<double> t;
  for (int i = 0; i < vezes; ++i) {
    QElapsedTimer c;
    c.start();
    fn();
    t.push_back(c.nsecsElapsed() / 1e9);
  }
  return Resume(t);
}

Medida MedePostagem(TIBDatabase* db, const QString& sql, int vezes) {
  std::vector<double> t;
  for (int i = 0; i <= vezes; ++i) {
    TIBSQL q;
    q.SetDatabase(db);
    q.SQL()->Add(sql);
    QElapsedTimer c;
    c.start();
    q.ExecQuery();
    if (i > 0) t.push_back(c.nsecsElapsed() / 1e9);
    q.Close();
    db->DefaultTransaction->Rollback();
    db->DefaultTransaction->StartTransaction();
  }
  return Resume(t);
}

Medida MedeIsql(const QString& banco, const QString& sql, int vezes) {
  // One session runs the statements `vezes` + 1 times, each time followed by
  // a rollback (our postings are rolled back too); isql's statistics give
  // the elapsed time of every statement, fetching and printing included.
  QString script = QStringLiteral("connect '%1';\nset heading off;\nset stats on;\n").arg(banco);
  for (int i = 0; i <= vezes; ++i) script += sql + QStringLiteral("\nrollback;\n");
  const QString saida = RodaIsql(script);
  static const QRegularExpression re(QStringLiteral("Elapsed time\\s*=\\s*([0-9.]+)"));
  std::vector<double> tempos;
  for (auto it = re.globalMatch(saida); it.hasNext();) tempos.push_back(it.next().captured(1).toDouble());
  if (tempos.empty() || tempos.size() % (vezes + 1) != 0)
    throw Exception(QStringLiteral("isql não deu os tempos esperados:\n") + saida.right(2000));
  const size_t porVez = tempos.size() / (vezes + 1);
  std::vector<double> t;
  for (int i = 1; i <= vezes; ++i) {
    double soma = 0;
    for (size_t k = 0; k < porVez; ++k) soma += tempos[i * porVez + k];
    t.push_back(soma);
  }
  return Resume(t);
}

void Imprime(const QString& nome, const Medida& nossa, const Medida& isql) {
  std::printf("%-44s  programa %8.1f / %8.1f ms   isql %8.1f / %8.1f ms   razão %6.2f\n", nome.toUtf8().constData(),
              nossa.Minimo * 1e3, nossa.Mediana * 1e3, isql.Minimo * 1e3, isql.Mediana * 1e3,
              isql.Minimo > 0 ? nossa.Minimo / isql.Minimo : 0.0);
  std::fflush(stdout);
}

void Compara(const QString& nome, const std::function<void()>& fn, const QString& sql, const QString& banco, int vezes) {
  const Medida nossa = Mede(fn, vezes);
  Imprime(nome, nossa, MedeIsql(banco, sql, vezes));
}

void SemTela() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString Valor(TIBDatabase* db, const QString& sql) {
  TIBSQL q;
  q.SetDatabase(db);
  q.SQL()->Add(sql);
  q.ExecQuery();
  const QString v = q.Eof() ? QString() : q.Fields(0)->AsString();
  q.Close();
  return v;
}

std::unique_ptr<TIBDatabase> Conecta(const QString& arquivo) {
  auto db = std::make_unique<TIBDatabase>();
  db->DatabaseName = ServidorCaminho(arquivo);
  const CredenciaisBanco c = LeCredenciaisBanco();
  db->Params()->Add(QStringLiteral("user_name=") + c.Usuario);
  db->Params()->Add(QStringLiteral("password=") + c.Senha);
  db->Params()->Add(QStringLiteral("lc_ctype=WIN1252"));
  db->Open();
  auto* tr = new TIBTransaction(db.get());
  tr->SetDefaultDatabase(db.get());
  db->DefaultTransaction = tr;
  tr->StartTransaction();
  return db;
}

}  // namespace bancada
