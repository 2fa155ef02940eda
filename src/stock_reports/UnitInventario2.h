#pragma once
// The legal inventory book ("Livro Registro de Inventário") of a branch from
// the quantities the database procedure INVENTARIO2 prepares for a total
// value typed by the user, with its opening and closing terms, and the same
// list as a plain table ("Gerar Planilha"). Both write "Inventario".
//
// The procedure changes QTEST.ESTINV2 of the branch: the form runs it and
// reads the list in a transaction of its own, committed when the page is
// written and rolled back on any error, so nothing stays pending for another
// form's commit to carry or to hold the stock rows against the point of sale.
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/DadosFilial.h"
#include "stock_reports/FormRelatorioEstoque.h"

class TIBTransaction;
class TJvCalcEdit;

struct TLinhaInventario2 {
  int CodIte = 0;
  QString Descri, Refer, Comple, Tam, Unid;
  Currency Quantidade, PreCus, Valor;
};

// Runs INVENTARIO2 in `tr` for the branch and the total value.
void PreparaInventario2(TIBDatabase* banco, TIBTransaction* tr, int filial, Currency valor);
// The branch's rows whose ESTINV2 is not zero, by description, goods,
// complement and size, valued at the current cost.
void ConsultaInventario2(TIBDatabase* banco, TIBTransaction* tr, int filial, const TSaida<TLinhaInventario2>& saida);

// What the book prints besides its rows.
struct TLivroInventario {
  TDadosFilial Empresa;   // the chosen branch's, on the list pages and the terms
  QString Livro;          // the book's order number
  QString Abertura, Encerramento;  // the terms' dates as typed
  int LinhasPorPagina = 50;        // item rows per list page (at least one)
};
// The book's page from the rows `linhas` hands out.
void EscreveLivroInventario(TRelatorioHtml& r, const TLivroInventario& livro,
                            const std::function<void(const TSaida<TLinhaInventario2>&)>& linhas);
void EscrevePlanilhaInventario(TRelatorioHtml& r, const std::function<void(const TSaida<TLinhaInventario2>&)>& linhas);

class TFormInventario2 : public TFormRelatorioEstoque {
public:
  explicit TFormInventario2(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormInventario2"); }

  TEdit* EditLivro;
  TJvCalcEdit* EditValBas;
  TBitBtn* BitBtn2;
  TIBTransaction* IBTransactionTrab;

private:
  // Runs the procedure and hands its rows to `escreve`, both buttons off
  // meanwhile, in the form's own transaction.
  void Executa(TBitBtn* outro, const std::function<void(const std::function<void(const TSaida<TLinhaInventario2>&)>&)>& escreve);
  void EscreveLivro(TRelatorioHtml& r);
  void EscrevePlanilha(TRelatorioHtml& r);
};
