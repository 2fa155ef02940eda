/*
 * Posts manual stock movements, adjustments, stock zeroing and transfers between branches through
 * a TIBSQL the caller supplies. Each posting opens a TTransacao on that statement's transaction
 * and calls Commit only as its last step, so a throw or an early return skips the commit. Entries,
 * exits and adjustments check the quantity and the branch, write MOVEST rows or call procedures,
 * and check the resulting stock afterwards. A transfer sums its list by barcode and, for a
 * receipt, holds it to its packing list (ConfereRomaneio). It then checks the delivering branch's
 * stock and either calls TRANSF_ESTOQUE or, for a list already received once, inserts the receipt
 * rows itself. Stock reads made with trava use "with lock" on the rows they read.
 */
#include "stock/PostagensEstoque.h"
#include "ibx/IBX.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shared/Transacao.h"
#include "stock/ComandosEstoque.h"
#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------
// Postings

namespace {

// The "S"/"N" flags the procedures take.
TValorSql SimNao(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }

// The quantity is signed by the caller: an exit passes -m.Qtde. An entry also fills codfor with a
// literal 0 and the unit value. The history is cut to 40 characters.
TSql InsertMovimento(const TMovimentoManual& m, Currency qtde, bool entrada) {
  TSql sql{QStringLiteral("insert into movest (filial, codite, qtde, tipmov, descri, data, digita%1)")
               .arg(entrada ? QStringLiteral(", codfor, valuni") : QString()),
           QStringLiteral("values (:FILIAL, :CODITE, :QTDE, :TIPMOV, :DESCRI, :DATA, :DIGITA%1)")
               .arg(entrada ? QStringLiteral(", 0, :VALUNI") : QString())};
  sql.Param("FILIAL", m.Filial).Param("CODITE", m.CodIte).Param("QTDE", QuantidadeMilesimos(qtde));
  sql.Param("TIPMOV", m.TipMov).Param("DESCRI", m.Histor.left(40)).Param("DATA", DataDoFiltro(m.Data));
  sql.Param("DIGITA", m.Usuario);
  if (entrada) sql.Param("VALUNI", Currency::FromDouble(m.ValUni));
  return sql;
}

// Adds `qtde` to MERCAD.QTDREC of m.CodMer; a null QTDREC counts as 0. An exit passes a negative
// quantity, which lowers it.
TSql AjusteQtdRec(const TMovimentoManual& m, Currency qtde) {
  TSql sql{QStringLiteral("update mercad set qtdrec = coalesce(qtdrec,0) + :QTDE where codmer = :CODMER")};
  sql.Param("QTDE", QuantidadeMilesimos(qtde)).Param("CODMER", m.CodMer);
  return sql;
}

}  // namespace

// The quantity is checked before the transaction opens. The resulting stock is checked after the
// insert, so the new row is counted. Type 11 also raises QTDREC.
void PostaEntrada(TIBSQL* sql, const TMovimentoManual& m) {
  ExigeQuantidade(TPostagemEstoque::Entrada, m.Qtde);
  TTransacao t(sql->Transaction());
  ExigeFilial(sql, m.Filial);
  ExecutaSql(sql, InsertMovimento(m, m.Qtde, true));
  ExigeEstoqueResultante(sql, m.CodIte, m.Filial);
  if (m.TipMov == 11) ExecutaSql(sql, AjusteQtdRec(m, m.Qtde));
  t.Commit();
}

// The figure is ESTATU minus ESTCONSIG, with nulls as 0: 10 and 3 give 7. With no QTEST row for
// the item and branch the result is zero.
Currency EstoqueDisponivel(TIBSQL* sql, int codite, int filial, bool trava) {
  TSql consulta{QStringLiteral("select coalesce(qt.estatu,0)-coalesce(qt.estconsig,0) estdisp from qtest qt"),
                QStringLiteral("where qt.codite = :codite"), QStringLiteral("and qt.loja = :filial")};
  if (trava) consulta << QStringLiteral("with lock");
  AbreSql(sql, consulta.Param("codite", codite).Param("filial", filial));
  const Currency disponivel = sql->Eof() ? Currency() : sql->FieldByName(QStringLiteral("ESTDISP"))->AsCurrency();
  sql->Close();
  return disponivel;
}

TResultadoSaida PostaSaida(TIBSQL* sql, const TMovimentoManual& m, const QString& letra,
                           const std::function<bool(double)>& autorizaFalta) {
  // On exit, the resulting stock is checked after the insert, and type 26 lowers QTDREC by the
  // same quantity.
  ExigeQuantidade(TPostagemEstoque::Saida, m.Qtde);
  TTransacao t(sql->Transaction());
  ExigeFilial(sql, m.Filial);
  const TAcaoEstoqueNegativo acao = AcaoEstoqueNegativo(letra);
  if (acao != TAcaoEstoqueNegativo::SemVerificacao) {
    const Currency disponivel = EstoqueDisponivel(sql, m.CodIte, m.Filial, true);
    // For example, with 2 available and 5 to post, Recusa refuses. Pergunta and Supervisor ask
    // autorizaFalta with 2.0, and a false answer gives Desistiu. Any other action posts anyway.
    // Each early return skips the commit.
    if (QuantidadeMilesimos(m.Qtde) > disponivel) {
      if (acao == TAcaoEstoqueNegativo::Recusa) return TResultadoSaida::Recusada;
      if ((acao == TAcaoEstoqueNegativo::Pergunta || acao == TAcaoEstoqueNegativo::Supervisor) &&
          !autorizaFalta(disponivel.ToDouble()))
        return TResultadoSaida::Desistiu;
    }
  }
  ExecutaSql(sql, InsertMovimento(m, -m.Qtde, false));
  ExigeEstoqueResultante(sql, m.CodIte, m.Filial);
  if (m.TipMov == 26) ExecutaSql(sql, AjusteQtdRec(m, -m.Qtde));
  t.Commit();
  return TResultadoSaida::Postada;
}

bool PostaAjuste(TIBSQL* sql, int codite, Currency nova, int filial, const QString& data, const QString& usuario,
                 const std::function<bool(double)>& autorizaReducao) {
  ExigeQuantidade(TPostagemEstoque::Ajuste, nova);
  TTransacao t(sql->Transaction());
  ExigeFilial(sql, filial);
  {
    // The no-op update ("set estatu = estatu ... returning") reads the current stock and, within
    // the same statement, updates that row. With no row the current stock counts as zero.
    AbreSql(sql, TSql{QStringLiteral("update qtest set estatu = estatu where codite = :codite and loja = :filial"),
                      QStringLiteral("returning coalesce(estatu,0) estatu")}
                     .Param("codite", codite)
                     .Param("filial", filial));
    const Currency atual = sql->Eof() ? Currency() : sql->FieldByName(QStringLiteral("ESTATU"))->AsCurrency();
    sql->Close();
    // Only a reduction needs authorization: with 10 in stock, 7 asks autorizaReducao while 12 does
    // not. A refusal returns false without committing.
    if (QuantidadeMilesimos(nova) < atual && !autorizaReducao(atual.ToDouble())) return false;
    TSql ajuste{QStringLiteral("execute procedure ajuste_estoque(:CODITE, :QTDE, :FILIAL, :DATA, :USUARIO)")};
    ajuste.Param("CODITE", codite).Param("QTDE", QuantidadeMilesimos(nova)).Param("FILIAL", filial);
    ajuste.Param("DATA", DataDoFiltro(data)).Param("USUARIO", usuario);
    ExecutaSql(sql, ajuste);
  }
  t.Commit();
  return true;
}

void ZeraEstoque(TIBSQL* sql, int filial, const QString& usuario, bool gravaEspelho) {
  TTransacao t(sql->Transaction());
  ExigeFilial(sql, filial);
  // The mirror procedure runs before zera_estoque, so it sees the stock as it was before zeroing.
  if (gravaEspelho) ExecutaSql(sql, TSql{QStringLiteral("execute procedure gera_espelho_estoque(:FILIAL)")}.Param("FILIAL", filial));
  ExecutaSql(sql, TSql{QStringLiteral("execute procedure zera_estoque(:FILIAL, :USUARIO)")}
                      .Param("FILIAL", filial)
                      .Param("USUARIO", usuario));
  t.Commit();
}

void ZeraEstoqueParcial(TIBSQL* sql, const TZeramentoParcial& z, const QString& usuario) {
  // The parameters are built before the transaction opens; the flags go as "S"/"N" and the dates
  // through DataDoFiltro.
  TSql chamada{QStringLiteral("execute procedure zera_estoque_parcial2(:FILIAL, :USUARIO, :GRUPO, :MARCA, :SO_NEGATIVO, "
                               ":SO_SEM_MOVTO, :DATA_MOVTO, :SO_CADASTRO_ANTES, :DATA_CADASTRO)")};
  chamada.Param("FILIAL", z.Filial).Param("USUARIO", usuario).Param("GRUPO", z.Grupo).Param("MARCA", z.Marca);
  chamada.Param("SO_NEGATIVO", SimNao(z.SoNegativo)).Param("SO_SEM_MOVTO", SimNao(z.SoSemMovto));
  chamada.Param("DATA_MOVTO", DataDoFiltro(z.DataMovto)).Param("SO_CADASTRO_ANTES", SimNao(z.SoCadastroAntes));
  chamada.Param("DATA_CADASTRO", DataDoFiltro(z.DataCadastro));
  TTransacao t(sql->Transaction());
  ExigeFilial(sql, z.Filial);
  ExecutaSql(sql, chamada);
  t.Commit();
}

void GravaEspelhoEstoque(TIBSQL* sql, int filial) {
  // Unlike ZeraEstoque, no branch check runs before the mirror is written.
  TTransacao t(sql->Transaction());
  ExecutaSql(sql, TSql{QStringLiteral("execute procedure gera_espelho_estoque(:FILIAL)")}.Param("FILIAL", filial));
  t.Commit();
}

int FilialQueEntrega(const TTransferencia& t) {
  // A receipt delivers out of branch 999; every other mode delivers out of the origin.
  return t.Modo == TModoTransferencia::Recebimento ? 999 : t.Origem;
}

namespace {

// The list's items in the order they first appear, each with its lines summed.
struct TItemTransferido {
  QString CodBar;
  Currency Qtde;
};
QList<TItemTransferido> ItensSomados(const QList<TLinhaLista>& linhas) {
  QList<TItemTransferido> itens;
  for (const TLinhaLista& l : linhas) {
    const QString codbar = l.CodBar.trimmed();
    auto it = std::find_if(itens.begin(), itens.end(), [&](const TItemTransferido& i) { return i.CodBar == codbar; });
    if (it == itens.end()) it = itens.insert(itens.end(), TItemTransferido{codbar, Currency()});
    it->Qtde += QuantidadeMilesimos(TextoParaValor(l.Qtde));
  }
  return itens;
}

int CodIteDoCodBar(TIBSQL* sql, const QString& codbar) {
  bool ok = false;
  // Text that is not a number, or that is zero or negative, gives 0 without querying. A barcode
  // with no item also gives 0.
  const qint64 numero = codbar.toLongLong(&ok);
  if (!ok || numero <= 0) return 0;
  AbreSql(sql, TSql{QStringLiteral("select codite from itens where codbar = :codbar")}.Param("codbar", numero));
  const int codite = sql->Eof() ? 0 : sql->FieldByName(QStringLiteral("CODITE"))->AsInteger();
  sql->Close();
  return codite;
}

TSql ChamadaTransfEstoque(const TTransferencia& t) {
  const TListaCompactada lista = ListaItensCompactada(t.Linhas);
  // RECEBE is "S" for every mode except Envio, and ENVIA is "S" for every mode except Recebimento.
  // Only a receipt passes its list number; any other mode passes 0 as ROMANEIO.
  const bool recebe = t.Modo != TModoTransferencia::Envio, envia = t.Modo != TModoTransferencia::Recebimento;
  TSql sql{QStringLiteral("select * from transf_estoque(:ROMANEIO, :ORIGEM, :DESTINO, '', :QTDE_ITENS, :CODIGOS, "
                          ":QUANTIDADES, :DATA, :USUARIO, :RECEBE, :ENVIA, :MODO)")};
  sql.Param("ROMANEIO", t.Modo == TModoTransferencia::Recebimento ? t.NrRomaneio : 0).Param("ORIGEM", t.Origem);
  sql.Param("DESTINO", t.Destino).Param("QTDE_ITENS", lista.Quantidade).Param("CODIGOS", lista.CodigosBarras);
  sql.Param("QUANTIDADES", lista.Quantidades).Param("DATA", DataDoFiltro(t.Data)).Param("USUARIO", t.Usuario);
  sql.Param("RECEBE", SimNao(recebe)).Param("ENVIA", SimNao(envia)).Param("MODO", static_cast<int>(t.Modo));
  return sql;
}

// The send rows' branches, date and user, which a later receipt's entry rows repeat.
struct TEnvioRomaneio {
  int Origem = 0, Destino = 0;
  QDate Data;
  QString Usuario;
};
// Reads the first send row of the list that is not at branch 999. When there is none, the result
// keeps zero branches, a null date and an empty user.
TEnvioRomaneio EnvioDoRomaneio(TIBSQL* sql, qint64 romaneio) {
  AbreSql(sql, TSql{QStringLiteral("select first 1 filial, filaux, data, digita from movest"),
                    QStringLiteral("where nr_romaneio = :romaneio and tiprom = 1 and filial <> 999")}
                   .Param("romaneio", romaneio));
  TEnvioRomaneio e;
  if (!sql->Eof()) {
    e.Origem = sql->FieldByName(QStringLiteral("FILIAL"))->AsInteger();
    e.Destino = sql->FieldByName(QStringLiteral("FILAUX"))->AsInteger();
    e.Data = sql->FieldByName(QStringLiteral("DATA"))->AsDate();
    e.Usuario = sql->FieldByName(QStringLiteral("DIGITA"))->AsString();
  }
  sql->Close();
  return e;
}

// The rows TRANSF_ESTOQUE writes for a receipt (out of 999, into the
// destination with the send's date and user), for a list it already
// received once.
void InsereRecebimento(TIBSQL* sql, const TTransferencia& t, const QList<TItemTransferido>& itens) {
  // An unknown barcode throws before any row is written for it. Quantities of zero or less are
  // skipped. Each item gets two rows: one out of 999, dated and typed by this receipt, with no
  // list number and tiprom 3; and one into the send's destination, with the send's date and user
  // and tiprom 4.
  const TEnvioRomaneio envio = EnvioDoRomaneio(sql, t.NrRomaneio);
  const QString historico = QStringLiteral("ROMANEIO %1").arg(t.NrRomaneio);
  for (const TItemTransferido& item : itens) {
    const int codite = CodIteDoCodBar(sql, item.CodBar);
    if (codite == 0) throw Exception(QStringLiteral("Código de barras não cadastrado: %1").arg(item.CodBar));
    if (item.Qtde <= Currency()) continue;
    TSql saida{QStringLiteral("insert into movest (codite, filial, qtde, tipmov, descri, data, digita, nr_romaneio, "
                              "filaux, tiprom)"),
               QStringLiteral("values (:CODITE, 999, :QTDE, 30, :DESCRI, :DATA, :USUARIO, null, :DESTINO, 3)")};
    saida.Param("CODITE", codite).Param("QTDE", -item.Qtde).Param("DESCRI", historico);
    saida.Param("DATA", DataDoFiltro(t.Data)).Param("USUARIO", t.Usuario).Param("DESTINO", envio.Destino);
    ExecutaSql(sql, saida);
    TSql entrada{QStringLiteral("insert into movest (codite, filial, qtde, tipmov, descri, data, digita, nr_romaneio, "
                                "filaux, tiprom)"),
                 QStringLiteral("values (:CODITE, :DESTINO, :QTDE, 30, :DESCRI, :DATA, :USUARIO, :ROMANEIO, :ORIGEM, 4)")};
    entrada.Param("CODITE", codite).Param("DESTINO", envio.Destino).Param("QTDE", item.Qtde);
    entrada.Param("DESCRI", historico).Param("DATA", envio.Data).Param("USUARIO", envio.Usuario);
    entrada.Param("ROMANEIO", t.NrRomaneio).Param("ORIGEM", envio.Origem);
    ExecutaSql(sql, entrada);
  }
}

// A transfer's branches pass the branch rule of a transfer: a send's two,
// which are two, and the branch a receipt takes the goods into.
void ExigeFiliais(TIBSQL* sql, const TTransferencia& t) {
  // A receipt skips the origin's check and the check that the two branches differ.
  const bool envia = t.Modo != TModoTransferencia::Recebimento;
  if (envia) ExigeFilial(sql, t.Origem, TUsoFilial::Transferencia);
  ExigeFilial(sql, t.Destino, TUsoFilial::Transferencia);
  if (envia && t.Origem == t.Destino)
    throw Exception(QStringLiteral("Filial de Destino deve ser diferente da Filial de Origem"));
}

// What other packing lists hold in transit of an item: each list with its
// quantity still in transit and its destination, those bound for `destino`
// first.
struct TTransitoAlheio {
  qint64 Romaneio = 0;
  int Destino = 0;
  Currency Qtde;
};
QList<TTransitoAlheio> TransitoDeOutrosRomaneios(TIBSQL* sql, int codite, qint64 romaneio, int destino) {
  // Transit per list: a send row (tiprom 1, not at 999) of -10 adds 10, a received row (tiprom 4)
  // of +4 takes 4, and a write-off row (tiprom 5) of -1 takes 1, leaving 5. Only positive totals
  // are kept. Lists bound for `destino` come first, then lists by number.
  AbreSql(sql, TSql{QStringLiteral(
                        "select m.nr_romaneio,\n"
                        " max(case when m.tiprom = 1 and m.filial <> 999 then m.filaux end) destino,\n"
                        " sum(case when m.tiprom = 1 and m.filial <> 999 then -m.qtde\n"
                        "          when m.tiprom = 4 then -m.qtde when m.tiprom = 5 then m.qtde else 0 end) transito\n"
                        "from movest m\n"
                        "where m.codite = :codite and m.tiprom in (1, 4, 5) and m.nr_romaneio <> :romaneio\n"
                        "group by m.nr_romaneio\n"
                        "having sum(case when m.tiprom = 1 and m.filial <> 999 then -m.qtde\n"
                        "          when m.tiprom = 4 then -m.qtde when m.tiprom = 5 then m.qtde else 0 end) > 0\n"
                        "order by case when max(case when m.tiprom = 1 and m.filial <> 999 then m.filaux end) ="
                        " :destino then 0 else 1 end, m.nr_romaneio")}
                   .Param("codite", codite)
                   .Param("romaneio", romaneio)
                   .Param("destino", destino));
  QList<TTransitoAlheio> r;
  for (; !sql->Eof(); sql->Next())
    r.append({sql->FieldByName(QStringLiteral("NR_ROMANEIO"))->AsInt64(),
              sql->FieldByName(QStringLiteral("DESTINO"))->AsInteger(),
              sql->FieldByName(QStringLiteral("TRANSITO"))->AsCurrency()});
  sql->Close();
  return r;
}

// An item the list did not carry takes from the transit branch only what no
// other list holds there; none when it may, the refusal naming the list
// otherwise.
std::optional<TResultadoTransferencia> ConfereForaDoRomaneio(TIBSQL* sql, const TTransferencia& t,
                                                             const TItemTransferido& item, int destino) {
  // Free stock is the transit branch's available stock minus all other lists' transit, never below
  // zero. For example, stock 8 against 5+4 held elsewhere leaves 0, so receiving 1 is refused,
  // naming the first list.
  const int codite = CodIteDoCodBar(sql, item.CodBar);
  if (codite == 0) return std::nullopt;  // the procedure refuses it
  const Currency estoque = EstoqueDisponivel(sql, codite, FilialTransito, true);
  const QList<TTransitoAlheio> alheios = TransitoDeOutrosRomaneios(sql, codite, t.NrRomaneio, destino);
  // When no other list holds the item in transit, any quantity passes.
  if (alheios.isEmpty()) return std::nullopt;
  Currency reservado;
  for (const TTransitoAlheio& a : alheios) reservado += a.Qtde;
  const Currency livre = std::max(Currency(), estoque - reservado);
  if (item.Qtde <= livre) return std::nullopt;
  TResultadoTransferencia r{TResultadoTransferencia::DeOutroRomaneio, t.NrRomaneio, item.CodBar, livre};
  r.OutroRomaneio = alheios.first().Romaneio;
  return r;
}

// The receipt held to its list: none when it may go on, the result to
// return otherwise. `primeiro` tells whether the list was ever received.
std::optional<TResultadoTransferencia> ConfereRomaneio(
    TIBSQL* sql, const TTransferencia& t, const QList<TItemTransferido>& recebidos, bool& primeiro,
    const std::function<bool(const QList<TFaltaRomaneio>&)>& confirmaFaltas) {
  // The list's send rows are locked by this read. `primeiro` is set only when no item has anything
  // received yet. Nothing left in transit gives JaRecebido.
  const QList<TItemEnviado> itens = ItensDoRomaneio(sql, t.NrRomaneio, true);
  if (itens.isEmpty()) throw Exception(QStringLiteral("Romaneio de Envio Não Encontrado!"));
  primeiro = std::all_of(itens.begin(), itens.end(), [](const TItemEnviado& i) { return i.Recebido == Currency(); });
  if (std::none_of(itens.begin(), itens.end(), [](const TItemEnviado& i) { return i.EmTransito() > Currency(); }))
    return TResultadoTransferencia{TResultadoTransferencia::JaRecebido, t.NrRomaneio, {}, 0};
  QList<TFaltaRomaneio> faltas;
  for (const TItemEnviado& item : itens) {
    Currency recebendo;
    for (const TItemTransferido& r : recebidos)
      if (r.CodBar == item.CodBar) recebendo += r.Qtde;
    // Receiving more than an item's transit refuses at once; receiving less records a shortage.
    if (recebendo > item.EmTransito())
      return TResultadoTransferencia{TResultadoTransferencia::AcimaDoEnviado, t.NrRomaneio, item.CodBar,
                                     item.EmTransito()};
    if (item.EmTransito() > recebendo) faltas.append({item, recebendo});
  }
  std::optional<int> destino;  // the list's, read once, for the first item it did not carry
  // Items the list never carried are checked against other lists. The list's destination is read
  // once, for the first such item.
  for (const TItemTransferido& r : recebidos) {
    const bool doRomaneio =
        std::any_of(itens.begin(), itens.end(), [&](const TItemEnviado& i) { return i.CodBar == r.CodBar; });
    if (doRomaneio) continue;
    if (!destino) destino = EnvioDoRomaneio(sql, t.NrRomaneio).Destino;
    if (auto recusa = ConfereForaDoRomaneio(sql, t, r, *destino)) return recusa;
  }
  // With no confirmaFaltas given, shortages are accepted without asking.
  if (!faltas.isEmpty() && confirmaFaltas && !confirmaFaltas(faltas))
    return TResultadoTransferencia{TResultadoTransferencia::Desistiu, t.NrRomaneio, {}, 0};
  return std::nullopt;
}

}  // namespace

Currency TItemEnviado::EmTransito() const {
  // Clamped at zero: sent 10, received 7 and written off 5 give 0, not -2.
  const Currency resto = Enviado - Recebido - Baixado;
  return resto > Currency() ? resto : Currency();
}

// A shortage is recorded only while Recebendo is below EmTransito, so this stays positive.
Currency TFaltaRomaneio::Fica() const { return Item.EmTransito() - Recebendo; }

QList<TItemEnviado> ItensDoRomaneio(TIBSQL* sql, qint64 romaneio, bool trava) {
  // The lock pass walks to Eof so that every send row is fetched under "with lock" before the
  // totals are read.
  if (trava) {
    AbreSql(sql, TSql{QStringLiteral("select nrseq from movest where nr_romaneio = :romaneio and tiprom = 1"),
                      QStringLiteral("and filial <> 999 with lock")}
                     .Param("romaneio", romaneio));
    while (!sql->Eof()) sql->Next();
    sql->Close();
  }
  // Items are grouped by CODITE and kept only with at least one send row outside 999. They are
  // ordered by column 6, their first send NRSEQ. An item with no ITENS row gets an empty barcode.
  AbreSql(sql, TSql{QStringLiteral(
                      "select m.codite, max(it.codbar) codbar,\n"
                      " sum(case when m.tiprom = 1 and m.filial <> 999 then -m.qtde else 0 end) enviado,\n"
                      " sum(case when m.tiprom = 4 then m.qtde else 0 end) recebido,\n"
                      " sum(case when m.tiprom = 5 then -m.qtde else 0 end) baixado,\n"
                      " min(case when m.tiprom = 1 then m.nrseq end) ordem\n"
                      "from movest m left join itens it on it.codite = m.codite\n"
                      "where m.nr_romaneio = :romaneio and m.tiprom in (1, 4, 5)\n"
                      "group by m.codite\n"
                      "having sum(case when m.tiprom = 1 and m.filial <> 999 then 1 else 0 end) > 0\n"
                      "order by 6")}
                   .Param("romaneio", romaneio));
  QList<TItemEnviado> itens;
  for (; !sql->Eof(); sql->Next()) {
    TItemEnviado i;
    i.CodIte = sql->FieldByName(QStringLiteral("CODITE"))->AsInteger();
    const qint64 codbar = sql->FieldByName(QStringLiteral("CODBAR"))->AsInt64();
    i.CodBar = codbar ? QString::number(codbar) : QString();
    i.Enviado = sql->FieldByName(QStringLiteral("ENVIADO"))->AsCurrency();
    i.Recebido = sql->FieldByName(QStringLiteral("RECEBIDO"))->AsCurrency();
    i.Baixado = sql->FieldByName(QStringLiteral("BAIXADO"))->AsCurrency();
    itens.append(i);
  }
  sql->Close();
  return itens;
}

QString PerguntaFaltasRomaneio(qint64 romaneio, const QList<TFaltaRomaneio>& faltas) {
  QString texto = QStringLiteral("Romaneio %1 recebido com falta:\n").arg(romaneio);
  // The "enviado" shown is what remained in transit (sent minus received minus written off), not
  // the raw amount sent.
  for (const TFaltaRomaneio& f : faltas)
    texto += QStringLiteral("\nCód.Barras %1: enviado %2, recebendo %3, fica em trânsito %4")
                 .arg(f.Item.CodBar, CurrToStr(f.Item.Enviado - f.Item.Recebido - f.Item.Baixado),
                      CurrToStr(f.Recebendo), CurrToStr(f.Fica()));
  return texto + QStringLiteral("\n\nO que falta fica em trânsito: pode ser recebido depois ou baixado pelo "
                                "supervisor na Conciliação de Transferências.\n\nConfirma o recebimento?");
}

double BaixaTransito(TIBSQL* sql, qint64 romaneio, int codite, const QString& data, const QString& usuario) {
  TTransacao tr(sql->Transaction());
  Currency resto;
  // When the item appears on the list more than once, the last row read sets the remainder; an
  // item missing from the list leaves it zero, which throws.
  for (const TItemEnviado& i : ItensDoRomaneio(sql, romaneio, true))
    if (i.CodIte == codite) resto = i.EmTransito();
  if (resto <= Currency()) throw Exception(QStringLiteral("Nada em trânsito deste item no romaneio %1!").arg(romaneio));
  // The write-off is capped by the transit branch's stock: 5 in transit against 3 available writes
  // -3 and returns 3.
  resto = std::min(resto, EstoqueDisponivel(sql, codite, FilialTransito, true));
  if (resto <= Currency())
    throw Exception(
        QStringLiteral("Item sem estoque na filial de trânsito: nada a baixar no romaneio %1!").arg(romaneio));
  const TEnvioRomaneio envio = EnvioDoRomaneio(sql, romaneio);
  TSql baixa{QStringLiteral("insert into movest (codite, filial, qtde, tipmov, descri, data, digita, nr_romaneio, "
                            "filaux, tiprom)"),
             QStringLiteral("values (:CODITE, 999, :QTDE, 30, :DESCRI, :DATA, :USUARIO, :ROMANEIO, :DESTINO, 5)")};
  baixa.Param("CODITE", codite).Param("QTDE", -resto);
  baixa.Param("DESCRI", QStringLiteral("BAIXA ROMANEIO %1").arg(romaneio)).Param("DATA", DataDoFiltro(data));
  baixa.Param("USUARIO", usuario).Param("ROMANEIO", romaneio).Param("DESTINO", envio.Destino);
  ExecutaSql(sql, baixa);
  tr.Commit();
  return resto.ToDouble();
}

TResultadoTransferencia PostaTransferencia(
    TIBSQL* sql, const TTransferencia& t, const QString& letra,
    const std::function<bool(int codite, const QString& codbar, double disponivel)>& autorizaFalta,
    const std::function<bool(const QList<TFaltaRomaneio>&)>& confirmaFaltas) {
  // The line quantities are checked before the transaction opens, under the receipt's or the
  // send's rule.
  ExigeQuantidades(t.Modo == TModoTransferencia::Recebimento ? TPostagemEstoque::RecebimentoTransferencia
                                                             : TPostagemEstoque::EnvioTransferencia,
                   t.Linhas);
  TResultadoTransferencia r;
  const TAcaoEstoqueNegativo acao = AcaoEstoqueNegativo(letra);
  {
    TTransacao tr(sql->Transaction());
    ExigeFiliais(sql, t);
    bool primeiroRecebimento = true;
    if (t.Modo == TModoTransferencia::Recebimento) {
      // A refusal from the packing-list check returns before Commit. For a send,
      // primeiroRecebimento stays true, so TRANSF_ESTOQUE runs.
      if (auto recusa = ConfereRomaneio(sql, t, ItensSomados(t.Linhas), primeiroRecebimento, confirmaFaltas))
        return *recusa;
    }
    if (acao != TAcaoEstoqueNegativo::SemVerificacao) {
      for (const TItemTransferido& item : ItensSomados(t.Linhas)) {
        const int codite = CodIteDoCodBar(sql, item.CodBar);
        if (codite == 0) continue;  // the procedure refuses it
        // Stock is checked per summed item at the branch that delivers. Barcodes with no item are
        // skipped here.
        const Currency disponivel = EstoqueDisponivel(sql, codite, FilialQueEntrega(t), true);
        if (item.Qtde <= disponivel) continue;
        if (acao == TAcaoEstoqueNegativo::Recusa) {
          // Refusals return with list number 0, naming the item and its available stock.
          return {TResultadoTransferencia::Recusada, 0, item.CodBar, disponivel};
        }
        if ((acao == TAcaoEstoqueNegativo::Pergunta || acao == TAcaoEstoqueNegativo::Supervisor) &&
            !autorizaFalta(codite, item.CodBar, disponivel.ToDouble())) {
          return {TResultadoTransferencia::Desistiu, 0, item.CodBar, disponivel};
        }
      }
    }
    if (primeiroRecebimento) {
      AbreSql(sql, ChamadaTransfEstoque(t));
      // Only a send or other non-receipt mode reads the list number TRANSF_ESTOQUE returns.
      if (t.Modo != TModoTransferencia::Recebimento && !sql->Eof())
        r.NrRomaneio = sql->FieldByName(QStringLiteral("NR_ROMANEIO"))->AsInt64();
      sql->Close();
    } else {
      InsereRecebimento(sql, t, ItensSomados(t.Linhas));
    }
    // After posting, the resulting stock is checked at the delivering branch, then at the transit
    // branch for a send or at the destination otherwise.
    ExigeEstoquesResultantes(sql, t.Linhas, FilialQueEntrega(t));
    ExigeEstoquesResultantes(sql, t.Linhas, t.Modo == TModoTransferencia::Envio ? FilialTransito : t.Destino);
    tr.Commit();
  }
  // A posted receipt returns the number of the list it received.
  if (r.Situacao == TResultadoTransferencia::Postada && t.Modo == TModoTransferencia::Recebimento)
    r.NrRomaneio = t.NrRomaneio;
  return r;
}

std::optional<int> FilialDoBalanco(TIBSQL* leitura, const QString& texto, const QString& mensagemVazia) {
  // An empty text shows `mensagemVazia`, and a non-empty RecusaFilial result is shown instead of a
  // branch. Otherwise FilialManual of the text is returned.
  if (texto.trimmed().isEmpty()) {
    Mensagem(mensagemVazia, 64);
    return std::nullopt;
  }
  if (const QString recusa = RecusaFilial(leitura, texto); !recusa.isEmpty()) {
    Mensagem(recusa, 48);
    return std::nullopt;
  }
  return FilialManual(texto);
}
