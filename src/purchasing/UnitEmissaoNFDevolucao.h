#pragma once
// TFormEmissaoNFDevolucao, "Emissão de NF de Devolução": the last step of a
// purchase return. The return-invoice form fills it (the incoming invoice's
// number, date and key, the shop as issuer, the supplier as recipient, the
// lines to give back) and shows it; "Finalizar Devolução" numbers the return
// invoice, builds its NF-e document, stores it in NFS and hands it to the
// branch's NF-e integration (the web service or the signing program's
// folders). Only the transport inputs are typed by the user.
#include "purchasing/NFeDevolucao.h"
#include "shell/UnitBase.h"
#include "vcl/Grids.h"
#include <QString>

struct TResultadoEnvio;

class TBitBtn;
class TComboBox;
class TEdit;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TIdHTTP;
class TJvCalcEdit;
class TJvDateEdit;
class TMemo;
class TPageControl;
class TPanel;
class TStringGrid;
class TTabSheet;

class TFormEmissaoNFDevolucao : public TFormBase {
public:
  explicit TFormEmissaoNFDevolucao(TComponent* Owner);
  ~TFormEmissaoNFDevolucao() override;
  QString ClassName() const override { return QStringLiteral("TFormEmissaoNFDevolucao"); }

  // Grid columns, as the return-invoice form hands them over; the last,
  // hidden, is the unit price with all the file's decimals (empty: column 6).
  enum Coluna {
    ColItem = 0, ColReferencia, ColDescricao, ColUnidade, ColCest, ColNcm, ColPrecoCusto, ColCodBarras,
    ColQtdeRecebida, ColQtdeDevolver, ColDesconto, ColOrigem, ColBaseIcms, ColPercIcms, ColValorIpi,
    ColPrecoUnitario, NumeroColunas
  };

  TPageControl* PageControl1;
  // 0 "Identificação", 1 "Emitente", 2 "Destinatário", 3 "Produtos", 4 "Totais",
  // 5 "Transporte", 6 "Inf. Adicionais", 7 "XML Base", 8 "Retorno WS".
  TTabSheet *TabSheet2, *TabSheet7, *TabSheet1, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet8,
      *TabSheet9;

  // "Identificação": the incoming invoice, then the return invoice once numbered.
  TPanel* Panel1;
  TEdit* EditNfRefNr;
  TJvDateEdit* EditNfRefData;  // dd/mm/yy
  TEdit* EditNfRefChave;
  TPanel* Panel2;
  TEdit *EditSerieNf, *EditNrNf, *EditChaveNf;

  // "Emitente": the shop (the incoming invoice's recipient).
  TEdit *EditEmitCnpj, *EditEmitIe, *EditEmitNomFan, *EditEmitRazSoc, *EditEmitLograd, *EditEmitNumero,
      *EditEmitComple, *EditEmitBairro, *EditEmitCodMunIbge, *EditEmitCidade, *EditEmitCep, *EditEmitUf;
  // "Destinatário": the supplier (the incoming invoice's issuer).
  TEdit *EditDestCnpj, *EditDestIe, *EditDestNomFan, *EditDestRazSoc, *EditDestLograd, *EditDestNumero,
      *EditDestComple, *EditDestBairro, *EditDestCodMunIbge, *EditDestCidade, *EditDestCep, *EditDestUf;

  // "Produtos": row 0 the headings, rows 1.. the lines to give back.
  TStringGrid* StringGrid1;
  TPanel* Panel3;  // "INFORMAÇÕES DO ITEM:"
  TEdit *EditDescri, *EditDesc, *EditOrig, *EditBcIcms, *EditPercIcms, *EditValorIpi;

  // "Transporte"
  TComboBox* ComboBoxTemTransp;
  TPanel* PanelTransp;
  TEdit *EditTranspCnpj, *EditTranspIe, *EditTranspRazSoc, *EditTranspEnder, *EditTranspCidade, *EditTranspUf;
  TPanel* PanelVolumes;
  TJvCalcEdit* EditVolQtde;
  TEdit* EditVolEspecie;
  TJvCalcEdit *EditVolPesoLiquido, *EditVolPesoBruto;

  TMemo* Memo1;  // "XML Base": the document built
  TMemo* Memo2;  // "Retorno WS": the web service's answer

  TBitBtn* BitBtnProsseguir;  // "Finalizar Devolução"
  TPanel* PanelStatus1;

  TIBTransaction* IBTransactionTrab;
  TIdHTTP* IdHTTP1;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action) override;
  void StringGrid1Click(TObject* Sender);
  // Shows the current row's description, discount, origin, ICMS base and
  // rate and IPI value in the item panel.
  void MostraInfoItem();
  void ComboBoxTemTranspChange(TObject* Sender);
  void BitBtnProsseguirClick(TObject* Sender);

  // True while "Finalizar Devolução" runs (its waits let window messages through).
  bool Finalizando() const { return finalizando_; }
  // The return invoice as the pages show it.
  TNotaDevolucao NotaDaTela() const;

private:
  // Checks, numbers and sends; true once a number was taken (the form then closes).
  bool finaliza();
  void mostraDesfecho(const TResultadoEnvio& r, bool assinador, int numero);
  bool finalizando_ = false;
};
