#pragma once
// TFormAtualNcm: one NCM code written into many goods at once, chosen by
// brand, group and description and by what their NCM holds now.
#include "catalogue/AtualizacaoMercad.h"
#include "shell/UnitBase.h"

class TBitBtn;
class TCheckBox;
class TComboBox;
class TEdit;
class TIBSQL;
class TIBTransaction;
class TJvDBSearchComboBox;
class TJvDBSearchEdit;

// Which goods take the new code by their current one.
enum class TModoNcm { SomenteEmBranco = 0, Todos = 1, IgualAoInformado = 2 };

// An NCM as it is stored: empty (not informed) or eight digits.
bool NcmValido(const QString& ncm);

// "update mercad set codncm = :NCM" for the chosen goods; in mode 2 an empty
// current code means the goods without an NCM, as mode 0.
TSql ComandoAtualizaNcm(const QString& novo, TModoNcm modo, const QString& atual, const TFiltroMercad& filtro);

// The goods filter controls (EditGrupoPesq ... CheckBoxParteDescr) come from TFiltrosMercad.
class TFormAtualNcm : public TFormBase, public TFiltrosMercad {
public:
  explicit TFormAtualNcm(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormAtualNcm"); }

  TComboBox* ComboBox1;
  TEdit* EditNcmAtual;
  TEdit* Edit1;
  TBitBtn* BitBtnAtualizaPrecoNormal;
  TIBTransaction* IBTransactionTrab;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void ComboBox1Select(TObject* Sender);
  void BitBtnAtualizaPrecoNormalClick(TObject* Sender);
};
