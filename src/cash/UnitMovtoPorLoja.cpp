#include "cash/UnitMovtoPorLoja.h"
#include "cash/ConsultasCaixa.h"
#include "shared/RelatorioHtml.h"
#include "cash/RelatoriosCaixaHtml.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QVBoxLayout>

TFormMovtoPorLoja::TFormMovtoPorLoja(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormMovtoPorLoja");
  SetText(QStringLiteral("Movimento Por Loja"));
  KeyPreview = true;
  EditDatIni = new TJvDateEdit(this);
  EditDatIni->Name = QStringLiteral("EditDatIni");
  EditDatFim = new TJvDateEdit(this);
  EditDatFim->Name = QStringLiteral("EditDatFim");
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Consultar Movimento"));
  IBQueryTrab = CriaQueryTrab(this);

  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("Período de:"),
               {EditDatIni, CriaLabel(this, QStringLiteral("LabelA"), QStringLiteral("a")), EditDatFim});
  auto* tudo = new QVBoxLayout(this);
  tudo->addLayout(campos.Layout());
  tudo->addLayout(LinhaDeBotoes({BitBtn1}));

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
}

TFormMovtoPorLoja::~TFormMovtoPorLoja() = default;

void TFormMovtoPorLoja::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  EditDatIni->SetText(FormBib->DataSistema);
  EditDatFim->SetText(FormBib->DataSistema);
}

// Every branch is listed, whatever the user's branch or company group.
void TFormMovtoPorLoja::BitBtn1Click(TObject*) {
  ExecutaRelatorio(
      BitBtn1, QStringLiteral("MovtoPorLoja"),
      [this](TRelatorioHtml& relatorio) {
        const FiltroPeriodo f{DataDoFiltro(EditDatIni->Text()), DataDoFiltro(EditDatFim->Text())};
        const RelatorioMovtoPorLoja r = ConsultaMovtoPorLoja(IBQueryTrab->Database(), IBQueryTrab->Transaction(), f);
        EscreveMovtoPorLoja(relatorio, EditDatIni->Text(), EditDatFim->Text(), r);
      },
      this);
}

void TFormMovtoPorLoja::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormMovtoPorLoja::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
