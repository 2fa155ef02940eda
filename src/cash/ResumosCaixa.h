#pragma once
// The cash reports over many registers: the movement per branch, the
// receipts summary and the differences per day.
#include "cash/ConsultasCaixa.h"

// The movement per branch and the receipts summary show every branch to
// every user who may open them.
struct FiltroPeriodo {
  QDate inicio, fim;  // invalid: NULL, which matches nothing
};

struct LinhaMovtoLoja {
  TTipoLinha tipo = TTipoLinha::Dados;
  QString loja;  // branch code, or "Totais:" on the total row
  Currency venda, recebimento, descVenda, jurosVenda, descRec, jurosRec;
  Currency VendaLiquida() const { return venda - descVenda - jurosVenda; }
  Currency RecebimentoLiquido() const { return recebimento - descRec - jurosRec; }
};
// Every branch's row, then the Total row ("Totais:").
void ConsultaMovtoPorLoja(TIBDatabase* banco, TIBTransaction* tr, const FiltroPeriodo& filtro,
                          const TSaida<LinhaMovtoLoja>& saida);

// ---------------------------------------------------------------------------
// Receipts summary

struct FiltroResumoMovto {
  QDate inicio, fim;
  bool todasFiliais = true;
  int filial = 0;
};
struct LinhaResumoMovto {
  TTipoLinha tipo = TTipoLinha::Dados;
  QString loja;  // branch code, or "Totais:" on the total row
  Currency vendaAvista, vendaEntradas, vendaChecar, recebimentos;
};
// The branches' rows, then the Total row.
void ConsultaResumoMovto(TIBDatabase* banco, TIBTransaction* tr, const FiltroResumoMovto& filtro,
                         const TSaida<LinhaResumoMovto>& saida);

// ---------------------------------------------------------------------------
// Cash differences per day

struct FiltroDiferCaixa {
  QDate inicio, fim;
  bool todasFiliais = true, todosCaixas = true;
  int filial = 0, caixa = 0;
  QList<int> filiaisPermitidas;  // the user's branches; empty for every branch
  ConfigMovtoCaixa meios;        // only the drawer flags are read
};
struct LinhaDiferCaixa {
  TTipoLinha tipo = TTipoLinha::Dados;
  QString data;  // dd/mm/yy, or "Total:" on the total row
  Currency saldoInicial, recebVendas, recebPrest, entradas, saidas, saldoCalculado, saldoReal, diferenca;
};
// A row per day and register, then the Total row.
void ConsultaDiferCaixa(TIBDatabase* banco, TIBTransaction* tr, const FiltroDiferCaixa& filtro,
                        const TSaida<LinhaDiferCaixa>& saida);
