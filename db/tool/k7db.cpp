// k7db: creates the databases the program and its tests work on, on the
// loopback Firebird server.
//
//   k7db base PATH      a fresh base database (schema version 1.7.018)
//   k7db demo PATH [DIR] the demo shop, brought up to date by the upgrade; DIR
//                       is the demo's working folder (the database's folder
//                       when not given), where its station's files go
//   k7db template PATH  the database every test copies (kept while its inputs
//                       are unchanged)
//
// The SQL scripts of db/base (and db/demo) run in name order through isql
// over a WIN1252 connection, so that texts (exception messages, names with
// accents) are stored in the character set the program reads them in.
//
// The server's administrator creates the database and gives the program's
// user the rights to build its objects there (the program's user may not
// create databases); the scripts then run as the program's user, who owns
// what they create. Users and passwords reach isql and gfix through their
// environment, never through their command line.
#include "CredenciaisAdministrador.h"
#include "ibx/IBX.h"
#include "os/Paths.h"
#include "rtl/SysUtils.h"
#include "schema/AtualizacaoBanco.h"
#include "shared/Consulta.h"
#include "rtl/Win1252.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kServidor = QStringLiteral("127.0.0.1");

QString PastaDb() {
  const QString d = qEnvironmentVariable("K7_DB_SOURCE_DIR");
  return d.isEmpty() ? QStringLiteral(K7_DB_SOURCE_DIR) : d;
}

// The .sql files of a folder in name order.
QStringList Scripts(const QString& pasta) {
  QDir dir(pasta);
  QStringList files;
  for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
    files << dir.filePath(f);
  if (files.isEmpty()) throw Exception(QStringLiteral("Nenhum script SQL em %1").arg(pasta));
  return files;
}

QString TextoSqlLiteral(const QString& s) {
  QString r = s;
  r.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + r + QLatin1Char('\'');
}

// A Firebird command-line tool (isql, gfix) of the installed server.
QString Ferramenta(const QString& nome) {
  for (const QString& n : {nome + QStringLiteral("-fb"), nome}) {
    const QString p = QStandardPaths::findExecutable(n);
    if (!p.isEmpty()) return p;
  }
  const QString fixo = QStringLiteral("/usr/lib/firebird/3.0/bin/") + nome;
  if (QFileInfo::exists(fixo)) return fixo;
  throw Exception(QStringLiteral("%1 do Firebird não encontrado (pacote firebird3.0-utils).").arg(nome));
}

// The tools read the user and password from their environment.
QProcessEnvironment AmbienteComCredenciais(const CredenciaisBanco& cred) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ISC_USER"), cred.Usuario);
  env.insert(QStringLiteral("ISC_PASSWORD"), cred.Senha);
  return env;
}

void Executa(QProcess& p, const QString& programa, const QStringList& args, const CredenciaisBanco& cred) {
  p.setProcessEnvironment(AmbienteComCredenciais(cred));
  p.start(programa, args);
  if (!p.waitForStarted()) throw Exception(QStringLiteral("Não foi possível executar %1.").arg(programa));
  p.closeWriteChannel();
  p.waitForFinished(-1);
}

// Forced writes make every commit wait for the disk: off while the scripts
// run their hundreds of small commits, back on for a database people use.
void GravacaoSincrona(const QString& banco, bool sincrona) {
  QProcess p;
  Executa(p, Ferramenta(QStringLiteral("gfix")),
          {QStringLiteral("-write"), sincrona ? QStringLiteral("sync") : QStringLiteral("async"), banco},
          LeCredenciaisAdministrador());
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw Exception(QStringLiteral("Falha ao ajustar a gravação do banco:\n%1")
                        .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed()));
}

// Runs a script (text) through isql and fails with isql's own messages.
void ExecutaIsql(const QString& script, const QString& banco, const CredenciaisBanco& cred) {
  // isql drops the accented characters of a script it reads from its input
  // stream; from a file it keeps them.
  QTemporaryFile arquivo(QDir::tempPath() + QStringLiteral("/k7db-XXXXXX.sql"));
  if (!arquivo.open()) throw Exception(QStringLiteral("Não foi possível criar o arquivo temporário do script."));
  arquivo.write(win1252::encode(script));
  arquivo.flush();
  QStringList args{QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"), QStringLiteral("WIN1252"),
                   QStringLiteral("-i"), arquivo.fileName()};
  if (!banco.isEmpty()) args << banco;
  QProcess p;
  Executa(p, Ferramenta(QStringLiteral("isql")), args, cred);
  const QString erros = win1252::decode(p.readAllStandardError()).trimmed();
  const QString saida = win1252::decode(p.readAllStandardOutput()).trimmed();
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || erros.contains(QStringLiteral("failed")))
    throw Exception(QStringLiteral("Falha ao executar os scripts:\n%1\n%2").arg(erros, saida));
}

// What the program's user may do in a database the administrator created:
// build its own objects (and its connection triggers).
QString DireitosDoPrograma(const QString& usuario) {
  static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
  if (!nomeValido.match(usuario).hasMatch())
    throw Exception(QStringLiteral("Nome de usuário do banco inválido: %1").arg(usuario));
  QString sql;
  for (const char* objeto : {"table", "view", "procedure", "function", "generator", "exception", "domain", "role",
                             "package"})
    sql += QStringLiteral("grant create %1 to user %2;\n").arg(QLatin1String(objeto), usuario);
  return sql + QStringLiteral("grant alter database to user %1;\ncommit;\n").arg(usuario);
}

QString LeScript(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Não foi possível ler %1").arg(arquivo));
  // Each script starts on a line of its own.
  return QString::fromUtf8(f.readAll()) + QStringLiteral("\n");
}

// Creates the database at the path (replacing an old file) and runs the
// scripts of the given folders on it in one isql session. `sincrona` leaves
// forced writes on at the end.
void CriaBanco(const QString& caminho, const QStringList& pastas, bool sincrona) {
  const QString absoluto = QFileInfo(caminho).absoluteFilePath();
  const QString pasta = QFileInfo(absoluto).absolutePath();
  QDir().mkpath(pasta);
  // The server, not this program, writes the file.
  AbreAoServidor(pasta);
  if (QFileInfo::exists(absoluto) && !QFile::remove(absoluto))
    throw Exception(QStringLiteral("Não foi possível substituir %1").arg(absoluto));

  const QString banco = kServidor + QLatin1Char(':') + absoluto;
  const CredenciaisBanco programa = LeCredenciaisBanco();
  ExecutaIsql(QStringLiteral("create database %1 page_size 8192 default character set WIN1252;\n%2")
                  .arg(TextoSqlLiteral(banco), DireitosDoPrograma(programa.Usuario)),
              QString(), LeCredenciaisAdministrador());
  GravacaoSincrona(banco, false);
  QString script = QStringLiteral("set bail on;\n");
  for (const QString& p : pastas)
    for (const QString& f : Scripts(p)) script += LeScript(f);
  ExecutaIsql(script, banco, programa);
  if (sincrona) GravacaoSincrona(banco, true);
  AbreAoServidor(absoluto);
}

// Opens `db` on the database file `absoluto` as the program's user, over a
// WIN1252 connection.
void Conecta(TIBDatabase& db, const QString& absoluto) {
  const CredenciaisBanco cred = LeCredenciaisBanco();
  db.DatabaseName = kServidor + QLatin1Char(':') + absoluto;
  db.Params()->Add(QStringLiteral("user_name=") + cred.Usuario);
  db.Params()->Add(QStringLiteral("password=") + cred.Senha);
  db.Params()->Add(QStringLiteral("lc_ctype=WIN1252"));
  db.Open();
}

// Brings a database up to date with the program's own upgrade, the maker's
// file server replaced by the project's copy of its files (the download
// folder of the tests) and the program's work folders in a scratch folder.
// `outraEstacao`: an idle second attachment stays open meanwhile.
void Atualiza(const QString& caminho, bool outraEstacao = false) {
  QTemporaryDir raiz;
  if (!raiz.isValid()) throw Exception(QStringLiteral("Não foi possível criar uma pasta temporária."));
  os::SetRoot(raiz.path());
  TIBDatabase db;
  Conecta(db, QFileInfo(caminho).absoluteFilePath());
  // The upgrade reconnects before every step; with no other attachment the
  // server closes and reopens the file each time (about a tenth of a second,
  // two thirds of the whole run). An idle second attachment keeps it open,
  // as a station left connected would.
  TIBDatabase aberto;
  if (outraEstacao) {
    aberto.DatabaseName = db.DatabaseName;
    aberto.Params()->SetText(db.Params()->Text());
    aberto.Open();
  }
  const QString downloads = QDir(PastaDb() + QStringLiteral("/../tests/support/download")).absolutePath();
  QString erro;
  const bool ok = AtualizaBancoAteVersao(&db, erro, QUrl::fromLocalFile(downloads + QLatin1Char('/')).toString());
  db.Close();
  if (!ok) throw Exception(QStringLiteral("Falha na atualização do banco: %1").arg(erro));
}

// Whether the server's day is no longer the day the database was created on.
bool DiaVirou(const QString& absoluto) {
  TIBDatabase db;
  Conecta(db, absoluto);
  TIBTransaction t;
  t.SetDefaultDatabase(&db);
  bool virou = false;
  {
    TConsulta q(&db, QStringLiteral("select iif(cast(MON$CREATION_DATE as date) = current_date, 0, 1) from MON$DATABASE"),
                &t);
    q.Abre();
    virou = q.Inteiro(0) != 0;
  }
  t.Rollback();
  db.Close();
  return virou;
}

// The demo shop: the base database and the demo scripts, brought up to date
// by the upgrade, then the settings that only exist in the current schema
// (db/demo/atual), where "%PASTA_DEMO%" stands for the demo's working folder
// (the files the demo's station writes go there).
void FazDemo(const QString& caminho, QString pasta) {
  CriaBanco(caminho, {PastaDb() + QStringLiteral("/base"), PastaDb() + QStringLiteral("/demo")}, false);
  const QString absoluto = QFileInfo(caminho).absoluteFilePath();
  Atualiza(absoluto);
  if (pasta.isEmpty()) pasta = QFileInfo(absoluto).absolutePath();
  pasta = QDir::cleanPath(QDir(pasta).absolutePath());
  QString script = QStringLiteral("set bail on;\n");
  for (const QString& f : Scripts(PastaDb() + QStringLiteral("/demo/atual"))) script += LeScript(f);
  // inside SQL string literals
  script.replace(QStringLiteral("%PASTA_DEMO%"), QString(pasta).replace(QLatin1Char('\''), QStringLiteral("''")));
  const QString banco = kServidor + QLatin1Char(':') + absoluto;
  ExecutaIsql(script, banco, LeCredenciaisBanco());
  GravacaoSincrona(banco, true);
}

// The demo shop of one day: its dates count from the day it is made, and
// made across midnight part of it would count from the day before (the sales of "today" on one day, the
// signatures the server dates on the next), so it is made again on the new
// day.
void Demo(const QString& caminho, const QString& pasta) {
  FazDemo(caminho, pasta);
  if (DiaVirou(QFileInfo(caminho).absoluteFilePath())) FazDemo(caminho, pasta);
}

// What the template is made of: the scripts of db/base, the upgrade (this
// tool's own program file carries it) and the files its download step
// fetches. Their digest, kept beside the template, says whether a template
// already there is still the one these inputs make.
QByteArray SeloDoTemplate() {
  QCryptographicHash h(QCryptographicHash::Sha256);
  const auto soma = [&h](const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Não foi possível ler %1").arg(arquivo));
    h.addData(QFileInfo(arquivo).fileName().toUtf8());
    h.addData(&f);
  };
  for (const QString& f : Scripts(PastaDb() + QStringLiteral("/base"))) soma(f);
  soma(QCoreApplication::applicationFilePath());
  QDir downloads(PastaDb() + QStringLiteral("/../tests/support/download"));
  for (const QString& f : downloads.entryList(QDir::Files, QDir::Name)) soma(downloads.filePath(f));
  return h.result().toHex();
}

QByteArray LeArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// Replaces `destino` with `origem` in one step: a test copying the old file
// meanwhile still reads it whole.
void PoeNoLugar(const QString& origem, const QString& destino) {
  if (std::rename(QFile::encodeName(origem).constData(), QFile::encodeName(destino).constData()) != 0)
    throw Exception(QStringLiteral("Não foi possível mover %1 para %2").arg(origem, destino));
}

// The template and the base database beside it. Built under names of their
// own and renamed into place only when whole, so a test run started
// meanwhile copies either the old files or the new ones; not built at all
// when the digest of their inputs is the one kept with them. Runs started at
// once wait for each other and the later one finds the work done.
void Template(const QString& caminho) {
  const QString destino = QFileInfo(caminho).absoluteFilePath();
  const QString pasta = QFileInfo(destino).absolutePath();
  const QString copiaBase = pasta + QStringLiteral("/base.fdb");
  const QString selo = destino + QStringLiteral(".selo");
  QDir().mkpath(pasta);
  AbreAoServidor(pasta);
  QLockFile trava(destino + QStringLiteral(".lock"));
  trava.setStaleLockTime(0);
  if (!trava.lock()) throw Exception(QStringLiteral("Não foi possível travar %1").arg(destino));

  const QByteArray esperado = SeloDoTemplate();
  if (QFileInfo::exists(destino) && QFileInfo::exists(copiaBase) && LeArquivo(selo) == esperado) {
    std::printf("k7db: template em dia (%s)\n", esperado.left(12).constData());
    return;
  }
  const QString sufixo = QStringLiteral(".novo-%1.fdb").arg(QCoreApplication::applicationPid());
  const QString novoTemplate = destino + sufixo, novaBase = copiaBase + sufixo;
  try {
    // Throwaway copies for the tests: no need to wait for the disk.
    CriaBanco(novoTemplate, {PastaDb() + QStringLiteral("/base")}, false);
    // The upgrade's own tests start from the base database.
    QFile::remove(novaBase);
    if (!QFile::copy(novoTemplate, novaBase))
      throw Exception(QStringLiteral("Não foi possível copiar o banco base para %1").arg(novaBase));
    AbreAoServidor(novaBase);
    Atualiza(novoTemplate, true);
  } catch (...) {
    QFile::remove(novoTemplate);
    QFile::remove(novaBase);
    throw;
  }
  // The test programs' own check of the base file waits on this lock.
  QLockFile travaBase(copiaBase + QStringLiteral(".lock"));
  travaBase.setStaleLockTime(0);
  travaBase.lock();
  PoeNoLugar(novaBase, copiaBase);
  PoeNoLugar(novoTemplate, destino);
  QFile f(selo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(esperado + '\n') < 0)
    throw Exception(QStringLiteral("Não foi possível gravar %1").arg(selo));
}

int Uso() {
  std::fprintf(stderr,
               "uso: k7db base CAMINHO | demo CAMINHO [PASTA] | template CAMINHO\n"
               "  base      banco de dados novo, versão 1.7.018\n"
               "  demo      banco com os dados de demonstração, atualizado\n"
               "  template  banco que os testes copiam\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) return Uso();
  const QString comando = args.at(1), caminho = args.at(2);
  if (args.size() > (comando == QLatin1String("demo") ? 4 : 3)) return Uso();
  const QString base = PastaDb() + QStringLiteral("/base");
  try {
    if (comando == QLatin1String("base"))
      CriaBanco(caminho, {base}, true);
    else if (comando == QLatin1String("demo"))
      Demo(caminho, args.value(3));
    else if (comando == QLatin1String("template"))
      Template(caminho);
    else
      return Uso();
  } catch (const Exception& e) {
    std::fprintf(stderr, "k7db: %s\n", e.Message.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
