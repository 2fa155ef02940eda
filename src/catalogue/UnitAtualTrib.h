#pragma once
// TFormAtualTrib: one tax code written into many goods at once, chosen by
// brand, group and description.
#include "catalogue/AtualizacaoMercad.h"
#include "shell/UnitBase.h"

class TBitBtn;
class TCheckBox;
class TEdit;
class TIBSQL;
class TIBTransaction;
class TJvDBSearchComboBox;
class TJvDBSearchEdit;

// "update mercad set codtri = :CODTRI" for the chosen goods (the code as
// typed: a code longer than the column is refused by the database).
TSql ComandoAtualizaTributacao(const QString& codigo, const TFiltroMercad& filtro);

// The goods filter controls (EditGrupoPesq ... CheckBoxParteDescr) come from TFiltrosMercad.
class TFormAtualTrib : public TFormBase, public TFiltrosMercad {
public:
  explicit TFormAtualTrib(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormAtualTrib"); }

  TEdit* Edit1;
  TBitBtn* BitBtnAtualizaPrecoNormal;
  TIBTransaction* IBTransactionTrab;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void BitBtnAtualizaPrecoNormalClick(TObject* Sender);
};
