#pragma once
// The pending-label queue without its window: the list of pending labels
// per branch (and brand), the labels of one row, printing them through the
// label engine, and clearing the counts of what was printed.
//
// Printing and clearing are two steps (the user confirms in between). The
// clearing is compare-and-clear: an item's count goes to 0 only when it and
// the goods' price are still what was read and printed, so labels raised in
// the meantime (a price change, a receipt) stay pending, and labels the
// engine made no tag for are never counted as printed.
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include <QString>
#include <vector>

class TIBQuery;
class TIBSQL;
class TIBTransaction;

// The row of the list being printed or discarded. Modelo 0: no model
// condition; Marca 0: every brand of the branch.
struct TFiltroEtiquetas {
  int Loja = 0;
  int Marca = 0;
  int Modelo = 0;
};

// One item's pending labels, as read.
struct TEtiquetaPendente {
  int CodIte = 0;
  QString Descricao, Marca, MarcaDescri, Complemento, Referencia, Tamanho, CodigoBarras;
  Currency PrecoVenda, PrecoCusto;
  Currency Pendentes;  // ETIPEN as read
  int Copias() const { return static_cast<int>(Pendentes.Raw() / Currency::Scale); }
};

// The text of the list: per branch, or per branch and brand; "and tipeti ="
// the model when it is not 0.
TSql SqlEtiquetasPendentes(bool porMarca, int modelo);

// The labels of a row, in the order of the company's setting (1: brand name,
// reference, complement, size; 2: barcode; other: brand name, description,
// reference, complement, size). Runs on the given query.
std::vector<TEtiquetaPendente> LeEtiquetasPendentes(TIBQuery* q, const TFiltroEtiquetas& filtro, int ordem);

// The brand text a tag prints: the trimmed name, preceded by the trimmed
// code and "-" when "CODIGO DA MARCA NA ETIQUETA" is "SIM", cut to 20.
QString MarcaDaEtiqueta(const TEtiquetaPendente& e);

// Prints every copy of every label (keeping the port open for the batch when
// `lote`) and sends the last row. Returns the labels whose tags were all
// made and sent. On any error nothing counts as printed: the engine's
// buffer is emptied, the batch port dropped (a printer share gets nothing),
// and the error goes on.
std::vector<TEtiquetaPendente> ImprimeEtiquetasPendentes(const std::vector<TEtiquetaPendente>& etiquetas, int filial,
                                                         int modelo, bool lote);

// Clears the printed labels in one transaction of `sql` (started and
// committed here; rolled back and raised again on error). Returns how many
// items were cleared.
int LimpaEtiquetasImpressas(TIBSQL* sql, int loja, const std::vector<TEtiquetaPendente>& impressas);

// Discards every pending label of the row as it is now.
void DescartaEtiquetas(TIBSQL* sql, const TFiltroEtiquetas& filtro);
