/*
 * Runs the stored procedure that recomputes consignment balances, from a window with a single
 * button. A click asks for confirmation, locks the button, then runs the procedure and commits
 * inside the form's working transaction through ExecutaBotao. It reports success and unlocks the
 * button, so the window stays open for another run. Escape asks before closing.
 */
#include "upgrade/UnitAtualizaConsig.h"

#include "ibx/IBX.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "upgrade/Manutencao.h"
#include "vcl/Buttons.h"
#include "vcl/Windows.h"
#include "shared/Consulta.h"
#include "shared/Transacao.h"

#include <QVBoxLayout>

TFormAtualizaConsig::TFormAtualizaConsig(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormAtualizaConsig");
  SetText(QStringLiteral("Atualização de Saldos de Consignações"));
  // Wide enough for the whole title in the title bar.
  setMinimumWidth(390);

  auto* tudo = new QVBoxLayout(this);
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Atualizar Saldos de Consignações"));
  tudo->addLayout(LinhaDeBotoes({BitBtn1}));

  IBTransactionTrab = CriaTransacaoTrab(this);
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
}

void TFormAtualizaConsig::FormCreate(TObject* Sender) { FormBaseCreate(Sender); }

void TFormAtualizaConsig::BitBtn1Click(TObject*) {
  // Any answer other than Yes leaves the button and the data untouched.
  if (Mensagem(QStringLiteral("Confirma Execução?"), 36) != IDYES) return;
  // The button stays locked under the completion message too.
  BitBtn1->SetEnabled(false);
  // The success message shows only when ExecutaBotao returns true. The commit is the lambda's last
  // step, so a failing procedure never reaches it.
  if (ExecutaBotao(nullptr, [this] {
        TTransacao t(IBTransactionTrab);
        TConsulta(IBTransactionTrab->DefaultDatabase(), QStringLiteral("execute procedure atualiza_saldos_consig"),
                  IBTransactionTrab)
            .Executa();
        t.Commit();
      }))
    Mensagem(QStringLiteral("Processo Concluído OK!"), 64);
  // Reached when ExecutaBotao returns false too, so a failed run still leaves the button usable
  // for another try.
  BitBtn1->SetEnabled(true);
}

void TFormAtualizaConsig::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}
