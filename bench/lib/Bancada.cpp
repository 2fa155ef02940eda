#include "Bancada.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include "rtl/Win1252.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <ibase.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace bancada {

int PrazoSegundos() {
  bool ok = false;
  const int s = qEnvironmentVariableIntValue("K7_BANCADA_PRAZO", &ok);
  return ok && s > 0 ? s : 120;
}

Medida Resume(std::vector<double> t) {
  if (t.empty()) return NaoTerminou();
  std::sort(t.begin(), t.end());
  Medida m;
  m.Minimo = t.front();
  m.Mediana = t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
  return m;
}

namespace {

// The connection Conecta made: a run over its time is cancelled on it.
TIBDatabase* conexao = nullptr;

// A run that went over its time.
struct ForaDoPrazo {};

// Runs `fn`; past the time limit its statement is cancelled on the server
// (the connection stays usable) and ForaDoPrazo is raised.
void RodaNoPrazo(const std::function<void()>& fn) {
  if (!conexao) return fn();
  struct Guarda {
    std::mutex m;
    std::condition_variable cv;
    bool fim = false, cortou = false;
  } g;
  const isc_db_handle h = *conexao->Handle();
  std::thread vigia([&g, h] {
    std::unique_lock<std::mutex> l(g.m);
    if (g.cv.wait_for(l, std::chrono::seconds(PrazoSegundos()), [&g] { return g.fim; })) return;
    g.cortou = true;
    ISC_STATUS_ARRAY st;
    isc_db_handle c = h;
    fb_cancel_operation(st, &c, fb_cancel_raise);
  });
  auto termina = [&] {
    {
      std::lock_guard<std::mutex> l(g.m);
      g.fim = true;
    }
    g.cv.notify_all();
    vigia.join();
  };
  try {
    fn();
  } catch (...) {
    termina();
    if (g.cortou) throw ForaDoPrazo{};
    throw;
  }
  termina();
  if (g.cortou) throw ForaDoPrazo{};
}

// Waits for a tool (isql, the floor) for the time limit, handing its output
// on as it comes. Past it the tool is asked to end: the client library closes
// its connection on SIGTERM, and the server then drops the statement instead
// of going on loading the machine.
void EsperaNoPrazo(QProcess& p, const std::function<void()>& consome) {
  QElapsedTimer relogio;
  relogio.start();
  const qint64 prazo = qint64(PrazoSegundos()) * 1000;
  while (!p.waitForFinished(200) && p.state() != QProcess::NotRunning) {
    if (consome) consome();
    if (relogio.elapsed() < prazo) continue;
    p.terminate();
    if (!p.waitForFinished(5000)) {
      p.kill();
      p.waitForFinished(-1);
    }
    throw ForaDoPrazo{};
  }
}

QProcessEnvironment AmbienteDoBanco() {
  const CredenciaisBanco c = LeCredenciaisBanco();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ISC_USER"), c.Usuario);
  env.insert(QStringLiteral("ISC_PASSWORD"), c.Senha);
  return env;
}

// Runs a script through isql-fb and hands each line of its output to `linha`
// as it comes: a year's report prints hundreds of MB that are never kept.
void RodaIsql(const QString& script, const std::function<void(const QByteArray&)>& linha) {
  QTemporaryFile f(QDir::tempPath() + QStringLiteral("/k7bench-XXXXXX.sql"));
  if (!f.open()) throw Exception(QStringLiteral("Não foi possível criar o script temporário."));
  f.write(win1252::encode(script));
  f.flush();
  QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
  if (isql.isEmpty()) isql = QStringLiteral("/usr/lib/firebird/3.0/bin/isql");
  QProcess p;
  p.setProcessEnvironment(AmbienteDoBanco());
  p.start(isql, {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("WIN1252"), QStringLiteral("-i"), f.fileName()});
  QByteArray erros;
  auto consome = [&] {
    while (p.canReadLine()) linha(p.readLine());
    erros += p.readAllStandardError();
  };
  EsperaNoPrazo(p, consome);
  consome();
  for (const QByteArray& l : p.readAllStandardOutput().split('\n'))
    if (!l.isEmpty()) linha(l);
  erros += p.readAllStandardError();
  if (p.exitCode() != 0 || !erros.trimmed().isEmpty())
    throw Exception(QStringLiteral("isql falhou:\n") + QString::fromLocal8Bit(erros));
}

// A statement's elapsed time as `set stats on` prints it, or a negative number.
double TempoIsql(const QByteArray& linha) {
  static const QByteArray marca("Elapsed time");
  const int i = linha.indexOf(marca);
  if (i < 0) return -1;
  const int igual = linha.indexOf('=', i);
  if (igual < 0) return -1;
  const QByteArray resto = linha.mid(igual + 1).trimmed();  // "0.123 sec"
  const int espaco = resto.indexOf(' ');
  return (espaco < 0 ? resto : resto.left(espaco)).toDouble();
}

// The sum of the statements' times of each of `vezes` runs of `sql` in one
// isql session (the rollback after each run is not timed).
std::vector<double> TemposIsql(const QString& banco, const QString& sql, int vezes) {
  QString script = QStringLiteral("connect '%1';\nset heading off;\n").arg(banco);
  for (int i = 0; i < vezes; ++i)
    script += QStringLiteral("set stats on;\n") + sql +
              QStringLiteral("\nset stats off;\nrollback;\nselect '-- fim' from rdb$database;\n");
  std::vector<double> t(1, 0.0);
  QList<QByteArray> ultimas;  // for the message when the times do not come
  RodaIsql(script, [&](const QByteArray& linha) {
    ultimas << linha.left(200);
    if (ultimas.size() > 12) ultimas.removeFirst();
    if (linha.trimmed() == "-- fim") {
      t.push_back(0.0);
      return;
    }
    const double s = TempoIsql(linha);
    if (s >= 0) t.back() += s;
  });
  t.pop_back();
  if (static_cast<int>(t.size()) != vezes)
    throw Exception(QStringLiteral("isql não deu os tempos esperados:\n") + QString::fromLocal8Bit(ultimas.join()));
  return t;
}

// The rows the floor fetched in its last run ("# linhas N"), -1 before any.
long linhasDoPiso = -1;

// The same statements through k7piso: one line of seconds per run.
std::vector<double> TemposPiso(const QString& banco, const QString& sql, int vezes) {
  QTemporaryFile f(QDir::tempPath() + QStringLiteral("/k7piso-XXXXXX.sql"));
  if (!f.open()) throw Exception(QStringLiteral("Não foi possível criar o script temporário."));
  f.write(win1252::encode(sql));
  f.flush();
  QProcess p;
  p.setProcessEnvironment(AmbienteDoBanco());
  p.start(QStringLiteral(K7_PISO_PATH), {banco, f.fileName(), QString::number(vezes)});
  EsperaNoPrazo(p, {});
  if (p.exitCode() != 0)
    throw Exception(QStringLiteral("k7piso falhou:\n") + QString::fromLocal8Bit(p.readAllStandardError()));
  std::vector<double> t;
  for (const QByteArray& l : p.readAllStandardOutput().split('\n')) {
    if (l.startsWith("# linhas ")) linhasDoPiso = l.mid(9).trimmed().toLong();
    else if (!l.isEmpty() && !l.startsWith('#')) t.push_back(l.toDouble());
  }
  if (static_cast<int>(t.size()) != vezes) throw Exception(QStringLiteral("k7piso não deu os tempos esperados."));
  return t;
}

double Segundos(const std::function<void()>& fn) {
  QElapsedTimer c;
  c.start();
  RodaNoPrazo(fn);
  return c.nsecsElapsed() / 1e9;
}

}  // namespace

Medida NaoTerminou() {
  Medida m;
  m.Terminou = false;
  return m;
}

Medida Mede(const std::function<void()>& fn, int vezes) {
  try {
    Segundos(fn);
    std::vector<double> t;
    for (int i = 0; i < vezes; ++i) t.push_back(Segundos(fn));
    return Resume(t);
  } catch (const ForaDoPrazo&) {
    return NaoTerminou();
  }
}

Medida MedePostagem(TIBDatabase* db, const QString& sql, int vezes) {
  std::vector<double> t;
  try {
    for (int i = 0; i <= vezes; ++i) {
      TIBSQL q;
      q.SetDatabase(db);
      q.SQL()->Add(sql);
      QElapsedTimer c;
      c.start();
      RodaNoPrazo([&] { q.ExecQuery(); });
      if (i > 0) t.push_back(c.nsecsElapsed() / 1e9);
      q.Close();
      db->DefaultTransaction->Rollback();
      db->DefaultTransaction->StartTransaction();
    }
  } catch (const ForaDoPrazo&) {
    db->DefaultTransaction->Rollback();
    db->DefaultTransaction->StartTransaction();
    return NaoTerminou();
  }
  return Resume(t);
}

Medida MedeIsql(const QString& banco, const QString& sql, int vezes) {
  try {
    std::vector<double> t = TemposIsql(banco, sql, vezes + 1);
    t.erase(t.begin());  // the warm-up
    return Resume(t);
  } catch (const ForaDoPrazo&) {
    return NaoTerminou();
  }
}

Medida MedePiso(const QString& banco, const QString& sql, int vezes) {
  try {
    std::vector<double> t = TemposPiso(banco, sql, vezes + 1);
    t.erase(t.begin());
    return Resume(t);
  } catch (const ForaDoPrazo&) {
    return NaoTerminou();
  }
}

double PicoMemoriaMb() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss / 1024.0;  // KB on Linux
}

void Imprime(const QString& nome, const Medida& nossa, const Medida& isql, const Medida& piso) {
  ImprimeLinha(nome, nossa, isql, piso, QString());
}

void ImprimeLinha(const QString& nome, const Medida& nossa, const Medida& isql, const Medida& piso, const QString& fim) {
  auto razao = [](const Medida& a, const Medida& b) {
    return a.Terminou && b.Terminou && b.Minimo > 0 ? QString::asprintf("%5.2f", a.Minimo / b.Minimo) : QStringLiteral("    —");
  };
  auto tempos = [](const Medida& m) {
    return m.Terminou ? QString::asprintf("%8.1f / %8.1f ms", m.Minimo * 1e3, m.Mediana * 1e3)
                      : QStringLiteral("não terminou em %1 s").arg(PrazoSegundos()).leftJustified(22);
  };
  std::printf("%-44s  programa %s   isql %s   piso %s   razão piso %s  isql %s   pico %6.1f MB%s\n",
              nome.toUtf8().constData(), tempos(nossa).toUtf8().constData(), tempos(isql).toUtf8().constData(),
              tempos(piso).toUtf8().constData(), razao(nossa, piso).toUtf8().constData(),
              razao(nossa, isql).toUtf8().constData(), PicoMemoriaMb(), fim.toUtf8().constData());
  std::fflush(stdout);
}

void ImprimeContra(const QString& nome, const Medida& nossa, const QString& banco, const QString& sql, int vezes) {
  Imprime(nome, nossa, MedeIsql(banco, sql, vezes), MedePiso(banco, sql, vezes));
}

namespace {
void ComparaEm(const QString& nome, const std::function<void()>& fn, const QString& sql, const QString& banco,
               int vezes, const std::function<void()>& depois, const std::function<QString()>& fim);
}

void Compara(const QString& nome, const std::function<void()>& fn, const QString& sql, const QString& banco, int vezes,
             const std::function<void()>& depois) {
  ComparaEm(nome, fn, sql, banco, vezes, depois, {});
}

void ComparaLinhas(const QString& nome, const std::function<long()>& fn, const QString& sql, const QString& banco,
                   int vezes) {
  long nossas = -1;
  linhasDoPiso = -1;
  ComparaEm(nome, [&] { nossas = fn(); }, sql, banco, vezes, {}, [&] {
    const QString piso = linhasDoPiso < 0 ? QStringLiteral("—") : QString::number(linhasDoPiso);
    return QStringLiteral("   linhas %1 piso %2%3")
        .arg(nossas)
        .arg(piso, linhasDoPiso >= 0 && linhasDoPiso != nossas ? QStringLiteral(" (diferem)") : QString());
  });
}

namespace {
void ComparaEm(const QString& nome, const std::function<void()>& fn, const QString& sql, const QString& banco,
               int vezes, const std::function<void()>& depois, const std::function<QString()>& fim) {
  // A part that goes over the time limit is not run again: the line says it
  // did not finish and the benchmark goes on with the next.
  bool nossaTermina = true, isqlTermina = true, pisoTermina = true;
  std::vector<double> nossa, isql, piso;
  auto roda = [](bool& termina, const std::function<void()>& parte) {
    if (!termina) return;
    try {
      parte();
    } catch (const ForaDoPrazo&) {
      termina = false;
    }
  };
  auto depoisDaNossa = [&] {
    if (depois) depois();
  };
  // One warm-up of each.
  roda(nossaTermina, [&] { RodaNoPrazo(fn); });
  depoisDaNossa();
  roda(isqlTermina, [&] { TemposIsql(banco, sql, 1); });
  roda(pisoTermina, [&] { TemposPiso(banco, sql, 1); });
  for (int i = 0; i < vezes; ++i) {
    roda(nossaTermina, [&] { nossa.push_back(Segundos(fn)); });
    depoisDaNossa();
    // The second run of each session: a new attachment's first statement also
    // reads the tables' metadata, which the program's warm connection did long ago.
    roda(isqlTermina, [&] { isql.push_back(TemposIsql(banco, sql, 2).back()); });
    roda(pisoTermina, [&] { piso.push_back(TemposPiso(banco, sql, 2).back()); });
  }
  ImprimeLinha(nome, nossaTermina ? Resume(nossa) : NaoTerminou(), isqlTermina ? Resume(isql) : NaoTerminou(),
               pisoTermina ? Resume(piso) : NaoTerminou(), fim ? fim() : QString());
}
}  // namespace

QString ComLiterais(QString sql, const std::vector<std::pair<QString, QString>>& valores) {
  for (const auto& [nome, valor] : valores)
    sql.replace(QRegularExpression(QStringLiteral(":%1(?![A-Za-z0-9_$])").arg(nome)), valor);
  return sql;
}

QString Literal(const QDate& d) { return QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\''); }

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
  conexao = db.get();
  return db;
}

int Executa(int argc, char** argv, const std::function<int()>& roda) {
  QCoreApplication app(argc, argv);
  try {
    return roda();
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.Message));
  }
  return 1;
}

}  // namespace bancada
