#pragma once
// TFormNFDevolucaoXML, "Emissão de NF de Devolução a partir do Arquivo XML da
// NF de Entrada": reads an incoming invoice's XML file, checks that it was
// addressed to a branch of the company (and, for a branch that issues
// through the signing program, that the branch's certificate is installed),
// lets the user choose the lines and quantities to give back and hands them
// to the issuing form, the branch as issuer and the supplier as recipient.
#include "shell/UnitBase.h"
#include <QStringList>
#include <optional>

class TBitBtn;
class TEdit;
class TGroupBox;
class TJvDateEdit;
class TPageControl;
class TStringGrid;
class TTabSheet;

class TFormNFDevolucaoXML : public TFormBase {
public:
  explicit TFormNFDevolucaoXML(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormNFDevolucaoXML"); }

  // Grid columns. The last, hidden, holds the file's unit price with all its
  // decimals: the return's values are computed from it, column 6 only shows it.
  enum Coluna {
    ColItem = 0, ColReferencia, ColDescricao, ColUnidade, ColCest, ColNcm, ColPrecoCusto, ColCodBarras,
    ColQtdeRecebida, ColQtdeDevolver, ColDesconto, ColOrigem, ColBaseIcms, ColPercIcms, ColValorIpi,
    ColPrecoUnitario, NumeroColunas
  };

  QString ArquivoXml;

  TBitBtn* BitBtnImporta;
  TBitBtn* BitBtnProsseguir;
  TPageControl* PageControl1;
  TTabSheet *TabSheetIdentificacao, *TabSheetEmitente, *TabSheetDestinatario, *TabSheetProdutos;
  TEdit *EditNfeChave, *EditNfeNr;
  TJvDateEdit* EditNfeData;
  TEdit *EditForNomFan, *EditForRazSoc, *EditForLograd, *EditForNumero, *EditForComple, *EditForBairro,
      *EditForCodMunIbge, *EditForCidade, *EditForCep, *EditForUf, *EditForCnpj, *EditForIe;
  TEdit *EditDestNomFan, *EditDestRazSoc, *EditDestLograd, *EditDestNumero, *EditDestComple, *EditDestBairro,
      *EditDestCodMunIbge, *EditDestCidade, *EditDestCep, *EditDestUf, *EditDestCnpj, *EditDestIe;
  TBitBtn *BitBtnDevolTodaNota, *BitBtnReiniciaSelecao, *BitBtnDevolTotalItem, *BitBtnDevolParcialItem,
      *BitBtnNaoDevolItem;
  TStringGrid* StringGrid1;
  TGroupBox* GroupBoxInfo;
  TEdit *EditDescri, *EditDesc, *EditOrig, *EditBcIcms, *EditPercIcms, *EditValorIpi;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void BitBtnImportaClick(TObject* Sender);
  void LeXmlNFeDevolucao();
  void StringGrid1Click(TObject* Sender);
  void MostraInfoItem();
  void BitBtnDevolTodaNotaClick(TObject* Sender);
  void BitBtnReiniciaSelecaoClick(TObject* Sender);
  void BitBtnDevolTotalItemClick(TObject* Sender);
  void BitBtnDevolParcialItemClick(TObject* Sender);
  void BitBtnNaoDevolItemClick(TObject* Sender);
  void BitBtnProsseguirClick(TObject* Sender);

  // Why a data row cannot be given back here (a line taxed under another
  // ICMS group than ICMS00); empty when it can.
  QString Impedimento(int row) const;

private:
  void recusa(const QString& mensagem);
  bool podeDevolver(int row);
  void passaParaEmissao();
  QStringList impedimentos_;  // by data row, from index 1
};
