// The one reader of files: a regular file (or a link to one, unless links
// are refused) is read whole within its bound; whatever else stands at the name is refused at once, in
// Portuguese, without being waited on or read without end.
#include "os/ReadFile.h"
#include "QStringPrinter.h"
#include "SemEsperarFifo.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace leitura_de_arquivos {

// Creates or truncates the file at the path and writes the bytes as given.
void Grava(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Each test gets its own fresh temporary folder, removed with the fixture; Caminho builds every
// name inside it.
class Leitura : public ::testing::Test {
protected:
  QString Caminho(const QString& nome) const { return dir.filePath(nome); }
  QTemporaryDir dir;
};

TEST_F(Leitura, SoUmArquivoComumELido) {
  // One bound for every read below: "no_limite" holds exactly 1024 bytes and is read, while
  // "grande" holds 2048 and is refused, its reason giving 2 KB against 1 KB.
  constexpr qint64 limite = 1024;
  Grava(Caminho("comum"), "conteúdo");
  Grava(Caminho("no_limite"), QByteArray(limite, 'x'));
  Grava(Caminho("grande"), QByteArray(2 * limite, 'x'));
  ASSERT_TRUE(QDir().mkpath(Caminho("pasta")));
  // Two FIFOs: "fifo" never gets a writer, "fifo_aberto" gets one below. Reading either must not
  // wait.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Caminho("fifo")).constData(), 0600), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(Caminho("fifo_aberto")).constData(), 0600), 0);
  // Absolute targets such as /dev/zero are linked as given, and relative ones are first placed
  // inside the temporary folder. "link_quebrado" points at "nada", which is never created.
  for (const auto& [link, alvo] : {std::pair{"link_comum", "comum"}, {"link_fifo", "fifo"}, {"link_zero", "/dev/zero"},
                                   {"link_quebrado", "nada"}, {"link_pasta", "pasta"}})
    ASSERT_TRUE(QFile::link(QString::fromUtf8(alvo).startsWith('/') ? QString::fromUtf8(alvo) : Caminho(alvo), Caminho(link)));
  {
    // Binding a Unix-domain address creates a socket entry at the path, and the name stays on disk
    // after the descriptor is closed, which gives the "soquete" case. The zeroed sun_path keeps
    // its last byte as the terminator.
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    const QByteArray nome = QFile::encodeName(Caminho("soquete"));
    std::strncpy(endereco.sun_path, nome.constData(), sizeof endereco.sun_path - 1);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco), 0);
    ::close(s);
  }
  // A writer that holds the FIFO open and never writes: a blocking read
  // would wait on it for good.
  const int escritor = ::open(QFile::encodeName(Caminho("fifo_aberto")).constData(), O_RDWR | O_NONBLOCK);
  // It stays open until every case has run, so "fifo_aberto" has a writer during its read.
  ASSERT_GE(escritor, 0);

  // This suffix is shared by each NotAFile reason that meets a non-regular file. naoSegue takes
  // the link's target through %1.
  const QString soComum = QStringLiteral("; o programa só lê arquivos comuns");
  const QString naoSegue = QStringLiteral(
      "é um link simbólico (que leva a %1), e um arquivo destes só é lido onde está, nunca através de um link");
  // One row per read: the name in the folder, the expected outcome, reason and data. link defaults
  // to Follow, so only the rows that set Refuse read without following links. Missing and refused
  // rows expect empty data.
  const struct {
    const char* nome;
    os::ReadOutcome resultado;
    QString motivo;
    QByteArray dados;
    os::LinkAtName link = os::LinkAtName::Follow;
  } casos[] = {
      {"comum", os::ReadOutcome::Read, {}, "conteúdo"},
      {"link_comum", os::ReadOutcome::Read, {}, "conteúdo"},
      {"no_limite", os::ReadOutcome::Read, {}, QByteArray(limite, 'x')},
      {"nada", os::ReadOutcome::Missing, "arquivo não encontrado", {}},
      {"link_quebrado", os::ReadOutcome::Missing, "arquivo não encontrado", {}},
      {"pasta", os::ReadOutcome::NotAFile, "é uma pasta, e não um arquivo comum" + soComum, {}},
      {"link_pasta", os::ReadOutcome::NotAFile,
       QStringLiteral("é um link simbólico que leva a uma pasta (%1), e não a um arquivo comum").arg(Caminho("pasta")) + soComum, {}},
      {"fifo", os::ReadOutcome::NotAFile, "é um pipe nomeado (FIFO), e não um arquivo comum" + soComum, {}},
      {"fifo_aberto", os::ReadOutcome::NotAFile, "é um pipe nomeado (FIFO), e não um arquivo comum" + soComum, {}},
      {"link_fifo", os::ReadOutcome::NotAFile,
       QStringLiteral("é um link simbólico que leva a um pipe nomeado (FIFO) (%1), e não a um arquivo comum")
               .arg(Caminho("fifo")) + soComum, {}},
      {"link_zero", os::ReadOutcome::NotAFile,
       "é um link simbólico que leva a um dispositivo (/dev/zero), e não a um arquivo comum" + soComum, {}},
      {"soquete", os::ReadOutcome::NotAFile, "é um soquete, e não um arquivo comum" + soComum, {}},
      {"grande", os::ReadOutcome::TooLarge, "o arquivo tem 2 KB, e o programa lê no máximo 1 KB de um arquivo destes", {}},
      // A program kept to be run is read where it stands: a link is refused
      // whatever it leads to, a file is read as before.
      {"comum", os::ReadOutcome::Read, {}, "conteúdo", os::LinkAtName::Refuse},
      {"link_comum", os::ReadOutcome::NotAFile, naoSegue.arg(Caminho("comum")), {}, os::LinkAtName::Refuse},
      {"link_zero", os::ReadOutcome::NotAFile, naoSegue.arg("/dev/zero"), {}, os::LinkAtName::Refuse},
      {"link_quebrado", os::ReadOutcome::NotAFile, naoSegue.arg(Caminho("nada")), {}, os::LinkAtName::Refuse},
      {"fifo", os::ReadOutcome::NotAFile, "é um pipe nomeado (FIFO), e não um arquivo comum" + soComum, {},
       os::LinkAtName::Refuse},
      {"grande", os::ReadOutcome::TooLarge, "o arquivo tem 2 KB, e o programa lê no máximo 1 KB de um arquivo destes", {},
       os::LinkAtName::Refuse},
  };
  for (const auto& c : casos) {
    // The trace marks the Refuse pass, since several names appear in both passes.
    SCOPED_TRACE(std::string(c.nome) + (c.link == os::LinkAtName::Refuse ? ", no link followed" : ""));
    os::FileRead lido;
    // Each read runs through SemEsperarPeloFifo, and a false result fails the row with the message
    // below. lido is default-built and filled by the lambda, so its fields are still checked
    // afterwards.
    EXPECT_TRUE(SemEsperarPeloFifo(Caminho(c.nome), [&] { lido = os::ReadWholeFile(Caminho(c.nome), limite, c.link); }))
        << "the read waited on the FIFO";
    EXPECT_EQ(lido.Outcome, c.resultado);
    EXPECT_EQ(lido.Reason, c.motivo);
    EXPECT_EQ(lido.Data, c.dados);
  }
  ::close(escritor);
}

// A file that grows past the bound while it is read is refused when it does:
// no more than the bound is ever held.
TEST_F(Leitura, ArquivoQueCresceDuranteALeituraERecusado) {
  const QString arquivo = Caminho("crescendo");
  Grava(arquivo, QByteArray(1000, 'a'));
  // The watcher is handed the path just opened and appends 200 KB to it. A file that starts at
  // 1000 bytes, under the 100 KB bound, passes the bound during the read.
  os::SetReadWatcher([&](const QString& aberto) {
    QFile f(aberto);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(200 * 1024, 'b'));
  });
  const os::FileRead lido = os::ReadWholeFile(arquivo, 100 * 1024);
  // It is cleared right after the read so that no later read in the run triggers it.
  os::SetReadWatcher({});
  EXPECT_EQ(lido.Outcome, os::ReadOutcome::TooLarge);
  // Size -1 and empty Data: once the bound is passed, nothing read is returned.
  EXPECT_EQ(lido.Size, -1);
  EXPECT_EQ(lido.Reason, "o arquivo passou de 100 KB enquanto era lido, e o programa lê no máximo 100 KB de um arquivo destes");
  EXPECT_TRUE(lido.Data.isEmpty());
}

TEST_F(Leitura, SemPermissaoDizOQuePedir) {
  // Root is not stopped by mode bits, so mode 0 would not block the read.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  const QString arquivo = Caminho("fechado");
  Grava(arquivo, "segredo");
  // Mode 0 removes every permission, the owner's read bit included.
  ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), 0), 0);
  const os::FileRead lido = os::ReadWholeFile(arquivo, 1024);
  EXPECT_EQ(lido.Outcome, os::ReadOutcome::Failed);
  EXPECT_EQ(lido.Reason, "esta conta não tem permissão para ler o arquivo; peça a quem administra o computador a "
                         "permissão de leitura");
}

TEST(TamanhoDeArquivo, ComoOBalconistaLe) {
  const std::pair<qint64, const char*> casos[] = {
      {512, "512 bytes"}, {1024, "1 KB"}, {1536, "2 KB"}, {5 * 1024 * 1024, "5 MB"}, {5 * 1024 * 1024 + 512 * 1024, "5,5 MB"}};
  // 1024 bytes shows as "1 KB", and 1536 bytes (1,5 KB) shows as "2 KB". Yet 5767168 bytes keeps
  // its decimal as "5,5 MB", written with a comma.
  for (const auto& [bytes, texto] : casos) EXPECT_EQ(os::SizeText(bytes), QString::fromUtf8(texto)) << bytes;
}

}  // namespace leitura_de_arquivos
