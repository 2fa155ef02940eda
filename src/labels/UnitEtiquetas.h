#pragma once
// The pending-label queue: the labels still to be printed per branch (or
// per branch and brand), printed through the label engine and cleared when
// the user confirms they came out right, or discarded unprinted.
#include "shell/UnitBase.h"

class TBitBtn;
class TCheckBox;
class TComboBox;
class TDataSet;
class TDataSource;
class TDBGrid;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TLabel;
class TMemo;
class TStaticText;
struct TFiltroEtiquetas;

class TFormEtiquetas : public TFormBase {
public:
  explicit TFormEtiquetas(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormEtiquetas"); }

  TStaticText* StaticText1;
  TLabel* LabelTipEti;
  TComboBox* ComboTipEti;
  TCheckBox* CheckBox1;
  TDBGrid* DBGrid1;
  TMemo* Memo1;
  TBitBtn* BitBtn2;  // print the selected row
  TBitBtn* BitBtn1;  // discard the selected row
  TIBQuery* IBQueryEtiPen;
  TDataSource* DataSource1;
  TIBQuery* IBQueryTrab;
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void ComboTipEtiClick(TObject* Sender);
  void CheckBox1Click(TObject* Sender);
  void IBQueryEtiPenAfterScroll(TDataSet* DataSet);
  void BitBtn2Click(TObject* Sender);
  void BitBtn1Click(TObject* Sender);

  void CarregaEtiquetasPendentes();
  void AtualizaBotoesEtiquetas();

private:
  // The chosen model (0 when the list is not filtered by model).
  int ModeloEscolhido() const;
  // The branch, brand and model of the selected row.
  TFiltroEtiquetas FiltroDaLinha() const;
  void RecarregaLista();
};
