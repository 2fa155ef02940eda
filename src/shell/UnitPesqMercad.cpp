/*
 * Builds the goods lookup window: one grid filling the form, bound to the data module's goods
 * lookup source. Each showing resets Tag to 0. Enter sets Tag to 1 and closes, and Escape closes
 * with Tag left at 0. The form frees itself whenever it closes.
 */
#include "shell/UnitPesqMercad.h"
#include "ibx/DataSource.h"
#include "shell/CriaComponentes.h"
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

  // When DataModule1 does not exist yet, the grid is built with no source and shows no rows.
  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataModule1 ? DataModule1->DataSourcePesqMercad : nullptr,
                        {{"MARCA", "Marca", 41}, {"DESCRI_MARCA", "Descr.Marca", 175},
                         {"DESCRI", "Descr.Mercadoria", 208}, {"REFER", "Referência", 91}},
                        TDBGridOptions{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgRowSelect});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(DBGrid1);

  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  DBGrid1->OnKeyPress = [this](TObject* Sender, QChar& Key) { DBGrid1KeyPress(Sender, Key); };
}

// Clearing Tag on every show means that any close other than Enter reports no pick.
void TFormPesqMercad::FormShow(TObject*) { Tag = 0; }

void TFormPesqMercad::DBGrid1KeyPress(TObject*, QChar& Key) {
  if (Key == QChar(13)) {
    Tag = 1;
    Close();
  } else if (Key == QChar(27)) {
    Close();
  }
}

// Every close frees the form, so each lookup needs a new instance.
void TFormPesqMercad::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
