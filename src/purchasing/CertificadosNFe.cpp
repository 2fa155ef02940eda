/*
 * Finds where the outside signing program is and how long to wait for it, then asks it through
 * files which certificates the station holds. The settings come from a test override when one is
 * set, else from the NF-e settings and the environment on each call. ConsultaCertificados makes
 * the request's folder, removes any earlier answer, writes the request, then looks for the answer
 * every 50 ms until it loads as XML or the wait runs out. Each child of the answer's root then
 * gives a CNPJ and a name from its Subject.
 */
#include "purchasing/CertificadosNFe.h"
#include "purchasing/ConfiguracaoNFe.h"
#include "os/Paths.h"
#include "os/WholeFile.h"
#include "rtl/SysUtils.h"
#include "xml/XMLDoc.h"
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

namespace {

// An empty optional means no override, so every call to AssinadorNFe reads the settings again.
std::optional<TAssinadorNFe>& Definido() {
  static std::optional<TAssinadorNFe> a;
  return a;
}

// Set while a query waits. The wait runs an event loop, and code run from it may call
// ConsultaCertificados again; that call sees the flag and returns EmAndamento.
bool consultando = false;

QString ErroPedido(const QString& motivo) {
  return QStringLiteral("Não foi possível gravar o pedido de certificados %1: %2.")
      .arg(QDir::toNativeSeparators(ArquivoPedidoCertificados()), motivo);
}

// Through the program's whole-file writer: a link planted at the request's
// name is replaced, never followed.
bool GravaPedido(QString& erro) {
  QString motivo;
  if (os::WriteWholeFile(ArquivoPedidoCertificados(),
                         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ConsCertificado>\r\n  "
                         "<xServ>CONS-CERTIFICADO</xServ>\r\n</ConsCertificado>\r\n",
                         &motivo))
    return true;
  erro = ErroPedido(motivo);
  return false;
}

}  // namespace

TAssinadorNFe AssinadorNFe() {
  if (Definido()) return *Definido();
  TAssinadorNFe a;
  a.Pasta = QDir(PastaAssinadorNFe()).filePath(QStringLiteral("Geral"));
  bool ok = false;
  const int espera = qEnvironmentVariableIntValue("K7_UNINFE_ESPERA", &ok);
  // A wait of 0 is kept, so the answer is looked for once. A negative value or one that is not a
  // number leaves the default of 5.
  if (ok && espera >= 0) a.EsperaSegundos = espera;
  return a;
}

void DefineAssinadorNFe(std::optional<TAssinadorNFe> a) { Definido() = std::move(a); }

QString ArquivoPedidoCertificados() { return QDir(AssinadorNFe().Pasta).filePath(QStringLiteral("uninfe-cons-certificado.xml")); }

QString ArquivoRetornoCertificados() {
  return QDir(AssinadorNFe().Pasta).filePath(QStringLiteral("Retorno/uninfe-ret-cons-certificado.xml"));
}

// Worked example: "CN=EMPRESA X LTDA:12345678000195, OU=X" gives the part before the comma, with
// ':' at index 17. Cnpj is "12345678000195" and Nome is mid(3, 14), "EMPRESA X LTDA". The first
// three characters are always skipped as "CN=".
TCertificadoNFe CertificadoDoSubject(const QString& subject) {
  const int virgula = subject.indexOf(QLatin1Char(','));
  const QString parte = virgula < 0 ? subject : subject.left(virgula);
  const int doisPontos = parte.indexOf(QLatin1Char(':'));
  // With no ':', the whole part goes into Cnpj and the name is empty.
  if (doisPontos < 0) return {parte.trimmed(), QString()};
  return {parte.mid(doisPontos + 1).trimmed(), parte.mid(3, doisPontos - 3).trimmed()};
}

std::vector<TCertificadoNFe> CertificadosDoRetorno(const TXMLDocument& retorno) {
  std::vector<TCertificadoNFe> lista;
  const TXMLNode* raiz = retorno.DocumentElement();
  for (int i = 0; raiz && i < raiz->ChildCount(); ++i) {
    const TXMLNode* c = raiz->Child(i);
    if (c->NodeType() != ntElement) continue;
    const TXMLNode* subject = c->ChildElement(QStringLiteral("Subject"));
    // Comments and instructions are skipped, but i still counts them, so the number in the message
    // is the position among all the root's children.
    if (!subject) throw Exception(QStringLiteral("O certificado %1 do retorno não traz o elemento <Subject>.").arg(i + 1));
    lista.push_back(CertificadoDoSubject(subject->Text()));
  }
  return lista;
}

TConsultaCertificados ConsultaCertificados() {
  TConsultaCertificados r;
  if (consultando) {
    r.Situacao = TSituacaoConsulta::EmAndamento;
    return r;
  }
  consultando = true;
  // Clears the flag on every way out of this function, exceptions included.
  struct Fim {
    ~Fim() { consultando = false; }
  } fim;

  // The folder first: one of the signing program's folders made a link is
  // refused, naming it, before anything is removed or written there.
  QString motivo;
  if (!os::MakeFolderFor(ArquivoPedidoCertificados(), &motivo)) {
    r.Situacao = TSituacaoConsulta::PedidoNaoGravado;
    r.Erro = ErroPedido(motivo);
    return r;
  }
  // The old answer goes before the request is written, so a file left by an earlier request is
  // never read as this one's answer.
  const QString retorno = ArquivoRetornoCertificados();
  if (!os::RemoveOwnFile(retorno, &motivo)) {
    r.Situacao = TSituacaoConsulta::PedidoNaoGravado;
    r.Erro = QStringLiteral("Não foi possível apagar o retorno anterior %1: %2.")
                 .arg(QDir::toNativeSeparators(retorno), motivo);
    return r;
  }
  if (!GravaPedido(r.Erro)) {
    r.Situacao = TSituacaoConsulta::PedidoNaoGravado;
    return r;
  }

  // The answer may still be being written when it appears: it counts once it
  // reads as a whole document.
  QElapsedTimer relogio;
  relogio.start();
  // For example, 5 seconds gives 5000 ms.
  const qint64 limite = qint64(AssinadorNFe().EsperaSegundos) * 1000;
  // Anything but a regular file there (a FIFO, a link to a device) is not an
  // answer yet, and is never waited on nor read without end.
  TXMLDocument doc;
  QString ultimoErro;
  for (;;) {
    // An absent file is not an error, so ultimoErro stays empty and the timeout reports
    // SemResposta. A file that exists but fails to load gives RetornoInvalido, and its message is
    // kept while the loop retries.
    if (QFileInfo::exists(retorno)) {
      try {
        doc.LoadFromFile(retorno);
        break;
      } catch (const Exception& e) {
        ultimoErro = e.Message;
      }
    }
    // The test comes after the first look, so a limit of 0 still checks the file once.
    if (relogio.elapsed() >= limite) {
      r.Situacao = ultimoErro.isEmpty() ? TSituacaoConsulta::SemResposta : TSituacaoConsulta::RetornoInvalido;
      r.Erro = ultimoErro;
      return r;
    }
    // A local loop, quit after 50 ms, lets the windows answer during the wait.
    QEventLoop espera;
    QTimer::singleShot(50, &espera, &QEventLoop::quit);
    espera.exec();
  }
  try {
    r.Certificados = CertificadosDoRetorno(doc);
    r.Situacao = TSituacaoConsulta::Respondida;
  } catch (const Exception& e) {
    r.Situacao = TSituacaoConsulta::RetornoInvalido;
    r.Erro = e.Message;
  }
  return r;
}
