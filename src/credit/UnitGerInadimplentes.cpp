/*
 * Manages customers with open instalments due in a period. The filter fields build a query whose
 * rows fill a grid, a total and an in-memory list, and two buttons print a full or a summarised
 * HTML report from that list. "Atualizar Relação" checks the filters, opens IBQueryTrab through
 * SqlInadimplentes, copies each row into lista_ while summing the balances, and keeps the filter
 * in ultimo_. The report buttons are enabled only after such a load succeeds, and are disabled
 * again whenever a date field is entered. Moving through the grid copies the customer's ten notes
 * into the edits; leaving the notes panel or pressing the save button writes changed notes back
 * and reopens the query.
 */
#include "credit/UnitGerInadimplentes.h"
#include "credit/CondicoesCrediario.h"
#include "shared/Dinheiro.h"
#include "credit/CalculosCrediario.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "shared/Transacao.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Money mask for the report's values and totals; the on-screen total uses its own shorter mask.
const QString kValor = QStringLiteral("###,###,##0.00");
QString DataCurta(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yy")); }
// The ten note columns, in the same order in which Notas() returns the edits. Loading after a
// scroll and the update both index the two lists together, so the two orders must stay in step.
const char* const kColunasNotas[10] = {"OBSPRI", "OBSPRI2", "OBS1", "OBS2", "OBS3", "OBS4", "OBS5", "OBS6", "OBS7", "OBS8"};
}  // namespace

// Each pair of checkboxes needs at least one box ticked, because with both clear the query would
// select no customer. The first empty pair found chooses the message, and an empty string means
// the filter is accepted. "Incluir Devolvidos?" is not checked here.
QString RecusaFiltroInadimplentes(const TFiltroInadimplentes& f) {
  if (!f.NoSpc && !f.ForaSpc) return QStringLiteral("Opções Inválidas para SPC!");
  if (!f.NoEscritorio && !f.ForaEscritorio) return QStringLiteral("Opções Inválidas para Cobrança no Escritório!");
  if (!f.EmAssessoria && !f.ForaAssessoria) return QStringLiteral("Opções Inválidas para Assessoria de Cobrança!");
  return {};
}

TSql SqlInadimplentes(const TFiltroInadimplentes& f) {
  TSql s{
      "select c.codigo, c.nome, c.datcad, c.apelido, c.fones, c.regspc,", "c.cpf, c.ender, c.bairro, c.cep, c.cidade, c.estado,",
      "v.data, coalesce(c.codasscob,0) codasscob,", "c.cobranca_escritorio,",
      "coalesce(c.devasscob,'N') devasscob, c.datavi1, c.datavi2, c.datavi3, c.fontrab,",
      "p.datven, p.valpre, p.saldop, c.loctrab, c.secao, c.cargo, c.obspri, c.obspri2, c.obs1,",
      "c.obs2, c.obs3, c.obs4, c.obs5, c.obs6, c.obs7, c.obs8, c.celular,", "c.lojcad, v.filial,",
      "cast(:REF as date) - p.datven as atraso", "from parcvend p", "left join vendas v on p.nrseq = v.nrseq",
      "left join clientes c on c.codigo = v.codcli", "where p.datven >= :INI", "and p.datven <= :FIM", "and p.datqui is null"};
  // ATRASO is the reference date minus the due date, in days. With the reference on 10 Mar, an
  // instalment due 1 Mar shows 9 and one due 15 Mar shows -5. Only instalments with no discharge
  // date, due within the period, are read.
  s.Param(QStringLiteral("REF"), f.Referencia).Param(QStringLiteral("INI"), f.DataIni).Param(QStringLiteral("FIM"), f.DataFim);
  // The branch filter tests the customer's registration branch, not the sale's branch shown in the
  // FILIAL column.
  if (f.Filial) s.Linha(QStringLiteral("and c.lojcad = :FILIAL"), QStringLiteral("FILIAL"), *f.Filial);
  s.Filiais(QStringLiteral("c.lojcad"), f.FiliaisGrupo);
  // With both boxes of a pair ticked, no condition is added for that pair. A single ticked box
  // restricts to flagged or to unflagged customers, and a null flag counts as unflagged.
  if (f.NoSpc && !f.ForaSpc) s << "and c.regspc = 'S'";
  if (!f.NoSpc && f.ForaSpc) s << "and (c.regspc <> 'S' or c.regspc is null)";
  if (f.NoEscritorio && !f.ForaEscritorio) s << "and c.cobranca_escritorio = 'S'";
  if (!f.NoEscritorio && f.ForaEscritorio) s << "and (c.cobranca_escritorio <> 'S' or c.cobranca_escritorio is null)";
  // The assessment test is a chain of ORs seeded with c.codigo = 0, so it stays valid SQL whatever
  // terms the boxes add.
  QString assessoria = QStringLiteral("(c.codigo = 0)");
  if (f.EmAssessoria) assessoria += QStringLiteral(" or (coalesce(codasscob,0) > 0 and coalesce(devasscob,'N') = 'N')");
  // Outside assessment means never sent (code 0) and not returned. With "Incluir Devolvidos?"
  // ticked, it widens to never sent or returned.
  if (f.ForaAssessoria)
    assessoria += f.DevAssessoria ? QStringLiteral(" or (coalesce(codasscob,0) = 0 or coalesce(devasscob,'N') = 'S')")
                                  : QStringLiteral(" or (coalesce(codasscob,0) = 0 and coalesce(devasscob,'N') = 'N')");
  s << QStringLiteral("and (") + assessoria + QLatin1Char(')') << "and v.situac is null";
  const char* ordens[] = {"order by c.nome, v.data, p.datven", "order by p.datven, c.nome, v.data",
                          "order by v.data, c.nome, p.datven"};
  // The order index is clamped to 0–2, so no selection (-1) falls back to name order. ComboBox1
  // lists its items in the same order as these clauses.
  s << QString::fromLatin1(ordens[qBound(0, f.Ordem, 2)]);
  return s;
}

// Reads the same query into plain rows for a callback, using the columns that LinhaDaGrade copies
// from the grid.
void ConsultaInadimplentes(TIBDatabase* banco, const TFiltroInadimplentes& f, const TSaida<TLinhaInadimplente>& saida) {
  TConsulta q(banco, SqlInadimplentes(f));
  auto c = [&q](const char* n) { return q.Coluna(QLatin1String(n)); };
  const int codigo = c("CODIGO"), nome = c("NOME"), cpf = c("CPF"), fones = c("FONES"), celular = c("CELULAR"),
            fontrab = c("FONTRAB"), lojcad = c("LOJCAD"), ender = c("ENDER"), bairro = c("BAIRRO"), cep = c("CEP"),
            cidade = c("CIDADE"), estado = c("ESTADO"), data = c("DATA"), datven = c("DATVEN"), saldop = c("SALDOP"),
            atraso = c("ATRASO"), filial = c("FILIAL");
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaInadimplente l;
    l.Codigo = q.Inteiro(codigo);
    l.Nome = q.Texto(nome);
    l.Cpf = q.Texto(cpf);
    l.Fones = q.Texto(fones).trimmed();
    l.Celular = q.Texto(celular).trimmed();
    l.FonTrab = q.Texto(fontrab).trimmed();
    l.LojCad = q.Inteiro(lojcad);
    l.Ender = q.Texto(ender).trimmed();
    l.Bairro = q.Texto(bairro).trimmed();
    l.Cep = q.Texto(cep);
    l.Cidade = q.Texto(cidade).trimmed();
    l.Estado = q.Texto(estado);
    l.Data = q.Data(data);
    l.DatVen = q.Data(datven);
    l.SaldoP = q.Dinheiro(saldop);
    l.Atraso = q.Inteiro(atraso);
    l.Filial = q.Inteiro(filial);
    saida(l);
  }
}

Currency TotalPeriodoCrediario(TIBDatabase* banco, const TFiltroInadimplentes& f) {
  TSql s{QStringLiteral("select sum(p.valpre) total from parcvend p"), QStringLiteral("left join vendas v on p.nrseq = v.nrseq"),
         QStringLiteral("left join clientes cl on v.codcli = cl.codigo"), QStringLiteral("where p.datven >= :INI"),
         QStringLiteral("and p.datven <= :FIM")};
  s.Param(QStringLiteral("INI"), f.DataIni).Param(QStringLiteral("FIM"), f.DataFim);
  if (f.Filial) s.Linha(QStringLiteral("and cl.lojcad = :FILIAL"), QStringLiteral("FILIAL"), *f.Filial);
  s.Filiais(QStringLiteral("cl.lojcad"), f.FiliaisGrupo);
  // The result is the denominator of the report's percentage. It is the original value of every
  // credit-sale instalment due in the period, paid or not, under the same date and branch filters
  // but none of the SPC, office or assessment filters. No result row gives zero.
  s << QStringLiteral("and ") + VendaComCrediario() << QStringLiteral("and v.situac is null");
  TConsulta q(banco, s);
  q.Abre();
  return q.Fim() ? Currency() : q.Dinheiro(0);
}

// The query is closed before its text is replaced, and the parameters are bound only once the new
// text is in place, so they match its placeholders.
void AbreInadimplentes(TIBQuery* q, const TFiltroInadimplentes& f) {
  const TSql sql = SqlInadimplentes(f);
  q->Close();
  q->SQL()->SetText(sql.Texto());
  sql.Liga(q->Params());
  q->Open();
}

void GravaNotasCliente(TIBSQL* sql, int codigo, const QStringList& notas) {
  TSql s{QStringLiteral("update clientes set")};
  // Builds "obspri = :OBSPRI, ..., obs8 = :OBS8" with a comma after every column but the tenth.
  // Each value is trimmed, and a list shorter than ten sets the missing columns to an empty
  // string.
  for (int i = 0; i < 10; ++i) {
    const QString coluna = QLatin1String(kColunasNotas[i]);
    s.Linha(coluna.toLower() + QStringLiteral(" = :") + coluna + (i < 9 ? QStringLiteral(",") : QString()), coluna,
            notas.value(i).trimmed());
  }
  s.Linha(QStringLiteral("where codigo = :CODIGO"), QStringLiteral("CODIGO"), codigo);
  // The update runs in the working transaction and is committed before the function returns.
  TTransacao t(sql->Transaction(), TTransacao::Inicio::Continua);
  TConsulta(sql->Database(), s, sql->Transaction()).Executa();
  t.Commit();
}

int EspacoRelatorioInadimplentes() {
  bool ok = false;
  const int n = LeParametro(QStringLiteral("ESPACO RELATORIO INADIMPLENTES")).trimmed().toInt(&ok);
  // A value that is not a number, or is zero or negative, gives no spacer rows. "3" gives three
  // blank rows after each customer in name order.
  return ok && n > 0 ? n : 0;
}

// ---------------------------------------------------------------------------

TFormGerInadimplentes::TFormGerInadimplentes(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormGerInadimplentes"), QStringLiteral("Gerência de Inadimplentes")) {
  Periodo(QStringLiteral("Com Vencimento Entre:"));
  auto numero = [this](const char* nome) {
    // Delay fields show a zero instead of staying blank.
    return CriaNumero(this, QLatin1String(nome), {.MostraZero = true});
  };
  EditAtraso1 = numero("EditAtraso1");
  EditAtraso2 = numero("EditAtraso2");
  Campos().Linha(QStringLiteral("Dias de Atraso:"), {EditAtraso1, CriaLabel(this, QStringLiteral("LabelAtraso"), QStringLiteral("a")), EditAtraso2});
  // The item index selects the order clause in SqlInadimplentes, so the three items must stay in
  // the order of those clauses.
  ComboBox1 = CriaLista(this, QStringLiteral("ComboBox1"),
                        {QStringLiteral("Por Nome do Cliente"), QStringLiteral("Por Data de Vencimento"),
                         QStringLiteral("Por Data da Venda")},
                        -1, {.Editavel = true});
  Campos().Linha(QStringLiteral("Ordem de Exibição:"), ComboBox1);
  Filial(QStringLiteral("Clientes da Filial:"));
  auto caixa = [this](const char* nome, const char* texto, bool marcada) {
    return CriaCaixaMarcar(this, QLatin1String(nome), QString::fromUtf8(texto), marcada);
  };
  CheckBoxNoSPC = caixa("CheckBoxNoSPC", "Clientes no SPC", true);
  CheckBoxForaSPC = caixa("CheckBoxForaSPC", "Clientes fora do SPC", true);
  CheckBoxEmAssessoria = caixa("CheckBoxEmAssessoria", "Em Assessoria de Cobrança", true);
  CheckBoxForaAssessoria = caixa("CheckBoxForaAssessoria", "Fora de Assessoria de Cobrança", true);
  CheckBoxDevAssessoria = caixa("CheckBoxDevAssessoria", "Incluir Devolvidos?", false);
  CheckBoxNoEscritorio = caixa("CheckBoxNoEscritorio", "Em cobrança no escritório", true);
  CheckBoxForaEscritorio = caixa("CheckBoxForaEscritorio", "Fora de cobrança no escritório", true);
  // The customers chosen, beside the other filters; "Incluir Devolvidos?"
  // under the choice it widens.
  auto* escolha = new QGridLayout;
  escolha->addWidget(CheckBoxNoSPC, 0, 0);
  escolha->addWidget(CheckBoxForaSPC, 0, 1);
  escolha->addWidget(CheckBoxEmAssessoria, 1, 0);
  escolha->addWidget(CheckBoxForaAssessoria, 1, 1);
  escolha->addWidget(CheckBoxDevAssessoria, 2, 1);
  escolha->addWidget(CheckBoxNoEscritorio, 3, 0);
  escolha->addWidget(CheckBoxForaEscritorio, 3, 1);
  Lado()->addLayout(escolha);
  Lado()->addStretch();
  CheckBoxValorCorrigido = caixa("CheckBoxValorCorrigido", "Incluir Valor Corrigido", true);
  CheckBoxPercen = caixa("CheckBoxPercen", "Mostrar % sobre Total", true);
  CheckBoxEnder = caixa("CheckBoxEnder", "Com Endereço", false);
  TGroupBox* cobranca = CriaGrupo(this, QStringLiteral("GroupBoxCobranca"), QStringLiteral(" Relatório para Cobrança "));
  auto* opcoes = new QHBoxLayout(cobranca);
  for (TCheckBox* c : {CheckBoxValorCorrigido, CheckBoxPercen, CheckBoxEnder}) opcoes->addWidget(c);
  opcoes->addStretch();
  Corpo()->addWidget(cobranca);

  // BitBtn1 loads the list. BitBtn2 and BitBtn4 print from that list, and they start disabled
  // until a load succeeds.
  BitBtn1 = Botao(QStringLiteral("BitBtn1"), QStringLiteral("Atualizar Relação"));
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtn2 = BotaoRelatorio(QStringLiteral("BitBtn2"), QStringLiteral("Gerar Relatório"), QStringLiteral("Inadimplentes"),
                           [this](TRelatorioHtml& r) { EscreveRelatorio(r); });
  BitBtn4 = BotaoRelatorio(QStringLiteral("BitBtn4"), QStringLiteral("Gerar Relatório Resumido"), QStringLiteral("Inadimplentes"),
                           [this](TRelatorioHtml& r) { EscreveResumo(r); });

  IBQueryTrab = CriaQueryTrab(this);
  // Every cursor move, including those made by the load loop, refreshes the note edits from the
  // current row.
  IBQueryTrab->AfterScroll = [this](TDataSet* d) { IBQueryTrabAfterScroll(d); };
  DataSource1 = CriaFonte(this, QStringLiteral("DataSource1"), IBQueryTrab);
  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSource1,
                        {{"CODIGO", "Cód.", 50}, {"NOME", "Nome do Cliente", 220}, {"DATA", "Dt.Venda", 70},
                         {"DATVEN", "Dt.Vencto", 70}, {"SALDOP", "Vlr.Saldo", 80}, {"ATRASO", "Atraso", 50},
                         {"FILIAL", "Filial Venda", 60}},
                        kGradeFixa);
  EditTotal = CriaEdit(this, QStringLiteral("EditTotal"), {.SomenteLeitura = true});
  auto* lista = new QHBoxLayout;
  lista->addWidget(DBGrid1, 1);
  auto* total = new QVBoxLayout;
  total->addWidget(CriaLabel(this, QStringLiteral("LabelTotal"), QStringLiteral("Total:")));
  total->addWidget(EditTotal);
  total->addStretch();
  lista->addLayout(total);
  Corpo()->addLayout(lista, 1);

  // The customer's details, four to a row.
  constexpr int kPorLinha = 4;
  auto* detalhe = new QGridLayout;
  int n = 0;
  // Field n goes to row n/4, with its label in column (n%4)*2 and its edit beside it. Example:
  // DATAVI2 (n = 5) lands in row 1, columns 2 and 3. The seventeen fields fill four rows and one
  // field of a fifth.
  for (auto [campo, rotulo] : {std::pair{"NOME", "Nome:"}, {"APELIDO", "Apelido:"}, {"DATCAD", "Cliente Desde:"},
                               {"LOJCAD", "Cliente da Loja:"}, {"DATAVI1", "1ª Carta Aviso:"}, {"DATAVI2", "2ª Carta Aviso:"},
                               {"DATAVI3", "3ª Carta Aviso:"}, {"REGSPC", "Reg. SPC:"}, {"CODASSCOB", "Ass. Cobrança:"},
                               {"DEVASSCOB", "Dev?"}, {"FONES", "Fones:"}, {"CELULAR", "Celular:"},
                               {"LOCTRAB", "Local Trabalho:"}, {"FONTRAB", "Fone Trabalho:"}, {"SECAO", "Seção:"},
                               {"CARGO", "Cargo:"}, {"COBRANCA_ESCRITORIO", "Cobr.Escritório:"}}) {
    TDBEdit* e = CriaEditDB(this, QStringLiteral("DBEdit") + QLatin1String(campo), DataSource1, QLatin1String(campo),
                            {.SomenteLeitura = true});
    detalhe->addWidget(CriaLabel(this, QStringLiteral("Label") + QLatin1String(campo), QString::fromUtf8(rotulo)),
                       n / kPorLinha, (n % kPorLinha) * 2);
    detalhe->addWidget(e, n / kPorLinha, (n % kPorLinha) * 2 + 1);
    ++n;
  }
  Corpo()->addLayout(detalhe);

  Panel2 = CriaPainel(this, QStringLiteral("Panel2"));
  auto* notas = new QGridLayout(Panel2);
  auto nota = [this](const QString& nome) {
    TEdit* e = CriaEdit(Panel2, nome, {.Maximo = 40});
    // Typing in any note marks the notes as changed, and that flag decides whether leaving the
    // panel saves them.
    e->OnChange = [this](TObject*) { ObservacoesAlteradas = true; };
    return e;
  };
  EditObsPri = nota(QStringLiteral("EditObsPri"));
  EditObsPri2 = nota(QStringLiteral("EditObsPri2"));
  // The main notes over two columns each, the others four to a row, the
  // button that saves them at the end of the main ones.
  notas->addWidget(CriaLabel(this, QStringLiteral("LabelObsPri"), QStringLiteral("Obs. Principais:")), 0, 0);
  notas->addWidget(EditObsPri, 0, 1, 1, 2);
  notas->addWidget(EditObsPri2, 0, 3, 1, 2);
  notas->addWidget(CriaLabel(this, QStringLiteral("LabelObs"), QStringLiteral("Obs. Adicionais:")), 1, 0);
  for (int i = 0; i < 8; ++i) {
    EditObs[i] = nota(QStringLiteral("EditObs%1").arg(i + 1));
    // EditObs[i] goes to row 1 + i/4, column 1 + i%4. Notes 1–4 therefore sit on row 1 and notes
    // 5–8 on row 2, to the right of the label in column 0.
    notas->addWidget(EditObs[i], 1 + i / 4, 1 + i % 4);
  }
  BitBtn3 = CriaBitBtn(this, QStringLiteral("BitBtn3"), QStringLiteral("Alterar Observações"));
  BitBtn3->SetHint(QStringLiteral("Clique aqui para confirmar as alterações."));
  BitBtn3->OnClick = [this](TObject* s) { BitBtn3Click(s); };
  // EditObsPri2 spans columns 3 and 4 of row 0, so the button goes in column 5.
  notas->addWidget(BitBtn3, 0, 5);
  // A failed save leaves the flag set, so the next exit from the panel tries again.
  Panel2->OnExit = [this](TObject*) {
    if (ObservacoesAlteradas) GravaObservacoes();
  };
  Corpo()->addWidget(Panel2);

  IBTransactionTrab = CriaTransacaoTrab(this);
  IBSQLTrab = CriaSQLTrab(this, IBTransactionTrab);

  // Leaving a date field fills the matching delay field, and leaving a delay field fills the
  // matching date.
  EditDatIni->OnExit = [this](TObject* s) { EditDatIniExit(s); };
  EditDatFim->OnExit = [this](TObject* s) { EditDatFimExit(s); };
  // Entering either date field disables both report buttons, so printing needs a fresh load after
  // any date edit.
  EditDatIni->OnEnter = EditDatFim->OnEnter = [this](TObject*) {
    BitBtn2->SetEnabled(false);
    BitBtn4->SetEnabled(false);
  };
  EditAtraso1->OnExit = [this](TObject* s) { EditAtraso1Exit(s); };
  EditAtraso2->OnExit = [this](TObject* s) { EditAtraso2Exit(s); };
  // "Incluir Devolvidos?" only widens the outside-assessment term, so its box is enabled only
  // while "Fora de Assessoria" is ticked.
  CheckBoxForaAssessoria->OnClick = [this](TObject* s) { CheckBoxForaAssessoriaClick(s); };
}

void TFormGerInadimplentes::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  // Every branch, unless the user is bound to one (the report frame's rule).
  if (EditFilial->Enabled()) EditFilial->SetText(QString());
  ComboBox1->SetItemIndex(0);
  BitBtn2->SetEnabled(false);
  BitBtn4->SetEnabled(false);
  // The spacer-row count is read once, when the form is created.
  EspacoRelatorio = EspacoRelatorioInadimplentes();
  IBQueryTrab->Close();
}

namespace {
// The working date, from which days late and corrected values count.
QDate Sistema() { return DataDoFiltro(FormBib->DataSistema); }
}  // namespace

void TFormGerInadimplentes::EditDatIniExit(TObject*) {
  const QDate d = DataDoFiltro(EditDatIni->Text());
  // The start date sets the largest delay. With the system date on 31 Mar, a start of 1 Mar sets
  // the upper delay to 30. A date that cannot be read leaves the delay unchanged.
  if (d.isValid()) EditAtraso2->SetValue(d.daysTo(Sistema()));
}
void TFormGerInadimplentes::EditDatFimExit(TObject*) {
  const QDate d = DataDoFiltro(EditDatFim->Text());
  // The end date sets the smallest delay in the same way: an end of 21 Mar against 31 Mar gives
  // 10.
  if (d.isValid()) EditAtraso1->SetValue(d.daysTo(Sistema()));
}
void TFormGerInadimplentes::EditAtraso1Exit(TObject*) {
  // This is the inverse step. A minimum delay of 10 with the system date on 31 Mar sets the end
  // date to 21/03 with a two-digit year.
  EditDatFim->SetText(DataCurta(Sistema().addDays(-qint64(EditAtraso1->Value()))));
}
void TFormGerInadimplentes::EditAtraso2Exit(TObject*) {
  EditDatIni->SetText(DataCurta(Sistema().addDays(-qint64(EditAtraso2->Value()))));
}
void TFormGerInadimplentes::CheckBoxForaAssessoriaClick(TObject*) {
  CheckBoxDevAssessoria->SetEnabled(CheckBoxForaAssessoria->Checked());
}

// Reading the branch can throw; BitBtn1Click calls this inside LeFiltros, which shows the message
// and returns no filter.
TFiltroInadimplentes TFormGerInadimplentes::Filtro() {
  TFiltroInadimplentes f;
  f.DataIni = DataIni();
  f.DataFim = DataFim();
  f.Referencia = Sistema();
  f.Filial = CodigoDoFiltro(EditFilial->Text(), QStringLiteral("Filial"));
  f.FiliaisGrupo = FiliaisPermitidas();
  f.NoSpc = CheckBoxNoSPC->Checked();
  f.ForaSpc = CheckBoxForaSPC->Checked();
  f.EmAssessoria = CheckBoxEmAssessoria->Checked();
  f.ForaAssessoria = CheckBoxForaAssessoria->Checked();
  f.DevAssessoria = CheckBoxDevAssessoria->Checked();
  f.NoEscritorio = CheckBoxNoEscritorio->Checked();
  f.ForaEscritorio = CheckBoxForaEscritorio->Checked();
  f.Ordem = ComboBox1->ItemIndex();
  return f;
}

void TFormGerInadimplentes::BitBtn1Click(TObject*) {
  // The flag is cleared before the reload, so pending note edits are dropped and not saved.
  ObservacoesAlteradas = false;
  // The query is closed and both report buttons are disabled first, so any early return below
  // leaves nothing printable.
  IBQueryTrab->Close();
  BitBtn2->SetEnabled(false);
  BitBtn4->SetEnabled(false);
  if (!FilialPermitida()) return;  // a branch outside the user's company group
  const std::optional<TFiltroInadimplentes> lido = LeFiltros([this] { return Filtro(); }, [](const Exception& e) { Mensagem(e.Message, 16); });
  if (!lido) return;
  const TFiltroInadimplentes& f = *lido;
  const QString recusa = RecusaFiltroInadimplentes(f);
  if (!recusa.isEmpty()) {
    Mensagem(recusa, 16);
    return;
  }
  // The list is emptied before the load, and the grid stays hidden while the loop below walks
  // every row.
  lista_.clear();
  DBGrid1->SetVisible(false);
  const bool aberta = ExecutaBotao(BitBtn1, [&] {
    AbreInadimplentes(IBQueryTrab, f);
    // The reports print these rows and this total, not a new reading: a payment
    // posted after the list was loaded leaves the page equal to the screen.
    Currency total;
    for (IBQueryTrab->First(); !IBQueryTrab->Eof(); IBQueryTrab->Next()) {
      lista_.push_back(LinhaDaGrade());
      total += lista_.back().SaldoP;
    }
    EditTotal->SetText(FormataValor(QStringLiteral("#,##0.00"), total).trimmed());
    // Going back to the first row makes the grid and the note edits show it.
    IBQueryTrab->First();
  });
  DBGrid1->SetVisible(true);
  // On failure the query is closed and the list emptied again, and the report buttons stay
  // disabled.
  if (!aberta) {
    IBQueryTrab->Close();
    lista_.clear();
    return;
  }
  // The report header and both reports read this copy of the filter, not the current fields, so
  // they match the list on screen.
  ultimo_ = f;
  BitBtn2->SetEnabled(true);
  BitBtn4->SetEnabled(true);
}

// Copies the grid's current row into the same shape that ConsultaInadimplentes produces.
TLinhaInadimplente TFormGerInadimplentes::LinhaDaGrade() const {
  auto campo = [this](const char* n) { return IBQueryTrab->FieldByName(QLatin1String(n)); };
  TLinhaInadimplente l;
  l.Codigo = campo("CODIGO")->AsInteger();
  l.Nome = campo("NOME")->AsString();
  l.Cpf = campo("CPF")->AsString();
  l.Fones = campo("FONES")->AsString().trimmed();
  l.Celular = campo("CELULAR")->AsString().trimmed();
  l.FonTrab = campo("FONTRAB")->AsString().trimmed();
  l.LojCad = campo("LOJCAD")->AsInteger();
  l.Ender = campo("ENDER")->AsString().trimmed();
  l.Bairro = campo("BAIRRO")->AsString().trimmed();
  l.Cep = campo("CEP")->AsString();
  l.Cidade = campo("CIDADE")->AsString().trimmed();
  l.Estado = campo("ESTADO")->AsString();
  l.Data = campo("DATA")->AsDate();
  l.DatVen = campo("DATVEN")->AsDate();
  l.SaldoP = campo("SALDOP")->AsCurrency();
  l.Atraso = campo("ATRASO")->AsInteger();
  l.Filial = campo("FILIAL")->AsInteger();
  return l;
}

std::vector<TEdit*> TFormGerInadimplentes::Notas() const {
  std::vector<TEdit*> n{EditObsPri, EditObsPri2};
  n.insert(n.end(), std::begin(EditObs), std::end(EditObs));
  return n;
}

void TFormGerInadimplentes::IBQueryTrabAfterScroll(TDataSet*) {
  const std::vector<TEdit*> notas = Notas();
  for (int i = 0; i < 10; ++i) notas[i]->SetText(IBQueryTrab->FieldByName(QLatin1String(kColunasNotas[i]))->AsString().trimmed());
}

bool TFormGerInadimplentes::GravaObservacoes() {
  // Without a current row there is nothing to save.
  if (!IBQueryTrab->Active() || IBQueryTrab->IsEmpty()) return false;
  // The position and the customer code are taken before the save, because the query is reopened
  // afterwards.
  const TBookmark marca = IBQueryTrab->GetBookmark();
  const int codigo = IBQueryTrab->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
  QStringList notas;
  for (TEdit* e : Notas()) notas << e->Text();
  if (!ExecutaBotao(
          nullptr, [&] { GravaNotasCliente(IBSQLTrab, codigo, notas); },
          [](const Exception& e) { Mensagem(QStringLiteral("As observações não foram gravadas:\n") + e.Message, 16); }))
    return false;
  // Reopening reads the saved notes back. The bookmark returns to the same row when it is still
  // valid.
  IBQueryTrab->Close();
  IBQueryTrab->Open();
  if (IBQueryTrab->BookmarkValid(marca)) IBQueryTrab->GotoBookmark(marca);
  ObservacoesAlteradas = false;
  return true;
}

// ---------------------------------------------------------------------------

void TFormGerInadimplentes::Cabecalho(TRelatorioHtml& r) {
  r.AbreCabecalhoPagina(QStringLiteral("Relatório de Inadimplentes"), {.Corpo = TRelatorioHtml::kCorpoSemMargem});
  r.LinhaNaCor(QString(), {TCelula(QStringLiteral("Data de Emissão:"), QStringLiteral("class=p5 width=200")),
                           TCelula(FormBib->DataSistema, QStringLiteral("class=p5"))});
  // The period shown is the one from the last successful load.
  r.Filtro(QStringLiteral("Com Vencimento entre:"), DataCurta(ultimo_.DataIni) + QStringLiteral(" e ") + DataCurta(ultimo_.DataFim),
           QStringLiteral("class=p5"));
  r.FechaTabela();
}

namespace {
// The customer's columns, which both pages open with.
QList<TColuna> ColunasCliente() {
  return {{QStringLiteral("Lj."), QStringLiteral("p3c")},
          {QStringLiteral("Cliente"), QStringLiteral("p3l")},
          {QStringLiteral("CPF"), QStringLiteral("p3l")},
          {QStringLiteral("Fones Res./Cel./Com."), QStringLiteral("p3l")}};
}

// An instalment's cell, at the foot of the customer's lines.
TCelula Embaixo(const TCelula& c, const char* classe) {
  // The cell's own class is dropped and written again together with bottom alignment, so
  // instalment values line up with the last line of the customer's multi-line cells.
  return c.Classe(QString()).Com(QStringLiteral("valign=bottom class=") + QString::fromUtf8(classe));
}
}  // namespace

void TFormGerInadimplentes::EscreveRelatorio(TRelatorioHtml& r) {
  const bool corrigido = CheckBoxValorCorrigido->Checked(), endereco = CheckBoxEnder->Checked();
  // Per-customer subtotals are written only in name order (Ordem 0).
  const bool porNome = ultimo_.Ordem == 0;
  Cabecalho(r);
  QList<TColuna> colunas = ColunasCliente();
  colunas << TColuna{QStringLiteral("Dt.Venda"), QStringLiteral("p3c")} << TColuna{QStringLiteral("Vencto"), QStringLiteral("p3c")}
          << TColuna{QStringLiteral("Vlr.Saldo"), QStringLiteral("p3")} << TColuna{QStringLiteral("Atraso"), QStringLiteral("p3c")}
          << TColuna{QStringLiteral("Lj."), QStringLiteral("p3c")};
  // With corrected values the table has ten columns; without them it has nine.
  if (corrigido) colunas << TColuna{QStringLiteral("Vlr.Corr."), QStringLiteral("p3")};
  r.AbreTabela({.Atributos = QStringLiteral("class=p10c width=100%"), .Colunas = colunas,
                .CorCabecalho = QStringLiteral("E0F0C0")});
  r.ReiniciaAlternancia();
  Currency subSaldo, subCorrigido, totalCorrigido;
  Currency total;
  // Holds the previous row's customer code. It starts at -1, so no separator or subtotal comes
  // before the first customer.
  int anterior = -1;
  // Writes the customer's subtotal in the colour taken, then the spacer rows; gives the next row's colour.
  auto totalCliente = [&](const QString& cor) {
    QList<TCelula> celulas{TCelula::Negrito(QStringLiteral("Total do Cliente:")).Abrange(4), TCelula::Espaco().Abrange(2),
                           TCelula::Negrito(FormataValor(kValor, subSaldo)), TCelula::Espaco().Abrange(2)};
    if (corrigido) celulas << TCelula::Negrito(FormataValor(kValor, subCorrigido));
    r.LinhaNaCor(cor, celulas);
    subSaldo = subCorrigido = Currency();
    for (int i = 0; i < EspacoRelatorio; ++i) r.LinhaAlternada({TCelula::Espaco().Classe(QString()).Abrange(11)});
    return r.CorAlternada();
  };
  for (const TLinhaInadimplente& l : lista_) {
    QString cor = r.CorAlternada();
    QList<TCelula> celulas;
    // Within a run of rows with the same customer code, only the first row prints the four
    // customer cells; later rows get one blank cell four columns wide. Runs follow consecutive
    // rows, so in the date orders one customer can appear in several runs.
    if (l.Codigo == anterior) {
      celulas << TCelula::Espaco().Abrange(4);
    } else {
      if (anterior != -1) {
        // At each change of customer, name order first writes the previous customer's subtotal and
        // spacer rows. A blank separator row follows, and each step takes the next alternating
        // colour.
        if (porNome) cor = totalCliente(cor);
        r.LinhaNaCor(cor, {TCelula::Espaco().Abrange(11)});
        cor = r.CorAlternada();
      }
      QString ender;
      // The address adds two lines under the name: street and district, then postcode, city and
      // state, all HTML-escaped.
      if (endereco)
        ender = QStringLiteral("<br>") + TextoHtml(l.Ender) + QStringLiteral(" - ") + TextoHtml(l.Bairro) + QStringLiteral("<br>") +
                TextoHtml(l.Cep) + QStringLiteral(" - ") + TextoHtml(l.Cidade) + QStringLiteral(" - ") + TextoHtml(l.Estado);
      celulas << QString::number(l.LojCad)
              << THtml{QString::number(l.Codigo) + QLatin1Char('-') + TextoHtml(l.Nome.trimmed()) + ender} << l.Cpf.trimmed()
              << THtml{TextoHtml(l.Fones) + QStringLiteral("<br>") + TextoHtml(l.Celular) + QStringLiteral("<br>") +
                       TextoHtml(l.FonTrab)};
      anterior = l.Codigo;
    }
    celulas << Embaixo(TCelula::Data(l.Data), "p3c") << Embaixo(TCelula::Data(l.DatVen), "p3c")
            << Embaixo(TCelula::Dinheiro(l.SaldoP), "p3") << Embaixo(QString::number(l.Atraso), "p3c")
            << Embaixo(QString::number(l.Filial), "p3c");
    subSaldo += l.SaldoP;
    total += l.SaldoP;
    if (corrigido) {
      // The corrected value is worked out from the balance, the days late, and the system's grace
      // period, fine and interest settings.
      const Currency v = ValorCorrigido(l.SaldoP, l.Atraso, FormBib->RpCarenc, FormBib->RpMulta, FormBib->RpJuros);
      totalCorrigido += v;
      subCorrigido += v;
      celulas << Embaixo(TCelula::Dinheiro(v), "p3");
    }
    r.LinhaNaCor(cor, celulas);
  }
  // The row begun after the last customer's total stays empty.
  if (porNome && anterior != -1) r.LinhaNaCor(totalCliente(r.CorAlternada()), {});
  r.FechaTabela();
  r.AbreTitulos();
  auto linha = [&r](const QString& texto) { r.LinhaNaCor(QString(), {TCelula::Negrito(texto).Classe(QStringLiteral("p5"))}); };
  linha(QStringLiteral("Total Geral: R$ ") + FormataValor(kValor, total));
  if (corrigido) linha(QStringLiteral("Total Corrigido: R$ ") + FormataValor(kValor, totalCorrigido));
  if (CheckBoxPercen->Checked()) {
    // The percentage compares the open balances listed with the original value of all credit
    // instalments due in the period; 250.00 open out of 1000.00 prints 25.00 %. The period total
    // is queried at print time.
    const Currency periodo = TotalPeriodoCrediario(Banco(), ultimo_);
    r.LinhaNaCor(QString(), {TCelula(THtml{QStringLiteral("<b>&nbsp;")}).Classe(QStringLiteral("p5"))});
    linha(QStringLiteral("Total original do período: R$ ") + FormataValor(kValor, periodo));
    linha(QStringLiteral("% de Inadimplência sobre total: ") + FormataValor(kValor, Percentual(total, periodo)) + QStringLiteral(" %"));
  }
  r.FechaTabela();
  r.Fim();
}

void TFormGerInadimplentes::EscreveResumo(TRelatorioHtml& r) {
  Cabecalho(r);
  r.AbreTabela({.Atributos = QStringLiteral("class=p10c width=100%"), .Colunas = ColunasCliente(),
                .CorCabecalho = QStringLiteral("E0F0C0")});
  r.ReiniciaAlternancia();
  int anterior = -1;
  for (const TLinhaInadimplente& l : lista_) {
    // Only the first row of each run of the same customer is printed, with no instalment values.
    // In name order, each printed row is followed by the configured spacer rows.
    if (l.Codigo == anterior) continue;
    anterior = l.Codigo;
    r.LinhaAlternada({QString::number(l.LojCad), QString::number(l.Codigo) + QLatin1Char('-') + l.Nome.trimmed(), l.Cpf.trimmed(),
                      l.Fones + QStringLiteral(" / ") + l.Celular + QStringLiteral(" / ") + l.FonTrab});
    if (ultimo_.Ordem == 0)
      for (int i = 0; i < EspacoRelatorio; ++i) r.LinhaAlternada({TCelula::Espaco().Classe(QString()).Abrange(3)});
  }
  r.FechaTabela();
  r.Fim();
}
