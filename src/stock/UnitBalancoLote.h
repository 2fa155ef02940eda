#pragma once
// TFormBalancoLote, "Entrada de Estoque por Lote": up to 50 counted items,
// scanned one after the other (each scan a line of one piece with
// "Confirmação Automática") or found by brand and reference, entered into
// one branch's stock as other entries (19) in a single posting. The lines
// stay on the screen until the posting succeeds.
#include "stock/ContagemEstoque.h"
#include "stock/FormMovimItem.h"

class TCheckBox;
class TStringGrid;

class TFormBalancoLote : public TFormMovimItem {
public:
  explicit TFormBalancoLote(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormBalancoLote"); }

  static constexpr int MaximoLinhas = 50;

  TEdit* EditFilEnt;  // = EditFilial
  TComboBox* ComboTipMov;
  TEdit* EditHistor;
  TCheckBox* CheckBox1;  // "Confirmação Automática"
  TEdit* EditPrecoVenda;
  TBitBtn* BitBtnConfirmaSaida;  // "Confirmar Lançamento"
  // Row 0 is the heading, row r line r; with no line one empty row.
  TStringGrid* StringGrid1;  // line number, barcode, quantity, description
  TStringGrid* StringGrid2;  // hidden: line number, complement, size
  TLabel* LabelTotal;
  TBitBtn* BitBtnConfTransf;  // "CONFIRMAR ENTRADA DO LOTE"
  TBitBtn* BitBtnCancLancto;  // "Eliminar Lançamento Selecionado"
  bool Postando = false;

  void FormCreate(TObject* Sender) override;
  void BitBtnConfirmaSaidaClick(TObject* Sender);
  void BitBtnCancLanctoClick(TObject* Sender);
  void BitBtnConfTransfClick(TObject* Sender);
  void AtualizaQtdeTotal();
  // The lines in the grid (none when it holds only its empty row).
  int Linhas() const;

protected:
  void MercadoriaEncontrada(bool porCodigoBarras) override;

private:
  // The branch typed, or none after its message (the focus on the header).
  std::optional<int> filialEntrada();
  void adicionaLinha(qint64 codbar);
  void limpaLinhas();
  GradeLinhas linhas_;
};
