#pragma once
// Incoming invoices (NFENT) without a window: the split of an invoice's value
// into payable instalments, their due dates, the payables written, changed
// and deleted with the invoice, the search condition, the totals and the
// report's rows.
#include "purchasing/ContasPagar.h"
#include <array>
#include <vector>

constexpr int kMaxParcelasNF = 12;

// The value split into `n` instalments (n >= 1) that add up to it exactly,
// none negative (for a value not below 0). The regular instalment is the value
// divided by n, rounded half away from zero to cents, or to whole units with
// `arredondar`; the last takes the remainder. When that rounding leaves the
// last one below zero (10,00 in 12 whole units) the regular one is rounded down
// instead; and when whole units then give nothing (a value below one unit per
// instalment) the split is made in cents.
std::vector<Currency> DivideValorNF(Currency valor, int n, bool arredondar);

// Due date of instalment k (from 1): k months after the issue date with
// `diaFixo` (a day missing from the month becomes its last), else `prazo` days
// after it.
QDate VencimentoParcela(const QDate& emissao, int k, bool diaFixo, int prazo);

struct TParcelaNF {
  QString NrDoc;    // "4512-1"
  QDate Vencimento;
  Currency Valor;
  QString NrCheque;
};

struct TEntradaParcelas {
  QString NrNf;
  QDate Emissao;
  Currency Valor;
  int Quantidade = 0;
  bool DiaFixo = false, Arredondar = false;
  std::array<int, kMaxParcelasNF> Prazos{};
  bool operator==(const TEntradaParcelas&) const = default;
};
std::vector<TParcelaNF> MontaParcelasNF(const TEntradaParcelas& e);
// Refuses (Exception with the message) instalments that do not add up to the
// invoice's value, one below zero, or one without a due date.
void ConfereParcelasNF(const std::vector<TParcelaNF>& parcelas, Currency valor);

// What every instalment of an invoice carries.
struct TDadosParcelas {
  int NFEnt = 0, CodFor = 0;
  QString NrNf;
  QDate Emissao, Recebimento;   // Recebimento invalid: bills not yet received
  QVariant GruDes, FilFat, Classe, Empresa;  // NULL when the invoice has none
  QString Obs;
  bool Dda = false;
  bool Cheques = false;
  QVariant Banco;
  QString Agencia, Conta;
  QDate DataDig;
  QString UsuDig;
};
// One open payable of type 1 per instalment, in the caller's transaction.
void GravaParcelasNF(TIBDatabase* banco, TIBTransaction* tr, const TDadosParcelas& d, const std::vector<TParcelaNF>& parcelas);
// How many payables the invoice has, and how many of them are paid.
struct TSituacaoParcelas {
  int Total = 0, Pagas = 0;
};
TSituacaoParcelas SituacaoParcelasNF(TIBDatabase* banco, TIBTransaction* tr, int nfent);
// The invoice's own columns (supplier, number, issue date, group, branch,
// class, company, note) that differ between `antes` and `depois` carried into
// its payables; the others keep what was changed in the payables themselves.
// Nothing is written (nor stamped) when none of them changed.
void AtualizaParcelasNF(TIBDatabase* banco, TIBTransaction* tr, const TDadosParcelas& antes, const TDadosParcelas& depois,
                        const QString& sigla, const QDate& data);
// The invoice's own columns as they are stored (NFEnt 0 when it is not found).
TDadosParcelas DadosGravadosNF(TIBDatabase* banco, TIBTransaction* tr, int nfent);
// Deletes the invoice's payables; refuses when one of them is paid.
void ExcluiParcelasNF(TIBDatabase* banco, TIBTransaction* tr, int nfent);

extern const char* const kMsgNFComParcelaPaga;
extern const char* const kMsgValorNFComParcelas;

// The search.
enum class TOrdemNF { Emissao, Recebimento, Fornecedor };
struct TFiltroNFsEntrada {
  std::optional<int> Fornecedor, Grupo, Filial, Empresa;
  QString NrNf;
  QDate EmissaoIni, EmissaoFim, RecebIni, RecebFim;
  int Classe = 0;
  TOrdemNF Ordem = TOrdemNF::Emissao;
};
extern const char* const kSelecaoNFsEntrada;
TSql CondicaoNFsEntrada(const TFiltroNFsEntrada& f);
QString OrdemNFsEntrada(TOrdemNF ordem);

struct TLinhaNFEntrada {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Dados, Total
  int Filial = 0;
  QString Fornecedor, NrNf, Obs;
  QDate Emissao, Recebimento;
  Currency Valor, Icms;
};
// The invoices of the filter in its order, then the Total (value and ICMS).
void ConsultaNFsEntrada(TIBDatabase* banco, const TFiltroNFsEntrada& f, const TSaida<TLinhaNFEntrada>& saida);
