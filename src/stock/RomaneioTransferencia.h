#pragma once
// The packing list of a transfer between branches: what it prints, taken
// from the transfer window while it still holds the transfer, and its page.
#include "stock/PostagensEstoque.h"
#include <QList>
#include <QString>

class TRelatorioHtml;

// What the packing list prints, taken from the form while it still holds
// the transfer.
struct TLinhaRomaneio {
  QString CodBar;
  double Qtde = 0;
  QString Descri, Comple, Tam;
  double PreCus = 0, PreVen = 0;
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
