#include "catalogue/UnitMercadorias.h"
#include "shared/Dinheiro.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/UnitBibHelpers.h"
#include "rtl/SysUtils.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/DBNavigator.h"
#include "shared/Transacao.h"
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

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
  montaAbas();
  montaDocumentos();
  IBDataSetMercad->AfterScroll = [this](TDataSet* ds) { IBDataSetMercadAfterScroll(ds); };
  IBDataSetMercad->AfterEdit = [this](TDataSet* ds) { IBDataSetMercadAfterEdit(ds); };
  resize(1000, 660);
}

// A click into the cost price lands there as Enter from "Usa Etiquetas:" does.
void TFormMercadorias::EditPreCusEnter(TObject*) {
  if (entrandoPreCus_) {
    entrandoPreCus_ = false;
    return;
  }
  entrandoPreCus_ = true;
  EditUsaEti->SetFocus();
  QCoreApplication::postEvent(EditUsaEti, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
  QCoreApplication::postEvent(EditUsaEti, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
}

void TFormMercadorias::BitBtnCopiaCPFClick(TObject*) {
  EditCodBar->SelectAll();
  QGuiApplication::clipboard()->setText(EditCodBar->Text());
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
  Seleciona(PesquisaMercadorias(f));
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
  // The item's controls and grid are told once, when the new goods' items
  // are in, instead of going blank first.
  IBDataSetItens->DisableControls();
  try {
    carregaMercadoria(DataSet);
  } catch (...) {
    IBDataSetItens->EnableControls();
    throw;
  }
  IBDataSetItens->EnableControls();
}

void TFormMercadorias::carregaMercadoria(TDataSet* DataSet) {
  IBDataSetItens->Close();
  atualizaAbas(DataSet);
  LabelMargem1->SetText(QString());
  LabelMargem2->SetText(QString());
  const bool vazio = !DataSet->Active() || DataSet->IsEmpty();
  // What a cost change is compared with when the goods is posted.
  custoLembrado_ = FormataValor(QStringLiteral("###,###,##0.00"),
                                vazio ? Currency() : DataSet->FieldByName(QStringLiteral("PRECUS"))->AsCurrency())
                       .trimmed();
  if (vazio) return;
  const TField* codmer = DataSet->FieldByName(QStringLiteral("CODMER"));
  if (codmer->IsNull()) return;
  // The same statement on every move: the dataset runs the one it prepared.
  IBDataSetItens->Close();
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
  if (historicoPendente_) gravaHistoricoCusto(DataSet);  // before the commit: both or neither
  TFormCadastro::IBDataSet1AfterPost(DataSet);
  IBDataSetMercadAfterScroll(DataSet);
}

void TFormMercadorias::carimba(TDataSet* DataSet, const char* data, const char* usuario) {
  if (!FormBib) return;
  const QDate hoje = StrToDateDef(FormBib->DataServidor, QDate::currentDate());
  DataSet->FieldByName(QLatin1String(data))->SetValue(hoje);
  DataSet->FieldByName(QLatin1String(usuario))->SetAsString(FormBib->Sigla);
}

void TFormMercadorias::IBDataSet1AfterInsert(TDataSet* DataSet) {
  TFormCadastro::IBDataSet1AfterInsert(DataSet);
  carimba(DataSet, "DATCAD", "USUCAD");
}

void TFormMercadorias::IBDataSetMercadAfterEdit(TDataSet* DataSet) { carimba(DataSet, "DATALT", "USUALT"); }

QVariant TFormMercadorias::consultaAux(const TSql& sql) {
  TTransacao t(IBTransactionAux);
  IBQueryAux->Close();
  IBQueryAux->SQL()->Clear();
  IBQueryAux->SQL()->Add(sql.Texto());
  sql.Liga(IBQueryAux->Params());
  IBQueryAux->Open();
  const QVariant v = IBQueryAux->Fields(0)->Value();
  IBQueryAux->Close();
  t.Commit();
  return v;
}

// The brand's next reference, numbered by the database; saved with the goods.
void TFormMercadorias::BitBtnGeraReferClick(TObject*) {
  TField* marca = IBDataSetMercad->FieldByName(QStringLiteral("MARCA"));
  const qint64 numero = consultaAux(TSql{QStringLiteral("select novrefer from nova_refer(:MARCA)")}.Param(
                                        "MARCA", marca->IsNull() ? TValorSql() : TValorSql(marca->AsInteger())))
                            .toLongLong();
  IBDataSetMercad->Edit();
  IBDataSetMercad->FieldByName(QStringLiteral("REFER"))->SetAsString(QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0')));
}

void TFormMercadorias::BitBtnGeraCodBarClick(TObject*) {
  const QVariant codbar = consultaAux(TSql{QStringLiteral("select novcodbar from novo_codbar")});
  IBDataSetItens->Edit();
  IBDataSetItens->FieldByName(QStringLiteral("CODBAR"))->SetValue(codbar);
}

void TFormMercadorias::IBDataSetItensAfterInsert(TDataSet* DataSet) {
  EditComple->SetFocus();
  DataSet->FieldByName(QStringLiteral("CODMER"))->SetValue(IBDataSetMercad->FieldByName(QStringLiteral("CODMER"))->Value());
}

void TFormMercadorias::IBDataSetItensBeforePost(TDataSet* DataSet) {
  auto texto = [DataSet](const char* c) { return DataSet->FieldByName(QLatin1String(c))->AsString(); };
  const QString erro = ErroItemMercadoria(texto("TAM"), texto("CODBAR"), texto("COMPLE"), texto("GTIN"));
  if (erro.isEmpty()) return;
  Mensagem(erro, MB_OK + MB_ICONWARNING);
  Abort();
}

QString ErroItemMercadoria(const QString& tam, const QString& codbar, const QString& comple, const QString& gtin) {
  if (tam.trimmed().isEmpty()) return QStringLiteral("Tamanho é Obrigatório!");
  if (codbar.trimmed().isEmpty()) return QStringLiteral("Código de Barras é Obrigatório!");
  if (!comple.trimmed().isEmpty() && comple.startsWith(QLatin1Char(' ')))
    return QStringLiteral("O Complemento/cor não pode começar por espaço");
  const qsizetype n = gtin.trimmed().size();
  if (n != 0 && n != 8 && n != 12 && n != 13) return QStringLiteral("GTIN Inválido!");
  return {};
}
