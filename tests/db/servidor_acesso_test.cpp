// What the program's database user may reach on the server: no database
// outside the server's data folder, and the databases the tools make belong
// to the server's account and group only.
#include "BancoDb.h"
#include <QDir>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace bancodb;

TEST(ServidorAcesso, ProgramUserCannotCreateADatabaseOutsideTheDataFolder) {
  QTemporaryDir fora(QDir::tempPath() + QStringLiteral("/k7-fora-XXXXXX"));
  ASSERT_TRUE(fora.isValid());
  QFile::setPermissions(fora.path(), QFile::Permissions(0x7777));
  for (const QString& caminho : {fora.filePath(QStringLiteral("criado.fdb")), QStringLiteral("/k7-criado.fdb")}) {
    TIBDatabase db;
    db.DatabaseName = QStringLiteral("127.0.0.1:") + caminho;
    for (const QString& p : TestDatabase::Params()) db.Params()->Add(p);
    EXPECT_THROW(db.CreateDatabase(), EIBError) << caminho.toStdString();
    EXPECT_FALSE(QFileInfo::exists(caminho)) << caminho.toStdString();
  }
}

TEST(ServidorAcesso, DatabasesAndTheirFoldersAreForTheServersAccountOnly) {
  TestDatabase copia;
  for (const QString& caminho : {TestDatabase::TemplatePath(), copia.Path(), TestDatabase::CopiesDir()}) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0) << caminho.toStdString();
    EXPECT_EQ(st.st_mode & 07, 0u) << caminho.toStdString() << ": nothing for other accounts";
  }
  auto db = copia.Connect();  // and the server still opens the copy
  EXPECT_TRUE(db->Connected());
}
