#include "IBSettings.h"
#include "Configuracao.h"
#include "os/ReadFile.h"
#include "rtl/SysUtils.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

QString ArquivoConfiguracaoBanco() {
  QString f = qEnvironmentVariable("K7_SETTINGS");
  if (!f.isEmpty()) return f;
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/k7retaguarda/banco.conf");
}

QStringList LinhasConfiguracao(const QString& caminho) {
  const os::FileRead lido = os::ReadWholeFile(caminho, TamanhoMaximoConfiguracao);
  if (!lido.Ok()) return {};
  QString texto = QString::fromUtf8(lido.Data);
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return texto.split(QLatin1Char('\n'));
}

QString ArquivoConfiguracaoMaquina() {
  const QString f = qEnvironmentVariable("K7_SERVER_SETTINGS");
  return f.isEmpty() ? QStringLiteral("/etc/k7retaguarda/banco.conf") : f;
}

namespace {
// The last value of the key in the file; empty when the file cannot be read
// (read as every file is, os/ReadFile.h: a FIFO there is never waited on).
QString valorNoArquivo(const QString& caminho, const QString& chave) {
  QString valor;
  for (const QString& linha : LinhasConfiguracao(caminho)) {
    const QString line = linha.trimmed();
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.startsWith(QLatin1Char('#'))) continue;
    if (line.left(eq).trimmed() == chave) valor = line.mid(eq + 1).trimmed();
  }
  return valor;
}
}  // namespace

QString ValorConfiguracao(const QString& chave) {
  QString v = qEnvironmentVariable(chave.toLocal8Bit().constData()).trimmed();
  if (v.isEmpty()) v = valorNoArquivo(ArquivoConfiguracaoMaquina(), chave);
  if (v.isEmpty()) v = valorNoArquivo(ArquivoConfiguracaoBanco(), chave);
  return v;
}

namespace {
QString nomeDaConta() {
  const struct passwd* u = ::getpwuid(::geteuid());
  return u ? QString::fromLocal8Bit(u->pw_name) : QString::number(::geteuid());
}

QString nomeDoGrupo(gid_t gid) {
  const struct group* g = ::getgrgid(gid);
  return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

// The machine's file is there but this account may not read it (it reads
// only through the group its folder and file belong to): the group's name,
// else empty.
QString grupoQueLe(const QString& arquivo) {
  const QByteArray local = QFile::encodeName(arquivo);
  struct stat st {};
  if (::stat(local.constData(), &st) == 0) return ::access(local.constData(), R_OK) == 0 ? QString() : nomeDoGrupo(st.st_gid);
  if (errno != EACCES) return {};
  struct stat pasta {};
  return ::stat(QFile::encodeName(QFileInfo(arquivo).absolutePath()).constData(), &pasta) == 0 ? nomeDoGrupo(pasta.st_gid)
                                                                                            : QString();
}

[[noreturn]] void faltamCredenciais() {
  const QString conta = nomeDaConta(), maquina = ArquivoConfiguracaoMaquina();
  const QString grupo = grupoQueLe(maquina);
  if (!grupo.isEmpty())
    throw Exception(QStringLiteral("Esta conta (%1) não pode ler as configurações do banco de dados em %2, que só o "
                                   "grupo %3 lê. Peça a quem administra o computador para rodar "
                                   "scripts/firebird --conta %1.")
                        .arg(conta, maquina, grupo));
  throw Exception(QStringLiteral("Usuário e senha do banco de dados não configurados (%1, %2). Peça a quem "
                                 "administra o computador para rodar scripts/firebird --conta %3.")
                      .arg(maquina, ArquivoConfiguracaoBanco(), conta));
}
}  // namespace

CredenciaisBanco LeCredenciaisBanco() {
  CredenciaisBanco c{qEnvironmentVariable("K7_DB_USER"), qEnvironmentVariable("K7_DB_PASSWORD")};
  // The user and the password come from the same file: the machine's, which
  // every account reads, or else the account's own.
  for (const QString& arquivo : {ArquivoConfiguracaoMaquina(), ArquivoConfiguracaoBanco()}) {
    if (!c.Usuario.isEmpty() && !c.Senha.isEmpty()) break;
    const QString usuario = valorNoArquivo(arquivo, QStringLiteral("K7_DB_USER"));
    const QString senha = valorNoArquivo(arquivo, QStringLiteral("K7_DB_PASSWORD"));
    if (usuario.isEmpty() && senha.isEmpty()) continue;
    if (c.Usuario.isEmpty()) c.Usuario = usuario;
    if (c.Senha.isEmpty()) c.Senha = senha;
  }
  if (c.Usuario.isEmpty() || c.Senha.isEmpty()) faltamCredenciais();
  return c;
}

void AbreAoServidor(const QString& caminho) {
  const QByteArray local = QFile::encodeName(caminho);
  struct stat st {};
  if (::stat(local.constData(), &st) != 0) return;
  if (const struct group* g = ::getgrnam("firebird")) {
    // Root hands the file to the server's account as well; others only
    // their group, which fails harmlessly when they are not in it.
    if (::geteuid() == 0) {
      const struct passwd* u = ::getpwnam("firebird");
      if (::chown(local.constData(), u ? u->pw_uid : uid_t(-1), g->gr_gid) != 0) {}
    } else if (::chown(local.constData(), uid_t(-1), g->gr_gid) != 0) {
    }
  }
  ::chmod(local.constData(), S_ISDIR(st.st_mode) ? 02770 : 0660);
}
