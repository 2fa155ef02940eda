/*
 * Handles packing-list counts in CONFTRAN and the posting of a counted batch. NumeroRomaneio turns
 * the typed number into an int, and ProcuraRomaneioConferencia then checks that the list exists
 * and belongs to the branch. ArquivaContagem and ExcluiContagem each write inside their own
 * TTransacao on the statement's transaction. PostaEntradaLote wraps LancaEntradaLote in such a
 * transaction and commits it.
 */
#include "stock/ContagemEstoque.h"
#include "ibx/IBX.h"
#include "shared/UnitBibHelpers.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/Transacao.h"
#include "stock/ComandosEstoque.h"
#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------
// Counting a packing list

std::optional<int> NumeroRomaneio(const QString& texto) {
  // The text is parsed as 64-bit so that a number beyond the int range can be seen and refused.
  // For example, "3000000000" parses but is above the qint32 maximum, so it gives none instead of
  // wrapping; "0", "-5" and "abc" also give none.
  bool ok = false;
  const qint64 numero = texto.trimmed().toLongLong(&ok);
  if (!ok || numero < 1 || numero > std::numeric_limits<qint32>::max()) return std::nullopt;
  return static_cast<int>(numero);
}

// Two reads are made. The first accepts a movement of any type carrying the number. The second
// looks only at send rows to find the destination.
TRomaneioConferencia ProcuraRomaneioConferencia(TIBSQL* q, int romaneio, int filial) {
  AbreSql(q, TSql{QStringLiteral("select first 1 nrseq from movest where nr_romaneio = :romaneio")}.Param("romaneio", romaneio));
  if (q->Eof()) {
    q->Close();
    return TRomaneioConferencia::NaoEncontrado;
  }
  // Only the send rows say where the list goes.
  AbreSql(q, TSql{QStringLiteral("select first 1 filaux from movest"),
                  QStringLiteral("where nr_romaneio = :romaneio and tiprom = 1 and filial <> 999")}
                 .Param("romaneio", romaneio));
  // Only a non-null FILAUX that differs from the branch gives OutraFilial. For example, filaux 7
  // counted at branch 3 is OutraFilial. No send row, or a null FILAUX, counts as Encontrado.
  const bool outra = !q->Eof() && !q->FieldByName(QStringLiteral("FILAUX"))->IsNull() &&
                     q->FieldByName(QStringLiteral("FILAUX"))->AsInteger() != filial;
  q->Close();
  return outra ? TRomaneioConferencia::OutraFilial : TRomaneioConferencia::Encontrado;
}

namespace {

// SQLCODE -803 is the duplicate-key error, raised here when the insert below meets a row another
// station has just stored.
bool ChaveDuplicada(const EIBError& e) { return e.SQLCode == -803; }

// A statement on the list's row of the item, with its key's values.
TSql NaContagem(const TContagemRomaneio& c, const QString& inicio) {
  // The caller's statement start is followed by the key filter shared by the select and the
  // update, so both reach the same row.
  TSql sql{inicio, QStringLiteral("where nr_romaneio = :romaneio and codite = :codite")};
  return sql.Param("romaneio", c.Romaneio).Param("codite", c.CodIte);
}

}  // namespace

std::optional<TContagemAlheia> ArquivaContagem(TIBSQL* sql, const TContagemRomaneio& c) {
  // The loop runs at most twice. On the second attempt every error is rethrown.
  for (int tentativa = 1;; ++tentativa) {
    try {
      {
        TTransacao t(sql->Transaction());
        // "with lock" makes a concurrent station wait on this row until this transaction ends, so
        // two additions cannot overwrite each other.
        AbreSql(sql, NaContagem(c, QStringLiteral("select filrec, data, digita from conftran"))
                         << QStringLiteral("with lock"));
        // With no row yet, an insert is made. If another station inserts first, the insert fails
        // with a duplicate key and the retry finds that row.
        if (sql->Eof()) {
          sql->Close();
          TSql insere{QStringLiteral("insert into conftran (nr_romaneio, codite, filrec, qtde, data, digita)"),
                      QStringLiteral("values (:romaneio, :codite, :filrec, :qtde, :data, :digita)")};
          insere.Param("romaneio", c.Romaneio).Param("codite", c.CodIte).Param("filrec", c.Filial);
          insere.Param("qtde", QuantidadeMilesimos(c.Qtde)).Param("data", DataDoFiltro(c.Data));
          ExecutaSql(sql, insere.Param("digita", c.Usuario));
        } else {
          const TContagemAlheia existente{sql->FieldByName(QStringLiteral("FILREC"))->AsString(),
                                          sql->FieldByName(QStringLiteral("DATA"))->AsString(),
                                          sql->FieldByName(QStringLiteral("DIGITA"))->AsString().trimmed()};
          // Branch, day and user must all match for the count to be added. For example, a stored
          // row with branch 3, date 05/03/24 and user "ANA " matches a count from branch 3 on
          // "05/03/24" by "ANA", because the date is formatted dd/MM/yy and both users are
          // trimmed.
          const bool mesma = sql->FieldByName(QStringLiteral("FILREC"))->AsInteger() == c.Filial &&
                             !sql->FieldByName(QStringLiteral("FILREC"))->IsNull() &&
                             sql->FieldByName(QStringLiteral("DATA"))->AsDate().toString(QStringLiteral("dd/MM/yy")) == c.Data &&
                             existente.Usuario == c.Usuario.trimmed();
          sql->Close();
          if (!mesma) return existente;  // nothing written: rolled back
          // coalesce lets a null stored quantity count as zero before the new quantity is added,
          // using the same QuantidadeMilesimos conversion as the insert.
          ExecutaSql(sql, NaContagem(c, QStringLiteral("update conftran set qtde = coalesce(qtde,0) + :qtde"))
                              .Param("qtde", QuantidadeMilesimos(c.Qtde)));
        }
        t.Commit();
      }
      return std::nullopt;
    } catch (const EIBError& e) {
      // Another station stored the item's first count after this one read
      // the list: read it again, now with that row.
      if (tentativa > 1 || !ChaveDuplicada(e)) throw;
    }
  }
}

// Deleting a count that does not exist changes no row and still commits.
void ExcluiContagem(TIBSQL* sql, int romaneio, int codite) {
  TTransacao t(sql->Transaction());
  ExecutaSql(sql, TSql{QStringLiteral("delete from conftran"), QStringLiteral("where nr_romaneio = :romaneio and codite = :codite")}
                      .Param("romaneio", romaneio)
                      .Param("codite", codite));
  t.Commit();
}

// ---------------------------------------------------------------------------
// Batch entry

void PostaEntradaLote(TIBSQL* sql, const TEntradaLote& lote) {
  TTransacao t(sql->Transaction());
  LancaEntradaLote(sql, lote);
  t.Commit();
}

// Everything here runs in the caller's transaction. An exception from any check or from the
// procedure leaves the work uncommitted for the caller to handle.
void LancaEntradaLote(TIBSQL* sql, const TEntradaLote& lote) {
  if (lote.Linhas.isEmpty()) throw Exception(QString::fromUtf8(MensagemListaVazia));
  ExigeQuantidades(TPostagemEstoque::Lote, lote.Linhas);
  // The lines are compacted into one text of barcodes, one of quantities and a count, which is how
  // the procedure receives them.
  const TListaCompactada lista = ListaItensCompactada(lote.Linhas);
  TSql chamada{QStringLiteral("execute procedure entrada_lote_estoque(:FILIAL, :TIPMOV, :HISTOR, :QTDE_ITENS, "
                               ":CODIGOS, :QUANTIDADES, :DATA, :USUARIO)")};
  chamada.Param("FILIAL", QString::number(lote.Filial)).Param("TIPMOV", lote.TipMov);
  // The history is cut to 40 characters, and the branch is passed as text.
  chamada.Param("HISTOR", lote.Histor.left(40)).Param("QTDE_ITENS", lista.Quantidade);
  chamada.Param("CODIGOS", lista.CodigosBarras).Param("QUANTIDADES", lista.Quantidades);
  chamada.Param("DATA", DataDoFiltro(lote.Data)).Param("USUARIO", lote.Usuario);
  // The branch is checked after the parameters are built but before the procedure runs. The
  // resulting stock is checked only after the procedure has run.
  ExigeFilial(sql, lote.Filial);
  ExecutaSql(sql, chamada);
  ExigeEstoquesResultantes(sql, lote.Linhas, lote.Filial);
}
