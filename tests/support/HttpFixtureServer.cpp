/*
 * Serves a test's HTTP requests from a loopback socket on a port the system picks, one request per
 * connection, on a thread started by the constructor and joined by the destructor. The test thread
 * sets answers through Serve, ServeShort and Fail and reads counts through Requests; each touches
 * the maps only under mutex_, as does answer. For each path, answer uses a set failure status
 * first, then a set body, then a file of the folder.
 */
#include "HttpFixtureServer.h"
#include "TestDatabase.h"
#include <QDir>
#include <QFile>
#include <QUrl>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <stdexcept>

QString HttpFixtureServer::FixtureFolder() {
  return TestDatabase::SourceDir() + QStringLiteral("/tests/support/download");
}

HttpFixtureServer::HttpFixtureServer(const QString& folder)
    : folder_(folder.isEmpty() ? FixtureFolder() : folder) {
  listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listen_ < 0) throw std::runtime_error("socket");
  int one = 1;
  ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 makes the system choose a free port; getsockname reads the chosen one back into port_.
  addr.sin_port = 0;
  if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_, 16) != 0)
    throw std::runtime_error("bind/listen");
  socklen_t len = sizeof addr;
  ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // The thread starts last, so port_ and listen_ are set before run can use them.
  thread_ = std::thread([this] { run(); });
}

HttpFixtureServer::~HttpFixtureServer() {
  // run and the delay loop in answer see stop_ within one 50 ms poll or 20 ms sleep; the join
  // comes before close so the thread never polls a closed socket.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listen_ >= 0) ::close(listen_);
}

QString HttpFixtureServer::BaseUrl() const {
  return QStringLiteral("http://127.0.0.1:%1/").arg(port_);
}

void HttpFixtureServer::Serve(const QString& path, const QByteArray& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  bodies_[path] = body;
  // A new body clears an earlier Fail and a declared length, because answer looks at failures_
  // before bodies_.
  failures_.erase(path);
  declared_.erase(path);
}

void HttpFixtureServer::ServeShort(const QString& path, const QByteArray& body, int declaredLength) {
  std::lock_guard<std::mutex> lock(mutex_);
  bodies_[path] = body;
  failures_.erase(path);
  declared_[path] = declaredLength;
}

void HttpFixtureServer::Fail(const QString& path, int status) {
  std::lock_guard<std::mutex> lock(mutex_);
  failures_[path] = status;
}

int HttpFixtureServer::Requests(const QString& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = requests_.find(path);
  return it == requests_.end() ? 0 : it->second;
}

void HttpFixtureServer::run() {
  while (!stop_) {
    pollfd p{listen_, POLLIN, 0};
    // The 50 ms timeout keeps the loop checking stop_ while no client connects.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int client = ::accept(listen_, nullptr, nullptr);
    if (client < 0) continue;
    answer(client);
    ::close(client);
  }
}

namespace {
void sendAll(int fd, const QByteArray& data) {
  qsizetype sent = 0;
  while (sent < data.size()) {
    // MSG_NOSIGNAL keeps a client that has already closed from raising SIGPIPE; on any error the
    // rest is dropped.
    const ssize_t n = ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += n;
  }
}
}  // namespace

void HttpFixtureServer::answer(int client) {
  QByteArray request;
  char buf[4096];
  // Reads only the headers, at most about 64 KiB, and gives up when the client is silent for 2 s.
  while (!request.contains("\r\n\r\n") && request.size() < 65536) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return;
    const ssize_t n = ::recv(client, buf, sizeof buf, 0);
    if (n <= 0) return;
    request.append(buf, n);
  }
  // "GET /ncm2.csv?x=1 HTTP/1.1" gives the path "/ncm2.csv": query cut off, then percent-decoded.
  const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
  const QString path = first.size() > 1
                           ? QUrl::fromPercentEncoding(first[1].split('?').first())
                           : QString();
  int status = 200;
  QByteArray body;
  int declarado = -1;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted for every request method, before the 405 below is chosen.
    ++requests_[path];
    if (auto f = failures_.find(path); f != failures_.end()) {
      status = f->second;
    } else if (auto b = bodies_.find(path); b != bodies_.end()) {
      body = b->second;
      if (auto d = declared_.find(path); d != declared_.end()) declarado = d->second;
    } else {
      QFile file(folder_ + path);
      // A path containing ".." gets 404 rather than a file outside the folder.
      if (path.contains(QLatin1String("..")) || !file.open(QIODevice::ReadOnly))
        status = 404;
      else
        body = file.readAll();
    }
  }
  // The delay runs outside the lock, so the test thread can still configure the server meanwhile.
  for (int waited = 0; waited < delayMs_ && !stop_; waited += 20)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (first.value(0) != "GET") status = 405;
  const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Error";
  if (status != 200) body = reason + "\r\n";
  // With ServeShort, a 10-byte body declared as 100 makes the client wait for 90 bytes that never
  // come before the connection closes.
  QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                    "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                    QByteArray::number(declarado >= 0 ? declarado : body.size()) + "\r\nConnection: close\r\n\r\n";
  sendAll(client, head + body);
}
