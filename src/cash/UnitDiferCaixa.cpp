#include "cash/UnitDiferCaixa.h"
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

TFormDiferCaixa::TFormDiferCaixa(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormDiferCaixa");
  SetText(QStringLiteral("Diferenças de Caixa"));
  KeyPreview = true;
  EditFilial = new TJvValidateEdit(this);
  EditFilial->Name = QStringLiteral("EditFilial");
  EditFilial->SetDisplayFormat(dfInteger);
  EditFilial->SetZeroEmpty(true);
  EditCaixa = new TJvValidateEdit(this);
  EditCaixa->Name = QStringLiteral("EditCaixa");
  EditCaixa->SetDisplayFormat(dfInteger);
  EditCaixa->SetZeroEmpty(true);
  EditDatIni = new TJvDateEdit(this);
  EditDatIni->Name = QStringLiteral("EditDatIni");
  EditDatFim = new TJvDateEdit(this);
  EditDatFim->Name = QStringLiteral("EditDatFim");
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Consultar Movimento"));
  IBQueryTrab = CriaQueryTrab(this);

  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("Filial:"), EditFilial).Linha(QStringLiteral("Caixa:"), EditCaixa);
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

TFormDiferCaixa::~TFormDiferCaixa() = default;

void TFormDiferCaixa::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  EditDatIni->SetText(FormBib->DataSistema);
  EditDatFim->SetText(FormBib->DataSistema);
  EditFilial->SetText(FormBib->Filial);
  EditCaixa->SetText(FormBib->Caixa);
  // As in the cash movement, a user bound to a branch reports on this one.
  if (!FormBib->FilialUsuario.trimmed().isEmpty()) EditFilial->SetEnabled(false);
}

void TFormDiferCaixa::BitBtn1Click(TObject*) {
  FiltroDiferCaixa f;
  f.todasFiliais = EditFilial->Text().trimmed().isEmpty();
  if (!f.todasFiliais) f.filial = EditFilial->AsInteger();
  f.todosCaixas = EditCaixa->Text().trimmed().isEmpty();
  if (!f.todosCaixas) f.caixa = EditCaixa->AsInteger();
  if (!f.todasFiliais && !FilialDoGrupo(f.filial, FormBib->Empresa, FormBib->FiliaisEmpresa)) {
    Mensagem(QStringLiteral("Usuário sem acesso a esta filial!"), 48);
    EditFilial->SetFocus();
    return;
  }
  f.filiaisPermitidas = FiliaisDoGrupo(FormBib->Empresa, FormBib->FiliaisEmpresa);
  f.meios = ConfigMovtoCaixa::DaSessao();
  ExecutaRelatorio(
      BitBtn1, QStringLiteral("DiferCaixa"),
      [&](TRelatorioHtml& relatorio) {
        f.inicio = DataDoFiltro(EditDatIni->Text());
        f.fim = DataDoFiltro(EditDatFim->Text());
        const RelatorioDiferCaixa r = ConsultaDiferCaixa(IBQueryTrab->Database(), IBQueryTrab->Transaction(), f);
        EscreveDiferCaixa(relatorio, EditFilial->Text(), EditCaixa->Text(), EditDatIni->Text(), EditDatFim->Text(), r);
      },
      this);
}

void TFormDiferCaixa::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormDiferCaixa::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
