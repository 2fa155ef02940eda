#include "purchasing/TransmissaoNFe.h"

#include "ibx/IBX.h"
#include "os/Paths.h"
#include "os/WholeFile.h"
#include "rtl/SysUtils.h"
#include "shared/Consulta.h"
#include "shared/UnitBibHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

const QString erroLote1 = QStringLiteral("Erro 001 na leitura do arquivo de lote!");
const QString erroLote2 = QStringLiteral("Erro 002 na leitura do arquivo de lote!");
const QString erroProc = QStringLiteral("Erro 001 na leitura do arquivo Proc!");

QString codifica(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

bool leArquivo(const QString& caminho, QByteArray* bytes) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return false;
  *bytes = f.readAll();
  return true;
}

// Reads the elements of a small answer file, calling `elemento` with the
// path of names from the document element down (its text when it has one).
// A document with a DTD is refused: nothing in it is expanded.
bool percorre(const QByteArray& bytes, const std::function<void(const QStringList&, const QString&)>& elemento) {
  QXmlStreamReader r(bytes);
  QStringList caminho;
  while (!r.atEnd()) {
    switch (r.readNext()) {
      case QXmlStreamReader::DTD:
      case QXmlStreamReader::EntityReference:
        return false;
      case QXmlStreamReader::StartElement:
        caminho << r.name().toString();
        elemento(caminho, QString());
        break;
      case QXmlStreamReader::Characters:
        if (!r.isWhitespace() && !caminho.isEmpty()) elemento(caminho, r.text().toString());
        break;
      case QXmlStreamReader::EndElement:
        caminho.removeLast();
        break;
      default:
        break;
    }
  }
  return !r.hasError();
}

QString textoUtf8(const QString& caminho) {
  QByteArray bytes;
  if (!leArquivo(caminho, &bytes)) throw Exception(QStringLiteral("Não foi possível ler o arquivo %1").arg(caminho));
  return QString::fromUtf8(bytes);
}

}  // namespace

QString EnderecoPedidoNFe(const QString& base, const QString& instalacao, int filial, const QString& cnpj,
                          const QString& serie, const QString& numero) {
  QString b = base.trimmed();
  while (b.endsWith(QLatin1Char('/'))) b.chop(1);
  return b + QStringLiteral("/k7ws/k7ws_nfe01.php?K7_SN=") + codifica(instalacao) +
         QStringLiteral("&NR_FILIAL=") + QString::number(filial) + QStringLiteral("&CNPJ_EMIT=") + codifica(cnpj) +
         QStringLiteral("&SERIE=") + codifica(serie) + QStringLiteral("&NR_NF=") + codifica(numero);
}

bool RespostaRecusada(const QByteArray& corpo) {
  const QString texto = QString::fromUtf8(corpo).trimmed();
  return texto.left(4).compare(QLatin1String("ERRO"), Qt::CaseInsensitive) == 0;
}

QString ArquivoRespostaWebService() { return os::LocalPath(QStringLiteral("c:\\zorvek\\teste_nfe.txt")); }

TPastasAssinador::TPastasAssinador(const QString& cnpj)
    : base_(os::LocalPath(QStringLiteral("C:\\UniMake\\UniNFe\\") + cnpj.trimmed())) {}

QString TPastasAssinador::Envio(const QString& chave) const { return base_ + QStringLiteral("/Envio/") + chave + QStringLiteral("-nfe.xml"); }
QString TPastasAssinador::Erro(const QString& chave) const { return base_ + QStringLiteral("/Retorno/") + chave + QStringLiteral("-nfe.err"); }
QString TPastasAssinador::Lote(const QString& chave) const { return base_ + QStringLiteral("/Retorno/") + chave + QStringLiteral("-num-lot.xml"); }
QString TPastasAssinador::Recibo(int lote) const {
  return base_ + QStringLiteral("/Retorno/") + QStringLiteral("%1").arg(lote, 15, 10, QLatin1Char('0')) +
         QStringLiteral("-pro-rec.xml");
}
QString TPastasAssinador::Assinada(const QString& chave, const QDate& data) const {
  return base_ + QStringLiteral("/Enviado/Autorizados/") + data.toString(QStringLiteral("yyyyMM")) + QLatin1Char('/') +
         chave + QStringLiteral("-nfe.xml");
}
QString TPastasAssinador::Autorizada(const QString& chave, const QDate& data) const {
  return base_ + QStringLiteral("/Enviado/Autorizados/") + data.toString(QStringLiteral("yyyyMM")) + QLatin1Char('/') +
         chave + QStringLiteral("-procNFe.xml");
}

int LeArquivoLoteUniNFe(const QString& caminho, QString* erro) {
  QByteArray bytes;
  if (!QFileInfo::exists(caminho) || !leArquivo(caminho, &bytes)) return 0;
  QString texto;
  bool primeiro = true, achou = false;
  const bool ok = percorre(bytes, [&](const QStringList& c, const QString& t) {
    if (c.size() == 2 && t.isNull() && primeiro) {
      primeiro = false;
      achou = c[1] == QLatin1String("NumeroLoteGerado");
    }
    if (achou && c.size() == 2 && c[1] == QLatin1String("NumeroLoteGerado") && !t.isNull()) texto += t;
  });
  if (!ok || !achou) {
    *erro = erroLote1;
    return -1;
  }
  bool numero = false;
  const int lote = texto.trimmed().toInt(&numero);
  if (!numero || lote <= 0) {
    *erro = erroLote2;
    return -1;
  }
  return lote;
}

QString LeArquivoProtocoloUniNFe(const QString& caminho, QString* erro) {
  QByteArray bytes;
  if (!QFileInfo::exists(caminho) || !leArquivo(caminho, &bytes)) return QStringLiteral("*");
  QString protocolo;
  const bool ok = percorre(bytes, [&](const QStringList& c, const QString& t) {
    if (c.size() == 4 && c[1] == QLatin1String("protNFe") && c[2] == QLatin1String("infProt") &&
        c[3] == QLatin1String("nProt") && !t.isNull())
      protocolo += t;
  });
  protocolo = protocolo.trimmed();
  if (!ok || protocolo.isEmpty()) {
    *erro = erroProc;
    return QStringLiteral("*");
  }
  return protocolo;
}

void GravaEnvioAssinador(const QString& caminho, const QString& xml) {
  if (!QFileInfo(caminho).absoluteDir().exists())
    throw Exception(QStringLiteral("Pasta de envio do UniNFE não encontrada: %1").arg(QFileInfo(caminho).absolutePath()));
  QString erro;
  if (!os::WriteWholeFile(caminho, xml.toUtf8(), &erro))
    throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, erro));
}

TDesfechoAssinador VerificaAssinador(const TPastasAssinador& pastas, const QString& chave, const QDate& data,
                                     TEstadoAssinador& estado, TAutorizacaoNFe* autorizacao) {
  if (QFileInfo::exists(pastas.Erro(chave))) return TDesfechoAssinador::Rejeitada;
  if (estado.Lote <= 0) {
    QString erro;
    const int lote = LeArquivoLoteUniNFe(pastas.Lote(chave), &erro);
    if (lote > 0) {
      estado.Lote = lote;
      estado.UltimoErro.clear();
    } else if (lote < 0) {
      estado.UltimoErro = erro;
    }
    return TDesfechoAssinador::Aguardando;
  }
  if (estado.Protocolo.isEmpty()) {
    QString erro;
    const QString recibo = pastas.Recibo(estado.Lote);
    const QString protocolo = LeArquivoProtocoloUniNFe(recibo, &erro);
    if (protocolo != QLatin1String("*")) {
      estado.Protocolo = protocolo;
      estado.UltimoErro.clear();
    } else if (QFileInfo::exists(recibo)) {
      estado.UltimoErro = erro;
    }
    return TDesfechoAssinador::Aguardando;
  }
  const QString assinada = pastas.Assinada(chave, data), autorizada = pastas.Autorizada(chave, data);
  if (!QFileInfo::exists(assinada)) {
    estado.UltimoErro = QStringLiteral("Erro UniNFE: Arquivo '-nfe.xml' não encontrado");
    return TDesfechoAssinador::Aguardando;
  }
  if (!QFileInfo::exists(autorizada)) {
    estado.UltimoErro = QStringLiteral("Erro UniNFE: Arquivo '-procNFe.xml' não encontrado");
    return TDesfechoAssinador::Aguardando;
  }
  autorizacao->XmlAssinado = textoUtf8(assinada);
  autorizacao->XmlFinal = textoUtf8(autorizada);
  autorizacao->Lote = estado.Lote;
  autorizacao->Protocolo = estado.Protocolo;
  autorizacao->Chave = chave;
  return TDesfechoAssinador::Autorizada;
}

QStringList RecolheRespostasAssinador(TIBTransaction* tr, const QString& cnpj) {
  struct Pendente {
    TChaveNFs Nf;
    QString Chave, CodigoNumerico;
    QDate Data;
  };
  std::vector<Pendente> pendentes;
  {
    TConsulta q(tr->DefaultDatabase(),
                QStringLiteral("select serie, nr_nf, nr_chave, id_seq_nf, datemi from nfs "
                               "where cnpj_emit = :CNPJ and status_sefaz = '3' order by serie, nr_nf"));
    q.Param("CNPJ", cnpj.trimmed());
    const int s = q.Coluna("SERIE"), n = q.Coluna("NR_NF"), k = q.Coluna("NR_CHAVE"), c = q.Coluna("ID_SEQ_NF"),
              d = q.Coluna("DATEMI");
    for (q.Abre(); !q.Fim(); q.Proxima())
      pendentes.push_back({{cnpj.trimmed(), q.Inteiro(s), q.Inteiro(n)}, q.Texto(k).trimmed(), q.Texto(c).trimmed(), q.Data(d)});
  }
  const TPastasAssinador pastas(cnpj);
  QStringList achados;
  for (const Pendente& p : pendentes) {
    TEstadoAssinador estado;
    TAutorizacaoNFe a;
    TDesfechoAssinador d = TDesfechoAssinador::Aguardando;
    // Each look takes one step: rejection or batch, receipt, files.
    for (int passo = 0; passo < 3 && d == TDesfechoAssinador::Aguardando; ++passo)
      d = VerificaAssinador(pastas, p.Chave, p.Data, estado, &a);
    if (d == TDesfechoAssinador::Autorizada) {
      a.CodigoNumerico = p.CodigoNumerico;
      RegistraAutorizacao(tr, p.Nf, a);
      achados << QStringLiteral("NF %1: autorizada").arg(p.Nf.Numero);
    } else if (d == TDesfechoAssinador::Rejeitada) {
      ExcluiNFs(tr, p.Nf);
      achados << QStringLiteral("NF %1: rejeitada pelo UniNFE, registro excluído").arg(p.Nf.Numero);
    }
  }
  return achados;
}
