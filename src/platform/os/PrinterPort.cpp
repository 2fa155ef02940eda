#include "os/PrinterPort.h"

#include "os/Paths.h"
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <memory>

namespace {
QMap<int, std::shared_ptr<QFile>>& ports() {
  static QMap<int, std::shared_ptr<QFile>> p;
  return p;
}
int nextHandle = 1;
}  // namespace

namespace os {

QString PortPath(const QString& port) {
  QString p = port.trimmed();
  if (p.endsWith(QLatin1Char(':'))) p.chop(1);
  static const QRegularExpression device(QStringLiteral("^(LPT|COM)(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
  const auto m = device.match(p);
  if (m.hasMatch()) {
    const QString kind = m.captured(1).toUpper();
    const int n = m.captured(2).toInt();
    const QString env = qEnvironmentVariable(qPrintable(QStringLiteral("K7_PORT_%1%2").arg(kind).arg(n)));
    if (!env.isEmpty()) return env;
    return kind == QLatin1String("LPT") ? QStringLiteral("/dev/usb/lp%1").arg(n - 1) : QStringLiteral("/dev/ttyS%1").arg(n - 1);
  }
  return LocalPath(p);
}

int PortOpen(const QString& port) {
  if (port.trimmed().isEmpty()) return -1;
  auto f = std::make_shared<QFile>(PortPath(port));
  // A device is written as it is; a file is created or emptied.
  if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) && !f->open(QIODevice::WriteOnly)) return -1;
  const int h = nextHandle++;
  ports().insert(h, f);
  return h;
}

bool PortWrite(int handle, const QByteArray& data) {
  auto it = ports().find(handle);
  if (it == ports().end()) return false;
  return it.value()->write(data) == data.size() && it.value()->flush();
}

void PortClose(int handle) { ports().remove(handle); }

bool WriteRawJob(const QString& port, const QByteArray& data) {
  const int h = PortOpen(port);
  if (h < 0) return false;
  const bool ok = PortWrite(h, data);
  PortClose(h);
  return ok;
}

}  // namespace os
