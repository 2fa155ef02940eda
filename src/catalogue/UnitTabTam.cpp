#include "catalogue/UnitTabTam.h"
#include "ibx/IBX.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitDataModule1.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TFormTabTam::TFormTabTam(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormTabTam");
  SetText(QStringLiteral("Tabela de Tamanhos"));
  KeyPreview = true;

  // The columns every statement writes: the key, the description, the 13
  // size labels and the stamps (written back as they were read).
  QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("DESCRI")};
  for (int i = 1; i <= 13; ++i) colunas << QStringLiteral("TAM%1").arg(i, 2, 10, QLatin1Char('0'));
  colunas << QStringLiteral("DATCAD") << QStringLiteral("USUCAD") << QStringLiteral("DATALT") << QStringLiteral("USUALT");
  QStringList parametros, atribuicoes;
  for (const QString& c : colunas) {
    parametros << QLatin1Char(':') + c;
    atribuicoes << c + QStringLiteral(" = :") + c;
  }

  IBDataSet1 = new TIBDataSet(this);
  IBDataSet1->Name = QStringLiteral("IBDataSet1");
  if (DataModule1) {
    IBDataSet1->SetDatabase(DataModule1->IBDatabase1);
    IBDataSet1->SetTransaction(DataModule1->IBTransaction1);
  }
  IBDataSet1->SelectSQL()->Add(QStringLiteral("select * from TABTAM"));
  IBDataSet1->SelectSQL()->Add(QStringLiteral("order by descri"));
  IBDataSet1->InsertSQL()->Add(QStringLiteral("insert into TABTAM (%1)").arg(colunas.join(QStringLiteral(", "))));
  IBDataSet1->InsertSQL()->Add(QStringLiteral("values (%1)").arg(parametros.join(QStringLiteral(", "))));
  IBDataSet1->ModifySQL()->Add(QStringLiteral("update TABTAM set %1").arg(atribuicoes.join(QStringLiteral(", "))));
  IBDataSet1->ModifySQL()->Add(QStringLiteral("where CODIGO = :OLD_CODIGO"));
  IBDataSet1->DeleteSQL()->Add(QStringLiteral("delete from TABTAM where CODIGO = :OLD_CODIGO"));
  IBDataSet1->RefreshSQL()->Add(QStringLiteral("select * from TABTAM where CODIGO = :CODIGO"));
  IBDataSet1->GeneratorField.Generator = QStringLiteral("GEN_TABTAM_ID");
  IBDataSet1->GeneratorField.Field = QStringLiteral("CODIGO");
  IBDataSet1->GeneratorField.ApplyEvent = gamOnPost;

  DataSource1 = new TDataSource(this);
  DataSource1->Name = QStringLiteral("DataSource1");
  DataSource1->SetDataSet(IBDataSet1);

  DBGrid1 = new TDBGrid(this);
  DBGrid1->Name = QStringLiteral("DBGrid1");
  DBGrid1->SetDataSource(DataSource1);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect,
                                     dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit});
  auto coluna = [this](const QString& campo, const QString& titulo, int largura) {
    TColumn* c = DBGrid1->Columns()->Add();
    c->SetFieldName(campo);
    c->Title()->SetCaption(titulo);
    c->SetWidth(largura);
  };
  coluna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 48);
  coluna(QStringLiteral("DESCRI"), QStringLiteral("Descrição"), 200);
  for (int i = 1; i <= 13; ++i) coluna(QStringLiteral("TAM%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), 32);

  auto rotulo = [this](const QString& nome, const QString& texto) {
    auto* l = new TLabel(this);
    l->Name = nome;
    l->SetText(texto);
    return l;
  };
  auto edit = [this](const QString& nome, const QString& campo) {
    auto* e = new TDBEdit(this);
    e->Name = nome;
    e->SetDataSource(DataSource1);
    e->SetDataField(campo);
    return e;
  };
  Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Código:"));
  Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Descrição:"));
  Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Tamanhos:"));
  EditCodigo = edit(QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"));
  EditCodigo->SetEnabled(false);
  EditDescri = edit(QStringLiteral("EditDescri"), QStringLiteral("DESCRI"));
  TDBEdit** tam[13] = {&EditTam01, &EditTam02, &EditTam03, &EditTam04, &EditTam05, &EditTam06, &EditTam07,
                       &EditTam08, &EditTam09, &EditTam10, &EditTam11, &EditTam12, &EditTam13};
  for (int i = 0; i < 13; ++i) {
    const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    *tam[i] = edit(QStringLiteral("EditTam") + n, QStringLiteral("TAM") + n);
    (*tam[i])->setMaximumWidth(48);
  }

  DBNavigator1 = new TDBNavigator(this);
  DBNavigator1->Name = QStringLiteral("DBNavigator1");
  DBNavigator1->SetDataSource(DataSource1);

  auto* campos = new QGridLayout;
  campos->addWidget(Label1, 0, 0);
  campos->addWidget(EditCodigo, 0, 1, Qt::AlignLeft);
  campos->addWidget(Label2, 1, 0);
  campos->addWidget(EditDescri, 1, 1);
  campos->addWidget(Label3, 2, 0);
  auto* tamanhos = new QHBoxLayout;
  for (TDBEdit* e : EditsTamanho()) tamanhos->addWidget(e);
  tamanhos->addStretch();
  campos->addLayout(tamanhos, 2, 1);
  EditCodigo->setMaximumWidth(80);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(DBGrid1, 1);
  tudo->addLayout(campos);
  tudo->addWidget(DBNavigator1, 0, Qt::AlignLeft);
  resize(760, 420);

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  DBNavigator1->OnClick = [this](TObject* Sender, TNavigateBtn Button) { DBNavigator1Click(Sender, Button); };
  IBDataSet1->AfterInsert = [this](TDataSet* ds) { IBDataSet1AfterInsert(ds); };
  IBDataSet1->BeforeEdit = [this](TDataSet* ds) { IBDataSet1BeforeEdit(ds); };
  IBDataSet1->BeforeDelete = [this](TDataSet* ds) { IBDataSet1BeforeDelete(ds); };
  IBDataSet1->AfterPost = [this](TDataSet* ds) { IBDataSet1AfterPost(ds); };
  IBDataSet1->AfterDelete = [this](TDataSet* ds) { IBDataSet1AfterDelete(ds); };
}

std::array<TDBEdit*, 13> TFormTabTam::EditsTamanho() const {
  return {EditTam01, EditTam02, EditTam03, EditTam04, EditTam05, EditTam06, EditTam07,
          EditTam08, EditTam09, EditTam10, EditTam11, EditTam12, EditTam13};
}

void TFormTabTam::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  IBDataSet1->Open();
}

void TFormTabTam::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormTabTam::DBNavigator1Click(TObject*, TNavigateBtn Button) {
  EditDescri->SetFocus();
  // The user always starts on a fresh, empty row.
  if (Button == nbInsert) IBDataSet1->Insert();
}

void TFormTabTam::IBDataSet1AfterInsert(TDataSet*) { EditDescri->SetFocus(); }

void TFormTabTam::IBDataSet1BeforeEdit(TDataSet* DataSet) {
  if (DataSet->FieldByName(QStringLiteral("codigo"))->AsInteger() == 1) Abort();
}

void TFormTabTam::IBDataSet1BeforeDelete(TDataSet* DataSet) {
  if (DataSet->FieldByName(QStringLiteral("codigo"))->AsInteger() == 1) Abort();
}

void TFormTabTam::IBDataSet1AfterPost(TDataSet*) { IBDataSet1->Transaction()->CommitRetaining(); }

void TFormTabTam::IBDataSet1AfterDelete(TDataSet*) { IBDataSet1->Transaction()->CommitRetaining(); }
