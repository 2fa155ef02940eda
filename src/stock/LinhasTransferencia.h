#pragma once
// The lines of a transfer between branches (item and quantity, up to 50),
// in two grids with the same rows: the visible "StringGrid1" with the
// barcode and the quantity, the hidden "StringGrid2" with the description,
// complement, size and prices the packing list prints; under them the total
// of pieces ("LabelQtdeTotal").
#include "stock/PecasMovim.h"
#include "stock/RomaneioTransferencia.h"

class TLabel;

// What the packing list shows of a line besides its barcode and quantity.
struct TDetalheLinha {
  QString Descri, Comple, Tam;
  Currency PreCus, PreVen;  // as the form shows them
};

class TLinhasTransferencia {
public:
  static constexpr int Maximo = 50;

  explicit TLinhasTransferencia(TComponent* dono);

  TStringGrid* Grade() const { return linhas_.Grade(); }
  TStringGrid* Detalhes() const { return linhas_.Detalhes(); }
  TLabel* Total() const { return total_; }

  int Quantidade() const { return linhas_.Linhas(); }
  bool Cheia() const { return Quantidade() >= Maximo; }
  // `qtde` with the quantities of the item's lines.
  Currency ComLinhasDoItem(qint64 codbar, Currency qtde) const;
  // Barcode and quantity of each line, for the posting.
  QList<TLinhaLista> Lista() const;
  // Each line with its details, for the packing list.
  QList<TLinhaRomaneio> ParaRomaneio() const;

  // A line after the last one, which becomes the grid's current row.
  void Acrescenta(qint64 codbar, Currency qtde, const TDetalheLinha& detalhe);
  // The line selected in the grid (the first when none is), the lines below moving up.
  void RemoveSelecionada();
  void Esvazia();

private:
  void AtualizaTotal();

  GradeLinhas linhas_;
  TLabel* total_;
};
