/*
 * Builds a one-day editor over MOVEST. A TIBDataSet selects movements joined to items and
 * suppliers, writes back a fixed column list keyed on the old NRSEQ, and refreshes a row by NRSEQ.
 * The date edit reloads the day through CarregaMovimentosDia on accept or exit. Inserts and
 * deletes are aborted, and each post is committed retaining the form's own transaction. Edit
 * controls exist only for the description (read-only), unit value, NF-e date, branch and number,
 * and supplier code.
 */
#include "stock/UnitManutMovimEstoque.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvToolEdit.h"
#include <QRegularExpressionValidator>
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/DBNavigator.h"
#include "vcl/StdCtrls.h"
#include "frames/LayoutCampos.h"
#include "shared/Consulta.h"
#include "shared/FiltrosRelatorio.h"
#include <QVBoxLayout>

namespace {

// Left joins keep a movement in the list even when its item or supplier is missing, with CODBAR or
// NOMFAN null.
const char* const kSelect =
    "select moe.*, fo.nomfan, it.codbar\n"
    "from movest moe\n"
    "left join itens it on it.codite = moe.codite\n"
    "left join mercad me on me.codmer = it.codmer\n"
    "left join fornec fo on fo.codigo = moe.codfor\n";

}  // namespace

TFormManutMovimEstoque::TFormManutMovimEstoque(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormManutMovimEstoque");
  SetText(QStringLiteral("Manutenção de Movimentos de Estoque"));
  KeyPreview = true;
  EditDatIni = CriaData(this, QStringLiteral("EditDatIni"));

  IBDataSet1 = new TIBDataSet(this);
  IBDataSet1->Name = QStringLiteral("IBDataSet1");
  // The corrections go through a transaction of the form's own, committed
  // after each one, so they neither wait for nor commit what other forms
  // left pending in the default transaction.
  IBTransactionManut = CriaTransacaoTrab(this);
  IBTransactionManut->Name = QStringLiteral("IBTransactionManut");
  if (DataModule1) {
    IBDataSet1->SetDatabase(DataModule1->IBDatabase1);
    IBDataSet1->SetTransaction(IBTransactionManut);
  }
  // A starting statement with the same columns as the day query; FormCreate replaces it before any
  // open.
  IBDataSet1->SelectSQL()->SetText(QString::fromLatin1(kSelect) + QStringLiteral("where moe.nrseq < 0"));
  const QStringList colunas{"NRSEQ", "FILIAL", "CODITE", "QTDE", "TIPMOV", "DESCRI", "DATA", "ESTANT", "ESTPOS",
                            "NRDSL1", "DIGITA", "CODFOR", "NFE_FILIAL", "NFE_NR", "NFE_DATA", "NR_ROMANEIO",
                            "FILAUX", "TIPROM", "VALUNI"};
  QStringList atribuicoes;
  // Each column becomes "COL = :COL", such as "VALUNI = :VALUNI", joined by commas. All 19 columns
  // are written back on each post, not just the edited ones.
  for (const QString& c : colunas) atribuicoes << c + QStringLiteral(" = :") + c;
  IBDataSet1->ModifySQL()->Add(QStringLiteral("update movest set ") + atribuicoes.join(QStringLiteral(", ")));
  // OLD_NRSEQ keys the row as it was loaded, so the update hits that row even though NRSEQ is also
  // in the SET list.
  IBDataSet1->ModifySQL()->Add(QStringLiteral("where NRSEQ = :OLD_NRSEQ"));
  // Reloads one posted row by its NRSEQ, with the joined supplier name and barcode.
  IBDataSet1->RefreshSQL()->SetText(QString::fromLatin1(kSelect) + QStringLiteral("where moe.nrseq = :NRSEQ"));
  DataSource1 = CriaFonte(this, QStringLiteral("DataSource1"), IBDataSet1);

  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSource1,
                        {{"NRSEQ", "Nr.Seq."},
                         {"CODBAR", "Cód.Barras"},
                         {"FILIAL", "Filial"},
                         {"QTDE", "Qtde"},
                         {"NR_ROMANEIO", "Nr.Roman."},
                         {"NFE_DATA", "Data NFE"},
                         {"NFE_FILIAL", "Filial NFE"},
                         {"NFE_NR", "Nr.NFE"},
                         {"NOMFAN", "Fornecedor"},
                         {"VALUNI", "Vl.Unit."}});
  DBGrid1->SetTabStop(false);

  EditDescri = CriaEditDB(this, QStringLiteral("EditDescri"), DataSource1, QStringLiteral("DESCRI"),
                          {.SomenteLeitura = true});
  EditValUni = CriaEditDB(this, QStringLiteral("EditValUni"), DataSource1, QStringLiteral("VALUNI"));
  EditNfeData = new TJvDBDateEdit(this);
  EditNfeData->Name = QStringLiteral("EditNfeData");
  EditNfeData->SetDataSource(DataSource1);
  EditNfeData->SetDataField(QStringLiteral("NFE_DATA"));
  EditNfeFilial = CriaEditDB(this, QStringLiteral("EditNfeFilial"), DataSource1, QStringLiteral("NFE_FILIAL"));
  EditNfeNr = CriaEditDB(this, QStringLiteral("EditNfeNr"), DataSource1, QStringLiteral("NFE_NR"));
  EditCodFor = CriaEditDB(this, QStringLiteral("EditCodFor"), DataSource1, QStringLiteral("CODFOR"));
  // What the columns can hold, so a typed value never reaches the database
  // as a conversion or truncation error.
  const auto aceita = [](TDBEdit* e, const char* padrao, int caracteres) {
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(padrao)), e));
    e->SetMaxLength(caracteres);
  };
  // Up to 12 integer digits, then a comma and up to 4 decimals: "1234,5678" passes, "1.234,56"
  // does not. 12 + 1 + 4 gives the 17-character limit.
  aceita(EditValUni, "[0-9]{0,12}(,[0-9]{0,4})?", 17);
  // Nine digits at most, the same rule as the supplier code below.
  aceita(EditNfeFilial, "[0-9]{0,9}", 9);
  aceita(EditCodFor, "[0-9]{0,9}", 9);
  EditNfeNr->SetMaxLength(20);  // MOVEST.NFE_NR

  DBNavigator1 = CriaNavegador(this, QStringLiteral("DBNavigator1"), DataSource1,
                               TButtonSet{nbFirst, nbPrior, nbNext, nbLast, nbPost, nbCancel});

  LayoutCampos topo(this);
  topo.Linha(QStringLiteral("Movimentos do Dia:"), EditDatIni);
  LayoutCampos::Largura(EditValUni, 12);
  LayoutCampos::Largura(EditNfeFilial, 4);
  LayoutCampos::Largura(EditNfeNr, 20);
  LayoutCampos::Largura(EditCodFor, 6);
  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("Descrição:"), EditDescri)
      .Linha(QStringLiteral("Vl.Unit.:"), EditValUni)
      .Linha(QStringLiteral("Data NFE:"), EditNfeData)
      .Linha(QStringLiteral("Filial NFE:"), EditNfeFilial)
      .Linha(QStringLiteral("Nr.NFE:"), EditNfeNr)
      .Linha(QStringLiteral("Cód.Fornec.:"), EditCodFor);
  auto* tudo = new QVBoxLayout(this);
  tudo->addLayout(topo.Layout());
  tudo->addWidget(DBGrid1, 1);
  tudo->addLayout(campos.Layout());
  tudo->addWidget(CriaLabel(this, QStringLiteral("Label2"),
                            QStringLiteral("Atenção: Alterações de valores não alteram o valor no cadastro do produto ou na "
                                           "impressão de etiquetas.")));
  tudo->addWidget(DBNavigator1, 0, Qt::AlignCenter);

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  EditDatIni->OnAcceptDate = [this](TObject* Sender, QDate& d, bool& a) { EditDatIniAcceptDate(Sender, d, a); };
  EditDatIni->OnExit = [this](TObject* Sender) { EditDatIniExit(Sender); };
  IBDataSet1->BeforeInsert = [this](TDataSet* ds) { IBDataSet1BeforeInsert(ds); };
  IBDataSet1->BeforeDelete = [this](TDataSet* ds) { IBDataSet1BeforeDelete(ds); };
  IBDataSet1->AfterPost = [this](TDataSet* ds) { IBDataSet1AfterPost(ds); };
}

void TFormManutMovimEstoque::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  IBDataSet1->Close();
  // Starts on the system date, or on empty text without FormBib.
  EditDatIni->SetText(FormBib ? FormBib->DataSistema : QString());
  CarregaMovimentosDia(EditDatIni->Text());
}

void TFormManutMovimEstoque::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}

void TFormManutMovimEstoque::CarregaMovimentosDia(const QString& data) {
  IBDataSet1->Close();
  const TSql sql = TSql{QString::fromLatin1(kSelect) + QStringLiteral("where moe.data = :DATA")}.Param(
      "DATA", DataDoFiltro(data));
  IBDataSet1->SelectSQL()->SetText(sql.Texto());
  // With no database attached, the text is set but the dataset stays closed and the grid empty.
  if (!IBDataSet1->Database()) return;
  sql.Liga(IBDataSet1->Params());
  IBDataSet1->Open();
  // The field exists only once the dataset is open, so the display format is set after Open on
  // every reload.
  if (auto* f = IBDataSet1->FindField(QStringLiteral("VALUNI"))) f->DisplayFormat = QStringLiteral("###,##0.00");
}

void TFormManutMovimEstoque::EditDatIniAcceptDate(TObject*, QDate& ADate, bool&) {
  // The accepted date is turned into two-digit day/month/year text, the same form the edit's own
  // text takes on exit.
  CarregaMovimentosDia(ADate.toString(QStringLiteral("dd/MM/yy")));
}

void TFormManutMovimEstoque::EditDatIniExit(TObject*) { CarregaMovimentosDia(EditDatIni->Text()); }

// The navigator offers no insert or delete button; aborting here also stops any other route, such
// as the grid, from adding or removing a movement.
void TFormManutMovimEstoque::IBDataSet1BeforeInsert(TDataSet*) { Abort(); }
void TFormManutMovimEstoque::IBDataSet1BeforeDelete(TDataSet*) { Abort(); }

void TFormManutMovimEstoque::IBDataSet1AfterPost(TDataSet* DataSet) {
  // CommitRetaining commits the posted correction but keeps the transaction and dataset open, so
  // the grid stays on the loaded day.
  static_cast<TIBDataSet*>(DataSet)->Transaction()->CommitRetaining();
}
