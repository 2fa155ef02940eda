#pragma once
// The invoice of the goods receipt (Panel1): its number, branch, date and
// supplier, which every posting of the window carries and which stay from
// one goods to the next, and the button that opens the NF-e viewer (enabled
// only when the program has one) to hand over the invoice's values.
//
// Its controls belong to the window given at creation, under their own
// names; the window lays out Panel1.
#include <QString>

class TComponent;
class TPanel;
class TEdit;
class TBitBtn;
class TJvDateEdit;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;
class TIBQuery;
class TDataSource;

class TNotaRecebimento {
public:
  explicit TNotaRecebimento(TComponent* dono);
  TNotaRecebimento(const TNotaRecebimento&) = delete;
  TNotaRecebimento& operator=(const TNotaRecebimento&) = delete;

  TPanel* Panel1;
  TBitBtn* BitBtn5;  // "Selecionar Arquivo XML da NF de Entrrada"
  TEdit* EditNfeNr;
  TBitBtn* BitBtnImportaNrNf;
  TEdit* EditNfeFilial;
  TJvDateEdit* EditNfeData;
  TBitBtn* BitBtnImportaDataNf;
  TJvDBSearchEdit* EditFornec;
  TJvDBSearchComboBox* ComboFornec;
  TIBQuery* IBQueryFornec;
  TDataSource* DataSourceFornec;

  // The window's opening: no supplier chosen.
  void Inicia();
  // The invoice's branch from the CNPJ the NF-e is addressed to; when no
  // branch has it (or the NF-e names none) the field is emptied and focused,
  // with a message asking for it.
  void FilialDaNFe(const QString& cnpj);

private:
  void abreVisualizador();
};
