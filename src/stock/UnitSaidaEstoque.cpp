/*
 * Handles manual stock exits for one item at a time on top of TFormMovimItem. The constructor
 * gives the base form's controls this form's names and captions, adds the type/history and
 * quantity fields, and wires the handlers. FormCreate fills the exit types, adding the optional
 * ones the parameters allow. Confirming reads the typed movement, may require a supervisor, and
 * posts through PostaSaida with a callback that settles a stock shortfall.
 */
#include "stock/UnitSaidaEstoque.h"
#include "ibx/IBX.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

TFormSaidaEstoque::TFormSaidaEstoque(TComponent* Owner) : TFormMovimItem(Owner) {
  Name = QStringLiteral("FormSaidaEstoque");
  Postagem = TPostagemEstoque::Saida;
  SetText(QStringLiteral("Saída de Estoque"));
  // Each of these pointers is the base form's own control, given a second pointer and a new object
  // name. The same pattern repeats for the panels and the confirm button.
  EditFilSai = EditFilial;
  EditFilSai->Name = QStringLiteral("EditFilSai");
  Panel1 = PanelCodBar;
  Panel1->Name = QStringLiteral("Panel1");
  Panel2 = PanelMarca;
  Panel2->Name = QStringLiteral("Panel2");
  BitBtnConfirmaSaida = BitBtnConfirma;
  BitBtnConfirmaSaida->Name = QStringLiteral("BitBtnConfirmaSaida");
  BitBtnConfirmaSaida->SetText(QStringLiteral("CONFIRMAR SAÍDA"));

  CamposTipoEHistorico(QStringLiteral("Tipo de Saída:"), ComboTipMov, EditHistor);
  CampoItem(QStringLiteral("Quantidade:"), EditQtde);

  BitBtnConfirmaSaida->OnClick = [this](TObject* Sender) { BitBtnConfirmaSaidaClick(Sender); };
  EditQtde->OnExit = [this](TObject* Sender) { EditQtdeExit(Sender); };
  ComboComple->OnChange = [this](TObject* Sender) { ComboCompleChange(Sender); };
  EditTam->OnChange = [this](TObject* Sender) { EditTamChange(Sender); };
}

void TFormSaidaEstoque::FormCreate(TObject* Sender) {
  TFormMovimItem::FormCreate(Sender);
  TStringList* tipos = ComboTipMov->Items();
  tipos->Clear();
  for (const char* t : {"21-Devolução para Fornecedor", "22-Mercadoria Extraviada", "23-Brinde para Cliente",
                        "24-Material de Marketing", "25-Doação", "26-Estorno de Recebimento", "27-Defeito sem Garantia",
                        "28-Uso Interno", "29-Outras Saídas"})
    tipos->Add(QString::fromUtf8(t));
  if (LeParametro(QStringLiteral("PERMITE ENTRADA/SAIDA MANUAL DE TRANSFERENCIA")) == QLatin1String("SIM"))
    tipos->Add(QStringLiteral("30-Transferência (Saída Avulsa)"));
  if (LeParametro(QStringLiteral("HABILITA SAIDAS DE ESTOQUE - CONSUMO POR SETOR")) == QLatin1String("SIM")) {
    tipos->Add(QStringLiteral("41-Consumo Setor Masculino"));
    tipos->Add(QStringLiteral("42-Consumo Setor Feminino"));
  }
  // Index 8 is always the ninth fixed entry, "29-Outras Saídas". The optional types are appended
  // after the fixed nine, so they never shift it.
  ComboTipMov->SetItemIndex(8);
}

// A barcode identifies one item, so the quantity starts at 1 and takes focus. A brand/reference
// search still needs the complement and size, so focus goes to the complement.
void TFormSaidaEstoque::MercadoriaEncontrada(bool porCodigoBarras) {
  if (porCodigoBarras) {
    EditQtde->SetValue(1);
    EditQtde->SetFocus();
  } else {
    ComboComple->SetFocus();
  }
}

// Once the complement or size is changed by hand, the scanned barcode no longer names the item, so
// it is cleared.
void TFormSaidaEstoque::ComboCompleChange(TObject*) { EditCodBar->SetText(QString()); }
void TFormSaidaEstoque::EditTamChange(TObject*) { EditCodBar->SetText(QString()); }

void TFormSaidaEstoque::BitBtnConfirmaSaidaClick(TObject*) {
  const DesabilitaDurante ocupado(BitBtnConfirmaSaida);
  // An empty result stops here and changes nothing. Nothing is posted.
  std::optional<TMovimentoManual> m = MovimentoDigitado(ComboTipMov, EditHistor);
  if (!m) return;
  if (LeParametro(QStringLiteral("SENHA SUPERVISOR SAIDA ESTOQUE")) == QLatin1String("SIM") &&
      !AutorizacaoSupervisor(QStringLiteral("Saída manual do estoque: ") + DescriMercadoria.trimmed())) {
    FocaCodigoBarras();  // the item stays for the next try
    return;
  }
  const QString letra = FormBib->Estoqnegsai;
  // This callback is handed to PostaSaida, and its double argument is ignored. When the letter
  // means Pergunta, the user confirms. For any other letter a supervisor must authorize.
  const auto autorizaFalta = [&letra](double) {
    if (AcaoEstoqueNegativo(letra) == TAcaoEstoqueNegativo::Pergunta)
      return Mensagem(QStringLiteral("Atenção: Quantidade inexistente no estoque!\n\nConfirma esta quantidade?"), 292) ==
             IDYES;
    return AutorizacaoSupervisor(QStringLiteral("Saída sem saldo em estoque"));
  };
  // r starts as Postada. When ExecutaBotao returns false, r is not examined, and the barcode is
  // cleared just as after a posting.
  TResultadoSaida r = TResultadoSaida::Postada;
  if (ExecutaBotao(nullptr, [&] { r = PostaSaida(IBSQLTrab, *m, letra, autorizaFalta); })) {
    // Refused for the stock: the item stays, the quantity to be corrected.
    if (r == TResultadoSaida::Recusada) Mensagem(QStringLiteral("Impossível, quantidade inexistente!"), 48);
    // Any result other than Postada keeps the item and returns focus to the quantity. Only
    // Recusada shows a message first.
    if (r != TResultadoSaida::Postada) {
      EditQtde->SetFocus();
      return;
    }
    Mensagem(QStringLiteral("Saída Efetuada OK!"), 64);
  }
  // After a successful posting, the barcode is emptied and focus returns to it, ready for the next
  // item.
  EditCodBar->SetText(QString());
  FocaCodigoBarras();
}
