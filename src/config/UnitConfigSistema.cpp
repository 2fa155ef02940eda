/*
 * Implements the system configuration window: tabs for the company parameters, branches, users,
 * stations and the PARAMETROS table, all working through one shared transaction. The constructor
 * creates that transaction and the four DadosTabela, then builds each tab through the monta*
 * methods. A table is opened only when its tab is shown, except the company table, which
 * FormCreate opens. Handlers keep stored passwords out of view, clear rights when a module's
 * access is unchecked, fill defaults on new user and station rows, and submit parameter edits to
 * the supervisor's authorization before posting. A user copy is inserted with SQL under the first
 * free one of nine reserved codes.
 */
#include "config/UnitConfigSistema.h"
#include "config/FiscalFilial.h"
#include "config/PaginasConfiguracao.h"
#include "frames/LayoutCampos.h"
#include "ibx/ErroBanco.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "os/Paths.h"
#include "shared/Consulta.h"
#include "shared/ExecutaBotao.h"
#include "shared/ServicoEtiquetas.h"
#include "shared/Transacao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/ContaBloqueada.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QScrollArea>
#include <QThread>
#include <QVBoxLayout>

namespace {
using T = CampoTabela::Tipo;

// A parameter whose observation says it holds a number ("NUMERO", a range
// such as "0 A 20" or "1-N", "MILISSEGUNDOS"): its content is typed as a
// figure. Versions, paths and colours are texts and stay as typed.
bool ParametroNumerico(const QString& obs) {
  // Trimmed first, so " NUMERO" counts. Examples: "0 A 20" gives true (leading digit),
  // "MILISSEGUNDOS" gives true, an empty observation gives false, and "VERSAO" gives false.
  const QString o = obs.trimmed();
  return o.startsWith(QStringLiteral("NUMERO")) || o.startsWith(QStringLiteral("MILISSEGUNDOS")) ||
         (!o.isEmpty() && o.at(0).isDigit());
}
}  // namespace

TFormConfigSistema::TFormConfigSistema(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormConfigSistema");
  SetText(QStringLiteral("Configuração do Sistema"));
  KeyPreview = true;

  // One transaction owned by the form serves the four tables and PARAMETROS, so a CommitRetaining
  // anywhere commits all their pending work together.
  IBTransaction1 = new TIBTransaction(this);
  IBTransaction1->Name = QStringLiteral("IBTransaction1");
  DefineOpcoes(IBTransaction1, kTransacaoTrabalho);
  // Without DataModule1 no default database is set; the tables then have nothing to open against.
  if (DataModule1) IBTransaction1->SetDefaultDatabase(DataModule1->IBDatabase1);

  // Each DadosTabela gets the table, its key columns and a third argument: empty for PAREMP, the
  // lower-case key list for the others.
  ParEmp = std::make_unique<DadosTabela>(this, "ParEmp", IBTransaction1, DefinicaoTabela{"PAREMP", {"CODIGO"}, {}});
  Filiais = std::make_unique<DadosTabela>(this, "Filiais", IBTransaction1, DefinicaoTabela{"FILIAIS", {"CODIGO"}, "codigo"});
  Usuarios = std::make_unique<DadosTabela>(this, "Usuarios", IBTransaction1, DefinicaoTabela{"USUARIOS", {"SIGLA"}, "sigla"});
  // Stations are keyed by FILIAL and CODIGO together, so the same station code may exist under
  // different branches.
  Estacoes = std::make_unique<DadosTabela>(this, "Estacoes", IBTransaction1,
                                           DefinicaoTabela{"ESTACOES", {"FILIAL", "CODIGO"}, "filial,codigo"});
  // Raw pointers to datasets owned by the DadosTabela objects. The handlers use them, and they
  // stay valid while ParEmp, Filiais, Usuarios and Estacoes live.
  IBDataSetParEmp = ParEmp->DataSet();
  IBDataSetFiliais = Filiais->DataSet();
  IBDataSetUsuarios = Usuarios->DataSet();
  IBDataSetEstacoes = Estacoes->DataSet();

  auto* janela = new QVBoxLayout(this);
  auto* banner = CriaMemo(this, QStringLiteral("MemoAtencao"),
                          {.Texto = QStringLiteral("ATENÇÃO: Cuidado! Consulte sempre o suporte técnico antes \n"
                                                   "de efetuar qualquer alteração nos parâmetros abaixo!\n"
                                                   "Algumas alterações somente terão validade após sair e entrar "
                                                   "novamente no sistema."),
                           .SomenteLeitura = true});
  // The height cap keeps the warning from taking space from the page control, which gets the
  // layout's stretch.
  banner->setStyleSheet(QStringLiteral("background: olive; color: yellow; font-weight: bold;"));
  banner->setMaximumHeight(64);
  janela->addWidget(banner);
  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  janela->addWidget(PageControl1, 1);
  // Tab order: company, branches, users, stations, then "Geral" for PARAMETROS.
  TabSheetEmpresa = CriaPagina(this, PageControl1, QStringLiteral("TabSheetEmpresa"), QStringLiteral("Empresa"));
  TabSheetFiliais = CriaPagina(this, PageControl1, QStringLiteral("TabSheetFiliais"), QStringLiteral("Filiais"));
  TabSheetUsuarios = CriaPagina(this, PageControl1, QStringLiteral("TabSheetUsuarios"), QStringLiteral("Usuários"));
  TabSheetEstacoes = CriaPagina(this, PageControl1, QStringLiteral("TabSheetEstacoes"), QStringLiteral("Estações"));
  TabSheet27 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet27"), QStringLiteral("Geral"));

  // montaParametros must run before any tab change, because the OnChange handler below uses
  // IBDataSetParametros, which only montaParametros creates.
  montaEmpresa();
  montaFiliais();
  montaUsuarios();
  montaEstacoes();
  montaParametros();

  // Each tab opens its table the first time it is shown.
  PageControl1->OnChange = [this](TObject*) {
    TTabSheet* t = PageControl1->ActivePage();
    // The datasets are opened here only when their tab is shown, so a form opened and closed
    // without visiting a tab never queries that table.
    if (t == TabSheetEmpresa) ParEmp->Abre();
    else if (t == TabSheetFiliais) Filiais->Abre();
    else if (t == TabSheetUsuarios) Usuarios->Abre();
    else if (t == TabSheetEstacoes) Estacoes->Abre();
    else if (t == TabSheet27 && !IBDataSetParametros->Active()) IBDataSetParametros->Open();
  };
  // The handlers are wired last, after every control they use exists.
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TFormConfigSistema::~TFormConfigSistema() = default;

void TFormConfigSistema::montaEmpresa() {
  auto* v = new QVBoxLayout(TabSheetEmpresa);
  PageControl2 = CriaPaginas(this, QStringLiteral("PageControl2"));
  PageControl2->AbasNaLateral();  // fourteen pages: more than a row of tabs holds
  v->addWidget(PageControl2, 1);
  // Builds the company's tabs from PaginasEmpresa, each bound to PAREMP through ParEmp.
  MontaPaginas(this, *ParEmp, PageControl2, PaginasEmpresa());
  // Columns kept on hidden controls.
  ParEmp->Escreve({"ETIPAR_USA", "ETIMER_CB3"});
  // Only post, cancel and refresh: PAREMP rows are edited here, never inserted or deleted.
  DBNavigatorParEmp =
      CriaNavegador(this, QStringLiteral("DBNavigatorParEmp"), ParEmp->Source(), {nbPost, nbCancel, nbRefresh});
  v->addWidget(DBNavigatorParEmp);
  // Runs on every row change, including right after the table opens, so the troco check below is
  // applied as soon as the company tab is shown.
  IBDataSetParEmp->AfterScroll = [this](TDataSet* d) { IBDataSetParEmpAfterScroll(d); };
}

void TFormConfigSistema::montaFiliais() {
  auto* h = new QHBoxLayout(TabSheetFiliais);
  auto* esq = new QVBoxLayout;
  DBGridFiliais = CriaGradeDB(this, QStringLiteral("DBGridFiliais"), Filiais->Source(),
                              {{"CODIGO", "Código", 50}, {"NOMFAN", "Nome Fantasia", 160}});
  esq->addWidget(DBGridFiliais, 1);
  // The handler only acts on insert, bringing the first page and the code field forward.
  DBNavigatorFiliais = CriaNavegador(this, QStringLiteral("DBNavigatorFiliais"), Filiais->Source());
  DBNavigatorFiliais->OnClick = [this](TObject* s, TNavigateBtn b) { DBNavigatorFiliaisClick(s, b); };
  esq->addWidget(DBNavigatorFiliais);
  auto* linha = new QHBoxLayout;
  TLabel* rotulo = CriaLabel(this, QString(), QStringLiteral("Qtde de Etiquetas:"));
  // FormCreate fills in "1", so printing without typing a quantity prints one label.
  EditQtdeEtiq = CriaEdit(this, QStringLiteral("EditQtdeEtiq"), {.Largura = 4});
  BitBtnImprimirEtiqueta = CriaBitBtn(this, QStringLiteral("BitBtnImprimirEtiqueta"), QStringLiteral("Imprimir Etiquetas"),
                                      [this] { BitBtnImprimirEtiquetaClick(this); });
  linha->addWidget(rotulo);
  linha->addWidget(EditQtdeEtiq);
  linha->addWidget(BitBtnImprimirEtiqueta);
  esq->addLayout(linha);
  h->addLayout(esq);

  PageControl3 = CriaPaginas(this, QStringLiteral("PageControl3"));
  h->addWidget(PageControl3, 1);
  MontaPaginas(this, *Filiais, PageControl3, PaginasFilial());
  // Found by the object name given in PaginasFilial. It is null if that name changes, which
  // DBNavigatorFiliaisClick checks.
  EditFilCodigo = findChild<QWidget*>(QStringLiteral("EditFilCodigo"));
  Filiais->Escreve({});  // the columns without a control are left to the database
  // Created after MontaPaginas, so its "Fiscal" tab is the last in PageControl3. It shares the
  // branch dataset and the form's transaction.
  Fiscal = std::make_unique<TFiscalFilial>(this, IBDataSetFiliais, IBTransaction1,
                                           CriaPagina(this, PageControl3, QString(),
                                                      QStringLiteral("Fiscal")), PageControl3);
  // The fiscal page is refreshed on every change of branch row.
  IBDataSetFiliais->AfterScroll = [this](TDataSet*) { Fiscal->Mostra(); };
}

void TFormConfigSistema::montaUsuarios() {
  auto* h = new QHBoxLayout(TabSheetUsuarios);
  auto* esq = new QVBoxLayout;
  DBGridUsuarios = CriaGradeDB(this, QStringLiteral("DBGridUsuarios"), Usuarios->Source(),
                         {{"SIGLA", "Sigla", 50}, {"APELIDO", "Apelido", 100}, {"ACESSOK7", "K7", 30},
                          {"ACESSOK7RET", "K7Ret", 40}, {"FILIAL", "Filial", 40}});
  // A code has up to six capitals ("SUPERV"): whole in its column.
  DBGridUsuarios->Columns()->Items(0)->SetWidth(DBGridUsuarios->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM")) + 12);
  LarguraDasColunas(DBGridUsuarios);
  esq->addWidget(DBGridUsuarios, 1);
  DBNavigatorUsuarios = CriaNavegador(this, QStringLiteral("DBNavigatorUsuarios"), Usuarios->Source());
  DBNavigatorUsuarios->OnClick = [this](TObject* s, TNavigateBtn b) { DBNavigatorUsuariosClick(s, b); };
  esq->addWidget(DBNavigatorUsuarios);
  // Copies the selected user's row under a reserved code; see BitBtn1Click.
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Criar Cópia"), [this] { BitBtn1Click(this); });
  esq->addWidget(BitBtn1);
  h->addLayout(esq);

  auto* dir = new QVBoxLayout;
  LayoutCampos campos(this);
  // The SIGLA row gets the object name EditUsuSigla so the navigator handler can focus it.
  Usuarios->Campos(campos, {{"SIGLA", "Sigla:", T::Maiusculas, {}, 8, "EditUsuSigla"}, {"APELIDO", "Apelido:"},
                            {"NOME", "Nome Completo:"}, {"FUNCAO", "Função:"}, {"DATNAS", "Data Nasc.:", T::Data},
                            {"VENDEDORES", "Ac. Vendedores:", T::Maiusculas}, {"EMPRESA", "Acesso Empr. Nr:", T::Numero},
                            {"FILIAL", "Acesso Filial Nr:", T::Numero}});
  EditUsuSigla = findChild<QWidget*>(QStringLiteral("EditUsuSigla"));
  // Not bound to a column: at most six characters, upper case, shown masked. EditSenhaChange is
  // what copies it into SENHA.
  EditSenha = CriaEdit(this, QStringLiteral("EditSenha"), {.Largura = 8, .Maximo = 6, .Maiusculas = true});
  EditSenha->SetPasswordChar(QLatin1Char('*'));
  campos.Linha(QStringLiteral("Senha:"), EditSenha);
  // Written by the code, not by a control: the password and the right the
  // point-of-sale box clears.
  Usuarios->Escreve({"SENHA", "ACECANCVEN"});
  EditSenha->OnChange = [this](TObject* s) { EditSenhaChange(s); };
  dir->addLayout(campos.Layout());

  // Both boxes are bound to their columns; the returned QWidget is cast to QCheckBox to reach the
  // clicked signal.
  CheckBoxAcessoK7 = Usuarios->Controle({"ACESSOK7", "Acesso ao Módulo de Frente de Caixa", T::Check, {}, 0, "CheckBoxAcessoK7"});
  CheckBoxAcessoK7Ret = Usuarios->Controle({"ACESSOK7RET", "Acesso ao Módulo de Retaguarda", T::Check, {}, 0, "CheckBoxAcessoK7Ret"});
  // Only the user's click clears rights; the box following the row does not.
  QObject::connect(qobject_cast<QCheckBox*>(CheckBoxAcessoK7),
                   &QCheckBox::clicked, [this] { CheckBoxAcessoK7Click(this); });
  QObject::connect(qobject_cast<QCheckBox*>(CheckBoxAcessoK7Ret),
                   &QCheckBox::clicked, [this] { CheckBoxAcessoK7RetClick(this); });
  PageControlAcesso = CriaPaginas(this, QStringLiteral("PageControlAcesso"));
  TabSheetAcessoK7 = CriaPagina(this, PageControlAcesso, QStringLiteral("TabSheetAcessoK7"),
                                QStringLiteral("Frente de Caixa"));
  TabSheetAcessoK7Ret = CriaPagina(this, PageControlAcesso, QStringLiteral("TabSheetAcessoK7Ret"),
                                   QStringLiteral("Retaguarda"));
  // Builds one bound check box per right, named "CheckBox" + page title + column with spaces
  // removed. Page "Principal" and column ACEFC_VENDAS give "CheckBoxPrincipalACEFC_VENDAS".
  auto direitos = [this](QWidget* onde, const PaginaDireitos& p) {
    LayoutCampos l(this);
    for (const DireitoUsuario& d : p.direitos) {
      QWidget* c = Usuarios->Controle({d.coluna, d.texto, T::Check, {}, 0,
                                       QStringLiteral("CheckBox%1%2").arg(p.titulo, d.coluna).remove(QLatin1Char(' '))});
      l.Linha(QString(), c);
    }
    // The lists of rights are longer than the window: they scroll.
    auto* area = new QScrollArea(onde);
    auto* corpo = new QWidget;
    auto* v = new QVBoxLayout(corpo);
    v->addLayout(l.Layout());
    v->addStretch();
    area->setWidget(corpo);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    (new QVBoxLayout(onde))->addWidget(area);
  };
  // The point-of-sale pages get a page control of their own inside the "Frente de Caixa" tab, one
  // tab per page of DireitosFrenteCaixa.
  auto* pcK7 = CriaPaginas(this, QStringLiteral("PageControlAcessoFC"));
  for (const PaginaDireitos& p : DireitosFrenteCaixa()) direitos(CriaPagina(this, pcK7, QString(), p.titulo), p);
  (new QVBoxLayout(TabSheetAcessoK7))->addWidget(pcK7);
  // The back-office rights fill the "Retaguarda" tab directly, and the shared rights get a third
  // tab of PageControlAcesso.
  direitos(TabSheetAcessoK7Ret, DireitosRetaguarda());
  direitos(CriaPagina(this, PageControlAcesso, QString(), DireitosCompartilhados().titulo), DireitosCompartilhados());
  dir->addWidget(CheckBoxAcessoK7);
  dir->addWidget(CheckBoxAcessoK7Ret);
  dir->addWidget(PageControlAcesso, 1);
  h->addLayout(dir, 1);
  // A row change clears the password edit, records the stored password and enables the rights tabs
  // by the access flags.
  IBDataSetUsuarios->AfterScroll = [this](TDataSet* d) { IBDataSetUsuariosAfterScroll(d); };
  // A cancel discards what was typed, so the edit is emptied to match the row again.
  IBDataSetUsuarios->AfterCancel = [this](TDataSet*) { LimpaSenha(); };
  // After a save the saved SENHA becomes the value EditSenhaChange restores when the edit is
  // emptied.
  Usuarios->AposGravar = [this](TDataSet* d) {
    LimpaSenha();
    senhaGravada_ = d->FieldByName(QStringLiteral("SENHA"))->AsString();
  };
  // A new user stays locked until the supervisor types its password.
  IBDataSetUsuarios->OnNewRecord = [](TDataSet* d) {
    // SenhaContaBloqueada is written into SENHA on every new row, so it is never blank.
    d->FieldByName(QStringLiteral("SENHA"))->SetAsString(SenhaContaBloqueada());
  };
}

void TFormConfigSistema::montaEstacoes() {
  auto* h = new QHBoxLayout(TabSheetEstacoes);
  auto* esq = new QVBoxLayout;
  DBGridEstacoes = CriaGradeDB(this, QStringLiteral("DBGridEstacoes"), Estacoes->Source(),
                         {{"FILIAL", "Filial", 40}, {"CODIGO", "Estação", 50}, {"NOME", "Nome", 140}});
  esq->addWidget(DBGridEstacoes, 1);
  DBNavigatorEstacoes = CriaNavegador(this, QStringLiteral("DBNavigatorEstacoes"), Estacoes->Source());
  // Any button except edit moves to the first page and the FILIAL field.
  DBNavigatorEstacoes->OnClick = [this](TObject* s, TNavigateBtn b) { DBNavigatorEstacoesClick(s, b); };
  esq->addWidget(DBNavigatorEstacoes);
  h->addLayout(esq);
  PageControlEst = CriaPaginas(this, QStringLiteral("PageControlEst"));
  h->addWidget(PageControlEst, 1);
  // Builds the station tabs from PaginasEstacao, each bound to ESTACOES.
  MontaPaginas(this, *Estacoes, PageControlEst, PaginasEstacao());
  // Hidden on the fiscal page; written so that a new row keeps its default.
  Estacoes->Escreve({"BLOCO_X", "MODTEF"});
  EditEstFilial = findChild<QWidget*>(QStringLiteral("EditEstFilial"));
  // New rows get the defaults set in IBDataSetEstacoesNewRecord.
  IBDataSetEstacoes->OnNewRecord = [this](TDataSet* d) { IBDataSetEstacoesNewRecord(d); };
}

void TFormConfigSistema::montaParametros() {
  // Built by hand: a select ordered by CHAVE, an update that matches the old key, and a single-row
  // refresh. No insert or delete statement is given.
  IBDataSetParametros = new TIBDataSet(this);
  IBDataSetParametros->Name = QStringLiteral("IBDataSetParametros");
  if (DataModule1) IBDataSetParametros->SetDatabase(DataModule1->IBDatabase1);
  IBDataSetParametros->SetTransaction(IBTransaction1);
  IBDataSetParametros->SelectSQL()->Add(QStringLiteral("select * from PARAMETROS order by CHAVE"));
  IBDataSetParametros->ModifySQL()->Add(QStringLiteral(
      "update PARAMETROS set CHAVE = :CHAVE, ULTALT = :ULTALT, DIGALT = :DIGALT, CONTEUDO = :CONTEUDO, OBS = :OBS "
      "where CHAVE = :OLD_CHAVE"));
  IBDataSetParametros->RefreshSQL()->Add(QStringLiteral("select * from PARAMETROS where CHAVE = :CHAVE"));
  // Filtering goes through IBDataSetParametrosFilterRecord, which reads EditChaveParam.
  IBDataSetParametros->SetFiltered(true);
  IBDataSetParametros->OnFilterRecord = [this](TDataSet* d, bool& a) { IBDataSetParametrosFilterRecord(d, a); };
  // Abort cancels every insert or append, so no PARAMETROS row can be created from this grid.
  IBDataSetParametros->BeforeInsert = [](TDataSet*) { Abort(); };
  // Entering edit stamps the date and the user, before anything is typed.
  IBDataSetParametros->AfterEdit = [this](TDataSet* d) { IBDataSetParametrosAfterEdit(d); };
  // The post is uppercased where needed and refused without supervisor authorization; see
  // IBDataSetParametrosBeforePost.
  IBDataSetParametros->BeforePost = [this](TDataSet* d) { IBDataSetParametrosBeforePost(d); };
  // Each accepted post is committed at once, keeping the transaction and the datasets open.
  IBDataSetParametros->AfterPost = [this](TDataSet*) { IBTransaction1->CommitRetaining(); };
  DataSourceParametros = CriaFonte(this, QStringLiteral("DataSourceParametros"), IBDataSetParametros);

  auto* v = new QVBoxLayout(TabSheet27);
  LayoutCampos filtro(this);
  // Typed in upper case, which matches the upper-case keys under the case-sensitive filter.
  EditChaveParam = CriaEdit(this, QStringLiteral("EditChaveParam"), {.Maiusculas = true});
  EditChaveParam->OnChange = [this](TObject* s) { EditChaveParamChange(s); };
  filtro.Linha(QStringLiteral("Filtro Chave:"), EditChaveParam);
  v->addLayout(filtro.Layout());
  // The contents are typed in the grid.
  DBGridParametros = CriaGradeDB(this, QStringLiteral("DBGridParametros"), DataSourceParametros,
                                 {{"CHAVE", "Chave", 250}, {"CONTEUDO", "Conteúdo", 300}},
                                 {dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs});
  DBGridParametros->SetReadOnly(false);
  // The key column is locked, so only CONTEUDO can be typed in the grid.
  DBGridParametros->Columns()->Items(0)->ReadOnly = true;
  // Asked of the current row: its OBS decides through ParametroNumerico whether the content is
  // typed as a figure.
  DBGridParametros->Columns()->Items(1)->Figuras = [this] {
    return ParametroNumerico(IBDataSetParametros->FieldByName(QStringLiteral("OBS"))->AsString());
  };
  v->addWidget(DBGridParametros, 1);
  LayoutCampos campos(this);
  // Read-only edits showing the current row's OBS, DIGALT and ULTALT.
  auto somenteLeitura = [this](const char* nome, const char* campo, int largura) {
    return CriaEditDB(this, QLatin1String(nome), DataSourceParametros, QLatin1String(campo),
                      {.Largura = largura, .SomenteLeitura = true});
  };
  campos.Linha(QStringLiteral("Observações:"), somenteLeitura("DBEditParObs", "OBS", 50))
      .Linha(QStringLiteral("Alterado por:"), {somenteLeitura("DBEditParDigalt", "DIGALT", 8)})
      .Linha(QStringLiteral("em:"), somenteLeitura("DBEditParUltalt", "ULTALT", 10));
  v->addLayout(campos.Layout());
  DBNavigatorParametros =
      CriaNavegador(this, QStringLiteral("DBNavigatorParametros"), DataSourceParametros, {nbPost, nbCancel, nbRefresh});
  v->addWidget(DBNavigatorParametros);
}

// ---- Handlers ----

void TFormConfigSistema::FormCreate(TObject* Sender) {
  // FormBaseCreate runs first. Every page control, the nested ones included, is then put on its
  // first page.
  FormBaseCreate(Sender);
  EditQtdeEtiq->SetText(QStringLiteral("1"));
  for (TPageControl* pc : findChildren<TPageControl*>()) pc->SetActivePageIndex(0);
  // Opened directly because the company tab is the one on show when the form opens.
  ParEmp->Abre();
}

void TFormConfigSistema::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  // Escape closes the window only once the question is confirmed.
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormConfigSistema::FormClose(TObject*, TCloseAction& Action) {
  // The data module's parameter query is reopened only if it was open, so readers of it see the
  // values saved here; a closed query stays closed.
  if (DataModule1 && DataModule1->IBQueryParametros->Active()) {
    DataModule1->IBQueryParametros->Close();
    DataModule1->IBQueryParametros->Open();
  }
  // caFree frees the form when it closes.
  Action = caFree;
}

void TFormConfigSistema::IBDataSetParEmpAfterScroll(TDataSet* DataSet) {
  // An empty PAREMP has no row to adjust.
  if (DataSet->IsEmpty()) return;
  // Any value other than "N" is rewritten as "S" and posted. An empty value becomes "S", "N" is
  // left alone, and a row already holding "S" is edited and posted again.
  if (DataSet->FieldByName(QStringLiteral("ATUAL_TROCO_CAIXA"))->AsString() != QStringLiteral("N")) {
    DataSet->Edit();
    DataSet->FieldByName(QStringLiteral("ATUAL_TROCO_CAIXA"))->SetAsString(QStringLiteral("S"));
    DataSet->Post();
  }
}

// The stored password is never shown: the edit starts empty on every row
// and only what is typed into it is written.
void TFormConfigSistema::LimpaSenha() {
  // Blocks signals so Clear does not fire EditSenhaChange, which would put the row into edit.
  const QSignalBlocker bloqueio(EditSenha);
  EditSenha->Clear();
}

void TFormConfigSistema::IBDataSetUsuariosAfterScroll(TDataSet* DataSet) {
  LimpaSenha();
  // Kept so an emptied edit can restore the stored password instead of writing a blank one.
  senhaGravada_ = DataSet->FieldByName(QStringLiteral("SENHA"))->AsString();
  // A rights tab is enabled only when its access column is exactly "S".
  TabSheetAcessoK7->setEnabled(DataSet->FieldByName(QStringLiteral("ACESSOK7"))->AsString() == QStringLiteral("S"));
  TabSheetAcessoK7Ret->setEnabled(DataSet->FieldByName(QStringLiteral("ACESSOK7RET"))->AsString() == QStringLiteral("S"));
}

void TFormConfigSistema::EditSenhaChange(TObject*) {
  // signalsBlocked is true while LimpaSenha clears the edit, so that clearing writes nothing.
  if (!IBDataSetUsuarios->Active() || EditSenha->signalsBlocked()) return;
  // Browse is switched to edit. Insert and edit states are kept as they are.
  if (IBDataSetUsuarios->State() == TDataSetState::dsBrowse) IBDataSetUsuarios->Edit();
  // An emptied edit gives nothing: the row keeps what it had (a new row, its
  // lock), never a blank password anyone could claim at the login.
  QString senha = EditSenha->Text();
  // Whitespace-only input counts as empty: "   " on a stored row restores senhaGravada_. A
  // non-empty entry is written as typed, untrimmed.
  if (Trim(senha).isEmpty())
    senha = IBDataSetUsuarios->State() == TDataSetState::dsInsert ? SenhaContaBloqueada() : senhaGravada_;
  IBDataSetUsuarios->FieldByName(QStringLiteral("SENHA"))->SetAsString(senha);
}

namespace {
void ApagaDireitos(TDataSet* ds, std::initializer_list<const char*> colunas) {
  // Edit is entered only from browse; in insert or edit the fields are set directly.
  if (ds->State() == TDataSetState::dsBrowse) ds->Edit();
  // Each listed column is set to "N".
  for (const char* c : colunas) ds->FieldByName(c)->SetAsString(QStringLiteral("N"));
}
}  // namespace

void TFormConfigSistema::CheckBoxAcessoK7Click(TObject*) {
  if (!IBDataSetUsuarios->Active()) return;
  const bool marcado = qobject_cast<QCheckBox*>(CheckBoxAcessoK7)->isChecked();
  TabSheetAcessoK7->setEnabled(marcado);
  // Unchecking clears ACESAICXANT and ACECANCVEN only. The other point-of-sale rights keep their
  // values, behind a disabled tab.
  if (!marcado) ApagaDireitos(IBDataSetUsuarios, {"ACESAICXANT", "ACECANCVEN"});
}

void TFormConfigSistema::CheckBoxAcessoK7RetClick(TObject*) {
  if (!IBDataSetUsuarios->Active()) return;
  const bool marcado = qobject_cast<QCheckBox*>(CheckBoxAcessoK7Ret)->isChecked();
  TabSheetAcessoK7Ret->setEnabled(marcado);
  // Unchecking clears ACECONFSIS only.
  if (!marcado) ApagaDireitos(IBDataSetUsuarios, {"ACECONFSIS"});
}

void TFormConfigSistema::DBNavigatorFiliaisClick(TObject*, TNavigateBtn Button) {
  if (Button != nbInsert) return;
  PageControl3->SetActivePageIndex(0);
  if (EditFilCodigo) EditFilCodigo->setFocus();
}

void TFormConfigSistema::DBNavigatorUsuariosClick(TObject*, TNavigateBtn) {
  // Any navigator button moves the focus to the code field, when the table is open and the field
  // was found.
  if (IBDataSetUsuarios->Active() && EditUsuSigla) EditUsuSigla->setFocus();
}

// "✎" edits the station where the user is reading it: only the other
// buttons bring the first page and its first field.
void TFormConfigSistema::DBNavigatorEstacoesClick(TObject*, TNavigateBtn Button) {
  if (Button == nbEdit) return;
  PageControlEst->SetActivePageIndex(0);
  if (EditEstFilial) EditEstFilial->setFocus();
}

void TFormConfigSistema::IBDataSetEstacoesNewRecord(TDataSet* DataSet) {
  // New stations start with BLOCO_X, EMITE_NF, PER_VENDAS and PER_RECEB set to "N", and with the
  // customer status shown.
  for (const char* c : {"BLOCO_X", "EMITE_NF", "PER_VENDAS", "PER_RECEB"}) DataSet->FieldByName(c)->SetAsString(QStringLiteral("N"));
  DataSet->FieldByName(QStringLiteral("MOSTRA_STATUS_CLIENTE"))->SetAsString(QStringLiteral("S"));
}

void TFormConfigSistema::IBDataSetParametrosAfterEdit(TDataSet* DataSet) {
  // The system date from FormBib is stored as a date, not the clock's date, together with the
  // logged-in user's code.
  DataSet->FieldByName(QStringLiteral("ULTALT"))->SetAsDate(StrToDate(FormBib->DataSistema));
  DataSet->FieldByName(QStringLiteral("DIGALT"))->SetAsString(FormBib->Sigla);
}

namespace {
// A parameter naming a folder or file ("PATH DO FIREBIRD"). Windows-style
// values resolve whatever their case (the path mapping finds the spelling on
// disk), but a local path such as "/opt/firebird" would not: these keep the
// case they were typed in.
bool ParametroDeCaminho(const QString& chave) {
  // Case-sensitive after trimming: "PATH DO FIREBIRD" and "ARQUIVO_LOG" match, but a lower-case
  // "path" would not and would be uppercased.
  const QString c = chave.trimmed();
  return c.startsWith(QStringLiteral("PATH")) || c.contains(QStringLiteral("CAMINHO")) ||
         c.contains(QStringLiteral("PASTA")) || c.contains(QStringLiteral("ARQUIVO"));
}
}  // namespace

void TFormConfigSistema::IBDataSetParametrosBeforePost(TDataSet* DataSet) {
  TField* conteudo = DataSet->FieldByName(QStringLiteral("CONTEUDO"));
  // Every other content is uppercased before the authorization, so the text the supervisor sees is
  // the one saved.
  if (!ParametroDeCaminho(DataSet->FieldByName(QStringLiteral("CHAVE"))->AsString()))
    conteudo->SetAsString(conteudo->AsString().toUpper());
  // The text to be authorized, e.g. key "DIAS" with content "30" gives "Alt. Parâmetro DIAS para
  // 30".
  const QString operacao = QStringLiteral("Alt. Parâmetro ") + DataSet->FieldByName(QStringLiteral("CHAVE"))->AsString().trimmed() +
                           QStringLiteral(" para ") + conteudo->AsString().trimmed();
  if (!AutorizacaoSupervisor(operacao)) {
    Mensagem(QStringLiteral("Operação Bloqueada!"), 16);
    // Abort stops the post and leaves the row in edit with the typed content.
    Abort();
  }
}

void TFormConfigSistema::IBDataSetParametrosFilterRecord(TDataSet* DataSet, bool& Accept) {
  const QString filtro = EditChaveParam->Text().trimmed();
  // An empty filter accepts every row. Otherwise the key must contain the text, case-sensitively.
  Accept = filtro.isEmpty() || DataSet->FieldByName(QStringLiteral("CHAVE"))->AsString().contains(filtro);
}

void TFormConfigSistema::EditChaveParamChange(TObject*) {
  // Each change refreshes the open dataset, whose rows pass through
  // IBDataSetParametrosFilterRecord with the new text.
  if (IBDataSetParametros->Active()) IBDataSetParametros->Refresh();
}

void TFormConfigSistema::BitBtnImprimirEtiquetaClick(TObject*) {
  // Needs an open branch table and a current row with a code.
  if (!IBDataSetFiliais->Active() || IBDataSetFiliais->FieldByName(QStringLiteral("CODIGO"))->AsString().isEmpty()) {
    Mensagem(QStringLiteral("Primeiro selecione uma filial!"), 48);
    return;
  }
  // Reads the branch's current row at print time.
  auto campo = [this](const char* c) { return IBDataSetFiliais->FieldByName(c)->AsString(); };
  ExecutaBotao(BitBtnImprimirEtiqueta, [&] {
    // The limit is read from the edit on every pass. "3" prints three address labels, with nothing
    // for the second and eighth arguments.
    for (int i = 1; i <= StrToInt(EditQtdeEtiq->Text()); ++i) {
      ServicoEtiquetas().ImprimeEtiquetaEndereco(campo("NOMFAN"), campo("ENDER"), campo("BAIRRO"), QString(), campo("CEP"),
                                                campo("CIDADE"), campo("ESTADO"), QString());
      // A 200 ms pause between labels.
      QThread::msleep(200);
    }
  });
}

namespace {
// The codes a copy of a user may take, in order: ".COPIA", then ".COPI2" to
// ".COPI9" (a user's code holds six characters).
QStringList CodigosDeCopia() {
  // Nine codes, each six characters: ".COPIA", then ".COPI2" to ".COPI9".
  QStringList r{QStringLiteral(".COPIA")};
  for (int i = 2; i <= 9; ++i) r << QStringLiteral(".COPI%1").arg(i);
  return r;
}
}  // namespace

void TFormConfigSistema::BitBtn1Click(TObject*) {
  // The copy takes every column of the stored row, whatever the table holds.
  QStringList colunas;
  // The column list comes from the open dataset's fields, so any column it selects is copied.
  for (int i = 0; i < IBDataSetUsuarios->FieldCount(); ++i) colunas << IBDataSetUsuarios->Fields(i)->FieldName();
  // The copy starts locked: it logs in once the supervisor types its password.
  colunas.removeAll(QStringLiteral("SIGLA"));
  colunas.removeAll(QStringLiteral("SENHA"));
  const QString original = IBDataSetUsuarios->FieldByName(QStringLiteral("SIGLA"))->AsString();
  // With APELIDO and NOME left, the statement becomes "insert into usuarios (SIGLA, SENHA,
  // APELIDO, NOME) select :COPIA, :SENHA, APELIDO, NOME from usuarios where sigla = :SIGLA".
  TSql copia{QStringLiteral("insert into usuarios (SIGLA, SENHA, %1) select :COPIA, :SENHA, %1 from usuarios where sigla = :SIGLA")
                 .arg(colunas.join(QStringLiteral(", ")))};
  // The password and the source code are bound once; only COPIA changes from one try to the next.
  copia.Param(QStringLiteral("SENHA"), SenhaContaBloqueada()).Param(QStringLiteral("SIGLA"), original);
  // The first code no user has: one taken meanwhile by another station is passed over too.
  for (const QString& sigla : CodigosDeCopia()) {
    copia.Param(QStringLiteral("COPIA"), sigla);
    // The insert runs in the form's transaction, so nothing is visible to other stations until the
    // CommitRetaining below.
    TConsulta insere(IBDataSetUsuarios->Database(), copia, IBTransaction1);
    try {
      insere.Executa();
    } catch (const EIBError& e) {
      // A duplicate key means the code is taken, so the next code is tried. Any other database
      // error propagates.
      if (ChaveJaExiste(e.IBErrorCode)) continue;
      throw;
    }
    const int copiados = insere.Sql()->RowsAffected();
    // Zero rows means the select found no source row.
    if (copiados == 0) {
      Mensagem(QStringLiteral("O usuário '%1' não existe mais: outra estação o excluiu. Nenhuma cópia foi criada.")
                   .arg(original.trimmed()), 48);
    } else {
      IBTransaction1->CommitRetaining();
      Mensagem(QStringLiteral("Criado usuário idêntico, com a sigla '%1'!").arg(sigla), 64);
    }
    // The dataset is reopened so the grid shows the copy. The method returns after the first try
    // that did not hit a duplicate, whatever the row count.
    IBDataSetUsuarios->Close();
    IBDataSetUsuarios->Open();
    return;
  }
  // Reached only when all nine codes gave a duplicate key.
  Mensagem(QStringLiteral("Já existem cópias de usuário com as siglas '.COPIA' a '.COPI9': renomeie ou exclua uma "
                          "delas antes de criar outra cópia."), 48);
}
