/*
 * Window with two buttons, each passing a different installer name, wixop.exe or wixop_nfce.exe,
 * to one private helper. The helper hands the form, the pressed button, the progress label and the
 * form's HTTP component to BaixaEIniciaInstalador, with a warning that support staff alone should
 * run it. Once the installer has started, only this window is closed. The application keeps
 * running, unlike after the K7 update.
 */
#include "upgrade/UnitAtualizaWixo.h"

#include "net/IdHTTP.h"
#include "shell/CriaComponentes.h"
#include "upgrade/Downloads.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QVBoxLayout>

TFormAtualizaWixo::TFormAtualizaWixo(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormAtualizaWixo");
  SetText(QStringLiteral("Atualização do WIXO"));
  SetBorderIcons({biSystemMenu});
  SetClientWidth(420);
  SetClientHeight(140);
  // Shows the window's title until the progress texts replace it.
  Label1 = CriaLabel(this, QStringLiteral("Label1"), Text());
  Label1->SetAlignment(taCenter);
  Label1->SetWordWrap(true);
  BitBtnAtualizaEcf = CriaBitBtn(this, QStringLiteral("BitBtnAtualizaEcf"), QStringLiteral("Atualizar WIXO para ECF"));
  BitBtnAtualizaNfce = CriaBitBtn(this, QStringLiteral("BitBtnAtualizaNfce"), QStringLiteral("Atualizar WIXO para NFCE"));
  IdHTTP1 = new TIdHTTP(this);
  IdHTTP1->Name = QStringLiteral("IdHTTP1");
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(Label1);
  tudo->addLayout(LinhaDeBotoes({BitBtnAtualizaEcf, BitBtnAtualizaNfce}));
  BitBtnAtualizaEcf->OnClick = [this](TObject* s) { BitBtnAtualizaEcfClick(s); };
  BitBtnAtualizaNfce->OnClick = [this](TObject* s) { BitBtnAtualizaNfceClick(s); };
}

void TFormAtualizaWixo::BitBtnAtualizaEcfClick(TObject*) { atualiza(BitBtnAtualizaEcf, QStringLiteral("wixop.exe")); }

void TFormAtualizaWixo::BitBtnAtualizaNfceClick(TObject*) {
  atualiza(BitBtnAtualizaNfce, QStringLiteral("wixop_nfce.exe"));
}

// Only the pressed button is passed, and so only it is disabled during the run; the other stays
// enabled meanwhile.
void TFormAtualizaWixo::atualiza(TBitBtn* botao, const QString& arquivo) {
  BaixaEIniciaInstalador(this, botao, Label1, IdHTTP1,
                         QStringLiteral("ATENÇÃO!\n\nESSA ATUALIZAÇÃO DEVE SER FEITA APENAS PELO PESSOAL DE SUPORTE "
                                        "TÉCNICO!\n\nTem certeza que deseja continuar?"),
                         arquivo, [](TForm* f) { f->Close(); });
}
