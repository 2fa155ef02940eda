// Files written whole: whatever stands at the name (a link to a file
// elsewhere, a hard link, a folder), the earlier file kept when a write is
// dropped, and a folder of files switched in one step.
#include "os/WholeFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ArquivoInteiro : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(pasta()));
    Grava(fora(), "de outro");
  }
  QString pasta() const { return dir.filePath(QStringLiteral("pasta")); }
  QString fora() const { return dir.filePath(QStringLiteral("fora.txt")); }
  QString alvo() const { return pasta() + QStringLiteral("/arquivo.txt"); }
  static void Grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nenhum>");
  }
  QStringList Entradas() const {
    return QDir(pasta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
  QTemporaryDir dir;
};

TEST_F(ArquivoInteiro, OQueEstiverNoNomeEhSubstituidoNuncaSeguido) {
  const struct {
    const char* caso;
    std::function<void(const QString& nome, const QString& fora)> planta;
    bool grava;
  } casos[] = {
      {"nothing there", [](const QString&, const QString&) {}, true},
      {"an earlier file", [](const QString& n, const QString&) { Grava(n, "anterior"); }, true},
      {"a link to a file elsewhere", [](const QString& n, const QString& f) { ASSERT_TRUE(QFile::link(f, n)); }, true},
      {"a link to nothing", [](const QString& n, const QString& f) { ASSERT_TRUE(QFile::link(f + ".nao", n)); }, true},
      {"a hard link to a file elsewhere",
       [](const QString& n, const QString& f) {
         ASSERT_EQ(::link(QFile::encodeName(f).constData(), QFile::encodeName(n).constData()), 0);
       },
       true},
      {"a folder", [](const QString& n, const QString&) { ASSERT_TRUE(QDir().mkpath(n)); }, false},
  };
  for (const auto& c : casos) {
    QDir(pasta()).removeRecursively();
    QDir().mkpath(pasta());
    c.planta(alvo(), fora());
    QString erro;
    EXPECT_EQ(os::WriteWholeFile(alvo(), "novo", &erro), c.grava) << c.caso;
    EXPECT_EQ(Le(fora()), QByteArray("de outro")) << c.caso;
    EXPECT_EQ(Entradas(), QStringList{QStringLiteral("arquivo.txt")}) << c.caso << ": no temporary file left";
    if (!c.grava) {
      EXPECT_FALSE(erro.isEmpty()) << c.caso;
      continue;
    }
    EXPECT_FALSE(QFileInfo(alvo()).isSymLink()) << c.caso;
    EXPECT_EQ(Le(alvo()), QByteArray("novo")) << c.caso;
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(alvo()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << c.caso;
    EXPECT_EQ(st.st_nlink, 1u) << c.caso;
  }
}

TEST_F(ArquivoInteiro, LargadoSemConcluirDeixaOAnterior) {
  Grava(alvo(), "anterior");
  {
    os::WholeFile f(alvo(), 0644);
    ASSERT_TRUE(f.Open());
    ASSERT_TRUE(f.Write("pela metade"));
    EXPECT_EQ(Entradas().size(), 2) << "the new bytes wait beside it";
    EXPECT_EQ(Le(alvo()), QByteArray("anterior"));
  }
  EXPECT_EQ(Le(alvo()), QByteArray("anterior"));
  EXPECT_EQ(Entradas(), QStringList{QStringLiteral("arquivo.txt")});

  os::WholeFile f(alvo(), 0644);
  ASSERT_TRUE(f.Open() && f.Write("inteiro") && f.Commit());
  EXPECT_EQ(Le(alvo()), QByteArray("inteiro"));
  EXPECT_EQ(QFileInfo(alvo()).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::ReadOther);
}

TEST_F(ArquivoInteiro, PastaTrocadaDeUmaVez) {
  const QString conjunto = pasta() + QStringLiteral("/conjunto"), novo = pasta() + QStringLiteral("/.conjunto.novo");
  auto prepara = [&](const QByteArray& marca) {
    QDir().mkpath(novo);
    Grava(novo + QStringLiteral("/a.txt"), marca);
    Grava(novo + QStringLiteral("/b.txt"), marca);
  };
  // The first set, then a second over it, then a link standing for the set.
  prepara("primeiro");
  ASSERT_TRUE(os::SwitchFolder(novo, conjunto));
  EXPECT_FALSE(QFileInfo::exists(novo));
  prepara("segundo");
  ASSERT_TRUE(os::SwitchFolder(novo, conjunto));
  EXPECT_EQ(Le(novo + QStringLiteral("/a.txt")), QByteArray("primeiro")) << "the earlier set, put aside";
  os::RemoveFolder(novo);
  EXPECT_EQ(Le(conjunto + QStringLiteral("/a.txt")), QByteArray("segundo"));
  EXPECT_EQ(Le(conjunto + QStringLiteral("/b.txt")), QByteArray("segundo"));

  const QString outra = dir.filePath(QStringLiteral("outra"));
  QDir().mkpath(outra);
  Grava(outra + QStringLiteral("/a.txt"), "de outro");
  QDir(conjunto).removeRecursively();
  ASSERT_TRUE(QFile::link(outra, conjunto));
  prepara("terceiro");
  ASSERT_TRUE(os::SwitchFolder(novo, conjunto));
  os::RemoveFolder(novo);
  EXPECT_FALSE(QFileInfo(conjunto).isSymLink());
  EXPECT_EQ(Le(conjunto + QStringLiteral("/a.txt")), QByteArray("terceiro"));
  EXPECT_EQ(Le(outra + QStringLiteral("/a.txt")), QByteArray("de outro")) << "the link is removed, not what it points to";
  EXPECT_EQ(Entradas(), QStringList{QStringLiteral("conjunto")});
}

}  // namespace
