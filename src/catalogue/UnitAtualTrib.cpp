/*
 * Builds and runs the bulk update that writes one tax code into the goods picked by the shared
 * goods filter. The form gets its filter controls from TFiltrosMercad and places the code edit
 * below them. On click it confirms an empty code and an unfiltered run, then passes
 * ComandoAtualizaTributacao's statement and the work transaction to AtualizaEAvisa.
 */
#include "catalogue/UnitAtualTrib.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

TSql ComandoAtualizaTributacao(const QString& codigo, const TFiltroMercad& filtro) {
  // The base condition takes every goods with a positive code; AcrescentaFiltroMercad then appends
  // the filter's own conditions.
  TSql c{QStringLiteral("update mercad set codtri = :CODTRI"), QStringLiteral("where codmer > 0")};
  // The typed code goes through TextoDoFiltro, with the field's label, before it is bound.
  c.Param("CODTRI", TextoDoFiltro(codigo, QString::fromUtf8("Código de Tributação")));
  AcrescentaFiltroMercad(c, filtro);
  return c;
}

TFormAtualTrib::TFormAtualTrib(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormAtualTrib");
  SetText(QString::fromUtf8("Atualização de Tributação"));
  KeyPreview = true;

  // Fills the inherited filter controls before campos is handed to Linhas, and before Filtro() or
  // GrupoOuMarca() read them.
  static_cast<TFiltrosMercad&>(*this) = CriaFiltrosMercad(this);
  Edit1 = CriaEdit(this, QStringLiteral("Edit1"));
  Edit1->SetMaxLength(2);  // MERCAD.CODTRI
  LayoutCampos::Largura(Edit1, 10);
  BitBtnAtualizaPrecoNormal = CriaBitBtn(this, QStringLiteral("BitBtnAtualizaPrecoNormal"), QStringLiteral("Atualizar"));
  IBTransactionTrab = CriaTransacaoTrab(this);

  LayoutCampos campos(this);
  Linhas(campos);
  campos.Linha(QString::fromUtf8("Novo Código de Tributação:"), Edit1);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(CriaAvisoAtualizacao(this));
  tudo->addLayout(campos.Layout());
  tudo->addLayout(LinhaDeBotoes({BitBtnAtualizaPrecoNormal}));
  tudo->addStretch();

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  BitBtnAtualizaPrecoNormal->OnClick = [this](TObject* s) { BitBtnAtualizaPrecoNormalClick(s); };
}

void TFormAtualTrib::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  Edit1->SetText(QString());
}

void TFormAtualTrib::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormAtualTrib::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TFormAtualTrib::BitBtnAtualizaPrecoNormalClick(TObject*) {
  // Only this emptiness test trims the text. An empty or blank code runs only after its own
  // confirmation, and a run without group or brand then needs a second confirmation.
  if (Edit1->Text().trimmed().isEmpty() &&
      Mensagem(QString::fromUtf8("Tem certeza que deseja limpar o código de tributação?"), 36) != 6)
    return;
  if (!GrupoOuMarca() && Mensagem(QStringLiteral("Tem certeza que deseja atualizar todos grupos e marcas?"), 36) != 6)
    return;
  AtualizaEAvisa(IBTransactionTrab, ComandoAtualizaTributacao(Edit1->Text(), Filtro()));
}
