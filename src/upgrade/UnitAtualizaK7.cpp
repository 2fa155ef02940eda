/*
 * Window that has BaixaEIniciaInstalador fetch, check and start the k7.exe installer, then
 * terminates the application. Its close handler frees the form. It also terminates the application
 * when the database version compares above the version the program requires. The program therefore
 * cannot carry on against a database newer than it, whether or not the installer was run.
 */
#include "upgrade/UnitAtualizaK7.h"

#include "net/IdHTTP.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/Unitgeral.h"
#include "upgrade/Downloads.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QVBoxLayout>

TFormAtualizaK7::TFormAtualizaK7(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormAtualizaK7");
  SetText(QStringLiteral("Atualização do K7"));
  SetBorderIcons({biSystemMenu});
  SetClientWidth(420);
  SetClientHeight(140);
  // Starts with the window's title text; the progress texts shown during the download replace it.
  Label1 = CriaLabel(this, QStringLiteral("Label1"), Text());
  Label1->SetAlignment(taCenter);
  Label1->SetWordWrap(true);
  BitBtnConfirma = CriaBitBtn(this, QStringLiteral("BitBtnConfirma"), QStringLiteral("Confirmar"));
  IdHTTP1 = new TIdHTTP(this);
  IdHTTP1->Name = QStringLiteral("IdHTTP1");
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(Label1);
  tudo->addLayout(LinhaDeBotoes({BitBtnConfirma}));
  BitBtnConfirma->OnClick = [this](TObject* s) { BitBtnConfirmaClick(s); };
}

void TFormAtualizaK7::BitBtnConfirmaClick(TObject*) {
  BaixaEIniciaInstalador(
      this, BitBtnConfirma, Label1, IdHTTP1,
      QStringLiteral("ATENÇÃO!\n\nPara a instalação da nova versão, feche as demais janelas do K7 que possam estar "
                     "abertas, neste computador. A janela atual do K7 será automaticamente finalizada.\n\nApós concluir "
                     "a instalação você poderá entrar novamente no K7.\n\nDeseja continuar?"),
      QStringLiteral("k7.exe"), [](TForm*) { Application->Terminate(); });
}

void TFormAtualizaK7::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  // FormBib is tested before use because the form may close without a session object.
  if (FormBib && ComparaVersoes(FormBib->VersaoBd, FormBib->VersaoBdRequerida) > 0) Application->Terminate();
}
