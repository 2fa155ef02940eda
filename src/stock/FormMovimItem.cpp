#include "stock/FormMovimItem.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

TFormMovimItem::TFormMovimItem(TComponent* Owner) : TFormBase(Owner) {
  SetClientWidth(560);
  KeyPreview = true;

  PanelPesq = CriaPainelMovim(this, QStringLiteral("PanelPesq"));
  EditFilial = CriaEditMovim(this, QStringLiteral("EditFilial"), DigitosFilial, 6);
  cabecalho_ = std::make_unique<LayoutCampos>(this);
  cabecalho_->Linha(QStringLiteral("LabelFilial"), QStringLiteral("Filial:"), {EditFilial});
  PanelPesq->setLayout(cabecalho_->Layout());

  PanelCodBar = CriaPainelMovim(this, QStringLiteral("PanelCodBar"));
  EditCodBar = CriaEditMovim(this, QStringLiteral("EditCodBar"), 14, 15, true);
  EditCodBar->Tag = 1;
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Pesquisar pelo Código de Barras ou GTIN"));
  codigoBarras_ = std::make_unique<LayoutCampos>(this);
  codigoBarras_->Linha(QStringLiteral("LabelCodBar"), QStringLiteral("Código de Barras:"), {EditCodBar, BitBtn1});
  PanelCodBar->setLayout(codigoBarras_->Layout());

  PanelMarca = CriaPainelMovim(this, QStringLiteral("PanelMarca"));
  const ParPesquisa marcas = CriaPesquisaMarca(this);
  IBQueryMarcas = marcas.Query;
  DataSourceMarcas = marcas.DataSource;
  EditMarca = marcas.Edit;
  ComboMarca = marcas.Combo;
  EditRefer = CriaEditMovim(this, QStringLiteral("EditRefer"), 20, 20, true);
  BitBtnConfirmaMercad =
      CriaBitBtn(this, QStringLiteral("BitBtnConfirmaMercad"), QStringLiteral("Pesquisar pela Marca e Referência"));
  LayoutCampos marca(this);
  marca.Linha(QStringLiteral("LabelMarca"), QStringLiteral("Marca:"), {EditMarca, ComboMarca})
      .Linha(QStringLiteral("LabelRefer"), QStringLiteral("e Referência:"), {EditRefer, BitBtnConfirmaMercad});
  PanelMarca->setLayout(marca.Layout());

  PanelCompTam = CriaPainelMovim(this, QStringLiteral("PanelCompTam"));
  EditDescri = CriaEditInformativo(this, QStringLiteral("EditDescri"), 0, 60);
  ComboComple = CriaComboComple(this);
  EditTam = CriaEditMovim(this, QStringLiteral("EditTam"), 4, 5, true);
  EditQtde = CriaEditQtde(this);
  BitBtnConfirma = CriaBitBtn(this, QStringLiteral("BitBtnConfirma"), QString());
  item_ = std::make_unique<LayoutCampos>(this);
  item_->Linha(QStringLiteral("LabelDescri"), QStringLiteral("Mercadoria:"), {EditDescri})
      .Linha(QStringLiteral("LabelComple"), QStringLiteral("Complemento/Cor:"), {ComboComple})
      .Linha(QStringLiteral("LabelTam"), QStringLiteral("Tamanho:"), {EditTam});
  PanelCompTam->setLayout(item_->Layout());

  const ComandosMovim comandos = CriaComandosMovim(this);
  IBSQLPesq = comandos.Pesq;
  IBTransactionTrab = comandos.Transacao;
  IBSQLTrab = comandos.Trab;

  principal_ = new QVBoxLayout(this);
  principal_->addWidget(PanelPesq);
  principal_->addWidget(PanelCodBar);
  principal_->addWidget(PanelMarca);
  principal_->addWidget(PanelCompTam);

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
  EditCodBar->OnKeyPress = [this](TObject* Sender, QChar& Key) { EditCodBarKeyPress(Sender, Key); };
  BitBtnConfirmaMercad->OnClick = [this](TObject* Sender) { BitBtnConfirmaMercadClick(Sender); };
  EditFilial->OnExit = [this](TObject* Sender) { EditFilialExit(Sender); };
  EditFilial->OnClick = [this](TObject* Sender) { EditFilialClick(Sender); };
  for (TPanel* p : {PanelPesq, PanelCodBar, PanelMarca})
    p->OnEnter = [this](TObject* Sender) { PainelPesquisaEnter(Sender); };
}

TFormMovimItem::~TFormMovimItem() = default;

void TFormMovimItem::CampoCabecalho(const QString& rotulo, QWidget* campo) { cabecalho_->Linha(rotulo, campo); }

void TFormMovimItem::CamposTipoEHistorico(const QString& rotuloTipo, TComboBox*& tipo, TEdit*& historico) {
  tipo = new TComboBox(this);
  tipo->Name = QStringLiteral("ComboTipMov");
  tipo->SetStyle(csDropDownList);
  historico = new TEdit(this);
  historico->Name = QStringLiteral("EditHistor");
  historico->SetMaxLength(40);
  CampoCabecalho(rotuloTipo, tipo);
  CampoCabecalho(QStringLiteral("Histórico:"), historico);
}

void TFormMovimItem::CampoCodigoBarras(const QString& rotulo, QWidget* campo) { codigoBarras_->Linha(rotulo, campo); }

void TFormMovimItem::CampoItem(const QString& rotulo, QWidget* campo) { item_->Linha(rotulo, campo); }

void TFormMovimItem::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  EditFilial->SetText(FormBib ? FormBib->Filial : QString());
  ParPesquisa{IBQueryMarcas, DataSourceMarcas, EditMarca, ComboMarca}.Limpa();
  ComboMarca->SetItemIndex(-1);
  // The confirm button closes the item panel's rows.
  item_->Linha(QString(), BitBtnConfirma);
  PanelCompTam->SetVisible(false);
  SetActiveControl(EditCodBar);
}

void TFormMovimItem::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}

void TFormMovimItem::Aviso(const QString& texto, int flags) { Mensagem(texto, flags); }

std::optional<int> TFormMovimItem::Filial() const { return FilialManual(EditFilial->Text()); }

std::optional<int> TFormMovimItem::FilialConferida() {
  auto filial = Filial();
  if (!filial)
    Mensagem(MensagemFilialRecusada(EditFilial->Text()), 48);
  else if (!FilialCadastrada(IBSQLPesq, *filial))
    Mensagem(QStringLiteral("Filial não cadastrada!"), 48);
  else
    return filial;
  // The item typed stays for the confirmation once the branch is corrected.
  mantemItem_ = true;
  EditFilial->SetFocus();
  mantemItem_ = false;
  return std::nullopt;
}

void TFormMovimItem::EditFilialExit(TObject*) {
  if (FilialVaziaAoSair && EditFilial->Text().trimmed().isEmpty()) return;
  if (Filial() && FilialCadastrada(IBSQLPesq, *Filial())) return;
  Mensagem(Filial() ? QStringLiteral("Filial não cadastrada!") : MensagemFilialRecusada(EditFilial->Text()), 48);
  EditFilial->SetText(QString());
  EditFilial->SetFocus();
}

void TFormMovimItem::EditFilialClick(TObject*) { EditFilial->SelectAll(); }

void TFormMovimItem::EditQtdeExit(TObject*) {
  if (!ConfirmaQuantidade(EditQtde->Value())) EditQtde->SetFocus();
}

void TFormMovimItem::PainelPesquisaEnter(TObject*) {
  if (!mantemItem_) PanelCompTam->SetVisible(false);
}

void TFormMovimItem::FocaCodigoBarras() {
  mantemItem_ = true;
  EditCodBar->SetFocus();
  mantemItem_ = false;
}

void TFormMovimItem::EditCodBarKeyPress(TObject*, QChar& Key) {
  if (TeclaEnterOuDigito(Key)) BitBtn1Click(BitBtn1);
}

void TFormMovimItem::mostraMercadoria(const TMercadoriaEncontrada& m) {
  CodMer = m.CodMer;
  PreCus = m.PreCus;
  PreVen = m.PreVen;
  DescriMercadoria = m.Descri;
  EditDescri->SetText(m.Descri);
  PanelCompTam->SetVisible(true);
  CarregaComplementos();
}

void TFormMovimItem::BitBtn1Click(TObject*) {
  EditCodBar->SetText(NormalizaCodigoBarras(EditCodBar->Text()));
  if (EditCodBar->Text().trimmed().isEmpty()) {
    EditCodBar->SetFocus();
    return;
  }
  const auto m = ProcuraCodigoBarras(IBSQLPesq, EditCodBar->Text(), AceitaGtin);
  if (!m) {
    Aviso(QStringLiteral("Código de Barras Não Encontrado!"), 48);
    EditCodBar->SetFocus();
    return;
  }
  mostraMercadoria(*m);
  EditMarca->SetText(QString::number(m->Marca));
  EditRefer->SetText(m->Refer);
  ComboComple->SetText(m->Comple);
  EditTam->SetText(m->Tam.trimmed());
  MercadoriaEncontrada(true);
}

void TFormMovimItem::BitBtnConfirmaMercadClick(TObject*) {
  const auto m =
      PesquisaMarcaReferencia(IBSQLPesq, EditMarca, EditRefer, [this](const QString& texto) { Aviso(texto, 48); });
  if (!m) return;
  mostraMercadoria(*m);
  MercadoriaEncontrada(false);
}

void TFormMovimItem::CarregaComplementos() {
  Itens = CarregaItens(IBSQLPesq, CodMer, FilialDoEstoque());
  MostraComplementos(ComboComple, Itens);
}

const TItemMercadoria* TFormMovimItem::ItemEscolhido() {
  const TItemMercadoria* it = ItemDoComplementoTamanho(Itens, ComboComple->Text(), EditTam->Text());
  if (!it) {
    Aviso(QStringLiteral("Complemento/Tamanho Não Encontrado!"), 48);
    ComboComple->SetFocus();
  }
  return it;
}

std::optional<TMovimentoManual> TFormMovimItem::MovimentoDigitado(const TComboBox* tipo, const TEdit* historico) {
  const TItemMercadoria* item = ItemEscolhido();
  if (!item) return std::nullopt;
  if (EditQtde->Value() <= 0) {
    Mensagem(QStringLiteral("Quantidade Inválida!"), 48);
    EditQtde->SetFocus();
    return std::nullopt;
  }
  const auto filial = FilialConferida();
  if (!filial) return std::nullopt;
  TMovimentoManual m;
  m.Filial = *filial;
  m.CodMer = CodMer;
  m.CodIte = item->CodIte;
  m.Qtde = EditQtde->Value();
  m.TipMov = tipo->Text().left(2).toInt();
  m.Histor = historico->Text();
  m.Data = FormBib->DataSistema;
  m.Usuario = FormBib->Sigla;
  return m;
}

// ---------------------------------------------------------------------------
// Pieces of the stock posting windows

TPanel* CriaPainelMovim(TComponent* dono, const QString& nome) {
  auto* p = new TPanel(dono);
  p->Name = nome;
  return p;
}

TEdit* CriaEditMovim(TComponent* dono, const QString& nome, int maximo, int largura, bool maiusculas) {
  auto* e = new TEdit(dono);
  e->Name = nome;
  e->SetMaxLength(maximo);
  if (maiusculas) e->SetCharCase(ecUpperCase);
  if (largura > 0) LayoutCampos::Largura(e, largura);
  return e;
}

TEdit* CriaEditInformativo(TComponent* dono, const QString& nome, int largura, int maximo) {
  TEdit* e = CriaEditMovim(dono, nome, maximo, largura);
  e->SetReadOnly(true);
  e->SetTabStop(false);
  return e;
}

TComboBox* CriaComboComple(TComponent* dono) {
  auto* c = new TComboBox(dono);
  c->Name = QStringLiteral("ComboComple");
  c->SetStyle(csDropDown);
  c->SetMaxLength(20);
  c->SetCharCase(ecUpperCase);
  LayoutCampos::Largura(c, 22);
  return c;
}

TJvValidateEdit* CriaEditQtde(TComponent* dono) {
  auto* e = new TJvValidateEdit(dono);
  e->Name = QStringLiteral("EditQtde");
  e->SetDisplayFormat(dfFloat);
  e->SetDecimalPlaces(3);
  e->SetZeroEmpty(true);
  LayoutCampos::Largura(e, 10);
  return e;
}

ParPesquisa CriaPesquisaMarca(TComponent* dono) {
  const ParPesquisa marcas =
      CriaParPesquisa(dono, QStringLiteral("Marca"),
                      {.tabela = QStringLiteral("MARCAS"), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("DESCRI")});
  marcas.Query->Name = QStringLiteral("IBQueryMarcas");
  marcas.Edit->Name = QStringLiteral("EditMarca");
  LayoutCampos::Largura(marcas.Edit, 6);
  marcas.Combo->Name = QStringLiteral("ComboMarca");
  return marcas;
}

ComandosMovim CriaComandosMovim(TComponent* dono) {
  ComandosMovim c{CriaSQLLeitura(dono, QStringLiteral("IBSQLPesq")), CriaTransacaoTrab(dono), nullptr};
  c.Trab = CriaSQLTrab(dono, c.Transacao);
  // A station posting the item another one is posting waits for it a
  // moment, then gets the database's message instead of hanging.
  if (DataModule1) c.Transacao->Params()->Add(QStringLiteral("lock_timeout=10"));
  return c;
}

TIBSQL* CriaSQLLeitura(TComponent* dono, const QString& nome) {
  auto* q = new TIBSQL(dono);
  q->Name = nome;
  if (DataModule1) {
    q->SetDatabase(DataModule1->IBDatabase1);
    q->SetTransaction(DataModule1->IBTransaction1);
  }
  return q;
}

namespace {
class IgnoraEntrada : public QObject {
protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return true;
      default:
        return false;
    }
  }
};
}  // namespace

DesabilitaDurante::DesabilitaDurante(TControl* controle) : controle_(controle) {
  QWidget* w = controle_->Widget();
  QWidget* foco = QApplication::focusWidget();
  if (foco && (foco == w || w->isAncestorOf(foco))) {
    filtro_ = std::make_unique<IgnoraEntrada>();
    w->installEventFilter(filtro_.get());
    return;
  }
  controle_->SetEnabled(false);
}

DesabilitaDurante::~DesabilitaDurante() {
  if (filtro_)
    controle_->Widget()->removeEventFilter(filtro_.get());
  else
    controle_->SetEnabled(true);
}

void TeclaSoDigito(QChar& Key) {
  if (Key >= QChar(32) && !Key.isDigit()) Key = QChar(0);
}

bool TeclaEnterOuDigito(QChar& Key) {
  if (Key != QChar(13)) {
    TeclaSoDigito(Key);
    return false;
  }
  Key = QChar(0);
  return true;
}

std::optional<TMercadoriaEncontrada> PesquisaMarcaReferencia(TIBSQL* q, TJvDBSearchEdit* marca, TEdit* refer,
                                                             const std::function<void(const QString&)>& aviso) {
  std::optional<TMercadoriaEncontrada> m;
  if (marca->Text().trimmed().isEmpty() || refer->Text().trimmed().isEmpty()) {
    aviso(QStringLiteral("Por favor informe Marca e Referência"));
  } else if (!(m = ProcuraMarcaReferencia(q, marca->Text(), refer->Text()))) {
    aviso(QStringLiteral("Marca/Referência Não Encontrada!"));
  }
  if (!m) marca->SetFocus();
  return m;
}

void MostraComplementos(TComboBox* combo, const QList<TItemMercadoria>& itens) {
  MostraComplementos(combo, Complementos(itens));
}

void MostraComplementos(TComboBox* combo, const QStringList& complementos) {
  combo->Items()->Clear();
  for (const QString& c : complementos) combo->Items()->Add(c);
  if (!complementos.isEmpty()) combo->SetItemIndex(0);
}

bool ConfereQuantidadeLinha(TJvValidateEdit* qtde) {
  // A quantity that is refused is never one above 100, so the order of the
  // two checks shows nothing.
  bool aceita = ConfirmaQuantidade(qtde->Value());
  if (aceita && qtde->Value() <= 0) {
    Mensagem(QStringLiteral("Quantidade Inválida!"), 48);
    aceita = false;
  }
  if (!aceita) qtde->SetFocus();
  return aceita;
}

const TItemMercadoria* ItemDaLinha(const QList<TItemMercadoria>& itens, TComboBox* comple, TEdit* tam,
                                   TEdit* codBar) {
  const TItemMercadoria* it = ItemDoComplementoTamanho(itens, comple->Text(), tam->Text());
  if (!it) {
    Mensagem(QStringLiteral("Item Não Encontrado!"), 48);
    codBar->SetFocus();
  }
  return it;
}

// ---------------------------------------------------------------------------
// The lines of a list

namespace {

TStringGrid* CriaGrade(TComponent* dono, const QString& nome, int colunas) {
  auto* g = new TStringGrid(dono);
  g->Name = nome;
  g->SetColCount(colunas);
  g->SetRowCount(2);
  g->SetFixedRows(1);
  g->SetFixedCols(1);
  return g;
}

void EsvaziaGrade(TStringGrid* g) {
  g->SetRowCount(2);
  for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, 1, QString());
}

void RemoveLinhaDaGrade(TStringGrid* g, int linha) {
  if (g->RowCount() <= 2) {
    EsvaziaGrade(g);
    return;
  }
  for (int r = linha; r < g->RowCount() - 1; ++r)
    for (int c = 1; c < g->ColCount(); ++c) g->SetCells(c, r, g->Cells(c, r + 1));
  g->SetRowCount(g->RowCount() - 1);
  for (int r = 1; r < g->RowCount(); ++r) g->SetCells(0, r, QString::number(r));
}

}  // namespace

GradeLinhas::GradeLinhas(TComponent* dono, std::initializer_list<Coluna> colunas, int colunasDetalhe)
    : grade_(CriaGrade(dono, QStringLiteral("StringGrid1"), static_cast<int>(colunas.size()))),
      detalhes_(CriaGrade(dono, QStringLiteral("StringGrid2"), colunasDetalhe)) {
  int c = 0;
  for (const auto& [titulo, largura] : colunas) {
    grade_->SetCells(c, 0, QString::fromUtf8(titulo));
    grade_->SetColWidths(c++, largura);
  }
  detalhes_->SetVisible(false);
}

int GradeLinhas::Linhas() const {
  const int linhas = grade_->RowCount() - 1;
  return linhas == 1 && grade_->Cells(1, 1).isEmpty() ? 0 : linhas;
}

QString GradeLinhas::TotalPecas() const {
  double total = 0;
  for (int r = 1; r <= Linhas(); ++r) total += TextoParaValor(grade_->Cells(2, r));
  return FloatToStr(total) + QStringLiteral(" Peças");
}

QList<TLinhaLista> GradeLinhas::Lista() const {
  QList<TLinhaLista> lista;
  for (int r = 1; r <= Linhas(); ++r) lista.append({grade_->Cells(1, r), grade_->Cells(2, r)});
  return lista;
}

int GradeLinhas::Acrescenta(const QStringList& celulas, const QStringList& detalhes) {
  const int linha = Linhas() + 1;
  if (linha > 1) {
    grade_->SetRowCount(linha + 1);
    detalhes_->SetRowCount(linha + 1);
  }
  const QString numero = QString::number(linha);
  grade_->SetCells(0, linha, numero);
  for (int c = 0; c < celulas.size(); ++c) grade_->SetCells(c + 1, linha, celulas[c]);
  detalhes_->SetCells(0, linha, numero);
  for (int c = 0; c < detalhes.size(); ++c) detalhes_->SetCells(c + 1, linha, detalhes[c]);
  grade_->SetRow(linha);
  return linha;
}

void GradeLinhas::Remove(int linha) {
  RemoveLinhaDaGrade(grade_, linha);
  RemoveLinhaDaGrade(detalhes_, linha);
}

void GradeLinhas::Esvazia() {
  EsvaziaGrade(grade_);
  EsvaziaGrade(detalhes_);
}
