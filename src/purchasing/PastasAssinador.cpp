/*
 * Reads and writes the files exchanged with the signing program in one folder tree per issuer
 * CNPJ, and turns its answers into the NFS states. TPastasAssinador builds every path: the invoice
 * to send goes to Envio, the batch number, receipt and error files come back in Retorno, and the
 * signed and authorised texts land under Enviado/Autorizados by emission month. VerificaAssinador
 * advances one step per call (rejection or batch, then receipt, then the two final files) and
 * keeps its progress in the caller's TEstadoAssinador. RecolheRespostasAssinador takes every row
 * of a CNPJ at status '3' through those steps and records what it finds in the caller's
 * transaction. A receipt or final text is used only when it is whole, unchanged while read and
 * well-formed, and XML carrying a DTD or an entity reference is refused.
 */
#include "purchasing/PastasAssinador.h"

#include "ibx/IBX.h"
#include "os/ReadFile.h"
#include "os/WholeFile.h"
#include "purchasing/ConfiguracaoNFe.h"
#include "rtl/SysUtils.h"
#include "shared/Consulta.h"
#include "xml/XMLDoc.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>

namespace {

// Fixed messages: erroLote1 when the batch file does not parse or its first child is not
// NumeroLoteGerado, erroLote2 when that number is not a positive integer, erroProc when a receipt
// names this key but does not authorise it in a usable way.
const QString erroLote1 = QStringLiteral("Erro 001 na leitura do arquivo de lote!");
const QString erroLote2 = QStringLiteral("Erro 002 na leitura do arquivo de lote!");
const QString erroProc = QStringLiteral("Erro 001 na leitura do arquivo Proc!");

// An answer is read as every file is (os/ReadFile.h): that folder is shared
// with another program, and a FIFO or a link to a device left at an answer's
// name is not an answer, never waited on nor read without end.
bool leArquivo(const QString& caminho, QByteArray* bytes, QString* motivo) {
  // The read is capped at TamanhoMaximoXML; on failure only the reader's reason comes back, and
  // `bytes` is assigned only on success.
  os::FileRead lido = os::ReadWholeFile(caminho, TamanhoMaximoXML);
  if (!lido.Ok()) {
    *motivo = lido.Reason;
    return false;
  }
  *bytes = std::move(lido.Data);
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
      // Either one ends the walk at once with false, so the caller treats the file as not readable
      // rather than expanding anything.
      case QXmlStreamReader::DTD:
      case QXmlStreamReader::EntityReference:
        return false;
      case QXmlStreamReader::StartElement:
        // A null text marks an opening tag, which lets callers tell "element starts here" apart
        // from "element has this text".
        caminho << r.name().toString();
        elemento(caminho, QString());
        break;
      case QXmlStreamReader::Characters:
        // One text can arrive in several Characters pieces, which is why the callers append with
        // += instead of assigning.
        if (!r.isWhitespace() && !caminho.isEmpty()) elemento(caminho, r.text().toString());
        break;
      case QXmlStreamReader::EndElement:
        caminho.removeLast();
        break;
      default:
        break;
    }
  }
  // An error such as a cut or malformed document gives false even though `elemento` may already
  // have run for the elements before it.
  return !r.hasError();
}

// Ausente: nothing at the path; Incompleta: present but not usable yet; Completa: whole and
// well-formed.
enum class Leitura { Ausente, Incompleta, Completa };

// A file the signing program has finished writing: read whole, unchanged
// while it was read, and an XML document whose document element is closed.
// An empty, cut, growing or binary file is not an answer yet, nor is
// anything but a regular file (why, in `motivo`, when it says more).
Leitura leCompleto(const QString& caminho, QByteArray* bytes, QString* motivo = nullptr) {
  // Size and modification time are compared across the read: if 4096 bytes were read while the
  // writer has grown the file to 6000, the sizes differ and the result is Incompleta.
  const QFileInfo antes(caminho);
  if (!antes.exists()) return Leitura::Ausente;
  QString porque;
  if (!leArquivo(caminho, bytes, &porque)) {
    if (motivo) *motivo = porque;
    return Leitura::Incompleta;
  }
  const QFileInfo depois(caminho);
  if (bytes->isEmpty() || depois.size() != bytes->size() || depois.lastModified() != antes.lastModified())
    return Leitura::Incompleta;
  // The walk with an empty callback only checks well-formedness, so a file cut before its document
  // element closes fails here with a premature end.
  return percorre(*bytes, [](const QStringList&, const QString&) {}) ? Leitura::Completa : Leitura::Incompleta;
}

// The protocols (protNFe/infProt) under the document element of a receipt
// or of an authorised invoice.
struct Protocolo {
  QString Chave, Status, Motivo, Numero;
};
// Paths are counted from the document element: a new entry starts at each protNFe directly under
// it, and only the direct children of its infProt fill fields, so a path like
// root/protNFe/infProt/cStat with text "100" sets Status "100". Fields met before any protNFe are
// dropped.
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

// Statuses 100 and 150 are the only ones counted as authorising; any other status, empty included,
// is not.
bool autoriza(const QString& status) { return status == QLatin1String("100") || status == QLatin1String("150"); }

}  // namespace

// Takes the Id attribute of the first infNFe element anywhere in the file, trimmed; empty when
// there is none. The callers compare it with "NFe" followed by the key.
QString IdInfNFe(const QByteArray& bytes) {
  QXmlStreamReader r(bytes);
  while (!r.atEnd())
    if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("infNFe"))
      return r.attributes().value(QLatin1String("Id")).toString().trimmed();
  return {};
}

// Every path below starts from this base, the signing program's folder joined with the trimmed
// CNPJ.
TPastasAssinador::TPastasAssinador(const QString& cnpj)
    : base_(QDir(PastaAssinadorNFe()).filePath(cnpj.trimmed())) {}

QString TPastasAssinador::Envio(const QString& chave) const { return base_ + QStringLiteral("/Envio/") + chave + QStringLiteral("-nfe.xml"); }
QString TPastasAssinador::Erro(const QString& chave) const { return base_ + QStringLiteral("/Retorno/") + chave + QStringLiteral("-nfe.err"); }
QString TPastasAssinador::Lote(const QString& chave) const { return base_ + QStringLiteral("/Retorno/") + chave + QStringLiteral("-num-lot.xml"); }
// The batch number is padded with zeros to 15 digits: batch 42 reads
// "000000000000042-pro-rec.xml".
QString TPastasAssinador::Recibo(int lote) const {
  return base_ + QStringLiteral("/Retorno/") + QStringLiteral("%1").arg(lote, 15, 10, QLatin1Char('0')) +
         QStringLiteral("-pro-rec.xml");
}
// The month folder comes from `data`, so 2024-03-05 gives "202403/"; RecolheRespostasAssinador
// passes the row's DATEMI.
QString TPastasAssinador::Assinada(const QString& chave, const QDate& data) const {
  return base_ + QStringLiteral("/Enviado/Autorizados/") + data.toString(QStringLiteral("yyyyMM")) + QLatin1Char('/') +
         chave + QStringLiteral("-nfe.xml");
}
QString TPastasAssinador::Autorizada(const QString& chave, const QDate& data) const {
  return base_ + QStringLiteral("/Enviado/Autorizados/") + data.toString(QStringLiteral("yyyyMM")) + QLatin1Char('/') +
         chave + QStringLiteral("-procNFe.xml");
}

// Returns 0 when the file does not exist yet, -1 with `erro` set when it cannot be read or holds
// no valid number, otherwise the positive batch.
int LeArquivoLoteUniNFe(const QString& caminho, QString* erro) {
  QByteArray bytes;
  if (!QFileInfo::exists(caminho)) return 0;
  if (QString motivo; !leArquivo(caminho, &bytes, &motivo)) {
    *erro = QStringLiteral("Erro UniNFE: o arquivo de lote %1 não pôde ser lido: %2").arg(caminho, motivo);
    return -1;
  }
  QString texto;
  bool primeiro = true, achou = false;
  const bool ok = percorre(bytes, [&](const QStringList& c, const QString& t) {
    // Only the first child of the document element decides; texts of NumeroLoteGerado at that
    // depth are joined, so " 12 " becomes 12 after trimming.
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
  // "0", "-3" or "abc" all end in erroLote2.
  const int lote = texto.trimmed().toInt(&numero);
  if (!numero || lote <= 0) {
    *erro = erroLote2;
    return -1;
  }
  return lote;
}

// An absent file returns `r` untouched; an incomplete one sets Incompleto with the reason in
// Ilegivel. A whole file starts as SemEstaNota, and the first protocol with this key decides:
// authorising with a number gives Autorizada, authorising without one gives Invalido, another
// non-empty status gives NaoAutorizada, an empty status gives Invalido.
TReciboNFe LeReciboUniNFe(const QString& caminho, const QString& chave) {
  TReciboNFe r;
  QByteArray bytes;
  switch (leCompleto(caminho, &bytes, &r.Ilegivel)) {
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

// Returns the protocol number only when authorised, otherwise "*"; `erro` is left alone when the
// receipt is simply absent, so still waiting is not an error.
QString LeArquivoProtocoloUniNFe(const QString& caminho, const QString& chave, QString* erro) {
  const TReciboNFe r = LeReciboUniNFe(caminho, chave);
  if (r.Situacao == TSituacaoRecibo::Autorizada) return r.Protocolo;
  if (r.Situacao != TSituacaoRecibo::Ausente) *erro = erroProc;
  return QStringLiteral("*");
}

// A missing sending folder raises a message naming the folder before any write is tried.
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
  if (os::IsRegularFile(pastas.Erro(chave)) && !reciboAutoriza(pastas, chave, estado))
    return TDesfechoAssinador::Rejeitada;
  // Without a batch this call only looks for the batch file; a batch found is kept but the call
  // still returns Aguardando, leaving the receipt to the next call, and a missing file changes
  // nothing.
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
  // With a batch but no protocol this call only reads the receipt: an authorisation keeps its
  // protocol and still waits for the files; a refusal keeps the whole receipt for RecusaDoRecibo.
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
        if (!recibo.Ilegivel.isEmpty()) estado.UltimoErro += QStringLiteral(": ") + recibo.Ilegivel;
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
  // Maps a file's read result onto UltimoErro, naming the file by its suffix and adding the
  // reader's reason when there is one.
  const auto arquivo = [&](const QString& caminho, const char* sufixo, QByteArray* bytes) {
    QString motivo;
    switch (leCompleto(caminho, bytes, &motivo)) {
      case Leitura::Ausente:
        estado.UltimoErro = QStringLiteral("Erro UniNFE: Arquivo '%1' não encontrado").arg(QLatin1String(sufixo));
        return false;
      case Leitura::Incompleta:
        estado.UltimoErro = QStringLiteral("Erro UniNFE: Arquivo '%1' incompleto ou ilegível").arg(QLatin1String(sufixo));
        if (!motivo.isEmpty()) estado.UltimoErro += QStringLiteral(": ") + motivo;
        return false;
      case Leitura::Completa:
        return true;
    }
    return false;
  };
  if (!arquivo(pastas.Assinada(chave, data), "-nfe.xml", &assinada)) return TDesfechoAssinador::Aguardando;
  // A signed file from another invoice left under this name keeps the row waiting instead of being
  // recorded as this one.
  if (IdInfNFe(assinada) != QStringLiteral("NFe") + chave) {
    estado.UltimoErro = QStringLiteral("Erro UniNFE: Arquivo '-nfe.xml' não é desta NF");
    return TDesfechoAssinador::Aguardando;
  }
  if (!arquivo(pastas.Autorizada(chave, data), "-procNFe.xml", &autorizada)) return TDesfechoAssinador::Aguardando;
  const std::vector<Protocolo> doArquivo = protocolos(autorizada);
  // The authorised file must carry, for this very key, an authorising protocol with a number, and
  // its infNFe must also be this key's.
  const bool desta = std::any_of(doArquivo.begin(), doArquivo.end(), [&](const Protocolo& p) {
    return p.Chave == chave && autoriza(p.Status) && !p.Numero.isEmpty();
  });
  if (!desta || IdInfNFe(autorizada) != QStringLiteral("NFe") + chave) {
    estado.UltimoErro = QStringLiteral("Erro UniNFE: Arquivo '-procNFe.xml' não traz a autorização desta NF");
    return TDesfechoAssinador::Aguardando;
  }
  // CodigoNumerico is not filled here; the caller sets it before recording.
  autorizacao->XmlAssinado = QString::fromUtf8(assinada);
  autorizacao->XmlFinal = QString::fromUtf8(autorizada);
  autorizacao->Lote = estado.Lote;
  autorizacao->Protocolo = estado.Protocolo;
  autorizacao->Chave = chave;
  return TDesfechoAssinador::Autorizada;
}

// Uses the receipt kept in `estado` by the NaoAutorizada step, with its status, reason, protocol
// and text unchanged.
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
    // The rows are copied into a list and the query's scope ends before the loop changes or
    // deletes any of them; ID_SEQ_NF serves as the row's cNF.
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
    // With an empty state, the first call finds the batch, the second takes the protocol and the
    // third checks the files and returns Autorizada; a row still Aguardando after three calls
    // stays at '3' with nothing written.
    if (d == TDesfechoAssinador::Autorizada) {
      a.CodigoNumerico = p.CodigoNumerico;
      RegistraAutorizacao(tr, p.Nf, a);
      achados << QStringLiteral("NF %1: autorizada").arg(p.Nf.Numero);
    } else if (d == TDesfechoAssinador::NaoAutorizada) {
      const TRecusaNFe r = RecusaDoRecibo(estado, p.Chave, p.CodigoNumerico);
      RegistraRecusa(tr, p.Nf, r);
      achados << QStringLiteral("NF %1: não autorizada - %2").arg(p.Nf.Numero).arg(r.Descricao());
    } else if (d == TDesfechoAssinador::Rejeitada) {
      // The number is kept as used before the row is deleted, so it is not handed to another
      // invoice.
      MantemNumeroUsado(tr, p.Nf);
      ExcluiNFs(tr, p.Nf);
      achados << QStringLiteral("NF %1: rejeitada pelo UniNFE, registro excluído").arg(p.Nf.Numero);
    }
  }
  // One line for each row settled; rows still waiting add nothing, and every write stays in `tr`
  // for the caller to commit.
  return achados;
}
