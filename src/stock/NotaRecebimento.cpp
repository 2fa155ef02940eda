/*
 * Builds and handles the invoice part of a goods receipt on a given owner window: the number,
 * branch, date, supplier pair and the NF-e viewer button. The constructor creates the controls,
 * lays them out in Panel1 and wires their events. Inicia resets the supplier for a new receipt.
 * FilialDaNFe fills the branch from a CNPJ, or asks for it when none matches.
 */
#include "stock/NotaRecebimento.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "shell/CriaComponentes.h"
#include "shell/MenuFormularios.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "stock/MovimEstoqueDados.h"
#include "stock/RepasseNFe.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include <QGridLayout>

namespace {

// Registered by the purchasing forms; a program built without them keeps
// the button disabled.
const QString VisualizadorNFe = QStringLiteral("TFormVisualizaNFe");

}  // namespace

TNotaRecebimento::TNotaRecebimento(TComponent* dono) {
  Panel1 = CriaPainel(dono, QStringLiteral("Panel1"));
  BitBtn5 = CriaBitBtn(dono, QStringLiteral("BitBtn5"), QStringLiteral("Selecionar Arquivo XML da NF de Entrrada"));
  BitBtn5->SetTabStop(false);
  // Only the invoice number types in upper case; EditFornec is limited to five characters, the
  // size of a supplier code.
  EditNfeNr = CriaEdit(dono, QStringLiteral("EditNfeNr"), {.Largura = 20, .Maximo = 20, .Maiusculas = true});
  BitBtnImportaNrNf = CriaBitBtn(dono, NomeBotaoRepasse(TBotaoRepasse::NrNf), QString());
  EditNfeFilial = CriaEdit(dono, QStringLiteral("EditNfeFilial"), {.Largura = 4, .Maximo = 3});
  EditNfeData = CriaData(dono, QStringLiteral("EditNfeData"), 11);
  BitBtnImportaDataNf = CriaBitBtn(dono, NomeBotaoRepasse(TBotaoRepasse::DataNf), QString());
  const ParPesquisa fornecedor = CriaParPesquisa(
      dono, QStringLiteral("Fornec"),
      {.tabela = QStringLiteral("FORNEC"), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("NOMFAN")});
  EditFornec = fornecedor.Edit;
  ComboFornec = fornecedor.Combo;
  IBQueryFornec = fornecedor.Query;
  DataSourceFornec = fornecedor.DataSource;
  EditFornec->SetMaxLength(5);
  LayoutCampos::Largura(EditFornec, 6);
  LayoutCampos::Largura(ComboFornec, 22);

  LayoutCampos campos(dono);
  campos.Linha(QString(), BitBtn5)
      .Linha(QStringLiteral("Nr da NF:"), {EditNfeNr, BitBtnImportaNrNf})
      .Linha(QStringLiteral("Filial NF:"), EditNfeFilial)
      .Linha(QStringLiteral("Data da NF:"), {EditNfeData, BitBtnImportaDataNf})
      .Linha(QStringLiteral("Fornecedor:"), {EditFornec, ComboFornec});
  Panel1->setLayout(campos.Layout());

  EditFornec->OnClick = [this](TObject*) { EditFornec->SelectAll(); };
  // Leaving the name list keeps the pair in step as choosing in it does.
  ComboFornec->OnExit = ComboFornec->OnSelect;
  BitBtn5->OnClick = [this](TObject*) { abreVisualizador(); };
  // The viewer's factory is checked once here to enable the button, and again on each click in
  // abreVisualizador.
  BitBtn5->SetEnabled(static_cast<bool>(FabricaRegistrada(VisualizadorNFe)));
}

void TNotaRecebimento::Inicia() {
  // Only the supplier pair is reset; the number, branch and date keep what they hold.
  EditFornec->SetText(QString());
  ComboFornec->SetItemIndex(-1);
}

void TNotaRecebimento::abreVisualizador() {
  if (!FabricaRegistrada(VisualizadorNFe)) return;
  // The viewer is created with Application as owner and shown modeless.
  CriaFormulario(VisualizadorNFe, Application)->Show();
}

void TNotaRecebimento::FilialDaNFe(const QString& cnpj) {
  // An empty CNPJ skips the lookup; otherwise the branch FilialDoCnpj finds, e.g. 3, is written as
  // "3".
  const std::optional<int> filial = cnpj.isEmpty() ? std::nullopt : FilialDoCnpj(DataModule1->IBDatabase1, cnpj);
  if (filial) {
    EditNfeFilial->SetText(QString::number(*filial));
    return;
  }
  // With no branch found, the field is emptied, and the message says whether the CNPJ was missing
  // or matched no branch before the focus moves to the field.
  EditNfeFilial->SetText(QString());
  Mensagem(cnpj.isEmpty() ? QStringLiteral("A NF-e não traz o CNPJ do destinatário: informe a Filial da NF!")
                          : QStringLiteral("Nenhuma filial tem o CNPJ %1, a que a NF-e é destinada: informe a Filial da NF!")
                                .arg(cnpj),
           MB_ICONEXCLAMATION);
  EditNfeFilial->SetFocus();
}
