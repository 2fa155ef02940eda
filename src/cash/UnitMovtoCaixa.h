#pragma once
// The cash movement of one register for a day or a period, with the day's
// balances and closing ("MovimentoCaixa").
#include "cash/ConsultasCaixa.h"
#include "shell/UnitBase.h"
#include <QString>

class TLabel;
class TBitBtn;
class TCheckBox;
class TComboBox;
class TPanel;
class TJvDateEdit;
class TJvValidateEdit;
class TJvCalcEdit;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TDataSource;

class TFormMovtoCaixa : public TFormBase {
public:
  explicit TFormMovtoCaixa(TComponent* Owner);
  ~TFormMovtoCaixa() override;
  QString ClassName() const override { return QStringLiteral("TFormMovtoCaixa"); }

  TPanel* Panel2;  // filters
  TJvValidateEdit* EditFilial;
  TJvValidateEdit* EditCaixa;
  TComboBox* ComboBox1;  // "Movimento Diário" / "Movimento de Período"
  TJvDateEdit* EditDatIni;
  TLabel* LabelA;  // "a", shown in period mode
  TJvDateEdit* EditDatFim;
  TComboBox* ComboBoxTipo;
  TComboBox* ComboBox2;
  TComboBox* ComboBoxOrdem;
  TJvDBSearchEdit* EditVendedPesq2;
  TJvDBSearchComboBox* ComboVendedPesq2;
  TCheckBox* CheckBoxTelefones;
  TBitBtn* BitBtn2;  // "OK": loads the day's balances
  TBitBtn* BitBtn3;  // "Consultar Movimento" (period)
  TPanel* Panel1;    // the day's balances
  TJvCalcEdit* EditSaldoInic;
  TJvCalcEdit* EditSaldoAtual;
  TJvCalcEdit* EditTroco;
  TBitBtn* BitBtn1;  // "Confirmar Saldos e Consultar Movimento"
  TIBQuery* IBQueryTrab;
  TIBQuery* IBQueryPesqVended2;
  TDataSource* DataSourcePesqVended2;
  TIBTransaction* IBTransactionTrab;

  void FormCreate(TObject* Sender);
  void ComboBox1Click(TObject* Sender);
  void Panel2Enter(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void BitBtn2Click(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);

private:
  bool Diario() const;
  // The filters as typed, or false after a refusal (shown with flags 64).
  bool LeFiltro(FiltroMovtoCaixa& f, bool carregando);
  // The day whose balances the panel holds (loaded by "OK").
  struct DiaCarregado {
    int filial = 0, caixa = 0;
    QDate dia;
    bool operator==(const DiaCarregado&) const = default;
  } carregado_;
  bool inicialTransportado_ = false;
  bool podeAlterar_ = false;
};
