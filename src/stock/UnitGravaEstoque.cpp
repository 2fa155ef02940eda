/*
 * Lays out the snapshot window around the inherited branch edit and button. On click it resolves
 * the branch with FilialDoBalanco, asks for confirmation, then runs GravaEspelhoEstoque on the
 * work SQL through Executa with a completion message.
 */
#include "stock/UnitGravaEstoque.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "stock/PostagensEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

TFormGravaEstoque::TFormGravaEstoque(TComponent* Owner) : TFormFilialBalanco(Owner) {
  Name = QStringLiteral("FormGravaEstoque");
  SetText(QStringLiteral("Grava Posição do Estoque"));
  BitBtn1->SetText(QStringLiteral("Gravar Posição do Estoque"));
  QVBoxLayout* l = Principal();
  l->addWidget(CriaLabel(this, QStringLiteral("Label1"), QStringLiteral("Gravar cópia da posição atual do estoque da loja:")));
  l->addWidget(EditFilial, 0, Qt::AlignLeft);
  l->addWidget(CriaLabel(this, QStringLiteral("Label2"), QStringLiteral("Executar esta rotina imediatamente após concluir o balanço.")));
  l->addWidget(CriaLabel(this, QStringLiteral("Label3"),
                         QStringLiteral("Essa rotina também pode ser utilizada sempre \nque se desejar criar uma cópia da posição do \n"
                                        "estoque em um determinado momento.")));
  l->addWidget(BitBtn1, 0, Qt::AlignCenter);
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
}

void TFormGravaEstoque::BitBtn1Click(TObject*) {
  const auto filial =
      FilialDoBalanco(IBSQLPesq, EditFilial->Text(), QStringLiteral("É obrigatório informar a loja a zerar!"));
  // An empty result means the branch was refused and the user already told; nothing is written.
  if (!filial) return;
  // Any answer but yes stops before anything is saved.
  if (Mensagem(QStringLiteral("Confirma gravação?"), 36) != IDYES) return;
  Executa([&] { GravaEspelhoEstoque(IBSQLTrab, *filial); }, QStringLiteral("Gravação Concluída OK!"));
}
