// The operating-system layer: Windows paths under the local root, printer
// ports, and the opener and launcher that tests replace with recorders.
#include "os/Paths.h"
#include "os/WholeFile.h"
#include "os/PrinterPort.h"
#include "os/Shell.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// SetUp points the root and the program folder into this test's temporary folder. TearDown sets
// both back to empty so no later test sees them.
class OsPaths : public ::testing::Test {
protected:
  void SetUp() override {
    os::SetRoot(dir.path() + QStringLiteral("/raiz"));
    os::SetProgramDir(dir.path() + QStringLiteral("/prog"));
  }
  void TearDown() override {
    os::SetRoot(QString());
    os::SetProgramDir(QString());
  }
  QString root() const { return dir.path() + QStringLiteral("/raiz"); }
  QTemporaryDir dir;
};

TEST_F(OsPaths, WindowsPathsLandUnderTheRoot) {
  struct Case {
    const char* windows;
    QString local;
  };
  // Per the cases, the drive letter becomes a lower-case folder under the root, backslashes become
  // slashes and a trailing separator is dropped. A name without a drive lands under the program
  // folder, and a POSIX absolute path comes back unchanged.
  const Case cases[] = {
      {"c:\\zorvek\\k7\\k7_img01.jpg", root() + "/c/zorvek/k7/k7_img01.jpg"},
      {"C:\\UniMake\\UniNFe\\12345678000199\\Envio\\", root() + "/c/UniMake/UniNFe/12345678000199/Envio"},
      {"c:\\exporta.txt", root() + "/c/exporta.txt"},
      {"html\\Grafico.bmp", dir.path() + "/prog/html/Grafico.bmp"},
      {"K7.ini", dir.path() + "/prog/K7.ini"},
      {"/var/tmp/x.txt", "/var/tmp/x.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(os::LocalPath(QString::fromLatin1(c.windows)), c.local) << c.windows;
  // ReportDir is the "html" folder under the program folder.
  EXPECT_EQ(os::ReportDir(), dir.path() + "/prog/html");

  // Names found regardless of letter case, as on Windows.
  ASSERT_TRUE(QDir().mkpath(root() + "/c/Zorvek/Docs"));
  QFile f(root() + "/c/Zorvek/Docs/_work.jpg");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // Existing components are matched whatever their case and come back with their on-disk spelling:
  // "ZORVEK", "docs" and "_work.JPG" all resolve to the entries made above.
  EXPECT_EQ(os::LocalPath(QStringLiteral("C:\\ZORVEK\\docs\\_work.JPG")), root() + "/c/Zorvek/Docs/_work.jpg");
  const QString fresh = os::LocalPath(QStringLiteral("c:\\zorvek\\novo\\a.txt"));
  // A component that exists takes its stored spelling ("Zorvek"); one that does not keeps the
  // spelling given ("novo").
  EXPECT_EQ(fresh, root() + "/c/Zorvek/novo/a.txt");
  // MakeFolderFor creates the folder that holds the path, here root/c/Zorvek/novo.
  EXPECT_TRUE(os::MakeFolderFor(fresh));
  EXPECT_TRUE(QDir(root() + "/c/Zorvek/novo").exists());

  // A link on the way below the root is not followed: nothing is made where it leads.
  const QString alvo = dir.path() + "/alheia";
  ASSERT_TRUE(QDir().mkpath(alvo));
  ASSERT_TRUE(QFile::link(alvo, root() + "/c/Zorvek/ligada"));
  // "ligada" is a link to a folder outside the root, so the call fails and nothing appears below
  // the target.
  EXPECT_FALSE(os::MakeFolderFor(os::LocalPath(QStringLiteral("c:\\zorvek\\ligada\\sub\\a.txt"))));
  EXPECT_FALSE(QDir(alvo + "/sub").exists());
}

TEST_F(OsPaths, RawJobsGoToAPortDeviceOrFile) {
  // LPT numbers map to /dev/usb/lp one lower and COM numbers to /dev/ttyS one lower. Letter case
  // and a trailing colon are accepted.
  EXPECT_EQ(os::PortPath(QStringLiteral("LPT1")), QStringLiteral("/dev/usb/lp0"));
  EXPECT_EQ(os::PortPath(QStringLiteral("com2:")), QStringLiteral("/dev/ttyS1"));
  // K7_PORT_LPT2 replaces the device for LPT2. It is unset right away so the default mapping holds
  // afterwards.
  qputenv("K7_PORT_LPT2", "/tmp/etiquetas.prn");
  EXPECT_EQ(os::PortPath(QStringLiteral("LPT2")), QStringLiteral("/tmp/etiquetas.prn"));
  qunsetenv("K7_PORT_LPT2");
  // A drive path given as a port resolves under the port folder. The folder is then moved to the
  // temporary folder for the handle cases below.
  os::SetPortDir(root() + "/c");
  EXPECT_EQ(os::PortPath(QStringLiteral("c:\\etiq.txt")), root() + "/c/etiq.txt");
  os::SetPortDir(dir.path());

  const QString file = dir.filePath(QStringLiteral("job.prn"));
  // The explicit length makes the array take all 15 bytes as written.
  const QByteArray job("\x02L\r\nH20\r\nE\r\n\xE7", 15);
  // PortOpen returns a positive handle on success and -1 on failure. The two writes follow one
  // another, so the file must end up equal to the whole job.
  const int h = os::PortOpen(file);
  ASSERT_GT(h, 0);
  EXPECT_TRUE(os::PortWrite(h, job.left(6)));
  EXPECT_TRUE(os::PortWrite(h, job.mid(6)));
  os::PortClose(h);
  QFile back(file);
  ASSERT_TRUE(back.open(QIODevice::ReadOnly));
  EXPECT_EQ(back.readAll(), job);
  // After PortClose the same handle can no longer be written.
  EXPECT_FALSE(os::PortWrite(h, "x")) << "a closed handle";
  // A path whose folder does not exist and an empty path both give -1.
  EXPECT_EQ(os::PortOpen(dir.filePath(QStringLiteral("sem/pasta/job.prn"))), -1);
  EXPECT_EQ(os::PortOpen(QString()), -1);
  os::SetPortDir(QString());
}

// A port file is written only in the port folder, never through a link, and
// a file that is not a port file is never emptied: a port name that points
// elsewhere (a relative climb, a user's file, a link or a second name planted
// in a shared folder) leaves that file as it was.
TEST_F(OsPaths, PortFilesStayInThePortFolderAndNeverFollowALink) {
  const QString portas = dir.filePath(QStringLiteral("portas"));
  ASSERT_TRUE(QDir().mkpath(portas));
  os::SetPortDir(portas);
  const QString alheio = dir.filePath(QStringLiteral("planilha_do_usuario.txt"));
  auto grava = [](const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
  };
  // A missing or unreadable file reads as "<nenhum>", which can never equal "JOB".
  auto le = [](const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nenhum>");
  };
  grava(alheio, "dados do usuario");
  // Two names are planted in the port folder for the user's file outside it: a symbolic link and a
  // second hard name on the same file.
  ASSERT_TRUE(QFile::link(alheio, portas + QStringLiteral("/simbolico.prn")));
  ASSERT_EQ(::link(QFile::encodeName(alheio).constData(), QFile::encodeName(portas + QStringLiteral("/duro.prn")).constData()), 0);
  // This is an earlier, longer job. Reading back exactly "JOB" afterwards shows the file was
  // truncated, not written over in place.
  grava(portas + QStringLiteral("/antiga.prn"), "trabalho anterior muito mais longo");

  struct Caso {
    QString porta;
    QString arquivo;  // where the job lands; empty: refused
  };
  // Bare names and full paths inside the port folder are written. A climb out, a drive path, a
  // path elsewhere, either planted name and ".." are refused.
  const Caso casos[] = {
      {QStringLiteral("etiquetas.prn"), portas + QStringLiteral("/etiquetas.prn")},
      {portas + QStringLiteral("/direto.prn"), portas + QStringLiteral("/direto.prn")},
      {QStringLiteral("antiga.prn"), portas + QStringLiteral("/antiga.prn")},  // the port itself: emptied
      {QStringLiteral("..\\fora_da_pasta.prn"), {}},
      {QStringLiteral("c:\\zorvek\\fora.prn"), {}},
      {alheio, {}},
      {QStringLiteral("simbolico.prn"), {}},
      {QStringLiteral("duro.prn"), {}},
      {QStringLiteral(".."), {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.porta.toStdString());
    QString erro;
    // On refusal WriteRawJob returns false and fills erro, which is printed when the row fails.
    const bool gravou = os::WriteRawJob(c.porta, "JOB", &erro);
    EXPECT_EQ(gravou, !c.arquivo.isEmpty()) << erro.toStdString();
    if (gravou) EXPECT_EQ(le(c.arquivo), "JOB");
    else EXPECT_FALSE(erro.isEmpty());
  }
  // After every refused write through its two names, the user's file keeps its content. No file is
  // made outside the port folder.
  EXPECT_EQ(le(alheio), "dados do usuario");
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("fora_da_pasta.prn"))));
  EXPECT_FALSE(QFile::exists(os::LocalPath(QStringLiteral("c:\\zorvek\\fora.prn"))));
  os::SetPortDir(QString());
}

TEST(OsNomes, StoredNamesKeepOnlyTheirLastComponent) {
  const std::pair<const char*, const char*> casos[] = {
      {"certificado.pfx", "certificado.pfx"}, {"..\\..\\..\\..\\x.pfx", "x.pfx"}, {"/etc/passwd", "passwd"},
      {"c:\\a\\b.pfx ", "b.pfx"},          {"..", ""},                             {"pasta\\", ""},
  };
  // Per the cases, both separator styles are cut and a trailing blank is trimmed. ".." and a name
  // ending in a separator give an empty result.
  for (const auto& [nome, ultimo] : casos) EXPECT_EQ(os::LastComponent(QString::fromLatin1(nome)), QString::fromLatin1(ultimo)) << nome;
}

TEST_F(OsPaths, OpenerAndLauncherCanBeRecorded) {
  std::vector<os::OpenRequest> opened;
  QStringList started;
  // SetOpener and SetLauncher return the handler they replace. Both are put back at the end.
  os::Opener prevO = os::SetOpener([&](const os::OpenRequest& r) {
    opened.push_back(r);
    return true;
  });
  os::Launcher prevL = os::SetLauncher([&](const QString& p, const QStringList& args, const QString&) {
    started << p + QLatin1Char(' ') + args.join(QLatin1Char(' '));
    return true;
  });
  EXPECT_TRUE(os::OpenDocument(QStringLiteral("/r/a.htm")));
  EXPECT_TRUE(os::ShowInFileManager(QStringLiteral("/r/b.htm")));
  EXPECT_TRUE(os::OpenWithCommand(QStringLiteral("firefox"), {QStringLiteral("--new-window")}, QStringLiteral("/r/c.htm"), QStringLiteral("/r")));
  EXPECT_TRUE(os::StartProgram(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("x")}));
  // The first three calls reach the opener, carrying an OpenHow or a program and a path. Only
  // StartProgram reaches the launcher, which records the program followed by its arguments.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0].how, os::OpenHow::DefaultHandler);
  EXPECT_EQ(opened[1].how, os::OpenHow::FileManager);
  EXPECT_EQ(opened[2].program, QStringLiteral("firefox"));
  EXPECT_EQ(opened[2].path, QStringLiteral("/r/c.htm"));
  EXPECT_EQ(started, QStringList{QStringLiteral("gbak -b x")});
  os::SetOpener(prevO);
  os::SetLauncher(prevL);
}

}  // namespace
