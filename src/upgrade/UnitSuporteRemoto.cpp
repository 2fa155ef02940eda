/*
 * Builds a small window with a centred, wrapping label and one button. The button's handler runs
 * its steps through ExecutaBotao: it gets a copy of AnyDesk8.exe from VerificaOuBaixaArquivoZorvek
 * using the form's HTTP component, reports each stage on the label, and starts that copy with
 * IniciaCopiaVerificada. The download message appears only when ArquivoZorvek's path for the file
 * does not exist yet. The window closes only when ExecutaBotao returns true.
 */
#include "upgrade/UnitSuporteRemoto.h"

#include "net/IdHTTP.h"
#include "shared/ExecutaBotao.h"
#include "shell/CriaComponentes.h"
#include "upgrade/Downloads.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace {
const QString kAnyDesk = QStringLiteral("AnyDesk8.exe");
}

TFormSuporteRemoto::TFormSuporteRemoto(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormSuporteRemoto");
  SetText(QStringLiteral("Suporte Remoto"));
  SetBorderIcons({biSystemMenu});
  SetClientWidth(360);
  SetClientHeight(140);
  // The label starts out with the window's caption as its text.
  Label1 = CriaLabel(this, QStringLiteral("Label1"), Text());
  Label1->SetAlignment(taCenter);
  Label1->SetWordWrap(true);
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Conectar com AnyDesk"));
  IdHTTP1 = new TIdHTTP(this);
  IdHTTP1->Name = QStringLiteral("IdHTTP1");
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(Label1);
  tudo->addLayout(LinhaDeBotoes({BitBtn1}));
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
}

void TFormSuporteRemoto::BitBtn1Click(TObject*) {
  if (!ExecutaBotao(BitBtn1, [this] {
        if (!QFileInfo::exists(ArquivoZorvek(kAnyDesk))) MostraEtapa(Label1, QStringLiteral("Efetuando o download..."));
        const QString copia = VerificaOuBaixaArquivoZorvek(IdHTTP1, kAnyDesk);
        Application->ProcessMessages();
        MostraEtapa(Label1, QStringLiteral("Executando programa de suporte remoto..."));
        IniciaCopiaVerificada(copia);
      }))
    return;
  Close();
}
