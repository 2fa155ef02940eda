#pragma once
// The HTML pages of the cash reports, written from the rows their query
// functions hand on. Every text that comes from the database or from the
// user is escaped; every amount is laid out with "###,###,##0.00".
#include "cash/ResumosCaixa.h"
#include "shared/RelatorioHtml.h"

// What the cash movement page shows besides its rows.
struct CabecalhoMovtoCaixa {
  QString nomfan, filial, caixa, inicio, fim, vendedor;
  bool telefones = false;
};

// Each writes its page into the open report, from "<html><body>" to
// "</body></html>".
// The cash movement's page: its heading, then each row `consulta` hands to
// the sink it is given, written as it comes.
void EscreveMovtoCaixa(TRelatorioHtml& relatorio, const CabecalhoMovtoCaixa& cab, const ConfigMovtoCaixa& config,
                       const std::function<void(const TSaida<LinhaMovtoCaixa>&)>& consulta);
void EscreveMovtoPorLoja(TRelatorioHtml& relatorio, const QString& inicio, const QString& fim,
                         const std::function<void(const TSaida<LinhaMovtoLoja>&)>& consulta);
void EscreveResumoMovto(TRelatorioHtml& relatorio, const QString& inicio, const QString& fim,
                        const std::function<void(const TSaida<LinhaResumoMovto>&)>& consulta);
void EscreveDiferCaixa(TRelatorioHtml& relatorio, const QString& filial, const QString& caixa,
                       const QString& inicio, const QString& fim,
                       const std::function<void(const TSaida<LinhaDiferCaixa>&)>& consulta);

// Card-sales checking.
#include "cash/ConsultasCartoes.h"

// What the card pages show of their filters, as typed.
struct CabecalhoCartoes {
  QString cartao, inicio, fim, filial;
  QString tipo, situacao;  // the credits list's two choices
};
void EscreveResumoCartoes(TRelatorioHtml& relatorio, const CabecalhoCartoes& cab, const ResumoCartao& resumo,
                          const SistemaCartao& sistema, const ComparacaoCartao& comparacao);
void EscreveConferenciaCartoes(TRelatorioHtml& relatorio, const CabecalhoCartoes& cab,
                               const ListaCreditosCartao& lista);
void EscreveTotalizacaoCartoes(TRelatorioHtml& relatorio, const CabecalhoCartoes& cab, const TotalizacaoCartao& t,
                               bool incluiResumos);
