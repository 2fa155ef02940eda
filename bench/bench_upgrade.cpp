// The schema upgrade from "1.7.018" to "1.9.080" on the demo database, timed
// (goal: under 20 seconds). The maker's file server is the repository's
// download fixtures, read from disk.
//   bench_upgrade [DEMO.fdb]   (without an argument: "k7db demo" makes one)
#include "Bancada.h"
#include "ibx/IBX.h"
#include "net/ServidorDownload.h"
#include "os/Paths.h"
#include "schema/AtualizacaoBanco.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString fonte = QStringLiteral(K7_SOURCE_DIR);
  // In the server's data folder: the server opens no database elsewhere.
  QTemporaryDir pasta(bancada::PastaCadeia() + QStringLiteral("/upgrade-XXXXXX"));
  const QString banco = pasta.filePath(QStringLiteral("demo.fdb"));
  // With an argument, that database is copied into the scratch folder so the upgrade never alters
  // the given file; without one, k7db builds a demo database there, and the bench gives up after
  // ten minutes or a nonzero exit.
  if (app.arguments().size() > 1) {
    QFile::copy(app.arguments().at(1), banco);
  } else {
    QProcess k7db;
    k7db.setProcessChannelMode(QProcess::ForwardedChannels);
    k7db.start(app.applicationDirPath() + QStringLiteral("/../db/k7db"), {QStringLiteral("demo"), banco});
    if (!k7db.waitForFinished(600000) || k7db.exitCode() != 0) {
      std::fprintf(stderr, "k7db demo falhou\n");
      return 1;
    }
  }
  AbreAoServidor(banco);
  AbreAoServidor(pasta.path());
  DefineEnderecoServidorDownload(QUrl::fromLocalFile(fonte + QStringLiteral("/tests/support/download/")).toString());
  os::SetRoot(pasta.filePath(QStringLiteral("raiz")));

  TIBDatabase db;
  db.DatabaseName = QStringLiteral("127.0.0.1:") + banco;
  const CredenciaisBanco c = LeCredenciaisBanco();
  db.Params()->Add(QStringLiteral("user_name=") + c.Usuario);
  db.Params()->Add(QStringLiteral("password=") + c.Senha);
  db.Params()->Add(QStringLiteral("lc_ctype=WIN1252"));
  db.Open();

  TAtualizacaoBanco atualizacao(&db);
  std::vector<std::pair<qint64, QString>> passos;
  QElapsedTimer passo, total;
  QString atual;
  // Records the step now running with its elapsed time; before the first OnPasso `atual` is empty,
  // so nothing is recorded.
  auto fechaPasso = [&] {
    if (!atual.isEmpty()) passos.emplace_back(passo.elapsed(), atual);
  };
  // Each announced version closes the previous step and restarts the step clock, so a step's time
  // runs from its announcement to the next one.
  atualizacao.OnPasso = [&](const QString& v) {
    fechaPasso();
    atual = v;
    passo.start();
  };
  atualizacao.OnErro = [](const Exception& e) { std::fprintf(stderr, "erro: %s\n", e.Message.toUtf8().constData()); };
  total.start();
  atualizacao.ExecutaAtualizacaoBanco();
  // The last step has no successor to close it, so it is closed once the upgrade returns.
  fechaPasso();
  const double segundos = total.elapsed() / 1000.0;

  // Slowest steps first; only the first eight are printed, so 30 steps give 8 lines and 5 steps
  // give 5.
  std::sort(passos.begin(), passos.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::printf("upgrade 1.7.018 -> %s: %.2f s, %zu steps (goal < 20 s)%s\n", atualizacao.VersaoBd.toUtf8().constData(),
              segundos, passos.size(), atualizacao.BdAtualizado ? "" : "  FAILED");
  for (size_t i = 0; i < std::min<size_t>(8, passos.size()); ++i)
    std::printf("  %-8s %6lld ms\n", passos[i].second.toUtf8().constData(), static_cast<long long>(passos[i].first));
  // Only BdAtualizado sets the exit status; errors passed to OnErro are printed but do not fail
  // the run by themselves.
  return atualizacao.BdAtualizado ? 0 : 1;
}
