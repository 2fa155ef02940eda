#pragma once
// The NF-e fixture: the incoming invoice files written for these tests
// (tests/purchasing/nfe/) and variants of them made on the fly, the company's
// branch that received them and the signing program's stand-in.
//
// nfe400_proc.xml: the authorised invoice 4512 of 12/03/2024 from the
// supplier 11.222.333/0001-81 to the branch 44.555.666/0001-99 (no trade
// name), three goods lines: CAM-001 with CEST, CAL-002 with discount and IPI,
// BON-003 "SEM GTIN". nfe400_bare.xml: the same signed invoice without the
// protocol wrapper, one line (refused as such; `Distribuida` wraps it). nfe310.xml: layout 3.10. comentario.xml: a
// comment and an instruction before infNFe. dtd_entidade.xml: a DTD with an
// external entity. truncado.xml: cut in the middle. icms_outros.xml: lines 2
// and 3 taxed under ICMS20 and ICMSSN102. The NF-e files are signed as their
// supplier signs (a throwaway self-signed certificate naming the supplier's
// CNPJ, see AssinaCompra), the receipts carrying the signature's digest.
#include "TestDatabase.h"
#include "assinatura_nfe.h"
#include "purchasing/CertificadosNFe.h"
#include "shared/ChaveNFe.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace nfe {

inline const QString CnpjFornecedor = QStringLiteral("11222333000181");
inline const QString CnpjFilial = QStringLiteral("44555666000199");
inline const QString CnpjFilialFormatado = QStringLiteral("44.555.666/0001-99");
inline const QString Chave = QStringLiteral("41240311222333000181550010000045121000045120");

// A fixture file by name (a full path stands for itself).
inline QString Arquivo(const QString& nome) {
  if (QDir::isAbsolutePath(nome)) return nome;
  return TestDatabase::SourceDir() + QStringLiteral("/tests/purchasing/nfe/") + nome;
}

inline QString Trocado(const QString& base, const std::vector<std::pair<QString, QString>>& trocas) {
  QFile f(Arquivo(base));
  f.open(QIODevice::ReadOnly);
  QString texto = QString::fromUtf8(f.readAll());
  for (const auto& [de, para] : trocas) {
    const QString antes = texto;
    texto.replace(de, para);
    if (texto == antes) qFatal("variant of %s: text not found", qPrintable(base));
  }
  return texto;
}
inline QString GravaTexto(const QTemporaryDir& pasta, const QString& nome, const QString& texto) {
  const QString caminho = pasta.filePath(nome);
  QFile s(caminho);
  s.open(QIODevice::WriteOnly | QIODevice::Truncate);
  s.write(texto.toUtf8());
  return caminho;
}

// A copy of a fixture file with texts replaced, in `pasta`, as its supplier
// would have signed it and the authority authorised it (left as it is when
// there is no NF-e in it to sign).
inline QString Variante(const QTemporaryDir& pasta, const QString& base, const QString& nome,
                        const std::vector<std::pair<QString, QString>>& trocas) {
  const QString texto = Trocado(base, trocas), assinado = AssinaCompra(texto);
  return GravaTexto(pasta, nome, assinado.isEmpty() ? texto : assinado);
}
// The one-line invoice of nfe400_bare.xml (texts replaced) as its supplier
// distributes it: signed again and wrapped with the authority's receipt.
inline QString Distribuida(const QTemporaryDir& pasta, const QString& nome,
                           const std::vector<std::pair<QString, QString>>& trocas = {}) {
  QString nfe = Trocado(QStringLiteral("nfe400_bare.xml"), trocas);
  nfe.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>\\s*")));
  const QString chave = QRegularExpression(QStringLiteral("Id=\"NFe(\\d{44})\"")).match(nfe).captured(1);
  const QString proc = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">\n") +
                       nfe +
                       QStringLiteral("\n  <protNFe versao=\"4.00\">\n    <infProt>\n      <chNFe>%1</chNFe>\n"
                                      "      <digVal></digVal>\n      <cStat>100</cStat>\n"
                                      "      <xMotivo>Autorizado o uso da NF-e</xMotivo>\n    </infProt>\n"
                                      "  </protNFe>\n</nfeProc>\n")
                           .arg(chave);
  return GravaTexto(pasta, nome, AssinaCompra(proc));
}
// The same signed again by someone else (`titular`'s own certificate) and
// its receipt's digest made to match: what a forger who edits the file and
// signs it with a certificate of their own makes.
inline QString ReassinadaPor(const QTemporaryDir& pasta, const QString& base, const QString& nome,
                             const std::vector<std::pair<QString, QString>>& trocas, const TitularCertificado& titular) {
  return GravaTexto(pasta, nome, AssinaCompra(Trocado(base, trocas), titular));
}
// The same, with the texts replaced after the signature: what a hand that
// edits the signed file makes.
inline QString Adulterada(const QTemporaryDir& pasta, const QString& base, const QString& nome,
                          const std::vector<std::pair<QString, QString>>& trocas) {
  return GravaTexto(pasta, nome, Trocado(base, trocas));
}
// The fixture's key with `digitos` from position `inicio`, its check digit
// computed again.
inline QString ChaveCom(int inicio, const QString& digitos) {
  const QString base = Chave.left(43).replace(inicio, digitos.size(), digitos);
  return base + QString::number(DigitoVerificadorChaveNFe(base));
}

// Files no supplier sends, made in `pasta`: elements nested `niveis` deep (2 MB for 300,000);
// the invoice in Latin-1 bytes under its UTF-8 declaration (its first
// accented letter is on line 17); the invoice grown by a comment to 6 MB.
inline QString Grava(const QTemporaryDir& pasta, const QString& nome, const QByteArray& bytes) {
  QFile s(pasta.filePath(nome));
  s.open(QIODevice::WriteOnly | QIODevice::Truncate);
  s.write(bytes);
  return s.fileName();
}
inline QString Aninhado(const QTemporaryDir& pasta, int niveis = 300000) {
  return Grava(pasta, QStringLiteral("aninhado.xml"),
               QByteArray("<a>").repeated(niveis) + QByteArray("</a>").repeated(niveis));
}
inline QByteArray Conteudo(const QString& base) {
  QFile f(Arquivo(base));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}
inline QString EmLatin1(const QTemporaryDir& pasta) {
  return Grava(pasta, QStringLiteral("latin1.xml"), QString::fromUtf8(Conteudo(QStringLiteral("nfe400_proc.xml"))).toLatin1());
}
inline QString Grande(const QTemporaryDir& pasta) {
  QByteArray x = Conteudo(QStringLiteral("nfe400_proc.xml"));
  x.insert(x.indexOf("<nfeProc"), "<!--" + QByteArray(6 * 1024 * 1024, ' ') + "-->\n");
  return Grava(pasta, QStringLiteral("grande.xml"), x);
}

// The branch that received the invoices, issuing through `integracao` ("1"
// the web service, "2" the signing program).
inline QString SqlFilial(int codigo, const QString& integracao) {
  return QStringLiteral("update or insert into filiais (codigo, nomfan, cnpj, serie_nf, nr_ult_nf, integracao_nfe) "
                        "values (%1, 'LOJA MODELO', '%2', 1, 77, '%3') matching (codigo)")
      .arg(codigo)
      .arg(CnpjFilialFormatado, integracao);
}

// Stands in for the signing program while it lives: the query's folder is
// `pasta` with a wait of `espera` seconds; each request found there is
// read and removed, and the answer is written with one certificate per
// subject given, as the program answers (written whole, then renamed in).
class Assinador {
public:
  Assinador(const QString& pasta, QStringList subjects, int espera = 10) : subjects_(std::move(subjects)) {
    DefineAssinadorNFe(TAssinadorNFe{pasta, espera});
    QObject::connect(&relogio_, &QTimer::timeout, [this] { atende(); });
  }
  ~Assinador() { DefineAssinadorNFe(std::nullopt); }
  // Starts answering (a stand-in that never starts is a program not running).
  void Liga() { relogio_.start(10); }
  // An answer left by an earlier request.
  void RetornoAntigo(const QStringList& subjects) { escreve(subjects); }
  const QStringList& Pedidos() const { return pedidos_; }

  static QString Certificado(const QString& nome, const QString& cnpj) {
    return QStringLiteral("CN=%1:%2, OU=Certificado PJ A1, O=ICP-Brasil, C=BR").arg(nome, cnpj);
  }

private:
  void atende() {
    QFile pedido(ArquivoPedidoCertificados());
    if (!pedido.open(QIODevice::ReadOnly)) return;
    pedidos_ << QString::fromUtf8(pedido.readAll());
    pedido.close();
    pedido.remove();
    escreve(subjects_);
  }
  static void escreve(const QStringList& subjects) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<retConsCertificado>\r\n");
    int n = 0;
    for (const QString& s : subjects)
      xml += QStringLiteral("  <Certificado>\r\n    <Subject>%1</Subject>\r\n    <Serial>%2</Serial>\r\n  </Certificado>\r\n")
                 .arg(s.toHtmlEscaped())
                 .arg(++n);
    xml += QStringLiteral("</retConsCertificado>\r\n");
    const QString destino = ArquivoRetornoCertificados();
    QDir().mkpath(QFileInfo(destino).absolutePath());
    QFile f(destino + QStringLiteral(".tmp"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(xml.toUtf8());
    f.close();
    QFile::remove(destino);
    QFile::rename(destino + QStringLiteral(".tmp"), destino);
  }
  QStringList subjects_;
  QStringList pedidos_;
  QTimer relogio_;
};

}  // namespace nfe
