#pragma once
// The cash movement of one register for a day or a period, with the day's
// balances and closing ("MovimentoCaixa").
#include "cash/ConsultasCaixa.h"
#include "frames/FormRelatorio.h"
#include <QString>

class TLabel;
class TCheckBox;
class TComboBox;
class TPanel;
class TJvCalcEdit;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;
class TIBQuery;
class TIBTransaction;
class TDataSource;

class TFormMovtoCaixa : public TFormRelatorio {
public:
  explicit TFormMovtoCaixa(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormMovtoCaixa"); }

  // EditFilial, EditCaixa, EditDatIni, EditDatFim come from the frame, and
  // BitBtn1 "Confirmar Saldos e Consultar Movimento" (shown with the day's
  // balances).
  TComboBox* ComboBox1;  // "Movimento Diário" / "Movimento de Período"
  TLabel* LabelA;        // "a", shown in period mode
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
  TIBQuery* IBQueryTrab;
  TIBQuery* IBQueryPesqVended2;
  TDataSource* DataSourcePesqVended2;
  TIBTransaction* IBTransactionTrab;

  void FormCreate(TObject* Sender) override;
  void ComboBox1Click(TObject* Sender);
  void BitBtn2Click(TObject* Sender);

private:
  bool Diario() const;
  // The balances panel and its button, shown together.
  void MostraSaldos(bool mostra);
  // The filters as typed, or false after a refusal (shown with flags 64); a
  // branch outside the user's group ends the run (Abort).
  bool LeFiltro(FiltroMovtoCaixa& f, bool carregando);
  void Escreve(TRelatorioHtml& relatorio);
  // The day whose balances the panel holds (loaded by "OK").
  struct DiaCarregado {
    int filial = 0, caixa = 0;
    QDate dia;
    bool operator==(const DiaCarregado&) const = default;
  } carregado_;
  bool inicialTransportado_ = false;
  bool podeAlterar_ = false;
};
