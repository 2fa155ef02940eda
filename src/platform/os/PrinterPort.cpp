/*
 * Keeps open printer ports in a process-wide map from integer handles to Port records. PortOpen
 * sorts a name into one of three kinds: a printer share, whose bytes are collected in memory for a
 * spooler queue; an LPT or COM device, opened as it already exists; or a port file, opened through
 * OpenOwnFileForWriting inside the port folder. PortWrite appends to the collected job or writes
 * to the descriptor, and remembers the first failure. PortClose removes the handle and, for a
 * queue, gives the job to "lp". The Port's destructor closes any descriptor when its last
 * reference goes.
 */
#include "os/PrinterPort.h"

#include "os/Paths.h"
#include "os/Shell.h"
#include "os/WholeFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// fd below 0 marks a queue port, whose bytes go to `job`; fd at 0 or above is a device or file.
struct Port {
  int fd = -1;     // a device or a file
  QString queue;   // a spooler queue: the job is collected
  QByteArray job;
  // Once set it stays set, so later writes are skipped and report this errno.
  int failed = 0;  // the errno of a write that went wrong
  ~Port() {
    if (fd >= 0) ::close(fd);
  }
};

QMap<int, std::shared_ptr<Port>>& ports() {
  static QMap<int, std::shared_ptr<Port>> p;
  return p;
}
// Handles start at 1 and only grow, so each is positive and is never reused within a run.
int nextHandle = 1;

const QRegularExpression& shareName() {
  // Exactly two parts after a leading double backslash: "\\loja\argox" captures "loja" and
  // "argox"; "\\a\b\c" and names containing '/' do not match.
  static const QRegularExpression re(QStringLiteral("^\\\\\\\\([^\\\\/]+)\\\\([^\\\\/]+)$"));
  return re;
}

// Letters, digits, '_', '.' and '-', not first: nothing lp could take as
// an option, a path or a second argument.
bool validQueue(const QString& name) {
  // The first character cannot be '-' or '.', and at most 127 characters are accepted: "-x" and
  // ".x" are refused.
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]{0,126}$"));
  return re.match(name).hasMatch();
}

QString portDirOverride;

// "LPT1" as the station names it, without the colon Windows allows.
QString deviceName(const QString& port) {
  // " lpt1: " becomes "LPT1".
  QString p = port.trimmed().toUpper();
  if (p.endsWith(QLatin1Char(':'))) p.chop(1);
  return p;
}

// Who may use a device: "no grupo \"lp\"" when a group other than the
// administrator's owns it, for the request to the administrator.
QString deviceGroup(const QString& path) {
  struct stat st {};
  // An unreadable device or one in group 0 gives empty, so the message asks for permission in
  // general rather than naming a group.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || st.st_gid == 0) return {};
  const group* g = ::getgrgid(st.st_gid);
  return g ? QString::fromLocal8Bit(g->gr_name) : QString();
}

// Why a printer's device could not be opened, in Portuguese, with what to
// do: it is a printer that is missing or refused, not a folder.
QString deviceOpenReason(int err, const QString& port, const QString& path) {
  const QString impressora =
      QStringLiteral("a impressora da porta %1 (%2)").arg(deviceName(port), QDir::toNativeSeparators(path));
  // No device, a device not present, and no driver all read as a printer that is not connected.
  switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      return impressora +
             QStringLiteral(" não foi encontrada; verifique se está ligada e conectada ao computador");
    case EACCES:
    case EPERM: {
      const QString grupo = deviceGroup(path);
      const QString pedido = grupo.isEmpty()
                                 ? QStringLiteral("a permissão de uso da impressora para esta conta")
                                 : QStringLiteral("que inclua esta conta no grupo \"%1\", que usa a impressora").arg(grupo);
      return QStringLiteral("esta conta não tem permissão para usar %1; peça a quem administra o computador %2")
          .arg(impressora, pedido);
    }
    case EBUSY:
      return impressora + QStringLiteral(" está em uso por outro programa; aguarde o fim da impressão e tente de novo");
    case EIO:
      return impressora + QStringLiteral(" não respondeu; verifique se está ligada e conectada ao computador");
    default:
      return QStringLiteral("não foi possível usar %1 (falha do sistema nº %2); verifique se está ligada e conectada "
                            "e, se persistir, chame o suporte")
          .arg(impressora, QString::number(err));
  }
}

// Why the spooler refused a job, in Portuguese: lp's own words (CUPS speaks
// English on most stations) only as the detail of an answer not foreseen.
QString spoolerReason(const QString& queue, int code, const QString& said) {
  // Checks are case-insensitive substring matches tried in order, and the first match chooses the
  // message.
  const QString texto = said.toLower();
  const auto diz = [&](const char* trecho) { return texto.contains(QLatin1String(trecho)); };
  // A negative code means lp did not run or did not finish, so its words, if any, are not used.
  if (code < 0)
    return QStringLiteral("o programa \"lp\" da fila de impressão (CUPS) não pôde ser executado ou não terminou; "
                          "peça a quem administra o computador que verifique o CUPS");
  if (diz("does not exist") || diz("unknown destination") || diz("not found"))
    return QStringLiteral("a impressora \"%1\" não está instalada na fila de impressão (CUPS) deste computador; peça a "
                          "quem administra o computador que a instale com este nome")
        .arg(queue);
  if (diz("not accepting"))
    return QStringLiteral("a impressora \"%1\" não está aceitando trabalhos na fila de impressão (CUPS); peça a quem "
                          "administra o computador que a libere")
        .arg(queue);
  if (diz("scheduler") || diz("connect") || diz("no such file") || diz("refused"))
    return QStringLiteral("o serviço de impressão (CUPS) deste computador não está respondendo; peça a quem administra o "
                          "computador que o inicie");
  // For queue "argox" and code 1: "...recusou o trabalho da impressora "argox" (código 1)",
  // followed by lp's own words when there are any.
  QString motivo =
      QStringLiteral("a fila de impressão (CUPS) recusou o trabalho da impressora \"%1\" (código %2)").arg(queue).arg(code);
  if (!said.isEmpty()) motivo += QStringLiteral("; resposta do \"lp\": %1").arg(said);
  return motivo;
}

int keep(std::shared_ptr<Port> p) {
  // Post-increment hands out the current value and advances the counter for the next port.
  const int h = nextHandle++;
  ports().insert(h, std::move(p));
  return h;
}

}  // namespace

namespace os {

bool IsPrinterShare(const QString& port) { return shareName().match(port.trimmed()).hasMatch(); }

QString SpoolQueue(const QString& port) {
  const auto m = shareName().match(port.trimmed());
  return m.hasMatch() ? m.captured(2) : QString();
}

QString PortDir() {
  // Order: the value set for the run, then K7_PORT_DIR, then the program folder.
  if (!portDirOverride.isEmpty()) return portDirOverride;
  const QString env = qEnvironmentVariable("K7_PORT_DIR");
  return env.isEmpty() ? ProgramDir() : QDir::cleanPath(env);
}

void SetPortDir(const QString& dir) { portDirOverride = dir; }

QString PortPath(const QString& port) {
  QString p = port.trimmed();
  // A share is a queue and has no local path.
  if (IsPrinterShare(p)) return {};
  if (p.endsWith(QLatin1Char(':'))) p.chop(1);
  // "lpt2:" gives kind LPT, n 2: K7_PORT_LPT2 if set, else /dev/usb/lp1; "COM1" gives /dev/ttyS0.
  static const QRegularExpression device(QStringLiteral("^(LPT|COM)(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
  const auto m = device.match(p);
  if (m.hasMatch()) {
    const QString kind = m.captured(1).toUpper();
    const int n = m.captured(2).toInt();
    const QString env = qEnvironmentVariable(qPrintable(QStringLiteral("K7_PORT_%1%2").arg(kind).arg(n)));
    if (!env.isEmpty()) return env;
    return kind == QLatin1String("LPT") ? QStringLiteral("/dev/usb/lp%1").arg(n - 1) : QStringLiteral("/dev/ttyS%1").arg(n - 1);
  }
  // The file name alone decides the place; a name reducing to "", "." or ".." is no port.
  const QString nome = LastComponent(p);
  if (nome.isEmpty()) return {};
  const QString pasta = QDir::cleanPath(PortDir());
  const QString dentro = pasta + QLatin1Char('/') + nome;
  // A bare name always goes into the port folder, without further checks.
  if (!p.contains(QLatin1Char('/')) && !p.contains(QLatin1Char('\\'))) return dentro;
  // A path names the port folder itself, or it is not a port.
  const QString local = QDir::cleanPath(LocalPath(p));
  const QString pastaReal = QFileInfo(pasta).canonicalFilePath();
  const QString suaPasta = QFileInfo(QFileInfo(local).absolutePath()).canonicalFilePath();
  // The canonical comparison resolves links in either path; an empty canonical path (folder
  // missing) must not match an empty one.
  if (local == dentro || (!pastaReal.isEmpty() && suaPasta == pastaReal)) return dentro;
  return {};
}

bool IsPortDevice(const QString& port) {
  QString p = port.trimmed();
  if (p.endsWith(QLatin1Char(':'))) p.chop(1);
  static const QRegularExpression device(QStringLiteral("^(LPT|COM)(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
  return device.match(p).hasMatch();
}

int PortOpen(const QString& port, QString* error) {
  if (port.trimmed().isEmpty()) {
    if (error) *error = QStringLiteral("nenhuma porta informada");
    return -1;
  }
  auto p = std::make_shared<Port>();
  if (IsPrinterShare(port)) {
    p->queue = SpoolQueue(port);
    // The queue is validated before a Port is registered, so a refused name leaves no handle
    // behind.
    if (!validQueue(p->queue)) {
      if (error) *error = QStringLiteral("nome de impressora inválido para a fila de impressão");
      return -1;
    }
    return keep(std::move(p));
  }
  const QString caminho = PortPath(port);
  if (caminho.isEmpty()) {
    if (error)
      *error = QStringLiteral("a porta não é um dispositivo nem um arquivo da pasta das portas (%1)")
                   .arg(QDir::toNativeSeparators(PortDir()));
    return -1;
  }
  // The device test uses the original name; caminho is already its mapped path.
  if (IsPortDevice(port)) {
    // A device is written as it is, never created.
    p->fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (p->fd < 0) {
      if (error) *error = deviceOpenReason(errno, port, caminho);
      return -1;
    }
    return keep(std::move(p));
  }
  p->fd = OpenOwnFileForWriting(caminho, error);
  if (p->fd < 0) return -1;
  return keep(std::move(p));
}

bool PortWrite(int handle, const QByteArray& data, QString* error) {
  auto it = ports().find(handle);
  if (it == ports().end()) {
    if (error) *error = QStringLiteral("porta não aberta");
    return false;
  }
  Port& p = *it.value();
  // A queue port only collects bytes, so this write cannot fail.
  if (p.fd < 0) {
    p.job += data;
    return true;
  }
  // After a failure no more bytes are written, yet each later call still reports the first
  // failure.
  if (!p.failed) p.failed = WriteAll(p.fd, data);
  if (p.failed && error) *error = FileErrorReason(p.failed);
  return !p.failed;
}

bool PortClose(int handle, QString* error) {
  auto it = ports().find(handle);
  if (it == ports().end()) {
    if (error) *error = QStringLiteral("porta não aberta");
    return false;
  }
  // The copy keeps the Port alive after erase; its destructor closes the descriptor when this
  // function returns.
  const std::shared_ptr<Port> p = it.value();
  ports().erase(it);
  if (p->fd >= 0) {
    if (p->failed && error) *error = FileErrorReason(p->failed);
    return !p->failed;
  }
  // A queue with nothing collected sends no job to the spooler.
  if (p->job.isEmpty()) return true;
  QString reason;
  // The queue name passed validQueue at open, so lp cannot read it as an option.
  const int code = RunProgram(QStringLiteral("lp"), {QStringLiteral("-d"), p->queue, QStringLiteral("-o"), QStringLiteral("raw")},
                              p->job, &reason);
  if (code == 0) return true;
  // A station without the print spooler's client: say which program is missing.
  if (code < 0 && QStandardPaths::findExecutable(QStringLiteral("lp")).isEmpty()) {
    if (error) *error = QStringLiteral("o programa \"lp\" da fila de impressão (CUPS) não está instalado");
    return false;
  }
  if (error) *error = spoolerReason(p->queue, code, reason);
  return false;
}

// Dropping the map's reference destroys the Port, closing its descriptor or discarding its
// collected job.
void PortAbandon(int handle) { ports().remove(handle); }

bool WriteRawJob(const QString& port, const QByteArray& data, QString* error) {
  const int h = PortOpen(port, error);
  if (h < 0) return false;
  // No reason is taken here: close always runs, and it reports a failed write's errno itself.
  const bool ok = PortWrite(h, data);
  return PortClose(h, error) && ok;
}

}  // namespace os
