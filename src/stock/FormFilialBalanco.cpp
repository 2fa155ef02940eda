/*
 * Builds the one-branch stocktaking window and runs its single action. The constructor creates the
 * branch edit, the button, a read statement bound to the data module's default database and
 * transaction, and a work transaction with its own statement. FormCreate then fills the branch
 * from FormBib. Executa locks both controls, runs the posting through ExecutaBotao, and then
 * either reports success and closes, or unlocks the controls for another try.
 */
#include "stock/FormFilialBalanco.h"
#include "ibx/IBX.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "stock/FerramentasEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

TFormFilialBalanco::TFormFilialBalanco(TComponent* Owner) : TFormBase(Owner) {
  KeyPreview = true;
  EditFilial = CriaEdit(this, QStringLiteral("EditFilial"), {.Maximo = DigitosFilial});
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QString());
  IBSQLPesq = new TIBSQL(this);
  IBSQLPesq->Name = QStringLiteral("IBSQLPesq");
  IBTransactionTrab = CriaTransacaoTrab(this);
  IBSQLTrab = CriaSQLTrab(this, IBTransactionTrab);
  // Without DataModule1, the read statement is bound to no database or transaction.
  if (DataModule1) {
    IBSQLPesq->SetDatabase(DataModule1->IBDatabase1);
    IBSQLPesq->SetTransaction(DataModule1->IBTransaction1);
  }
  principal_ = new QVBoxLayout(this);
  // Leaving for the button: the button checks the branch itself, so one
  // click shows one message.
  EditFilial->OnExit = [this](TObject*) { ConfereFilialAoSair(IBSQLPesq); };
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
}

QList<QWidget*> TFormFilialBalanco::BotoesQueConferemFilial() const { return {BitBtn1}; }

void TFormFilialBalanco::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  EditFilial->SetText(FormBib ? FormBib->Filial : QString());
}

void TFormFilialBalanco::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  // Escape closes the window only when the question is answered yes. Any other key, or a different
  // answer, leaves the window open.
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}

void TFormFilialBalanco::Executa(const std::function<void()>& postagem, const QString& mensagemOk) {
  BitBtn1->SetEnabled(false);
  EditFilial->SetEnabled(false);
  SetLeft(10);
  // Posted, the window closes with both still locked; refused, both are
  // ready for another branch.
  if (!ExecutaBotao(nullptr, postagem)) {
    BitBtn1->SetEnabled(true);
    EditFilial->SetEnabled(true);
    return;
  }
  Mensagem(mensagemOk, 64);
  Close();
}
