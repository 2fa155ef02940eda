#pragma once
// "Transferência Entre Filiais": goods move from one branch to another
// through the transit branch 999, sent ("Envio"), received against the send's
// packing-list number ("Recebimento") or both at once ("Envio e
// Recebimento"). The lines (item and quantity, up to 50) stand in two grids
// with the same rows: the visible one with the barcode and the quantity, a
// hidden one with the description, complement, size and prices for the
// packing list printed after posting.
#include "stock/FormMovimItem.h"
#include "stock/RomaneioTransferencia.h"
#include <QMap>
#include <QSet>

class TRadioButton;

class TFormTransferEstoque : public TFormBase {
public:
  explicit TFormTransferEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormTransferEstoque"); }

  // Mode
  TPanel* PanelTipo;
  TRadioButton* RadioButtonEnvio;
  TRadioButton* RadioButtonReceb;
  TRadioButton* RadioButtonEnvioReceb;
  TLabel* LabelNrRomaneio;
  TEdit* EditNrRomaneio;
  TBitBtn* BitBtn1;
  // Branches, people and the goods search
  TPanel* PanelPesq;
  TEdit* EditLojaOrigem;
  TEdit* EditNomeOrigem;
  TEdit* EditLojaDestino;
  TEdit* EditNomeDestino;
  TLabel* LabelTranspPor;
  TEdit* EditTranspPor;
  TLabel* LabelSolicPor;
  TEdit* EditSolicPor;
  TEdit* EditCodBar;
  TBitBtn* BitBtn2;
  TJvDBSearchEdit* EditMarca;
  TJvDBSearchComboBox* ComboMarca;
  TIBQuery* IBQueryMarcas;
  TDataSource* DataSourceMarcas;
  TEdit* EditRefer;
  TBitBtn* BitBtnConfirmaMercad;
  // Item
  TPanel* PanelCompTam;
  TEdit* EditDescri;
  TEdit* EditPrecoCusto;
  TEdit* EditPrecoVenda;
  TComboBox* ComboComple;
  TEdit* EditTam;
  TBitBtn* BitBtnConfirmaItem;
  // Quantity
  TPanel* PanelLancamento;
  TJvValidateEdit* EditQtde;
  TEdit* EditQtdeOrigem;
  TEdit* EditQtdeDestino;
  TBitBtn* BitBtnConfirmaSaida;
  // Lines
  TStringGrid* StringGrid1;
  TStringGrid* StringGrid2;
  TLabel* LabelQtdeTotal;
  TBitBtn* BitBtnConfTransf;
  TBitBtn* BitBtnCancLancto;
  // Reads on the default transaction; the posting on the form's own.
  TIBSQL* IBSQLPesq;
  TIBSQL* IBSQLTrab;

  int CodMer = 0;
  QList<TItemMercadoria> Itens;
  int ViasRomaneio = 1;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void BitBtn1Click(TObject* Sender);
  void RadioButtonEnvioClick(TObject* Sender);
  void RadioButtonRecebClick(TObject* Sender);
  void RadioButtonEnvioRecebClick(TObject* Sender);
  void PanelTipoEnter(TObject* Sender);
  void PanelPesqEnter(TObject* Sender);
  void PanelCompTamEnter(TObject* Sender);
  void EditLojaOrigemChange(TObject* Sender);
  void EditLojaDestinoChange(TObject* Sender);
  void EditLojaOrigemClick(TObject* Sender);
  void EditLojaDestinoClick(TObject* Sender);
  void BitBtn2Click(TObject* Sender);
  void EditCodBarKeyPress(TObject* Sender, QChar& Key);
  void BitBtnConfirmaMercadClick(TObject* Sender);
  void ComboCompleChange(TObject* Sender);
  void EditTamChange(TObject* Sender);
  void BitBtnConfirmaItemClick(TObject* Sender);
  void BitBtnConfirmaSaidaClick(TObject* Sender);
  void BitBtnCancLanctoClick(TObject* Sender);
  void BitBtnConfTransfClick(TObject* Sender);

  void CarregaComplementos();
  void AtualizaQtdeTotal();
  void ImprimeRomaneioTransferencia();

  // Lines in the grid (an empty first row is no line).
  int QtdeLinhas() const;

private:
  enum class TOrdemChecagem { Lancamento, Postagem };
  bool ConfereFiliais(TOrdemChecagem ordem);
  bool RecusaFilial(const QString& texto);
  bool TransferenciaAutomatica() const;
  TModoTransferencia Modo() const;
  const TItemMercadoria* ItemDaLinha();
  bool ConfereDisponivel(const TItemMercadoria& item, double qtde);
  bool AutorizaFalta(int codite);
  void AcrescentaLinha(qint64 codbar, double qtde);
  void LimpaLinhas();
  void ReiniciaModo();
  void TravaFiliais(bool trava);
  void EscondePaineisDeTrabalho();
  void MostraEstoques(int codite);
  void LocalizaFilial(TEdit* edit, TEdit* nome, int& codigo);
  TRomaneioTransferencia Romaneio() const;

  GradeLinhas linhas_;
  QMap<int, QString> filiais_;  // CODIGO -> NOMFAN
  int codOrigem_ = 0, codDestino_ = 0;
  bool postando_ = false;
  // Items whose shortage the user (or the supervisor) accepted when adding
  // their line: the check at posting does not ask again for them.
  QSet<int> faltaAceita_;
};
