#pragma once
// HTTP client for the downloads from the maker's file server: a blocking GET
// that keeps the windows painted while it waits (user input is held back, so
// a button cannot be pressed twice under a running download).
#include "rtl/Classes.h"
#include "rtl/SysUtils.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The server answered with an error status (404, 500...).
class EIdHTTPProtocolException : public Exception {
public:
  EIdHTTPProtocolException(const QString& message, int errorCode)
      : Exception(message), ErrorCode(errorCode) {}
  QString ClassName() const override { return QStringLiteral("EIdHTTPProtocolException"); }
  int ErrorCode;
};

// No answer: connection refused, host unknown, timeout.
class EIdSocketError : public Exception {
public:
  using Exception::Exception;
  QString ClassName() const override { return QStringLiteral("EIdSocketError"); }
};

class TIdHTTP : public TComponent {
public:
  explicit TIdHTTP(TComponent* owner = nullptr);
  QString ClassName() const override { return QStringLiteral("TIdHTTP"); }

  // Milliseconds without progress before the request is given up.
  int ConnectTimeout = 15000;
  int ReadTimeout = 60000;

  // The whole body of the answer. Throws EIdHTTPProtocolException for an
  // error status and EIdSocketError when the server does not answer.
  QByteArray Get(const QString& url);
  void Get(const QString& url, QByteArray& stream) { stream = Get(url); }
  // Downloads into memory and only then writes the file, so a failed
  // download leaves an earlier copy as it was.
  void Get(const QString& url, const QString& fileName);

  // Starts a GET and returns at once (for what the user need not wait for):
  // `pronto` runs later, on this thread, with the body, or with nothing when
  // the download failed in any of the ways Get raises. A request still
  // pending is dropped, and so is this one when the component goes first.
  void GetSemEsperar(const QString& url, std::function<void(std::optional<QByteArray>)> pronto);
  bool GetPendente() const;

  int ResponseCode() const { return responseCode_; }
  // True once the last request left for the server: a request that then
  // failed (no answer in time, connection dropped) may still have been taken.
  bool PedidoEnviado() const { return pedidoEnviado_; }

  ~TIdHTTP() override;

private:
  struct Pendente;
  std::unique_ptr<Pendente> pendente_;
  int responseCode_ = 0;
  bool pedidoEnviado_ = false;
};

// Writes the bytes to the file, replacing it only once written whole and
// never through a link planted at its name (os::WholeFile). Throws Exception
// when the file cannot be written (a missing folder, say).
void GravaBytesEmArquivo(const QByteArray& bytes, const QString& fileName);
