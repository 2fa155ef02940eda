/*
 * Fetches a URL in two ways. Get builds its own manager and reply and runs a local loop that
 * ignores user input until the reply finishes or the connect timer aborts it. It then turns an
 * error status, a network error, a missing status or a short body into an exception. GetSemEsperar
 * keeps one manager and at most one reply in pendente_, and hands the callback the body, or
 * nothing, after corpoValido's checks. Both call garanteAplicacao first.
 */
#include "net/IdHTTP.h"
#include "os/WholeFile.h"
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {
// A blocking GET needs an event loop, and an event loop needs an application
// object; command-line tools that never made one get a plain core one.
void garanteAplicacao() {
  if (QCoreApplication::instance()) return;
  // The statics keep argc and argv alive, as QCoreApplication keeps a reference to argc. The
  // object is made once and never destroyed.
  static int argc = 1;
  static char nome[] = "k7";
  static char* argv[] = {nome, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  (void)app;
}

bool enderecoLocal(const QUrl& url) {
  const QString host = url.host();
  return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") ||
         host == QLatin1String("::1");
}

// The answer's body, or nothing for an error status, a failed transfer or a
// body shorter than announced (the failures Get raises).
std::optional<QByteArray> corpoValido(QNetworkReply& reply) {
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const int codigo = status.isValid() ? status.toInt() : 0;
  if (codigo >= 400 || reply.error() != QNetworkReply::NoError) return std::nullopt;
  // No status on an http(s) URL means no server answered. Other schemes, such as file, have no
  // status and pass.
  if (codigo == 0 && reply.url().scheme().startsWith(QLatin1String("http"))) return std::nullopt;
  QByteArray corpo = reply.readAll();
  const QVariant tamanho = reply.header(QNetworkRequest::ContentLengthHeader);
  // An announced 1000 bytes with 600 read gives nothing.
  if (tamanho.isValid() && corpo.size() != tamanho.toLongLong()) return std::nullopt;
  return corpo;
}
}  // namespace

struct TIdHTTP::Pendente {
  QNetworkAccessManager manager;  // lives as long as the component
  std::unique_ptr<QNetworkReply> reply;
};

TIdHTTP::TIdHTTP(TComponent* owner) : TComponent(owner) {}
TIdHTTP::~TIdHTTP() = default;

bool TIdHTTP::GetPendente() const { return pendente_ && pendente_->reply; }

void TIdHTTP::GetSemEsperar(const QString& url, std::function<void(std::optional<QByteArray>)> pronto) {
  garanteAplicacao();
  if (!pendente_) pendente_ = std::make_unique<Pendente>();
  // Deleting the old reply also drops its finished connection, so its callback never runs.
  pendente_->reply.reset();  // a request still pending is dropped
  const QUrl qurl(url);
  // The proxy is set on each call, so a remote URL after a local one goes back to the default
  // proxy.
  pendente_->manager.setProxy(enderecoLocal(qurl) ? QNetworkProxy(QNetworkProxy::NoProxy) : QNetworkProxy());
  QNetworkRequest request(qurl);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  // The larger timeout bounds transfer inactivity; with the defaults, 60000 ms.
  request.setTransferTimeout(qMax(ConnectTimeout, ReadTimeout));
  QNetworkReply* reply = pendente_->manager.get(request);
  reply->setParent(nullptr);  // owned here, so that it can go before the manager
  pendente_->reply.reset(reply);
  QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, pronto = std::move(pronto)] {
    const std::optional<QByteArray> corpo = corpoValido(*reply);
    // Releasing before deleteLater keeps the unique_ptr from deleting the reply inside its own
    // signal. The callback then sees GetPendente false and may start another request.
    pendente_->reply.release()->deleteLater();  // once this handler has returned
    if (pronto) pronto(corpo);
  });
}

QByteArray TIdHTTP::Get(const QString& url) {
  // Reset first, so a throw before any answer reports code 0 and no request sent.
  responseCode_ = 0;
  pedidoEnviado_ = false;
  const QUrl qurl(url);
  if (!qurl.isValid() || qurl.scheme().isEmpty())
    throw EIdSocketError(QStringLiteral("Endereço inválido: %1").arg(url));
  garanteAplicacao();

  QNetworkAccessManager manager;
  if (enderecoLocal(qurl)) manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  QNetworkRequest request(qurl);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(qMax(ConnectTimeout, ReadTimeout));
  std::unique_ptr<QNetworkReply> reply(manager.get(request));
  QObject::connect(reply.get(), &QNetworkReply::requestSent, [this] { pedidoEnviado_ = true; });
  QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, [this] { pedidoEnviado_ = true; });

  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // Nothing at all from the server within the connect time: give up.
  QTimer connectTimer;
  connectTimer.setSingleShot(true);
  bool semResposta = false;
  // The abort makes the reply finish, which quits the loop. semResposta then turns that
  // cancellation into a timeout error.
  QObject::connect(&connectTimer, &QTimer::timeout, &loop, [&] {
    semResposta = true;
    reply->abort();
  });
  // Any header or byte from the server stops the timer; after that only the transfer timeout
  // applies.
  QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &connectTimer, &QTimer::stop);
  QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &connectTimer, &QTimer::stop);
  if (qurl.scheme().startsWith(QLatin1String("http"))) connectTimer.start(ConnectTimeout);
  // A reply already finished skips the loop, which no finished signal would then quit.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  responseCode_ = status.isValid() ? status.toInt() : 0;
  // The status is checked before network errors. A 404 with no reason phrase throws "HTTP/1.1
  // 404", trimmed, with ErrorCode 404.
  if (responseCode_ >= 400) {
    const QString reason =
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    throw EIdHTTPProtocolException(
        QStringLiteral("HTTP/1.1 %1 %2").arg(responseCode_).arg(reason).trimmed(), responseCode_);
  }
  // Timer aborts, cancellations and transfer timeouts are all reported as timeouts.
  if (semResposta || reply->error() == QNetworkReply::OperationCanceledError ||
      reply->error() == QNetworkReply::TimeoutError)
    throw EIdSocketError(QStringLiteral("Tempo esgotado ao baixar %1").arg(url));
  if (reply->error() != QNetworkReply::NoError)
    throw EIdSocketError(
        QStringLiteral("Não foi possível baixar %1: %2").arg(url, reply->errorString()));
  if (responseCode_ == 0 && qurl.scheme().startsWith(QLatin1String("http")))
    throw EIdSocketError(QStringLiteral("Sem resposta do servidor ao baixar %1").arg(url));
  QByteArray corpo = reply->readAll();
  // A connection closed before the announced length is a failed download,
  // never a file.
  const QVariant tamanho = reply->header(QNetworkRequest::ContentLengthHeader);
  if (tamanho.isValid() && corpo.size() != tamanho.toLongLong())
    throw EIdSocketError(QStringLiteral("Download incompleto de %1: %2 de %3 bytes")
                             .arg(url)
                             .arg(corpo.size())
                             .arg(tamanho.toLongLong()));
  return corpo;
}

void TIdHTTP::Get(const QString& url, const QString& fileName) {
  const QByteArray body = Get(url);
  GravaBytesEmArquivo(body, fileName);
}

void GravaBytesEmArquivo(const QByteArray& bytes, const QString& fileName) {
  QString erro;
  if (!os::WriteWholeFile(fileName, bytes, &erro))
    throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(fileName), erro));
}
