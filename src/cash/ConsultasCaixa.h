#pragma once
// What the cash reports read, as functions of their filters: each takes the
// database, the transaction to read in, a filter and a sink, and hands the
// sink its typed rows (totals included) as it reads them, so the figures are
// checked without any window and no report holds its rows. Money is
// summed exactly as Currency (the columns are NUMERIC); a NULL payment column
// counts as 0. Branch, register and dates reach the statements as
// parameters.
#include "ibx/IBX.h"
#include "rtl/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <array>

#include "shared/Consulta.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"

// ---------------------------------------------------------------------------
// Cash movement of one register

// The payment kinds of the running totals, in the order of the totals table.
enum FormaCaixa {
  fcDinheiro,
  fcChequeVista,
  fcChequePre,
  fcCartaoDebito,
  fcCartaoCredito,
  fcCrediario,
  fcCrediarioTerc,
  fcConvenio,
  fcFolha,
  fcValeCompra,
  fcValeTroca,
  fcValePresente,
  fcValeBrinde,
  fcDeposito,
  fcDoc,
  fcTed,
  fcPix,
  fcTransferencia,
  fcBoleto,
  fcOutrasBancarias,
  fcQuantidade
};
bool EhVale(FormaCaixa f);
// The eleven kinds a store-credit receipt can be paid with.
bool TemRecebimento(FormaCaixa f);

struct TotaisMovimentoCaixa {
  std::array<Currency, fcQuantidade> vendas{}, recebimentos{}, total{};
  Currency totalVendas;        // VALLIQ of the counted sales
  Currency totalPagtosVendas;  // the sales sums that are not vouchers
  Currency totalRecebimentos;
  struct Gaveta {
    Currency dinheiro, chequeVista, chequePre;
  } entradas, saidas;
  Currency Vales() const;
};

struct LinhaPagamento {
  QString forma;  // as listed ("Dinheiro", "Pg.V.Compra = 50,00", "Troca/Sem Pagto")
  Currency valor;
};

// The cells a sale or receipt shows on its first row, and its payment rows.
struct MovimentoCliente {
  QString dataHora, usuario, codcli, nome, fones, celular, fontrab;
  QString marcas;  // "ASS SPC FID", each "&nbsp;" when it does not hold
  QList<LinhaPagamento> pagamentos;
};
struct VendaCaixa : MovimentoCliente {
  Currency valliq;
  QString vendedor, situacao, obs;
  qint64 pecas = 0;             // pieces sold (format "2")
  bool crediarioAberto = false;  // instalments still open (format "2")
};

struct MovimentoGaveta {
  QString dataHora, descricao;
  Currency dinheiro, chequeVista, chequePre;
  QString dadosAdicionais;  // the outsourced-credit instalment of an entry
};

struct LinhaCartao {
  QString nome;
  Currency debito, credito, debitoRec;
  Currency Total() const { return debito + credito + debitoRec; }
};

struct LinhaFechamento {
  QString rotulo;
  Currency troco, mais, menos, valor;
};
struct FechamentoCaixa {
  QList<LinhaFechamento> linhas;
  Currency saldoCaixa, saldoReal, diferenca, troco, liquido;
  QString situacao;  // "Sobrando", "Nenhuma" or "Faltando"
};

struct LinhaLogSupervisor {
  QString dataHora, usuarioLogin, supervisor, descricao;
};

// The day's balances of a register (SALDOSCXA).
struct SaldosCaixa {
  Currency inicial, atual, troco;
};

enum TipoMovtoCaixa { tmCompleto, tmResumido, tmSaidas, tmTotalizacoes, tmVendas };

struct FiltroMovtoCaixa {
  int filial = 0, caixa = 0;
  QDate inicio, fim;
  bool diario = true;
  TipoMovtoCaixa tipo = tmCompleto;
  bool somenteCrediario = false;  // sales with a store-credit part only
  bool ordemCliente = false;      // else in keying order
  QString vendedor;               // trimmed; empty for every seller
  SaldosCaixa saldos;             // day mode: the confirmed balances
};

// The switches the report follows: parameters and the company's drawer flags.
struct ConfigMovtoCaixa {
  bool formato2 = false;       // "FORMATO RELAT MOVIM CAIXA" = "2"
  bool obs = false;            // "OBS NO RELAT CAIXA"
  bool logSupervisor = false;  // "LOG SUPERVISOR NO RELAT CAIXA"
  bool declaracao = false;     // "VISTO CONFERENCIA NO RELAT CAIXA"
  bool cxDinhei = false, cxCheque = false, cxChepre = false, cxCardeb = false, cxCarcre = false, cxFolha = false,
       cxConven = false, cxVales = false, cxBancos = false;
  static ConfigMovtoCaixa DaSessao();
};

// The sections of the cash movement, in the order the page shows them.
enum class SecaoMovtoCaixa { Vendas, Recebimentos, Entradas, Saidas, Formas, Cartoes, Fechamento, Log, Declaracao };

// A row of the totals by payment form.
struct LinhaFormaCaixa {
  QString rotulo;
  Currency vendas, recebimentos, total;
  bool comRecebimento = false;  // else only the sales column holds a figure
};

// One row of the cash movement. Each listed section opens with a Secao row
// (the drawer's sections only when they have rows); Subtotal and Total rows
// carry the section's sums. Only the member of the row's section is filled.
struct LinhaMovtoCaixa {
  SecaoMovtoCaixa secao = SecaoMovtoCaixa::Vendas;
  TTipoLinha tipo = TTipoLinha::Dados;
  VendaCaixa venda;                // Vendas
  MovimentoCliente recebimento;    // Recebimentos
  MovimentoGaveta gaveta;          // Entradas, Saidas (Total: the sums)
  LinhaFormaCaixa forma;           // Formas
  LinhaCartao cartao;              // Cartoes
  LinhaFechamento fechamento;      // Fechamento
  LinhaLogSupervisor log;          // Log
  QString rotulo;                  // Total rows of Vendas and Recebimentos
  Currency valor;
};

// Which sections a report type lists (every type reads the sales, receipts
// and withdrawals for the totals).
bool ListaVendas(TipoMovtoCaixa t);
bool ListaRecebimentos(TipoMovtoCaixa t);
bool LeEntradas(TipoMovtoCaixa t);
bool ListaEntradas(TipoMovtoCaixa t);
bool ListaSaidas(TipoMovtoCaixa t);
bool MostraTotais(TipoMovtoCaixa t);  // payment forms, cards, and in day mode the closing

// Hands every row of the report to `saida` as it reads it, sections in page
// order; the totals are summed on the way.
void ConsultaMovtoCaixa(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& filtro,
                        const ConfigMovtoCaixa& config, const TSaida<LinhaMovtoCaixa>& saida);
