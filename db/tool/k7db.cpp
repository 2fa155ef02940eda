// k7db: creates the databases the program and its tests use.
//   k7db base PATH       the database the program is given
//   k7db demo PATH       base + demo data
//   k7db template PATH   the test template
#include "ibx/IBX.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <cstdio>

static int createEmpty(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile::remove(path);
  const CredenciaisBanco c = LeCredenciaisBanco();
  TIBDatabase db;
  db.DatabaseName = QStringLiteral("127.0.0.1:") + QFileInfo(path).absoluteFilePath();
  db.Params()->Add(QStringLiteral("user_name=") + c.Usuario);
  db.Params()->Add(QStringLiteral("password=") + c.Senha);
  db.Params()->Add(QStringLiteral("lc_ctype=WIN1252"));
  db.CreateDatabase();
  db.Close();
  QFile::setPermissions(path, QFile::Permissions(0x6666));
  return 0;
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "uso: k7db base|demo|template CAMINHO\n");
    return 2;
  }
  try {
    return createEmpty(args[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "k7db: %s\n", e.what());
    return 1;
  }
}
