#pragma once
// TFormZeraEstoqueParcial, "Zeramento Parcial do Estoque": zeroes the stock
// of one branch restricted by group, brand, negative stock, no movement since
// a date or registration before a date (ZERA_ESTOQUE_PARCIAL2), signed by a
// supervisor.
#include "stock/FormFilialBalanco.h"
#include "frames/ParPesquisa.h"

class TCheckBox;
class TJvDateEdit;

class TFormZeraEstoqueParcial : public TFormFilialBalanco {
public:
  explicit TFormZeraEstoqueParcial(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormZeraEstoqueParcial"); }

  TJvDBSearchEdit* EditGrEstPesq;
  TJvDBSearchComboBox* ComboGrEstPesq;
  TJvDBSearchEdit* EditMarcaPesq;
  TJvDBSearchComboBox* ComboMarcaPesq;
  TCheckBox* CheckBox1;  // only negative stock
  TCheckBox* CheckBox2;  // only without movement since EditDatMov
  TJvDateEdit* EditDatMov;
  TCheckBox* CheckBox3;  // only registered before EditDatCad
  TJvDateEdit* EditDatCad;

  void FormCreate(TObject* Sender) override;
  void BitBtn1Click(TObject* Sender);
  void CheckBox2Click(TObject* Sender);
  void CheckBox3Click(TObject* Sender);

private:
  ParPesquisa grupos_{}, marcas_{};
};
