// The report writer: report and export files in Windows-1252 with CR LF, the
// fixed style sheet and footer of every HTML report, and how a finished
// report is shown.
#include "ibx/IBQuery.h"
#include "os/Paths.h"
#include "os/Shell.h"
#include "os/WholeFile.h"
#include "rtl/Win1252.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Forms.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

struct TArquivo::Estado {
  int fd = -1;
  QString caminho;
  // Lines are gathered and written in blocks, not one write per line.
  QByteArray bloco;
  ~Estado() {
    if (fd >= 0) ::close(fd);
  }
};

bool TArquivo::Aberto() const { return estado_ && estado_->fd >= 0; }

QString TArquivo::Caminho() const { return estado_ ? estado_->caminho : QString(); }

QString PastaRelatorios() {
  QString pasta = os::ReportDir();
  if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
  return pasta;
}

namespace {
// "a pasta ... não existe; ..." as the sentence of a message box.
QString Frase(const QString& motivo) {
  if (motivo.isEmpty()) return motivo;
  return motivo.left(1).toUpper() + motivo.mid(1) + (motivo.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}
}  // namespace

// Deletes and creates the file; on failure announces `mensagem` with the
// file and the reason, and ends the operation silently.
TArquivo AbreArquivoNovo(const QString& caminho, const QString& mensagem) {
  // A file that is not there is no error here; a link planted at the name
  // goes as a name (one planted again meanwhile is refused below).
  os::RemoveOwnFile(caminho);
  auto estado = std::make_shared<TArquivo::Estado>();
  estado->caminho = caminho;
  QString motivo;
  estado->fd = os::OpenOwnFileForWriting(caminho, &motivo);
  if (estado->fd < 0) {
    Mensagem(mensagem + QStringLiteral("\n\n") + QDir::toNativeSeparators(caminho) + QStringLiteral("\n") + Frase(motivo), 16);
    Abort();
  }
  return TArquivo(std::move(estado));
}

namespace {
// Writes the gathered lines; raises with the reason, in Portuguese, when the
// disk refuses them.
void gravaBloco(TArquivo::Estado& e) {
  if (const int erro = os::WriteAll(e.fd, e.bloco)) {
    e.bloco.clear();
    throw Exception(QStringLiteral("Erro na gravação do arquivo ") + QDir::toNativeSeparators(e.caminho) +
                    QStringLiteral(": ") + Frase(os::FileErrorReason(erro)));
  }
  e.bloco.resize(0);  // keeps the block's room for the next lines
}

void fecha(TArquivo::Estado& e) {
  if (e.fd >= 0) ::close(e.fd);
  e.fd = -1;
}

constexpr qsizetype kBloco = 64 * 1024;
}  // namespace

void FechaTArquivo(const TArquivo& arquivo) {
  if (!arquivo.Aberto()) return;
  TArquivo::Estado& e = *arquivo.estado_;
  try {
    gravaBloco(e);
  } catch (...) {
    // A cut file never passes for a finished one.
    DescartaArquivo(arquivo);
    throw;
  }
  fecha(e);
}

void DescartaArquivo(const TArquivo& arquivo) {
  if (!arquivo.Aberto()) return;
  fecha(*arquivo.estado_);
  os::RemoveOwnFile(arquivo.estado_->caminho);
}

void EscreveLinha(const TArquivo& arquivo, const QString& texto) {
  if (!arquivo.Aberto()) return;
  TArquivo::Estado& e = *arquivo.estado_;
  e.bloco += win1252::encode(texto);
  e.bloco.append("\r\n", 2);
  if (e.bloco.size() >= kBloco) gravaBloco(e);
}

// ---------------------------------------------------------------------------
// HTML reports

TArquivo CriaRelatorioHtml(const QString& nome) {
  TArquivo arquivo =
      AbreArquivoNovo(PastaRelatorios() + nome + QStringLiteral(".htm"), QStringLiteral("Erro na criação do relatório HTML!"));
  EscreveLinha(arquivo, QStringLiteral("<STYLE TYPE=\"text/css\">"));
  EscreveLinha(arquivo, QStringLiteral("<!--"));
  return arquivo;
}

namespace {

// Rules of the tables whose borders are white lines: the common properties
// around the rule's own.
void escreveRegra(const TArquivo& a, const char* seletor, std::initializer_list<const char*> propriedades) {
  EscreveLinha(a, QString::fromLatin1(seletor));
  EscreveLinha(a, QStringLiteral("{"));
  for (const char* p : propriedades) EscreveLinha(a, QString::fromLatin1(p));
  EscreveLinha(a, QStringLiteral("}"));
}

// A bordered rule: font lines, then the white side borders, the top or bottom
// colour when there is one, collapse, style, width of the border, width.
void escreveRegraBorda(const TArquivo& a, const char* seletor, std::initializer_list<const char*> fonte,
                       const char* bordaTopoOuBase, const char* larguraBorda) {
  EscreveLinha(a, QString::fromLatin1(seletor));
  EscreveLinha(a, QStringLiteral("{"));
  for (const char* p : fonte) EscreveLinha(a, QString::fromLatin1(p));
  EscreveLinha(a, QStringLiteral("border-right-color:#FFFFFF;"));
  EscreveLinha(a, QStringLiteral("border-left-color:#FFFFFF;"));
  if (bordaTopoOuBase) EscreveLinha(a, QString::fromLatin1(bordaTopoOuBase));
  EscreveLinha(a, QStringLiteral("border-collapse:collapse;"));
  EscreveLinha(a, QStringLiteral("border-style:solid;"));
  EscreveLinha(a, QString::fromLatin1(larguraBorda));
  EscreveLinha(a, QStringLiteral("width:100%;"));
  EscreveLinha(a, QStringLiteral("}"));
}

}  // namespace

void EscreveEstilosHtml(const TArquivo& a) {
  const char* base = "border-bottom-color:#FFFFFF;";
  const char* topo = "border-top-color:#FFFFFF;";
  const char* b1 = "border-width:1;";
  const char* b0 = "border-width:0;";
  std::initializer_list<const char*> f14 = {"font-family:sans-serif;", "font-size:14px;", "font-weight:bold;"};
  std::initializer_list<const char*> f11 = {"font-family:sans-serif;", "font-size:11px;", "font-weight:bold;"};
  std::initializer_list<const char*> f10 = {"font-family:verdana;", "font-size:10px;"};

  escreveRegra(a, ".p1", {"color:white;"});
  escreveRegraBorda(a, ".p2a", f14, base, b1);
  escreveRegraBorda(a, ".p2b", f14, topo, b1);
  escreveRegraBorda(a, ".p2c", f14, nullptr, b1);
  escreveRegraBorda(a, ".p11a", f11, base, b1);
  escreveRegraBorda(a, ".p11b", f11, topo, b1);
  escreveRegraBorda(a, ".p11c", f11, nullptr, b1);
  escreveRegraBorda(a, ".p11x", f11, nullptr, b0);
  escreveRegraBorda(a, ".p11x2", {"font-family:sans-serif;", "font-size:11px;"}, nullptr, b0);
  escreveRegraBorda(a, ".p11x3", {"font-family: monospace;", "font-size:11px;", "font-weight:bold;"}, nullptr, b0);
  escreveRegraBorda(a, ".p10a", f10, base, b1);
  escreveRegraBorda(a, ".p10b", f10, topo, b1);
  escreveRegraBorda(a, ".p10c", f10, nullptr, b1);
  escreveRegraBorda(a, ".p10x", f10, nullptr, b0);
  escreveRegra(a, "td.p3", {"padding-left:3;", "padding-right:3;", "text-align:right;"});
  escreveRegra(a, "td.p3c", {"padding-left:3;", "padding-right:3;", "text-align:center;"});
  escreveRegra(a, "td.p3l", {"padding-left:3;", "padding-right:3;", "text-align:left;"});
  escreveRegra(a, "td.p3x", {"padding-left:3;", "padding-right:3;", "text-align:right;", "font-size:10px;"});
  escreveRegra(a, "td.p3cx", {"padding-left:3;", "padding-right:3;", "text-align:center;", "font-size:10px;"});
  escreveRegra(a, "td.p3lx", {"padding-left:3;", "padding-right:3;", "text-align:left;", "font-size:10px;"});
  escreveRegra(a, "td.p4", {"padding-left:5;", "padding-right:5;", "font-family:sans-serif;", "color:#333333;",
                            "font-size:12px;", "font-weight:bold;"});
  escreveRegra(a, "td.p5", {"padding-left:5;", "padding-right:5;", "font-family:sans-serif;", "font-size:16px;",
                            "font-weight:bold;"});
  escreveRegra(a, "td.p6", {"padding-left:5;", "padding-right:5;", "font-family:sans-serif;", "font-size:18px;",
                            "font-weight:bold;"});
  EscreveLinha(a, QStringLiteral("H3 { font-size:10pt; page-break-after: always }"));
  EscreveLinha(a, QStringLiteral("-->"));
  EscreveLinha(a, QStringLiteral("</STYLE>"));
}

namespace {
QString sessaoTexto(const std::function<QString()>& f) { return f ? f() : QString(); }

QString linhaRodape() {
  const TSessaoHelpers& s = SessaoHelpers();
  return QStringLiteral("<tr><td class=p4><font size=-3>Gerado por K7 v.") + sessaoTexto(s.VersaoPrograma) +
         QStringLiteral(" em ") + sessaoTexto(s.DataSistema);
}
}  // namespace

void EscreveRodapeHtml(const TArquivo& arquivo) { EscreveLinha(arquivo, linhaRodape()); }

void EscreveRodapeHtmlHora(const TArquivo& arquivo) {
  const TSessaoHelpers& s = SessaoHelpers();
  TIBQuery* q = s.QueryTrabalho ? s.QueryTrabalho() : nullptr;
  if (!q) throw Exception(QStringLiteral("Hora do servidor indisponível: sessão não iniciada."));
  q->Close();
  q->SQL()->Clear();
  q->SQL()->Add(QStringLiteral("select cast('now' as time) hora from paremp"));
  q->Open();
  const QString hora = q->FieldByName(QStringLiteral("hora"))->AsString();
  q->Close();
  EscreveLinha(arquivo, linhaRodape() + QStringLiteral(" / ") + hora);
}

void FechaRelatorioHtml(TObject* janela, const TArquivo& arquivo, const QString& nome) {
  FechaTArquivo(arquivo);
  MostraRelatorioHtml(janela, nome);
}

void MostraRelatorioHtml(TObject* janela, const QString& nome) {
  const QString caminho = PastaRelatorios() + nome + QStringLiteral(".htm");
  const TSessaoHelpers& s = SessaoHelpers();
  const QString letra = sessaoTexto(s.ComandoVisualHtml);
  os::OpenRequest pedido;
  pedido.path = caminho;
  if (letra == QStringLiteral("A") || letra == QStringLiteral("B")) {
    // Through the desktop, with the program the page's type is associated with.
    pedido.how = os::OpenHow::DefaultHandler;
  } else if (letra == QStringLiteral("C")) {
    // A file-manager window on the report.
    pedido.how = os::OpenHow::FileManager;
  } else if (letra == QStringLiteral("D")) {
    // The web browser, started in the folder the parameter names.
    QString pasta = LeParametro(QStringLiteral("PATH DO INTERNET EXPLORER"));
    if (pasta.isEmpty()) pasta = QStringLiteral("c:\\Arquivos de Programas\\Internet Explorer");
    const QString local = os::LocalPath(pasta);
    pedido.how = os::OpenHow::Command;
    pedido.program = QStringLiteral("x-www-browser");
    pedido.workDir = QFileInfo(local).isDir() ? local : QString();
  } else {
    return;  // no viewer chosen: the report stays in its folder
  }
  // A form that stays on top would cover the viewer the report opens in.
  if (auto* form = dynamic_cast<TForm*>(janela); form && form->FormStyle() == fsStayOnTop) form->SetFormStyle(fsNormal);
  // A viewer that cannot start is reported with the page's path, so the user
  // can open it another way.
  const auto avisa = [caminho](const QString& motivo) {
    Mensagem(QStringLiteral("Não foi possível abrir o relatório no navegador") +
                 (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + QLatin1Char(')')) +
                 QStringLiteral(".\n\nO relatório foi gravado em:\n") + QDir::toNativeSeparators(caminho),
             48);
  };
  pedido.failed = avisa;
  if (!os::Open(pedido)) avisa(QStringLiteral("nenhum navegador pôde ser iniciado"));
}

QString EspacoHtml(const QString& texto) {
  QString r = texto;
  r.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
  return r;
}

QString TextoHtml(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (const QChar c : texto) {
    switch (c.unicode()) {
      case '&': r += QStringLiteral("&amp;"); break;
      case '<': r += QStringLiteral("&lt;"); break;
      case '>': r += QStringLiteral("&gt;"); break;
      case '"': r += QStringLiteral("&quot;"); break;
      case '\'': r += QStringLiteral("&#39;"); break;
      default: r += c;
    }
  }
  return r;
}

void PreparaPastaRelatorios() {
  QString motivo;
  const int pasta = os::OpenFolder(os::ReportDir(), true, &motivo);
  if (pasta >= 0) {
    ::close(pasta);
    return;
  }
  Mensagem(QStringLiteral("A pasta dos relatórios não pôde ser criada:\n\n") + QDir::toNativeSeparators(os::ReportDir()) +
               QStringLiteral("\n") + Frase(motivo) +
               QStringLiteral("\n\nO programa continua, mas os relatórios só poderão ser gerados depois que isso for "
                              "corrigido."),
           48);
}

void LimpaRelatoriosHtml() {
  os::RemoveOwnFiles(PastaRelatorios(), [](const QString& nome) {
    return QFileInfo(nome).suffix().compare(QStringLiteral("htm"), Qt::CaseInsensitive) == 0;
  });
}

// ---------------------------------------------------------------------------
// Text reports and export files

TArquivo CriaRelatorioTxt(const QString& nome) {
  return AbreArquivoNovo(PastaRelatorios() + nome + QStringLiteral(".txt"), QStringLiteral("Erro na criação do relatório TXT!"));
}

void FechaRelatorioTxt(const TArquivo& arquivo) { FechaTArquivo(arquivo); }

TArquivo CriaArquivo(const QString& caminho) {
  const QString local = os::LocalPath(caminho);
  // A Windows path of the program (c:\zorvek\...) names a folder that the
  // installation holds; here it is made on first use.
  if (!caminho.startsWith(QLatin1Char('/'))) os::MakeFolderFor(local);
  return AbreArquivoNovo(local, QStringLiteral("Erro na criação do arquivo!"));
}

void FechaArquivo(const TArquivo& arquivo) { FechaTArquivo(arquivo); }
