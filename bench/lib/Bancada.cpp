#include "Bancada.h"
#include "ibx/IBX.h"
#include "ibx/IBStatement.h"
#include "shared/Consulta.h"
#include "rtl/SysUtils.h"
#include "rtl/Win1252.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <ibase.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <malloc.h>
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
  // Output is handed on as soon as it comes: waiting for the end in steps
  // would let the process's buffer hold everything printed in between.
  while (p.state() != QProcess::NotRunning) {
    if (consome) {
      p.waitForReadyRead(200);
      consome();
    } else if (p.waitForFinished(200)) {
      break;
    }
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

// One run of the program: its time, its memory peak kept apart.
double Segundos(const std::function<void()>& fn) {
  double s = 0;
  MedeMemoria([&] {
    QElapsedTimer c;
    c.start();
    RodaNoPrazo(fn);
    s = c.nsecsElapsed() / 1e9;
  });
  return s;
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

namespace {

// The highest peak of the program's runs since the last line was printed, in
// KB; 0 when none was taken.
long picoDasExecucoes = 0;

// VmHWM of /proc/self/status, in KB (0 when unreadable).
long PicoDoProcessoKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').first().toLong();
  return 0;
}

// Sets the process's peak back to its resident memory (Linux 4.0 on); false
// when the kernel does not let it.
bool ZeraPico() {
  malloc_trim(0);  // what the harness freed since goes back first
  FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (!f) return false;
  const bool ok = std::fputs("5", f) >= 0;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

void MedeMemoria(const std::function<void()>& fn) {
  const bool zerou = ZeraPico();
  struct Depois {
    bool zerou;
    ~Depois() {
      if (zerou) picoDasExecucoes = std::max(picoDasExecucoes, PicoDoProcessoKb());
    }
  } depois{zerou};
  fn();
}

double PicoMemoriaMb() {
  if (picoDasExecucoes > 0) return picoDasExecucoes / 1024.0;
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
  picoDasExecucoes = 0;
}

void ImprimeContra(const QString& nome, const Medida& nossa, const QString& banco, const Comandos& sql, int vezes) {
  Imprime(nome, nossa, MedeIsql(banco, sql.Isql, vezes), MedePiso(banco, sql.Piso, vezes));
}

namespace {
void ComparaEm(const QString& nome, const std::function<void()>& fn, const Comandos& sql, const QString& banco,
               int vezes, const std::function<void()>& depois, const std::function<QString()>& fim);
}

void Compara(const QString& nome, const std::function<void()>& fn, const Comandos& sql, const QString& banco, int vezes,
             const std::function<void()>& depois) {
  ComparaEm(nome, fn, sql, banco, vezes, depois, {});
}

void ComparaLinhas(const QString& nome, const std::function<long()>& fn, const Comandos& sql, const QString& banco,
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
void ComparaEm(const QString& nome, const std::function<void()>& fn, const Comandos& sql, const QString& banco,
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
  roda(isqlTermina, [&] { TemposIsql(banco, sql.Isql, 1); });
  roda(pisoTermina, [&] { TemposPiso(banco, sql.Piso, 1); });
  for (int i = 0; i < vezes; ++i) {
    roda(nossaTermina, [&] { nossa.push_back(Segundos(fn)); });
    depoisDaNossa();
    // The second run of each session: a new attachment's first statement also
    // reads the tables' metadata, which the program's warm connection did long ago.
    roda(isqlTermina, [&] { isql.push_back(TemposIsql(banco, sql.Isql, 2).back()); });
    roda(pisoTermina, [&] { piso.push_back(TemposPiso(banco, sql.Piso, 2).back()); });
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

QString Literal(const QDate& d) { return QStringLiteral("date '") + d.toString(Qt::ISODate) + QLatin1Char('\''); }

Comandos& Comandos::operator+=(const Comandos& outros) {
  Isql += outros.Isql;
  Piso += outros.Piso;
  return *this;
}

Comandos operator+(Comandos a, const Comandos& b) { return a += b; }

namespace {

// A bound value as isql reads it: a typed literal.
QString LiteralIsql(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::UnknownType: return QStringLiteral("null");
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate: return Literal(v.toDate());
    case QMetaType::QTime: return QStringLiteral("time '%1'").arg(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")));
    case QMetaType::QDateTime:
      return QStringLiteral("timestamp '%1'").arg(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    default: return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
  }
}

// A bound value as the floor reads it: a line "--: <type> <value>" after the
// statement, of the type the program sends it as (texts in hexadecimal, so
// that no quote or ";" of theirs reaches the floor's splitting).
QString ValorPiso(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::UnknownType: return QStringLiteral("nulo");
    case QMetaType::Bool: return QStringLiteral("inteiro %1").arg(v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: return QStringLiteral("inteiro %1").arg(v.toLongLong());
    case QMetaType::Double: return QStringLiteral("real %1").arg(QString::number(v.toDouble(), 'g', 17));
    case QMetaType::QDate: return QStringLiteral("data %1").arg(v.toDate().toString(Qt::ISODate));
    case QMetaType::QTime: return QStringLiteral("hora %1").arg(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")));
    case QMetaType::QDateTime:
      return QStringLiteral("datahora %1").arg(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    default: return QStringLiteral("texto %1").arg(QString::fromLatin1(win1252::encode(v.toString()).toHex()));
  }
}

// The text with each "?" outside quotes and comments replaced, in order, by
// the next of `literais`.
QString ComValores(const QString& texto, const QStringList& literais) {
  // Where the quoted text or comment starting at `i` ends (its last
  // character), or -1 when none starts there.
  auto fimDoTrecho = [&texto](qsizetype i) -> qsizetype {
    const QChar c = texto[i];
    qsizetype fim = -1;
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) fim = texto.indexOf(c, i + 1);
    else if (texto.mid(i, 2) == QLatin1String("--")) fim = texto.indexOf(QLatin1Char('\n'), i);
    else if (texto.mid(i, 2) == QLatin1String("/*")) fim = texto.indexOf(QLatin1String("*/"), i) + 1;
    else return -1;
    return fim <= 0 ? texto.size() - 1 : fim;
  };
  QString r;
  qsizetype proximo = 0;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    if (const qsizetype fim = fimDoTrecho(i); fim >= 0) {
      r += texto.mid(i, fim - i + 1);
      i = fim;
    } else if (texto[i] == QLatin1Char('?') && proximo < literais.size()) {
      r += literais[proximo++];
    } else {
      r += texto[i];
    }
  }
  return r;
}

// The statement with the values the program's parameters hold.
Comandos Escreve(const QString& texto, const TParams& params) {
  std::vector<QString> nomes;
  const QString comInterrogacoes = IBStatement::ParseParams(texto, nomes);
  Comandos c;
  c.Piso = comInterrogacoes;
  QStringList literais;
  for (const QString& nome : nomes) {
    const TParam* p = params.FindParam(nome);
    if (!p) throw Exception(QStringLiteral("Parâmetro %1 sem valor.").arg(nome));
    c.Piso += QStringLiteral("\n--: ") + ValorPiso(p->Value());
    literais << LiteralIsql(p->Value());
  }
  c.Isql = ComValores(comInterrogacoes, literais);
  c.Isql += QLatin1Char(';');
  c.Piso += QStringLiteral("\n;");
  return c;
}

TParams ParametrosDe(const QString& texto) {
  std::vector<QString> nomes;
  IBStatement::ParseParams(texto, nomes);
  TParams params;
  params.Rebuild(nomes);
  return params;
}

}  // namespace

Comandos DoPrograma(const TSql& sql) {
  TParams params = ParametrosDe(sql.Texto());
  sql.Liga(&params);
  return Escreve(sql.Texto(), params);
}

Comandos DoPrograma(const QString& texto, const TParams& params) { return Escreve(texto.trimmed(), params); }

Comandos DoPrograma(TIBDatabase* db, const QString& texto, const std::function<void(TConsulta&)>& liga) {
  TConsulta q(db, texto);
  liga(q);
  return Escreve(texto, *q.Sql()->Params());
}

Comandos DoPrograma(const QString& texto, const std::vector<std::pair<QString, TValorSql>>& valores) {
  Comandos c;
  for (const QString& comando : texto.split(QLatin1Char(';'))) {
    if (comando.trimmed().isEmpty()) continue;
    TParams params = ParametrosDe(comando);
    for (const auto& [nome, valor] : valores)
      if (TParam* p = params.FindParam(nome)) valor.Liga(p);
    c += Escreve(comando.trimmed(), params) + Comandos(QStringLiteral("\n"));
  }
  return c;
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
