/*
 * Shows the labels still to be printed per branch, or per branch and brand, optionally filtered by
 * label model, and lets the user print or discard the selected row. The grid's query is rebuilt
 * whenever the model list or the brand box changes, and both buttons' texts follow the selected
 * row's QTDETI count. Printing looks up the branch, sets the label name the engine prints, prints
 * through the queue, and clears from the database only the labels reported printed, and only after
 * the user confirms they came out right. A failure shows its message and leaves every label of the
 * row pending.
 */
#include "labels/UnitEtiquetas.h"

#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "labels/FilaEtiquetas.h"
#include "labels/MotorEtiquetas.h"
#include "shared/ExecutaBotao.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

TFormEtiquetas::TFormEtiquetas(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormEtiquetas");
  SetText(QStringLiteral("Etiquetas"));
  KeyPreview = true;

  StaticText1 = new TStaticText(this);
  StaticText1->Name = QStringLiteral("StaticText1");
  StaticText1->SetText(QStringLiteral("Impressão Automática de Etiquetas de Código de Barras"));
  QFont fonte = StaticText1->font();
  fonte.setBold(true);
  StaticText1->setFont(fonte);
  StaticText1->setAlignment(Qt::AlignCenter);

  // The list's rows are the label models with model 1 first, so item index i stands for model i +
  // 1 (see ModeloEscolhido).
  ComboTipEti = CriaLista(this, QStringLiteral("ComboTipEti"), ModelosEtiqueta());

  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"), QStringLiteral("Selecionar por marca"));

  IBQueryEtiPen = new TIBQuery(this);
  IBQueryEtiPen->Name = QStringLiteral("IBQueryEtiPen");
  if (DataModule1) {
    IBQueryEtiPen->SetDatabase(DataModule1->IBDatabase1);
    IBQueryEtiPen->SetTransaction(DataModule1->IBTransaction1);
  }
  DataSource1 = CriaFonte(this, QStringLiteral("DataSource1"), IBQueryEtiPen);
  IBQueryTrab = CriaQueryTrab(this);
  IBTransactionTrab = CriaTransacaoTrab(this);
  IBSQLTrab = CriaSQLTrab(this, IBTransactionTrab);

  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSource1,
                        {{"LOJA", "Filial", 50}, {"DESCRI", "Marca", 220}, {"QTDETI", "Etiquetas", 80}});

  Memo1 = CriaMemo(this, QStringLiteral("Memo1"),
                   {.Texto = QStringLiteral("ATENÇÃO:\nNão imprimir etiquetas simultaneamente com "
                                            "movimentação de estoques ou alterações no cadastro de mercadorias "
                                            "em outros micros ou filiais."),
                    .SomenteLeitura = true});

  BitBtn2 = CriaBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("Imprimir Etiquetas da Loja Selecionada"));
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Descartar Etiquetas da Loja Selecionada"));

  LayoutCampos campos(this);
  LayoutCampos::Largura(ComboTipEti, 36);
  campos.Linha(QStringLiteral("LabelTipEti"), QStringLiteral("Mod. Etiqueta:"), {ComboTipEti, CheckBox1});
  LabelTipEti = campos.UltimoRotulo();
  auto* lista = new QHBoxLayout;
  lista->addWidget(DBGrid1, 3);
  lista->addWidget(Memo1, 2);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(StaticText1);
  tudo->addLayout(campos.Layout());
  tudo->addLayout(lista, 1);
  tudo->addWidget(BitBtn2);
  tudo->addWidget(BitBtn1);
  resize(680, 400);

  // Handlers are bound last, once every widget and query they touch exists.
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  ComboTipEti->OnClick = [this](TObject* Sender) { ComboTipEtiClick(Sender); };
  CheckBox1->OnClick = [this](TObject* Sender) { CheckBox1Click(Sender); };
  IBQueryEtiPen->AfterScroll = [this](TDataSet* ds) { IBQueryEtiPenAfterScroll(ds); };
  BitBtn2->OnClick = [this](TObject* Sender) { BitBtn2Click(Sender); };
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
}

void TFormEtiquetas::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  // With the parameter at NAO the list is not filtered by model: the combo is disabled, so
  // ModeloEscolhido gives 0. Otherwise model 1 is preselected.
  if (LeParametro(QStringLiteral("MULTIPLOS MODELOS ETIQUETAS")) == QLatin1String("NAO")) {
    LabelTipEti->SetEnabled(false);
    ComboTipEti->SetEnabled(false);
  } else {
    ComboTipEti->SetItemIndex(0);
  }
  CarregaEtiquetasPendentes();
}

void TFormEtiquetas::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormEtiquetas::ComboTipEtiClick(TObject*) { CarregaEtiquetasPendentes(); }

void TFormEtiquetas::CheckBox1Click(TObject*) { CarregaEtiquetasPendentes(); }

void TFormEtiquetas::IBQueryEtiPenAfterScroll(TDataSet*) { AtualizaBotoesEtiquetas(); }

// Item index 0 is model 1; a disabled list gives 0, meaning no model filter.
int TFormEtiquetas::ModeloEscolhido() const { return ComboTipEti->Enabled() ? ComboTipEti->ItemIndex() + 1 : 0; }

// Builds new SQL and parameters from the brand box and the model, so the grid's rows match the
// current choices; both controls' clicks land here.
void TFormEtiquetas::CarregaEtiquetasPendentes() {
  IBQueryEtiPen->Close();
  IBQueryEtiPen->SQL()->Clear();
  const TSql sql = SqlEtiquetasPendentes(CheckBox1->Checked(), ModeloEscolhido());
  IBQueryEtiPen->SQL()->SetText(sql.Texto());
  sql.Liga(IBQueryEtiPen->Params());
  IBQueryEtiPen->Open();
  AtualizaBotoesEtiquetas();
}

// Reopens with the same SQL and parameters after printing or discarding, so a cleared row drops
// out of the grid, then gives focus back to the grid.
void TFormEtiquetas::RecarregaLista() {
  IBQueryEtiPen->Close();
  IBQueryEtiPen->Open();
  AtualizaBotoesEtiquetas();
  DBGrid1->SetFocus();
}

void TFormEtiquetas::AtualizaBotoesEtiquetas() {
  const QString fim = CheckBox1->Checked() ? QStringLiteral(" para a loja e marca selecionada") : QStringLiteral(" para a loja selecionada");
  // A closed query counts as empty, so both buttons stay disabled until rows are loaded.
  const bool vazia = !IBQueryEtiPen->Active() || IBQueryEtiPen->IsEmpty();
  if (vazia) {
    BitBtn2->SetText(QStringLiteral("Nenhuma etiqueta a imprimir") + fim);
    BitBtn1->SetText(QStringLiteral("Nenhuma etiqueta a descartar") + fim);
  } else {
    // The count is the selected row's, refreshed on each scroll through AfterScroll.
    const QString qtde = IBQueryEtiPen->FieldByName(QStringLiteral("QTDETI"))->AsString();
    BitBtn2->SetText(qtde + QStringLiteral(" etiqueta(s) a imprimir") + fim);
    BitBtn1->SetText(qtde + QStringLiteral(" etiqueta(s) a descartar") + fim);
  }
  BitBtn2->SetEnabled(!vazia);
  BitBtn1->SetEnabled(!vazia);
}

TFiltroEtiquetas TFormEtiquetas::FiltroDaLinha() const {
  TFiltroEtiquetas f;
  f.Loja = IBQueryEtiPen->FieldByName(QStringLiteral("LOJA"))->AsInteger();
  f.Marca = IBQueryEtiPen->FieldByName(QStringLiteral("MARCA"))->AsInteger();
  f.Modelo = ModeloEscolhido();
  return f;
}

namespace {
// The queue's failures are shown in the program's own box.
void mostraErro(const Exception& e) { Mensagem(e.Message, 16); }
}  // namespace

void TFormEtiquetas::BitBtn2Click(TObject*) {
  if (!IBQueryEtiPen->Active() || IBQueryEtiPen->IsEmpty()) return;
  const TFiltroEtiquetas f = FiltroDaLinha();
  IBQueryTrab->Close();
  IBQueryTrab->SQL()->Clear();
  // The branch code is read from the row as an integer, so it goes into the SQL as plain digits.
  IBQueryTrab->SQL()->Add(QStringLiteral("select * from filiais where codigo = ") + QString::number(f.Loja));
  IBQueryTrab->Open();
  if (IBQueryTrab->IsEmpty()) {
    IBQueryTrab->Close();
    Mensagem(QStringLiteral("FILIAL NÃO CADASTRADA!"), 16);
    return;
  }
  // The branch's NOMETI, with trailing spaces cut, is handed to the engine through FormBib before
  // any tag is built.
  FormBib->NometiEtiqueta = TrimRight(IBQueryTrab->FieldByName(QStringLiteral("NOMETI"))->AsString());
  const auto etiquetas = LeEtiquetasPendentes(IBQueryTrab, f, FormBib->OrdemEtiquetaMercadoria);

  std::vector<TEtiquetaPendente> impressas;
  // Nothing was cleared when the printing fails: every label of the row
  // stays pending.
  if (!ExecutaBotao(
          BitBtn2,
          [&] {
            // Prints with the list's model (item index plus 1) and with the batch flag set when
            // Modimpcb is 2; the result is the labels actually printed, and only those are cleared
            // below.
            impressas =
                ImprimeEtiquetasPendentes(etiquetas, f.Loja, ComboTipEti->ItemIndex() + 1, FormBib->Modimpcb == 2);
          },
          mostraErro))
    return;

  // Any other answer leaves every label of the row pending even though it went to the printer.
  if (Mensagem(QStringLiteral("TEM CERTEZA QUE AS ETIQUETAS FORAM IMPRESSAS CORRETAMENTE?"), 36) != 6) return;
  // A failure while clearing shows its message; the list is reloaded either way.
  ExecutaBotao(nullptr, [&] { LimpaEtiquetasImpressas(IBSQLTrab, f.Loja, impressas); }, mostraErro);
  RecarregaLista();
}

void TFormEtiquetas::BitBtn1Click(TObject*) {
  if (!IBQueryEtiPen->Active() || IBQueryEtiPen->IsEmpty()) return;
  const TFiltroEtiquetas f = FiltroDaLinha();
  // After confirmation, the row's branch, brand and model filter picks what is dropped unprinted.
  if (Mensagem(QStringLiteral("TEM CERTEZA QUE NÃO QUER IMPRIMIR ESTAS ETIQUETAS?"), 52) != 6) return;
  ExecutaBotao(nullptr, [&] { DescartaEtiquetas(IBSQLTrab, f); }, mostraErro);
  RecarregaLista();
}
