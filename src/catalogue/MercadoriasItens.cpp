/*
 * Runs the item part of the goods register. It builds the items dataset with its own insert,
 * update and delete statements, plus the grid, the item box and their buttons, and wires the
 * dataset's events to the methods below. Carrega reruns one select with the current goods' code,
 * and every other method reads the items it leaves open; temMercadoria treats a closed dataset as
 * "no goods chosen". Each item post or delete is committed at once on the register's transaction.
 * Price tags and the stock movement report combine the register's current goods row with the
 * current item.
 */
#include "catalogue/MercadoriasItens.h"
#include "catalogue/MercadoriasConsultas.h"
#include "catalogue/RelatoriosMercadorias.h"
#include "frames/FormCadastro.h"
#include "ibx/IBX.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "shared/ServicoEtiquetas.h"
#include "shared/Transacao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/DBNavigator.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <optional>

namespace {

// Each name is both the column and its parameter, so a column added here goes into both the insert
// and the update built in montaDados. CODITE is listed as well, so the update writes back whatever
// the field holds.
const QStringList kColunasItens = {"CODMER", "CODITE", "TAM", "CODBAR", "COMPLE", "DATCAD", "USUCAD",
                                   "DATALT", "USUALT", "GTIN"};

// The items of one goods: the dataset's select, its text fixed, its value bound on each move.
TSql SqlItens(qint64 codmer) {
  return TSql{QStringLiteral("select * from itens where codmer = :CODMER order by comple,tam")}.Param("CODMER", codmer);
}

TIBDatabase* BancoPrincipal() { return DataModule1 ? DataModule1->IBDatabase1 : nullptr; }

// A null field yields std::nullopt instead of being read as an integer, so a goods without brand
// or group is not looked up under some number.
std::optional<int> Codigo(const TField* campo) {
  return campo->IsNull() ? std::nullopt : std::optional<int>(campo->AsInteger());
}

}  // namespace

QString ErroItemMercadoria(const QString& tam, const QString& codbar, const QString& comple, const QString& gtin) {
  if (tam.trimmed().isEmpty()) return QStringLiteral("Tamanho é Obrigatório!");
  if (codbar.trimmed().isEmpty()) return QStringLiteral("Código de Barras é Obrigatório!");
  // The space rule applies only when the complement has other text: "   " passes, " AZUL" fails,
  // "AZUL " passes.
  if (!comple.trimmed().isEmpty() && comple.startsWith(QLatin1Char(' ')))
    return QStringLiteral("O Complemento/cor não pode começar por espaço");
  // The length is counted after trimming, and only the length is tested. For example,
  // "7891234567895" (13) and "12345678" (8) pass, "1234567890" (10) fails.
  const qsizetype n = gtin.trimmed().size();
  if (n != 0 && n != 8 && n != 12 && n != 13) return QStringLiteral("GTIN Inválido!");
  return {};
}

TItensMercadoria::TItensMercadoria(TFormCadastro* cadastro, TIBTransaction* aux)
    : TComponent(cadastro), cadastro_(cadastro), mercad_(cadastro->IBDataSet1), aux_(aux) {
  // The data part is built first because the box's edits bind to DataSourceItens, which montaDados
  // creates.
  montaDados();
  montaCaixa();
}

void TItensMercadoria::montaDados() {
  // Created with the register as owner, like every control of this class.
  IBDataSetItens = new TIBDataSet(cadastro_);
  IBDataSetItens->Name = QStringLiteral("IBDataSetItens");
  if (DataModule1) IBDataSetItens->SetDatabase(DataModule1->IBDatabase1);
  // It shares the register's transaction, so the CommitRetaining after an item post or delete also
  // commits whatever else that transaction holds.
  IBDataSetItens->SetTransaction(cadastro_->Transacao);
  // Code 0 here only supplies the select's text. The dataset stays closed until Carrega binds a
  // real goods code.
  IBDataSetItens->SelectSQL()->Add(SqlItens(0).Texto());
  DataSourceItens = CriaFonte(cadastro_, QStringLiteral("DataSourceItens"), IBDataSetItens);
  // The grid keeps its own options; read-only, it only shows the items.
  DBGrid2 = CriaGradeDB(cadastro_, QStringLiteral("DBGrid2"), DataSourceItens,
                        {{"COMPLE", "Complemento", 160},
                         {"TAM", "Tam.", 50},
                         {"CODBAR", "Cód.Barras", 110},
                         {"GTIN", "GTIN", 110}},
                        kGradeEditavel);

  // Items are written by their own statements, keyed by the old item code;
  // the database gives a new item its code.
  QStringList atribuicoes, parametros;
  // For CODMER this yields "CODMER = :CODMER" for the update and ":CODMER" for the insert.
  for (const QString& c : kColunasItens) {
    atribuicoes << c + QStringLiteral(" = :") + c;
    parametros << QLatin1Char(':') + c;
  }
  IBDataSetItens->InsertSQL()->Add(QStringLiteral("insert into ITENS (%1) values (%2)")
                                       .arg(kColunasItens.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))));
  // The update finds the row by OLD_CODITE, the code the row had when read, so even a changed
  // CODITE still reaches its row.
  IBDataSetItens->ModifySQL()->Add(
      QStringLiteral("update ITENS set %1 where CODITE = :OLD_CODITE").arg(atribuicoes.join(QStringLiteral(", "))));
  IBDataSetItens->DeleteSQL()->Add(QStringLiteral("delete from ITENS where CODITE = :OLD_CODITE"));
  IBDataSetItens->AfterInsert = [this](TDataSet* ds) { IBDataSetItensAfterInsert(ds); };
  // A new item goes without its code, which the database's trigger draws.
  IBDataSetItens->AfterOpen = [](TDataSet* ds) { ds->FieldByName(QStringLiteral("CODITE"))->Required = false; };
  IBDataSetItens->BeforePost = [this](TDataSet* ds) { IBDataSetItensBeforePost(ds); };
  TIBTransaction* transacao = cadastro_->Transacao;
  // CommitRetaining makes each item post or delete durable at once, while keeping the transaction,
  // and with it the open datasets, alive.
  IBDataSetItens->AfterPost = [transacao](TDataSet*) { transacao->CommitRetaining(); };
  IBDataSetItens->AfterDelete = [transacao](TDataSet*) { transacao->CommitRetaining(); };
}

void TItensMercadoria::montaCaixa() {
  auto item = [this](const QString& nome, const QString& campo, int caracteres) {
    return CriaEditDB(cadastro_, nome, DataSourceItens, campo, {.Largura = caracteres});
  };
  EditComple = item(QStringLiteral("EditComple"), QStringLiteral("COMPLE"), 20);
  EditTam = item(QStringLiteral("EditTam"), QStringLiteral("TAM"), 5);
  EditCodBar = item(QStringLiteral("EditCodBar"), QStringLiteral("CODBAR"), 15);
  EditCodBar->SetMaxLength(14);
  EditGtin = item(QStringLiteral("EditGtin"), QStringLiteral("GTIN"), 15);
  EditGtin->SetMaxLength(14);
  EditCodIte = item(QStringLiteral("EditCodIte"), QStringLiteral("CODITE"), 10);
  EditCodIte->SetReadOnly(true);
  for (TDBEdit* e : {EditComple, EditTam}) e->SetCharCase(ecUpperCase);
  BitBtnGeraCodBar = CriaBitBtn(cadastro_, QStringLiteral("BitBtnGeraCodBar"), QStringLiteral("Gerar Cód.Barras"));
  BitBtnCopiaCPF = CriaBitBtn(cadastro_, QStringLiteral("BitBtnCopiaCPF"), QStringLiteral("COPIAR"));
  BitBtnCopiaCPF->SetHint(QStringLiteral("Copia o Código de Barras para a área de transferência"));
  DBNavigator2 = CriaNavegador(cadastro_, QStringLiteral("DBNavigator2"), DataSourceItens);
  BitBtnEtiqAvulsa = CriaBitBtn(cadastro_, QStringLiteral("BitBtnEtiqAvulsa"), QStringLiteral("Imprimir Etiquetas Avulsas"));
  EditEtiquetas = CriaEdit(cadastro_, QStringLiteral("EditEtiquetas"));
  // One tag by default. BitBtnEtiqAvulsaClick reads this text as the number of copies.
  EditEtiquetas->SetText(QStringLiteral("1"));
  LayoutCampos::Largura(EditEtiquetas, 5);
  BitBtnConsultarMovtoEstoque =
      CriaBitBtn(cadastro_, QStringLiteral("BitBtnConsultarMovtoEstoque"), QStringLiteral("Consultar Movimento Estoque"));

  GroupBoxItem = CriaGrupo(cadastro_, QStringLiteral("GroupBoxItem"), QStringLiteral(" I T E M "));
  LayoutCampos campos(cadastro_);
  campos.Linha(QStringLiteral("Complemento/Cor:"), EditComple)
      .Junto(QStringLiteral("Tamanho:"), EditTam)
      .Linha(QStringLiteral("Código de Barras:"), {EditCodBar, BitBtnGeraCodBar, BitBtnCopiaCPF})
      .Linha(QStringLiteral("Código GTIN:"), {EditGtin, BitBtnConsultarMovtoEstoque})
      .Linha(QStringLiteral("Código Interno:"), EditCodIte)
      .Nota(QStringLiteral("(Usado pelo WIXO)"))
      .Linha(QString(), DBNavigator2);
  auto* coluna = new QVBoxLayout(GroupBoxItem);
  coluna->addLayout(campos.Layout());
  auto* etiquetas = new QHBoxLayout;
  etiquetas->addWidget(BitBtnEtiqAvulsa);
  etiquetas->addWidget(CriaLabel(cadastro_, QStringLiteral("LabelEtiquetas"), QStringLiteral("Qtde Etiquetas:")));
  etiquetas->addWidget(EditEtiquetas);
  etiquetas->addStretch();
  coluna->addLayout(etiquetas);
  // One more row in the item box: its navigator keeps its height, the grids give way.
  DBNavigator2->setMinimumHeight(DBNavigator2->sizeHint().height());

  BitBtnGeraCodBar->OnClick = [this](TObject* s) { BitBtnGeraCodBarClick(s); };
  BitBtnCopiaCPF->OnClick = [this](TObject* s) { BitBtnCopiaCPFClick(s); };
  BitBtnEtiqAvulsa->OnClick = [this](TObject* s) { BitBtnEtiqAvulsaClick(s); };
  BitBtnConsultarMovtoEstoque->OnClick = [this](TObject* s) { BitBtnConsultarMovtoEstoqueClick(s); };
}

void TItensMercadoria::Carrega(qint64 codmer) {
  // Closing, rebinding and reopening reruns the same select for the new goods. A goods with no
  // items opens an empty dataset, which temMercadoria still accepts as a chosen goods.
  IBDataSetItens->Close();
  SqlItens(codmer).Liga(IBDataSetItens->Params());
  IBDataSetItens->Open();
}

void TItensMercadoria::Fecha() { IBDataSetItens->Close(); }

// Does nothing while no goods is loaded. The internal code takes precedence over the barcode, and
// a typed text that is not a number converts to 0 through toLongLong.
void TItensMercadoria::Localiza(const TFiltroMercadorias& f) {
  if (!IBDataSetItens->Active()) return;
  const QString codite = f.CodIte.trimmed(), codbar = f.CodBar.trimmed();
  if (!codite.isEmpty()) {
    IBDataSetItens->Locate(QStringLiteral("CODITE"), codite.toLongLong(), loCaseInsensitive);
  } else if (!codbar.isEmpty()) {
    IBDataSetItens->Locate(QStringLiteral("CODBAR"), codbar.toLongLong(), loCaseInsensitive);
    // The current row's barcode is compared with the typed text to tell whether the search landed
    // on it. If not, the same text is tried as a GTIN, as text and whatever the filter's PesqGtin
    // says.
    if (IBDataSetItens->FieldByName(QStringLiteral("CODBAR"))->AsString() != codbar)
      IBDataSetItens->Locate(QStringLiteral("GTIN"), codbar, loCaseInsensitive);
  }
}

qint64 TItensMercadoria::ItemAtual() const {
  if (!IBDataSetItens->Active() || IBDataSetItens->IsEmpty()) return 0;
  return IBDataSetItens->FieldByName(QStringLiteral("CODITE"))->AsInt64();
}

bool TItensMercadoria::temMercadoria() const {
  // Any open dataset, even an empty one, means Carrega ran for a goods.
  if (IBDataSetItens->Active()) return true;
  Mensagem(QStringLiteral("Não há mercadoria escolhida: pesquise a mercadoria (ou grave a nova) para então cuidar "
                          "dos seus itens."),
           MB_OK + MB_ICONWARNING);
  return false;
}

void TItensMercadoria::BitBtnGeraCodBarClick(TObject*) {
  if (!temMercadoria()) return;
  // The code is drawn through the aux transaction before the row goes into edit. The field is only
  // set here; the item is written when the user posts it, and then passes the checks of
  // IBDataSetItensBeforePost.
  const qint64 codbar = NovoCodigoBarras(aux_);
  IBDataSetItens->Edit();
  IBDataSetItens->FieldByName(QStringLiteral("CODBAR"))->SetAsInt64(codbar);
}

void TItensMercadoria::BitBtnCopiaCPFClick(TObject*) {
  // The selection only highlights the field; the clipboard receives the edit's whole text.
  EditCodBar->SelectAll();
  QGuiApplication::clipboard()->setText(EditCodBar->Text());
}

void TItensMercadoria::IBDataSetItensAfterInsert(TDataSet* DataSet) {
  EditComple->SetFocus();
  // The new item takes the code of the register's current goods, which is the column the items
  // select filters on. That is how the item appears under that goods after the commit.
  DataSet->FieldByName(QStringLiteral("CODMER"))->SetValue(mercad_->FieldByName(QStringLiteral("CODMER"))->Value());
}

void TItensMercadoria::IBDataSetItensBeforePost(TDataSet* DataSet) {
  auto texto = [DataSet](const char* c) { return DataSet->FieldByName(QLatin1String(c))->AsString(); };
  const QString erro = ErroItemMercadoria(texto("TAM"), texto("CODBAR"), texto("COMPLE"), texto("GTIN"));
  if (erro.isEmpty()) return;
  // Abort after the message stops the post without a further error, leaving the row in edit so it
  // can be corrected.
  Mensagem(erro, MB_OK + MB_ICONWARNING);
  Abort();
}

void TItensMercadoria::BitBtnConsultarMovtoEstoqueClick(TObject*) {
  if (!temMercadoria()) return;
  const qint64 codite = ItemAtual();
  // ItemAtual gives 0 for an empty item list, which is refused here as well.
  if (codite == 0) {
    Mensagem(QStringLiteral("Não há item gravado escolhido: escolha um item da mercadoria (ou grave o novo) para "
                            "consultar o seu movimento de estoque."),
             MB_OK + MB_ICONWARNING);
    return;
  }
  // The report queries the movements of this one item code on the main database, and
  // EscreveMovimentoItemEstoque writes them.
  ExecutaRelatorio(BitBtnConsultarMovtoEstoque, QStringLiteral("MovimentoItemEstoque"), [&](TRelatorioHtml& r) {
    EscreveMovimentoItemEstoque(r, ConsultaMovimentoItemEstoque(BancoPrincipal(), {codite}));
  }, cadastro_);
}

// ---------------------------------------------------------------------------
// Single price tags

QString TItensMercadoria::marcaEtiqueta() {
  TField* marca = mercad_->FieldByName(QStringLiteral("MARCA"));
  TConsulta q(BancoPrincipal(), QStringLiteral("select descri from marcas where codigo = :MARCA"));
  q.Param("MARCA", Codigo(marca)).Abre();
  QString texto = q.Texto(q.Coluna(QStringLiteral("DESCRI"))).trimmed();
  // With the parameter set to "SIM", the brand code goes in front: brand 12 described "LINHO"
  // gives "12-LINHO". The cut to 20 characters comes after, so the code counts toward the limit.
  if (LeParametro(QStringLiteral("CODIGO DA MARCA NA ETIQUETA")) == QStringLiteral("SIM"))
    texto = marca->AsString().trimmed() + QLatin1Char('-') + texto;
  return texto.left(20);
}

void TItensMercadoria::BitBtnEtiqAvulsaClick(TObject*) {
  // Without a current item there is nothing to print, and no message is shown.
  if (!IBDataSetItens->Active() || IBDataSetItens->IsEmpty()) return;
  const QString marca = marcaEtiqueta();
  // Zero or a negative count prints nothing and skips the availability check below.
  const int copias = TextoParaInteiro(EditEtiquetas->Text());
  TConsulta q(BancoPrincipal(), QStringLiteral("select tipeti from grest where codigo = :GRUPO"));
  q.Param("GRUPO", Codigo(mercad_->FieldByName(QStringLiteral("GRUPO")))).Abre();
  // The tag model comes from the goods' group (TIPETI), so all goods of a group share one model.
  const int modelo = q.Inteiro(q.Coluna(QStringLiteral("TIPETI")));
  const TServicoEtiquetas& etiquetas = ServicoEtiquetas();
  // The exception is raised only when something would actually be printed.
  if (copias > 0 && !etiquetas.ImprimeEtiquetaMercadoria)
    throw Exception(QStringLiteral("A impressão de etiquetas não está disponível."));
  auto mercadoria = [this](const char* c) { return mercad_->FieldByName(QLatin1String(c)); };
  auto item = [this](const char* c) { return IBDataSetItens->FieldByName(QLatin1String(c)); };
  for (int i = 0; i < copias; ++i) {
    if (FormBib) FormBib->NometiEtiqueta = FormBib->Nometi;
    // Every copy prints the same tag: description, reference, sale and cost prices from the
    // register's goods row, and complement, size and barcode from the current item.
    etiquetas.ImprimeEtiquetaMercadoria(mercadoria("DESCRI")->AsString(), marca, item("COMPLE")->AsString(),
                                        mercadoria("REFER")->AsString(), item("TAM")->AsString(),
                                        item("CODBAR")->AsString(), mercadoria("PREVEN")->AsCurrency(), 0, modelo,
                                        mercadoria("PRECUS")->AsCurrency());
  }
}

void TItensMercadoria::EnviaEtiquetas() {
  // With no sender set there is nothing to send, and the call below is skipped.
  if (!ServicoEtiquetas().EnviaEtiquetasArgox) return;
  try {
    ServicoEtiquetas().EnviaEtiquetasArgox();
  } catch (const Exception& e) {
    // The printer could not be reached; the window closes all the same.
    Application->ShowException(e);
  }
}
