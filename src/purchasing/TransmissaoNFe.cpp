/*
 * Hands a numbered return invoice to the branch's integration, and later settles invoices whose
 * outcome was not recorded. TransmiteWebService sends a request over HTTP. TransmiteAssinador
 * writes the document into the signing program's folder and then polls the answer folders with
 * VerificaAssinador. Both record the NFS row's status before the document leaves, so a crash never
 * leaves a number that looks free but was sent. The settling functions start by reading the row
 * through lePendente, which refuses rows that are gone or already settled. They then keep the
 * number used with MantemNumeroUsado before looking at any answer.
 */
#include "purchasing/TransmissaoNFe.h"

#include "ibx/IBX.h"
#include "net/IdHTTP.h"
#include "os/Paths.h"
#include "os/WholeFile.h"
#include "purchasing/ConfiguracaoNFe.h"
#include "rtl/SysUtils.h"
#include "shared/Consulta.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

// Prefix for every failure text that TransmiteWebService returns, and for the rejection and
// no-answer texts of TransmiteAssinador.
const QString erroGeracao = QStringLiteral("Erro na Geração da NF - ");

// Waits with the window alive: painting, typing and clicks go on.
void esperaComJanelas(int ms) {
  // The nested loop runs until the single-shot timer quits it. Events are handled meanwhile, so
  // handlers on other windows can run during a wait.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The NFS row's key: issuer CNPJ, series and number.
TChaveNFs chaveDaNumerada(const TNFeNumerada& nf) { return {nf.Cnpj, nf.Id.Serie, nf.Id.Numero}; }

// The row goes (a document that never left, or one the signing program rejected).
void exclui(TIBTransaction* tr, const TChaveNFs& nf, TResultadoEnvio& r) {
  // A failed deletion does not raise. Excluido stays false and the message goes to ErroExclusao,
  // so the caller still returns its own outcome text.
  try {
    ExcluiNFs(tr, nf);
    r.Excluido = true;
  } catch (const Exception& e) {
    r.ErroExclusao = e.Message;
  }
}

QString primeiraLinha(const QByteArray& corpo) {
  // Trims the whole body, takes the text before the first newline and trims that. For example, "
  // ERRO: motivo\nmais" becomes "ERRO: motivo".
  return QString::fromUtf8(corpo).trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
}

// The answer is kept whatever it says; a file that cannot be written does
// not undo a request the service has taken.
void guardaResposta(const QByteArray& corpo) {
  // Failures to create the folder or write the file are swallowed, so the caller goes on to
  // evaluate the answer it already holds.
  const QString arquivo = ArquivoRespostaWebService();
  try {
    os::MakeFolderFor(arquivo);
    GravaBytesEmArquivo(corpo, arquivo);
  } catch (const Exception&) {
  }
}

QString pedidoDe(const TFilialNFe& filial, const TChaveNFs& nf, TIdHTTP* http) {
  const TConfiguracaoNFe config = ConfiguracaoNFe();
  // Both timeouts come from the configured seconds, for example 30 becomes 30000 ms. They are set
  // on the client before the URL is returned, so the Get that follows uses them.
  http->ConnectTimeout = http->ReadTimeout = config.TempoLimiteWebServiceSegundos * 1000;
  return EnderecoPedidoNFe(config.EnderecoWebService, config.IdentificacaoInstalacao, filial.Codigo, nf.Cnpj,
                           QString::number(nf.Serie), QString::number(nf.Numero));
}

// The document has left: recording it settles the row as sent; a recording
// that fails leaves it pending, to be settled from the issued-invoice list.
template <typename Registro>
TResultadoEnvio registraEnviada(TResultadoEnvio r, Registro registra) {
  // When recording fails, the row stays at its earlier status and the outcome is Pendente with the
  // error text. Only a successful recording gives Enviada and the status line "NF Gerada OK".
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
    // '4' is written with the key and numeric code before any request. If even that fails, nothing
    // has left, so the row is deleted.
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
    // Get raises on connection, timeout and HTTP errors alike. The catch below tells these apart
    // by whether the request got out.
    corpo = meios.Http->Get(pedidoDe(filial, chave, meios.Http));
  } catch (const Exception& e) {
    // If the request went out, the service may have taken it, so the row waits at '4'. Otherwise
    // nothing reached the service, and deleting the row frees the number.
    if (meios.Http->PedidoEnviado()) return aguarda(e.Message);
    r.Texto = erroGeracao + e.Message;
    exclui(tr, chave, r);
    return r;
  }
  // The answer is saved before it is judged, so refusals and unclear answers are kept too.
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
  // Only an accepted answer reaches this point. RegistraEnvioWebService is called without a status
  // argument.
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
    // The row is recorded before the file exists. If recording fails, the row is deleted and
    // nothing is written.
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
    // The file is already in the folder and the signing program may be processing it. A failure
    // here leaves the row Pendente rather than deleting it.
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
  // The limit in ms, for example 20 seconds gives 20000. The folders are checked before the time
  // test, so even a limit of 0 gets one look.
  const qint64 limite = qint64(ConfiguracaoNFe().EsperaAssinadorSegundos) * 1000;
  for (;;) {
    // estado carries the batch number and protocol found by earlier looks. Each call can then go
    // on from the step it reached.
    d = VerificaAssinador(pastas, chave, nf.Data, estado, &autorizacao);
    if (d != TDesfechoAssinador::Aguardando || relogio.elapsed() >= limite) break;
    (meios.Espera ? meios.Espera : esperaComJanelas)(100);
  }
  switch (d) {
    case TDesfechoAssinador::Rejeitada:
      r.Desfecho = TDesfechoEnvio::Rejeitada;
      r.Texto = r.Situacao = erroGeracao + QStringLiteral("Rejeição pelo UniNFE");
      // A rejection by the signing program deletes the row. The outcome is Rejeitada, not Falhou.
      exclui(tr, chaveNfs, r);
      return r;
    case TDesfechoAssinador::NaoAutorizada: {
      // The refusal comes from the receipt that VerificaAssinador left in estado.Recibo.
      const TRecusaNFe recusa = RecusaDoRecibo(estado, chave, nf.Id.CodigoNumerico);
      r.Texto = erroGeracao + QStringLiteral("NF não autorizada:\n") + recusa.Descricao();
      r.Situacao = QStringLiteral("NF não autorizada");
      // If the refusal cannot be recorded, the row stays Pendente and the database error is
      // appended to the refusal text.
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
      // On a timeout the row stays at '3', so RecolheRespostaNFe can collect the answer later. The
      // last file that was seen but not yet readable is appended to the text.
      r.Desfecho = TDesfechoEnvio::Pendente;
      r.Texto = r.Situacao = erroGeracao + QStringLiteral("Sem resposta do UniNFE");
      if (!estado.UltimoErro.isEmpty()) r.Texto += QStringLiteral("\n\n") + estado.UltimoErro;
      return r;
    case TDesfechoAssinador::Autorizada:
      break;
  }
  // The numeric code comes from the numbered invoice, not from the answer files, and is set before
  // the authorisation is recorded.
  autorizacao.CodigoNumerico = nf.Id.CodigoNumerico;
  return registraEnviada(r, [&] { RegistraAutorizacao(tr, chaveNfs, autorizacao); });
}

// Runs the checks in order and returns at the first failure, with its message in Recusa. No number
// is taken and nothing is written to the database.
TPreparoEmissao PreparaEmissaoNFe(TIBDatabase* banco, const TNotaDevolucao& nota) {
  TPreparoEmissao p;
  const QString cnpjFormatado = CnpjFormatado(nota.Emitente.Cnpj);
  const auto recusa = [&](const QString& texto) {
    // Filial is reset on every refusal, so a caller can test either Filial or Recusa.
    p.Filial.reset();
    p.Recusa = texto;
    return p;
  };
  p.Filial = LeFilialNFe(banco, cnpjFormatado);
  if (!p.Filial) return recusa(QStringLiteral("Não encontrada filial com CNPJ = ") + cnpjFormatado);
  const TFilialNFe& f = *p.Filial;
  // Only the environments "P" and "H" are accepted.
  if (f.Ambiente != QLatin1String("P") && f.Ambiente != QLatin1String("H"))
    return recusa(QStringLiteral("Filial sem ambiente de emissão configurado!"));
  // Only integrations "1" (web service) and "2" (signing program folder) are accepted.
  if (f.Integracao != QLatin1String("1") && f.Integracao != QLatin1String("2"))
    return recusa(QStringLiteral("Filial sem forma de integração configurada!"));
  if (f.Serie() < 1) return recusa(QStringLiteral("Não encontrada filial com o CNPJ ") + cnpjFormatado + QStringLiteral("!"));
  p.CodigoUf = CodigoUfIbge(banco, nota.Emitente.Uf);
  if (p.CodigoUf.isEmpty())
    return recusa(QStringLiteral("UF do emitente não encontrada na tabela de UFs: ") + nota.Emitente.Uf.trimmed());
  // Only the web-service integration needs the service's address.
  if (f.Integracao == QLatin1String("1") && ConfiguracaoNFe().EnderecoWebService.isEmpty())
    return recusa(QStringLiteral("Endereço do serviço de NF-e não configurado (K7_NFE_URL)!"));
  try {
    ValidaNotaDevolucao(nota);
    // The document as it will be, under the number and key it will most
    // likely get, checked against the layout before any number is taken.
    const qint64 proximo = qint64(f.Homologacao() ? f.UltimoHomologacao : f.UltimoProducao) + 1;
    const TIdentificacaoNFe id = IdentificacaoNFe(nota, f.Serie(), proximo, f.Homologacao(), p.CodigoUf,
                                                  QDateTime::currentDateTimeUtc());
    ExigeLeiauteNFe(XmlNFeDevolucao(nota, id));
  } catch (const Exception& e) {
    return recusa(e.Message);
  }
  return p;
}

// --- settling

namespace {

// What settling needs from an NFS row: status, key, numeric code, stored XML and issue date.
struct NFsPendente {
  QString Status, Chave, CodigoNumerico, Xml;
  QDate Data;
};

// Reads the row by CNPJ, series and number. It raises when the row is missing, when its status is
// already settled, or when no 44-character key can be found in the row or in its XML.
NFsPendente lePendente(TIBDatabase* banco, const TChaveNFs& nf) {
  TConsulta q(banco, QStringLiteral("select status_sefaz, nr_chave, id_seq_nf, xml_base, datemi from nfs "
                                    "where cnpj_emit = :CNPJ and serie = :SERIE and nr_nf = :NR"));
  q.Param("CNPJ", nf.Cnpj).Param("SERIE", nf.Serie).Param("NR", nf.Numero);
  const int s = q.Coluna("STATUS_SEFAZ"), k = q.Coluna("NR_CHAVE"), c = q.Coluna("ID_SEQ_NF"), x = q.Coluna("XML_BASE"),
            d = q.Coluna("DATEMI");
  q.Abre();
  if (q.Fim()) throw Exception(QStringLiteral("NF %1 série %2 não encontrada na tabela NFS.").arg(nf.Numero).arg(nf.Serie));
  // Every column is trimmed except the XML, which is kept as stored.
  NFsPendente p{q.Texto(s).trimmed(), q.Texto(k).trimmed(), q.Texto(c).trimmed(), q.Texto(x), q.Data(d)};
  if (!StatusPendenteNFe(p.Status))
    throw Exception(QStringLiteral("A NF %1 série %2 já tem seu destino registrado (status %3).")
                        .arg(nf.Numero)
                        .arg(nf.Serie)
                        .arg(p.Status));
  // Rows recorded before the key was kept with every sending: the document's own.
  if (p.Chave.isEmpty()) p.Chave = IdInfNFe(p.Xml.toUtf8()).mid(3);
  // The numeric code is the 8 characters that start at index 35 of the 44-character key. It is
  // only derived when the row holds none and the key has the full length.
  if (p.CodigoNumerico.isEmpty() && p.Chave.size() == 44) p.CodigoNumerico = p.Chave.mid(35, 8);
  // An XML without an Id gives an empty key here, so that row also raises.
  if (p.Chave.size() != 44)
    throw Exception(QStringLiteral("A NF %1 série %2 não tem chave de acesso registrada.").arg(nf.Numero).arg(nf.Serie));
  return p;
}

}  // namespace

// '0', '1', '3' and '4' are pending. Any other value, such as '2' or '5', counts as settled.
// Surrounding spaces are ignored.
bool StatusPendenteNFe(const QString& status) {
  const QString s = status.trimmed();
  return s == QLatin1String("0") || s == QLatin1String("1") || s == QLatin1String("3") || s == QLatin1String("4");
}

QChar RecolheRespostaNFe(TIBTransaction* tr, const TChaveNFs& nf, QString* detalhe) {
  const NFsPendente p = lePendente(tr->DefaultDatabase(), nf);
  // The number is marked used before the folders are read, so it stays taken whatever is found.
  MantemNumeroUsado(tr, nf);
  const TPastasAssinador pastas(nf.Cnpj);
  TEstadoAssinador estado;
  TAutorizacaoNFe a;
  TDesfechoAssinador d = TDesfechoAssinador::Aguardando;
  // Each look moves one step: rejection, batch, receipt, authorised files. Up to three looks let
  // one call get from a batch file to the files without waiting in between.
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
      // A rejection leaves the row and its status as they were, so the number stays used.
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
  // For the folder integration the row goes back to '3' and the stored XML is written again under
  // the same key. The answers are then collected at once.
  if (filial->Integracao == QLatin1String("2")) {
    RegistraSaidaNFe(tr, nf, QLatin1Char('3'), p.Chave, p.CodigoNumerico);
    MantemNumeroUsado(tr, nf);
    (meios.GravaEnvio ? meios.GravaEnvio : GravaEnvioAssinador)(TPastasAssinador(nf.Cnpj).Envio(p.Chave), p.Xml);
    const QChar status = RecolheRespostaNFe(tr, nf, detalhe);
    // '3' means nothing was found yet, so the text says the document was handed over again.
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
  // Any answer that is not Aceita leaves the status as it was, '1' or '4'.
  if (AvaliaRespostaWebService(corpo) != TRespostaWebService::Aceita) return status;
  RegistraEnvioWebService(tr, filial->Codigo, filial->Homologacao(), nf);
  return QLatin1Char('1');
}

QChar RegistraDesfechoInformado(TIBTransaction* tr, const TChaveNFs& nf, bool autorizada) {
  // Called only for its checks: it raises when the row is missing or already settled, and the row
  // it reads is not used.
  lePendente(tr->DefaultDatabase(), nf);
  MantemNumeroUsado(tr, nf);
  const QChar status = autorizada ? QLatin1Char('2') : QLatin1Char('5');
  RegistraStatusNFe(tr, nf, status);
  return status;
}
