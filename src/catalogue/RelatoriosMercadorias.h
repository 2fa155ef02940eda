#pragma once
// The reports of the goods register: the stock of one goods by complement,
// branch and size ("ConsultaEstoque"), the stock movements and consignments
// of one item ("MovimentoItemEstoque") and the average-cost history of one
// goods ("HistoricoCustoMedio"). Each is a query (the goods or item code →
// typed rows, every figure computed there) and a writer of its page.
#include "shared/RelatorioHtml.h"
#include <QStringList>
#include <array>
#include <vector>

class TIBDatabase;

// ---------------------------------------------------------------------------
// Stock position of one goods

struct TFiltroConsultaEstoque {
  qint64 CodMer = 0;
};

// Size slots of a row: the 13 labels of the goods' size table, then "Tam?"
// for sizes that match none.
constexpr int kSlotsTamanho = 14;
constexpr int kSlotSemTamanho = 13;

struct TLinhaConsultaEstoque {
  // Secao: a block (one complement of the goods) begins; Dados: one branch.
  TTipoLinha Tipo = TTipoLinha::Dados;
  QString Descricao, Complemento;  // Secao
  QStringList Tamanhos;            // Secao: the 13 labels of the size table, trimmed
  QString Loja;                    // Dados
  std::array<Currency, kSlotsTamanho> Estoque{};     // on hand per slot
  std::array<Currency, kSlotsTamanho> Consignado{};  // of which on consignment
  Currency Total;                                    // on hand over every slot
};

// The slot of a size among the 13 labels (trimmed, an empty label never
// matches): 0 to 12, or kSlotSemTamanho.
int SlotTamanho(const QStringList& tamanhos, const QString& tam);

// The goods' stock rows, by complement, then branch.
std::vector<TLinhaConsultaEstoque> ConsultaEstoque(TIBDatabase* banco, const TFiltroConsultaEstoque& filtro);
void EscreveConsultaEstoque(TRelatorioHtml& r, const std::vector<TLinhaConsultaEstoque>& linhas);

// ---------------------------------------------------------------------------
// Movements and consignments of one item

struct TFiltroMovimentoItem {
  qint64 CodIte = 0;
};

struct TLinhaMovimentoItem {
  // Secao: the movements of a branch begin (Filial); Dados: one movement.
  TTipoLinha Tipo = TTipoLinha::Dados;
  QString Filial;
  QString NrSeq, Data, Usuario, TipoMovimento;
  // The movement's note, customer, transfer and supplier, as page markup
  // (the stored texts in it already escaped); empty when there is none.
  QString Nota;
  Currency SaldoAnterior, Quantidade, Saldo;  // as read, exact
};

struct TLinhaConsignacaoItem {
  QString Filial, DataRetirada, Cliente, Nome, Vendedor, Situacao, DataDevolucao;
  double Quantidade = 0;
};

struct TMovimentoItemEstoque {
  QString Descricao, Complemento, Tamanho;  // the goods and the item
  std::vector<TLinhaMovimentoItem> Movimentos;  // by branch, then sequence
  std::vector<TLinhaConsignacaoItem> Consignacoes;  // by date taken, then customer
};

TMovimentoItemEstoque ConsultaMovimentoItemEstoque(TIBDatabase* banco, const TFiltroMovimentoItem& filtro);
void EscreveMovimentoItemEstoque(TRelatorioHtml& r, const TMovimentoItemEstoque& m);

// ---------------------------------------------------------------------------
// Average-cost history of one goods

struct TLinhaCustoMedio {
  QString DataEntrada, Digitador;
  double CustoEntrada = 0, CustoAnterior = 0, NovoCusto = 0;
  QString QtdeEntrada, QtdeAnterior, NovaQtde;  // as the fields give them
};

struct THistoricoCustoMedio {
  double CustoMedio = 0;
  QString DataCustoMedio;
  std::vector<TLinhaCustoMedio> Linhas;  // newest first
};

// The statement of the history, newest first (":CODMER"), shared with the
// register's grid.
QString SqlHistoricoCustoMedio();
THistoricoCustoMedio ConsultaHistoricoCustoMedio(TIBDatabase* banco, qint64 codmer);
void EscreveHistoricoCustoMedio(TRelatorioHtml& r, const THistoricoCustoMedio& h);
