/*
 * Runs the goods register's small reads and its cost-history write against the database. Each read
 * goes through Le, which wraps the auxiliary transaction in a TTransacao and opens the statement.
 * Le reads the first column, or a default value when no row comes back, then closes the query and
 * commits before returning. Inteiro is Le's 64-bit integer form, used by the counts and by the
 * numbering procedures. The cost write runs in the caller's transaction and commits nothing
 * itself.
 */
#include "catalogue/MercadoriasConsultas.h"
#include "ibx/IBX.h"
#include "shared/Consulta.h"
#include "shared/Transacao.h"

namespace {

// The first column of the statement's one row, read by `le` (a statement
// that returns no row reads as NULL does).
template <class Leitura>
auto Le(TIBTransaction* aux, const TSql& sql, Leitura le) {
  TTransacao t(aux);
  TConsulta q(aux->DefaultDatabase(), sql, aux);
  q.Abre();
  // With no row, the result is value-initialized: 0 from Inteiro, and an empty QString from
  // NomeDaMarca for a brand not registered.
  const auto v = q.Fim() ? decltype(le(q)){} : le(q);
  // The cursor is closed before the commit ends the transaction it ran in.
  q.Sql()->Close();
  t.Commit();
  return v;
}

qint64 Inteiro(TIBTransaction* aux, const TSql& sql) {
  return Le(aux, sql, [](const TConsulta& q) { return q.Inteiro64(0); });
}

}  // namespace

qint64 ProximaReferencia(TIBTransaction* aux, std::optional<int> marca) {
  return Inteiro(aux, TSql{QStringLiteral("select novrefer from nova_refer(:MARCA)")}.Param("MARCA", marca));
}

qint64 NovoCodigoBarras(TIBTransaction* aux) {
  return Inteiro(aux, TSql{QStringLiteral("select novcodbar from novo_codbar")});
}

QString NomeDaMarca(TIBTransaction* aux, std::optional<int> marca) {
  return Le(aux, TSql{QStringLiteral("select descri from marcas where codigo = :MARCA")}.Param("MARCA", marca),
            [](const TConsulta& q) { return q.Texto(0).trimmed(); });
}

bool NcmCadastrado(TIBTransaction* aux, const QString& ncm) {
  // Any count above zero counts as registered, so a code listed twice still answers true.
  return Inteiro(aux, TSql{QStringLiteral("select count(*) from tabncmibpt where codigo = :CODIGO")}.Param("CODIGO", ncm)) > 0;
}

qint64 QuantidadeDeItens(TIBTransaction* aux, qint64 codmer) {
  return Inteiro(aux, TSql{QStringLiteral("select count(*) from itens where codmer = :CODMER")}.Param("CODMER", codmer));
}

void GravaHistoricoPrecoCusto(TIBDatabase* banco, TIBTransaction* tr, qint64 codmer, Currency custo, const QString& usuario,
                         const QDate& data) {
  TConsulta q(banco,
              TSql{QStringLiteral("execute procedure atualiza_precus(:CODMER, :PRECUS, :USUARIO, :DATA)")}
                  .Param("CODMER", codmer)
                  .Param("PRECUS", custo)
                  .Param("USUARIO", usuario)
                  .Param("DATA", data),
              tr);
  // Only executes; the row becomes permanent when the caller commits `tr`.
  q.Executa();
}
