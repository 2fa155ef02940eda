#pragma once
// The packing list of a transfer between branches: what it prints, taken
// from the transfer window while it still holds the transfer, its page, and
// its printing after the posting.
#include "stock/PostagensEstoque.h"
#include <QList>
#include <QString>

class TObject;
class TRelatorioHtml;

// What the packing list prints, taken from the form while it still holds
// the transfer.
struct TLinhaRomaneio {
  QString CodBar;
  Currency Qtde;
  QString Descri, Comple, Tam;
  Currency PreCus, PreVen;
};
struct TRomaneioTransferencia {
  QString Numero, Origem, Destino;
  TModoTransferencia Modo = TModoTransferencia::Envio;
  QString DigitadoPor;
  QString RotuloTransporte;  // "Transportado por:" or "Recebido por:"
  QString TransportadoPor, SolicitadoPor;
  QList<TLinhaRomaneio> Linhas;
  int Vias = 1;
  bool ColunaCodBar = false, ColunaCusto = false, ColunaVenda = false;
};
// The packing list's copies, one under the other.
void EscreveRomaneioTransferencia(TRelatorioHtml& r, const TRomaneioTransferencia& romaneio);
// The number of copies set for the packing list; at least one.
int ViasRomaneioTransferencia();

// The printing of a window's packing lists: the copies as set when the
// window opened, the columns the company's parameters ask for at each print.
class TImpressaoRomaneio {
public:
  void LeVias() { vias_ = ViasRomaneioTransferencia(); }
  int Vias() const { return vias_; }
  // Writes the packing list ("RomaneioDeTransferencia") and opens it, under
  // the report guard of `janela`.
  void Imprime(TObject* janela, TRomaneioTransferencia romaneio) const;

private:
  int vias_ = 1;
};
