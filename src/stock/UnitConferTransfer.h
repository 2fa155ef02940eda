#pragma once
// TFormConferTransfer, "Conferência de Transferências": the receiving branch
// counts, item by item, what arrived under a transfer's packing list. The
// counts go to CONFTRAN (one row per list and item) for the reconciliation
// report; no stock moves here. "FINALIZAR CONFERÊNCIA" prints the counts
// ("ConferenciaDeRomaneio").
//
// The counts are written in the form's own work transaction, each committed
// at once, with the item's row read there: the grid may be older than what
// another station stored, the count is not.
#include "rtl/Currency.h"
#include "stock/ContagemEstoque.h"
#include "stock/FormMovimItem.h"
#include <vector>

class TDBGrid;
class TIBDataSet;
class TIBDatabase;
class TRelatorioHtml;

// One counted item of a packing list, in barcode order.
struct TLinhaConferencia {
  QString CodBar;
  Currency Qtde;  // exact to its three decimals
  QString Descri, Comple, Tam;
};
std::vector<TLinhaConferencia> ConsultaConferenciaRomaneio(TIBDatabase* banco, int romaneio);

struct TCabecalhoConferencia {
  int Romaneio = 0;
  QString Filial;   // the branch that counted
  QString Usuario;
};
void EscreveConferenciaRomaneio(TRelatorioHtml& r, const TCabecalhoConferencia& c,
                                const std::vector<TLinhaConferencia>& linhas);

class TFormConferTransfer : public TFormMovimItem {
public:
  explicit TFormConferTransfer(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormConferTransfer"); }

  // Number panel
  TPanel* PanelTipo;
  TEdit* EditNrRomaneio;
  TBitBtn* BitBtn1;  // "OK" (the base's BitBtn1 is the barcode search, here BitBtn2)
  TBitBtn* BitBtn2;
  TBitBtn* BitBtnConfirmaSaida;  // "ARQUIVAR LANÇAMENTO"
  // The counts of the list opened
  TIBDataSet* IBDataSet1;
  TDataSource* DataSource1;
  TDBGrid* DBGrid1;
  TBitBtn* BitBtnConfTransf;   // "FINALIZAR CONFERÊNCIA"
  TBitBtn* BitBtnCancLancto;   // "Eliminar Lançamento Selecionado"

  // The packing list opened by "OK" (0: none); the counts are of this one.
  int Romaneio = 0;

  void FormCreate(TObject* Sender) override;
  // The branch is the session's: the header is hidden.
  TEdit* FilialDigitada() const override { return nullptr; }
  void BitBtn1Click(TObject* Sender);
  void BitBtn2Click(TObject* Sender);
  void BitBtnConfirmaSaidaClick(TObject* Sender);
  void BitBtnCancLanctoClick(TObject* Sender);
  void BitBtnConfTransfClick(TObject* Sender);
  void ImprimeConferenciaRomaneio();

protected:
  void MercadoriaEncontrada(bool porCodigoBarras) override;

private:
  void abreContagens(int codite = 0);
  void fechaRomaneio();
  int filialSessao() const;
};
