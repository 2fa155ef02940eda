/*
 * Lists the customers the database marks as due collection letters 1 to 3, prints their letters,
 * sender pages and address labels, and has the database record the letters as sent.
 * BitBtnAtualizarRelacaoClick runs the marking procedure with the deadlines of the last confirmed
 * company row, then opens the customers with a mark and every instalment of those customers. A
 * record filter shows only the current customer's instalments in the lower grid. The confirmation
 * button is enabled only after both the letters and the labels of the current list have printed
 * without failing, and confirming closes the form. The configuration tab edits the templates and
 * deadlines through ParEmp on a transaction of its own.
 */
#include "credit/UnitCartasCobranca.h"
#include "credit/CartasModelo.h"
#include "credit/EtiquetasEndereco.h"
#include "frames/FormRelatorio.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/Consulta.h"
#include "shared/ExecutaBotao.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include "shared/Transacao.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Open instalments joined to their payments. The left join keeps an unpaid instalment as one row
// with a null date and value and seqpag 0, while an instalment paid twice gives two rows. Callers
// append their own where and order by; the trailing newline separates them.
const char* const kSqlDebitos =
    "select cr.*, pg.valpagp+pg.valpagj valpag, pg.datpag, coalesce(pg.seqpag,0) seqpag\n"
    "from crediario_em_aberto2 cr\n"
    "left join pagtvend pg on pg.nrseq = cr.venda and pg.parcela = cr.parcela\n";

// The company row as last confirmed (never an edit still pending on the form).
struct TModelos {
  // Index i holds letter i+1. The deadlines start at zero, so an empty company table yields zeros.
  QString Carta[3], Remetente;
  int Prazo[3] = {};
};
// Reads the row through a query of its own, not through ParEmp's dataset, so edits still pending
// on the configuration tab never reach it. The columns are read by position (0 to 2 letters, 3
// sender, 4 to 6 deadlines), so the select list's order must stay as written.
TModelos ModelosConfirmados(TIBDatabase* banco) {
  TModelos m;
  TConsulta q(banco, QStringLiteral("select carta_cobranca1, carta_cobranca2, carta_cobranca3, carta_remetente, "
                                    "prazo_carta1, prazo_carta2, prazo_carta3 from paremp"));
  q.Abre();
  if (q.Fim()) return m;
  for (int i = 0; i < 3; ++i) {
    m.Carta[i] = q.Valor(i).toString();
    m.Prazo[i] = q.Inteiro(4 + i);
  }
  m.Remetente = q.Valor(3).toString();
  return m;
}

}  // namespace

// The column positions are looked up once by name before the loop. Rows are appended to `extrato`
// without clearing it, so each customer needs a new TExtrato. The comparison is strict: for a
// letter dated 10/05, an instalment due 10/05 is left out and one due 09/05 is kept. Ordering by
// seqpag lists each instalment's payments in sequence.
void MontaExtrato(TIBDatabase* banco, int cliente, const QDate& dataCarta, TExtrato& extrato) {
  TConsulta q(banco, QLatin1String(kSqlDebitos) + QStringLiteral("where cr.codcli = :CLIENTE and cr.datven < :DATA\n"
                                                                 "order by cr.venda, cr.parcela, pg.seqpag"));
  q.Param(QStringLiteral("CLIENTE"), cliente).Param(QStringLiteral("DATA"), dataCarta);
  auto c = [&q](const char* n) { return q.Coluna(QLatin1String(n)); };
  const int data = c("DATA"), valliq = c("VALLIQ"), valent = c("VALENT"), vended = c("VENDED"), parcela = c("PARCELA"),
            datven = c("DATVEN"), valpre = c("VALPRE"), seqpag = c("SEQPAG"), datpag = c("DATPAG"), valpag = c("VALPAG");
  for (q.Abre(); !q.Fim(); q.Proxima())
    extrato.Adiciona({q.Data(data), q.Dinheiro(valliq), q.Dinheiro(valent), q.Texto(vended), q.Inteiro(parcela),
                      q.Data(datven), q.Dinheiro(valpre), q.Inteiro(seqpag), q.Data(datpag), q.Dinheiro(valpag)});
}

TFormCartasCobranca::TFormCartasCobranca(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormCartasCobranca");
  SetText(QStringLiteral("Cartas de Cobrança"));
  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  TabSheetEmissao = CriaPagina(this, PageControl1, QStringLiteral("TabSheetEmissao"), QStringLiteral("Emissão"));
  TabSheetConfiguracao = CriaPagina(this, PageControl1, QStringLiteral("TabSheetConfiguracao"),
                                    QStringLiteral("Configuração"));
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(PageControl1);
  // IBSQLTrab runs on IBTransactionTrab; ExecutaProcedimento uses the pair for the marking and
  // confirming procedures.
  IBTransactionTrab = CriaTransacaoTrab(this);
  IBSQLTrab = CriaSQLTrab(this, IBTransactionTrab);
  MontaEmissao();
  MontaConfiguracao();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

void TFormCartasCobranca::MontaEmissao() {
  auto* l = new QVBoxLayout(TabSheetEmissao);
  EditFilial = CriaNumero(this, QStringLiteral("EditFilial"), {.ZeroVazio = true});
  BitBtnAtualizarRelacao = CriaBitBtn(this, QStringLiteral("BitBtnAtualizarRelacao"), QStringLiteral("Atualizar Relação"));
  BitBtnAtualizarRelacao->OnClick = [this](TObject* s) { BitBtnAtualizarRelacaoClick(s); };
  LayoutCampos* campos = new LayoutCampos(this);
  campos->Linha(QStringLiteral("Clientes da Filial:"), {EditFilial, BitBtnAtualizarRelacao});
  l->addLayout(campos->Layout());
  IBQueryClientes = CriaQueryTrab(this);
  IBQueryClientes->Name = QStringLiteral("IBQueryClientes");
  IBQueryDebitos = CriaQueryTrab(this);
  IBQueryDebitos->Name = QStringLiteral("IBQueryDebitos");
  DataSourceClientes = CriaFonte(this, QString(), IBQueryClientes);
  DataSourceDebitos = CriaFonte(this, QString(), IBQueryDebitos);
  // PRECAR1 to PRECAR3 show which of the three letters each listed customer is due.
  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSourceClientes,
                  {{"CODIGO", "Código", 60}, {"NOME", "Nome", 250}, {"DATAVI1", "1º Aviso", 70}, {"DATAVI2", "2º Aviso", 70},
                   {"DATAVI3", "3º Aviso", 70}, {"PRECAR1", "C1", 25}, {"PRECAR2", "C2", 25}, {"PRECAR3", "C3", 25}},
                  kGradeFixa);
  l->addWidget(DBGrid1, 2);
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"), QStringLiteral("Débitos de Cada Cliente:"));
  CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
  l->addWidget(CheckBox1);
  // ATRASO, DATQUI and SALDOP come from crediario_em_aberto2 through cr.* in the debits statement.
  DBGrid2 = CriaGradeDB(this, QStringLiteral("DBGrid2"), DataSourceDebitos,
                  {{"DATA", "Dt.Emissão", 70}, {"DATVEN", "Dt.Vencto", 70}, {"ATRASO", "Atraso", 50},
                   {"DATQUI", "Dt.Quitação", 70}, {"SALDOP", "Saldo Parcela", 90}},
                  kGradeFixa);
  l->addWidget(DBGrid2, 1);
  // Only the current customer's instalments, while the box is checked.
  IBQueryDebitos->OnFilterRecord = [this](TDataSet* d, bool& aceita) {
    aceita = CheckBox1->Checked() && IBQueryClientes->Active() && !IBQueryClientes->IsEmpty() &&
             d->FieldByName(QStringLiteral("CODCLI"))->AsInteger() ==
                 IBQueryClientes->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
  };
  // Setting Filtered again makes the filter run against the new current customer; First moves to
  // that customer's first instalment.
  IBQueryClientes->AfterScroll = [this](TDataSet*) {
    if (IBQueryDebitos->Active()) IBQueryDebitos->SetFiltered(true), IBQueryDebitos->First();
  };
  BitBtnImprimirCartas = CriaBitBtn(this, QStringLiteral("BitBtnImprimirCartas"), QStringLiteral("Imprimir Cartas de Cobrança"));
  BitBtnImprimirEtiquetas =
      CriaBitBtn(this, QStringLiteral("BitBtnImprimirEtiquetas"), QStringLiteral("Imprimir Etiquetas na Impressora Argox"));
  BitBtnConfirmarImpressao =
      CriaBitBtn(this, QStringLiteral("BitBtnConfirmarImpressao"), QStringLiteral("Confirmar que a Impressão foi Concluída"));
  // Stays off until the letters and the labels of a freshly built list have both printed.
  BitBtnConfirmarImpressao->SetEnabled(false);
  BitBtnImprimirCartas->OnClick = [this](TObject* s) { BitBtnImprimirCartasClick(s); };
  BitBtnImprimirEtiquetas->OnClick = [this](TObject* s) { BitBtnImprimirEtiquetasClick(s); };
  BitBtnConfirmarImpressao->OnClick = [this](TObject* s) { BitBtnConfirmarImpressaoClick(s); };
  l->addLayout(LinhaDeBotoes({BitBtnImprimirCartas, BitBtnImprimirEtiquetas, BitBtnConfirmarImpressao}));
}

void TFormCartasCobranca::MontaConfiguracao() {
  // Posting the company row happens on this transaction, apart from IBTransactionTrab, which runs
  // the procedures.
  IBTransactionParEmp = CriaTransacaoTrab(this);
  IBTransactionParEmp->Name = QStringLiteral("IBTransactionParEmp");
  ParEmp = std::make_unique<DadosTabela>(this, QStringLiteral("ParEmp"), IBTransactionParEmp,
                                         DefinicaoTabela{QStringLiteral("PAREMP"), {QStringLiteral("CODIGO")}, QStringLiteral("codigo")});
  using T = CampoTabela::Tipo;
  auto* l = new QVBoxLayout(TabSheetConfiguracao);
  PageControl2 = CriaPaginas(this, QStringLiteral("PageControl2"));
  // The four arrays run in parallel. Entry i ties a member pointer to its column, control name and
  // tab caption, so all four must keep the same order and length as the loop's bound.
  QWidget** memos[] = {&DBMemo1, &DBMemo2, &DBMemo3, &DBMemoRemetente};
  const char* colunas[] = {"CARTA_COBRANCA1", "CARTA_COBRANCA2", "CARTA_COBRANCA3", "CARTA_REMETENTE"};
  const char* nomes[] = {"DBMemo1", "DBMemo2", "DBMemo3", "DBMemoRemetente"};
  const char* abas[] = {"Carta 1", "Carta 2", "Carta 3", "Remetente"};
  for (int i = 0; i < 4; ++i) {
    TTabSheet* aba = CriaPagina(this, PageControl2, QString(), QLatin1String(abas[i]));
    *memos[i] = ParEmp->Controle({QLatin1String(colunas[i]), {}, T::Memo, {}, 0, QLatin1String(nomes[i])});
    // Fixed-width font; the Monospace hint picks another fixed-width font when Courier New is
    // absent.
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::Monospace);
    (*memos[i])->setFont(fonte);
    (new QVBoxLayout(aba))->addWidget(*memos[i]);
  }
  l->addWidget(PageControl2, 1);
  LayoutCampos* campos = new LayoutCampos(this);
  // Campos returns the controls in the order of the descriptions, so prazos[0] to prazos[2] are
  // the first to third letters' deadlines.
  const auto prazos = ParEmp->Campos(*campos, {{"PRAZO_CARTA1", "Dias de Atraso 1ª Carta:", T::Numero, {}, 0, "EditPrazo1"},
                                               {"PRAZO_CARTA2", "Dias de Atraso 2ª Carta:", T::Numero, {}, 0, "EditPrazo2"},
                                               {"PRAZO_CARTA3", "Dias de Atraso 3ª Carta:", T::Numero, {}, 0, "EditPrazo3"}});
  EditPrazo1 = prazos[0];
  EditPrazo2 = prazos[1];
  EditPrazo3 = prazos[2];
  // Read-only list of the placeholders a template may use.
  TMemo* variaveis = CriaMemo(this, QStringLiteral("MemoVariaveis"),
                              {.Texto = QStringLiteral("<DATA> = Data de Emissão\n<NOME> = Nome do Cliente\n"
                                                       "<CODIGO> = Código do Cliente\n<EXTRATO> = Extrato C/C"),
                               .SomenteLeitura = true});
  campos->Linha(QStringLiteral("VARIÁVEIS DO TEXTO:"), variaveis);
  l->addLayout(campos->Layout());
  BitBtnConfirmarConfig = CriaBitBtn(this, QStringLiteral("BitBtnConfirmarConfig"), QStringLiteral("Confirmar Alterações"));
  BitBtnCancelarConfig = CriaBitBtn(this, QStringLiteral("BitBtnCancelarConfig"), QStringLiteral("Cancelar Alterações"));
  BitBtnConfirmarConfig->OnClick = [this](TObject* s) { BitBtnConfirmarConfigClick(s); };
  BitBtnCancelarConfig->OnClick = [this](TObject* s) { BitBtnCancelarConfigClick(s); };
  l->addLayout(LinhaDeBotoes({BitBtnConfirmarConfig, BitBtnCancelarConfig}));
}

void TFormCartasCobranca::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  PageControl1->SetActivePageIndex(0);
  PageControl2->SetActivePageIndex(0);
  // The company row is opened here so the configuration tab shows it from the start.
  ParEmp->Abre();
  // The branch field starts at the session's branch.
  EditFilial->SetText(FormBib->Filial);
  TravaFilialDoUsuario(EditFilial);
}

// The commit is reached only when ExecQuery does not raise. The result is ExecutaBotao's, which is
// given no button.
bool TFormCartasCobranca::ExecutaProcedimento(const QString& sql) {
  return ExecutaBotao(nullptr, [&] {
    TTransacao t(IBTransactionTrab, TTransacao::Inicio::Continua);
    IBSQLTrab->SQL()->SetText(sql);
    IBSQLTrab->ExecQuery();
    t.Commit();
  });
}

// An empty result from LeFiltros ends the click before anything runs, leaving the current list as
// it was.
void TFormCartasCobranca::BitBtnAtualizarRelacaoClick(TObject*) {
  const std::optional<int> lida =
      LeFiltros([this] {
        const std::optional<int> filial = CodigoDoFiltro(EditFilial->Text(), QStringLiteral("Filial"));
        // A blank field reads as 0, meaning every branch; only a nonzero branch is checked for
        // access.
        if (filial.value_or(0) != 0 && !FilialAcessivel(filial, EditFilial)) Abort();  // 0: every branch
        return filial.value_or(0);
      });
  if (!lida) return;
  const int filial = *lida;
  // Deadlines come from the confirmed row, so unsaved changes on the configuration tab do not
  // affect the marks. With branch 3 and deadlines 30, 60 and 90, the statement becomes "execute
  // procedure PREP_CARTAS_COBRANCA(3,30,60,90)".
  const TModelos m = ModelosConfirmados(DataModule1->IBDatabase1);
  QString prepara = QStringLiteral("execute procedure PREP_CARTAS_COBRANCA(%1,%2,%3,%4)")
                        .arg(filial).arg(m.Prazo[0]).arg(m.Prazo[1]).arg(m.Prazo[2]);
  // The procedure, shared with the point of sale, marks one branch's customers
  // or every branch's: a user of a company group or of one branch keeps the
  // marks of his branches' customers alone, so that neither the letters nor
  // their confirmation reach another branch's customers.
  if (const QList<int> grupo = FiliaisDoUsuarioLogado(); !grupo.isEmpty()) {
    // For branches {1,4}, the procedure and an update clearing the marks of customers whose lojcad
    // is not in (1,4) run in a single execute block, and so in one commit. A null lojcad counts as
    // 0, so that customer loses the marks unless 0 is listed.
    QStringList filiais;
    for (int f : grupo) filiais << QString::number(f);
    prepara = QStringLiteral("execute block as begin ") + prepara +
              QStringLiteral("; update clientes set precar1 = 'N', precar2 = 'N', precar3 = 'N' "
                             "where (precar1 = 'S' or precar2 = 'S' or precar3 = 'S') "
                             "and coalesce(lojcad, 0) not in (%1); end")
                  .arg(filiais.join(QLatin1Char(',')));
  }
  // When the procedure fails, the grids keep the previous list.
  if (!ExecutaProcedimento(prepara)) return;
  IBQueryClientes->Close();
  IBQueryClientes->SQL()->SetText(QStringLiteral("select c.codigo, c.nome, c.loc_correio,\n") + ColunasEnderecoCorreio() +
                                  QStringLiteral(",\nc.datavi1, c.datavi2, c.datavi3, c.precar1, c.precar2, c.precar3\n"
                                                 "from clientes c\nwhere c.precar1 = 'S' or c.precar2 = 'S' or c.precar3 = 'S'\n"
                                                 "order by c.nome"));
  // The left join to clientes, with its where on the marks, keeps only the instalments of marked
  // customers; the filter then splits them by customer.
  IBQueryDebitos->Close();
  IBQueryDebitos->SQL()->SetText(QLatin1String(kSqlDebitos) +
                                 QStringLiteral("left join clientes c on c.codigo = cr.codcli\nwhere c.precar1 = 'S'\n"
                                                "or c.precar2 = 'S'\nor c.precar3 = 'S'\norder by cr.venda, cr.parcela"));
  // The instalments are opened and filtered before the customers. The explicit CheckBox1Click
  // below filters them again once the customers are open, so the first customer's instalments
  // show.
  IBQueryDebitos->Open();
  IBQueryDebitos->SetFiltered(true);
  IBQueryClientes->Open();
  CheckBox1->SetChecked(true);
  // Called directly, so the grid is enabled and refiltered whether or not SetChecked fires
  // OnClick.
  CheckBox1Click(CheckBox1);
  // A new list starts unprinted: letters printed for the previous list never enable its
  // confirmation.
  CartasImpressas = false;
  BitBtnConfirmarImpressao->SetEnabled(false);
}

// When the box is unchecked, the refilter rejects every row and the disabled grid shows nothing.
void TFormCartasCobranca::CheckBox1Click(TObject*) {
  DBGrid2->SetEnabled(CheckBox1->Checked());
  if (IBQueryDebitos->Active()) IBQueryDebitos->SetFiltered(true), IBQueryDebitos->First();
}

// The letter date is the session's system date, not the computer's clock.
void TFormCartasCobranca::BitBtnImprimirCartasClick(TObject*) {
  if (!IBQueryClientes->Active()) return;
  const TModelos m = ModelosConfirmados(DataModule1->IBDatabase1);
  const TConfigCartas cfg = ConfigCartasDaSessao();
  int cartas = 0;
  // Walks every listed customer with the grids frozen, then goes back to the first row.
  auto percorre = [this](const std::function<void()>& cliente) {
    IBQueryClientes->DisableControls();
    for (IBQueryClientes->First(); !IBQueryClientes->Eof(); IBQueryClientes->Next()) cliente();
    IBQueryClientes->First();
    IBQueryClientes->EnableControls();
  };
  const bool ok = ExecutaCartas(BitBtnImprimirCartas, cfg, QStringLiteral("CartasCobranca"), [&](TSaidaCartas& s) {
    percorre([&] {
      TExtrato extrato;
      const int codigo = IBQueryClientes->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
      MontaExtrato(DataModule1->IBDatabase1, codigo, StrToDate(FormBib->DataSistema), extrato);
      const TDadosCarta dados{FormBib->DataSistema, IBQueryClientes->FieldByName(QStringLiteral("NOME"))->AsString().trimmed(),
                              QString::number(codigo), &extrato};
      // One letter per mark: a customer marked for letters 1 and 3 gets two letters, using
      // templates 0 and 2.
      for (int i = 0; i < 3; ++i)
        if (IBQueryClientes->FieldByName(QStringLiteral("PRECAR%1").arg(i + 1))->AsString() == QLatin1String("S"))
          s.Carta(m.Carta[i], dados);
    });
    // Read inside the callback, after the walk, so it counts every letter emitted in this run.
    cartas = s.Cartas();
  }, this);
  // A failed run also clears an earlier success on the same list.
  CartasImpressas = ok;
  if (!ok) {
    BitBtnConfirmarImpressao->SetEnabled(false);  // what was not printed is never confirmed
    return;
  }
  // Any answer other than yes skips the sender pages, and the letters still count as printed.
  if (Mensagem(QStringLiteral("Imprimir REMETENTE?\n\nColoque o papel do outro lado e clique em 'Sim' para continuar...\n\n"
                              "Para não imprimir clique em 'Não'."),
               36) != IDYES)
    return;
  // One sender page per letter: seven letters for five customers give seven pages.
  if (!ExecutaCartas(BitBtnImprimirCartas, cfg, QStringLiteral("Remetente"), [&](TSaidaCartas& s) {
        for (int i = 0; i < cartas; ++i) s.Remetente(m.Remetente);
      }, this))
    BitBtnConfirmarImpressao->SetEnabled(false);
}

// One label per letter mark, matching the letters, so a customer with two marks gets two labels.
// The last field is left empty.
void TFormCartasCobranca::BitBtnImprimirEtiquetasClick(TObject*) {
  if (!IBQueryClientes->Active()) return;
  auto campo = [this](const char* n) { return IBQueryClientes->FieldByName(QLatin1String(n))->AsString().trimmed(); };
  const bool impressas = ExecutaBotao(BitBtnImprimirEtiquetas, [&] {
    ImprimeEtiquetasEndereco(FormBib->Modimpcb, [&](const TImprimeEtiqueta& imprime) {
      IBQueryClientes->DisableControls();
      for (IBQueryClientes->First(); !IBQueryClientes->Eof(); IBQueryClientes->Next())
        for (int i = 1; i <= 3; ++i)
          if (campo(QStringLiteral("PRECAR%1").arg(i).toLatin1().constData()) == QLatin1String("S"))
            imprime({campo("NOME"), campo("ENDER"), campo("BAIRRO"), campo("PONTOREF"), campo("CEP"), campo("CIDADE"),
                     campo("ESTADO"), QString()});
      IBQueryClientes->EnableControls();
    });
  });
  // A failure can leave the walk before its own EnableControls, so controls are enabled again
  // here.
  if (!impressas) IBQueryClientes->EnableControls();
  IBQueryClientes->First();
  // Confirming needs both this labels run and the letters of the same list to have succeeded.
  BitBtnConfirmarImpressao->SetEnabled(impressas && CartasImpressas);
}

void TFormCartasCobranca::BitBtnConfirmarImpressaoClick(TObject*) {
  // On failure the form stays open and the marks remain for another attempt.
  if (!ExecutaProcedimento(QStringLiteral("execute procedure CONFIRMA_CARTAS_COBRANCA;"))) return;
  Mensagem(QStringLiteral("Processo Concluído OK!"), 0);
  Close();
}

// Posts only when the row is being edited or inserted; otherwise the click does nothing.
void TFormCartasCobranca::BitBtnConfirmarConfigClick(TObject*) {
  TIBDataSet* ds = ParEmp->DataSet();
  if (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert) ds->Post();
}

// Drops the pending edits, if any; the row then shows its values again as they were before the
// edit began.
void TFormCartasCobranca::BitBtnCancelarConfigClick(TObject*) {
  TIBDataSet* ds = ParEmp->DataSet();
  if (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert) ds->Cancel();
}
