/*
 * Builds the stock groups form on the shared classification form over GREST, adding sector, label
 * model and two commission fields, plus an HTML report of every group. The constructor keeps the
 * labels of three rows so FormCreate can disable or hide them according to two parameters. The
 * order combo drives both the grid's order, through ComboPesqOrdemChange, and the report's,
 * through filtro and ConsultaGruposEstoque. LinhaProtegida marks group 1.
 */
#include "catalogue/UnitGrEst.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBCombobox.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"
#include "shell/CriaComponentes.h"
#include "shared/Consulta.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

// Index i in this list pairs with stored value i + 1 from the constructor; for example, "05 -
// Grande - Zebra" is stored as 5.
QStringList TFormGrEst::ModelosEtiqueta() {
  return {QStringLiteral("01 - Bipartida "),
          QStringLiteral("02 - Simples "),
          QStringLiteral("03 - Jóias"),
          QStringLiteral("04 - Jóias Texturizada"),
          QStringLiteral("05 - Grande - Zebra"),
          QStringLiteral("06 - Bipartida com Preço Grande"),
          QStringLiteral("07 - Jóias Texturizada 2"),
          QStringLiteral("08 - Simples com Preço Grande"),
          QStringLiteral("09 - Tag Grande Bipartido"),
          QStringLiteral("10 - Bipartida com Marca "),
          QStringLiteral("11 - Bem Pequena 30x15mm 3c"),
          QStringLiteral("12 - Bipartida com Custo"),
          QStringLiteral("13 - Bipartida com Preço Parcelado"),
          QStringLiteral("14 - Bipartida c/Preço Parc.c/Acresc."),
          QStringLiteral("15 - Tag com Logo 3c"),
          QStringLiteral("16 - Bipartida Especial"),
          QStringLiteral("17 - Jóias Especial"),
          QStringLiteral("18 - Bipartida com Preço a Vista e a Prazo"),
          QStringLiteral("19 - Pequena 30x23mm 3c Sem Preço")};
}

std::vector<TLinhaGrupoEstoque> ConsultaGruposEstoque(TIBDatabase* banco, const TFiltroGruposEstoque& filtro) {
  // Orders by codigo when PorCodigo is set, otherwise by descri. Each row keeps CODIGO as an
  // integer, with DESCRI and SETOR trimmed.
  TConsulta q(banco, QStringLiteral("select CODIGO, DESCRI, SETOR from GREST order by ") +
                         (filtro.PorCodigo ? QStringLiteral("codigo") : QStringLiteral("descri")));
  std::vector<TLinhaGrupoEstoque> linhas;
  q.ParaCada([&](const TConsulta& l) { linhas.push_back({l.Inteiro(0), l.Texto(1).trimmed(), l.Texto(2).trimmed()}); });
  return linhas;
}

TFormGrEst::TFormGrEst(TComponent* Owner)
    : TFormClassificacao(Owner, QStringLiteral("GREST"), QStringLiteral("GEN_GREST_ID"),
                         {"SETOR", "TIPETI", "PERCOM", "PERCOM2", "PAGA_COMISSAO", "DATCAD", "USUCAD", "DATALT",
                          "USUALT"},
                         true) {
  Name = QStringLiteral("FormGrEst");
  SetText(QStringLiteral("Grupos do Estoque"));

  // The sector can be typed as a code in EditSetor or picked by name in ComboSetor; both are bound
  // to SETOR.
  EditSetor = Edit(QStringLiteral("EditSetor"), QStringLiteral("SETOR"), 6);
  ComboSetor = Lookup(QStringLiteral("ComboSetor"), QStringLiteral("SETOR"),
                      Lista(QStringLiteral("SetEst"), QStringLiteral("select * from SETEST\norder by DESCRI")),
                      QStringLiteral("CODIGO"), QStringLiteral("DESCRI"), 25);
  QStringList valores;
  // Stored values run from "1" to "19", one for each caption in ModelosEtiqueta.
  for (int i = 1; i <= 19; ++i) valores << QString::number(i);
  ComboTipEti = Combo(QStringLiteral("ComboTipEti"), QStringLiteral("TIPETI"), ModelosEtiqueta(), valores, 40);
  EditPerCom = Calc(QStringLiteral("EditPerCom"), QStringLiteral("PERCOM"), QStringLiteral("0.00"));
  EditPerCom2 = Calc(QStringLiteral("EditPerCom2"), QStringLiteral("PERCOM2"), QStringLiteral("0.00"));

  Campos()
      .Linha(QStringLiteral("LabelSetor"), QStringLiteral("Setor:"), {EditSetor, ComboSetor})
      .Linha(QStringLiteral("LabelTipEti"), QStringLiteral("Mod. Etiqueta:"), {ComboTipEti});
  // UltimoRotulo is read right after each row is added, so each pointer is that row's label, which
  // FormCreate later needs.
  LabelTipEti = Campos().UltimoRotulo();
  Campos().Linha(QStringLiteral("LabelPerCom"), QStringLiteral("% de Comissão a Vista:"), {EditPerCom});
  LabelPerCom = Campos().UltimoRotulo();
  Campos().Linha(QStringLiteral("LabelPerCom2"), QStringLiteral("% de Comissão a Prazo:"), {EditPerCom2});
  LabelPerCom2 = Campos().UltimoRotulo();

  TLabel* rotuloOrdem = CriaLabel(this, QStringLiteral("LabelPesqOrdem"), QStringLiteral("Ordem:"));
  ComboPesqOrdem = CriaLista(this, QStringLiteral("ComboPesqOrdem"),
      {QStringLiteral("Por Descrição"),
       QStringLiteral("Por Código")});
  ComboPesqOrdem->SetItemIndex(0);
  BitBtnImprimir = BotaoExtra(QStringLiteral("BitBtnImprimir"), QStringLiteral("Gerar Relatório"));
  // Both inserts use the same index, so the label ends up before the combo, and both sit just
  // before the print button: Ordem:, combo, button.
  const int antes = LinhaNavegador()->indexOf(BitBtnImprimir);
  LinhaNavegador()->insertWidget(antes, ComboPesqOrdem);
  LinhaNavegador()->insertWidget(antes, rotuloOrdem);

  ComboPesqOrdem->OnChange = [this](TObject* s) { ComboPesqOrdemChange(s); };
  BitBtnImprimir->OnClick = [this](TObject* s) { BitBtnImprimirClick(s); };
  resize(620, 520);
}

void TFormGrEst::FormCreate(TObject* Sender) {
  // The base setup runs first, and then the parameters switch features off; any value other than
  // SIM counts as off.
  TFormCadastro::FormCreate(Sender);
  if (LeParametro(QStringLiteral("MULTIPLOS MODELOS ETIQUETAS")) != QLatin1String("SIM")) {
    LabelTipEti->SetEnabled(false);
    ComboTipEti->SetEnabled(false);
  }
  if (LeParametro(QStringLiteral("PERCENTUAL DE COMISSAO POR GRUPO")) != QLatin1String("SIM")) {
    // Without per-group commission, the cash commission is hidden, while the instalment commission
    // stays visible but disabled.
    LabelPerCom->SetVisible(false);
    EditPerCom->SetVisible(false);
    LabelPerCom2->SetEnabled(false);
    EditPerCom2->SetEnabled(false);
  }
}

bool TFormGrEst::LinhaProtegida(TDataSet* DataSet) {
  // Only the row with code 1 counts as protected.
  return DataSet->FieldByName(QStringLiteral("CODIGO"))->AsInteger() == 1;
}

void TFormGrEst::IBDataSet1AfterInsert(TDataSet* DataSet) {
  // The classification form's own new-row values are set first, and then the group is set to pay
  // commission (S).
  TFormClassificacao::IBDataSet1AfterInsert(DataSet);
  DataSet->FieldByName(QStringLiteral("PAGA_COMISSAO"))->SetAsString(QStringLiteral("S"));
}

// Index 1 is Por Código; index 0, the default, orders by name.
TFiltroGruposEstoque TFormGrEst::filtro() const { return {.PorCodigo = ComboPesqOrdem->ItemIndex() == 1}; }

void TFormGrEst::ComboPesqOrdemChange(TObject*) {
  // Reloads the grid ordered by code or by name, the same choice the report uses.
  Seleciona({}, filtro().PorCodigo ? QStringLiteral("codigo") : QStringLiteral("descri"));
}

void TFormGrEst::BitBtnImprimirClick(TObject*) {
  // The filter is read once before the report runs, so its rows follow the combo's value at the
  // time of the click.
  const TFiltroGruposEstoque f = filtro();
  ExecutaRelatorio(BitBtnImprimir, QStringLiteral("GruposEstoque"), [&](TRelatorioHtml& r) {
    r.AbreCabecalhoPagina(QStringLiteral("Relatório de Grupos do Estoque"),
                          {.Corpo = TRelatorioHtml::kCorpoSemMargem, .Titulos = QStringLiteral("class=p10c")});
    // The header shows the chosen order's caption, escaped by TextoHtml.
    r.Html(QStringLiteral("<td class=p3l>Ordem:<td class=p3l width=60%>") + TextoHtml(ComboPesqOrdem->Text()));
    r.FechaTabela();
    r.AbreTabela({QStringLiteral("class=p10c width=100%"),
                  {{QStringLiteral("Código"), QStringLiteral("p3c")},
                   {QStringLiteral("Descrição"), QStringLiteral("p3l")},
                   {QStringLiteral("Setor"), QStringLiteral("p3l")}},
                  QStringLiteral("E0F0C0"),
                  /*Zebrada*/ true});
    // One zebra-striped row per group: code, name and sector code.
    for (const TLinhaGrupoEstoque& l : ConsultaGruposEstoque(DataModule1->IBDatabase1, f))
      r.Linha({QString::number(l.Codigo), l.Descri, l.Setor});
    r.FechaTabela();
    r.Fim();
  }, this);
}
