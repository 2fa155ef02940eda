#pragma once
// Card-sales checking without any window: a card company's daily summary
// (RESVENCAR) beside what the sales recorded, the differences, the expected
// credits with their conference marks, the period totals, and the rebuild
// of a period's summaries from the sales. Money is Currency throughout
// (exact sums of the NUMERIC columns); branch, company and dates reach the
// statements as parameters.
#include "ibx/IBX.h"
#include "rtl/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>

constexpr int MaxParcelasCartao = 24;

// Fees and terms: the company's defaults, and those a summary keeps.
// Index n - 1 holds n instalments; there is no second term for 1.
struct TaxasCartao {
  Currency taxdeb;
  int pradeb = 0;
  std::array<Currency, MaxParcelasCartao> taxcre{};
  std::array<int, MaxParcelasCartao> pracre{}, pracred{};
};

struct EmpresaCartao {
  int codigo = 0;
  QString nomfan;
  int maxpar = 0;
  TaxasCartao taxas;
};
// Every card company, by code.
QList<EmpresaCartao> LeEmpresasCartao(TIBDatabase* banco, TIBTransaction* tr);

// One summary row.
struct ResumoCartao {
  int filial = 0, empcartao = 0;
  QDate data;
  Currency valdeb;
  std::array<Currency, MaxParcelasCartao> valcre{};
  TaxasCartao taxas;
};
// The stored summary of the day, branch and company; when there is none, a
// new one with zero values and the company's default fees and terms
// (`existe` then false).
ResumoCartao CarregaResumoCartao(TIBDatabase* banco, TIBTransaction* tr, int filial, const QDate& dia,
                                 const EmpresaCartao& empresa, bool* existe = nullptr);
// Stores the summary (inserted or replaced on its key) in `tr`, started
// here and committed; on any error rolled back and raised again.
void GravaResumoCartao(TIBDatabase* banco, TIBTransaction* tr, const ResumoCartao& resumo);

// What the sales of the day recorded for one company.
struct SistemaCartao {
  Currency debVendas, debRecebimentos;
  int qtdVendasDeb = 0, qtdRecebimentosDeb = 0;
  std::array<Currency, MaxParcelasCartao> credito{};
  std::array<int, MaxParcelasCartao> qtdCredito{};
  Currency Debito() const { return debVendas + debRecebimentos; }
  Currency Total() const;  // debit and all 24 credit rows
  int QtdTotal() const;    // sale payments only
};
SistemaCartao ConsultaSistemaCartao(TIBDatabase* banco, TIBTransaction* tr, int filial, const QDate& dia,
                                    int empcartao);

// Summary against system: credit rows above the company's largest
// instalment count show no difference and stay out of the summary total.
struct ComparacaoCartao {
  Currency difDebito;
  std::array<Currency, MaxParcelasCartao> difCredito{};
  Currency resumoTotal, difTotal;
};
ComparacaoCartao ComparaResumo(const ResumoCartao& resumo, const SistemaCartao& sistema, int maxpar);

// The day's card postings behind the figures.
struct LancamentoCartao {
  QString hora, cliente, tipo;
  Currency valor;
  int vezes = 0;
};
QList<LancamentoCartao> ConsultaLancamentosCartao(TIBDatabase* banco, TIBTransaction* tr, int filial,
                                                  const QDate& dia, int empcartao);

// Expected credits.
enum class TipoCredito { Todos, Debito, Credito };
enum class SituacaoConferencia { Todos, AConferir, Conferidos };
struct FiltroCreditosCartao {
  QDate inicio, fim;  // credit dates
  int filial = 0;
  bool todasEmpresas = false;
  int empcartao = 0;
  TipoCredito tipo = TipoCredito::Todos;
  SituacaoConferencia situacao = SituacaoConferencia::Todos;
};
struct CreditoCartao {
  int filial = 0, empcartao = 0, pp = 0, qp = 0;
  QDate datres, datcre;
  QString nomfan, tipo, conferido;
  Currency valres, valcre;
};
struct ListaCreditosCartao {
  QList<CreditoCartao> creditos;  // by credit date, company and summary date
  Currency total;
};
ListaCreditosCartao ConsultaCreditosCartao(TIBDatabase* banco, TIBTransaction* tr, const FiltroCreditosCartao& f);
// Turns the credit's mark over ("S" becomes a blank, anything else "S"),
// stores it in `tr` (committed; rolled back and raised on error) and
// returns the new mark.
QString AlternaConferido(TIBDatabase* banco, TIBTransaction* tr, CreditoCartao& credito);

// System totals against summary totals of one company over a period.
struct FiltroTotalizacaoCartao {
  QDate inicio, fim;
  int filial = 0;
  EmpresaCartao empresa;
};
struct TotalizacaoCartao {
  Currency debVendas, debRecebimentos, resumoDebito;
  QList<Currency> sistemaCredito, resumoCredito;  // 1 .. MAXPAR instalments (at most 24)
  Currency SistemaTotal() const;
  Currency ResumoTotal() const;
};
TotalizacaoCartao ConsultaTotalizacaoCartao(TIBDatabase* banco, TIBTransaction* tr,
                                            const FiltroTotalizacaoCartao& f);

// Rebuilds the summaries of every branch and company of the period from the
// card payments of the sales and debit receipts, with each company's
// current fees and terms: the period's rows are deleted and one row per
// day, branch and company is written. All of it is one transaction `tr`,
// committed at the end and rolled back whole on any error (raised again).
// Payments of a company that is not registered, or with no instalment
// count, are left out; more than 24 instalments add up in the 24x column.
// `progresso` is told each group before it is written.
struct ProgressoReconstrucao {
  bool credito = false;
  QDate dia;
  int filial = 0, empcartao = 0, parcelas = 0;
};
int ReconstroiResumosCartao(TIBDatabase* banco, TIBTransaction* tr, const QDate& inicio, const QDate& fim,
                            const std::function<void(const ProgressoReconstrucao&)>& progresso = {});
