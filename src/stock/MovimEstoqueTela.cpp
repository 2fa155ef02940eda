// The goods-receipt window's panels and controls, and their events.
#include "stock/UnitMovimEstoque.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvMaskEdit.h"
#include "jvcl/JvToolEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitPesqMercad.h"
#include "stock/FormMovimItem.h"
#include "stock/GradeRecebimento.h"
#include "stock/MovimEstoqueDados.h"
#include "stock/RepasseNFe.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include "shared/FiltrosRelatorio.h"

namespace {

// Most of this form's edits type in upper case.
TEdit* Edit(TComponent* dono, const QString& nome, int maximo, int largura, bool maiusculas = true) {
  // Forwards to CriaEditMovim with maximo as the character limit and largura as the width; callers
  // pass false for maiusculas only for fields typed as given, such as EditNfeFilial.
  return CriaEditMovim(dono, nome, maximo, largura, maiusculas);
}

TJvCalcEdit* Preco(TComponent* dono, const QString& nome, bool somenteLeitura = false) {
  // Every price, margin and previous-value field is ten units wide; the read-only ones are also
  // taken out of the tab order, so Tab skips them.
  TJvCalcEdit* e = CriaCalc(dono, nome, {.Largura = 10, .SomenteLeitura = somenteLeitura});
  if (somenteLeitura) e->SetTabStop(false);
  return e;
}

TJvMaskEdit* Mascara(TComponent* dono, const QString& nome, const QString& mascara) {
  // Builds a masked edit twelve units wide; the mask string is in the VCL EditMask form, as
  // EditCest and EditCodNcm use it.
  auto* e = new TJvMaskEdit(dono);
  e->Name = nome;
  e->SetEditMask(mascara);
  LayoutCampos::Largura(e, 12);
  return e;
}

// The small picture buttons that take a value handed over by the NF-e
// viewer: no caption, out of the tab order, named by their hint.
TBitBtn* BotaoRepasse(TComponent* dono, TBotaoRepasse botao) {
  // The name comes from NomeBotaoRepasse and the hint from DicaBotaoRepasse for the same
  // TBotaoRepasse value; the caption is empty and the width is fixed at 24 pixels.
  TBitBtn* b = CriaBitBtn(dono, NomeBotaoRepasse(botao), QString());
  b->SetHint(DicaBotaoRepasse(botao));
  b->SetTabStop(false);
  b->setFixedWidth(24);
  return b;
}

TBitBtn* Botao(TComponent* dono, const QString& nome, const QString& texto, bool tabStop = true) {
  // A captioned button; passing false for tabStop keeps secondary search buttons such as
  // BitBtnPesqCodBar out of the tab order.
  TBitBtn* b = CriaBitBtn(dono, nome, texto);
  b->SetTabStop(tabStop);
  return b;
}

// A search pair under the names the form gives its components.
struct Par {
  // The members are references to the form's own pointer members, so CriaPar assigns the created
  // controls straight into them.
  TJvDBSearchEdit*& edit;
  TJvDBSearchComboBox*& combo;
  TIBQuery*& query;
  TDataSource*& fonte;
};
void CriaPar(TComponent* dono, const QString& nome, const DefinicaoPar& d, const Par& p, const QString& nomeQuery) {
  // Names follow nome: for "GrEst" the pair becomes EditGrEst, ComboGrEst and DataSourceGrEst,
  // while the query takes nomeQuery, here IBQueryGrEst. The code edit is limited to five
  // characters and is six units wide; the name list is 22 units wide.
  const ParPesquisa par = CriaParPesquisa(dono, nome, d);
  p.edit = par.Edit;
  p.edit->Name = QStringLiteral("Edit") + nome;
  p.edit->SetMaxLength(5);
  LayoutCampos::Largura(p.edit, 6);
  p.combo = par.Combo;
  p.combo->Name = QStringLiteral("Combo") + nome;
  LayoutCampos::Largura(p.combo, 22);
  p.query = par.Query;
  p.query->Name = nomeQuery;
  p.fonte = par.DataSource;
  p.fonte->Name = QStringLiteral("DataSource") + nome;
}

DefinicaoPar Lista(const QString& tabela, const QString& mostrado = QStringLiteral("DESCRI"), bool maiusculas = false) {
  // Every list is keyed on CODIGO; without further arguments it shows DESCRI in mixed case, while
  // Marca and Fornec pass their own displayed column and true for upper case.
  return {.tabela = tabela, .chave = QStringLiteral("CODIGO"), .mostrado = mostrado, .maiusculas = maiusculas};
}

}  // namespace

TFormMovimEstoque::TFormMovimEstoque(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormMovimEstoque");
  SetText(QStringLiteral("Recebimento de Mercadorias"));
  KeyPreview = true;

  // Created in the order the Enter key walks through them.
  montaPesquisa();
  montaNotaFiscal();
  montaDados();
  montaCompFil();
  montaQtdes();

  // IBQueryMercad gets its SQL once here, with :refer and :marca left as parameters; IBQueryTrab
  // starts with no SQL and is filled by whoever uses it.
  IBQueryMercad = CriaQueryTrab(this);
  IBQueryMercad->Name = QStringLiteral("IBQueryMercad");
  IBQueryMercad->SQL()->Add(QStringLiteral("select * from mercad\n where refer = :refer\n and marca = :marca"));
  IBQueryTrab = CriaQueryTrab(this);
  // IBQueryAux and IBSQLTrab each run on a transaction of their own, so work through one is
  // committed or rolled back apart from the other.
  IBTransactionAux = CriaTransacaoTrab(this);
  IBTransactionAux->Name = QStringLiteral("IBTransactionAux");
  IBQueryAux = CriaSQLTrab(this, IBTransactionAux);
  IBQueryAux->Name = QStringLiteral("IBQueryAux");
  IBTransactionTrab = CriaTransacaoTrab(this);
  IBSQLTrab = CriaSQLTrab(this, IBTransactionTrab);

  // The search and the goods data on the left; the invoice, the colour and
  // branch and the size grid on the right.
  auto* esquerda = new QVBoxLayout;
  // The panels exist only after the monta* calls above, so the layout is built after them;
  // BitBtnMercadoria, created in montaNotaFiscal, sits between the invoice panel and the
  // colour-and-branch panel.
  esquerda->addWidget(PanelPesq);
  esquerda->addWidget(PanelDados);
  esquerda->addStretch();
  auto* direita = new QVBoxLayout;
  direita->addWidget(Panel1);
  direita->addWidget(BitBtnMercadoria);
  direita->addWidget(PanelCompFil);
  direita->addWidget(PanelQtdes);
  direita->addStretch();
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(esquerda);
  principal->addLayout(direita);

  IBQueryCBs = CriaSQLLeitura(this, QStringLiteral("IBQueryCBs"));
  // The liga* calls only attach handlers, so they come after every control and query exists.
  ligaGrade();
  ligaEventos();
  ligaPesquisas();
  // The window keeps its size: the one that holds every step and all
  // thirteen sizes at once.
  adjustSize();
}

// Every component above is created with this form as owner, so nothing is freed here.
TFormMovimEstoque::~TFormMovimEstoque() = default;

void TFormMovimEstoque::montaPesquisa() {
  PanelPesq = CriaPainelMovim(this, QStringLiteral("PanelPesq"));
  ComboTipMov = CriaLista(this, QStringLiteral("ComboTipMov"), {});
  EditHistor = Edit(this, QStringLiteral("EditHistor"), 40, 30);
  CriaPar(this, QStringLiteral("Marca"), Lista(QStringLiteral("MARCAS"), QStringLiteral("DESCRI"), true),
          {EditMarca, ComboMarca, IBQueryMarcas, DataSourceMarcas}, QStringLiteral("IBQueryMarcas"));
  BitBtnImportaMarca = BotaoRepasse(this, TBotaoRepasse::Marca);
  EditRefer = Edit(this, QStringLiteral("EditRefer"), 17, 18);
  BitBtnImportaRefer = BotaoRepasse(this, TBotaoRepasse::Refer);
  BitBtnPesqOK = Botao(this, QStringLiteral("BitBtnPesqOK"), QStringLiteral("Pesquisar"));
  BitBtnGeraRefer = Botao(this, QStringLiteral("BitBtnGeraRefer"), QStringLiteral("Gerar Nova Referência"));
  EditPesqDescr = Edit(this, QStringLiteral("EditPesqDescr"), 40, 22);
  EditPesqDescr->Tag = 1;
  BitBtnPesqDescr = Botao(this, QStringLiteral("BitBtnPesqDescr"), QStringLiteral("Pesquisar"));
  EditPesqCodBar = Edit(this, QStringLiteral("EditPesqCodBar"), 14, 15);
  EditPesqCodBar->Tag = 1;
  // EditPesqCodBar and the two Pesquisar buttons below it leave the tab order, while
  // EditPesqPreVen keeps its tab stop.
  EditPesqCodBar->SetTabStop(false);
  BitBtnPesqCodBar = Botao(this, QStringLiteral("BitBtnPesqCodBar"), QStringLiteral("Pesquisar"), false);
  EditPesqPreVen = Preco(this, QStringLiteral("EditPesqPreVen"));
  BitBtnPesqPreVen = Botao(this, QStringLiteral("BitBtnPesqPreVen"), QStringLiteral("Pesquisar"), false);

  LayoutCampos campos(this);
  // Each Linha is a caption followed by one or more controls on the same row; an empty caption
  // makes a row without a label.
  campos.Linha(QStringLiteral("Tipo de Entrada:"), ComboTipMov)
      .Linha(QStringLiteral("Obs.Recebimento:"), EditHistor)
      .Linha(QStringLiteral("Marca:"), {EditMarca, ComboMarca, BitBtnImportaMarca})
      .Linha(QStringLiteral("Referência:"), {EditRefer, BitBtnImportaRefer, BitBtnPesqOK})
      .Linha(QString(), BitBtnGeraRefer)
      .Linha(QStringLiteral("ou pesquisar por marca e descrição:"), {EditPesqDescr, BitBtnPesqDescr})
      .Linha(QStringLiteral("ou pesquisar pelo cód.barras/GTIN:"), {EditPesqCodBar, BitBtnPesqCodBar})
      .Linha(QStringLiteral("ou pesquisar pelo preço de venda:"), {EditPesqPreVen, BitBtnPesqPreVen});
  PanelPesq->setLayout(campos.Layout());
}

void TFormMovimEstoque::montaDados() {
  PanelDados = CriaPainelMovim(this, QStringLiteral("PanelDados"));
  EditDescri = Edit(this, QStringLiteral("EditDescri"), 40, 40);
  BitBtnImportaDescri = BotaoRepasse(this, TBotaoRepasse::Descri);
  CriaPar(this, QStringLiteral("GrEst"), Lista(QStringLiteral("GREST")), {EditGrEst, ComboGrEst, IBQueryGrEst, DataSourceGrEst},
          QStringLiteral("IBQueryGrEst"));
  // The whole row, so that the size grid reads the sizes of the current one.
  CriaPar(this, QStringLiteral("TabTam"), Lista(QStringLiteral("TABTAM")),
          {EditTabTam, ComboTabTam, IBQueryTabTam, DataSourceTabTam}, QStringLiteral("IBQueryTabTam"));
  // CriaPar's query is closed and its SQL replaced, so this pair lists every TABTAM column, still
  // in DESCRI order.
  IBQueryTabTam->Close();
  IBQueryTabTam->SQL()->Clear();
  IBQueryTabTam->SQL()->Add(QStringLiteral("select * from TABTAM"));
  IBQueryTabTam->SQL()->Add(QStringLiteral("order by DESCRI"));
  // The list is opened only when the data module exists and its database is connected; otherwise
  // it stays closed.
  if (DataModule1 && DataModule1->IBDatabase1->Connected()) IBQueryTabTam->Open();
  CriaPar(this, QStringLiteral("Colecao"), Lista(QStringLiteral("COLECOES")),
          {EditColecao, ComboColecao, IBQueryColecao, DataSourceColecao}, QStringLiteral("IBQueryColecao"));
  EditUnid = Edit(this, QStringLiteral("EditUnid"), 3, 4);
  BitBtnImportaUnid = BotaoRepasse(this, TBotaoRepasse::Unid);
  EditCodTri = Edit(this, QStringLiteral("EditCodTri"), 2, 3);
  // With these masks CEST's text keeps its dots (the 1 after the first semicolon) while NCM's
  // holds only the digits (the 0); both show _ for blanks.
  EditCest = Mascara(this, QStringLiteral("EditCest"), QStringLiteral("99.999.99;1;_"));
  BitBtnImportaCest = BotaoRepasse(this, TBotaoRepasse::Cest);
  EditCodNcm = Mascara(this, QStringLiteral("EditCodNcm"), QStringLiteral("99.99.99.99;0;_"));
  BitBtnImportaNcm = BotaoRepasse(this, TBotaoRepasse::Ncm);
  EditUsaEti = Edit(this, QStringLiteral("EditUsaEti"), 1, 2);
  EditPreCus = Preco(this, QStringLiteral("EditPreCus"));
  BitBtnImportaPreCus = BotaoRepasse(this, TBotaoRepasse::PreCus);
  // Each editable price or margin has read-only fields beside it on its row; EditMargem2 is
  // written by EditPreVenExit with the margin from cost and sale price.
  EditPreCusAnt = Preco(this, QStringLiteral("EditPreCusAnt"), true);
  EditMargem = Preco(this, QStringLiteral("EditMargem"));
  EditMargem2 = Preco(this, QStringLiteral("EditMargem2"), true);
  EditMargemAnt = Preco(this, QStringLiteral("EditMargemAnt"), true);
  EditPreVen = Preco(this, QStringLiteral("EditPreVen"));
  EditPreVenAnt = Preco(this, QStringLiteral("EditPreVenAnt"), true);
  // EditInfUltRec and EditInfRecAnt are informative edits 44 units wide, sharing one caption,
  // since the second row has none.
  EditInfUltRec = CriaEditInformativo(this, QStringLiteral("EditInfUltRec"), 44);
  EditInfRecAnt = CriaEditInformativo(this, QStringLiteral("EditInfRecAnt"), 44);
  LabelOperMercad = CriaLabel(this, QStringLiteral("LabelOperMercad"), QString());
  BitBtnMercadOK = Botao(this, QStringLiteral("BitBtnMercadOK"), QStringLiteral("Confirmar Dados"));

  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("Descrição:"), {EditDescri, BitBtnImportaDescri})
      .Linha(QStringLiteral("Grupo:"), {EditGrEst, ComboGrEst})
      .Linha(QStringLiteral("Tab.Tam.:"), {EditTabTam, ComboTabTam})
      .Linha(QStringLiteral("Coleção:"), {EditColecao, ComboColecao})
      .Linha(QStringLiteral("Unidade:"), {EditUnid, BitBtnImportaUnid})
      .Linha(QStringLiteral("Cód.Tributação:"), EditCodTri)
      .Linha(QStringLiteral("Código CEST:"), {EditCest, BitBtnImportaCest})
      .Linha(QStringLiteral("Código NCM:"), {EditCodNcm, BitBtnImportaNcm})
      .Linha(QStringLiteral("Usa Etiquetas:"), EditUsaEti)
      .Linha(QStringLiteral("Preço de Custo:"), {EditPreCus, BitBtnImportaPreCus, EditPreCusAnt})
      .Linha(QStringLiteral("Margem Lucro (%):"), {EditMargem, EditMargem2, EditMargemAnt})
      .Linha(QStringLiteral("Preço de Venda:"), {EditPreVen, EditPreVenAnt})
      .Linha(QStringLiteral("Últimos Recebimentos:"), EditInfUltRec)
      .Linha(QString(), EditInfRecAnt)
      .Linha(QString(), {LabelOperMercad, BitBtnMercadOK});
  PanelDados->setLayout(campos.Layout());
}

void TFormMovimEstoque::montaCompFil() {
  PanelCompFil = CriaPainelMovim(this, QStringLiteral("PanelCompFil"));
  ComboComple = CriaComboComple(this);
  EditFilDes = Edit(this, QStringLiteral("EditFilDes"), 3, 4);
  BitBtnItemOK = Botao(this, QStringLiteral("BitBtnItemOK"), QStringLiteral("OK"));
  LabelTam = CriaLabel(this, QStringLiteral("LabelTam"), QStringLiteral("Tamanho:"));
  // The size list is editable, so a size can be typed as well as picked; the list and its label
  // start hidden.
  ComboTam = CriaLista(this, QStringLiteral("ComboTam"), {}, -1, {.Editavel = true});
  LabelTam->SetVisible(false);
  ComboTam->SetVisible(false);

  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("Complemento/Cor:"), {ComboComple, LabelTam, ComboTam})
      .Linha(QStringLiteral("Filial de Destino:"), {EditFilDes, BitBtnItemOK});
  PanelCompFil->setLayout(campos.Layout());
}

void TFormMovimEstoque::montaNotaFiscal() {
  Panel1 = CriaPainelMovim(this, QStringLiteral("Panel1"));
  BitBtn5 = Botao(this, QStringLiteral("BitBtn5"), QStringLiteral("Selecionar Arquivo XML da NF de Entrrada"), false);
  EditNfeNr = Edit(this, QStringLiteral("EditNfeNr"), 20, 20);
  BitBtnImportaNrNf = BotaoRepasse(this, TBotaoRepasse::NrNf);
  // The invoice's branch is the only edit here typed as entered rather than in upper case.
  EditNfeFilial = Edit(this, QStringLiteral("EditNfeFilial"), 3, 4, false);
  EditNfeData = CriaData(this, QStringLiteral("EditNfeData"));
  LayoutCampos::Largura(EditNfeData, 11);
  BitBtnImportaDataNf = BotaoRepasse(this, TBotaoRepasse::DataNf);
  CriaPar(this, QStringLiteral("Fornec"), Lista(QStringLiteral("FORNEC"), QStringLiteral("NOMFAN"), true),
          {EditFornec, ComboFornec, IBQueryFornec, DataSourceFornec}, QStringLiteral("IBQueryFornec"));

  LayoutCampos campos(this);
  campos.Linha(QString(), BitBtn5)
      .Linha(QStringLiteral("Nr da NF:"), {EditNfeNr, BitBtnImportaNrNf})
      .Linha(QStringLiteral("Filial NF:"), EditNfeFilial)
      .Linha(QStringLiteral("Data da NF:"), {EditNfeData, BitBtnImportaDataNf})
      .Linha(QStringLiteral("Fornecedor:"), {EditFornec, ComboFornec});
  Panel1->setLayout(campos.Layout());
  // Created here but not put in Panel1's layout; the constructor places it below that panel.
  BitBtnMercadoria = Botao(this, QStringLiteral("BitBtnMercadoria"), QStringLiteral("Busca o Cadastro da Mercadoria"), false);
}

void TFormMovimEstoque::montaQtdes() {
  PanelQtdes = CriaPainelMovim(this, QStringLiteral("PanelQtdes"));
  // PanelQtdes gets only an empty vertical layout without margins; no widget is added to it here.
  auto* layout = new QVBoxLayout(PanelQtdes);
  layout->setContentsMargins(0, 0, 0, 0);
}

void TFormMovimEstoque::ligaEventos() {
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  // With KeyPreview set in the constructor, FormKeyDown sees each key before the focused control
  // does.
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  PanelPesq->OnEnter = [this](TObject* Sender) { PanelPesqEnter(Sender); };
  PanelDados->OnEnter = [this](TObject* Sender) { PanelDadosEnter(Sender); };
  PanelCompFil->OnEnter = [this](TObject* Sender) { PanelCompFilEnter(Sender); };
  BitBtnPesqOK->OnClick = [this](TObject* Sender) { BitBtnPesqOKClick(Sender); };
  BitBtnPesqDescr->OnClick = [this](TObject* Sender) { BitBtnPesqDescrClick(Sender); };
  EditPesqDescr->OnKeyPress = [this](TObject* Sender, QChar& Key) { EditPesqDescrKeyPress(Sender, Key); };
  BitBtnMercadOK->OnClick = [this](TObject* Sender) { BitBtnMercadOKClick(Sender); };
  BitBtnGeraRefer->OnClick = [this](TObject* Sender) { BitBtnGeraReferClick(Sender); };
  // Leaving the margin runs EditMargemExit, just as leaving the sale price runs EditPreVenExit.
  EditMargem->OnExit = [this](TObject* Sender) { EditMargemExit(Sender); };
}
