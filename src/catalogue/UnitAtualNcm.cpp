/*
 * Builds and runs the bulk update that writes one NCM code into the goods picked by the shared
 * goods filter and by what their NCM holds now. The filter controls come from TFiltrosMercad, and
 * the mode combo maps by item index onto TModoNcm. The click handler checks both codes, asks its
 * confirmations, then hands ComandoAtualizaNcm's statement and the work transaction to
 * AtualizaEAvisa. The current-NCM edit is shown only while the third mode is selected.
 */
#include "catalogue/UnitAtualNcm.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include <QRegularExpression>
#include <QVBoxLayout>

bool NcmValido(const QString& ncm) {
  // Built once and anchored at both ends, so only exactly eight ASCII digits pass: "12345678"
  // matches, while "1234567" and "1234.567" do not; the empty code passes through the isEmpty test
  // instead.
  static const QRegularExpression oitoDigitos(QStringLiteral("^[0-9]{8}$"));
  return ncm.isEmpty() || oitoDigitos.match(ncm).hasMatch();
}

TSql ComandoAtualizaNcm(const QString& novo, TModoNcm modo, const QString& atual, const TFiltroMercad& filtro) {
  TSql c{QStringLiteral("update mercad set codncm = :NCM"), QStringLiteral("where codmer > 0")};
  c.Param("NCM", novo);
  AcrescentaFiltroMercad(c, filtro);
  // Empty, blanks and NULL all mean "without an NCM".
  if (modo == TModoNcm::SomenteEmBranco || (modo == TModoNcm::IgualAoInformado && atual.trimmed().isEmpty()))
    c << QStringLiteral("and trim(coalesce(codncm, '')) = ''");
  else if (modo == TModoNcm::IgualAoInformado)
    c.Linha(QStringLiteral("and trim(coalesce(codncm, '')) = :NCM_ATUAL"), QStringLiteral("NCM_ATUAL"), atual.trimmed());
  return c;
}

TFormAtualNcm::TFormAtualNcm(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormAtualNcm");
  SetText(QString::fromUtf8("Atualização de NCM"));
  KeyPreview = true;

  // Fills the filter controls of the TFiltrosMercad base before campos is handed to Linhas, and
  // before any Filtro() or GrupoOuMarca() call reads them.
  static_cast<TFiltrosMercad&>(*this) = CriaFiltrosMercad(this);
  // The item order must follow TModoNcm's values, because the click handler casts ItemIndex
  // straight to the enum.
  ComboBox1 = CriaLista(this, QStringLiteral("ComboBox1"),
      {QStringLiteral("Somente com NCM em branco"),
       QString::fromUtf8("Com NCM em branco ou já preenchido"),
       QStringLiteral("Somente com NCM igual ao informado abaixo")});
  EditNcmAtual = CriaEdit(this, QStringLiteral("EditNcmAtual"), {.Largura = 10, .Maximo = 8});
  Edit1 = CriaEdit(this, QStringLiteral("Edit1"), {.Largura = 10, .Maximo = 8});
  BitBtnAtualizaPrecoNormal = CriaBitBtn(this, QStringLiteral("BitBtnAtualizaPrecoNormal"), QStringLiteral("Atualizar"));
  IBTransactionTrab = CriaTransacaoTrab(this);

  LayoutCampos campos(this);
  Linhas(campos);
  campos.Linha(QString::fromUtf8("Tipo de Atualização:"), ComboBox1)
      .Linha(QStringLiteral("NCM Atual:"), EditNcmAtual)
      .Linha(QString::fromUtf8("Novo código NCM:"), Edit1);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(CriaAvisoAtualizacao(this));
  tudo->addLayout(campos.Layout());
  tudo->addLayout(LinhaDeBotoes({BitBtnAtualizaPrecoNormal}));
  tudo->addStretch();

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  ComboBox1->OnSelect = [this](TObject* s) { ComboBox1Select(s); };
  BitBtnAtualizaPrecoNormal->OnClick = [this](TObject* s) { BitBtnAtualizaPrecoNormalClick(s); };
}

void TFormAtualNcm::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  // Index 0 is the blank-only mode, which needs no current code, so the current-code edit starts
  // hidden.
  ComboBox1->SetItemIndex(0);
  Edit1->SetText(QString());
  EditNcmAtual->SetVisible(false);
}

void TFormAtualNcm::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormAtualNcm::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TFormAtualNcm::ComboBox1Select(TObject*) { EditNcmAtual->SetVisible(ComboBox1->ItemIndex() == 2); }

void TFormAtualNcm::BitBtnAtualizaPrecoNormalClick(TObject*) {
  const QString novo = Edit1->Text().trimmed();
  const auto modo = static_cast<TModoNcm>(ComboBox1->ItemIndex());
  // In the other modes atual stays empty, so it passes NcmValido and ComandoAtualizaNcm ignores
  // it.
  const QString atual = modo == TModoNcm::IgualAoInformado ? EditNcmAtual->Text().trimmed() : QString();
  if (novo.isEmpty() && Mensagem(QStringLiteral("Tem certeza que deseja limpar o campo NCM?"), 36) != 6) return;
  // Only an NCM as the goods keep it is written or searched for.
  if (!NcmValido(novo) || !NcmValido(atual)) {
    Mensagem(QString::fromUtf8("Informe somente números para o NCM, com 8 dígitos"), 64);
    return;
  }
  if (!GrupoOuMarca() && Mensagem(QStringLiteral("Tem certeza que deseja atualizar todos grupos e marcas?"), 36) != 6)
    return;
  AtualizaEAvisa(IBTransactionTrab, ComandoAtualizaNcm(novo, modo, atual, Filtro()));
}
