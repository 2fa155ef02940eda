#pragma once
// TFormAjusteEstoque, "Ajuste de Estoque": sets the quantity on hand of one
// item at a branch to a counted value through AJUSTE_ESTOQUE, which posts
// the difference as a movement. Lowering the stock asks a supervisor when
// "SENHA SUPERVISOR SAIDA ESTOQUE" is "SIM", compared with the stock as it
// is when posting.
#include "stock/FormMovimItem.h"

class TFormAjusteEstoque : public TFormMovimItem {
public:
  explicit TFormAjusteEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormAjusteEstoque"); }

  TEdit* EditFilEnt;  // = EditFilial
  TPanel* Panel1;     // barcode panel
  TPanel* Panel2;     // brand and reference panel
  TEdit* EditQtdeAtual;
  TBitBtn* BitBtnConfirmaEntrada;

  void BitBtnConfirmaEntradaClick(TObject* Sender);
  void ComboCompleChange(TObject* Sender);
  void ComboCompleSelect(TObject* Sender);
  void EditTamChange(TObject* Sender);
  void EditTamValueChanged(TObject* Sender);
  void MostraQuantidadeAtual();

protected:
  void MercadoriaEncontrada(bool porCodigoBarras) override;
  std::optional<int> FilialDoEstoque() const override { return Filial(); }
  void Aviso(const QString& texto, int flags) override;

private:
  QString tamanhoMostrado_;
};
