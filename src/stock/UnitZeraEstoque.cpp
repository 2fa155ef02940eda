/*
 * Builds the window that zeroes one branch's whole stock, and runs that zeroing. The constructor
 * lays out the branch edit, the snapshot box and the button on the base form. The click then
 * checks, in order, the branch, the user's confirmation and the supervisor. Only after all three
 * does it hand the work to ZeraEstoque inside Executa, with the work query.
 */
#include "stock/UnitZeraEstoque.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitValidaSupervisor.h"
#include "stock/PostagensEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

TFormZeraEstoque::TFormZeraEstoque(TComponent* Owner) : TFormFilialBalanco(Owner) {
  Name = QStringLiteral("FormZeraEstoque");
  SetText(QStringLiteral("Zeramento do Estoque"));
  BitBtn1->SetText(QStringLiteral("Zerar Estoque da Loja Informada"));
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"),
                              QStringLiteral("Antes de zerar o estoque, gravar cópia da posição atual do estoque."));
  QVBoxLayout* l = Principal();
  l->addWidget(CriaLabel(this, QStringLiteral("Label1"), QStringLiteral("Zerar todo o estoque da loja:")));
  l->addWidget(EditFilial, 0, Qt::AlignLeft);
  l->addWidget(CheckBox1);
  l->addWidget(CriaLabel(this, QStringLiteral("Label2"), QStringLiteral("Permanecerá apenas saldo de peças em consignação.")));
  l->addWidget(CriaLabel(this, QStringLiteral("Label3"), QStringLiteral("Executar esta rotina antes de iniciar o balanço.")));
  l->addWidget(BitBtn1, 0, Qt::AlignCenter);
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
}

void TFormZeraEstoque::FormCreate(TObject* Sender) {
  TFormFilialBalanco::FormCreate(Sender);
  // Runs after the base FormCreate, so the snapshot box starts checked whatever that call set.
  CheckBox1->SetChecked(true);
}

void TFormZeraEstoque::BitBtn1Click(TObject*) {
  const auto filial =
      FilialDoBalanco(IBSQLPesq, EditFilial->Text(), QStringLiteral("É obrigatório informar a loja a zerar!"));
  if (!filial) return;
  if (Mensagem(QStringLiteral("CUIDADO!!!\n\nUma vez efetuado o zeramento, não será possível desfazê-lo!\n\n"
                              "Tem certeza de que deseja efetuar o\n\nzeramento de todo o estoque da loja informada?"),
               36) != IDYES)
    return;
  // Reached only once the branch was accepted and the user answered IDYES. A refused supervisor
  // ends the click with nothing written.
  if (!AutorizacaoSupervisor(QStringLiteral("Zeramento do estoque da filial ") + QString::number(*filial))) return;
  // The box is read after the supervisor signed and just before Executa, so the snapshot choice is
  // the one on screen at that moment.
  const bool espelho = CheckBox1->Checked();
  Executa([&] { ZeraEstoque(IBSQLTrab, *filial, FormBib->Sigla, espelho); }, QStringLiteral("Zeramento Efetuado OK!"));
}
