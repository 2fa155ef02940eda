// Files written whole: whatever stands at the name (a link to a file
// elsewhere, a hard link, a folder; a FIFO, a socket or a device, refused by
// every writer), the earlier file kept when a write is dropped, and a folder
// of files switched in one step; what a killed writer left, links in place
// of the program's folders, and why a write failed.
#include "os/Paths.h"
#include "os/PrinterPort.h"
#include "os/WholeFile.h"
#include "SemEsperarFifo.h"
#include "TestDatabase.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

void Grava(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray Le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nenhum>");
}

class ArquivoInteiro : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(pasta()));
    Grava(fora(), "de outro");
  }
  QString pasta() const { return dir.filePath(QStringLiteral("pasta")); }
  QString fora() const { return dir.filePath(QStringLiteral("fora.txt")); }
  QString alvo() const { return pasta() + QStringLiteral("/arquivo.txt"); }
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

// A FIFO, a socket or a device at the name is refused at once, in
// Portuguese, by every writer, and stays as it was: a FIFO no one read held
// the writer of a file in place (reports, port files, error lists) for good,
// and the whole-file writer replaced whatever stood there. A printer's device
// named by its port is written as before.
TEST_F(ArquivoInteiro, SoUmArquivoComumRecebeAGravacao) {
  const struct {
    const char* caso;
    mode_t tipo;
    bool lido;  // a reader holds the FIFO open
    const char* motivo;
  } tipos[] = {
      {"a FIFO no one reads", S_IFIFO, false, "já existe um pipe nomeado (FIFO) com este nome"},
      {"a FIFO being read", S_IFIFO, true, "já existe um pipe nomeado (FIFO) com este nome"},
      {"a socket", S_IFSOCK, false, "já existe um soquete com este nome"},
      {"a device", S_IFCHR, false, "já existe um dispositivo com este nome"},
  };
  const std::pair<const char*, std::function<bool(const QString&, QString*)>> escritores[] = {
      {"whole file", [](const QString& a, QString* e) { return os::WriteWholeFile(a, "novo", e); }},
      {"own file", [](const QString& a, QString* e) { return os::WriteOwnFile(a, "novo", e); }},
      {"port file", [](const QString& a, QString* e) { return os::WriteRawJob(QFileInfo(a).fileName(), "novo", e); }},
  };
  os::SetPortDir(pasta());
  struct Volta {
    ~Volta() { os::SetPortDir({}); }
  } volta;
  const QByteArray nome = QFile::encodeName(alvo());
  for (const auto& t : tipos) {
    for (const auto& [escritor, grava] : escritores) {
      SCOPED_TRACE(std::string(escritor) + ", " + t.caso);
      ::unlink(nome.constData());
      int planta = -1;
      if (t.tipo == S_IFIFO) {
        planta = ::mkfifo(nome.constData(), 0600);
      } else if (t.tipo == S_IFCHR) {
        planta = ::mknod(nome.constData(), S_IFCHR | 0600, ::makedev(1, 3));  // as /dev/null
        if (planta != 0 && errno == EPERM) continue;  // no right to make a device here
      } else {
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        std::strncpy(endereco.sun_path, nome.constData(), sizeof endereco.sun_path - 1);
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        planta = ::bind(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco);
        ::close(s);
      }
      ASSERT_EQ(planta, 0);
      const int leitor = t.lido ? ::open(nome.constData(), O_RDONLY | O_NONBLOCK) : -1;
      QString erro;
      bool gravou = true;
      EXPECT_TRUE(SemEsperarPeloFifo(alvo(), [&] { gravou = grava(alvo(), &erro); })) << "it waited on the FIFO";
      if (leitor >= 0) ::close(leitor);
      EXPECT_FALSE(gravou);
      EXPECT_TRUE(erro.contains(QString::fromUtf8(t.motivo) +
                                QStringLiteral(", que não é um arquivo comum; remova-o ou renomeie-o e tente de novo")))
          << erro.toStdString();
      struct stat st {};
      ASSERT_EQ(::lstat(nome.constData(), &st), 0);
      EXPECT_EQ(st.st_mode & S_IFMT, t.tipo) << "left as it was";
      EXPECT_EQ(Entradas(), QStringList{QStringLiteral("arquivo.txt")}) << "no temporary file left";
    }
  }

  // The device a port name stands for is the printer itself.
  ::unlink(nome.constData());
  if (::mknod(nome.constData(), S_IFCHR | 0600, ::makedev(1, 3)) != 0) GTEST_SKIP() << "no right to make a device";
  const QByteArray antes = qgetenv("K7_PORT_LPT1");
  qputenv("K7_PORT_LPT1", nome);
  QString erro;
  EXPECT_TRUE(os::WriteRawJob(QStringLiteral("LPT1"), "trabalho", &erro)) << erro.toStdString();
  antes.isEmpty() ? qunsetenv("K7_PORT_LPT1") : qputenv("K7_PORT_LPT1", antes);
}

// ---------------------------------------------------------------------------
// In a child process (the test run again up to that point, as the death
// tests do), so the folders have fixed names under the root the program uses.

class ArquivoNaRaiz : public ::testing::Test {
protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    base = TestDatabase::OutputDir() + QStringLiteral("/arquivo_inteiro_") +
           QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    QDir(base).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(raiz() + QStringLiteral("/c/zorvek")));
    ASSERT_TRUE(QDir().mkpath(fora()));
    os::SetRoot(raiz());
  }
  void TearDown() override { os::SetRoot({}); }
  QString raiz() const { return base + QStringLiteral("/raiz"); }
  QString fora() const { return base + QStringLiteral("/fora"); }
  QString zorvek() const { return raiz() + QStringLiteral("/c/zorvek"); }
  QStringList Entradas(const QString& pasta) const {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
  QString base;
};

TEST_F(ArquivoNaRaiz, OQueUmaGravacaoMortaDeixouSaiNaProxima) {
  const QString alvo = zorvek() + QStringLiteral("/siscobra.txt");
  Grava(alvo, "anterior");
  EXPECT_EXIT(
      {
        os::WholeFile f(alvo);
        if (f.Open() && f.Write("pela metade")) ::_exit(9);
        ::_exit(1);
      },
      ::testing::ExitedWithCode(9), "");
  ASSERT_EQ(Entradas(zorvek()).size(), 2) << Entradas(zorvek()).join(' ').toStdString();
  EXPECT_EQ(Le(alvo), QByteArray("anterior"));

  // A writer of the same file still at work keeps its own; a folder or
  // another file's temporary is not this file's.
  ASSERT_TRUE(QDir().mkpath(zorvek() + QStringLiteral("/.siscobra.txt.novo.pasta1")));
  Grava(zorvek() + QStringLiteral("/.outro.txt.novo.abcdef"), "de outro arquivo");
  os::WholeFile vivo(alvo);
  ASSERT_TRUE(vivo.Open() && vivo.Write("do vivo"));
  ASSERT_TRUE(os::WriteWholeFile(alvo, "novo"));
  EXPECT_EQ(Le(alvo), QByteArray("novo"));
  EXPECT_EQ(Entradas(zorvek()).size(), 4) << "the killed writer's temporary gone, the live one's kept: "
                                          << Entradas(zorvek()).join(' ').toStdString();
  ASSERT_TRUE(vivo.Commit());
  EXPECT_EQ(Le(alvo), QByteArray("do vivo"));
  EXPECT_EQ(Entradas(zorvek()),
            (QStringList{QStringLiteral(".outro.txt.novo.abcdef"), QStringLiteral(".siscobra.txt.novo.pasta1"),
                         QStringLiteral("siscobra.txt")}));
}

// A link standing in place of one of the program's folders is refused with
// the folder named, and nothing lands where it points; the root itself may
// be reached through a link.
TEST_F(ArquivoNaRaiz, LinkNoLugarDeUmaPastaDoProgramaEhRecusado) {
  const struct {
    const char* caso;
    const char* link;   // under the root
    const char* arquivo;  // under the root
  } casos[] = {
      {"the output folder", "c/zorvek", "c/zorvek/siscobra.txt"},
      {"a folder above it", "c", "c/zorvek/siscobra.txt"},
      {"a folder the file would be in", "c/zorvek/Tidas", "c/zorvek/Tidas/Clientes.txt"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QDir(raiz()).removeRecursively();
    QDir(fora()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(fora() + QStringLiteral("/zorvek/Tidas")));
    const QString link = raiz() + QLatin1Char('/') + QLatin1String(c.link);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
    ASSERT_TRUE(QFile::link(fora(), link));
    const QString arquivo = raiz() + QLatin1Char('/') + QLatin1String(c.arquivo);
    for (const bool criaPasta : {false, true}) {
      QString erro;
      EXPECT_FALSE(criaPasta ? os::MakeFolderFor(arquivo, &erro) : os::WriteWholeFile(arquivo, "novo", &erro));
      EXPECT_TRUE(erro.contains(QStringLiteral("a pasta %1 é um link simbólico").arg(link))) << erro.toStdString();
    }
    EXPECT_EQ(Entradas(fora()), QStringList{QStringLiteral("zorvek")});
    EXPECT_EQ(Entradas(fora() + QStringLiteral("/zorvek")), QStringList{QStringLiteral("Tidas")});
    EXPECT_TRUE(Entradas(fora() + QStringLiteral("/zorvek/Tidas")).isEmpty());
  }

  QDir(raiz()).removeRecursively();
  ASSERT_TRUE(QFile::link(fora(), raiz()));
  EXPECT_TRUE(os::MakeFolderFor(zorvek() + QStringLiteral("/siscobra.txt")));
  EXPECT_TRUE(os::WriteWholeFile(zorvek() + QStringLiteral("/siscobra.txt"), "novo"));
  EXPECT_EQ(Le(fora() + QStringLiteral("/c/zorvek/siscobra.txt")), QByteArray("novo"));
}

// The writer of a file in place (reports, port files, error lists) and its
// removal open the folders as the whole-file writer does: a link in place of
// one of the program's folders is refused, naming it, and nothing is written
// or removed where it points. The program's folder counts as the root does
// when it lies apart from it: its own folders are never followed.
TEST_F(ArquivoNaRaiz, ArquivoNoLugarSegueAsMesmasPastas) {
  const QString programaFora = base + QStringLiteral("/programa");
  const struct {
    const char* caso;
    QString programa;  // the program's folder
    QString link;      // made a link to fora()
    QString arquivo;
  } casos[] = {
      {"a folder under the root", {}, zorvek(), zorvek() + QStringLiteral("/erros.txt")},
      {"the program's folder under the root", {}, raiz() + QStringLiteral("/programa"),
       raiz() + QStringLiteral("/programa/html/Relatorio.htm")},
      {"its report folder", {}, raiz() + QStringLiteral("/programa/html"),
       raiz() + QStringLiteral("/programa/html/Relatorio.htm")},
      {"the report folder of a program apart from the root", programaFora, programaFora + QStringLiteral("/html"),
       programaFora + QStringLiteral("/html/Relatorio.htm")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QDir(raiz()).removeRecursively();
    QDir(fora()).removeRecursively();
    QDir(programaFora).removeRecursively();
    os::SetProgramDir(c.programa);
    ASSERT_TRUE(QDir().mkpath(fora() + QStringLiteral("/html")));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(c.link).absolutePath()));
    ASSERT_TRUE(QFile::link(fora(), c.link));
    // What stands where the link leads, under the names the writers use.
    const QString alheio = fora() + c.arquivo.mid(c.link.size());
    Grava(alheio, "de outro");
    QString erro;
    EXPECT_FALSE(os::WriteOwnFile(c.arquivo, "novo", &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("a pasta %1 é um link simbólico").arg(c.link))) << erro.toStdString();
    EXPECT_FALSE(os::RemoveOwnFile(c.arquivo, &erro));
    os::RemoveOwnFiles(QFileInfo(c.arquivo).absolutePath(), [](const QString&) { return true; });
    EXPECT_EQ(Le(alheio), QByteArray("de outro"));
  }
  os::SetProgramDir({});

  // Through the folders as they are, the file is written and removed.
  QDir(raiz()).removeRecursively();
  const QString arquivo = raiz() + QStringLiteral("/programa/html/Relatorio.htm");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).absolutePath()));
  ASSERT_TRUE(os::WriteOwnFile(arquivo, "novo"));
  EXPECT_EQ(Le(arquivo), QByteArray("novo"));
  EXPECT_TRUE(os::RemoveOwnFile(arquivo));
  EXPECT_FALSE(QFileInfo::exists(arquivo));
  EXPECT_TRUE(os::RemoveOwnFile(arquivo)) << "a file not there is no failure";
}

// Why a write failed, in Portuguese with what to do, never the C library's
// words: a folder this account may not write (the child leaves the
// administrator's account), a file where the folder should be, a missing
// folder, the file-size limit (which would otherwise end the program); for
// the whole-file writer and the one that writes a file in place.
TEST_F(ArquivoNaRaiz, MotivoDaFalhaEmPortugues) {
  const QString somenteLeitura = zorvek() + QStringLiteral("/somente_leitura");
  ASSERT_TRUE(QDir().mkpath(somenteLeitura));
  ASSERT_EQ(::chmod(QFile::encodeName(somenteLeitura).constData(), 0555), 0);
  // Every folder on the way open to the other account.
  for (QString p = zorvek(); p.startsWith(TestDatabase::OutputDir()); p = QFileInfo(p).absolutePath())
    ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0755), 0);
  Grava(zorvek() + QStringLiteral("/arquivo"), "um arquivo");
  const struct {
    const char* caso;
    QString arquivo;
    std::function<void()> limita;
    QString motivo;
  } casos[] = {
      {"read-only folder", somenteLeitura + QStringLiteral("/siscobra.txt"),
       [] {
         if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
       },
       QStringLiteral("esta conta não tem permissão para gravar na pasta %1; peça a quem administra o computador a "
                      "permissão de gravação nela")
           .arg(somenteLeitura)},
      {"not a folder", zorvek() + QStringLiteral("/arquivo/siscobra.txt"), [] {},
       QStringLiteral("%1/arquivo não é uma pasta").arg(zorvek())},
      {"missing folder", zorvek() + QStringLiteral("/nao_ha/siscobra.txt"), [] {},
       QStringLiteral("a pasta %1/nao_ha não existe; crie a pasta").arg(zorvek())},
      {"file-size limit", zorvek() + QStringLiteral("/siscobra.txt"),
       [] {
         const rlimit limite{16, 16};
         if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(2);
       },
       QStringLiteral("o arquivo passou do tamanho máximo que o sistema permite a esta conta; peça a quem administra "
                      "o computador que aumente esse limite")},
  };
  // The whole-file writer, and the writer of a file in place (reports, error lists).
  const std::pair<const char*, bool (*)(const QString&, const QByteArray&, QString*)> escritores[] = {
      {"whole file", [](const QString& a, const QByteArray& b, QString* e) { return os::WriteWholeFile(a, b, e); }},
      {"own file", os::WriteOwnFile},
  };
  for (const auto& [escritor, grava] : escritores) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(escritor) + ", " + c.caso);
      EXPECT_EXIT(
          {
            c.limita();
            QString erro;
            if (grava(c.arquivo, QByteArray(4096, 'x'), &erro)) ::_exit(3);
            std::fprintf(stderr, "%s\n", erro.toUtf8().constData());
            ::_exit(erro.contains(c.motivo) ? 0 : 4);
          },
          ::testing::ExitedWithCode(0), "");
    }
    if (QLatin1String(escritor) == QLatin1String("whole file")) {
      EXPECT_EQ(Entradas(zorvek()), (QStringList{QStringLiteral("arquivo"), QStringLiteral("somente_leitura")}))
          << "no temporary file left by the limited write";
    }
  }
  EXPECT_TRUE(Entradas(somenteLeitura).isEmpty());
  ::chmod(QFile::encodeName(somenteLeitura).constData(), 0755);
}

}  // namespace
