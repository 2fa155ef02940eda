#include "purchasing/TransmissaoNFe.h"

#include "ibx/IBX.h"
#include "net/IdHTTP.h"
#include "os/Paths.h"
#include "os/WholeFile.h"
#include "purchasing/ConfiguracaoNFe.h"
#include "rtl/SysUtils.h"
#include "shared/Consulta.h"
#include "shared/UnitBibHelpers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>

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

enum class Leitura { Ausente, Incompleta, Completa };

// A file the signing program has finished writing: read whole, unchanged
// while it was read, and an XML document whose document element is closed.
// An empty, cut, growing or binary file is not an answer yet.
Leitura leCompleto(const QString& caminho, QByteArray* bytes) {
  const QFileInfo antes(caminho);
  if (!antes.exists()) return Leitura::Ausente;
  if (!leArquivo(caminho, bytes)) return Leitura::Incompleta;
  const QFileInfo depois(caminho);
  if (bytes->isEmpty() || depois.size() != bytes->size() || depois.lastModified() != antes.lastModified())
    return Leitura::Incompleta;
  return percorre(*bytes, [](const QStringList&, const QString&) {}) ? Leitura::Completa : Leitura::Incompleta;
}

// The protocols (protNFe/infProt) under the document element of a receipt
// or of an authorised invoice.
struct Protocolo {
  QString Chave, Status, Motivo, Numero;
};
std::vector<Protocolo> protocolos(const QByteArray& bytes) {
  std::vector<Protocolo> r;
  percorre(bytes, [&](const QStringList& c, const QString& t) {
    if (c.size() < 2 || c[1] != QLatin1String("protNFe")) return;
    if (c.size() == 2 && t.isNull()) {
      r.emplace_back();
      return;
    }
    if (r.empty() || c.size() != 4 || c[2] != QLatin1String("infProt") || t.isNull()) return;
    QString* campo = c[3] == QLatin1String("chNFe")   ? &r.back().Chave
                     : c[3] == QLatin1String("cStat")   ? &r.back().Status
                     : c[3] == QLatin1String("xMotivo") ? &r.back().Motivo
                     : c[3] == QLatin1String("nProt")   ? &r.back().Numero
                                                        : nullptr;
    if (campo) *campo += t;
  });
  for (Protocolo& p : r)
    for (QString* campo : {&p.Chave, &p.Status, &p.Motivo, &p.Numero}) *campo = campo->trimmed();
  return r;
}

bool autoriza(const QString& status) { return status == QLatin1String("100") || status == QLatin1String("150"); }

// The Id of the document's infNFe ("NFe" and the key).
QString idInfNFe(const QByteArray& bytes) {
  QXmlStreamReader r(bytes);
  while (!r.atEnd())
    if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("infNFe"))
      return r.attributes().value(QLatin1String("Id")).toString().trimmed();
  return {};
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

TRespostaWebService AvaliaRespostaWebService(const QByteArray& corpo) {
  // Text only: UTF-8, no control characters but tabs and line ends.
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString texto = utf8(corpo);
  if (utf8.hasError()) return TRespostaWebService::Indefinida;
  for (QChar c : texto)
    if (c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
        c != QLatin1Char('\n'))
      return TRespostaWebService::Indefinida;
  const QString primeira = texto.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
  // Only the service's own word frees a number: "Error: upstream request
  // timeout" is a proxy's, and the request may be at the service.
  static const QRegularExpression erro(QStringLiteral("^ERRO\\b"), QRegularExpression::CaseInsensitiveOption);
  if (erro.match(primeira).hasMatch()) return TRespostaWebService::Recusada;
  static const QRegularExpression ok(QStringLiteral("^OK\\b"), QRegularExpression::CaseInsensitiveOption);
  if (ok.match(primeira).hasMatch()) return TRespostaWebService::Aceita;
  return TRespostaWebService::Indefinida;
}

QString ArquivoRespostaWebService() { return os::LocalPath(QStringLiteral("c:\\zorvek\\teste_nfe.txt")); }

TPastasAssinador::TPastasAssinador(const QString& cnpj)
    : base_(QDir(PastaAssinadorNFe()).filePath(cnpj.trimmed())) {}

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

TReciboNFe LeReciboUniNFe(const QString& caminho, const QString& chave) {
  TReciboNFe r;
  QByteArray bytes;
  switch (leCompleto(caminho, &bytes)) {
    case Leitura::Ausente:
      return r;
    case Leitura::Incompleta:
      r.Situacao = TSituacaoRecibo::Incompleto;
      return r;
    case Leitura::Completa:
      break;
  }
  r.Texto = QString::fromUtf8(bytes);
  r.Situacao = TSituacaoRecibo::SemEstaNota;
  for (const Protocolo& p : protocolos(bytes)) {
    if (p.Chave != chave) continue;
    r.Protocolo = p.Numero;
    r.Status = p.Status;
    r.Motivo = p.Motivo;
    if (autoriza(p.Status))
      r.Situacao = p.Numero.isEmpty() ? TSituacaoRecibo::Invalido : TSituacaoRecibo::Autorizada;
    else
      r.Situacao = p.Status.isEmpty() ? TSituacaoRecibo::Invalido : TSituacaoRecibo::NaoAutorizada;
    break;
  }
  return r;
}

QString LeArquivoProtocoloUniNFe(const QString& caminho, const QString& chave, QString* erro) {
  const TReciboNFe r = LeReciboUniNFe(caminho, chave);
  if (r.Situacao == TSituacaoRecibo::Autorizada) return r.Protocolo;
  if (r.Situacao != TSituacaoRecibo::Ausente) *erro = erroProc;
  return QStringLiteral("*");
}

void GravaEnvioAssinador(const QString& caminho, const QString& xml) {
  if (!QFileInfo(caminho).absoluteDir().exists())
    throw Exception(QStringLiteral("Pasta de envio do UniNFE não encontrada: %1").arg(QFileInfo(caminho).absolutePath()));
  QString erro;
  if (!os::WriteWholeFile(caminho, xml.toUtf8(), &erro))
    throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, erro));
}

namespace {

// A whole receipt that authorises this key, beside whatever else the folders hold.
bool reciboAutoriza(const TPastasAssinador& pastas, const QString& chave, const TEstadoAssinador& estado) {
  QString erro;
  const int lote = estado.Lote > 0 ? estado.Lote : LeArquivoLoteUniNFe(pastas.Lote(chave), &erro);
  return lote > 0 && LeReciboUniNFe(pastas.Recibo(lote), chave).Situacao == TSituacaoRecibo::Autorizada;
}

}  // namespace

TDesfechoAssinador VerificaAssinador(const TPastasAssinador& pastas, const QString& chave, const QDate& data,
                                     TEstadoAssinador& estado, TAutorizacaoNFe* autorizacao) {
  // An authorisation of this key wins over a rejection file (one left by an
  // earlier sending of the same document, say).
  if (QFileInfo::exists(pastas.Erro(chave)) && !reciboAutoriza(pastas, chave, estado))
    return TDesfechoAssinador::Rejeitada;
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
    const TReciboNFe recibo = LeReciboUniNFe(pastas.Recibo(estado.Lote), chave);
    switch (recibo.Situacao) {
      case TSituacaoRecibo::Autorizada:
        estado.Protocolo = recibo.Protocolo;
        estado.UltimoErro.clear();
        break;
      case TSituacaoRecibo::NaoAutorizada:
        estado.Recibo = recibo;
        return TDesfechoAssinador::NaoAutorizada;
      case TSituacaoRecibo::Ausente:
        break;
      case TSituacaoRecibo::Incompleto:
        estado.UltimoErro = QStringLiteral("Erro UniNFE: recibo do lote %1 incompleto ou ilegível").arg(estado.Lote);
        break;
      case TSituacaoRecibo::SemEstaNota:
        estado.UltimoErro = QStringLiteral("Erro UniNFE: o recibo do lote %1 não traz esta NF").arg(estado.Lote);
        break;
      case TSituacaoRecibo::Invalido:
        estado.UltimoErro = erroProc;
        break;
    }
    return TDesfechoAssinador::Aguardando;
  }
  // The signed and the authorised invoice, both whole and both of this key;
  // the authorised one carries this key's authorisation.
  QByteArray assinada, autorizada;
  const auto arquivo = [&](const QString& caminho, const char* sufixo, QByteArray* bytes) {
    switch (leCompleto(caminho, bytes)) {
      case Leitura::Ausente:
        estado.UltimoErro = QStringLiteral("Erro UniNFE: Arquivo '%1' não encontrado").arg(QLatin1String(sufixo));
        return false;
      case Leitura::Incompleta:
        estado.UltimoErro = QStringLiteral("Erro UniNFE: Arquivo '%1' incompleto ou ilegível").arg(QLatin1String(sufixo));
        return false;
      case Leitura::Completa:
        return true;
    }
    return false;
  };
  if (!arquivo(pastas.Assinada(chave, data), "-nfe.xml", &assinada)) return TDesfechoAssinador::Aguardando;
  if (idInfNFe(assinada) != QStringLiteral("NFe") + chave) {
    estado.UltimoErro = QStringLiteral("Erro UniNFE: Arquivo '-nfe.xml' não é desta NF");
    return TDesfechoAssinador::Aguardando;
  }
  if (!arquivo(pastas.Autorizada(chave, data), "-procNFe.xml", &autorizada)) return TDesfechoAssinador::Aguardando;
  const std::vector<Protocolo> doArquivo = protocolos(autorizada);
  const bool desta = std::any_of(doArquivo.begin(), doArquivo.end(), [&](const Protocolo& p) {
    return p.Chave == chave && autoriza(p.Status) && !p.Numero.isEmpty();
  });
  if (!desta || idInfNFe(autorizada) != QStringLiteral("NFe") + chave) {
    estado.UltimoErro = QStringLiteral("Erro UniNFE: Arquivo '-procNFe.xml' não traz a autorização desta NF");
    return TDesfechoAssinador::Aguardando;
  }
  autorizacao->XmlAssinado = QString::fromUtf8(assinada);
  autorizacao->XmlFinal = QString::fromUtf8(autorizada);
  autorizacao->Lote = estado.Lote;
  autorizacao->Protocolo = estado.Protocolo;
  autorizacao->Chave = chave;
  return TDesfechoAssinador::Autorizada;
}

TRecusaNFe RecusaDoRecibo(const TEstadoAssinador& estado, const QString& chave, const QString& codigoNumerico) {
  TRecusaNFe r;
  r.Status = estado.Recibo.Status;
  r.Motivo = estado.Recibo.Motivo;
  r.Protocolo = estado.Recibo.Protocolo;
  r.Recibo = estado.Recibo.Texto;
  r.CodigoNumerico = codigoNumerico;
  r.Lote = estado.Lote;
  r.Chave = chave;
  return r;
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
    } else if (d == TDesfechoAssinador::NaoAutorizada) {
      const TRecusaNFe r = RecusaDoRecibo(estado, p.Chave, p.CodigoNumerico);
      RegistraRecusa(tr, p.Nf, r);
      achados << QStringLiteral("NF %1: não autorizada - %2").arg(p.Nf.Numero).arg(r.Descricao());
    } else if (d == TDesfechoAssinador::Rejeitada) {
      MantemNumeroUsado(tr, p.Nf);
      ExcluiNFs(tr, p.Nf);
      achados << QStringLiteral("NF %1: rejeitada pelo UniNFE, registro excluído").arg(p.Nf.Numero);
    }
  }
  return achados;
}

namespace {

const QString erroGeracao = QStringLiteral("Erro na Geração da NF - ");

// Waits with the window alive: painting, typing and clicks go on.
void esperaComJanelas(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

TChaveNFs chaveDaNumerada(const TNFeNumerada& nf) { return {nf.Cnpj, nf.Id.Serie, nf.Id.Numero}; }

// The row goes (a document that never left, or one the signing program rejected).
void exclui(TIBTransaction* tr, const TChaveNFs& nf, TResultadoEnvio& r) {
  try {
    ExcluiNFs(tr, nf);
    r.Excluido = true;
  } catch (const Exception& e) {
    r.ErroExclusao = e.Message;
  }
}

QString primeiraLinha(const QByteArray& corpo) {
  return QString::fromUtf8(corpo).trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
}

// The answer is kept whatever it says; a file that cannot be written does
// not undo a request the service has taken.
void guardaResposta(const QByteArray& corpo) {
  const QString arquivo = ArquivoRespostaWebService();
  try {
    os::EnsureParentDir(arquivo);
    GravaBytesEmArquivo(corpo, arquivo);
  } catch (const Exception&) {
  }
}

QString pedidoDe(const TFilialNFe& filial, const TChaveNFs& nf, TIdHTTP* http) {
  const TConfiguracaoNFe config = ConfiguracaoNFe();
  http->ConnectTimeout = http->ReadTimeout = config.TempoLimiteWebServiceSegundos * 1000;
  return EnderecoPedidoNFe(config.EnderecoWebService, config.IdentificacaoInstalacao, filial.Codigo, nf.Cnpj,
                           QString::number(nf.Serie), QString::number(nf.Numero));
}

// The document has left: recording it settles the row as sent; a recording
// that fails leaves it pending, to be settled from the issued-invoice list.
template <typename Registro>
TResultadoEnvio registraEnviada(TResultadoEnvio r, Registro registra) {
  try {
    registra();
  } catch (const Exception& e) {
    r.Desfecho = TDesfechoEnvio::Pendente;
    r.Texto = e.Message;
    return r;
  }
  r.Desfecho = TDesfechoEnvio::Enviada;
  r.Situacao = QStringLiteral("NF Gerada OK");
  return r;
}

}  // namespace

TResultadoEnvio TransmiteWebService(TIBTransaction* tr, const TFilialNFe& filial, const TNFeNumerada& nf,
                                    const TMeiosEnvio& meios) {
  TResultadoEnvio r;
  const TChaveNFs chave = chaveDaNumerada(nf);
  try {
    RegistraSaidaNFe(tr, chave, QLatin1Char('4'), nf.Id.Chave, nf.Id.CodigoNumerico);
  } catch (const Exception& e) {
    r.Texto = erroGeracao + e.Message;
    exclui(tr, chave, r);
    return r;
  }
  // A request that may have reached the service keeps its number: the row
  // waits ('4') until its fate is known, and the number is never taken again.
  const auto aguarda = [&](const QString& motivo) {
    r.Desfecho = TDesfechoEnvio::Pendente;
    r.Texto = erroGeracao + motivo;
    try {
      RegistraEnvioWebService(tr, filial.Codigo, filial.Homologacao(), chave, QLatin1Char('4'));
    } catch (const Exception& e) {
      r.Texto += QStringLiteral("\n\n") + e.Message;
    }
    return r;
  };
  QByteArray corpo;
  try {
    corpo = meios.Http->Get(pedidoDe(filial, chave, meios.Http));
  } catch (const Exception& e) {
    if (meios.Http->PedidoEnviado()) return aguarda(e.Message);
    r.Texto = erroGeracao + e.Message;
    exclui(tr, chave, r);
    return r;
  }
  guardaResposta(corpo);
  r.Resposta = corpo;
  switch (AvaliaRespostaWebService(corpo)) {
    case TRespostaWebService::Recusada:
      r.Texto = erroGeracao + QStringLiteral("Recusada pelo serviço de NF-e:\n") + primeiraLinha(corpo);
      exclui(tr, chave, r);
      return r;
    case TRespostaWebService::Indefinida:
      return aguarda(QStringLiteral("Resposta do serviço de NF-e não confirma o recebimento."));
    case TRespostaWebService::Aceita:
      break;
  }
  return registraEnviada(r, [&] { RegistraEnvioWebService(tr, filial.Codigo, filial.Homologacao(), chave); });
}

TResultadoEnvio TransmiteAssinador(TIBTransaction* tr, const TFilialNFe& filial, const TNFeNumerada& nf,
                                   const TMeiosEnvio& meios) {
  TResultadoEnvio r;
  const TPastasAssinador pastas(nf.Cnpj);
  const QString chave = nf.Id.Chave;
  const TChaveNFs chaveNfs = chaveDaNumerada(nf);
  // The row says where the document is going before it is there: the
  // signing program may take it the moment it appears.
  try {
    RegistraSaidaNFe(tr, chaveNfs, QLatin1Char('3'), chave, nf.Id.CodigoNumerico);
  } catch (const Exception& e) {
    r.Texto = e.Message;
    exclui(tr, chaveNfs, r);
    return r;
  }
  try {
    (meios.GravaEnvio ? meios.GravaEnvio : GravaEnvioAssinador)(pastas.Envio(chave), nf.Xml);
  } catch (const Exception& e) {
    r.Texto = e.Message;
    exclui(tr, chaveNfs, r);  // written apart and renamed: nothing reached the folder
    return r;
  }
  try {
    RegistraEnvioAssinador(tr, filial.Codigo, filial.Homologacao(), chaveNfs, chave, nf.Id.CodigoNumerico);
  } catch (const Exception& e) {
    r.Desfecho = TDesfechoEnvio::Pendente;
    r.Texto = e.Message;
    return r;
  }

  TEstadoAssinador estado;
  TAutorizacaoNFe autorizacao;
  TDesfechoAssinador d = TDesfechoAssinador::Aguardando;
  QElapsedTimer relogio;
  relogio.start();
  const qint64 limite = qint64(ConfiguracaoNFe().EsperaAssinadorSegundos) * 1000;
  for (;;) {
    d = VerificaAssinador(pastas, chave, nf.Data, estado, &autorizacao);
    if (d != TDesfechoAssinador::Aguardando || relogio.elapsed() >= limite) break;
    (meios.Espera ? meios.Espera : esperaComJanelas)(100);
  }
  switch (d) {
    case TDesfechoAssinador::Rejeitada:
      r.Desfecho = TDesfechoEnvio::Rejeitada;
      r.Texto = r.Situacao = erroGeracao + QStringLiteral("Rejeição pelo UniNFE");
      exclui(tr, chaveNfs, r);
      return r;
    case TDesfechoAssinador::NaoAutorizada: {
      const TRecusaNFe recusa = RecusaDoRecibo(estado, chave, nf.Id.CodigoNumerico);
      r.Texto = erroGeracao + QStringLiteral("NF não autorizada:\n") + recusa.Descricao();
      r.Situacao = QStringLiteral("NF não autorizada");
      try {
        RegistraRecusa(tr, chaveNfs, recusa);
        r.Desfecho = TDesfechoEnvio::Recusada;
      } catch (const Exception& e) {
        r.Texto += QStringLiteral("\n\n") + e.Message;
        r.Desfecho = TDesfechoEnvio::Pendente;
      }
      return r;
    }
    case TDesfechoAssinador::Aguardando:
      r.Desfecho = TDesfechoEnvio::Pendente;
      r.Texto = r.Situacao = erroGeracao + QStringLiteral("Sem resposta do UniNFE");
      if (!estado.UltimoErro.isEmpty()) r.Texto += QStringLiteral("\n\n") + estado.UltimoErro;
      return r;
    case TDesfechoAssinador::Autorizada:
      break;
  }
  autorizacao.CodigoNumerico = nf.Id.CodigoNumerico;
  return registraEnviada(r, [&] { RegistraAutorizacao(tr, chaveNfs, autorizacao); });
}

TPreparoEmissao PreparaEmissaoNFe(TIBDatabase* banco, const TNotaDevolucao& nota) {
  TPreparoEmissao p;
  const QString cnpjFormatado = CnpjFormatado(nota.Emitente.Cnpj);
  const auto recusa = [&](const QString& texto) {
    p.Filial.reset();
    p.Recusa = texto;
    return p;
  };
  p.Filial = LeFilialNFe(banco, cnpjFormatado);
  if (!p.Filial) return recusa(QStringLiteral("Não encontrada filial com CNPJ = ") + cnpjFormatado);
  const TFilialNFe& f = *p.Filial;
  if (f.Ambiente != QLatin1String("P") && f.Ambiente != QLatin1String("H"))
    return recusa(QStringLiteral("Filial sem ambiente de emissão configurado!"));
  if (f.Integracao != QLatin1String("1") && f.Integracao != QLatin1String("2"))
    return recusa(QStringLiteral("Filial sem forma de integração configurada!"));
  if (f.Serie() < 1) return recusa(QStringLiteral("Não encontrada filial com o CNPJ ") + cnpjFormatado + QStringLiteral("!"));
  p.CodigoUf = CodigoUfIbge(banco, nota.Emitente.Uf);
  if (p.CodigoUf.isEmpty())
    return recusa(QStringLiteral("UF do emitente não encontrada na tabela de UFs: ") + nota.Emitente.Uf.trimmed());
  if (f.Integracao == QLatin1String("1") && ConfiguracaoNFe().EnderecoWebService.isEmpty())
    return recusa(QStringLiteral("Endereço do serviço de NF-e não configurado (K7_NFE_URL)!"));
  try {
    ValidaNotaDevolucao(nota);
    // The document as it will be, under the number and key it will most
    // likely get, checked against the layout before any number is taken.
    TIdentificacaoNFe id;
    id.Serie = f.Serie();
    id.Numero = (f.Homologacao() ? f.UltimoHomologacao : f.UltimoProducao) + 1;
    id.CodigoNumerico = CodigoNumericoNFe(id.Numero);
    id.CodigoUf = p.CodigoUf;
    id.Ambiente = f.Homologacao() ? QLatin1Char('H') : QLatin1Char('P');
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    id.Chave = ChaveAcessoNFe(p.CodigoUf, HoraNoEstado(agora, nota.Emitente.Uf).date(), nota.Emitente.Cnpj, id.Serie,
                              id.Numero, id.CodigoNumerico);
    id.DataHoraEmissao = DataHoraEmissaoNFe(agora, nota.Emitente.Uf);
    ExigeLeiauteNFe(XmlNFeDevolucao(nota, id));
  } catch (const Exception& e) {
    return recusa(e.Message);
  }
  return p;
}

// --- settling

namespace {

struct NFsPendente {
  QString Status, Chave, CodigoNumerico, Xml;
  QDate Data;
};

NFsPendente lePendente(TIBDatabase* banco, const TChaveNFs& nf) {
  TConsulta q(banco, QStringLiteral("select status_sefaz, nr_chave, id_seq_nf, xml_base, datemi from nfs "
                                    "where cnpj_emit = :CNPJ and serie = :SERIE and nr_nf = :NR"));
  q.Param("CNPJ", nf.Cnpj).Param("SERIE", nf.Serie).Param("NR", nf.Numero);
  const int s = q.Coluna("STATUS_SEFAZ"), k = q.Coluna("NR_CHAVE"), c = q.Coluna("ID_SEQ_NF"), x = q.Coluna("XML_BASE"),
            d = q.Coluna("DATEMI");
  q.Abre();
  if (q.Fim()) throw Exception(QStringLiteral("NF %1 série %2 não encontrada na tabela NFS.").arg(nf.Numero).arg(nf.Serie));
  NFsPendente p{q.Texto(s).trimmed(), q.Texto(k).trimmed(), q.Texto(c).trimmed(), q.Texto(x), q.Data(d)};
  if (!StatusPendenteNFe(p.Status))
    throw Exception(QStringLiteral("A NF %1 série %2 já tem seu destino registrado (status %3).")
                        .arg(nf.Numero)
                        .arg(nf.Serie)
                        .arg(p.Status));
  // Rows recorded before the key was kept with every sending: the document's own.
  if (p.Chave.isEmpty()) p.Chave = idInfNFe(p.Xml.toUtf8()).mid(3);
  if (p.CodigoNumerico.isEmpty() && p.Chave.size() == 44) p.CodigoNumerico = p.Chave.mid(35, 8);
  if (p.Chave.size() != 44)
    throw Exception(QStringLiteral("A NF %1 série %2 não tem chave de acesso registrada.").arg(nf.Numero).arg(nf.Serie));
  return p;
}

}  // namespace

bool StatusPendenteNFe(const QString& status) {
  const QString s = status.trimmed();
  return s == QLatin1String("0") || s == QLatin1String("1") || s == QLatin1String("3") || s == QLatin1String("4");
}

QChar RecolheRespostaNFe(TIBTransaction* tr, const TChaveNFs& nf, QString* detalhe) {
  const NFsPendente p = lePendente(tr->DefaultDatabase(), nf);
  MantemNumeroUsado(tr, nf);
  const TPastasAssinador pastas(nf.Cnpj);
  TEstadoAssinador estado;
  TAutorizacaoNFe a;
  TDesfechoAssinador d = TDesfechoAssinador::Aguardando;
  for (int passo = 0; passo < 3 && d == TDesfechoAssinador::Aguardando; ++passo)
    d = VerificaAssinador(pastas, p.Chave, p.Data, estado, &a);
  switch (d) {
    case TDesfechoAssinador::Autorizada:
      a.CodigoNumerico = p.CodigoNumerico;
      RegistraAutorizacao(tr, nf, a);
      *detalhe = QStringLiteral("autorizada, protocolo %1").arg(a.Protocolo);
      return QLatin1Char('2');
    case TDesfechoAssinador::NaoAutorizada: {
      const TRecusaNFe r = RecusaDoRecibo(estado, p.Chave, p.CodigoNumerico);
      RegistraRecusa(tr, nf, r);
      *detalhe = QStringLiteral("não autorizada - ") + r.Descricao();
      return QLatin1Char('5');
    }
    case TDesfechoAssinador::Rejeitada:
      *detalhe = QStringLiteral("rejeitada pelo UniNFE (arquivo %1)").arg(pastas.Erro(p.Chave));
      return p.Status.at(0);
    case TDesfechoAssinador::Aguardando:
      break;
  }
  *detalhe = estado.UltimoErro.isEmpty() ? QStringLiteral("nenhuma resposta do UniNFE para a chave %1").arg(p.Chave)
                                         : estado.UltimoErro;
  return p.Status.at(0);
}

QChar ReenviaNFe(TIBTransaction* tr, const TChaveNFs& nf, const TMeiosEnvio& meios, QString* detalhe) {
  TIBDatabase* banco = tr->DefaultDatabase();
  const NFsPendente p = lePendente(banco, nf);
  const std::optional<TFilialNFe> filial = LeFilialNFe(banco, CnpjFormatado(nf.Cnpj));
  if (!filial) throw Exception(QStringLiteral("Não encontrada filial com CNPJ = ") + CnpjFormatado(nf.Cnpj));
  if (filial->Integracao == QLatin1String("2")) {
    RegistraSaidaNFe(tr, nf, QLatin1Char('3'), p.Chave, p.CodigoNumerico);
    MantemNumeroUsado(tr, nf);
    (meios.GravaEnvio ? meios.GravaEnvio : GravaEnvioAssinador)(TPastasAssinador(nf.Cnpj).Envio(p.Chave), p.Xml);
    const QChar status = RecolheRespostaNFe(tr, nf, detalhe);
    if (status == QLatin1Char('3')) *detalhe = QStringLiteral("entregue de novo ao UniNFE, aguardando retorno");
    return status;
  }
  // A row the service already took stays taken whatever this answer says.
  QChar status = p.Status.at(0);
  if (status != QLatin1Char('1')) {
    RegistraSaidaNFe(tr, nf, QLatin1Char('4'), p.Chave, p.CodigoNumerico);
    status = QLatin1Char('4');
  }
  MantemNumeroUsado(tr, nf);
  QByteArray corpo;
  try {
    corpo = meios.Http->Get(pedidoDe(*filial, nf, meios.Http));
  } catch (const Exception& e) {
    *detalhe = e.Message;
    return status;
  }
  guardaResposta(corpo);
  *detalhe = primeiraLinha(corpo);
  if (AvaliaRespostaWebService(corpo) != TRespostaWebService::Aceita) return status;
  RegistraEnvioWebService(tr, filial->Codigo, filial->Homologacao(), nf);
  return QLatin1Char('1');
}

QChar RegistraDesfechoInformado(TIBTransaction* tr, const TChaveNFs& nf, bool autorizada) {
  lePendente(tr->DefaultDatabase(), nf);
  MantemNumeroUsado(tr, nf);
  const QChar status = autorizada ? QLatin1Char('2') : QLatin1Char('5');
  RegistraStatusNFe(tr, nf, status);
  return status;
}
