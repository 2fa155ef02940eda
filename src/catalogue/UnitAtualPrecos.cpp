/*
 * Builds and runs the bulk price updates for goods chosen by group, brand and collection. Each of
 * the four fixed-price buttons goes to AtualizaPrecoUnico with its own column and edit, and the
 * percentage button adjusts the sale price and both promotional prices in one statement. Both
 * paths round the typed values to two decimals with DuasCasas, refuse to run with no filter filled
 * in, and ask for confirmation. They then pass the statement from ComandoPrecoUnico or
 * ComandoAjustePercentual, with the work transaction, to AtualizaEAvisa. The percentage adjustment
 * leaves the cost column alone.
 */
#include "catalogue/UnitAtualPrecos.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

namespace {

// Confirmation shown before every price change except a fixed cost price, which is asked only this
// text's last sentence.
const char* const kAvisoEtiquetas =
    "É aconselhável que não haja outros usuários\nalterando o cadastro de mercadorias neste momento.\n\n"
    "Lembre-se que o sistema automaticamente imprime novas\netiquetas para todas mercadorias cujo preço seja alterado.\n"
    "Caso não queira imprimí-las, siga o procedimento abaixo:\n1. Imprima todas etiquetas já pendentes atualmente.\n"
    "2. Execute esta rotina de atualização de preços.\n3. Descarte a impressão de novas etiquetas pendentes.\n\n"
    "Confirma a execução da atualização agora?";

// Two decimals, half away from zero, as the price columns keep them.
Currency DuasCasas(Currency c) {
  const qint64 r = c.Raw();
  // Rounds the raw value to a multiple of 100 raw units, adding 50 to the magnitude so that halves
  // go away from zero: raw 12349 becomes 12300, 12350 becomes 12400, and -12350 becomes -12400.
  // Working on the magnitude keeps integer division, which truncates toward zero, symmetric for
  // negative values.
  const qint64 q = r >= 0 ? (r + 50) / 100 : -((-r + 50) / 100);
  return Currency::FromRaw(q * 100);
}

// The column name is pasted into the statement text, since a column name cannot be a bound
// parameter; only these four literals can reach the statement this way.
QString NomeColuna(TColunaPreco c) {
  switch (c) {
    case TColunaPreco::Venda: return QStringLiteral("preven");
    case TColunaPreco::Custo: return QStringLiteral("precus");
    case TColunaPreco::PromocaoAV: return QStringLiteral("prepro");
    case TColunaPreco::PromocaoAP: return QStringLiteral("prepro2");
  }
  return {};
}


}  // namespace

TSql ComandoPrecoUnico(TColunaPreco coluna, Currency valor, const TFiltroMercad& filtro) {
  TSql c{QStringLiteral("update mercad set ") + NomeColuna(coluna) + QStringLiteral(" = :VALOR"),
         QStringLiteral("where codmer > 0")};
  // Rounding again keeps the command at two decimals even when it is called without
  // AtualizaPrecoUnico; rounding an already rounded value changes nothing.
  c.Param("VALOR", DuasCasas(valor));
  AcrescentaFiltroMercad(c, filtro);
  return c;
}

// A zero percentage multiplies by 1 and leaves that column's value as it was, so one statement
// serves any mix of percentages: preven 10.00 with PERC_VENDA 15.00 becomes 10.00 × 1.15 = 11.50.
// The cost column precus is not in this statement.
TSql ComandoAjustePercentual(Currency percVenda, Currency percAV, Currency percAP, const TFiltroMercad& filtro) {
  // The percentages are numeric(9,2) and divided by 100.00, so the factor
  // keeps four decimals and the product is rounded by the column.
  TSql c{QStringLiteral("update mercad set preven = preven * (1 + cast(:PERC_VENDA as numeric(9,2)) / 100.00),"),
         QStringLiteral("prepro = prepro * (1 + cast(:PERC_AV as numeric(9,2)) / 100.00),"),
         QStringLiteral("prepro2 = prepro2 * (1 + cast(:PERC_AP as numeric(9,2)) / 100.00)"),
         QStringLiteral("where codmer > 0")};
  c.Param("PERC_VENDA", DuasCasas(percVenda)).Param("PERC_AV", DuasCasas(percAV)).Param("PERC_AP", DuasCasas(percAP));
  AcrescentaFiltroMercad(c, filtro);
  return c;
}

TFormAtualPrecos::TFormAtualPrecos(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormAtualPrecos");
  SetText(QString::fromUtf8("Atualização de Preços"));
  KeyPreview = true;

  // Each ParPesquisa pairs a search edit with a combo for one classification; only the edits' text
  // feeds Filtro().
  const ParPesquisa grupo = CriaParPesquisa(this, QStringLiteral("Grupo"),
                                            DefinicaoClassificacao(TClassificacao::Grupo));
  const ParPesquisa marca = CriaParPesquisa(this, QStringLiteral("Marca"),
                                            DefinicaoClassificacao(TClassificacao::Marca));
  const ParPesquisa colecao = CriaParPesquisa(this, QStringLiteral("Colecao"),
                                              DefinicaoClassificacao(TClassificacao::Colecao));
  EditGrupoPesq = grupo.Edit;
  ComboGrupoPesq = grupo.Combo;
  EditMarcaPesq = marca.Edit;
  ComboMarcaPesq = marca.Combo;
  EditColecaoPesq = colecao.Edit;
  ComboColecaoPesq = colecao.Combo;

  EditNovoPrecoNormal = CriaCalc(this, QStringLiteral("EditNovoPrecoNormal"), {.Largura = 12});
  EditNovoPrecoCusto = CriaCalc(this, QStringLiteral("EditNovoPrecoCusto"), {.Largura = 12});
  EditNovoPrecoAV = CriaCalc(this, QStringLiteral("EditNovoPrecoAV"), {.Largura = 12});
  EditNovoPrecoAP = CriaCalc(this, QStringLiteral("EditNovoPrecoAP"), {.Largura = 12});
  BitBtnAtualizaPrecoNormal = CriaBitBtn(this, QStringLiteral("BitBtnAtualizaPrecoNormal"), QStringLiteral("Atualizar"));
  BitBtnAtualizaPrecoCusto = CriaBitBtn(this, QStringLiteral("BitBtnAtualizaPrecoCusto"), QStringLiteral("Atualizar"));
  BitBtnAtualizaPrecoAV = CriaBitBtn(this, QStringLiteral("BitBtnAtualizaPrecoAV"), QStringLiteral("Atualizar"));
  BitBtnAtualizaPrecoAP = CriaBitBtn(this, QStringLiteral("BitBtnAtualizaPrecoAP"), QStringLiteral("Atualizar"));
  EditPercNormal = CriaCalc(this, QStringLiteral("EditPercNormal"), {.Largura = 12});
  EditPercPromAV = CriaCalc(this, QStringLiteral("EditPercPromAV"), {.Largura = 12});
  EditPercPromAP = CriaCalc(this, QStringLiteral("EditPercPromAP"), {.Largura = 12});
  BitBtn2 = CriaBitBtn(this, QStringLiteral("BitBtn2"), QString::fromUtf8("Atualizar Preços"));
  IBTransactionTrab = CriaTransacaoTrab(this);

  LayoutCampos filtros(this);
  filtros.Linha(QStringLiteral("Grupo:"), {EditGrupoPesq, ComboGrupoPesq})
      .Linha(QStringLiteral("Marca:"), {EditMarcaPesq, ComboMarcaPesq})
      .Linha(QString::fromUtf8("Coleção:"), {EditColecaoPesq, ComboColecaoPesq});

  // Two pages: the first sets a fixed value per column with one button each, and the second
  // applies percentages through the single BitBtn2.
  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  TabSheetUnico = CriaPagina(this, PageControl1, QStringLiteral("TabSheetUnico"), QString::fromUtf8("Preço Único"));
  TabSheetPercentual = CriaPagina(this, PageControl1, QStringLiteral("TabSheetPercentual"), QStringLiteral("Ajuste %"));

  LayoutCampos unico(this);
  unico.Linha(QString(), CriaLabel(this, QStringLiteral("LabelUnico"),
                                   QString::fromUtf8("Os preços de todas mercadorias serão ajustados para o valor informado.")))
      .Linha(QString::fromUtf8("Novo preço de venda normal:"), {EditNovoPrecoNormal, BitBtnAtualizaPrecoNormal})
      .Linha(QString::fromUtf8("Novo preço de custo:"), {EditNovoPrecoCusto, BitBtnAtualizaPrecoCusto})
      .Linha(QString::fromUtf8("Novo preço de promoção a vista:"), {EditNovoPrecoAV, BitBtnAtualizaPrecoAV})
      .Linha(QString::fromUtf8("Novo preço de promoção a prazo:"), {EditNovoPrecoAP, BitBtnAtualizaPrecoAP});
  auto* folhaUnico = new QVBoxLayout(TabSheetUnico);
  folhaUnico->addLayout(unico.Layout());
  folhaUnico->addStretch();

  LayoutCampos perc(this);
  perc.Linha(QString(), CriaLabel(this, QStringLiteral("LabelTodos"), QString::fromUtf8("Todos preços serão ajustados pelos % abaixo.")))
      .Linha(QString(), CriaLabel(this, QStringLiteral("LabelAumentar"), QString::fromUtf8("Para aumentar informe % positivo.")))
      .Linha(QString(), CriaLabel(this, QStringLiteral("LabelDiminuir"), QString::fromUtf8("Para diminuir informe % negativo.")))
      .Linha(QString(), CriaLabel(this, QStringLiteral("LabelInforme"), QString::fromUtf8("Informe os % de Ajuste (+) ou (-):")))
      .Linha(QString::fromUtf8("% de ajuste do preço de venda normal:"), EditPercNormal)
      .Linha(QString::fromUtf8("% de ajuste do preço de promoção a vista:"), EditPercPromAV)
      .Linha(QString::fromUtf8("% de ajuste do preço de promoção a prazo:"), EditPercPromAP);
  auto* folhaPerc = new QVBoxLayout(TabSheetPercentual);
  folhaPerc->addLayout(perc.Layout());
  folhaPerc->addLayout(LinhaDeBotoes({BitBtn2}));
  folhaPerc->addStretch();

  auto* tudo = new QVBoxLayout(this);
  tudo->addLayout(filtros.Layout());
  tudo->addWidget(CriaAvisoAtualizacao(this));
  tudo->addWidget(PageControl1);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  BitBtnAtualizaPrecoNormal->OnClick = [this](TObject* s) { BitBtnAtualizaPrecoNormalClick(s); };
  BitBtnAtualizaPrecoCusto->OnClick = [this](TObject* s) { BitBtnAtualizaPrecoCustoClick(s); };
  BitBtnAtualizaPrecoAV->OnClick = [this](TObject* s) { BitBtnAtualizaPrecoAVClick(s); };
  BitBtnAtualizaPrecoAP->OnClick = [this](TObject* s) { BitBtnAtualizaPrecoAPClick(s); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
}

void TFormAtualPrecos::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  // All seven edits start at zero. An untouched sale or promotional edit, or all-zero percentages,
  // are refused; an untouched cost edit still passes, because zero is a valid cost.
  for (TJvCalcEdit* e : {EditNovoPrecoNormal, EditNovoPrecoCusto, EditNovoPrecoAV, EditNovoPrecoAP, EditPercNormal,
                         EditPercPromAV, EditPercPromAP})
    e->SetValue(0);
}

void TFormAtualPrecos::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormAtualPrecos::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

TFiltroMercad TFormAtualPrecos::Filtro() const {
  // Only group, brand and collection are set; the designated initializer leaves every other
  // TFiltroMercad member at its default.
  return {.Grupo = EditGrupoPesq->Text(), .Marca = EditMarcaPesq->Text(), .Colecao = EditColecaoPesq->Text()};
}

bool TFormAtualPrecos::FiltroEmUso() const {
  const TFiltroMercad f = Filtro();
  // Text made only of blanks counts as empty, so a filter of spaces alone does not let an update
  // run.
  return !f.Grupo.trimmed().isEmpty() || !f.Marca.trimmed().isEmpty() || !f.Colecao.trimmed().isEmpty();
}

void TFormAtualPrecos::AtualizaPrecoUnico(TColunaPreco coluna, TJvCalcEdit* edit) {
  // Rounded before the check, so 0.004 becomes 0.00 and is refused as a sale or promotional price.
  const Currency valor = DuasCasas(edit->AsCurrency());
  const bool custo = coluna == TColunaPreco::Custo;
  // A cost price may be zero; the sale price and both promotional prices must be positive.
  if (custo ? valor < Currency(0) : valor <= Currency(0)) {
    Mensagem(QString::fromUtf8("Preço Inválido!"), 48);
    return;
  }
  // Unlike the NCM and tax forms, which only ask before an unfiltered run, this form refuses to
  // update without a group, brand or collection.
  if (!FiltroEmUso()) {
    Mensagem(QStringLiteral("Dados insuficientes!"), 48);
    return;
  }
  // The order is value, then filter, then confirmation, so the user is asked only when the update
  // can actually run.
  const QString pergunta = custo ? QString::fromUtf8("Confirma a execução da atualização agora?") : QString::fromUtf8(kAvisoEtiquetas);
  if (Mensagem(pergunta, 36) != 6) return;
  AtualizaEAvisa(IBTransactionTrab, ComandoPrecoUnico(coluna, valor, Filtro()));
}

void TFormAtualPrecos::BitBtn2Click(TObject*) {
  // Each percentage is rounded first, so any value below 0.005 in magnitude counts as zero, both
  // in this check and in the statement.
  const Currency venda = DuasCasas(EditPercNormal->AsCurrency());
  const Currency av = DuasCasas(EditPercPromAV->AsCurrency());
  const Currency ap = DuasCasas(EditPercPromAP->AsCurrency());
  // At least one nonzero percentage is needed; the ones left at zero multiply by 1 and keep their
  // columns' values.
  if (venda == Currency(0) && av == Currency(0) && ap == Currency(0)) {
    Mensagem(QStringLiteral("Informe pelo menos um percentual!"), 48);
    return;
  }
  if (!FiltroEmUso()) {
    Mensagem(QStringLiteral("Dados insuficientes!"), 48);
    return;
  }
  if (Mensagem(QString::fromUtf8(kAvisoEtiquetas), 36) != 6) return;
  AtualizaEAvisa(IBTransactionTrab, ComandoAjustePercentual(venda, av, ap, Filtro()));
}
