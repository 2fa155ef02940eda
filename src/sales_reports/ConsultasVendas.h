#pragma once
// What the sales reports share: the filter of a period and a branch (with
// the user's company group), the factor of a sale, the per-seller and
// per-branch rows made of correlated sums over the sales, and the money and
// quantity texts of their pages.
//
// Only valid sales count (SITUAC NULL); every value of a filter reaches the
// statement as a parameter (:DATAINI, :DATAFIM, :FILIAL) or, for the company
// group, as a list of parsed numbers.
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TFormRelatorio;
struct ParPesquisa;

struct TFiltroVendas {
  QDate Inicio, Fim;             // invalid: NULL, so no sale matches
  std::optional<int> Filial;     // nullopt: every branch
  QList<int> FiliaisGrupo;       // the user's branches; empty: every branch
};

// The filter as the form's period and branch edits give it: dates parsed
// (EConvertError for a text that is not a date), the branch checked against
// the user's branches (FilialEscolhida), and those branches.
TFiltroVendas FiltroVendasDoFormulario(TFormRelatorio& form);

// The factor that spreads a sale's discount or addition over its items.
// A NULL FATOR (the point of sale stores it only while the integrity switch
// is on) is worked out as the sale trigger would have: VALLIQ / VALBRU, or 1
// when VALBRU is 0 or NULL; so a sale's items never drop out of a sum.
QString FatorVendaSql(const QString& venda = QStringLiteral("v"));

// "  and v.data >= :DATAINI  and v.data <= :DATAFIM", then the branch
// ("  and v.filial = :FILIAL") and the user's branches ("  and v.filial in (...)")
// when the filter has them.
QString CondicaoVendas(const TFiltroVendas& f, const QString& venda = QStringLiteral("v"));
// "  and <coluna> in (1,2)" for the user's branches; empty when he may see
// every branch.
QString CondicaoFiliais(const QList<int>& filiais, const QString& coluna);
// Binds :DATAINI, :DATAFIM and (when the filter has a branch) :FILIAL.
void ParametrosVendas(TConsulta& q, const TFiltroVendas& f);

// One column of a per-seller or per-branch row: a sum or count over the
// sales of the row's group, written as the correlated subquery
//   (select <Expressao> from <Tabelas> where <grupo> <Condicao> <filtro>
//    <Juncao> and v.situac is null) <Alias>
struct TMedidaVendas {
  QString Alias;
  QString Expressao;                                 // "sum(v.valliq)"
  QString Condicao;                                  // the column's own conditions ("  and v.forpag = 'Credia'")
  QString Tabelas = QStringLiteral("vendas v");      // "vendas v, mercvend mv" for item sums
  QString Juncao;                                    // "  and mv.nrseq = v.nrseq"
};
// The subqueries, comma separated, for the group condition `grupo`
// ("v.vended = vdd.sigla", "v.filial = f.codigo") and the common `filtro`.
QString MedidasCorrelacionadas(const QList<TMedidaVendas>& medidas, const QString& grupo, const QString& filtro);
// "select vdd.sigla, <medidas> from vended vdd order by vdd.sigla": one row
// per registered seller, its sales being those of which it is the main seller.
QString ConsultaPorVendedorSql(const QList<TMedidaVendas>& medidas, const QString& filtro);

// Page texts: money and quantities laid out by a picture, padded in front to
// the picture's length as the report pages have them ("###,###,##0.00").
// A quantity with its decimals when it has any ("1,5", "12"), no thousands dot.
QString TextoPecas(Currency quantidade);

// The seller pair of a report form. A code typed that is not in the sellers'
// table (a dismissed seller) stays in the edit when the edit is left, instead
// of being emptied, so that the report can refuse it by name rather than run
// for every seller.
void MantemVendedorDigitado(const ParPesquisa& vendedor);
// The chosen seller's code; empty when nothing is typed. A code that is not a
// registered seller raises EFiltroInvalido "Vendedor(a) não cadastrado(a): <code>."
// and the code stays typed.
QString VendedorDoFiltro(const ParPesquisa& vendedor);
