/*
 * Builds the payment conditions register on the shared register frame and adds, below its fields,
 * an editor for the company's default condition in PAREMP. The constructor lays out the CONDPAG
 * fields and grid, then montaCondicaoPadrao adds a second dataset on the form's own transaction, a
 * lookup over the conditions and a post/cancel navigator. FormCreate opens that dataset after the
 * frame's own setup. Each post of it commits retaining, so the register's transaction stays open.
 */
#include "catalogue/UnitCondPagto.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBCombobox.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitDataModule1.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBNavigator.h"
#include "vcl/StdCtrls.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The column list includes fields with no control on this form, such as PRIMEIRO_PRAZO, the ENTR_
// flags and ACEITAPROMOCAO.
TFormCondPagto::TFormCondPagto(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = "CONDPAG", .chave = "CODIGO", .ordem = "codigo",
                            .colunas = {"CODIGO", "DESCRICAO", "COM_ENTRADA", "QTDE_PARC", "PARC_CHEPRE", "PARC_CREDIA",
                                        "PARC_CARCRE", "PERC_DESC_ACR", "TIPO_PRAZO", "PRECO_BASE", "PRIMEIRO_PRAZO",
                                        "PRIMEIRO_PRAZO_MAX", "INTERVALO_DIAS", "PERC_MIN_ENTRADA", "PERC_DESC_ACR_MAX",
                                        "VALOR_MIN_PARC", "ENTR_CHEVIS", "ENTR_CARDEB", "ENTR_CARCRE", "TIPO_ACRESC",
                                        "ACEITAPROMOCAO", "ACEITAPROMOCAO2"}}) {
  Name = QStringLiteral("FormCondPagto");
  SetText(QStringLiteral("Condições de Pagamento"));
  // The code is typed by the user rather than generated, and no length limit is set on it, unlike
  // the description.
  EditCodigo = Edit(QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"), 8);
  EditDescricao = Edit(QStringLiteral("EditDescricao"), QStringLiteral("DESCRICAO"), 40);
  EditDescricao->SetMaxLength(40);
  CheckComEntrada = Check(QStringLiteral("CheckComEntrada"), QStringLiteral("COM_ENTRADA"), QString());
  EditQtdeParc = Edit(QStringLiteral("EditQtdeParc"), QStringLiteral("QTDE_PARC"), 4);
  CheckParcChePre = Check(QStringLiteral("CheckParcChePre"), QStringLiteral("PARC_CHEPRE"), QStringLiteral("Ch. Pré"));
  CheckParcCredia = Check(QStringLiteral("CheckParcCredia"), QStringLiteral("PARC_CREDIA"), QStringLiteral("Crediário"));
  CheckParcCarCre = Check(QStringLiteral("CheckParcCarCre"), QStringLiteral("PARC_CARCRE"), QStringLiteral("Cart.Crédito"));
  EditPercDescAcr = Calc(QStringLiteral("EditPercDescAcr"), QStringLiteral("PERC_DESC_ACR"), QStringLiteral("0.00"));
  // Each item stores its leading digit, so TIPO_PRAZO holds "1" or "2".
  ComboTipoPrazo = Combo(QStringLiteral("ComboTipoPrazo"), QStringLiteral("TIPO_PRAZO"),
                         {QStringLiteral("1 - Juros totais sobre o Valor da Compra"),
                          QStringLiteral("2 - Juros mensais sobre o Valor das Parcelas")},
                         {QStringLiteral("1"), QStringLiteral("2")});
  // PRECO_BASE can hold 1 to 3, but ComboPrecoRefClick sends the second and third items back to
  // the first.
  ComboPrecoRef = Combo(QStringLiteral("ComboPrecoRef"), QStringLiteral("PRECO_BASE"),
                        {QStringLiteral("1 - Preço de Tabela"), QStringLiteral("2 - Preço Promocional A Vista"),
                         QStringLiteral("3 - Preço Promocional A Prazo")},
                        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  Campos()
      .Linha(QStringLiteral("Código:"), EditCodigo)
      .Linha(QStringLiteral("Descrição:"), EditDescricao)
      .Linha(QStringLiteral("Com Entrada:"), CheckComEntrada)
      .Linha(QStringLiteral("Qtde Parcelas a Prazo:"), EditQtdeParc)
      .Linha(QStringLiteral("Formas de Parcelamento:"), {CheckParcChePre, CheckParcCredia, CheckParcCarCre})
      .Linha(QStringLiteral("% Desconto ou Acrésc.:"), EditPercDescAcr)
      .Nota(QStringLiteral("(Negativo = Desconto, Positivo = Acréscimo)"))
      .Linha(QStringLiteral("Tipo de Acréscimo:"), ComboTipoPrazo)
      .Linha(QStringLiteral("Preço de Referência:"), ComboPrecoRef);
  Coluna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
  Coluna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 250);
  Coluna(QStringLiteral("PERC_DESC_ACR"), QStringLiteral("%Desc/Acr"), 70);
  Coluna(QStringLiteral("QTDE_PARC"), QStringLiteral("Qt.Parc."), 60);
  PrimeiroCampo = EditCodigo;
  ComboPrecoRef->OnClick = [this](TObject* s) { ComboPrecoRefClick(s); };
  // Runs after the register's own rows are built, since it appends the default-condition row at
  // the bottom of the main layout.
  montaCondicaoPadrao();
  resize(620, 680);
}

// Only the default condition is written: the rest of the company's row is
// the configuration form's.
void TFormCondPagto::montaCondicaoPadrao() {
  IBDataSetParEmp = new TIBDataSet(this);
  IBDataSetParEmp->Name = QStringLiteral("IBDataSetParEmp");
  if (DataModule1) IBDataSetParEmp->SetDatabase(DataModule1->IBDatabase1);
  IBDataSetParEmp->SetTransaction(Transacao);
  // Every company row is fetched, but the editors show only the current one, which FormCreate sets
  // to the first.
  IBDataSetParEmp->SelectSQL()->Add(QStringLiteral("select * from PAREMP"));
  IBDataSetParEmp->ModifySQL()->Add(QStringLiteral("update PAREMP set CONDPAG_PADRAO = :CONDPAG_PADRAO"));
  IBDataSetParEmp->ModifySQL()->Add(QStringLiteral("where CODIGO = :OLD_CODIGO"));
  // Re-reads the posted row by its CODIGO, so the editors show what the database now holds.
  IBDataSetParEmp->RefreshSQL()->Add(QStringLiteral("select * from PAREMP where CODIGO = :CODIGO"));
  IBDataSetParEmp->AfterPost = [this](TDataSet* ds) { IBDataSetParEmpAfterPost(ds); };
  DataSourceParEmp = CriaFonte(this, QStringLiteral("DataSourceParEmp"), IBDataSetParEmp);
  DataSourceCondPag = Lista(QStringLiteral("CondPag"), QStringLiteral("select * from condpag"));

  // The edit and the lookup combo both bind CONDPAG_PADRAO: typing a code or picking a description
  // changes the same field.
  EditCondPag = CriaEditDB(this, QStringLiteral("EditCondPag"), DataSourceParEmp, QStringLiteral("CONDPAG_PADRAO"),
                           {.Largura = 6});
  // The lookup stores CODIGO and shows DESCRICAO.
  ComboCondPag = new TJvDBLookupCombo(this);
  ComboCondPag->Name = QStringLiteral("ComboCondPag");
  ComboCondPag->SetDataSource(DataSourceParEmp);
  ComboCondPag->SetDataField(QStringLiteral("CONDPAG_PADRAO"));
  ComboCondPag->SetLookupSource(DataSourceCondPag);
  ComboCondPag->SetLookupField(QStringLiteral("CODIGO"));
  ComboCondPag->SetLookupDisplay(QStringLiteral("DESCRICAO"));
  LayoutCampos::Largura(ComboCondPag, 30);
  // Only post and cancel, so no company row is inserted or deleted from here.
  DBNavigator2 = CriaNavegador(this, QStringLiteral("DBNavigator2"), DataSourceParEmp, {nbPost, nbCancel});

  auto* separador = new QFrame(this);
  separador->setFrameShape(QFrame::HLine);
  separador->setFrameShadow(QFrame::Sunken);
  TLabel* rotulo = CriaLabel(this, QStringLiteral("LabelCondPag"), QStringLiteral("CONDIÇÃO PADRÃO:"));
  auto* linha = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{rotulo, EditCondPag, ComboCondPag, DBNavigator2}) linha->addWidget(w);
  linha->addStretch();
  Principal()->addWidget(separador);
  Principal()->addLayout(linha);
}

// The frame's setup runs first; then the company dataset is opened and moved to its first row.
void TFormCondPagto::FormCreate(TObject* Sender) {
  TFormCadastro::FormCreate(Sender);
  IBDataSetParEmp->Open();
  IBDataSetParEmp->First();
}

// Defaults for a new condition: 2 is monthly interest on the instalments and 1 is the table price,
// the stored values of the two combos.
void TFormCondPagto::IBDataSet1NewRecord(TDataSet* DataSet) {
  DataSet->FieldByName(QStringLiteral("TIPO_PRAZO"))->SetAsInteger(2);
  DataSet->FieldByName(QStringLiteral("PRECO_BASE"))->SetAsInteger(1);
}

// Only the table price is offered for now.
void TFormCondPagto::ComboPrecoRefClick(TObject*) {
  // Items 1 and 2 are the promotional prices; any other index is left alone.
  if (ComboPrecoRef->ItemIndex() != 1 && ComboPrecoRef->ItemIndex() != 2) return;
  Mensagem(QStringLiteral("Opção Ainda Não Disponível no Sistema!"), 48);
  // Puts the choice back on item 0, the table price.
  ComboPrecoRef->SetItemIndex(0);
}

// CommitRetaining makes the default condition permanent while Transacao and the register's
// datasets stay open.
void TFormCondPagto::IBDataSetParEmpAfterPost(TDataSet*) { Transacao->CommitRetaining(); }
