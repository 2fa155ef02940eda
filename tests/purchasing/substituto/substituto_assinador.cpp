// Stands in for the NF-e signing program in the tests: it watches the
// sending folder of one issuer and answers the first document it finds the
// way the signing program does, through its answer folders.
//
//   substituto_assinador <base> <modo> [atraso_ms]
//     autoriza  batch number, receipt with the protocol, signed and
//               authorised invoices, each a moment after the other
//     erro      a rejection file
//     denega    batch number and a receipt that denies the invoice (302)
//     mudo      takes the document and never answers
// It answers after `atraso_ms`, and gives up after 20 seconds without a
// document.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <cstdio>

namespace {

void grava(const QString& caminho, const QByteArray& texto) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
    std::fprintf(stderr, "nao gravou %s\n", qPrintable(caminho));
}

QString documentoEnviado(const QDir& envio) {
  const QStringList achados = envio.entryList({QStringLiteral("*-nfe.xml")}, QDir::Files);
  return achados.isEmpty() ? QString() : envio.filePath(achados.first());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 3) return 2;
  const QString base = a[1], modo = a[2];
  const int atraso = a.size() > 3 ? a[3].toInt() : 0;
  const QDir envio(base + QStringLiteral("/Envio"));

  QElapsedTimer relogio;
  relogio.start();
  QString arquivo;
  while ((arquivo = documentoEnviado(envio)).isEmpty()) {
    if (relogio.elapsed() > 20000) return 1;
    QThread::msleep(20);
  }
  QThread::msleep(50);  // the document is whole once its name is there
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return 1;
  const QByteArray documento = f.readAll();
  f.close();
  QFile::remove(arquivo);  // the signing program takes what it sends
  const QString chave = QFileInfo(arquivo).fileName().left(44);
  QThread::msleep(atraso);

  const QString retorno = base + QStringLiteral("/Retorno/");
  if (modo == QLatin1String("erro")) {
    grava(retorno + chave + QStringLiteral("-nfe.err"), "Rejeicao: 225 - Falha no Schema XML da NFe\r\n");
    return 0;
  }
  if (modo == QLatin1String("denega")) {
    grava(retorno + chave + QStringLiteral("-num-lot.xml"),
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DadosLoteNfe><NumeroLoteGerado>124</NumeroLoteGerado></DadosLoteNfe>\n");
    QThread::msleep(100);
    grava(retorno + QStringLiteral("000000000000124-pro-rec.xml"),
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<retConsReciNFe versao=\"4.00\" "
          "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><nRec>350000000000124</nRec><cStat>104</cStat>"
          "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>" + chave.toLatin1() +
              "</chNFe><nProt>135240000000099</nProt><cStat>302</cStat><xMotivo>Uso Denegado: Irregularidade "
              "fiscal do destinatário</xMotivo></infProt></protNFe></retConsReciNFe>\n");
    return 0;
  }
  if (modo != QLatin1String("autoriza")) return 0;

  grava(retorno + chave + QStringLiteral("-num-lot.xml"),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DadosLoteNfe><NumeroLoteGerado>123</NumeroLoteGerado></DadosLoteNfe>\n");
  QThread::msleep(100);
  const QByteArray protocolo =
      "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>" + chave.toLatin1() +
      "</chNFe><nProt>135240000000077</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
  grava(retorno + QStringLiteral("000000000000123-pro-rec.xml"),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<retConsReciNFe versao=\"4.00\" "
        "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><nRec>350000000000123</nRec>" + protocolo + "</retConsReciNFe>\n");
  QThread::msleep(100);
  // The month folder: 20 + year and month of the key.
  const QString mes = base + QStringLiteral("/Enviado/Autorizados/20") + chave.mid(2, 4) + QLatin1Char('/');
  QByteArray assinado = documento;
  assinado.replace("</infNFe>", "</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">assinatura</Signature>");
  grava(mes + chave + QStringLiteral("-nfe.xml"), assinado);
  QByteArray corpo = assinado;
  if (corpo.startsWith("<?xml")) corpo = corpo.mid(corpo.indexOf('\n') + 1);
  grava(mes + chave + QStringLiteral("-procNFe.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
            corpo + protocolo + "</nfeProc>");
  return 0;
}
