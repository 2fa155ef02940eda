#pragma once
// TFormMovimEstoque, "Recebimento de Mercadorias": goods delivered by the
// suppliers enter the stock of a destination branch, one goods model and one
// colour at a time, with a quantity per size.
//
// The user works from top to bottom through the steps, each a part of its
// own with its controls and state:
// - the goods lookup (stock/PesquisaRecebimento.h, PanelPesq), always shown;
// - the invoice (stock/NotaRecebimento.h, Panel1), always shown;
// - the goods data (stock/MercadoriaRecebimento.h, PanelDados);
// - the posting (stock/EntradaRecebimento.h): the colour and destination
//   branch (PanelCompFil), the size grid (PanelQtdes,
//   stock/GradeRecebimento.h) and the packing lists.
// The window lays them out, leads from one to the next (a step's
// confirmation shows the next panel; entering an earlier panel hides the
// later ones until they are confirmed again), and takes the values the NF-e
// viewer hands over into the parts' fields.
#include "shell/UnitBase.h"
#include "stock/JanelaPostagem.h"
#include <memory>

class TBitBtn;
class TIBSQL;
class TIBTransaction;
class TPesquisaRecebimento;
class TNotaRecebimento;
class TMercadoriaRecebimento;
class TEntradaRecebimento;
enum class TBotaoRepasse;

class TFormMovimEstoque : public TFormBase, public TJanelaPostagem {
public:
  explicit TFormMovimEstoque(TComponent* Owner);
  ~TFormMovimEstoque() override;
  QString ClassName() const override { return QStringLiteral("TFormMovimEstoque"); }

  std::unique_ptr<TPesquisaRecebimento> Pesquisa;
  std::unique_ptr<TNotaRecebimento> Nota;
  std::unique_ptr<TMercadoriaRecebimento> Mercadoria;
  std::unique_ptr<TEntradaRecebimento> Entrada;
  // "Busca o Cadastro da Mercadoria": the goods register on the goods being
  // received, shown with the colour step.
  TBitBtn* BitBtnMercadoria;
  // The goods data and the postings are written through these.
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;

  // The destination branch of the goods' step ("ENTRADA POR GRADE - LIMPA
  // FILIAL" may leave it empty, asked for at "OK"), the size grid's quantities.
  TEdit* FilialDigitada() const override;
  QList<QWidget*> BotoesQueConferemFilial() const override;
  TFilialVazia FilialVazia() const override { return TFilialVazia::Passa; }
  std::optional<TPostagemEstoque> QuantidadeDigitada() const override { return TPostagemEstoque::GradeRecebimento; }

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  // Offers the packing lists, then frees the form.
  void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
  void monta();
  void ligaPassos();
  void ligaRepasse();
  // A hand-over button: its value from the NF-e viewer into its field (slot
  // 1 to 13 for the grid's buttons).
  void repassa(TBotaoRepasse botao, int slot);
  void abreCompFil();
  // Whether the posting succeeded or not: the goods read again and the focus
  // moved by the company's rule; the invoice fields, the supplier,
  // "Obs.Recebimento" and the destination branch stay for the next goods.
  void finalizaEntrada();
  void zeraTudo();
  void abreCadastro();
};
