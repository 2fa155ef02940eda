#include "cash/UnitResumoMovto.h"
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

TFormResumoMovto::TFormResumoMovto(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormResumoMovto");
  SetText(QStringLiteral("Resumo de Recebimentos"));
  KeyPreview = true;
  EditFilial = new TJvValidateEdit(this);
  EditFilial->Name = QStringLiteral("EditFilial");
  EditFilial->SetDisplayFormat(dfInteger);
  EditFilial->SetZeroEmpty(true);
  EditDatIni = new TJvDateEdit(this);
  EditDatIni->Name = QStringLiteral("EditDatIni");
  EditDatFim = new TJvDateEdit(this);
  EditDatFim->Name = QStringLiteral("EditDatFim");
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Consultar Movimento"));
  IBQueryTrab = CriaQueryTrab(this);

  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("Filial:"), EditFilial);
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

TFormResumoMovto::~TFormResumoMovto() = default;

void TFormResumoMovto::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  EditDatIni->SetText(FormBib->DataSistema);
  EditDatFim->SetText(FormBib->DataSistema);
  EditFilial->SetText(FormBib->Filial);
}

// Its own file name: the movement per branch keeps "MovtoPorLoja", so
// neither form can ever show the other's page. No restriction by the
// user's branch or company group applies.
void TFormResumoMovto::BitBtn1Click(TObject*) {
  ExecutaRelatorio(
      BitBtn1, QStringLiteral("ResumoRecebimentos"),
      [this](TRelatorioHtml& relatorio) {
        FiltroResumoMovto f;
        f.inicio = DataDoFiltro(EditDatIni->Text());
        f.fim = DataDoFiltro(EditDatFim->Text());
        f.todasFiliais = EditFilial->Text().trimmed().isEmpty();
        if (!f.todasFiliais) f.filial = EditFilial->AsInteger();
        const RelatorioResumoMovto r = ConsultaResumoMovto(IBQueryTrab->Database(), IBQueryTrab->Transaction(), f);
        EscreveResumoMovto(relatorio, EditDatIni->Text(), EditDatFim->Text(), r);
      },
      this);
}

void TFormResumoMovto::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormResumoMovto::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
