// The HTTP client of the downloads: a served file arrives whole; an error
// status, a refused connection or a silent server fail with a message and
// leave an earlier copy of the file untouched.
#include "HttpFixtureServer.h"
#include "net/IdHTTP.h"
#include "net/ServidorDownload.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

TEST(Download, GetSavesTheServedFileAndFailuresKeepTheOldCopy) {
  HttpFixtureServer servidor;
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("ncm2.csv");
  TIdHTTP http;
  QByteArray grande(300000, 'x');
  grande[0] = '\xE7';  // bytes pass as they are
  servidor.Serve("/ncm2.csv", grande);
  http.Get(servidor.BaseUrl() + "ncm2.csv", arquivo);
  EXPECT_EQ(http.ResponseCode(), 200);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), grande);
  f.close();

  servidor.Fail("/ncm2.csv", 404);
  try {
    http.Get(servidor.BaseUrl() + "ncm2.csv", arquivo);
    ADD_FAILURE() << "no exception";
  } catch (const EIdHTTPProtocolException& e) {
    EXPECT_EQ(e.ErrorCode, 404);
    EXPECT_TRUE(e.Message.contains("404"));
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().size(), grande.size());
  f.close();

  // A server that does not answer in time.
  servidor.Serve("/lento.csv", "x");
  servidor.SetDelayMs(3000);
  http.ConnectTimeout = 500;
  http.ReadTimeout = 500;
  QElapsedTimer t;
  t.start();
  EXPECT_THROW(http.Get(servidor.BaseUrl() + "lento.csv"), EIdSocketError);
  EXPECT_LT(t.elapsed(), 2500);
  servidor.SetDelayMs(0);

  // Nobody listening; a folder that cannot be written.
  const QString morto = "http://127.0.0.1:1/ncm2.csv";
  EXPECT_THROW(http.Get(morto), EIdSocketError);
  servidor.Serve("/a.csv", "a");
  EXPECT_THROW(http.Get(servidor.BaseUrl() + "a.csv", pasta.filePath("nao/existe/a.csv")), Exception);
}

TEST(Download, TheServerAddressIsASetting) {
  DefineEnderecoServidorDownload("http://127.0.0.1:8123/k7");
  EXPECT_EQ(EnderecoDownload("ncm2.csv"), "http://127.0.0.1:8123/k7/ncm2.csv");
  DefineEnderecoServidorDownload(QString());
  qputenv("K7_DOWNLOAD_URL", "file:///srv/k7/");
  EXPECT_EQ(EnderecoDownload("TabelaMunicipiosIbge.csv"), "file:///srv/k7/TabelaMunicipiosIbge.csv");
  qunsetenv("K7_DOWNLOAD_URL");
  // A local folder can stand in for the server.
  TIdHTTP http;
  const QString pasta = QUrl::fromLocalFile(HttpFixtureServer::FixtureFolder()).toString();
  QFile original(HttpFixtureServer::FixtureFolder() + "/ncm2.csv");
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(http.Get(pasta + "/ncm2.csv"), original.readAll());
  EXPECT_THROW(http.Get(pasta + "/nao-existe.csv"), Exception);
}

// The GET that does not wait: its answer comes later on this thread, the
// body or nothing for every failure the blocking one raises.
TEST(Download, GetSemEsperarEntregaOCorpoOuNada) {
  HttpFixtureServer servidor;
  servidor.Serve("/ok.csv", "abc");
  servidor.Fail("/falta.csv", 404);
  servidor.ServeShort("/cortado.csv", "ab", 10);
  const struct {
    QString url;
    std::optional<QByteArray> esperado;
  } casos[] = {
      {servidor.BaseUrl() + "ok.csv", QByteArray("abc")},
      {servidor.BaseUrl() + "falta.csv", std::nullopt},
      {servidor.BaseUrl() + "cortado.csv", std::nullopt},
      {"http://127.0.0.1:1/ok.csv", std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.url.toStdString());
    TIdHTTP http;
    int chamadas = 0;
    std::optional<QByteArray> recebido;
    http.GetSemEsperar(c.url, [&](std::optional<QByteArray> corpo) {
      ++chamadas;
      recebido = corpo;
    });
    EXPECT_TRUE(http.GetPendente());
    EXPECT_EQ(chamadas, 0);
    while (http.GetPendente()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(recebido, c.esperado);
  }

  // A second request drops the first; a component that goes first answers nothing.
  int primeira = 0, segunda = 0;
  {
    TIdHTTP http;
    http.GetSemEsperar(servidor.BaseUrl() + "ok.csv", [&](std::optional<QByteArray>) { ++primeira; });
    http.GetSemEsperar(servidor.BaseUrl() + "ok.csv", [&](std::optional<QByteArray>) { ++segunda; });
    while (http.GetPendente()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    http.GetSemEsperar(servidor.BaseUrl() + "ok.csv", [&](std::optional<QByteArray>) { ++segunda; });
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(primeira, 0);
  EXPECT_EQ(segunda, 1);
}
