/*
 * Builds the one-table register frame: the form's own transaction, a dataset over the declared
 * table with its statements and conflict notice, the grid, the navigator and the layout. It then
 * wires each dataset and form event to a virtual handler, so a derived form's override runs. The
 * building helpers create controls bound to DataSource1. Most of them go through liga, which
 * names, binds and sizes a control. Lists made by Lista share the form's transaction and are
 * opened in FormCreate after the dataset. Seleciona rebuilds the select at run time from the head
 * kept in selecao_.
 */
#include "frames/FormCadastro.h"
#include "frames/DadosTabela.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBCombobox.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/StdCtrls.h"
#include <QGridLayout>
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "shared/Transacao.h"
#include "shell/CriaComponentes.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// With no custom select, tabela "TABTAM" gives "select * from TABTAM". A custom select is returned
// as given, with no where or order, since callers append those.
QString CabecaSelecao(const DefinicaoCadastro& d) {
  return d.selecao.isEmpty() ? QStringLiteral("select * from %1").arg(d.tabela) : d.selecao;
}

// The key as the select names it: apelido "cp" with chave "NRSEQ" gives "cp.NRSEQ", so the
// refresh's where points at the table's own column in a joined select.
QString ColunaChave(const DefinicaoCadastro& d) { return d.apelido.isEmpty() ? d.chave : d.apelido + QLatin1Char('.') + d.chave; }

// MontaComandosTabela builds all the statements from the table first. The select is replaced only
// when a custom select or an opening condition exists. For example, condicao "cp.nrseq < 0" with
// ordem "descri" yields the head, "where cp.nrseq < 0" and "order by descri".
void MontaComandos(TIBDataSet* ds, const DefinicaoCadastro& d) {
  MontaComandosTabela(ds, {.tabela = d.tabela, .chaves = {d.chave}, .ordem = d.ordem}, d.colunas);
  if (!d.selecao.isEmpty() || !d.condicao.isEmpty()) {
    ds->SelectSQL()->Clear();
    ds->SelectSQL()->Add(CabecaSelecao(d));
    if (!d.condicao.isEmpty()) ds->SelectSQL()->Add(QStringLiteral("where ") + d.condicao);
    if (!d.ordem.isEmpty()) ds->SelectSQL()->Add(QStringLiteral("order by ") + d.ordem);
  }
  // The refresh reads through the custom select, so the joined read-only columns come back after a
  // post. Its parameter carries the key column's name.
  if (!d.selecao.isEmpty()) {
    ds->RefreshSQL()->Clear();
    ds->RefreshSQL()->Add(CabecaSelecao(d) + QStringLiteral(" where %1 = :%2").arg(ColunaChave(d), d.chave));
  }
  // The key is drawn from the generator when the row is posted, not when the insert starts.
  if (!d.gerador.isEmpty()) {
    ds->GeneratorField.Generator = d.gerador;
    ds->GeneratorField.Field = d.chave;
    ds->GeneratorField.ApplyEvent = gamOnPost;
  }
}

}  // namespace

// selecao_ keeps only the head of the select, so Seleciona can add another where and order later
// without the opening condition.
TFormCadastro::TFormCadastro(TComponent* Owner, const DefinicaoCadastro& definicao)
    : TFormBase(Owner),
      tabela_(definicao.tabela),
      ordem_(definicao.ordem),
      selecao_(CabecaSelecao(definicao)),
      apelido_(definicao.apelido),
      carimbos_(definicao.carimbos),
      campos_(this) {
  KeyPreview = true;

  Transacao = new TIBTransaction(this);
  Transacao->Name = QStringLiteral("Transacao");
  DefineOpcoes(Transacao, kTransacaoTrabalho);
  // Every change is committed as it is made; what is left at close is dropped.
  Transacao->DefaultAction = TTransactionAction::TARollback;

  IBDataSet1 = new TIBDataSet(this);
  IBDataSet1->Name = QStringLiteral("IBDataSet1");
  // The transaction and the dataset share the data module's connection when there is one.
  if (DataModule1) {
    Transacao->SetDefaultDatabase(DataModule1->IBDatabase1);
    IBDataSet1->SetDatabase(DataModule1->IBDatabase1);
  }
  IBDataSet1->SetTransaction(Transacao);
  MontaComandos(IBDataSet1, definicao);
  AvisaConflitos(IBDataSet1, this);

  DataSource1 = CriaFonte(this, QStringLiteral("DataSource1"), IBDataSet1);
  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSource1, {});
  DBNavigator1 = CriaNavegador(this, QStringLiteral("DBNavigator1"), DataSource1);

  // The main column takes all spare width (stretch 1), and inside it the grid takes the spare
  // height. The navigator row ends in a stretch, which BotaoExtra inserts before.
  janela_ = new QHBoxLayout(this);
  principal_ = new QVBoxLayout;
  janela_->addLayout(principal_, 1);
  principal_->addWidget(DBGrid1, 1);
  principal_->addLayout(campos_.Layout());
  linhaNavegador_ = new QHBoxLayout;
  linhaNavegador_->addWidget(DBNavigator1);
  linhaNavegador_->addStretch();
  principal_->addLayout(linhaNavegador_);

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  DBNavigator1->OnClick = [this](TObject* Sender, TNavigateBtn Button) { DBNavigator1Click(Sender, Button); };
  IBDataSet1->AfterInsert = [this](TDataSet* ds) { IBDataSet1AfterInsert(ds); };
  IBDataSet1->OnNewRecord = [this](TDataSet* ds) { IBDataSet1NewRecord(ds); };
  IBDataSet1->BeforeEdit = [this](TDataSet* ds) { IBDataSet1BeforeEdit(ds); };
  IBDataSet1->BeforeDelete = [this](TDataSet* ds) { IBDataSet1BeforeDelete(ds); };
  // A check that aborts leaves carimba unrun, so a refused row is never stamped.
  IBDataSet1->BeforePost = [this](TDataSet* ds) {
    IBDataSet1BeforePost(ds);  // the checks first: a refused row gets no stamp
    carimba(ds);
  };
  IBDataSet1->AfterPost = [this](TDataSet* ds) { IBDataSet1AfterPost(ds); };
  IBDataSet1->AfterDelete = [this](TDataSet* ds) { IBDataSet1AfterDelete(ds); };
}

// Columns are appended, so the grid shows them in the order of the calls.
TColumn* TFormCadastro::Coluna(const QString& campo, const QString& titulo, int largura) {
  TColumn* c = DBGrid1->Columns()->Add();
  c->SetFieldName(campo);
  c->Title()->SetCaption(titulo);
  c->SetWidth(largura);
  return c;
}

// A caracteres of 0 or less leaves the control's width to its row.
template <class T> T* TFormCadastro::liga(T* controle, const QString& nome, const QString& campo, int caracteres) {
  controle->Name = nome;
  controle->SetDataSource(DataSource1);
  controle->SetDataField(campo);
  if (caracteres > 0) LayoutCampos::Largura(controle, caracteres);
  return controle;
}

TDBEdit* TFormCadastro::Edit(const QString& nome, const QString& campo, int caracteres) {
  return CriaEditDB(this, nome, DataSource1, campo, {.Largura = caracteres});
}

// The edits are written through the given pointers, so the form's own members receive them. Even
// positions hold users (width 6) and odd ones dates (width 9).
void TFormCadastro::LinhaCarimbos(const std::array<TDBEdit**, 4>& edits, const std::array<QString, 4>& nomes) {
  const CarimbosCadastro& c = carimbos_;
  const QString colunas[4] = {c.usuarioNovo, c.dataNovo, c.usuarioAlteracao, c.dataAlteracao};
  for (int i = 0; i < 4; ++i) {
    *edits[i] = Edit(nomes[i], colunas[i], i % 2 == 0 ? 6 : 9);
    (*edits[i])->SetReadOnly(true);
  }
  campos_.Linha(QStringLiteral("Cadastrado  por:"), {*edits[0], *edits[1]})
      .Junto(QStringLiteral("Alterado por:"), {*edits[2], *edits[3]});
}

TJvDBCalcEdit* TFormCadastro::Calc(const QString& nome, const QString& campo, const QString& formato, int caracteres) {
  auto* e = liga(new TJvDBCalcEdit(this), nome, campo, caracteres);
  e->SetDisplayFormat(formato);
  // The decimal places are the characters after the last dot. "0.00" has its dot at 1 in size 4,
  // giving 2; ",0.00" also gives 2; "0" has no dot, giving 0.
  const int ponto = formato.lastIndexOf(QLatin1Char('.'));
  e->SetDecimalPlaces(ponto < 0 ? 0 : formato.size() - ponto - 1);
  return e;
}

TDBCheckBox* TFormCadastro::Check(const QString& nome, const QString& campo, const QString& texto) {
  auto* c = liga(new TDBCheckBox(this), nome, campo, 0);
  c->SetText(texto);
  c->ValueChecked = QStringLiteral("S");
  c->ValueUnchecked = QStringLiteral("N");
  return c;
}

TJvDBDateEdit* TFormCadastro::Data(const QString& nome, const QString& campo) {
  return liga(new TJvDBDateEdit(this), nome, campo, 10);
}

TJvDBLookupCombo* TFormCadastro::Lookup(const QString& nome, const QString& campo, TDataSource* lista,
                                        const QString& campoChave, const QString& campoMostrado, int caracteres) {
  auto* c = liga(new TJvDBLookupCombo(this), nome, campo, caracteres);
  // While the list is down, Enter picks the entry instead of moving on.
  c->OnDropDown = [c](TObject*) { c->Tag = 1; };
  c->OnCloseUp = [c](TObject*) { c->Tag = 0; };
  c->SetLookupSource(lista);
  c->SetLookupField(campoChave);
  c->SetLookupDisplay(campoMostrado);
  return c;
}

TJvDBComboBox* TFormCadastro::Combo(const QString& nome, const QString& campo, const QStringList& itens,
                                    const QStringList& valores, int caracteres) {
  auto* c = liga(new TJvDBComboBox(this), nome, campo, caracteres);
  // Items and values are added in separate loops; the value at position i is stored for the item
  // at position i.
  for (const QString& i : itens) c->Items()->Add(i);
  for (const QString& v : valores) c->Values()->Add(v);
  return c;
}

TBitBtn* TFormCadastro::BotaoExtra(const QString& nome, const QString& texto) {
  TBitBtn* b = CriaBitBtn(this, nome, texto);
  // The trailing stretch is the last item, so count()-1 places each new button just before it,
  // after the buttons added earlier.
  linhaNavegador_->insertWidget(linhaNavegador_->count() - 1, b);
  return b;
}

// The query joins listas_ and is opened by FormCreate, so a list made after the form is created is
// not opened here.
TDataSource* TFormCadastro::Lista(const QString& nome, const QString& sql) {
  auto* q = new TIBQuery(this);
  q->Name = QStringLiteral("IBQuery") + nome;
  if (DataModule1) q->SetDatabase(DataModule1->IBDatabase1);
  q->SetTransaction(Transacao);
  q->SQL()->Add(sql);
  listas_ << q;
  return CriaFonte(this, QStringLiteral("DataSource") + nome, q);
}

void TFormCadastro::Seleciona(const TSql& condicao, const QString& ordem) {
  IBDataSet1->CheckBrowseMode();  // a row being edited is saved, not dropped
  IBDataSet1->Close();
  IBDataSet1->SelectSQL()->Clear();
  IBDataSet1->SelectSQL()->Add(selecao_);
  // Only the condition's text enters the select. Its values are bound at 295, after the text is
  // complete and before Open.
  if (!condicao.Vazio()) IBDataSet1->SelectSQL()->Add(QStringLiteral("where ") + condicao.Texto());
  const QString o = ordem.isEmpty() ? ordem_ : ordem;
  if (!o.isEmpty()) IBDataSet1->SelectSQL()->Add(QStringLiteral("order by ") + o);
  condicao.Liga(IBDataSet1->Params());
  IBDataSet1->Open();
}

// Added after the main column with no stretch factor, so the side keeps its natural width.
QHBoxLayout* TFormCadastro::Lateral() {
  if (!lateral_) {
    lateral_ = new QHBoxLayout;
    janela_->addLayout(lateral_);
  }
  return lateral_;
}

// The group is made by campos_ and then moved out of the fields' layout to the top of the main
// column, above the grid. The cached pointer makes later calls return the same group.
LayoutCampos& TFormCadastro::Pesquisa() {
  if (!pesquisa_) {
    pesquisa_ = &campos_.Grupo(QString(), QStringLiteral("PanelPesquisa"));
    TGroupBox* caixa = pesquisa_->Caixa();
    campos_.Layout()->removeWidget(caixa);
    principal_->insertWidget(0, caixa);
    caixa->SetColor(clInfoBk);
  }
  return *pesquisa_;
}

// With no creator column declared, nothing is stamped. A row is new while inserting, or, with
// novoQuandoVazio, when its creator is blank after trimming ("  " counts). Otherwise the change
// stamp is written only while RegistraAlteracao holds and a change column is declared. Both dates
// come from StrToDate(FormBib->DataSistema).
void TFormCadastro::carimba(TDataSet* ds) {
  const CarimbosCadastro& c = carimbos_;
  if (c.usuarioNovo.isEmpty()) return;
  const bool novo = ds->State() == TDataSetState::dsInsert ||
                    (c.novoQuandoVazio && ds->FieldByName(c.usuarioNovo)->AsString().trimmed().isEmpty());
  if (novo) {
    ds->FieldByName(c.usuarioNovo)->SetAsString(FormBib->Sigla);
    ds->FieldByName(c.dataNovo)->SetAsDate(StrToDate(FormBib->DataSistema));
  } else if (RegistraAlteracao && !c.usuarioAlteracao.isEmpty()) {
    ds->FieldByName(c.usuarioAlteracao)->SetAsString(FormBib->Sigla);
    ds->FieldByName(c.dataAlteracao)->SetAsDate(StrToDate(FormBib->DataSistema));
  }
}

bool TFormCadastro::LinhaProtegida(TDataSet*) { return false; }
void TFormCadastro::ValoresNovaLinha(TDataSet*) {}

void TFormCadastro::FormCreate(TObject* Sender) {
  // The dataset opens before the lists.
  FormBaseCreate(Sender);
  IBDataSet1->Open();
  for (TIBQuery* q : listas_) q->Open();
}

void TFormCadastro::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormCadastro::DBNavigator1Click(TObject*, TNavigateBtn Button) {
  if (PrimeiroCampo) PrimeiroCampo->setFocus();
  // The defaults go on the row the navigator has just started; starting
  // another one would post this one when its AfterInsert already set a value.
  if (Button == nbInsert && IBDataSet1->State() == TDataSetState::dsInsert) ValoresNovaLinha(IBDataSet1);
}

void TFormCadastro::IBDataSet1AfterInsert(TDataSet*) {}
void TFormCadastro::IBDataSet1NewRecord(TDataSet*) {}

// Abort stops the edit with no message; the row stays in browse mode.
void TFormCadastro::IBDataSet1BeforeEdit(TDataSet* DataSet) {
  if (LinhaProtegida(DataSet)) Abort();
}

void TFormCadastro::IBDataSet1BeforeDelete(TDataSet* DataSet) {
  if (LinhaProtegida(DataSet)) Abort();
}

void TFormCadastro::IBDataSet1BeforePost(TDataSet*) {}

// CommitRetaining commits while keeping the dataset open on its current row.
void TFormCadastro::IBDataSet1AfterPost(TDataSet*) { Transacao->CommitRetaining(); }

void TFormCadastro::IBDataSet1AfterDelete(TDataSet*) { Transacao->CommitRetaining(); }
