#pragma once
// Goods receipts totals ("TotalRecebMercad"): the receipts of a period
// invoice by invoice (one group per receipt date, supplier and invoice
// number), each group with its quantity and value, and the report's totals.
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/FormRelatorioEstoque.h"

class TMemo;

struct TFiltroEntradas {
  TFiltroEstoque Estoque;  // period, branch, supplier, brand, group
  QString NotaFiscal;      // trimmed; empty: every invoice
};

struct TLinhaTotalEntradas {
  // Dados: one received line; Subtotal: the end of an invoice group;
  // Total: the report's.
  TTipoLinha Tipo = TTipoLinha::Dados;
  bool NovoGrupo = false;  // first line of its date, supplier and invoice
  QDate Data;
  std::optional<int> CodFor;
  QString NomFor, NotaFiscal;
  int Filial = 0;
  QString Descricao, Comple, Tam, CodBar;
  Currency Qtde, ValorUnitario, Valor;  // Subtotal and Total: Qtde and Valor
};

TSql SqlTotalEntradas(const TFiltroEntradas& f);
// The receipt lines by date, supplier, invoice, branch and posting, a
// Subtotal closing each group and the Total last (also for no lines).
void ConsultaTotalEntradas(TIBDatabase* banco, const TFiltroEntradas& f, const TSaida<TLinhaTotalEntradas>& saida);

class TFormRelatTotalEntradas : public TFormRelatorioEstoque {
public:
  explicit TFormRelatTotalEntradas(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormRelatTotalEntradas"); }

  TEdit* EditNfeNr;
  TMemo* Memo1;

private:
  void Escreve(TRelatorioHtml& r);
};
