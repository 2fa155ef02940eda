#pragma once
// TFormVisualizaNFe, "Visualização de NFe de Entrada": shows an incoming
// NF-e file (number, date, supplier, goods lines) and hands the goods line
// the user selects, and the invoice's number, date and recipient's CNPJ, to
// goods receiving through the session's Nfe* fields. It neither reads nor
// writes the database.
#include "shell/UnitBase.h"

class TBitBtn;
class TEdit;
class TJvDateEdit;
class TPageControl;
class TStringGrid;
class TTabSheet;

class TFormVisualizaNFe : public TFormBase {
public:
  explicit TFormVisualizaNFe(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormVisualizaNFe"); }

  QString ArquivoXml;

  TBitBtn* BitBtnImporta;
  TEdit* EditNfeNr;
  TJvDateEdit* EditNfeData;
  TEdit* EditForRazSoc;
  TPageControl* PageControl1;
  TTabSheet *TabSheetFornecedor, *TabSheetProdutos;
  TEdit *EditForNomFan, *EditForEnder, *EditForBairro, *EditForCidade, *EditForCep, *EditForUf, *EditForFones,
      *EditForCnpj, *EditForIe;
  TStringGrid* StringGrid1;

  void FormCreate(TObject* Sender);
  void BitBtnImportaClick(TObject* Sender);
  void LeXmlNFeVisualiza();
  void StringGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
  void CopiaItemNFe(int row);
};
