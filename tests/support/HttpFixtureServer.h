#pragma once
// A small HTTP server on 127.0.0.1 (a free port) for the download tests: it
// answers GET requests with files of a folder or with bodies a test sets, on
// its own thread, so a blocking client in the test thread can reach it.
#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <atomic>

class HttpFixtureServer {
public:
  // Serves the files of `folder` (default: the repository's download
  // fixtures, tests/support/download).
  explicit HttpFixtureServer(const QString& folder = {});
  ~HttpFixtureServer();
  HttpFixtureServer(const HttpFixtureServer&) = delete;
  HttpFixtureServer& operator=(const HttpFixtureServer&) = delete;

  // "http://127.0.0.1:<port>/"
  QString BaseUrl() const;
  int Port() const { return port_; }

  // Answers `path` ("/ncm2.csv") with this body instead of a file.
  void Serve(const QString& path, const QByteArray& body);
  // Answers `path` with this body but announces `declaredLength` bytes and
  // closes the connection early (a download cut short).
  void ServeShort(const QString& path, const QByteArray& body, int declaredLength);
  // Answers `path` with an error status (404, 500...).
  void Fail(const QString& path, int status);
  // Waits this long before answering (timeouts).
  void SetDelayMs(int ms) { delayMs_ = ms; }
  // Number of GET requests received for a path.
  int Requests(const QString& path) const;

  // The folder of the repository's download fixtures.
  static QString FixtureFolder();

private:
  void run();
  void answer(int client);
  QString folder_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> delayMs_{0};
  mutable std::mutex mutex_;
  std::map<QString, QByteArray> bodies_;
  std::map<QString, int> failures_;
  std::map<QString, int> declared_;
  std::map<QString, int> requests_;
  std::thread thread_;
};
