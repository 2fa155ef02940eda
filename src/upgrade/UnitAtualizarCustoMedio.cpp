/*
 * Window that overwrites every goods row's average cost with its cost price, shown beneath a red
 * irreversibility warning and an explanatory memo. A click goes through
 * AutorizaOperacaoIrreversivel. It then runs a single update in the form's working transaction,
 * commits, reports and closes. Nothing runs until both the question and the supervisor's signature
 * succeed.
 */
#include "upgrade/UnitAtualizarCustoMedio.h"

#include "ibx/IBX.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/ExtCtrls.h"
#include "upgrade/Manutencao.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "shared/Consulta.h"
#include "shared/Transacao.h"

#include <QVBoxLayout>

TFormAtualizarCustoMedio::TFormAtualizarCustoMedio(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormAtualizarCustoMedio");
  SetText(QStringLiteral("Atualizar Custo Médio"));

  auto* tudo = new QVBoxLayout(this);
  Panel1 = CriaAvisoIrreversivel(this, QStringLiteral("Panel1"),
                                 QStringLiteral("Atenção!  Esta operação é irreversível!"));
  tudo->addWidget(Panel1);
  Memo1 = CriaExplicacao(this, tudo,
                         {QStringLiteral("Esta rotina faz com que o preço de custo médio de todas mercadorias "),
                          QStringLiteral("do sistema sejam atualizadas com base apenas no preço de custo atual."),
                          QStringLiteral("Em caso de dúvida consulte o suporte técnico."),
                          QStringLiteral("Esta operação é irreversível.")});
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Atualizar Custo Médio"));
  tudo->addLayout(LinhaDeBotoes({BitBtn1}));

  IBTransactionTrab = CriaTransacaoTrab(this);
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
}

void TFormAtualizarCustoMedio::BitBtn1Click(TObject*) {
  // This text goes to the supervisor's authorisation; a refusal at either step returns with
  // nothing changed.
  if (!AutorizaOperacaoIrreversivel(QStringLiteral("Atualizar Custo Médio de Todas Mercadorias!"))) return;
  {
    TTransacao t(IBTransactionTrab);
    // coalesce turns a missing cost price into 0 instead of null: precus null gives cusmed 0,
    // precus 12.5 gives 12.5.
    TConsulta(IBTransactionTrab->DefaultDatabase(), QStringLiteral("update mercad set cusmed = coalesce(precus,0)"),
              IBTransactionTrab)
        .Executa();
    // The commit is the block's last step. An exception from Executa leaves it unreached and skips
    // the message and Close, so the form stays open.
    t.Commit();
  }
  Mensagem(QStringLiteral("Custo Médio Atualizado OK!"), 48);
  Close();
}
