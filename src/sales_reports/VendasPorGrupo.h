#pragma once
// Sales of a period by branch, by seller or by day and branch: value, number
// of sales and pieces, the three averages and the value per hour since
// 08:00. The three report forms (UnitVendasPorLoja, UnitVendasPorVendedora,
// UnitVendasDiariasPorLoja) differ only in what a row stands for; the query
// and the page are here.
#include "rtl/Currency.h"
#include "sales_reports/ConsultasVendas.h"
#include "shared/RelatorioHtml.h"
#include <optional>

class TIBDatabase;

enum class TAgrupamentoVendas { Loja, Vendedor, DiaLoja };

struct TFiltroVendasPorGrupo {
  TFiltroVendas Vendas;          // the daily form has no branch
  bool ConsideraTrocas = false;  // sales of net value zero or below count too
  bool PorHora = false;          // the value per hour column
  int Horas = 0;                 // hours considered: the station's hour minus 8
};

struct TLinhaVendasPorGrupo {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Dados, Separador (daily form), Total
  QString Data;                         // daily form: dd/mm/yy
  QString Chave;                        // branch code or seller
  Currency Valor, QtdVendas, QtdPecas;
  bool Medias = false;                  // both counts not zero
  Currency ValorPorVenda, PecasPorVenda, ValorPorPeca;
  std::optional<Currency> ValorPorHora; // with the hour column and at least one hour
};

// The statement (parameters :DATAINI, :DATAFIM and, with a branch, :FILIAL).
QString ConsultaVendasPorGrupoSql(TAgrupamentoVendas agrupamento, const TFiltroVendasPorGrupo& filtro);
// The rows in order (branch code, seller code, or date then branch), the
// groups with nothing skipped, then the totals row.
void ConsultaVendasPorGrupo(TIBDatabase* banco, TAgrupamentoVendas agrupamento, const TFiltroVendasPorGrupo& filtro,
                            const TSaida<TLinhaVendasPorGrupo>& saida);

// The page's texts beyond the rows.
struct TPaginaVendasPorGrupo {
  QString Titulo;          // "Vendas Por Loja"
  QString Periodo;         // "04/03/24 a 05/03/24", as typed
  QString Filial;          // as typed; empty: no line
  bool SomenteQuantidades = false;  // seller form: values hidden
};
void EscreveVendasPorGrupo(TRelatorioHtml& r, TIBDatabase* banco, TAgrupamentoVendas agrupamento,
                           const TFiltroVendasPorGrupo& filtro, const TPaginaVendasPorGrupo& pagina);
