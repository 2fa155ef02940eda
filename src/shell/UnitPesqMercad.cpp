#include "shell/UnitPesqMercad.h"
#include "ibx/DataSource.h"
#include "shell/UnitDataModule1.h"
#include "vcl/DBGrids.h"
#include <QVBoxLayout>

TFormPesqMercad::TFormPesqMercad(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormPesqMercad");
  SetText(QStringLiteral("Pesquisa Mercadoria - TECLE ENTER PARA SELECIONAR"));
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetPosition(poScreenCenter);
  SetClientWidth(554);
  SetClientHeight(157);
  // Shown modally by its caller.
  VisibleAtCreation = false;

  DBGrid1 = new TDBGrid(this);
  DBGrid1->Name = QStringLiteral("DBGrid1");
  DBGrid1->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect,
                                     dgConfirmDelete, dgCancelOnExit});
  DBGrid1->SetReadOnly(true);
  if (DataModule1) DBGrid1->SetDataSource(DataModule1->DataSourcePesqMercad);
  struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
  };
  static const Coluna colunas[] = {
      {"MARCA", "Marca", 41}, {"DESCRI_MARCA", "Descr.Marca", 175}, {"DESCRI", "Descr.Mercadoria", 208}, {"REFER", "Referência", 91}};
  for (const Coluna& c : colunas) {
    TColumn* col = DBGrid1->Columns()->Add();
    col->SetFieldName(QLatin1String(c.campo));
    col->Title()->SetCaption(QString::fromUtf8(c.titulo));
    col->SetWidth(c.largura);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(DBGrid1);

  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  DBGrid1->OnKeyPress = [this](TObject* Sender, QChar& Key) { DBGrid1KeyPress(Sender, Key); };
}

void TFormPesqMercad::FormShow(TObject*) { Tag = 0; }

void TFormPesqMercad::DBGrid1KeyPress(TObject*, QChar& Key) {
  if (Key == QChar(13)) {
    Tag = 1;
    Close();
  } else if (Key == QChar(27)) {
    Close();
  }
}

void TFormPesqMercad::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
