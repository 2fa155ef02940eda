#pragma once
// "Transferência Entre Filiais": goods move from one branch to another
// through the transit branch 999, sent ("Envio"), received against the send's
// packing-list number ("Recebimento") or both at once ("Envio e
// Recebimento").
//
// The window is its steps: the mode panel (PainelModoTransferencia.h), the
// branches and the goods search, the item and the quantity here; the lines
// it gathers (LinhasTransferencia.h), their posting with the negative-stock
// letter (LancamentoTransferencia.h) and the packing list printed after it
// (RomaneioTransferencia.h) are pieces of their own; the window's reads are
// in ConsultasTransferencia.h.
#include "stock/FormMovimItem.h"
#include "stock/LancamentoTransferencia.h"
#include "stock/LinhasTransferencia.h"
#include "stock/PainelModoTransferencia.h"
#include "stock/RomaneioTransferencia.h"
#include <QMap>
#include <memory>

class TRadioButton;

class TFormTransferEstoque : public TFormBase, public TJanelaPostagem {
public:
  explicit TFormTransferEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormTransferEstoque"); }

  // The pair of branches is checked at the buttons, with the transfer's own
  // messages (ConfereFiliais); the quantity follows the mode.
  TEdit* FilialDigitada() const override { return nullptr; }
  QList<QWidget*> BotoesQueConferemFilial() const override { return {}; }
  TFilialVazia FilialVazia() const override { return TFilialVazia::Passa; }
  std::optional<TPostagemEstoque> QuantidadeDigitada() const override { return PostagemDaQuantidade(); }

  // Mode (the mode panel's controls)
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
  // Lines (the lines' grids and total)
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

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void BitBtn1Click(TObject* Sender);
  void PanelTipoEnter(TObject* Sender);
  void PanelPesqEnter(TObject* Sender);
  void PanelCompTamEnter(TObject* Sender);
  void EditLojaOrigemChange(TObject* Sender);
  void EditLojaDestinoChange(TObject* Sender);
  void BitBtn2Click(TObject* Sender);
  void EditCodBarKeyPress(TObject* Sender, QChar& Key);
  void BitBtnConfirmaMercadClick(TObject* Sender);
  void BitBtnConfirmaItemClick(TObject* Sender);
  void BitBtnConfirmaSaidaClick(TObject* Sender);
  void BitBtnCancLanctoClick(TObject* Sender);
  void BitBtnConfTransfClick(TObject* Sender);

  // Lines in the grid (an empty first row is no line).
  int QtdeLinhas() const { return linhas_->Quantidade(); }

private:
  void CriaPesquisa();
  void CriaItem();
  void CriaLancamento();
  void LigaEventos();

  enum class TOrdemChecagem { Lancamento, Postagem };
  bool ConfereFiliais(TOrdemChecagem ordem);
  bool RecusaFilial(const QString& texto);
  bool ConfereRecebimento(qint64 numero);
  TModoTransferencia Modo() const { return modo_->Modo(); }
  TPostagemEstoque PostagemDaQuantidade() const;
  TTransferencia Transferencia() const;
  void CarregaComplementos();
  void MostraMercadoria(const TMercadoriaEncontrada& m, const QString& mascara);
  const TItemMercadoria* ItemDaLinha();
  void AcrescentaLinha(qint64 codbar, Currency qtde);
  void LimpaLinhas();
  void TravaFiliais(bool trava);
  void EscondePaineisDeTrabalho();
  void MostraEstoques(int codite);
  void LocalizaFilial(TEdit* edit, TEdit* nome, int& codigo);
  void ImprimeRomaneio();
  void EncerraTransferencia();

  std::unique_ptr<TPainelModoTransferencia> modo_;
  std::unique_ptr<TLinhasTransferencia> linhas_;
  std::unique_ptr<TLancamentoTransferencia> lancamento_;
  TImpressaoRomaneio romaneio_;
  QMap<int, QString> filiais_;  // CODIGO -> NOMFAN
  int codOrigem_ = 0, codDestino_ = 0;
  bool postando_ = false;
};
