// Every place the program reads a file, each met with a FIFO, a link to a
// FIFO and a link to an endless device (/dev/zero) at the name it reads. A
// blocking open or read held the program there for good, and a read without
// a bound grew it until it died; now each place goes on: an answer of the
// signing program that is no regular file is no answer yet, a picture that
// cannot be read is left out, a settings file is skipped or the start ends
// with the reason, a file the clerk chose is refused with a message, a kept
// installer is never run and is downloaded again.
//
// Every file is read through os::ReadWholeFile, which tells a watcher the
// place in the program (file and line) that asked. Each child reports the
// places that read what it planted, and the walk ends by finding every call
// of the reader in src/ and naming any it never met: a new read needs its
// place below. (The backup's finished copy is read through its folder, never
// by name, in upgrade/UnitBackup.cpp.)
//
// Each case runs in a child process (this program, run again for one test):
// once the child is ready to read it caps its memory and says so, and the
// parent gives the read a time limit from then on.
#include "HttpFixtureServer.h"
#include "ProcessoFilho.h"
#include "TestDatabase.h"
#include "login_fixture.h"
#include "catalogue/UnitDocumentos.h"
#include "config/FiscalFilial.h"
#include "config/UnitConfigSistema.h"
#include "ibx/Configuracao.h"
#include "purchasing/CertificadosNFe.h"
#include "purchasing/ConfiguracaoNFe.h"
#include "purchasing/NFeEntrada.h"
#include "purchasing/PastasAssinador.h"
#include "schema/ImportacaoTabelas.h"
#include "stock/UnitImportaDadosColetorDados.h"
#include "os/ReadFile.h"
#include "os/Shell.h"
#include "upgrade/Downloads.h"
#include "upgrade/UnitBackup.h"
#include "upgrade/UnitSuporteRemoto.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace leituras_do_programa {

constexpr char kLendo[] = "*** a leitura começa ***";
constexpr char kLidoEm[] = "*** lido em ";

// A place in the program, as "purchasing/PastasAssinador.cpp:28": the path
// below src/, whichever way the compiler was given it.
QString LugarNoFonte(const QString& arquivo, int linha) {
  QString caminho = QDir::cleanPath(QDir::fromNativeSeparators(arquivo));
  const qsizetype src = caminho.lastIndexOf(QStringLiteral("/src/"));
  if (src >= 0) caminho = caminho.mid(src + 5);
  else if (caminho.startsWith(QStringLiteral("src/"))) caminho = caminho.mid(4);
  return caminho + QLatin1Char(':') + QString::number(linha);
}

// What the child plants at the name a place reads, and what the program
// says stands there.
struct Estranho {
  QString Tipo, Base;
  mutable QStringList Plantados;  // absolute

  void Planta(const QString& alvo) const {
    Plantados << QFileInfo(alvo).absoluteFilePath();
    QDir().mkpath(QFileInfo(alvo).absolutePath());
    QFile::remove(alvo);
    const QByteArray nome = QFile::encodeName(alvo);
    if (Tipo == QLatin1String("fifo")) {
      ASSERT_EQ(::mkfifo(nome.constData(), 0600), 0) << alvo.toStdString();
    } else if (Tipo == QLatin1String("link_fifo")) {
      const QString canal = Base + QStringLiteral("/fora/canal");
      QDir().mkpath(QFileInfo(canal).absolutePath());
      ASSERT_EQ(::mkfifo(QFile::encodeName(canal).constData(), 0600), 0);
      ASSERT_TRUE(QFile::link(canal, alvo));
    } else {
      ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), alvo));
    }
  }
  QString Motivo() const {
    if (Tipo == QLatin1String("fifo")) return QStringLiteral("é um pipe nomeado (FIFO), e não um arquivo comum");
    if (Tipo == QLatin1String("link_fifo")) return QStringLiteral("é um link simbólico que leva a um pipe nomeado (FIFO)");
    return QStringLiteral("é um link simbólico que leva a um dispositivo (/dev/zero)");
  }
  QString Caminho(const QString& nome) const { return Base + QLatin1Char('/') + nome; }

  // Every read of a planted name is reported with the place that asked.
  void ContaLeituras() const {
    os::SetCallWatcher([this](const QString& caminho, const std::source_location& onde) {
      if (!Plantados.contains(QFileInfo(caminho).absoluteFilePath())) return;
      const QString lugar = LugarNoFonte(QString::fromUtf8(onde.file_name()), int(onde.line()));
      std::printf("%s%s\n", kLidoEm, lugar.toUtf8().constData());
      std::fflush(stdout);
    });
  }

  // Once the child is ready to read: the memory it may take from now on is
  // capped, and the parent starts the read's time limit.
  void Comeca() const {
    QFile statm(QStringLiteral("/proc/self/statm"));
    statm.open(QIODevice::ReadOnly);
    const qint64 paginas = statm.readAll().split(' ').value(0).toLongLong();
    rlimit r{};
    r.rlim_cur = r.rlim_max = static_cast<rlim_t>(paginas * ::sysconf(_SC_PAGESIZE) + 1024LL * 1024 * 1024);
    ::setrlimit(RLIMIT_AS, &r);
    std::printf("%s\n", kLendo);
    std::fflush(stdout);
  }
};

#define CONTEM(texto, parte) EXPECT_TRUE(QString(texto).contains(parte)) << QString(texto).toStdString()

// --- the signing program's answers

const QString kCnpj = QStringLiteral("12345678000195");
const QString kChave = QStringLiteral("35240312345678000195550010000000421123456780");
const QDate kData(2024, 3, 12);

TPastasAssinador Pastas(const Estranho& e) {
  TConfiguracaoNFe c;
  c.PastaAssinador = e.Caminho(QStringLiteral("uninfe"));
  DefineConfiguracaoNFe(c);
  TPastasAssinador p(kCnpj);
  QDir().mkpath(p.Base() + QStringLiteral("/Retorno"));
  return p;
}

void Escreve(const QString& caminho, const QByteArray& texto) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(texto);
}

// One look at the answers with `estado`, the odd file at `alvo`: still
// waiting, and the reason names what stands there.
void AguardaComMotivo(const Estranho& e, const TPastasAssinador& p, const QString& alvo, TEstadoAssinador estado,
                      const QString& inicio) {
  e.Planta(alvo);
  TAutorizacaoNFe a;
  e.Comeca();
  EXPECT_EQ(VerificaAssinador(p, kChave, kData, estado, &a), TDesfechoAssinador::Aguardando);
  CONTEM(estado.UltimoErro, inicio);
  CONTEM(estado.UltimoErro, e.Motivo());
}

void Lote(const Estranho& e) {
  const TPastasAssinador p = Pastas(e);
  AguardaComMotivo(e, p, p.Lote(kChave), {}, QStringLiteral("Erro UniNFE: o arquivo de lote "));
}

void Recibo(const Estranho& e) {
  const TPastasAssinador p = Pastas(e);
  TEstadoAssinador estado;
  estado.Lote = 123;
  AguardaComMotivo(e, p, p.Recibo(123), estado, QStringLiteral("Erro UniNFE: recibo do lote 123 incompleto ou ilegível: "));
}

TEstadoAssinador ComProtocolo() {
  TEstadoAssinador estado;
  estado.Lote = 123;
  estado.Protocolo = QStringLiteral("135240000000077");
  return estado;
}

void Assinada(const Estranho& e) {
  const TPastasAssinador p = Pastas(e);
  AguardaComMotivo(e, p, p.Assinada(kChave, kData), ComProtocolo(),
                   QStringLiteral("Erro UniNFE: Arquivo '-nfe.xml' incompleto ou ilegível: "));
}

void Autorizada(const Estranho& e) {
  const TPastasAssinador p = Pastas(e);
  Escreve(p.Assinada(kChave, kData), "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" +
                                         kChave.toLatin1() + "\" versao=\"4.00\">assinada</infNFe></NFe>");
  AguardaComMotivo(e, p, p.Autorizada(kChave, kData), ComProtocolo(),
                   QStringLiteral("Erro UniNFE: Arquivo '-procNFe.xml' incompleto ou ilegível: "));
}

// Only its mark is looked for: something else at its name rejects nothing.
void Rejeicao(const Estranho& e) {
  const TPastasAssinador p = Pastas(e);
  e.Planta(p.Erro(kChave));
  TEstadoAssinador estado;
  TAutorizacaoNFe a;
  e.Comeca();
  EXPECT_EQ(VerificaAssinador(p, kChave, kData, estado, &a), TDesfechoAssinador::Aguardando);
}

// The answer appears while the request waits, as the signing program makes it.
void Certificados(const Estranho& e) {
  DefineAssinadorNFe(TAssinadorNFe{e.Caminho(QStringLiteral("uninfe/Geral")), 1});
  QTimer::singleShot(0, [&e] { e.Planta(ArquivoRetornoCertificados()); });
  e.Comeca();
  const TConsultaCertificados r = ConsultaCertificados();
  EXPECT_EQ(r.Situacao, TSituacaoConsulta::RetornoInvalido);
  CONTEM(r.Erro, e.Motivo());
}

// --- files read as they stand

void Compra(const Estranho& e) {
  const QString alvo = e.Caminho(QStringLiteral("compra.xml"));
  e.Planta(alvo);
  e.Comeca();
  try {
    LeNFeEntrada(alvo);
    ADD_FAILURE() << "read";
  } catch (const ENFeEntrada& x) {
    CONTEM(x.Message, QStringLiteral("Não foi possível abrir o arquivo ") + alvo + QStringLiteral(": ") + e.Motivo());
  }
}

void Tabela(const Estranho& e) {
  const QString alvo = e.Caminho(QStringLiteral("tabncm.txt"));
  e.Planta(alvo);
  e.Comeca();
  try {
    LeLinhasArquivo(alvo);
    ADD_FAILURE() << "read";
  } catch (const Exception& x) {
    CONTEM(x.Message, e.Motivo());
  }
}

// The database settings: the one planted is skipped as a missing one is.
void ConfiguracaoBanco(const Estranho& e, const char* planta, const char* outra) {
  const QString alvo = e.Caminho(QStringLiteral("banco.conf"));
  e.Planta(alvo);
  qputenv(planta, QFile::encodeName(alvo));
  qputenv(outra, QFile::encodeName(e.Caminho(QStringLiteral("nada.conf"))));
  e.Comeca();
  EXPECT_EQ(ValorConfiguracao(QStringLiteral("K7_LEITURA_DE_TESTE")), QString());
}
void BancoDaMaquina(const Estranho& e) { ConfiguracaoBanco(e, "K7_SERVER_SETTINGS", "K7_SETTINGS"); }
void BancoDaConta(const Estranho& e) { ConfiguracaoBanco(e, "K7_SETTINGS", "K7_SERVER_SETTINGS"); }

void ConfiguracoesNFe(const Estranho& e) {
  const QString alvo = e.Caminho(QStringLiteral("banco.conf"));
  e.Planta(alvo);
  qputenv("K7_SETTINGS", QFile::encodeName(alvo));
  qunsetenv("K7_UNINFE_PASTA");
  DefineConfiguracaoNFe(std::nullopt);
  e.Comeca();
  EXPECT_EQ(ConfiguracaoNFe().PastaAssinador, QString());
}

// The station's settings at start: the start ends, saying why.
void ArquivoDaEstacao(const Estranho& e) {
  AmbienteSessao a;
  e.Planta(QDir::current().filePath(QStringLiteral("K7.ini")));
  a.Bib()->ArquivoIni = QStringLiteral(".\\K7.ini");
  a.dialogos.Answer(IDOK);
  e.Comeca();
  try {
    a.Bib()->LeArquivoIni();
    ADD_FAILURE() << "the start went on";
  } catch (const EAbort&) {
  }
  ASSERT_EQ(a.dialogos.Boxes().size(), 1u);
  CONTEM(a.dialogos.Boxes()[0].text, QStringLiteral("Não foi possível ler o arquivo de configuração "));
  CONTEM(a.dialogos.Boxes()[0].text, e.Motivo());
  EXPECT_TRUE(Application->Terminated());
}

// The backup looks in the station's settings for its tool: none found there.
void ArquivoDaEstacaoNoBackup(const Estranho& e) {
  AmbienteSessao a;
  const QString alvo = e.Caminho(QStringLiteral("K7.ini"));
  e.Planta(alvo);
  a.Bib()->ArquivoIni = alvo;
  e.Comeca();
  EXPECT_EQ(CaminhoGbak(), QStringLiteral("/usr/bin/gbak"));
}

// --- the main window's pictures: left out, the set-up goes on

void Imagem(const Estranho& e, bool logo) {
  AmbienteLogin l;
  const QString alvo = logo ? e.Caminho(QStringLiteral("logo.jpg")) : TFormMenuRetaguarda::ArquivoImagemBaixada();
  e.Planta(alvo);
  FormBib->Logo = logo ? alvo : QStringLiteral("nao-existe.jpg");
  TFormMenuRetaguarda* m = l.CriaJanela();
  e.Comeca();
  m->PreparaJanelaPrincipal();
  EXPECT_TRUE(m->Image2->Picture()->Empty());
  EXPECT_TRUE(m->Image3->Picture()->Empty());
  EXPECT_TRUE(m->MenuConfigurado);
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
}
void ImagemDoDia(const Estranho& e) { Imagem(e, false); }
void Logo(const Estranho& e) { Imagem(e, true); }

// --- files the clerk chooses: refused with a message, the window ready

void Coletor(const Estranho& e) {
  AmbienteLogin l;
  const QString alvo = e.Caminho(QStringLiteral("coletor.txt"));
  e.Planta(alvo);
  auto* f = NewForm<TFormImportaDadosColetorDados>(Application);
  ShowAndActivate(f);
  Redigita(f->EditFilial, QStringLiteral("1"));
  Redigita(f->EditFileName, alvo);
  l.a.dialogos.Answer(IDOK);
  e.Comeca();
  ClicaBotao(f->BitBtnImporta);
  ASSERT_EQ(l.a.dialogos.Boxes().size(), 1u);
  CONTEM(l.a.dialogos.Boxes()[0].text, QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(alvo, e.Motivo()));
  EXPECT_TRUE(f->BitBtnImporta->Enabled());
}

void CertificadoDaFilial(const Estranho& e) {
  AmbienteLogin l;
  const QString alvo = e.Caminho(QStringLiteral("loja.pfx"));
  e.Planta(alvo);
  FormBib->Sigla = QStringLiteral("MARIA");
  auto* f = NewForm<TFormConfigSistema>(Application);
  ShowAndActivate(f);
  MostraAbaDe(f->TabSheetFiliais);
  ASSERT_TRUE(f->IBDataSetFiliais->Locate(QStringLiteral("CODIGO"), 1));
  MostraAbaDe(f->Fiscal->BitBtnSelecionaArquivoCertificado);
  l.a.dialogos.ChooseFileName(alvo).Answer(IDOK);
  e.Comeca();
  ClicaBotao(f->Fiscal->BitBtnSelecionaArquivoCertificado);
  ASSERT_FALSE(l.a.dialogos.Texts().isEmpty());
  CONTEM(l.a.dialogos.Texts().back(), QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(alvo, e.Motivo()));
  EXPECT_EQ(f->Fiscal->EditCertNomArq->Text(), QString());
}

void Documento(const Estranho& e) {
  AmbienteLogin l;
  const QString alvo = e.Caminho(QStringLiteral("contrato.pdf"));
  e.Planta(alvo);
  FormBib->Sigla = QStringLiteral("TST");
  TFormDocumentos* d = AbreDocumentos(Application, QStringLiteral("MERCAD"), QStringLiteral("9001"),
                                      QStringLiteral("Fotos/Arquivos de Mercadorias"), QStringLiteral("Mercadoria"));
  l.a.dialogos.ChooseFileName(alvo).Answer(IDOK);
  e.Comeca();
  ClicaBotao(d->BitBtnNovoDoc);
  ASSERT_FALSE(l.a.dialogos.Texts().isEmpty()) << "refused without a word";
  CONTEM(l.a.dialogos.Texts().back(), QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(alvo, e.Motivo()));
}

// --- a program kept to be run: never run, downloaded again

void SuporteRemoto(const Estranho& e) {
  AmbienteLogin l;
  const QByteArray programa = "acesso remoto";
  HttpFixtureServer servidor;
  servidor.Serve(QStringLiteral("/AnyDesk8.exe"), programa);
  DefineEnderecoServidorDownload(servidor.BaseUrl());
  qputenv("K7_SHA256_ANYDESK8_EXE", QCryptographicHash::hash(programa, QCryptographicHash::Sha256).toHex());
  QByteArrayList iniciados;
  os::SetLauncher([&](const QString& copia, const QStringList&, const QString&) {
    QFile f(copia);
    iniciados << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>"));
    return true;
  });
  const QString alvo = ArquivoZorvek(QStringLiteral("AnyDesk8.exe"));
  e.Planta(alvo);
  auto* f = NewForm<TFormSuporteRemoto>(Application);
  ShowAndActivate(f);
  l.a.dialogos.Answer(IDOK);
  e.Comeca();
  ClicaBotao(f->BitBtn1);
  os::SetLauncher(nullptr);
  ASSERT_EQ(l.a.dialogos.Boxes().size(), 1u);
  // Where it stands, no link followed: a link is refused as one.
  CONTEM(l.a.dialogos.Boxes()[0].text,
         QStringLiteral(" guardado não pode ser usado: ") +
             (e.Tipo == QLatin1String("fifo") ? e.Motivo() : QStringLiteral("é um link simbólico (que leva a ")));
  EXPECT_EQ(iniciados, QByteArrayList{programa});
}

struct Lugar {
  const char* Nome;
  void (*Le)(const Estranho&);
};

const Lugar kLugares[] = {
    {"lote do assinador", Lote},
    {"recibo do lote", Recibo},
    {"NF-e assinada", Assinada},
    {"NF-e autorizada", Autorizada},
    {"rejeição do assinador", Rejeicao},
    {"resposta dos certificados", Certificados},
    {"arquivo de compra", Compra},
    {"imagem do dia", ImagemDoDia},
    {"logo da estação", Logo},
    {"arquivo da estação", ArquivoDaEstacao},
    {"arquivo da estação no backup", ArquivoDaEstacaoNoBackup},
    {"configurações do banco da máquina", BancoDaMaquina},
    {"configurações do banco da conta", BancoDaConta},
    {"configurações de NF-e", ConfiguracoesNFe},
    {"tabela baixada", Tabela},
    {"arquivo do coletor", Coletor},
    {"certificado da filial", CertificadoDaFilial},
    {"documento novo", Documento},
    {"programa de suporte remoto guardado", SuporteRemoto},
};

// Every call of the reader in src/, as LugarNoFonte names it (the reader's
// own file left out).
std::set<QString> ChamadasDoLeitor() {
  const QString src = TestDatabase::SourceDir() + QStringLiteral("/src");
  static const QRegularExpression chamada(QStringLiteral("\\bReadWholeFile\\s*\\("));
  std::set<QString> lugares;
  QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString arquivo = it.next();
    if (QFileInfo(arquivo).completeBaseName() == QLatin1String("ReadFile")) continue;
    const os::FileRead lido = os::ReadWholeFile(arquivo, 4 * 1024 * 1024);
    EXPECT_TRUE(lido.Ok()) << arquivo.toStdString() << ": " << lido.Reason.toStdString();
    const QString texto = QString::fromUtf8(lido.Data);
    for (auto m = chamada.globalMatch(texto); m.hasNext();) {
      const qsizetype inicio = m.next().capturedStart();
      const qsizetype linha = texto.lastIndexOf(QLatin1Char('\n'), inicio) + 1;
      if (texto.mid(linha, inicio - linha).contains(QStringLiteral("//"))) continue;  // a comment
      lugares.insert(LugarNoFonte(arquivo, int(texto.left(inicio).count(QLatin1Char('\n')) + 1)));
    }
  }
  return lugares;
}

TEST(LeiturasFilho, Le) {
  const QString lugar = OrdemDoFilho("K7_FILHO_LUGAR");
  if (lugar.isEmpty()) GTEST_SKIP() << "só como processo filho";
  const Estranho e{OrdemDoFilho("K7_FILHO_TIPO"), OrdemDoFilho("K7_FILHO_BASE"), {}};
  for (const Lugar& l : kLugares) {
    if (lugar != QString::fromUtf8(l.Nome)) continue;
    e.ContaLeituras();
    l.Le(e);
    os::SetCallWatcher({});
    return;
  }
  FAIL() << "no such place: " << lugar.toStdString();
}

TEST(Leituras, NenhumaLeituraPrendeOProgramaNemLeSemFim) {
  std::set<QString> encontradas;
  for (const Lugar& l : kLugares) {
    for (const char* tipo : {"fifo", "link_fifo", "link_zero"}) {
      SCOPED_TRACE(std::string(l.Nome) + ", " + tipo);
      QTemporaryDir base;
      QProcessEnvironment ordens;
      ordens.insert(QStringLiteral("K7_FILHO_LUGAR"), QString::fromUtf8(l.Nome));
      ordens.insert(QStringLiteral("K7_FILHO_TIPO"), QString::fromLatin1(tipo));
      ordens.insert(QStringLiteral("K7_FILHO_BASE"), base.path());
      ordens.insert(QStringLiteral("GTEST_TOTAL_SHARDS"), QStringLiteral("1"));
      ordens.insert(QStringLiteral("GTEST_SHARD_INDEX"), QStringLiteral("0"));
      const std::unique_ptr<QProcess> filho = IniciaFilho(QStringLiteral("LeiturasFilho.Le"), ordens);
      // The start-up (a database copied, a session) may take long on a busy
      // machine; the read itself may not.
      QByteArray saida;
      QElapsedTimer inicio;
      inicio.start();
      while (!saida.contains(kLendo) && filho->state() != QProcess::NotRunning && inicio.elapsed() < 300000) {
        filho->waitForReadyRead(500);
        saida += filho->readAll();
      }
      const bool terminou = filho->state() == QProcess::NotRunning || filho->waitForFinished(15000);
      if (!terminou) {
        filho->kill();
        filho->waitForFinished(5000);
      }
      saida += filho->readAll();
      EXPECT_TRUE(saida.contains(kLendo)) << saida.toStdString();
      EXPECT_TRUE(terminou) << "the read held the program";
      EXPECT_EQ(filho->exitStatus(), QProcess::NormalExit) << saida.toStdString();
      EXPECT_EQ(filho->exitCode(), 0) << saida.toStdString();
      EXPECT_TRUE(saida.contains("[  PASSED  ] 1 test.")) << saida.toStdString();
      for (const QByteArray& linha : saida.split('\n'))
        if (linha.startsWith(kLidoEm)) encontradas.insert(QString::fromUtf8(linha.mid(int(std::strlen(kLidoEm)))));
    }
  }
  const std::set<QString> chamadas = ChamadasDoLeitor();
  EXPECT_FALSE(chamadas.empty()) << "no call of the reader found under " << TestDatabase::SourceDir().toStdString();
  for (const QString& chamada : chamadas)
    EXPECT_TRUE(encontradas.count(chamada)) << "a read no place of the walk meets: " << chamada.toStdString();
}

#undef CONTEM

}  // namespace leituras_do_programa
