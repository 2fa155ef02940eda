#include "catalogue/UnitMercadorias.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

DefinicaoCadastro DefinicaoMercad() {
  DefinicaoCadastro d{.tabela = QStringLiteral("MERCAD"), .chave = QStringLiteral("CODMER"),
                      .ordem = OrdemMercadorias(), .gerador = QStringLiteral("GEN_MERCAD_ID")};
  for (const char* c : {"CODMER", "DESCRI", "DESCRI2", "PRECUS", "DATCUS", "PREVEN", "DATPRE", "ULTREC", "ULTVEN",
                        "TABTAM", "MARCA", "GRUPO", "UNID", "TIPCOD", "DATCAD", "USUCAD", "DATALT", "USUALT",
                        "USAETI", "REFER", "CODTRI", "DESCOM", "PERDESPRO", "PREPRO", "PREPRO_MANUAL", "PERDESPRO2",
                        "PREPRO2", "OBSREC", "COLECAO", "PERST", "CODNCM", "CEST"})
    d.colunas << QString::fromLatin1(c);
  return d;
}

TEdit* EditPesquisa(TComponent* dono, const QString& nome, int maximo) {
  auto* e = new TEdit(dono);
  e->Name = nome;
  e->SetCharCase(ecUpperCase);
  if (maximo > 0) e->SetMaxLength(maximo);
  e->SetColor(clCream);
  LayoutCampos::Largura(e, 16);
  return e;
}

TCheckBox* Marca(TComponent* dono, const QString& nome, bool marcado) {
  auto* c = new TCheckBox(dono);
  c->Name = nome;
  c->SetText(QStringLiteral("pesq. parte"));
  c->SetChecked(marcado);
  return c;
}

QString Percentual(double v) { return QString::number(v, 'f', 0) + QLatin1Char('%'); }

}  // namespace

TFormMercadorias::TFormMercadorias(TComponent* Owner) : TFormCadastro(Owner, DefinicaoMercad()) {
  Name = QStringLiteral("FormMercadorias");
  SetText(QStringLiteral("Mercadorias"));
  IBDataSetMercad = IBDataSet1;
  IBDataSetMercad->Name = QStringLiteral("IBDataSetMercad");
  Coluna(QStringLiteral("DESCRI"), QStringLiteral("Descrição da Mercadoria"), 300);
  montaPesquisa();
  montaItens();
  montaMercadoria();
  IBDataSetMercad->AfterScroll = [this](TDataSet* ds) { IBDataSetMercadAfterScroll(ds); };
  resize(1000, 640);
}

void TFormMercadorias::montaPesquisa() {
  PanelPesquisa = new TPanel(this);
  PanelPesquisa->Name = QStringLiteral("PanelPesquisa");
  const ParPesquisa grupo = CriaParPesquisa(
      this, QStringLiteral("GrEst"), {.tabela = QStringLiteral("GREST"), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("DESCRI")});
  IBQueryPesqGrEst = grupo.Query;
  EditGrEstPesq = grupo.Edit;
  ComboGrEstPesq = grupo.Combo;
  const ParPesquisa marca = CriaParPesquisa(
      this, QStringLiteral("Marca"), {.tabela = QStringLiteral("MARCAS"), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("DESCRI")});
  IBQueryPesqMarcas = marca.Query;
  EditMarcaPesq = marca.Edit;
  ComboMarcaPesq = marca.Combo;
  IBQueryPesqMarcas->Name = QStringLiteral("IBQueryPesqMarcas");

  EditReferPesq = EditPesquisa(this, QStringLiteral("EditReferPesq"), 20);
  CheckBoxParteRef = Marca(this, QStringLiteral("CheckBoxParteRef"), false);
  EditDescriPesq = EditPesquisa(this, QStringLiteral("EditDescriPesq"), 40);
  CheckBoxParteDescr = Marca(this, QStringLiteral("CheckBoxParteDescr"), true);
  EditCodBarPesq = EditPesquisa(this, QStringLiteral("EditCodBarPesq"), 14);
  CheckBoxPesqGtin = Marca(this, QStringLiteral("CheckBoxPesqGtin"), true);
  CheckBoxPesqGtin->SetText(QStringLiteral("pesq. GTIN"));
  EditCodItePesq = EditPesquisa(this, QStringLiteral("EditCodItePesq"), 14);
  BitBtnPesquisa = new TBitBtn(this);
  BitBtnPesquisa->Name = QStringLiteral("BitBtnPesquisa");
  BitBtnPesquisa->SetText(QStringLiteral("Pesquisar Mercadorias"));

  auto* campos = new LayoutCampos(this);
  campos->Linha(QStringLiteral("Grupo:"), {EditGrEstPesq, ComboGrEstPesq})
      .Linha(QStringLiteral("Marca:"), {EditMarcaPesq, ComboMarcaPesq})
      .Linha(QStringLiteral("Referência:"), {EditReferPesq, CheckBoxParteRef})
      .Linha(QStringLiteral("Descrição:"), {EditDescriPesq, CheckBoxParteDescr})
      .Linha(QStringLiteral("Cód.Barras:"), {EditCodBarPesq, CheckBoxPesqGtin})
      .Linha(QStringLiteral("Cód.Interno:"), EditCodItePesq)
      .Nota(QStringLiteral("(Usado pelo WIXO)"))
      .Linha(QString(), BitBtnPesquisa);
  auto* coluna = new QVBoxLayout(PanelPesquisa);
  coluna->addLayout(campos->Layout());
  coluna->addStretch();
  delete campos;  // the rows now belong to the panel
  Principal()->insertWidget(0, PanelPesquisa);

  BitBtnPesquisa->OnClick = [this](TObject* s) { BitBtnPesquisaClick(s); };
  EditCodBarPesq->OnExit = [this](TObject* s) { EditCodBarPesqExit(s); };
  EditCodItePesq->OnExit = [this](TObject* s) { EditCodBarPesqExit(s); };
}

void TFormMercadorias::montaItens() {
  IBDataSetItens = new TIBDataSet(this);
  IBDataSetItens->Name = QStringLiteral("IBDataSetItens");
  if (DataModule1) IBDataSetItens->SetDatabase(DataModule1->IBDatabase1);
  IBDataSetItens->SetTransaction(Transacao);
  DataSourceItens = new TDataSource(this);
  DataSourceItens->Name = QStringLiteral("DataSourceItens");
  DataSourceItens->SetDataSet(IBDataSetItens);
  DBGrid2 = new TDBGrid(this);
  DBGrid2->Name = QStringLiteral("DBGrid2");
  DBGrid2->SetDataSource(DataSourceItens);
  DBGrid2->SetReadOnly(true);
  for (auto [campo, titulo, largura] : {std::tuple{"COMPLE", "Complemento", 160}, std::tuple{"TAM", "Tam.", 50},
                                        std::tuple{"CODBAR", "Cód.Barras", 110}, std::tuple{"GTIN", "GTIN", 110}}) {
    TColumn* c = DBGrid2->Columns()->Add();
    c->SetFieldName(QString::fromLatin1(campo));
    c->Title()->SetCaption(QString::fromUtf8(titulo));
    c->SetWidth(largura);
  }
  Principal()->insertWidget(Principal()->indexOf(DBGrid1) + 1, DBGrid2, 1);
}

void TFormMercadorias::montaMercadoria() {
  EditGrupo = Edit(QStringLiteral("EditGrupo"), QStringLiteral("GRUPO"), 6);
  EditMarca = Edit(QStringLiteral("EditMarca"), QStringLiteral("MARCA"), 6);
  EditDescri = Edit(QStringLiteral("EditDescri"), QStringLiteral("DESCRI"), 40);
  EditTabTam = Edit(QStringLiteral("EditTabTam"), QStringLiteral("TABTAM"), 6);
  EditRefer = Edit(QStringLiteral("EditRefer"), QStringLiteral("REFER"), 20);
  EditUnid = Edit(QStringLiteral("EditUnid"), QStringLiteral("UNID"), 4);
  EditCodTri = Edit(QStringLiteral("EditCodTri"), QStringLiteral("CODTRI"), 3);
  EditUsaEti = Edit(QStringLiteral("EditUsaEti"), QStringLiteral("USAETI"), 2);
  EditPreCus = Calc(QStringLiteral("EditPreCus"), QStringLiteral("PRECUS"), QStringLiteral("0.00"));
  EditPreVen = Calc(QStringLiteral("EditPreVen"), QStringLiteral("PREVEN"), QStringLiteral("0.00"));
  EditDesCom = Edit(QStringLiteral("EditDesCom"), QStringLiteral("DESCOM"), 2);
  LabelMargem1 = new TLabel(this);
  LabelMargem1->Name = QStringLiteral("LabelMargem1");
  LabelMargem2 = new TLabel(this);
  LabelMargem2->Name = QStringLiteral("LabelMargem2");

  GroupBoxMercad = new TGroupBox(this);
  GroupBoxMercad->Name = QStringLiteral("GroupBoxMercad");
  GroupBoxMercad->SetText(QStringLiteral(" M E R C A D O R I A "));
  PageControl1 = new TPageControl(this);
  PageControl1->Name = QStringLiteral("PageControl1");
  TTabSheet** abas[] = {&TabPrincipal, &TabInfAdicionais, &TabNfsEntrada, &TabEstMinimo, &TabPrecosCusto};
  const char* titulos[] = {"Principal", "Inf. Adicionais", "NFs Entrada", "Est. Mínimo", "Preços de Custo"};
  for (int i = 0; i < 5; ++i) {
    *abas[i] = new TTabSheet(this);
    (*abas[i])->SetText(QString::fromUtf8(titulos[i]));
    (*abas[i])->SetPageControl(PageControl1);
  }
  Campos()
      .Linha(QStringLiteral("Grupo:"), EditGrupo)
      .Linha(QStringLiteral("Marca:"), EditMarca)
      .Linha(QStringLiteral("Descrição:"), EditDescri)
      .Linha(QStringLiteral("Tab.Tam.:"), EditTabTam)
      .Linha(QStringLiteral("Referência:"), EditRefer)
      .Linha(QStringLiteral("Unidade:"), EditUnid)
      .Linha(QStringLiteral("Cód.Tributação:"), EditCodTri)
      .Linha(QStringLiteral("Usa Etiquetas:"), EditUsaEti)
      .Linha(QStringLiteral("Preço de Custo:"), {EditPreCus, LabelMargem1})
      .Linha(QStringLiteral("Preço de Venda:"), {EditPreVen, LabelMargem2})
      .Linha(QStringLiteral("Descr.Aux.:"), EditDesCom);
  // The goods' fields sit on the tab "Principal" inside the goods' group box.
  Principal()->removeItem(Campos().Layout());
  Campos().Layout()->setParent(nullptr);
  auto* principal = new QVBoxLayout(TabPrincipal);
  principal->addLayout(Campos().Layout());
  principal->addStretch();
  auto* caixa = new QVBoxLayout(GroupBoxMercad);
  caixa->addWidget(PageControl1);
  Lateral()->addWidget(GroupBoxMercad);
  PrimeiroCampo = EditGrupo;
}

TFiltroMercadorias TFormMercadorias::Filtro() const {
  return {.Grupo = EditGrEstPesq->Text(), .Marca = EditMarcaPesq->Text(), .Refer = EditReferPesq->Text(),
          .ParteRef = CheckBoxParteRef->Checked(), .Descri = EditDescriPesq->Text(),
          .ParteDescr = CheckBoxParteDescr->Checked(), .CodBar = EditCodBarPesq->Text(),
          .PesqGtin = CheckBoxPesqGtin->Checked(), .CodIte = EditCodItePesq->Text()};
}

void TFormMercadorias::limpaPesquisa() {
  for (TEdit* e : {EditReferPesq, EditDescriPesq, EditCodBarPesq, EditCodItePesq}) e->SetText(QString());
  EditGrEstPesq->SetText(QString());
  EditMarcaPesq->SetText(QString());
}

void TFormMercadorias::FormCreate(TObject* Sender) {
  TFormCadastro::FormCreate(Sender);
  PageControl1->SetActivePageIndex(0);
  IBDataSetMercad->Close();
  IBDataSetItens->Close();
  limpaPesquisa();
  LabelMargem1->SetText(QString());
  LabelMargem2->SetText(QString());
}

void TFormMercadorias::BitBtnPesquisaClick(TObject*) {
  const TFiltroMercadorias f = Filtro();
  if (f.Vazio() && Mensagem(QStringLiteral("Deseja pesquisar todo o Cadastro de Mercadorias?\n\n"
                                           "(essa pesquisa pode ser um pouco demorada)"),
                            MB_YESNO + MB_ICONQUESTION) != IDYES)
    return;
  if (f.CodigosEmConflito()) {
    Mensagem(QStringLiteral("Não é possível informar Cód.Barras E Cód.Interno ao mesmo tempo"),
             MB_OK + MB_ICONWARNING);
    return;
  }
  const TPesquisaMercadorias p = PesquisaMercadorias(f);
  Seleciona(p.Condicao, p.Parametros);
  if (IBDataSetMercad->IsEmpty()) IBDataSetMercadAfterScroll(IBDataSetMercad);
  posicionaItem(f);
}

// The item the typed code names: the internal code, else the barcode, else the GTIN.
void TFormMercadorias::posicionaItem(const TFiltroMercadorias& f) {
  if (!IBDataSetItens->Active()) return;
  const QString codite = f.CodIte.trimmed(), codbar = f.CodBar.trimmed();
  if (!codite.isEmpty()) {
    IBDataSetItens->Locate(QStringLiteral("CODITE"), codite.toLongLong(), loCaseInsensitive);
  } else if (!codbar.isEmpty()) {
    IBDataSetItens->Locate(QStringLiteral("CODBAR"), codbar.toLongLong(), loCaseInsensitive);
    if (IBDataSetItens->FieldByName(QStringLiteral("CODBAR"))->AsString() != codbar)
      IBDataSetItens->Locate(QStringLiteral("GTIN"), codbar, loCaseInsensitive);
  }
}

void TFormMercadorias::EditCodBarPesqExit(TObject*) {
  EditCodBarPesq->SetText(NormalizaCodigoBarras(EditCodBarPesq->Text()));
}

void TFormMercadorias::IBDataSetMercadAfterScroll(TDataSet* DataSet) {
  IBDataSetItens->Close();
  LabelMargem1->SetText(QString());
  LabelMargem2->SetText(QString());
  if (!DataSet->Active() || DataSet->IsEmpty()) return;
  const TField* codmer = DataSet->FieldByName(QStringLiteral("CODMER"));
  if (codmer->IsNull()) return;
  IBDataSetItens->SelectSQL()->Clear();
  IBDataSetItens->SelectSQL()->Add(QStringLiteral("select * from itens where codmer = :CODMER order by comple,tam"));
  IBDataSetItens->ParamByName(QStringLiteral("CODMER"))->SetValue(codmer->AsInteger());
  IBDataSetItens->Open();
  const double custo = DataSet->FieldByName(QStringLiteral("PRECUS"))->AsFloat();
  const double venda = DataSet->FieldByName(QStringLiteral("PREVEN"))->AsFloat();
  if (custo != 0 && venda != 0) {
    LabelMargem1->SetText(Percentual((venda / custo - 1) * 100));
    LabelMargem2->SetText(Percentual((1 - custo / venda) * 100));
  }
}

void TFormMercadorias::IBDataSet1AfterPost(TDataSet* DataSet) {
  TFormCadastro::IBDataSet1AfterPost(DataSet);
  IBDataSetMercadAfterScroll(DataSet);
}
