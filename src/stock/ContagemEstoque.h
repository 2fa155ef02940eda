#pragma once
// Counting what arrived under a transfer's packing list, and the batch
// entry of a counted branch.
#include "stock/FerramentasEstoque.h"

// ---------------------------------------------------------------------------
// Counting what arrived under a transfer's packing list (CONFTRAN, one row per
// list and item)

// A packing-list number as typed: a whole number the column holds (1 to
// 2147483647); none otherwise, so a number too long is refused, not cut.
std::optional<int> NumeroRomaneio(const QString& texto);

enum class TRomaneioConferencia {
  NaoEncontrado,  // no movement carries the number
  OutraFilial,    // its send rows go to another branch
  Encontrado,
};
TRomaneioConferencia ProcuraRomaneioConferencia(TIBSQL* q, int romaneio, int filial);

struct TContagemRomaneio {
  int Romaneio = 0;  // the list opened, never the number field's later text
  int CodIte = 0;
  int Filial = 0;    // the branch counting
  double Qtde = 0;
  QString Data;      // dd/mm/yy
  QString Usuario;
};
// The count of the list's item stored by another branch, day or user.
struct TContagemAlheia {
  QString Filial, Data, Usuario;
};
// Adds a count to the item's row (creating it), in the statement's
// transaction, with the row read and locked there: the same branch, day and
// user add up; a row of another branch, day or user is left as it is and
// returned. A row another station inserts meanwhile is found by the key and
// the count is read again, so a list never holds two rows of one item.
std::optional<TContagemAlheia> ArquivaContagem(TIBSQL* sql, const TContagemRomaneio& c);
// Removes the count of an item, committed.
void ExcluiContagem(TIBSQL* sql, int romaneio, int codite);

// ---------------------------------------------------------------------------
// Batch entry

struct TEntradaLote {
  int Filial = 0;
  int TipMov = 19;
  QString Histor;
  QList<TLinhaLista> Linhas;  // 1 to 50, each with its item's own barcode
  QString Data;               // dd/mm/yy
  QString Usuario;
};
// Every line as an entry at the branch through ENTRADA_LOTE_ESTOQUE, in one
// call and one transaction, committed; any error rolls all of it back and is
// passed on. A list without lines is refused (MensagemListaVazia) before any
// SQL, and so is the transit branch.
void PostaEntradaLote(TIBSQL* sql, const TEntradaLote& lote);
// The same statements and checks in the statement's transaction as it
// stands, neither committed nor rolled back (what PostaEntradaLote runs).
void LancaEntradaLote(TIBSQL* sql, const TEntradaLote& lote);
