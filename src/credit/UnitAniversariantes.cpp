/*
 * Lists the birthdays in a date range and produces outputs from the list. Filtro reads the
 * emission tab into a TFiltroAniversariantes, SqlAniversariantes turns it into SQL with bound
 * values, and IBQueryTrab feeds the grid. Each row is either a customer (TIPOCONJ 'A') or a spouse
 * ('B'). The report, letters, labels, e-mail file and SMS page all walk the rows through
 * ParaCadaLinha, which honours the rows picked with Ctrl+click when CheckBox3 is on. The outputs
 * stay disabled until a list is open. The configuration tab edits the letter and sender templates
 * held in PAREMP through ParEmp.
 */
#include "credit/UnitAniversariantes.h"
#include "credit/ArquivoClientes.h"
#include "credit/CartasModelo.h"
#include "credit/EtiquetasEndereco.h"
#include "credit/PaginaSms.h"
#include "frames/FormRelatorio.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/Exportacao.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Encodes the month and day as one comparable number, ignoring the year. For example, 20 December
// gives 1220 and 5 January gives 105, so numeric order matches calendar order within a year.
int DiaDoAno(const QDate& d) { return d.month() * 100 + d.day(); }

// Read-only edits showing columns of the current row.
LayoutCampos* Detalhes(TComponent* dono, TDataSource* fonte,
                       std::initializer_list<std::pair<const char*, const char*>> campos) {
  // Each (label, column) pair becomes one line holding a read-only DB edit named "DBEdit" plus the
  // column, bound to fonte. An empty label gives a line without a caption, as with the OBS2 to
  // OBS6 columns.
  auto* l = new LayoutCampos(dono);
  for (auto [rotulo, campo] : campos) {
    l->Linha(QString::fromUtf8(rotulo), CriaEditDB(dono, QStringLiteral("DBEdit") + QLatin1String(campo), fonte,
                                                   QLatin1String(campo), {.SomenteLeitura = true}));
  }
  return l;
}

// Walks the list with the grid's controls held, then puts the cursor back
// on the first row.
class PercursoLista {
public:
  // Disabling the controls stops the grid from following every Next. The destructor returns to the
  // first row before re-enabling, and because it runs at scope exit, the cursor is restored even
  // when the walk is left by an exception.
  explicit PercursoLista(TDataSet* dados) : dados_(dados) { dados_->DisableControls(); }
  ~PercursoLista() {
    dados_->First();
    dados_->EnableControls();
  }

private:
  TDataSet* dados_;
};

// Hands the list's mouse clicks to the form before the grid moves its cursor.
class CliquesLista : public QObject {
public:
  // Parented to the grid, so it is deleted with the grid. The filter sits on the viewport, because
  // mouse events over the cells are delivered there.
  CliquesLista(QAbstractItemView* grade, std::function<void(int, bool)> clique, std::function<void()> solta)
      : QObject(grade), grade_(grade), clique_(std::move(clique)), solta_(std::move(solta)) {
    grade->viewport()->installEventFilter(this);
  }
  // A press reports the row under the pointer, with the Ctrl state, and only for the left button
  // over a real row (a row of -1 is empty space). A release calls solta after the grid's own
  // handling, so the form can overwrite the selection the grid made. Returning false lets the grid
  // still process every event.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(e);
      const int linha = grade_->indexAt(m->position().toPoint()).row();
      if (m->button() == Qt::LeftButton && linha >= 0) clique_(linha, m->modifiers() & Qt::ControlModifier);
    } else if (e->type() == QEvent::MouseButtonRelease) {
      solta_();
    }
    return false;
  }

private:
  QAbstractItemView* grade_;
  std::function<void(int, bool)> clique_;
  std::function<void()> solta_;
};

}  // namespace

// ---------------------------------------------------------------------------

TSql SqlAniversariantes(const TFiltroAniversariantes& f) {
  // The range crosses the new year when the start encodes higher than the end. For example, 20
  // December to 10 January gives 1220 > 110, so the condition becomes dm_ani >= 1220 or dm_ani <=
  // 110 instead of an empty BETWEEN. DM_ANI is compared with DiaDoAno values, so it must hold the
  // same month*100+day form.
  const bool viraAno = !f.Todos && DiaDoAno(f.Inicio) > DiaDoAno(f.Fim);
  // The left join keeps birthday rows without a matching customer, with CL columns NULL. The
  // filters below on CL columns drop those rows whenever they are set. NOMEX > ' ' skips rows
  // whose name is NULL or blank.
  TSql s{QStringLiteral("select ani.*, cl.*\nfrom aniversariantes ani\nleft join clientes cl on cl.codigo = ani.codcli\n"
                        "where ani.nomex > ' '")};
  if (!f.Todos) {
    s << (viraAno ? QStringLiteral("and (ani.dm_ani >= :INICIO or ani.dm_ani <= :FIM)")
                  : QStringLiteral("and ani.dm_ani between :INICIO and :FIM"));
    s.Param("INICIO", DiaDoAno(f.Inicio)).Param("FIM", DiaDoAno(f.Fim));
  }
  // With Conjuges off, only the customers' own rows ('A') remain and the spouse rows are left out.
  if (!f.Conjuges) s << QStringLiteral("and ani.tipoconj = 'A'");
  // Keeps customers with a valid sale strictly after today minus N days. With N = 180, a sale
  // exactly 180 days old no longer counts.
  if (f.DiasCompra)
    s.Linha(QStringLiteral("and exists (select 1 from vendas ve where ve.codcli = cl.codigo "
                           "and ve.situac is null and ve.data > current_date - cast(:DIAS_COMPRA as integer))"),
            QStringLiteral("DIAS_COMPRA"), *f.DiasCompra);
  if (!f.Nome.isEmpty())
    s.Linha(QStringLiteral("and upper(cl.nome) like upper(cast(:NOME as varchar(120))) escape '\\'"), QStringLiteral("NOME"),
            PadraoContem(f.Nome));
  // Drops a customer who has a valid sale with an open balance overdue by more than N days, but
  // only while some valid sale of theirs still has QTDPARQ below QTDPAR. With N = 30, an
  // installment due 31 days ago with a balance excludes the customer, and one due 30 days ago
  // doesn't. Code 1 is never dropped by this test.
  if (f.DiasAtraso)
    s.Linha(QStringLiteral(
                "and not exists (\n"
                "  select 1 from vendas v3 join parcvend pv3 on pv3.nrseq = v3.nrseq\n"
                "  where cl.codigo > 1 and v3.codcli = cl.codigo and v3.situac is null and pv3.saldop > 0\n"
                "  and current_date - pv3.datven > cast(:DIAS_ATRASO as integer)\n"
                "  and exists (select 1 from vendas v2 where v2.codcli = cl.codigo and v2.qtdparq < v2.qtdpar "
                "and v2.situac is null)\n)"),
            QStringLiteral("DIAS_ATRASO"), *f.DiasAtraso);
  // There is no COALESCE here, so a customer with a NULL LOJCAD never matches a chosen branch.
  if (f.Filial) s.Linha(QStringLiteral("and cl.lojcad = :FILIAL"), QStringLiteral("FILIAL"), *f.Filial);
  s.Filiais(QStringLiteral("cl.lojcad"), f.FiliaisGrupo);
  // By name, the customer row ('A') comes before the spouse row ('B') under the same name and
  // code. The wrapped-range ordering below reuses the INICIO parameter already bound above.
  if (f.PorNome) return s << QStringLiteral("order by ani.nomex, ani.codcli, ani.tipoconj");
  // Over the new year the December birthdays come first.
  return s << (viraAno ? QStringLiteral("order by iif(ani.dm_ani >= :INICIO, 0, 1), ani.dm_ani, ani.nomex, ani.codcli")
                       : QStringLiteral("order by ani.dm_ani, ani.nomex, ani.codcli"));
}

// Looks columns up by name on each call, unlike TLeitorCliente. Every text is trimmed, and a NULL
// date becomes an invalid QDate, which DataCurta prints as empty. Only the fields the outputs use
// are filled, and LOC_CORREIO is kept as the column's trimmed text.
TAniversariante LeAniversariante(TDataSet* d) {
  auto t = [d](const char* c) { return d->FieldByName(QLatin1String(c))->AsString().trimmed(); };
  auto data = [d](const char* c) {
    TField* f = d->FieldByName(QLatin1String(c));
    return f->IsNull() ? QDate() : f->AsDate();
  };
  TAniversariante a;
  TClienteSelecionado& c = a.Cliente;
  c.Codigo = d->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
  c.Nome = t("NOME"), c.Fones = t("FONES"), c.Celular = t("CELULAR"), c.FonTrab = t("FONTRAB");
  c.DatNas = data("DATNAS");
  c.Ender = t("ENDER"), c.Bairro = t("BAIRRO"), c.Cidade = t("CIDADE"), c.Estado = t("ESTADO"), c.Cep = t("CEP");
  c.PontoRef = t("PONTOREF");
  c.EndTrab = t("ENDTRAB"), c.BaiTrab = t("BAITRAB"), c.CidTrab = t("CIDTRAB"), c.EstTrab = t("ESTTRAB");
  c.CepTrab = t("CEPTRAB");
  c.LocCorreio = t("LOC_CORREIO"), c.Email = t("EMAIL");
  a.NomeX = t("NOMEX");
  a.TipoConj = t("TIPOCONJ");
  a.DatNasX = data("DATNASX");
  a.FonTrabCj = t("FONTRAB_CJ");
  return a;
}

// ---------------------------------------------------------------------------

TFormAniversariantes::TFormAniversariantes(TComponent* Owner) : TFormBase(Owner) {
  // Builds both tabs now. Opening data, setting defaults and disabling the outputs wait for
  // FormCreate, which runs through OnCreate.
  Name = QStringLiteral("FormAniversariantes");
  SetText(QStringLiteral("Clientes Aniversariantes"));
  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  TabSheetEmissao = CriaPagina(this, PageControl1, QStringLiteral("TabSheetEmissao"), QStringLiteral("Emissão"));
  TabSheetConfiguracao = CriaPagina(this, PageControl1, QStringLiteral("TabSheetConfiguracao"),
                                    QStringLiteral("Configuração"));
  (new QVBoxLayout(this))->addWidget(PageControl1);
  MontaEmissao();
  MontaConfiguracao();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TFormAniversariantes::~TFormAniversariantes() = default;

void TFormAniversariantes::MontaEmissao() {
  EditDatIni = CriaData(this, QStringLiteral("EditDatIni"));
  EditDatFim = CriaData(this, QStringLiteral("EditDatFim"));
  // The report prints these fields' text in its header, so editing a date disables it until
  // Atualizar Relação reopens the list with the new dates.
  EditDatIni->OnEnter = [this](TObject*) { BitBtn2->SetEnabled(false); };
  EditDatFim->OnEnter = [this](TObject*) { BitBtn2->SetEnabled(false); };
  EditFilial = CriaNumero(this, QStringLiteral("EditFilial"), {.Largura = 5, .ZeroVazio = true});
  ComboBox1 = CriaLista(this, QStringLiteral("ComboBox1"),
      {QStringLiteral("Por Data de Aniversário"),
       QStringLiteral("Por Nome do Cliente ou Cônjuge")});
  EditNome = CriaEdit(this, QStringLiteral("EditNome"), {.Maximo = 40});
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"), QStringLiteral("Incluir Cônjuges"));
  CheckBox2 = CriaCaixaMarcar(this, QStringLiteral("CheckBox2"),
                              QStringLiteral("Somente clientes com compra nos últimos "));
  EditDias = CriaNumero(this, QStringLiteral("EditDias"), {.Largura = 5, .ZeroVazio = true});
  EditDias->SetText(QStringLiteral("180"));
  CheckBox3 = CriaCaixaMarcar(this, QStringLiteral("CheckBox3"),
                    QStringLiteral("Gerar/imprimir apenas selecionados - Use CTRL+Mouse para selecionar"));
  CheckBox3->OnClick = [this](TObject* s) { CheckBox3Click(s); };
  CheckBoxTodos = CriaCaixaMarcar(this, QStringLiteral("CheckBoxTodos"),
                        QStringLiteral("Todos os Clientes - Não filtra por data de aniversário"));
  CheckBox4 = CriaCaixaMarcar(this, QStringLiteral("CheckBox4"),
                              QStringLiteral("Somente clientes sem atraso acima de"));
  EditDiasAtraso = CriaNumero(this, QStringLiteral("EditDiasAtraso"), {.Largura = 5, .ZeroVazio = true});
  EditDiasAtraso->SetText(QStringLiteral("30"));
  EditDiasAtraso->SetZeroEmpty(false);  // "sem atraso acima de 0 dias" is a question of its own
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Atualizar Relação"));
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };

  // The filter in two columns, the fields beside the choices, so that the
  // list and the customer's details keep their room on a 1024x768 screen.
  auto* l = new QVBoxLayout(TabSheetEmissao);
  auto* campos = new LayoutCampos(this);
  campos->Linha(QStringLiteral("Aniversariantes Entre:"), EditDatIni)
      .Junto(QStringLiteral("e"), EditDatFim)
      .Linha(QStringLiteral("Clientes da Filial:"), EditFilial)
      .Linha(QStringLiteral("Ordem de Exibição:"), ComboBox1)
      .Linha(QStringLiteral("Nome do Cliente:"), EditNome)
      .Linha(QString(), BitBtn1);
  auto* escolhas = new LayoutCampos(this);
  escolhas->Linha(QString(), CheckBox1)
      .Linha(QString(), {CheckBox2, EditDias})
      .Nota(QStringLiteral("dias."))
      .Linha(QString(), CheckBox3)
      .Linha(QString(), CheckBoxTodos)
      .Linha(QString(), {CheckBox4, EditDiasAtraso})
      .Nota(QStringLiteral("dias."));
  auto* filtro = new QHBoxLayout;
  filtro->addLayout(campos->Layout());
  filtro->addSpacing(12);
  filtro->addLayout(escolhas->Layout());
  filtro->addStretch();
  l->addLayout(filtro);

  IBQueryTrab = CriaQueryTrab(this);
  IBQueryTrab->Name = QStringLiteral("IBQueryTrab");
  DataSource1 = CriaFonte(this, QString(), IBQueryTrab);
  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSource1,
                        {{"CODIGO", "Código", 60}, {"NOMEX", "Nome do Cliente (A) ou Cônjuge (B)", 260},
                         {"TIPOCONJ", "A/B", 30}, {"DATNASX", "Dt.Nasc.", 70}},
                        kGradeFixa);
  // Single selection by default. CheckBox3Click switches to multiple selection, and then the rows
  // picked by ClicaLinha decide what the outputs use.
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  new CliquesLista(DBGrid1, [this](int linha, bool ctrl) { ClicaLinha(linha, ctrl); }, [this] { MostraEscolhidas(); });
  // Whenever the cursor moves, the detail pages show the customer's data for an 'A' row or the
  // spouse's for any other value. An empty list leaves the page as it is.
  IBQueryTrab->AfterScroll = [this](TDataSet* d) {
    if (d->IsEmpty()) return;
    const bool cliente = d->FieldByName(QStringLiteral("TIPOCONJ"))->AsString() == QLatin1String("A");
    PageControl2->SetActivePage(cliente ? TabSheetCliente : TabSheetConjuge);
  };
  auto* lista = new QHBoxLayout;
  lista->addWidget(DBGrid1, 1);
  l->addLayout(lista, 2);

  BitBtn2 = CriaBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("Gerar Relatório / Contagem"));
  BitBtn5 = CriaBitBtn(this, QStringLiteral("BitBtn5"), QStringLiteral("Imprimir Cartas"));
  BitBtn4 = CriaBitBtn(this, QStringLiteral("BitBtn4"), QStringLiteral("Imprimir Etiquetas na Argox"));
  BitBtn3 = CriaBitBtn(this, QStringLiteral("BitBtn3"), QStringLiteral("Gerar Arquivo com e-mails"));
  BitBtn6 = CriaBitBtn(this, QStringLiteral("BitBtn6"), QStringLiteral("Gerar Arquivo para SMS"));
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
  BitBtn3->OnClick = [this](TObject* s) { BitBtn3Click(s); };
  BitBtn4->OnClick = [this](TObject* s) { BitBtn4Click(s); };
  BitBtn5->OnClick = [this](TObject* s) { BitBtn5Click(s); };
  BitBtn6->OnClick = [this](TObject* s) { BitBtn6Click(s); };
  // The outputs in a column beside the list; the note under the e-mails'
  // button wraps to the column's width.
  auto* nota = CriaLabel(this, QStringLiteral("LabelCco"), QStringLiteral("(Copie os e-mails para o campo CCO)"));
  nota->setStyleSheet(QStringLiteral("color: grey;"));
  nota->setWordWrap(true);
  auto* botoes = new QVBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn2, BitBtn5, BitBtn4, BitBtn3, nota, BitBtn6}) botoes->addWidget(w);
  botoes->addStretch();
  lista->addLayout(botoes);

  PageControl2 = CriaPaginas(this, QStringLiteral("PageControl2"));
  TabSheetCliente = CriaPagina(this, PageControl2, QStringLiteral("TabSheetCliente"), QStringLiteral("Cliente"));
  TabSheetConjuge = CriaPagina(this, PageControl2, QStringLiteral("TabSheetConjuge"), QStringLiteral("Cônjuge"));
  (new QVBoxLayout(TabSheetCliente))
      ->addLayout(Detalhes(this, DataSource1,
                           {{"Nome Cliente:", "NOME"}, {"Apelido:", "APELIDO"}, {"Local Trabalho:", "LOCTRAB"},
                            {"Fone Trabalho:", "FONTRAB"}, {"Seção:", "SECAO"}, {"Cargo:", "CARGO"},
                            {"Celular:", "CELULAR"}})->Layout());
  (new QVBoxLayout(TabSheetConjuge))
      ->addLayout(Detalhes(this, DataSource1,
                           {{"Nome Cônjuge:", "NOME_CJ"}, {"Local Trabalho:", "LOCTRAB_CJ"},
                            {"Fone Trabalho:", "FONTRAB_CJ"}, {"Seção:", "SECAO_CJ"}, {"Cargo:", "CARGO_CJ"}})->Layout());
  auto* baixo = new QHBoxLayout;
  baixo->addWidget(PageControl2, 1);
  baixo->addLayout(Detalhes(this, DataSource1,
                            {{"Cliente Desde:", "DATCAD"}, {"Loja Cadastro:", "LOJCAD"}, {"Fones:", "FONES"},
                             {"Obs. Principal:", "OBSPRI"}, {"Obs. Adicionais:", "OBS1"}, {"", "OBS2"}, {"", "OBS3"},
                             {"", "OBS4"}, {"", "OBS5"}, {"", "OBS6"}})->Layout(), 1);
  l->addLayout(baixo, 1);
}

void TFormAniversariantes::MontaConfiguracao() {
  IBTransactionParEmp = CriaTransacaoTrab(this);
  IBTransactionParEmp->Name = QStringLiteral("IBTransactionParEmp");
  ParEmp = std::make_unique<DadosTabela>(this, QStringLiteral("ParEmp"), IBTransactionParEmp,
                                         DefinicaoTabela{QStringLiteral("PAREMP"), {QStringLiteral("CODIGO")}, QStringLiteral("codigo")});
  using T = CampoTabela::Tipo;
  PageControl3 = CriaPaginas(this, QStringLiteral("PageControl3"));
  QFont fonte(QStringLiteral("Courier New"));
  fonte.setStyleHint(QFont::Monospace);
  // Each call adds a tab holding a monospaced memo bound to one PAREMP column, named as given, and
  // returns it so BitBtn5Click can read the text as shown.
  auto memo = [&](const char* aba, const char* coluna, const char* nome) {
    TTabSheet* a = CriaPagina(this, PageControl3, QStringLiteral("TabSheet") + QLatin1String(aba), QLatin1String(aba));
    QWidget* m = ParEmp->Controle({QLatin1String(coluna), {}, T::Memo, {}, 0, QLatin1String(nome)});
    m->setFont(fonte);
    (new QVBoxLayout(a))->addWidget(m);
    return m;
  };
  DBMemo1 = memo("Carta", "CARTA_ANIV", "DBMemo1");
  DBMemoRemetente = memo("Remetente", "CARTA_REMETENTE", "DBMemoRemetente");
  // These are the placeholders the letter template can use. BitBtn5Click supplies the system date
  // and the row's name for each letter.
  Memo1 = CriaMemo(this, QStringLiteral("Memo1"),
                   {.Texto = QStringLiteral("VARIÁVEIS DO TEXTO:\n<DATA> = Data de Emissão\n<NOME> = Nome do Cliente"),
                    .SomenteLeitura = true});
  BitBtnConfirmarConfig = CriaBitBtn(this, QStringLiteral("BitBtnConfirmarConfig"), QStringLiteral("Confirmar Alterações"));
  BitBtnCancelarConfig = CriaBitBtn(this, QStringLiteral("BitBtnCancelarConfig"), QStringLiteral("Cancelar Alterações"));
  BitBtnConfirmarConfig->OnClick = [this](TObject* s) { BitBtnConfirmarConfigClick(s); };
  BitBtnCancelarConfig->OnClick = [this](TObject* s) { BitBtnCancelarConfigClick(s); };
  auto* l = new QVBoxLayout(TabSheetConfiguracao);
  l->addWidget(PageControl3, 3);
  l->addWidget(Memo1, 1);
  l->addLayout(LinhaDeBotoes({BitBtnConfirmarConfig, BitBtnCancelarConfig}));
}

// ParEmp is opened here so the configuration memos have the PAREMP row. The branch field is reset
// to empty and enabled before TravaFilialDoUsuario is applied. Both dates default to the system
// date. The query starts closed with the outputs disabled.
void TFormAniversariantes::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  PageControl1->SetActivePageIndex(0);
  PageControl2->SetActivePageIndex(0);
  PageControl3->SetActivePageIndex(0);
  ParEmp->Abre();
  EditFilial->SetText(QString());
  EditFilial->SetEnabled(true);
  TravaFilialDoUsuario(EditFilial);
  ComboBox1->SetItemIndex(0);
  EditDatIni->SetText(FormBib->DataSistema);
  EditDatFim->SetText(FormBib->DataSistema);
  IBQueryTrab->Close();
  ListaAberta(false);
}

void TFormAniversariantes::ListaAberta(bool aberta) {
  for (TBitBtn* b : {BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6}) b->SetEnabled(aberta);
}

TFiltroAniversariantes TFormAniversariantes::Filtro() const {
  TFiltroAniversariantes f;
  f.Inicio = DataDoFiltro(EditDatIni->Text());
  f.Fim = DataDoFiltro(EditDatFim->Text());
  f.Todos = CheckBoxTodos->Checked();
  if (!f.Todos && (!f.Inicio.isValid() || !f.Fim.isValid()))
    throw EFiltroInvalido(QStringLiteral("Informe as datas de aniversário!"));
  f.Conjuges = CheckBox1->Checked();
  if (CheckBox2->Checked()) f.DiasCompra = CodigoObrigatorio(EditDias->Text(), QStringLiteral("Dias"));
  f.Nome = TextoDoFiltro(EditNome->Text(), QStringLiteral("Nome do Cliente"));
  if (CheckBox4->Checked()) f.DiasAtraso = CodigoObrigatorio(EditDiasAtraso->Text(), QStringLiteral("Dias de atraso"));
  f.Filial = CodigoDoFiltro(EditFilial->Text(), QStringLiteral("Filial"));
  if (!FilialAcessivel(f.Filial, EditFilial)) Abort();
  f.FiliaisGrupo = FiliaisDoUsuarioLogado();
  f.PorNome = ComboBox1->ItemIndex() == 1;
  return f;
}

// The outputs are disabled first, so a refresh that fails leaves them off and the query closed. On
// success, the chosen rows are cleared, because their indexes belonged to the previous list.
void TFormAniversariantes::BitBtn1Click(TObject*) {
  ListaAberta(false);
  const bool aberta = ExecutaBotao(BitBtn1, [this] {
    const TFiltroAniversariantes f = Filtro();
    IBQueryTrab->Close();
    const TSql sql = SqlAniversariantes(f);
    IBQueryTrab->SQL()->SetText(sql.Texto());
    sql.Liga(IBQueryTrab->Params());
    IBQueryTrab->Open();
  });
  if (!aberta) {
    IBQueryTrab->Close();
    return;
  }
  escolhidas_.clear();
  MostraEscolhidas();
  ListaAberta(true);
}

// Switching modes discards the chosen rows, so a later output never uses picks made under the
// other mode.
void TFormAniversariantes::CheckBox3Click(TObject*) {
  DBGrid1->setSelectionMode(CheckBox3->Checked() ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::SingleSelection);
  escolhidas_.clear();
  MostraEscolhidas();
}

// Works only in selection mode. A plain click leaves just that row chosen. With Ctrl, the row is
// toggled: erase returns 1 when the row was present, and otherwise the row is inserted. For
// example, with rows {2, 5}, Ctrl on 5 leaves {2} and Ctrl on 7 gives {2, 7}.
void TFormAniversariantes::ClicaLinha(int linha, bool ctrl) {
  if (!CheckBox3->Checked()) return;
  if (!ctrl)
    escolhidas_ = {linha};
  else if (!escolhidas_.erase(linha))
    escolhidas_.insert(linha);
}

// Replaces the grid's current selection with escolhidas_. It runs after each mouse release and
// after each walk over the list, so the grid shows exactly the rows the outputs will use.
void TFormAniversariantes::MostraEscolhidas() {
  if (!CheckBox3->Checked() || !DBGrid1->model()) return;
  QItemSelection s;
  for (int l : escolhidas_) s.select(DBGrid1->model()->index(l, 0), DBGrid1->model()->index(l, 0));
  DBGrid1->selectionModel()->select(s, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Does nothing while no list is open. Row numbers are counted from the first row, the same numbers
// ClicaLinha stored. In selection mode with no row chosen, the callback is never called.
void TFormAniversariantes::ParaCadaLinha(const std::function<void(const TAniversariante&)>& linha) {
  if (!IBQueryTrab->Active()) return;
  const bool escolhidas = CheckBox3->Checked();
  {
    PercursoLista percurso(IBQueryTrab);
    int i = 0;
    for (IBQueryTrab->First(); !IBQueryTrab->Eof(); IBQueryTrab->Next(), ++i)
      if (!escolhidas || escolhidas_.count(i)) linha(LeAniversariante(IBQueryTrab));
  }
  MostraEscolhidas();
}

void TFormAniversariantes::BitBtn2Click(TObject*) {
  ExecutaRelatorio(BitBtn2, QStringLiteral("Aniversariantes"), [this](TRelatorioHtml& r) { EscreveRelatorio(r); }, this);
}

// Counts the rows it writes. For each row, the work phone and birth date belong to that row's
// person: the spouse's for a 'B' row, the customer's otherwise.
void TFormAniversariantes::EscreveRelatorio(TRelatorioHtml& r) {
  r.AbreCabecalhoPagina(QStringLiteral("Relatório de Clientes Aniversariantes"), {.Corpo = TRelatorioHtml::kCorpoSemMargem});
  const QString filial = EditFilial->Text().trimmed();
  r.LinhaTitulo(filial.isEmpty() ? QStringLiteral("Clientes de Todas as Filiais")
                                 : QStringLiteral("Somente Clientes da Filial ") + filial,
                QStringLiteral("class=p5 colspan=2"));
  r.Filtro(QStringLiteral("Data de Aniversário entre:"), EditDatIni->Text() + QStringLiteral(" e ") + EditDatFim->Text(),
           QStringLiteral("class=p5 width=70%"));
  r.FechaTabela();
  const QString p3c = QStringLiteral("p3c"), p3l = QStringLiteral("p3l");
  r.AbreTabela({.Atributos = QStringLiteral("class=p11c"),
                .Colunas = {{QStringLiteral("Código"), p3c}, {QStringLiteral("Nome do Cliente (A) ou Cônjuge (B)"), p3l},
                            {QStringLiteral("A/B"), p3c}, {QStringLiteral("Fone Res."), p3l}, {QStringLiteral("Fone Celular"), p3l},
                            {QStringLiteral("Fone Com. (A/B)"), p3l}, {QStringLiteral("Dt. Nasc. (A/B)"), p3c}},
                .CorCabecalho = QStringLiteral("E0F0C0")});
  r.ReiniciaAlternancia();
  int n = 0;
  ParaCadaLinha([&](const TAniversariante& a) {
    r.LinhaAlternada({TCelula(QString::number(a.Cliente.Codigo)).NaLinhaSeguinte(), a.NomeX, a.TipoConj, a.Cliente.Fones,
                      a.Cliente.Celular, a.Conjuge() ? a.FonTrabCj : a.Cliente.FonTrab, DataCurta(a.DatNasX)});
    ++n;
  });
  r.FechaTabela();
  r.TituloDuplo(QString::number(n) + QStringLiteral(" Clientes/Cônjuges Listados"));
  r.Fim();
}

// Rows whose address comes back empty are skipped. A spouse row uses the customer's e-mail under
// the spouse's name.
void TFormAniversariantes::BitBtn3Click(TObject*) {
  if (!IBQueryTrab->Active()) return;
  GeraArquivoClientes(BitBtn3, QStringLiteral("emails"), [&](const TLinhaArquivo& linha) {
    ParaCadaLinha([&](const TAniversariante& a) {
      const QString email = EnderecoDestinatario(a.Cliente.Email);
      if (!email.isEmpty())
        linha(a.Cliente.Codigo, a.NomeX, NomeDestinatario(a.NomeX) + QStringLiteral(" <") + email + QStringLiteral(">;"));
    });
  });
}

void TFormAniversariantes::BitBtn4Click(TObject*) {
  if (!IBQueryTrab->Active()) return;
  ExecutaBotao(BitBtn4, [this] {
    ImprimeEtiquetasEndereco(FormBib->Modimpcb, [&](const TImprimeEtiqueta& imprime) {
      ParaCadaLinha([&](const TAniversariante& a) {
        // The label's extra text is the first five characters of dd/MM/yy, which are the day and
        // the month.
        imprime(EtiquetaDoCliente(a.Cliente, a.NomeX, DataCurta(a.DatNasX).left(5)));
      });
    });
  });
}

// Only customer rows produce an SMS line; spouse rows are skipped.
void TFormAniversariantes::BitBtn6Click(TObject*) {
  if (!IBQueryTrab->Active()) return;
  ExecutaRelatorio(BitBtn6, QStringLiteral("Sms-Aniversariantes"), [&](TRelatorioHtml& r) {
    TPaginaSms sms(r);
    ParaCadaLinha([&](const TAniversariante& a) {
      if (!a.Conjuge()) sms.EscreveLinhaSms(a.Cliente.Celular, a.NomeX);
    });
    sms.Fim();
  }, this);
}

// Returns an empty string when the widget isn't a TMemo.
QString TFormAniversariantes::TextoMemo(QWidget* memo) const {
  auto* m = dynamic_cast<TMemo*>(memo);
  return m ? m->Text() : QString();
}

// The number of letters printed is kept, so the optional second pass prints one sender page per
// letter on the back of the same sheets.
void TFormAniversariantes::BitBtn5Click(TObject*) {
  if (!IBQueryTrab->Active()) return;
  // The templates as shown, confirmed or not.
  const QString carta = TextoMemo(DBMemo1), remetente = TextoMemo(DBMemoRemetente);
  const TConfigCartas cfg = ConfigCartasDaSessao();
  int cartas = 0;
  const bool ok = ExecutaCartas(BitBtn5, cfg, QStringLiteral("CartasAniversario"), [&](TSaidaCartas& s) {
    ParaCadaLinha([&](const TAniversariante& a) {
      s.Carta(carta, {FormBib->DataSistema, a.NomeX, QString(), nullptr, true});
    });
    cartas = s.Cartas();
  }, this);
  if (!ok) return;  // the error was shown; nothing printed, so no sender pages
  if (Mensagem(QStringLiteral("Imprimir REMETENTE?\n\nColoque o papel do outro lado e clique em 'Sim' para continuar...\n\n"
                              "Para não imprimir clique em 'Não'."),
               36) == IDYES)
    ExecutaCartas(BitBtn5, cfg, QStringLiteral("Remetente"), [&](TSaidaCartas& s) {
      // Prints one sender page for each letter counted in the first pass; when that count is 0,
      // nothing is printed.
      for (int i = 0; i < cartas; ++i) s.Remetente(remetente);
    }, this);
  // Puts the cursor back on the first row once both passes are done.
  IBQueryTrab->First();
}

// Saves the PAREMP row only when it is being edited or inserted; in any other state, the click
// does nothing.
void TFormAniversariantes::BitBtnConfirmarConfigClick(TObject*) {
  TIBDataSet* ds = ParEmp->DataSet();
  if (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert) ds->Post();
}

// Discards pending template edits only in edit or insert state, which returns the memos to the
// stored text.
void TFormAniversariantes::BitBtnCancelarConfigClick(TObject*) {
  TIBDataSet* ds = ParEmp->DataSet();
  if (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert) ds->Cancel();
}
