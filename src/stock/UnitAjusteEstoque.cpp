/*
 * Sets one item's stock at a branch to a typed count. Choosing a complement and size, or leaving
 * the size edit after changing it, looks up the item in Itens and fills both the read-only current
 * quantity and the new quantity with its EstAtu. Editing either field clears the barcode.
 * Confirming checks the count, the item and the branch, then calls PostaAjuste inside
 * ExecutaBotao. PostaAjuste gets a callback that approves at once, or asks a supervisor when the
 * parameter "SENHA SUPERVISOR SAIDA ESTOQUE" is "SIM".
 */
#include "stock/UnitAjusteEstoque.h"
#include "ibx/IBX.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "shell/CriaComponentes.h"

TFormAjusteEstoque::TFormAjusteEstoque(TComponent* Owner) : TFormMovimItem(Owner) {
  Name = QStringLiteral("FormAjusteEstoque");
  Postagem = TPostagemEstoque::Ajuste;
  SetText(QStringLiteral("Ajuste de Estoque"));
  // The aliases point at widgets the base form already made and only rename them; no widget is
  // created for them.
  EditFilEnt = EditFilial;
  EditFilEnt->Name = QStringLiteral("EditFilEnt");
  Panel1 = PanelCodBar;
  Panel1->Name = QStringLiteral("Panel1");
  Panel2 = PanelMarca;
  Panel2->Name = QStringLiteral("Panel2");
  BitBtn1->SetText(QStringLiteral("Pesquisar pelo Código de Barras / GTIN"));
  BitBtnConfirmaEntrada = BitBtnConfirma;
  BitBtnConfirmaEntrada->Name = QStringLiteral("BitBtnConfirmaEntrada");
  BitBtnConfirmaEntrada->SetText(QStringLiteral("CONFIRMAR AJUSTE"));

  // Read-only and disabled, it only shows the stock found, so the count typed beside it can be
  // compared at a glance.
  EditQtdeAtual = CriaEdit(this, QStringLiteral("EditQtdeAtual"), {.SomenteLeitura = true});
  EditQtdeAtual->SetEnabled(false);
  CampoItem(QStringLiteral("Quantidade Atual:"), EditQtdeAtual);
  CampoItem(QStringLiteral("Nova Quantidade:"), EditQtde);

  BitBtnConfirmaEntrada->OnClick = [this](TObject* Sender) { BitBtnConfirmaEntradaClick(Sender); };
  // A change of complement or size clears the barcode, so a barcode read earlier never stands
  // beside a different item's choice.
  ComboComple->OnChange = [this](TObject* Sender) { ComboCompleChange(Sender); };
  ComboComple->OnSelect = [this](TObject* Sender) { ComboCompleSelect(Sender); };
  EditTam->OnChange = [this](TObject* Sender) { EditTamChange(Sender); };
  // The size is looked up again on exit only when its text differs from tamanhoMostrado_, the size
  // last shown; tabbing through unchanged keeps the count typed.
  EditTam->OnExit = [this](TObject* Sender) { EditTamValueChanged(Sender); };
}

void TFormAjusteEstoque::Aviso(const QString& texto, int flags) {
  Application->MessageBox(texto, QStringLiteral("Aviso do Sistema"), flags);
}

void TFormAjusteEstoque::MercadoriaEncontrada(bool porCodigoBarras) {
  MostraQuantidadeAtual();
  if (porCodigoBarras)
    EditQtde->SetFocus();
  else
    ComboComple->SetFocus();
}

void TFormAjusteEstoque::MostraQuantidadeAtual() {
  // Recorded before any early return, so an empty or unknown size also counts as shown and is not
  // looked up again on the next exit.
  tamanhoMostrado_ = EditTam->Text();
  // Zero shows as an empty edit, in the current quantity as in the new one.
  if (EditTam->Text().trimmed().isEmpty()) {
    EditQtdeAtual->SetText(QString());
    EditQtde->SetValue(0);
    return;
  }
  const TItemMercadoria* it = ItemDoComplementoTamanho(Itens, ComboComple->Text(), EditTam->Text());
  // With no match both quantity edits keep whatever they showed before, and focus returns to the
  // complement.
  if (!it) {
    Mensagem(QStringLiteral("Complemento/Tamanho Não Encontrado!"), 48);
    ComboComple->SetFocus();
    return;
  }
  EditQtdeAtual->SetText(QuantidadeNaTela(it->EstAtu));
  // The new quantity starts equal to the current one, so the user only overwrites it with the
  // count.
  EditQtde->SetText(QuantidadeNaTela(it->EstAtu));
}

void TFormAjusteEstoque::ComboCompleChange(TObject*) { EditCodBar->SetText(QString()); }
void TFormAjusteEstoque::EditTamChange(TObject*) { EditCodBar->SetText(QString()); }
void TFormAjusteEstoque::ComboCompleSelect(TObject*) { MostraQuantidadeAtual(); }

void TFormAjusteEstoque::EditTamValueChanged(TObject*) {
  if (EditTam->Text() != tamanhoMostrado_) MostraQuantidadeAtual();
}

void TFormAjusteEstoque::BitBtnConfirmaEntradaClick(TObject*) {
  const Currency contagem = QuantidadeDigitadaEm(EditQtde);
  if (!ConfereQuantidade(Postagem, contagem)) {
    EditQtde->SetFocus();
    return;
  }
  const TItemMercadoria* item = ItemEscolhido();
  // Each early return leaves nothing posted and skips the refocus on the barcode at the end.
  if (!item) return;
  const auto filial = FilialConferida();
  if (!filial) return;
  // Read on each confirmation, so a change of the parameter applies to the next adjustment without
  // reopening the form.
  const bool pedeSupervisor = LeParametro(QStringLiteral("SENHA SUPERVISOR SAIDA ESTOQUE")) == QLatin1String("SIM");
  const QString descricao = DescriMercadoria.trimmed();
  bool postado = false;
  if (ExecutaBotao(nullptr, [&] {
        postado = PostaAjuste(IBSQLTrab, item->CodIte, contagem, *filial,
                              FormBib->DataSistema, FormBib->Sigla,
                              [&](double) {
                                // With the parameter off the callback returns true without asking;
                                // otherwise its result is the supervisor's answer, and the double
                                // it receives is not used.
                                return !pedeSupervisor ||
                                       AutorizacaoSupervisor(QStringLiteral("Saída manual do estoque: ") + descricao);
                              });
      }) &&
      postado)
    Aviso(QStringLiteral("Ajuste Efetuado OK!"), 64);
  // Reached after the posting whatever its outcome, so the next item can be scanned at once.
  FocaCodigoBarras();
}
