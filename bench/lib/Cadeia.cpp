/*
 * Builds, caches and checks the synthetic chain database that the benchmarks run against.
 * BancoCadeia keys each database by the generator's parameters, its scripts and a digest of the
 * upgraded template's schema and row counts, and reuses cadeia-<key>.fdb when it already exists.
 * Otherwise PreparaModelo makes the template, Carrega runs the numbered isql scripts into it while
 * Progresso reports rows read and written from the monitoring tables, and the finished file is
 * renamed into place. CopiaDeTrabalho gives a benchmark a scratch copy taken in backup mode and
 * removed with the object, and VerificaCadeia counts the rows that break the chain's consistency
 * rules.
 */
#include "Cadeia.h"
#include "Bancada.h"
#include "../../db/tool/CredenciaisAdministrador.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include "rtl/Win1252.h"
#include <QCryptographicHash>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <cstdio>
#include <memory>

namespace bancada {

namespace {

// The root of the source tree, fixed at compile time by K7_SOURCE_DIR; the scripts and schema
// files are read from it at run time, so the tree must still be there when a benchmark runs.
QString Fonte() { return QStringLiteral(K7_SOURCE_DIR); }

// A non-empty K7_CADEIA_DIR wins; unset or empty falls back to the fixed folder under the server's
// data directory.
QString PastaDados() {
  const QString d = qEnvironmentVariable("K7_CADEIA_DIR");
  if (!d.isEmpty()) return d;
  return QStringLiteral("/var/lib/firebird/3.0/data/k7retaguarda/cadeia");
}

// "nome-fb" on the PATH is preferred to "nome" (isql-fb before isql); when neither is found the
// fixed bin path is returned without checking that it exists, so a missing tool fails later in
// Roda.
QString Ferramenta(const QString& nome) {
  for (const QString& n : {nome + QStringLiteral("-fb"), nome}) {
    const QString p = QStandardPaths::findExecutable(n);
    if (!p.isEmpty()) return p;
  }
  return QStringLiteral("/usr/lib/firebird/3.0/bin/") + nome;
}

// Every child tool inherits this process's environment plus the administrator's credentials in
// ISC_USER and ISC_PASSWORD, so none of them is given credentials on its command line.
QProcessEnvironment Ambiente() {
  const CredenciaisBanco c = LeCredenciaisAdministrador();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ISC_USER"), c.Usuario);
  env.insert(QStringLiteral("ISC_PASSWORD"), c.Senha);
  return env;
}

// `aCada` is called every few seconds while the tool runs (progress).
void Roda(const QString& programa, const QStringList& args, const QString& erro,
          const std::function<void()>& aCada = {}) {
  QProcess p;
  p.setProcessEnvironment(Ambiente());
  p.start(programa, args);
  // Closing stdin means a tool that reads its input sees end of file at once instead of waiting
  // for input.
  p.closeWriteChannel();
  // A start that fails leaves acabou false, which is reported as a failure below with whatever the
  // tool wrote.
  bool acabou = p.waitForStarted(-1);
  // Waits in 10 s slices so aCada can report progress; waitForFinished also returns false when the
  // process has already stopped, so the state check ends the loop instead of spinning.
  while (acabou && !p.waitForFinished(10000)) {
    if (p.state() == QProcess::NotRunning) {
      acabou = false;
      break;
    }
    if (aCada) aCada();
  }
  // A failed start, a crash or a nonzero exit code all throw, with stderr followed by stdout in
  // the message.
  if (!acabou || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw Exception(erro + QStringLiteral(":\n") + QString::fromLocal8Bit(p.readAllStandardError()) +
                    QString::fromLocal8Bit(p.readAllStandardOutput()));
  // An exit code of 0 is not enough: stderr is decoded as WIN1252 and any "Statement failed" or
  // "SQLSTATE" in it still counts as a failure.
  const QString saida = win1252::decode(p.readAllStandardError());
  if (saida.contains(QStringLiteral("Statement failed")) || saida.contains(QStringLiteral("SQLSTATE")))
    throw Exception(erro + QStringLiteral(":\n") + saida);
}

void Isql(const QString& script, const QString& banco, const std::function<void()>& aCada = {}) {
  // The temporary script is deleted when f goes out of scope, after Roda returns or throws.
  QTemporaryFile f(QDir::tempPath() + QStringLiteral("/k7cadeia-XXXXXX.sql"));
  if (!f.open()) throw Exception(QStringLiteral("Não foi possível criar o script temporário."));
  // Encoded as WIN1252 to match "-ch WIN1252"; "set bail on" makes isql stop at the first failing
  // statement instead of running the rest of the script.
  f.write(win1252::encode(QStringLiteral("set bail on;\n") + script));
  // Flushed so that isql, which opens the file by name, reads the whole script and not just what
  // is already on disk.
  f.flush();
  Roda(Ferramenta(QStringLiteral("isql")),
       {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"), QStringLiteral("WIN1252"),
        QStringLiteral("-i"), f.fileName(), banco},
       QStringLiteral("Falha no script da base da rede"), aCada);
}

// Without an explicit end, the end is the first day of the current month (the 17th of a month
// gives its 1st), so the key stays the same for the whole month and changes with the next one.
QDate Fim(const ParametrosCadeia& p) {
  if (p.Fim.isValid()) return p.Fim;
  const QDate hoje = QDate::currentDate();
  return QDate(hoje.year(), hoje.month(), 1);
}

// Fills the @NAME@ placeholders of a script from bench/cadeia; diaIni and diaFim are used only by
// the sales script and are 0 elsewhere.
QString Script(const QString& nome, const ParametrosCadeia& p, int diaIni = 0, int diaFim = 0) {
  QFile f(Fonte() + QStringLiteral("/bench/cadeia/") + nome);
  if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Não foi possível ler %1").arg(f.fileName()));
  QString s = QString::fromUtf8(f.readAll());
  const QDate fim = Fim(p);
  // Sales per branch and day on an average day: the scripts weigh branches,
  // months and weekdays around 1.
  const double porDia = double(p.Vendas) / (double(p.Dias) * p.Filiais);
  s.replace(QStringLiteral("@FILIAIS@"), QString::number(p.Filiais));
  s.replace(QStringLiteral("@MERCADORIAS@"), QString::number(p.Mercadorias));
  s.replace(QStringLiteral("@CLIENTES@"), QString::number(p.Clientes));
  s.replace(QStringLiteral("@VENDAS_DIA@"), QString::number(porDia, 'f', 4));
  s.replace(QStringLiteral("@SEMENTE@"), QString::number(p.Semente));
  s.replace(QStringLiteral("@FIM@"), fim.toString(Qt::ISODate));
  // The first day is Dias days before the end, so a script sees the range from @INICIO@ to @FIM@.
  s.replace(QStringLiteral("@INICIO@"), fim.addDays(-p.Dias).toString(Qt::ISODate));
  s.replace(QStringLiteral("@DIA_INI@"), QString::number(diaIni));
  s.replace(QStringLiteral("@DIA_FIM@"), QString::number(diaFim));
  return s;
}

// The generator's own inputs: its parameters, the end date and its scripts.
void EntradasGerador(const ParametrosCadeia& p, QCryptographicHash& h) {
  // The fields are joined with "/" so that neighbouring numbers cannot run together (1 and 23
  // differ from 12 and 3).
  h.addData(QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                .arg(p.Filiais).arg(p.Mercadorias).arg(p.Clientes).arg(p.Vendas).arg(p.Dias).arg(p.Semente)
                .arg(Fim(p).toString(Qt::ISODate)).toUtf8());
  QStringList arquivos = QDir(Fonte() + QStringLiteral("/bench/cadeia")).entryList({QStringLiteral("*.sql")}, QDir::Files);
  // Sorted by name so the hash does not depend on the order the directory lists its files in; a
  // file that cannot be opened is skipped without error.
  arquivos.sort();
  for (const QString& a : arquivos) {
    QFile f(Fonte() + QStringLiteral("/bench/cadeia/") + a);
    if (f.open(QIODevice::ReadOnly)) h.addData(f.readAll());
  }
}

// The bytes of the files the template is made from (db/base, src/schema).
// Not the key: only a way to find the template's digest of an earlier run
// without making the template again.
QString FontesModelo() {
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (const QString& pasta : {QStringLiteral("/db/base"), QStringLiteral("/src/schema")}) {
    QStringList arquivos;
    QDirIterator it(Fonte() + pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) arquivos << it.next();
    arquivos.sort();
    for (const QString& a : arquivos) {
      QFile f(a);
      // The path relative to the source root goes in as well as the bytes, so renaming or moving a
      // file also changes the result.
      h.addData(a.mid(Fonte().size()).toUtf8());
      if (f.open(QIODevice::ReadOnly)) h.addData(f.readAll());
    }
  }
  return QString::fromLatin1(h.result().toHex());
}

// "<sources' bytes> <template digest>" lines of earlier runs, in the data folder.
QString ArquivoModelos() { return PastaDados() + QStringLiteral("/modelos.txt"); }

// Each line is simplified and split on a space; only lines with exactly two fields count, and the
// first match wins. A missing file or no match gives an empty string, which makes BancoCadeia
// build the template to learn its digest.
QString DigestoConhecido(const QString& fontes) {
  QFile f(ArquivoModelos());
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  while (!f.atEnd()) {
    const QStringList l = QString::fromLatin1(f.readLine()).simplified().split(QLatin1Char(' '));
    if (l.size() == 2 && l[0] == fontes) return l[1];
  }
  return {};
}

void GuardaDigesto(const QString& fontes, const QString& digesto) {
  QFile f(ArquivoModelos());
  // Appends one line; a failed open is ignored, which only means the next run makes the template
  // again.
  if (f.open(QIODevice::Append | QIODevice::Text)) f.write((fontes + QLatin1Char(' ') + digesto + QLatin1Char('\n')).toLatin1());
}

// Connects as the administrator through ServidorCaminho with WIN1252 as the client character set;
// the default transaction is created but not started, so each caller starts it.
std::unique_ptr<TIBDatabase> ConectaAdministrador(const QString& arquivo) {
  auto db = std::make_unique<TIBDatabase>();
  db->DatabaseName = ServidorCaminho(arquivo);
  const CredenciaisBanco c = LeCredenciaisAdministrador();
  db->Params()->Add(QStringLiteral("user_name=") + c.Usuario);
  db->Params()->Add(QStringLiteral("password=") + c.Senha);
  db->Params()->Add(QStringLiteral("lc_ctype=WIN1252"));
  db->Open();
  auto* tr = new TIBTransaction(db.get());
  tr->SetDefaultDatabase(db.get());
  db->DefaultTransaction = tr;
  return db;
}

// Every row of `sql` into the hash, NULL told apart from empty.
void Digere(TIBDatabase* db, const QString& sql, QCryptographicHash& h) {
  TIBSQL q;
  q.SetDatabase(db);
  q.SQL()->Add(sql);
  q.ExecQuery();
  for (; !q.Eof(); q.Next()) {
    for (int i = 0; i < q.FieldCount(); ++i)
      h.addData(q.Fields(i)->IsNull() ? QByteArray("\x1e") : q.Fields(i)->AsString().toUtf8() + '\x1f');
    h.addData("\n");
  }
  q.Close();
}

// The upgraded template as the server reports it: tables and their columns
// (type, size, nullability, default), views, indexes and keys, procedures,
// triggers and functions (their source), generators, exceptions, each table's
// row count and the schema version the program checks. Names the server makes
// up (RDB$..., INTEG_..., CHECK_...) are left out: they change with the order
// of creation alone. An edit of the schema's files that leaves all this as it
// was keeps the chain database.
QString DigestoModelo(const QString& arquivo) {
  auto db = ConectaAdministrador(arquivo);
  db->DefaultTransaction->StartTransaction();
  QCryptographicHash h(QCryptographicHash::Sha1);
  // Every query ends in an ORDER BY so the digest does not depend on catalogue order; server-made
  // names are blanked with iif and long sources are reduced with hash().
  static const char* const kMetadados[] = {
      "select trim(RDB$RELATION_NAME), hash(RDB$VIEW_SOURCE) from RDB$RELATIONS "
      "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1",
      "select trim(rf.RDB$RELATION_NAME), trim(rf.RDB$FIELD_NAME), rf.RDB$FIELD_POSITION, "
      "iif(rf.RDB$FIELD_SOURCE starting 'RDB$', '', trim(rf.RDB$FIELD_SOURCE)), f.RDB$FIELD_TYPE, "
      "f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH, f.RDB$FIELD_SCALE, f.RDB$FIELD_PRECISION, f.RDB$CHARACTER_LENGTH, "
      "f.RDB$CHARACTER_SET_ID, coalesce(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0), "
      "hash(coalesce(rf.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE)), hash(f.RDB$COMPUTED_SOURCE), "
      "hash(f.RDB$VALIDATION_SOURCE) from RDB$RELATION_FIELDS rf "
      "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
      "join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
      "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 order by 1, 2",
      "select trim(i.RDB$RELATION_NAME), iif(i.RDB$INDEX_NAME starting 'RDB$', '', trim(i.RDB$INDEX_NAME)), "
      "i.RDB$UNIQUE_FLAG, i.RDB$INDEX_TYPE, i.RDB$INDEX_INACTIVE, hash(i.RDB$EXPRESSION_SOURCE), "
      "(select list(trim(s.RDB$FIELD_NAME)) from (select RDB$FIELD_NAME from RDB$INDEX_SEGMENTS s "
      " where s.RDB$INDEX_NAME = i.RDB$INDEX_NAME order by s.RDB$FIELD_POSITION) s), "
      "(select trim(c.RDB$CONSTRAINT_TYPE) from RDB$RELATION_CONSTRAINTS c where c.RDB$INDEX_NAME = i.RDB$INDEX_NAME), "
      "(select trim(f.RDB$RELATION_NAME) from RDB$INDICES f where f.RDB$INDEX_NAME = i.RDB$FOREIGN_KEY) "
      "from RDB$INDICES i where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0 order by 1, 7, 2",
      "select trim(RDB$PROCEDURE_NAME), hash(RDB$PROCEDURE_SOURCE) from RDB$PROCEDURES "
      "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1",
      "select trim(p.RDB$PROCEDURE_NAME), p.RDB$PARAMETER_TYPE, p.RDB$PARAMETER_NUMBER, trim(p.RDB$PARAMETER_NAME), "
      "f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH, f.RDB$FIELD_SCALE, f.RDB$FIELD_PRECISION "
      "from RDB$PROCEDURE_PARAMETERS p join RDB$FIELDS f on f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE "
      "where coalesce(p.RDB$SYSTEM_FLAG, 0) = 0 order by 1, 2, 3",
      "select iif(RDB$TRIGGER_NAME starting 'CHECK_', '', trim(RDB$TRIGGER_NAME)), trim(RDB$RELATION_NAME), "
      "RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE, hash(RDB$TRIGGER_SOURCE) from RDB$TRIGGERS "
      "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 2, 3, 4, 6, 1",
      "select trim(RDB$FUNCTION_NAME), trim(RDB$MODULE_NAME), trim(RDB$ENTRYPOINT), hash(RDB$FUNCTION_SOURCE) "
      "from RDB$FUNCTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1",
      "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1",
      "select trim(RDB$EXCEPTION_NAME), RDB$MESSAGE from RDB$EXCEPTIONS order by 1",
      "select VERSAO_BD from PAREMP",
  };
  for (const char* sql : kMetadados) Digere(db.get(), QString::fromUtf8(sql), h);
  TIBSQL tabelas;
  tabelas.SetDatabase(db.get());
  // Only persistent user tables (no view BLR, relation type 0) are counted, so rows the template
  // itself seeds change the digest.
  tabelas.SQL()->Add(QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                    "and RDB$VIEW_BLR is null and RDB$RELATION_TYPE = 0 order by 1"));
  QStringList nomes;
  for (tabelas.ExecQuery(); !tabelas.Eof(); tabelas.Next()) nomes << tabelas.Fields(0)->AsString();
  tabelas.Close();
  for (const QString& t : nomes)
    Digere(db.get(), QStringLiteral("select '%1', count(*) from \"%1\"").arg(t), h);
  // Nothing was written, so the transaction is rolled back.
  db->DefaultTransaction->Rollback();
  db->Close();
  return QString::fromLatin1(h.result().toHex());
}

// The first 12 hex digits of a SHA-1 over the generator's inputs and the template's digest; any
// change in either gives a new cadeia-<key>.fdb.
QString Chave(const ParametrosCadeia& p, const QString& digestoModelo) {
  QCryptographicHash h(QCryptographicHash::Sha1);
  EntradasGerador(p, h);
  h.addData(digestoModelo.toLatin1());
  return QString::fromLatin1(h.result().toHex().left(12));
}

// Progress of a build: the step, the share of the whole done (the steps
// weighed by their time on the full chain) and, while a script runs, the rows
// the server has read and written for it (from the monitoring tables).
class Progresso {
 public:
  // The weights in seconds must match those passed to Etapa in Carrega. Example: 365 days give
  // (365 + 90) / 91 = 5 quarters, so total_ = 5 + 6 + 45 + 8 + 50 + 600 + 70 + 5 = 789.
  Progresso(const ParametrosCadeia& p, const std::function<void(const QString&)>& log) : log_(log) {
    // Seconds each step takes on the full chain; the sales scale with the days.
    const int trimestres = (p.Dias + 90) / 91;
    total_ = 5 + 6 + 9.0 * trimestres + 8 + 50 + kMovimentos + 70 + 5;
  }
  // Shared with Carrega so that the movements step's weight and its share of total_ agree.
  static constexpr double kMovimentos = 600;

  // A separate administrator connection used only to read the monitoring tables while isql loads;
  // it stays open from the first step until Fecha.
  void Abre(const QString& arquivo) { db_ = ConectaAdministrador(arquivo); }
  void Fecha() {
    if (db_) db_->Close();
    db_.reset();
  }

  // Starts a step of `peso` seconds; `linhas`: the rows it will write, when known.
  void Etapa(const QString& nome, double peso, qint64 linhas = 0) {
    // Closing the previous step first adds its whole weight to feito_ before the new one starts.
    Conclui();
    nome_ = nome;
    peso_ = peso;
    linhas_ = linhas;
    passo_.start();
    Registra(QStringLiteral("%1...").arg(nome_));
  }

  void Conclui() {
    // With no current step this does nothing, so Etapa after Conclui, or Conclui twice, adds
    // nothing twice.
    if (nome_.isEmpty()) return;
    feito_ += peso_;
    Registra(QStringLiteral("%1: %2 s").arg(nome_).arg(passo_.elapsed() / 1000.0, 0, 'f', 1));
    nome_.clear();
  }

  // Called while a script runs.
  void Mostra() {
    if (!db_) return;
    qint64 lidas = 0, gravadas = 0;
    try {
      // Each reading runs in a transaction of its own because the server gives the monitoring
      // tables one snapshot per transaction; reusing a transaction would show the same figures
      // again.
      db_->DefaultTransaction->StartTransaction();
      TIBSQL q;
      q.SetDatabase(db_.get());
      // Sums the record statistics of every attachment whose remote process name contains "isql",
      // leaving out this connection.
      q.SQL()->Add(QStringLiteral(
          "select coalesce(sum(r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS), 0), "
          "coalesce(sum(r.MON$RECORD_INSERTS + r.MON$RECORD_UPDATES + r.MON$RECORD_DELETES), 0) "
          "from MON$ATTACHMENTS a join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID "
          "where a.MON$ATTACHMENT_ID <> current_connection and a.MON$REMOTE_PROCESS containing 'isql'"));
      q.ExecQuery();
      lidas = q.Fields(0)->AsInt64();
      gravadas = q.Fields(1)->AsInt64();
      q.Close();
      db_->DefaultTransaction->Commit();
    } catch (const std::exception&) {
      if (db_->DefaultTransaction->InTransaction()) db_->DefaultTransaction->Rollback();
      return;
    }
    QString s = QStringLiteral("%1: %2 s, %3 linhas lidas, %4 gravadas")
                    .arg(nome_).arg(passo_.elapsed() / 1000.0, 0, 'f', 0).arg(lidas).arg(gravadas);
    if (linhas_ > 0) s += QStringLiteral(" de %1").arg(linhas_);
    // The share of the step is rows written over rows expected, capped at 1. Example: 500 000 of 2
    // 000 000 written gives 0.25 of the 600 movement seconds, that is 150.
    Registra(s, linhas_ > 0 ? std::min(1.0, double(gravadas) / double(linhas_)) : 0.0);
  }

 private:
  void Registra(const QString& s, double fracaoEtapa = 0) {
    if (!log_) return;
    // Example: total_ 789 and feito_ 114 (steps before the movements) with 150 s of the current
    // step give 264 / 789, printed as "[ 33%]".
    const double pct = 100.0 * std::min(1.0, (feito_ + peso_ * fracaoEtapa) / total_);
    log_(QStringLiteral("[%1%] %2").arg(pct, 3, 'f', 0).arg(s));
  }

  std::function<void(const QString&)> log_;
  std::unique_ptr<TIBDatabase> db_;
  QElapsedTimer passo_;
  QString nome_;
  double total_ = 1, feito_ = 0, peso_ = 0;
  qint64 linhas_ = 0;
};

// Makes the upgraded template at `destino` (or copies p.Modelo there).
void PreparaModelo(const ParametrosCadeia& p, const QString& destino, const std::function<void(const QString&)>& log) {
  QElapsedTimer t;
  t.start();
  // The folder is created before the server is asked for the file.
  const QString pasta = QFileInfo(destino).absolutePath();
  QDir().mkpath(pasta);
  AbreAoServidor(pasta);
  // Any old file is removed first because QFile::copy and QFile::rename fail when the destination
  // exists.
  QFile::remove(destino);
  if (!p.Modelo.isEmpty()) {
    if (!QFile::copy(p.Modelo, destino))
      throw Exception(QStringLiteral("Não foi possível copiar o modelo %1").arg(p.Modelo));
    AbreAoServidor(destino);
  } else {
    // The upgraded template, made by k7db in a folder of its own (it leaves
    // the base database beside it).
    const QString molde = destino + QStringLiteral(".molde");
    QDir().mkpath(molde);
    AbreAoServidor(molde);
    Roda(QStringLiteral(K7_K7DB_PATH), {QStringLiteral("template"), molde + QStringLiteral("/template.fdb")},
         QStringLiteral("k7db template falhou"));
    if (!QFile::rename(molde + QStringLiteral("/template.fdb"), destino))
      throw Exception(QStringLiteral("Não foi possível mover o modelo para %1").arg(destino));
    QDir(molde).removeRecursively();
  }
  if (log) log(QStringLiteral("modelo atualizado: %1 s").arg(t.elapsed() / 1000.0, 0, 'f', 1));
}

// One count on a connection of its own, read in a transaction that is rolled back.
qint64 Conta(const QString& arquivo, const QString& sql) {
  auto db = ConectaAdministrador(arquivo);
  db->DefaultTransaction->StartTransaction();
  const qint64 n = Valor(db.get(), sql).toLongLong();
  db->DefaultTransaction->Rollback();
  db->Close();
  return n;
}

// Loads the chain into the upgraded template at `destino`.
void Carrega(const ParametrosCadeia& p, const QString& destino, const std::function<void(const QString&)>& log) {
  const QString banco = ServidorCaminho(destino);
  const QString gfix = Ferramenta(QStringLiteral("gfix"));
  // Forced writes are switched off for the load and set back to sync after the last script.
  Roda(gfix, {QStringLiteral("-write"), QStringLiteral("async"), banco}, QStringLiteral("gfix falhou"));
  Progresso pr(p, log);
  pr.Abre(destino);
  auto mostra = [&] { pr.Mostra(); };
  pr.Etapa(QStringLiteral("cadastros"), 5);
  Isql(Script(QStringLiteral("01_cadastros.sql"), p), banco, mostra);
  pr.Etapa(QStringLiteral("mercadorias"), 6);
  Isql(Script(QStringLiteral("02_mercadorias.sql"), p), banco, mostra);
  // A quarter of sales per transaction.
  for (int d = 0; d < p.Dias; d += 91) {
    const int ate = std::min(d + 91, p.Dias);
    pr.Etapa(QStringLiteral("vendas, dias %1 a %2").arg(d).arg(ate), 9);
    Isql(Script(QStringLiteral("03_vendas.sql"), p, d, ate), banco, mostra);
  }
  pr.Etapa(QStringLiteral("crediário"), 8);
  Isql(Script(QStringLiteral("04_crediario.sql"), p), banco, mostra);
  pr.Etapa(QStringLiteral("estoque"), 50);
  Isql(Script(QStringLiteral("05_estoque.sql"), p), banco, mostra);
  // The rows in CARGA_MOV at this point are taken as the rows the movements script writes, which
  // lets Mostra show this step's share.
  pr.Etapa(QStringLiteral("movimentos"), Progresso::kMovimentos,
           Conta(destino, QStringLiteral("select count(*) from CARGA_MOV")));
  Isql(Script(QStringLiteral("06_movimentos.sql"), p), banco, mostra);
  pr.Etapa(QStringLiteral("saldos"), 70);
  Isql(Script(QStringLiteral("07_saldos.sql"), p), banco, mostra);
  // The indexes were made on the empty template and the server keeps their
  // selectivity from then: taken again from the loaded rows, as a shop's
  // database gets it from the upgrade, or the plans read whole tables.
  pr.Etapa(QStringLiteral("seletividade dos índices"), 5);
  // An execute block walks the active user indexes and recomputes each one's statistics through
  // execute statement; "set term" is needed because the block's body contains ";".
  Isql(QStringLiteral("set term ^;\nexecute block as declare variable n varchar(63); begin\n"
                      "for select trim(RDB$INDEX_NAME) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0\n"
                      "and coalesce(RDB$INDEX_INACTIVE, 0) = 0 into n do\n"
                      "execute statement 'set statistics index \"' || n || '\"'; end^\nset term ;^\ncommit;\n"),
       banco, mostra);
  // Closes the last step so it is logged, and closes the monitoring connection before forced
  // writes are switched back on.
  pr.Conclui();
  pr.Fecha();
  Roda(gfix, {QStringLiteral("-write"), QStringLiteral("sync"), banco}, QStringLiteral("gfix falhou"));
  AbreAoServidor(destino);
}

}  // namespace

QString PastaCadeia() {
  const QString pasta = PastaDados();
  QDir().mkpath(pasta);
  AbreAoServidor(pasta);
  return pasta;
}

QString ServidorCaminho(const QString& arquivo) { return QStringLiteral("127.0.0.1:") + QFileInfo(arquivo).absoluteFilePath(); }

// Builds at `destino` directly, with no key and no reuse of an existing database.
void ConstroiCadeia(const ParametrosCadeia& p, const QString& destino, const std::function<void(const QString&)>& log) {
  PreparaModelo(p, destino, log);
  Carrega(p, destino, log);
}

QString BancoCadeia(const ParametrosCadeia& p, const std::function<void(const QString&)>& log) {
  // A non-empty K7_CADEIA_BANCO is returned as it stands, with no check that the file exists.
  const QString outro = qEnvironmentVariable("K7_CADEIA_BANCO");
  if (!outro.isEmpty()) return outro;
  const QString pasta = PastaCadeia();
  // Built under this process's own name and renamed: an interrupted build
  // leaves no half-made database under the name that is reused, and two
  // builds of the same key at once do not remove each other's file; the one
  // that ends second keeps the first one's database.
  const QString obra = pasta + QStringLiteral("/obra-%1.fdb").arg(QCoreApplication::applicationPid());
  // The key needs the template's digest: known from an earlier run when the
  // template's files are as they were, otherwise the template is made (and
  // kept for the load when the chain must be built).
  const QString fontes = FontesModelo();
  // With p.Modelo given, the recorded digests are neither read nor written (see the GuardaDigesto
  // call below), since they belong to the template made from the source tree.
  QString digesto = p.Modelo.isEmpty() ? DigestoConhecido(fontes) : QString();
  bool feito = false;
  if (digesto.isEmpty()) {
    PreparaModelo(p, obra, log);
    feito = true;
    digesto = DigestoModelo(obra);
    if (p.Modelo.isEmpty()) GuardaDigesto(fontes, digesto);
  }
  const QString arquivo = pasta + QStringLiteral("/cadeia-%1.fdb").arg(Chave(p, digesto));
  if (QFileInfo::exists(arquivo)) {
    // The database is already there, so a template made only to learn its digest is thrown away.
    if (feito) QFile::remove(obra);
    return arquivo;
  }
  try {
    // A template made for its digest is reused here; otherwise it is made now.
    if (!feito) PreparaModelo(p, obra, log);
    Carrega(p, obra, log);
  } catch (...) {
    // A failed build removes its own half-made file and passes the error on.
    QFile::remove(obra);
    throw;
  }
  // QFile::rename fails when the target exists: if another build already put its database there,
  // ours is removed and the other one is kept; only a failure with no file at the target throws.
  if (!QFile::rename(obra, arquivo)) {
    if (!QFileInfo::exists(arquivo)) throw Exception(QStringLiteral("Não foi possível renomear %1").arg(obra));
    QFile::remove(obra);
  }
  return arquivo;
}

CopiaDeTrabalho::CopiaDeTrabalho(const QString& origem) {
  QElapsedTimer t;
  t.start();
  // Named by process id, so concurrent benchmarks each have their own copy; a leftover from an
  // earlier process with the same id is removed first.
  arquivo_ = PastaCadeia() + QStringLiteral("/trabalho-%1.fdb").arg(QCoreApplication::applicationPid());
  QFile::remove(arquivo_);
  auto db = ConectaAdministrador(origem);
  // Each statement runs in its own transaction, committed at once.
  auto executa = [&db](const QString& sql) {
    db->DefaultTransaction->StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(db->DefaultTransaction);
    q.SQL()->Add(sql);
    q.ExecQuery();
    db->DefaultTransaction->Commit();
  };
  // Another benchmark may be copying the same source: its backup mode ends
  // when its copy is made.
  for (int tentativa = 1;; ++tentativa) {
    try {
      executa(QStringLiteral("alter database begin backup"));
      break;
    } catch (const Exception&) {
      if (db->DefaultTransaction->InTransaction()) db->DefaultTransaction->Rollback();
      if (tentativa >= 60) throw;
      QThread::sleep(5);
    }
  }
  // While the source is in backup mode its main file is not written, so the copy is consistent
  // once nbackup fixes it.
  const bool copiou = QFile::copy(origem, arquivo_);
  // Backup mode is ended whether or not the copy worked, so the source is never left in it; only
  // then is a failed copy reported.
  executa(QStringLiteral("alter database end backup"));
  db->Close();
  if (!copiou) throw Exception(QStringLiteral("Não foi possível copiar %1 para %2").arg(origem, arquivo_));
  // nbackup -F marks the copied file as a normal database again, so it can be opened on its own.
  Roda(Ferramenta(QStringLiteral("nbackup")), {QStringLiteral("-F"), arquivo_}, QStringLiteral("nbackup -F falhou"));
  AbreAoServidor(arquivo_);
  std::fprintf(stderr, "cópia de trabalho %s: %.1f s\n", qPrintable(arquivo_), t.elapsed() / 1000.0);
}

// The scratch file goes with the object.
CopiaDeTrabalho::~CopiaDeTrabalho() { QFile::remove(arquivo_); }

// Each check counts the rows that break one rule of the chain's data; the result lists "name:
// count" for every non-zero check, and an empty list means every rule holds.
QStringList VerificaCadeia(TIBDatabase* banco) {
  struct Verificacao {
    const char* nome;
    const char* sql;  // counts the rows that break the rule
  };
  static const Verificacao kVerificacoes[] = {
      {"estoque diferente da soma dos movimentos",
       "select count(*) from QTEST q left join (select CODITE, FILIAL, sum(QTDE) Q from MOVEST group by 1, 2) m "
       "on m.CODITE = q.CODITE and m.FILIAL = q.LOJA where q.ESTATU <> coalesce(m.Q, 0)"},
      {"movimento sem linha de estoque",
       "select count(*) from (select distinct CODITE, FILIAL from MOVEST) m where not exists "
       "(select 1 from QTEST q where q.CODITE = m.CODITE and q.LOJA = m.FILIAL)"},
      {"item sem estoque em alguma filial",
       "select (select count(*) from ITENS) * (select count(*) from FILIAIS) - (select count(*) from QTEST q "
       "where exists (select 1 from FILIAIS f where f.CODIGO = q.LOJA)) from RDB$DATABASE"},
      {"movimento com estoque anterior/posterior incoerente",
       "select count(*) from MOVEST where ESTPOS <> ESTANT + QTDE"},
      {"último movimento diferente do estoque",
       "select count(*) from (select CODITE, FILIAL, max(NRSEQ) N from MOVEST group by 1, 2) x "
       "join MOVEST m on m.NRSEQ = x.N join QTEST q on q.CODITE = m.CODITE and q.LOJA = m.FILIAL "
       "where m.ESTPOS <> q.ESTATU"},
      {"primeiro movimento sem partir do zero",
       "select count(*) from (select min(NRSEQ) N from MOVEST group by CODITE, FILIAL) x "
       "join MOVEST m on m.NRSEQ = x.N where m.ESTANT <> 0"},
      {"trânsito (999) com saldo", "select count(*) from QTEST where LOJA = 999 and ESTATU <> 0"},
      {"venda com total diferente dos itens",
       "select count(*) from VENDAS v where v.VALBRU <> (select sum(m.PRETOT) from MERCVEND m where m.NRSEQ = v.NRSEQ) "
       "or v.QTDITE <> (select count(*) from MERCVEND m where m.NRSEQ = v.NRSEQ)"},
      {"venda com líquido diferente do bruto menos o desconto",
       "select count(*) from VENDAS where VALLIQ <> VALBRU - VALDES1 - VALDES2 + VALACR"},
      {"venda com pagamentos diferentes do líquido",
       "select count(*) from VENDAS where VALLIQ <> PAGDINHEI + PAGCHEQUE + PAGCHEPRE + PAGCREDIA + PAGCARDEB "
       "+ PAGCARDEB2 + PAGCARCRE + PAGCARCRE2 + PAGFOLHA + PAGCONVEN + PAGCRETER + PAGFINANC + PAGVALCOM "
       "+ PAGVALTRO + PAGVALPRE + PAGVALBRI + VALPAGDEP + VALPAGDOC + VALPAGTED + VALPAGTRA + VALPAGPIX "
       "+ VALPAGBOL + VALPAGBANOUT"},
      {"crediário com parcelas diferentes do valor",
       "select count(*) from VENDAS v where v.FORPAG in ('Credia', 'ChePre') and v.VALLIQ <> "
       "(select sum(p.VALPRE) from PARCVEND p where p.NRSEQ = v.NRSEQ)"},
      {"parcela quitada sem pagamento ou saldo incoerente",
       "select count(*) from PARCVEND p where (p.DATQUI is not null and not exists (select 1 from PAGTVEND g "
       "where g.NRSEQ = p.NRSEQ and g.PARCELA = p.PARCELA)) or (p.DATQUI is null and exists (select 1 from PAGTVEND g "
       "where g.NRSEQ = p.NRSEQ and g.PARCELA = p.PARCELA)) or (p.SALDOP <> p.VALPRE - coalesce((select sum(g.VALPAGP) "
       "from PAGTVEND g where g.NRSEQ = p.NRSEQ and g.PARCELA = p.PARCELA), 0) "
       // cheques settle their instalment and leave its balance as it was
       "and exists (select 1 from VENDAS v where v.NRSEQ = p.NRSEQ and v.FORPAG = 'Credia'))"},
      {"pagamento sem recibo ou com recibo de outro valor",
       "select count(*) from PAGTVEND g left join RECPRE r on r.NRSEQ = g.NRSEQREC where r.NRSEQ is null or "
       "r.PAGDINHEI + r.PAGCHEQUE + r.PAGCHEPRE + r.PAGCARDEB <> g.VALPAGP + g.VALPAGJ"},
      {"parcelas quitadas da venda diferentes da contagem",
       "select count(*) from VENDAS v where v.FORPAG = 'Credia' and v.QTDPARQ <> "
       "(select count(*) from PARCVEND p where p.NRSEQ = v.NRSEQ and p.DATQUI is not null)"},
      {"movimento de venda diferente dos itens vendidos",
       "select count(*) from MERCVEND i where not exists (select 1 from MOVEST m where m.NRDSL1 = i.NRSEQ "
       "and m.TIPMOV = 20 and m.CODITE = i.CODITE and m.QTDE = -i.QTDE)"},
      {"movimentos de venda a mais",
       "select (select count(*) from MOVEST where TIPMOV = 20) - (select count(*) from MERCVEND where QTDE <> 0) "
       "from RDB$DATABASE"},
      {"código de barras repetido",
       "select count(*) from (select CODBAR from ITENS group by CODBAR having count(*) > 1)"},
  };
  QStringList falhas;
  for (const Verificacao& v : kVerificacoes) {
    TIBSQL q;
    q.SetDatabase(banco);
    q.SQL()->Add(QString::fromUtf8(v.sql));
    q.ExecQuery();
    const qint64 n = q.Fields(0)->AsInteger();
    q.Close();
    // Only checks with a non-zero count are reported, each with its name and count.
    if (n != 0) falhas << QStringLiteral("%1: %2").arg(QString::fromUtf8(v.nome)).arg(n);
  }
  return falhas;
}

}  // namespace bancada
