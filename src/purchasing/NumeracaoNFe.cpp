/*
 * Gives an outgoing return NF-e its series, number, access key, cNF and issue time, and records
 * its NFS row through each stage of its sending. NumeraEGravaNFe locks the branch's FILIAIS row
 * and takes the next number past both the branch's last number and the highest already in NFS. In
 * the same transaction it builds and checks the XML and inserts the NFS row. The Registra
 * functions then update that row by its CNPJ, series and number, and some of them also move the
 * branch's last number forward. Each of these runs through comRepeticao, which reruns the whole
 * transaction when the database reports a lock conflict with another station.
 */
#include "purchasing/NumeracaoNFe.h"

#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include "shared/Consulta.h"
#include "shell/UnitBib.h"
#include "shared/Transacao.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTimeZone>
#include <algorithm>

namespace {

// Pads with zeros to at least `largura` digits (5 at width 3 gives "005"); a wider value keeps all
// its digits.
QString zeros(qint64 v, int largura) { return QStringLiteral("%1").arg(v, largura, 10, QLatin1Char('0')); }

// Binds the three columns that identify an NFS row.
void paramsChave(TConsulta& q, const TChaveNFs& nf) {
  q.Param("CNPJ_EMIT", nf.Cnpj).Param("SERIE", nf.Serie).Param("NR_NF", nf.Numero);
}

// The one row must be there: a row another station deleted is an error.
void exigeLinha(TConsulta& q, const TChaveNFs& nf) {
  if (q.Sql()->RowsAffected() != 1)
    throw Exception(QStringLiteral("NF %1 série %2 não encontrada na tabela NFS.").arg(nf.Numero).arg(nf.Serie));
}

void avancaUltimoNumero(TIBTransaction* tr, int filial, bool homologacao, int numero) {
  const QString coluna = homologacao ? QStringLiteral("nr_ult_nf_homol") : QStringLiteral("nr_ult_nf");
  // The environment's last number moves up to `numero` only when it is below it, with NULL
  // counting as 0, so a late or repeated call never lowers it: with 120 stored, 118 leaves 120.
  TConsulta q(tr->DefaultDatabase(),
              QStringLiteral("update filiais set %1 = :NR where codigo = :CODIGO and coalesce(%1, 0) < :NR").arg(coluna),
              tr);
  q.Param("NR", numero).Param("CODIGO", filial).Executa();
}

// The state's time zone; the capital's where a state has several.
QByteArray fusoUf(const QString& uf) {
  static const std::pair<const char*, const char*> fusos[] = {
      {"AC", "America/Rio_Branco"}, {"AM", "America/Manaus"},      {"RR", "America/Boa_Vista"},
      {"RO", "America/Porto_Velho"}, {"MT", "America/Cuiaba"},     {"MS", "America/Campo_Grande"},
      {"PA", "America/Belem"},      {"AP", "America/Belem"},       {"TO", "America/Araguaina"},
      {"MA", "America/Fortaleza"},  {"PI", "America/Fortaleza"},   {"CE", "America/Fortaleza"},
      {"RN", "America/Fortaleza"},  {"PB", "America/Fortaleza"},   {"PE", "America/Recife"},
      {"AL", "America/Maceio"},     {"SE", "America/Maceio"},      {"BA", "America/Bahia"}};
  // Any state not in the table falls back to the São Paulo zone.
  for (const auto& [sigla, fuso] : fusos)
    if (uf == QLatin1String(sigla)) return fuso;
  return "America/Sao_Paulo";
}

// The key holds a series of three digits and a number of nine: a series
// above 999, or a number above 999.999.999 (the series used up), tells the
// clerk to give the branch a new series.
void exigeNumeroNaSerie(int serie, qint64 numero, bool homologacao) {
  // Both messages end with the same instructions, naming the production or homologation page by
  // the environment.
  const QString onde = QStringLiteral("Configuração do Sistema, página Filiais > Fiscal > %1: \"Editar Dados\", "
                                      "uma série ainda não usada (de 1 a 999) e o número da última NF-e dela (0 para "
                                      "uma série nova), e \"Confirmar Edição\".")
                           .arg(homologacao ? QStringLiteral("NFe Homologação") : QStringLiteral("NFe Produção"));
  // These checks run before any number is written, so a refusal leaves the sequence as it was.
  if (serie > 999)
    throw Exception(QStringLiteral("A série %1 da filial não existe na NF-e: as séries vão de 1 a 999, e os números "
                                   "de todas elas se esgotam em 999.999.999.\n\nNenhum número foi usado. Para "
                                   "continuar emitindo, informe em %2")
                        .arg(serie)
                        .arg(onde));
  // 999.999.999 itself is still accepted; only a number after it is refused.
  if (numero > 999999999)
    throw Exception(QStringLiteral("Os números da série %1 se esgotaram: a última NF-e emitida é a 999.999.999, o "
                                   "maior número que a NF-e comporta.\n\nNenhum número foi usado. Para continuar "
                                   "emitindo, passe a filial para outra série em %2")
                        .arg(serie)
                        .arg(onde));
}

}  // namespace

QString CnpjFormatado(const QString& cnpj) {
  // Masks the digits the way FILIAIS keeps the CNPJ: "12345678000190" gives "12.345.678/0001-90".
  const QString c = cnpj.trimmed();
  return c.mid(0, 2) + QLatin1Char('.') + c.mid(2, 3) + QLatin1Char('.') + c.mid(5, 3) + QLatin1Char('/') +
         c.mid(8, 4) + QLatin1Char('-') + c.mid(12, 2);
}

std::optional<TFilialNFe> LeFilialNFe(TIBDatabase* banco, const QString& cnpjFormatado) {
  TConsulta q(banco, QStringLiteral("select coalesce(codigo, 0) codigo, serie_nf, nr_ult_nf, serie_nf_homol, "
                                    "nr_ult_nf_homol, ambiente_nfe, integracao_nfe from filiais where cnpj = :CNPJ"));
  q.Param("CNPJ", cnpjFormatado);
  const int codigo = q.Coluna("CODIGO"), serie = q.Coluna("SERIE_NF"), ultimo = q.Coluna("NR_ULT_NF"),
            serieH = q.Coluna("SERIE_NF_HOMOL"), ultimoH = q.Coluna("NR_ULT_NF_HOMOL"),
            ambiente = q.Coluna("AMBIENTE_NFE"), integracao = q.Coluna("INTEGRACAO_NFE");
  q.Abre();
  // A missing branch and one whose code is NULL or below 1 both give no branch.
  if (q.Fim() || q.Inteiro(codigo) < 1) return std::nullopt;
  return TFilialNFe{.Codigo = q.Inteiro(codigo),
                    .Ambiente = q.Texto(ambiente).trimmed(),
                    .Integracao = q.Texto(integracao).trimmed(),
                    .SerieProducao = q.Inteiro(serie),
                    .UltimoProducao = q.Inteiro(ultimo),
                    .SerieHomologacao = q.Inteiro(serieH),
                    .UltimoHomologacao = q.Inteiro(ultimoH)};
}

QString CodigoUfIbge(TIBDatabase* banco, const QString& uf) {
  TConsulta q(banco, QStringLiteral("select codigo_ibge from ufs where sigla = :UF"));
  q.Param("UF", uf.trimmed());
  const int c = q.Coluna("CODIGO_IBGE");
  q.Abre();
  // Gives an empty code for an unknown state or a NULL code, and two digits otherwise.
  // ChaveAcessoNFe then refuses an empty code, because the key falls short of 43 positions.
  if (q.Fim() || q.Nulo(c)) return {};
  return zeros(q.Inteiro(c), 2);
}

QString ChaveAcessoNFe(const QString& codigoUf, const QDate& data, const QString& cnpj, int serie, int numero,
                       const QString& codigoNumerico) {
  // State code 2, yyMM of the date 4, CNPJ 14, model 55 2, series 3, number 9, the digit 1, and
  // cNF 8: 43 positions in all.
  const QString base = codigoUf + data.toString(QStringLiteral("yyMM")) + cnpj.trimmed() + QStringLiteral("55") +
                       zeros(serie, 3) + zeros(numero, 9) + QStringLiteral("1") + codigoNumerico;
  // The check digit reads the first 43 positions; a key of another length
  // is not a key.
  if (base.size() != 43)
    throw EConvertError(QStringLiteral("Chave de acesso inválida: \"%1\"").arg(base));
  // The 44th position is the check digit that FormBib computes over the first 43.
  return base + FormBib->DigitoChaveNFe(base);
}

QDateTime HoraNoEstado(const QDateTime& instante, const QString& uf) {
  const QTimeZone fuso(fusoUf(uf.trimmed().toUpper()));
  // A zone missing from the system's time zone database falls back to a fixed UTC-3 offset.
  return instante.toTimeZone(fuso.isValid() ? fuso : QTimeZone(-3 * 3600));
}

QString DataHoraEmissaoNFe(const QDateTime& instante, const QString& uf) {
  const QDateTime local = HoraNoEstado(instante, uf);
  // The offset is the zone's at that instant, so daylight saving shows where the zone has it.
  // Example: -10800 seconds gives 180 minutes and "-03:00"; a zero offset is written "+00:00".
  const int segundos = local.offsetFromUtc();
  const QChar sinal = segundos < 0 ? QLatin1Char('-') : QLatin1Char('+');
  const int minutos = std::abs(segundos) / 60;
  return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + sinal + zeros(minutos / 60, 2) + QLatin1Char(':') +
         zeros(minutos % 60, 2);
}

QString CodigoNumericoNFe(int numero, const std::function<quint32()>& sorteio) {
  // `sorteio` lets the caller supply the draws; without it the system generator draws them.
  const auto sorteia = [&] { return sorteio ? sorteio() : QRandomGenerator::system()->generate(); };
  // The authority refuses a cNF equal to the invoice's number, or one digit
  // repeated, or the digits in a row.
  for (;;) {
    // The remainder keeps eight digits (0 to 99.999.999), padded with zeros, so a draw of 0
    // becomes "00000000", a repeated digit, and is drawn again.
    const qint64 codigo = sorteia() % 100000000u;
    const QString texto = zeros(codigo, 8);
    const bool repetido = texto == QString(8, texto[0]);
    const bool seguido = texto == QLatin1String("12345678") || texto == QLatin1String("87654321");
    if (codigo != numero && !repetido && !seguido) return texto;
  }
}

TIdentificacaoNFe IdentificacaoNFe(const TNotaDevolucao& nota, int serie, qint64 numero, bool homologacao,
                                   const QString& codigoUf, const QDateTime& instante) {
  // Runs first, so the number cast to int below is at most 999.999.999.
  exigeNumeroNaSerie(serie, numero, homologacao);
  TIdentificacaoNFe id;
  id.Serie = serie;
  id.Numero = int(numero);
  id.CodigoNumerico = CodigoNumericoNFe(id.Numero);
  id.CodigoUf = codigoUf;
  id.Ambiente = homologacao ? QLatin1Char('H') : QLatin1Char('P');
  // The key's year and month come from the date in the issuer's state, as DataHoraEmissao does, so
  // both read the same date near midnight.
  id.Chave = ChaveAcessoNFe(codigoUf, HoraNoEstado(instante, nota.Emitente.Uf).date(), nota.Emitente.Cnpj, serie,
                            id.Numero, id.CodigoNumerico);
  id.DataHoraEmissao = DataHoraEmissaoNFe(instante, nota.Emitente.Uf);
  return id;
}

namespace {

// Another station committed the branch's row while this one waited for it:
// the server refuses the update, and the whole step runs again on what that
// station committed.
bool conflitoDeAtualizacao(const EIBError& e) {
  constexpr long isc_deadlock = 335544336, isc_lock_conflict = 335544345, isc_update_conflict = 335544451;
  return e.IBErrorCode == isc_deadlock || e.IBErrorCode == isc_lock_conflict || e.IBErrorCode == isc_update_conflict;
}

// Runs `passo` (a whole transaction) again while it meets another station's
// lock; any other error, or the twentieth conflict, is raised.
template <class F>
auto comRepeticao(F passo) {
  // The result of `passo` is returned as it is, and its type is the function's return type. Each
  // conflict starts `passo` again from the top, up to 20 attempts in all.
  for (int tentativa = 1;; ++tentativa) {
    try {
      return passo();
    } catch (const EIBError& e) {
      if (!conflitoDeAtualizacao(e) || tentativa >= 20) throw;
    }
  }
}

// One recording of the sending, in its own transaction, again while another
// station holds the rows it writes.
template <class F>
void registra(TIBTransaction* tr, F corpo) {
  comRepeticao([&] {
    // The TTransacao is made inside each attempt, so a rerun begins its own. The commit is inside
    // too, so a conflict met at commit is retried as well.
    TTransacao t(tr, TTransacao::Inicio::Continua);
    corpo();
    t.Commit();
  });
}

TNFeNumerada numeraUmaVez(TIBTransaction* tr, const TFilialNFe& filial, const TNotaDevolucao& nota,
                          const QString& codigoUf);

}  // namespace

TNFeNumerada NumeraEGravaNFe(TIBTransaction* tr, const TFilialNFe& filial, const TNotaDevolucao& nota,
                             const QString& codigoUf) {
  // The whole numbering, from the lock to the commit, is one attempt, so after a conflict the next
  // number is read again.
  return comRepeticao([&] { return numeraUmaVez(tr, filial, nota, codigoUf); });
}

namespace {

TNFeNumerada numeraUmaVez(TIBTransaction* tr, const TFilialNFe& filial, const TNotaDevolucao& nota,
                          const QString& codigoUf) {
  TIBDatabase* banco = tr->DefaultDatabase();
  // t.Commit() is reached only when the lambda returns, so an exception anywhere in it skips the
  // commit.
  TTransacao t(tr, TTransacao::Inicio::Continua);
  const TNFeNumerada numerada = [&] {
    // The update locks the branch's row until the commit: a second station
    // waits here and then reads what this one committed.
    TConsulta(banco, QStringLiteral("update filiais set sequencial_nf = coalesce(sequencial_nf, 0) + 1 "
                                    "where codigo = :CODIGO"), tr)
        .Param("CODIGO", filial.Codigo)
        .Executa();
    TConsulta f(banco, QStringLiteral("select serie_nf, nr_ult_nf, serie_nf_homol, nr_ult_nf_homol "
                                      "from filiais where codigo = :CODIGO"), tr);
    f.Param("CODIGO", filial.Codigo);
    const int cSerie = f.Coluna("SERIE_NF"), cUlt = f.Coluna("NR_ULT_NF"), cSerieH = f.Coluna("SERIE_NF_HOMOL"),
              cUltH = f.Coluna("NR_ULT_NF_HOMOL");
    f.Abre();
    if (f.Fim()) throw Exception(QStringLiteral("Filial %1 não encontrada.").arg(filial.Codigo));
    const bool homologacao = filial.Homologacao();
    // The series and last number of the branch's current environment, read after the lock.
    const int serie = f.Inteiro(homologacao ? cSerieH : cSerie);
    const int ultimo = f.Inteiro(homologacao ? cUltH : cUlt);
    // The instant is the clock's, whatever zone the server or this station
    // keeps; its date in the issuer's state dates the key and the row.
    const QDateTime instante = QDateTime::currentDateTimeUtc();
    const QDate data = HoraNoEstado(instante, nota.Emitente.Uf).date();
    // A branch without a series is refused before the key is built.
    if (serie < 1) throw Exception(QStringLiteral("Filial sem série de NF configurada!"));

    TConsulta m(banco, QStringLiteral("select max(nr_nf) maior from nfs where cnpj_emit = :CNPJ and serie = :SERIE"),
                tr);
    m.Param("CNPJ", nota.Emitente.Cnpj.trimmed()).Param("SERIE", serie);
    const int cMaior = m.Coluna("MAIOR");
    m.Abre();
    // The next number passes both the branch's last number and the highest number already in NFS
    // for this CNPJ and series, because the branch's number moves only at a later stage
    // (avancaUltimoNumero, MantemNumeroUsado). Example: with a last number of 120 and NFS holding
    // 123, the new invoice is 124.
    const qint64 proximo = qint64(std::max(ultimo, m.Fim() ? 0 : m.Inteiro(cMaior))) + 1;
    const TIdentificacaoNFe id = IdentificacaoNFe(nota, serie, proximo, homologacao, codigoUf, instante);
    const QString xml = XmlNFeDevolucao(nota, id);
    ExigeLeiauteNFe(xml);  // a document the authority must refuse takes no number: all is rolled back

    // The row starts with status '0' and the base XML. DATEMI is the issuer's local date and
    // HORA_ENVIO is the server's current time.
    TConsulta ins(banco, QStringLiteral("insert into nfs (cnpj_emit, serie, nr_nf, datemi, hora_envio, xml_base, "
                                        "cnpj_dest, cpf_dest, status_sefaz) values (:CNPJ_EMIT, :SERIE, :NR_NF, "
                                        ":DATEMI, current_time, :XML_BASE, :CNPJ_DEST, :CPF_DEST, '0')"),
                  tr);
    paramsChave(ins, {nota.Emitente.Cnpj.trimmed(), serie, id.Numero});
    ins.Param("DATEMI", data).Param("XML_BASE", xml).Param("CNPJ_DEST", nota.Destinatario.Cnpj.trimmed());
    // CPF_DEST is bound as an empty text.
    ins.Param("CPF_DEST", QString());
    ins.Executa();
    // The CNPJ is trimmed, as it was bound in the row, so later calls that take it find the row by
    // the same key.
    return TNFeNumerada{nota.Emitente.Cnpj.trimmed(), id, data, xml};
  }();
  t.Commit();
  return numerada;
}

// Shared by RegistraEnvioWebService and RegistraStatusNFe; finding no row with that key is an
// error.
void gravaStatus(TIBTransaction* tr, const TChaveNFs& nf, QChar status) {
  TConsulta q(tr->DefaultDatabase(),
              QStringLiteral("update nfs set status_sefaz = :STATUS where cnpj_emit = :CNPJ_EMIT and serie = :SERIE "
                             "and nr_nf = :NR_NF"),
              tr);
  paramsChave(q, nf);
  q.Param("STATUS", QString(status));
  q.Executa();
  exigeLinha(q, nf);
}

}  // namespace

void RegistraEnvioWebService(TIBTransaction* tr, int filial, bool homologacao, const TChaveNFs& nf, QChar status) {
  // The status and the branch's last number are written in one transaction.
  registra(tr, [&] {
    gravaStatus(tr, nf, status);
    avancaUltimoNumero(tr, filial, homologacao, nf.Numero);
  });
}

// Stores the key and cNF along with the status; this call does not move the branch's last number.
void RegistraSaidaNFe(TIBTransaction* tr, const TChaveNFs& nf, QChar status, const QString& chave,
                      const QString& codigoNumerico) {
  registra(tr, [&] {
    TConsulta q(tr->DefaultDatabase(),
                QStringLiteral("update nfs set status_sefaz = :STATUS, nr_chave = :NR_CHAVE, id_seq_nf = :ID_SEQ_NF "
                               "where cnpj_emit = :CNPJ_EMIT and serie = :SERIE and nr_nf = :NR_NF"),
                tr);
    paramsChave(q, nf);
    q.Param("STATUS", QString(status)).Param("NR_CHAVE", chave).Param("ID_SEQ_NF", codigoNumerico);
    q.Executa();
    exigeLinha(q, nf);
  });
}

void MantemNumeroUsado(TIBTransaction* tr, const TChaveNFs& nf) {
  registra(tr, [&] {
    // Runs once for production and once for homologation. Each pass raises the last number of the
    // environment whose series is nf.Serie, in the branch found by its formatted CNPJ rather than
    // its code. A branch with the same series in both environments has both numbers moved.
    for (const auto& [serie, ultimo] : {std::pair{"serie_nf", "nr_ult_nf"}, std::pair{"serie_nf_homol", "nr_ult_nf_homol"}}) {
      TConsulta q(tr->DefaultDatabase(),
                  QStringLiteral("update filiais set %1 = :NR where cnpj = :CNPJ and %2 = :SERIE and coalesce(%1, 0) < :NR")
                      .arg(QLatin1String(ultimo), QLatin1String(serie)),
                  tr);
      q.Param("NR", nf.Numero).Param("CNPJ", CnpjFormatado(nf.Cnpj)).Param("SERIE", nf.Serie).Executa();
    }
  });
}

void RegistraEnvioAssinador(TIBTransaction* tr, int filial, bool homologacao, const TChaveNFs& nf,
                            const QString& chave, const QString& codigoNumerico) {
  // Like RegistraSaidaNFe with status '3', and it also moves the branch's last number forward in
  // the same transaction.
  registra(tr, [&] {
    TConsulta q(tr->DefaultDatabase(),
                QStringLiteral("update nfs set status_sefaz = '3', nr_chave = :NR_CHAVE, id_seq_nf = :ID_SEQ_NF "
                               "where cnpj_emit = :CNPJ_EMIT and serie = :SERIE and nr_nf = :NR_NF"),
                tr);
    paramsChave(q, nf);
    q.Param("NR_CHAVE", chave).Param("ID_SEQ_NF", codigoNumerico);
    q.Executa();
    exigeLinha(q, nf);
    avancaUltimoNumero(tr, filial, homologacao, nf.Numero);
  });
}

void RegistraAutorizacao(TIBTransaction* tr, const TChaveNFs& nf, const TAutorizacaoNFe& a) {
  // Status '2', together with the signed XML, the authority's final XML, the batch, the protocol
  // and the key.
  registra(tr, [&] {
    TConsulta q(tr->DefaultDatabase(),
                QStringLiteral("update nfs set status_sefaz = '2', xml_assinado = :XML_ASSINADO, "
                               "xml_final_sefaz = :XML_FINAL_SEFAZ, id_seq_nf = :ID_SEQ_NF, "
                               "nr_lote_retorno_uninfe = :NR_LOTE, nr_protocolo_sefaz = :NR_PROTOCOLO, "
                               "nr_chave = :NR_CHAVE where cnpj_emit = :CNPJ_EMIT and serie = :SERIE and nr_nf = :NR_NF"),
                tr);
    paramsChave(q, nf);
    q.Param("XML_ASSINADO", a.XmlAssinado).Param("XML_FINAL_SEFAZ", a.XmlFinal).Param("ID_SEQ_NF", a.CodigoNumerico);
    q.Param("NR_LOTE", a.Lote).Param("NR_PROTOCOLO", a.Protocolo).Param("NR_CHAVE", a.Chave);
    q.Executa();
    exigeLinha(q, nf);
  });
}

void RegistraRecusa(TIBTransaction* tr, const TChaveNFs& nf, const TRecusaNFe& r) {
  // Status '5'. The receipt goes into the column that holds the final XML on authorisation.
  registra(tr, [&] {
    TConsulta q(tr->DefaultDatabase(),
                QStringLiteral("update nfs set status_sefaz = '5', xml_final_sefaz = :RECIBO, id_seq_nf = :ID_SEQ_NF, "
                               "nr_lote_retorno_uninfe = :NR_LOTE, nr_protocolo_sefaz = :NR_PROTOCOLO, "
                               "nr_chave = :NR_CHAVE where cnpj_emit = :CNPJ_EMIT and serie = :SERIE and nr_nf = :NR_NF"),
                tr);
    paramsChave(q, nf);
    q.Param("RECIBO", r.Recibo).Param("ID_SEQ_NF", r.CodigoNumerico).Param("NR_LOTE", r.Lote);
    q.Param("NR_PROTOCOLO", r.Protocolo).Param("NR_CHAVE", r.Chave);
    q.Executa();
    exigeLinha(q, nf);
  });
}

void RegistraStatusNFe(TIBTransaction* tr, const TChaveNFs& nf, QChar status) {
  // Writes only the status, and requires that exactly one row matches.
  registra(tr, [&] { gravaStatus(tr, nf, status); });
}

void ExcluiNFs(TIBTransaction* tr, const TChaveNFs& nf) {
  // Deletes by key without exigeLinha, so a row that is already gone is not an error.
  registra(tr, [&] {
    TConsulta q(tr->DefaultDatabase(),
                QStringLiteral("delete from nfs where cnpj_emit = :CNPJ_EMIT and serie = :SERIE and nr_nf = :NR_NF"),
                tr);
    paramsChave(q, nf);
    q.Executa();
  });
}
