#pragma once
// The brands register (MARCAS), numbered from GEN_MARCAS_ID; brand 1 cannot
// be changed or deleted. The panel above the list searches by code or by a
// piece of the name.
#include "frames/FormCadastro.h"

class TLabel;
class TPanel;
class TEdit;
class TJvValidateEdit;

class TFormMarcas : public TFormCadastro {
public:
  explicit TFormMarcas(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormMarcas"); }

  TDBEdit* EditCodigo;
  TDBEdit* EditDescri;
  TDBCheckBox* DBCheckBox15;
  TDBEdit* JvDBMaskEdit2;
  TLabel* LabelIcmsInv;
  TJvDBCalcEdit* EditIcmsInv;
  TPanel* Panel1;
  TEdit* EditPesqNome;
  TJvValidateEdit* EditPesqCodigo;
  TBitBtn* BitBtnPesquisa;

  void FormCreate(TObject* Sender) override;
  bool LinhaProtegida(TDataSet* DataSet) override;
  void IBDataSet1AfterInsert(TDataSet* DataSet) override;
  void BitBtnPesquisaClick(TObject* Sender);
  void EditPesqNomeExit(TObject* Sender);
  void EditPesqCodigoExit(TObject* Sender);

private:
  void montaPesquisa();
};
