#pragma once
// TFormEntradaEstoque, "Entrada Avulsa de Estoque": posts one item and one
// quantity at a time as a receipt (11), another entry (19) or, when the
// parameters allow, the entry side of a manual transfer (30).
#include "stock/FormMovimItem.h"

class TTimer;

class TFormEntradaEstoque : public TFormMovimItem {
public:
  explicit TFormEntradaEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormEntradaEstoque"); }

  TEdit* EditFilEnt;        // = EditFilial
  TComboBox* ComboTipMov;
  TEdit* EditHistor;
  TPanel* Panel2;           // barcode panel
  TPanel* Panel3;           // brand and reference panel
  TBitBtn* BitBtnConfirmaEntrada;
  TPanel* Panel1;           // "Entrada OK"
  // Keeps "Entrada OK" on the screen long enough to be read, without
  // holding the window.
  TTimer* TimerEntradaOk;

  void FormCreate(TObject* Sender) override;
  void BitBtnConfirmaEntradaClick(TObject* Sender);
  void TimerEntradaOkTimer(TObject* Sender);

protected:
  void MercadoriaEncontrada(bool porCodigoBarras) override;
};
