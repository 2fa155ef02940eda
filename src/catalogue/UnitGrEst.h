#pragma once
// The stock groups register (GREST), the lowest level of department ->
// sector -> group: each group's sector, price-tag label model and commission
// percentages. Numbered from GEN_GREST_ID; group 1 cannot be changed or
// deleted. Lists the groups as the HTML report "GruposEstoque".
#include "catalogue/CadastroClassificacao.h"
#include <vector>

class TLabel;
class TComboBox;
class TIBDatabase;

// The report's rows: every group, in the order chosen on the form.
struct TFiltroGruposEstoque {
  bool PorCodigo = false;  // else by name
};
struct TLinhaGrupoEstoque {
  int Codigo = 0;
  QString Descri;
  QString Setor;  // the sector's code; empty when the group has none
};
std::vector<TLinhaGrupoEstoque> ConsultaGruposEstoque(TIBDatabase* banco, const TFiltroGruposEstoque& filtro);

class TFormGrEst : public TFormClassificacao {
public:
  explicit TFormGrEst(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGrEst"); }

  TDBEdit* EditSetor;
  TJvDBLookupCombo* ComboSetor;
  TLabel* LabelTipEti;
  TJvDBComboBox* ComboTipEti;
  TLabel* LabelPerCom;
  TJvDBCalcEdit* EditPerCom;
  TLabel* LabelPerCom2;
  TJvDBCalcEdit* EditPerCom2;
  TComboBox* ComboPesqOrdem;
  TBitBtn* BitBtnImprimir;

  void FormCreate(TObject* Sender) override;
  bool LinhaProtegida(TDataSet* DataSet) override;
  void IBDataSet1AfterInsert(TDataSet* DataSet) override;
  void ComboPesqOrdemChange(TObject* Sender);
  void BitBtnImprimirClick(TObject* Sender);

  // The label models: caption shown, model number stored.
  static QStringList ModelosEtiqueta();

private:
  TFiltroGruposEstoque filtro() const;
};
