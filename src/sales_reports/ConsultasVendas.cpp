/*
 * Builds the SQL fragments and parameters the sales reports share, from the form's period and
 * branch to a sale's factor and the per-seller correlated sums. It also guards the seller search
 * pair against codes that are not registered. The condition builders name :DATAINI, :DATAFIM and
 * :FILIAL, and ParametrosVendas binds the same names under the same tests.
 */
#include "sales_reports/ConsultasVendas.h"
#include "shared/Dinheiro.h"
#include "frames/FormRelatorio.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shell/UnitBib.h"

TFiltroVendas FiltroVendasDoFormulario(TFormRelatorio& form) {
  TFiltroVendas f;
  f.Filial = form.FilialEscolhida();
  f.Inicio = form.DataIni();
  f.Fim = form.DataFim();
  f.FiliaisGrupo = form.FiliaisPermitidas();
  return f;
}

QString FatorVendaSql(const QString& venda) {
  // The cast keeps the quotient out of integer or decimal rounding. nullif turns a zero gross
  // value into NULL so the coalesce falls to 1. A sale of 90 net on 100 gross gets 0,9.
  return QStringLiteral("coalesce(%1.fator, cast(%1.valliq as double precision) / nullif(%1.valbru, 0), 1)").arg(venda);
}

QString CondicaoVendas(const TFiltroVendas& f, const QString& venda) {
  QString sql = QStringLiteral("  and %1.data >= :DATAINI  and %1.data <= :DATAFIM").arg(venda);
  // Unlike the commission condition, this one applies both a chosen branch and the user's
  // branches.
  if (f.Filial) sql += QStringLiteral("  and %1.filial = :FILIAL").arg(venda);
  return sql + CondicaoFiliais(f.FiliaisGrupo, venda + QStringLiteral(".filial"));
}

QString CondicaoFiliais(const QList<int>& filiais, const QString& coluna) {
  return filiais.isEmpty() ? QString() : QLatin1Char(' ') + RestricaoGrupoSql(coluna, filiais);
}

void ParametrosVendas(TConsulta& q, const TFiltroVendas& f) {
  q.Param(QStringLiteral("DATAINI"), f.Inicio).Param(QStringLiteral("DATAFIM"), f.Fim);
  if (f.Filial) q.Param(QStringLiteral("FILIAL"), *f.Filial);
}

QString MedidasCorrelacionadas(const QList<TMedidaVendas>& medidas, const QString& grupo, const QString& filtro) {
  QStringList colunas;
  for (const TMedidaVendas& m : medidas)
    colunas << QStringLiteral(" (select ") + m.Expressao + QStringLiteral(" from ") + m.Tabelas +
                   QStringLiteral("  where ") + grupo + m.Condicao + filtro + m.Juncao +
                   QStringLiteral("  and v.situac is null) ") + m.Alias;
  return colunas.join(QLatin1Char(','));
}

QString ConsultaPorVendedorSql(const QList<TMedidaVendas>& medidas, const QString& filtro) {
  return QStringLiteral("select vdd.sigla,") + MedidasCorrelacionadas(medidas, QStringLiteral("v.vended = vdd.sigla"), filtro) +
         QStringLiteral(" from vended vdd order by vdd.sigla");
}


QString TextoPecas(Currency quantidade) { return CurrToStr(quantidade); }

namespace {

// A code typed, not yet taken from the list, that the list does not hold.
bool VendedorDesconhecido(const ParPesquisa& p) {
  const QString codigo = p.Edit->Text().trimmed();
  // An empty edit, or one bound to a data source, never counts as unknown.
  if (codigo.isEmpty() || p.Edit->DataSource()) return false;
  // With the list's query closed the code cannot be found, so it counts as unknown.
  return !p.Query->Active() || !p.Query->Locate(p.Edit->DataField(), codigo, p.Edit->SearchOptions);
}

}  // namespace

void MantemVendedorDigitado(const ParPesquisa& vendedor) {
  auto sai = vendedor.Edit->OnExit;
  vendedor.Edit->OnExit = [vendedor, sai](TObject* s) {
    // The wrappers keep the handlers already set. They call them only when the code is known, or
    // for any key other than Enter.
    if (!VendedorDesconhecido(vendedor) && sai) sai(s);
  };
  auto tecla = vendedor.Edit->OnKeyPress;
  vendedor.Edit->OnKeyPress = [vendedor, tecla](TObject* s, QChar& Key) {
    if (Key == QChar(13) && VendedorDesconhecido(vendedor)) return;
    if (tecla) tecla(s, Key);
  };
  // Tab takes the code on to the names' list: leaving the list with no name
  // in it keeps the typed code too.
  auto saiLista = vendedor.Combo->OnExit;
  vendedor.Combo->OnExit = [vendedor, saiLista](TObject* s) {
    // The names' list may be left freely once it shows a name.
    if (vendedor.Combo->Text().trimmed().isEmpty() && VendedorDesconhecido(vendedor)) return;
    if (saiLista) saiLista(s);
  };
}

QString VendedorDoFiltro(const ParPesquisa& vendedor) {
  const QString digitado = TextoDoFiltro(vendedor.Edit->Text(), QStringLiteral("Vendedor"));
  if (digitado.isEmpty()) return {};
  // Text is typed at this point, so an unknown code stops the report instead of letting it run for
  // every seller.
  if (VendedorDesconhecido(vendedor))
    throw EFiltroInvalido(QStringLiteral("Vendedor(a) não cadastrado(a): %1.").arg(digitado));
  return vendedor.Codigo();
}
