/*
 * Brand register form built on TFormCadastro. The constructor passes the MARCAS table, key, order,
 * generator and columns, adds a search panel above the form's main area, then adds the grid
 * columns and the edit fields. The search button picks a condition from the panel's edits and
 * hands it to Seleciona. FormCreate hides the inventory ICMS field unless a parameter enables it.
 */
#include "catalogue/UnitMarcas.h"
#include "ibx/DB.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>
#include "shared/FiltrosRelatorio.h"
#include "shell/CriaComponentes.h"
#include <QRegularExpressionValidator>

TFormMarcas::TFormMarcas(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = "MARCAS", .chave = "CODIGO", .ordem = "descri", .gerador = "GEN_MARCAS_ID",
                            .colunas = {"CODIGO", "DESCRI", "REFSEQ", "ULTREF", "ICMS_INV", "DATCAD", "USUCAD",
                                        "DATALT", "USUALT"}}) {
  Name = QStringLiteral("FormMarcas");
  SetText(QStringLiteral("Marcas"));
  // The search panel is built first and inserted at position 0 of Principal, so it sits above
  // everything else.
  montaPesquisa();

  Coluna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
  Coluna(QStringLiteral("DESCRI"), QStringLiteral("Descrição"), 300);
  // The code is shown but cannot be edited.
  EditCodigo = Edit(QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"), 8);
  EditCodigo->SetEnabled(false);
  EditDescri = Edit(QStringLiteral("EditDescri"), QStringLiteral("DESCRI"), 40);
  EditDescri->SetMaxLength(40);
  DBCheckBox15 = Check(QStringLiteral("DBCheckBox15"), QStringLiteral("REFSEQ"),
                       QStringLiteral("Gerar Referências Automaticamente?"));
  JvDBMaskEdit2 = Edit(QStringLiteral("JvDBMaskEdit2"), QStringLiteral("ULTREF"), 10);
  // MARCAS.ULTREF is a whole number.
  JvDBMaskEdit2->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), JvDBMaskEdit2));
  JvDBMaskEdit2->SetMaxLength(9);
  EditIcmsInv = Calc(QStringLiteral("EditIcmsInv"), QStringLiteral("ICMS_INV"), QStringLiteral("0.00"));
  Campos()
      .Linha(QStringLiteral("Código:"), EditCodigo)
      .Linha(QStringLiteral("Descrição:"), EditDescri)
      .Linha(QString(), DBCheckBox15)
      .Linha(QStringLiteral("Última Referência:"), JvDBMaskEdit2)
      .Linha(QStringLiteral("LabelIcmsInv"), QStringLiteral("%ICMS Inventário:"), {EditIcmsInv});
  // The label made by the last Linha, kept so that FormCreate can hide it along with its field.
  LabelIcmsInv = Campos().UltimoRotulo();
  PrimeiroCampo = EditDescri;
  resize(640, 480);
}

void TFormMarcas::montaPesquisa() {
  Panel1 = CriaPainel(this, QStringLiteral("Panel1"));
  TLabel* rotuloNome = CriaLabel(this, QString(), QStringLiteral("Descrição:"));
  EditPesqNome = CriaEdit(this, QStringLiteral("EditPesqNome"), {.Maximo = 40, .Maiusculas = true});
  TLabel* rotuloCodigo = CriaLabel(this, QString(), QStringLiteral("Código:"));
  EditPesqCodigo = CriaNumero(this, QStringLiteral("EditPesqCodigo"), {.ZeroVazio = true, .Maximo = 9});
  // Both search edits share the cream colour.
  for (TWinControl* e : {static_cast<TWinControl*>(EditPesqNome), static_cast<TWinControl*>(EditPesqCodigo)})
    e->SetColor(clCream);
  LayoutCampos::Largura(EditPesqNome, 24);
  LayoutCampos::Largura(EditPesqCodigo, 8);
  BitBtnPesquisa = CriaBitBtn(this, QStringLiteral("BitBtnPesquisa"), QStringLiteral("Pesquisar Marca"));

  auto* linha = new QHBoxLayout(Panel1);
  for (QWidget* w : std::initializer_list<QWidget*>{rotuloNome, EditPesqNome, rotuloCodigo, EditPesqCodigo, BitBtnPesquisa})
    linha->addWidget(w);
  linha->addStretch();
  Principal()->insertWidget(0, Panel1);

  BitBtnPesquisa->OnClick = [this](TObject* s) { BitBtnPesquisaClick(s); };
  EditPesqNome->OnExit = [this](TObject* s) { EditPesqNomeExit(s); };
  EditPesqCodigo->OnExit = [this](TObject* s) { EditPesqCodigoExit(s); };
}

void TFormMarcas::FormCreate(TObject* Sender) {
  TFormCadastro::FormCreate(Sender);
  // Unless the "INVENTARIO MODELO B" parameter reads exactly "SIM", the inventory ICMS label and
  // field are hidden.
  if (LeParametro(QStringLiteral("INVENTARIO MODELO B")) != QLatin1String("SIM")) {
    LabelIcmsInv->SetVisible(false);
    EditIcmsInv->SetVisible(false);
  }
}

bool TFormMarcas::LinhaProtegida(TDataSet* DataSet) {
  // True only for the brand with code 1.
  return DataSet->FieldByName(QStringLiteral("CODIGO"))->AsInteger() == 1;
}

void TFormMarcas::IBDataSet1AfterInsert(TDataSet* DataSet) {
  // A new brand starts with automatic references on and a last reference of 0.
  DataSet->FieldByName(QStringLiteral("REFSEQ"))->SetAsString(QStringLiteral("S"));
  DataSet->FieldByName(QStringLiteral("ULTREF"))->SetAsInteger(0);
}

// The code wins over the name; with neither, every brand is listed.
void TFormMarcas::BitBtnPesquisaClick(TObject*) {
  // The name goes through TextoDoFiltro before the choice is made, so it is checked even when the
  // code is the one searched.
  const QString nome = TextoDoFiltro(EditPesqNome->Text(), QString::fromUtf8("Descrição"));
  if (EditPesqCodigo->AsInteger() > 0)
    Seleciona(TSql{QStringLiteral("codigo = :CODIGO")}.Param("CODIGO", EditPesqCodigo->AsInteger()));
  else if (!nome.isEmpty())
    Seleciona(TSql{QStringLiteral("upper(descri) like upper(:DESCRI) escape '\\'")}.Param("DESCRI", PadraoContem(nome)));
  else
    Seleciona();
}

void TFormMarcas::EditPesqNomeExit(TObject*) {
  // Leaving one search edit with text in it clears the other, so only one kind of search stays
  // filled.
  if (!EditPesqNome->Text().isEmpty()) EditPesqCodigo->SetText(QString());
}

void TFormMarcas::EditPesqCodigoExit(TObject*) {
  if (!EditPesqCodigo->Text().isEmpty()) EditPesqNome->SetText(QString());
}
