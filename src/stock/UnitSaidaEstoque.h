#pragma once
// TFormSaidaEstoque, "Saída de Estoque": posts manual exits of one item at a
// time (types 21 to 29, and 30, 41, 42 when the parameters allow), with the
// supervisor's signature when the parameter asks for it and the company's
// negative-stock letter for exits applied inside the posting.
#include "stock/FormMovimItem.h"

class TFormSaidaEstoque : public TFormMovimItem {
public:
  explicit TFormSaidaEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormSaidaEstoque"); }

  TEdit* EditFilSai;  // = EditFilial
  TComboBox* ComboTipMov;
  TEdit* EditHistor;
  TPanel* Panel1;  // barcode panel
  TPanel* Panel2;  // brand and reference panel
  TBitBtn* BitBtnConfirmaSaida;

  void FormCreate(TObject* Sender) override;
  void BitBtnConfirmaSaidaClick(TObject* Sender);
  void ComboCompleChange(TObject* Sender);
  void EditTamChange(TObject* Sender);

protected:
  void MercadoriaEncontrada(bool porCodigoBarras) override;
};
