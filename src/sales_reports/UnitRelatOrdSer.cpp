/*
 * Lists service orders with their branch, status, customer, technician, dates, value and labour
 * cost, and ends with a totals row. ConsultaOrdSer adds a condition for each filter that is set,
 * binds the same parameters under the same tests, and emits each order and then the sums. The
 * form's combo lists a blank entry followed by statuses 1 to 9, so the selected index is the
 * status code. Escreve reads the fields into a TFiltroOrdSer, prints the filters and renders the
 * rows into a nine-column table.
 */
#include "sales_reports/UnitRelatOrdSer.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/StdCtrls.h"

// Returns empty for a null status. Otherwise it returns the status's description, falling back to
// the bare number when a nonzero status has no description. For example, a status of 12 with no
// description shows "12", and a status of 0 with none shows nothing.
QString TextoSituacaoOS(int situacao, bool nula) {
  if (nula) return {};
  const QString texto = FormBib->DescricaoStatusOS(situacao);
  return texto.isEmpty() && situacao != 0 ? QString::number(situacao) : texto;
}

void ConsultaOrdSer(TIBDatabase* banco, const TFiltroOrdSer& f, const TSaida<TLinhaOrdSer>& saida) {
  QString sql = QStringLiteral("select os.filial, os.nros, os.situacao, os.codcli, os.tecnico_responsavel, os.data_abertura, "
                               "os.data_entrega, os.valor_total, os.valor_custo_mao_de_obra, tec.nome tec_nome, cli.nome cli_nome\n"
                               "from ordser os\nleft join tecnicos tec on tec.codigo = os.tecnico_responsavel\n"
                               "left join clientes cli on cli.codigo = os.codcli\nwhere os.nros > 0\n");
  // A branch that is typed takes precedence over the user's branch list.
  if (f.Filial) sql += QStringLiteral("and os.filial = :FILIAL\n");
  else if (!f.FiliaisGrupo.isEmpty()) sql += CondicaoFiliais(QStringLiteral("os.filial"), f.FiliaisGrupo) + QLatin1Char('\n');
  // Each date pairs with its condition. The names array below must keep this same order, or a
  // parameter would be bound to the wrong placeholder.
  const std::pair<const QDate*, const char*> datas[] = {{&f.EntradaIni, "and os.data_abertura >= :ENTINI\n"},
                                                        {&f.EntradaFim, "and os.data_abertura <= :ENTFIM\n"},
                                                        {&f.SaidaIni, "and os.data_entrega >= :SAIINI\n"},
                                                        {&f.SaidaFim, "and os.data_entrega <= :SAIFIM\n"}};
  for (const auto& [data, condicao] : datas)
    if (data->isValid()) sql += QLatin1String(condicao);
  // A status of 0 means no filter, which covers both the blank entry and no selection.
  if (f.Situacao > 0) sql += QStringLiteral("and os.situacao = :SITUACAO\n");
  if (f.Tecnico) sql += QStringLiteral("and os.tecnico_responsavel = :TECNICO\n");
  TConsulta q(banco, sql + QStringLiteral("order by os.nros\n"));
  if (f.Filial) q.Param(QStringLiteral("FILIAL"), *f.Filial);
  const char* nomes[] = {"ENTINI", "ENTFIM", "SAIINI", "SAIFIM"};
  for (int i = 0; i < 4; ++i)
    if (datas[i].first->isValid()) q.Param(QLatin1String(nomes[i]), *datas[i].first);
  if (f.Situacao > 0) q.Param(QStringLiteral("SITUACAO"), f.Situacao);
  if (f.Tecnico) q.Param(QStringLiteral("TECNICO"), *f.Tecnico);
  // A null code gives an empty text, so a missing customer still shows as "-" followed by the
  // name.
  auto codigo = [&q](int c) { return q.Nulo(c) ? QString() : QString::number(q.Inteiro(c)); };
  auto data = [&q](int c) { return q.Nulo(c) ? QString() : q.Data(c).toString(QStringLiteral("dd/MM/yy")); };
  TLinhaOrdSer total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaOrdSer l;
    l.Filial = q.Inteiro(0);
    l.NrOs = q.Inteiro(1);
    l.Situacao = TextoSituacaoOS(q.Inteiro(2), q.Nulo(2));
    l.Cliente = codigo(3) + QLatin1Char('-') + q.Texto(10);
    l.Tecnico = codigo(4) + QLatin1Char('-') + q.Texto(9);
    l.Entrada = data(5);
    l.Saida = data(6);
    l.Valor = q.Dinheiro(7);
    l.Custo = q.Dinheiro(8);
    // The totals add every order that was read.
    total.Valor += l.Valor;
    total.Custo += l.Custo;
    saida(l);
  }
  saida(total);
}

TFormRelatOrdSer::TFormRelatOrdSer(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormRelatOrdSer"), QStringLiteral("Relatório de Ordens de Serviço")) {
  // The form's default font is set to bold Arial.
  SetBorderIcons(TBorderIcons() << biSystemMenu << biMinimize);
  Font()->SetName(QStringLiteral("Arial"));
  Font()->SetStyle(TFontStyles() << fsBold);
  Filial();
  EditDatIniEntrada = Data(QStringLiteral("EditDatIniEntrada"));
  EditDatFimEntrada = Data(QStringLiteral("EditDatFimEntrada"));
  Campos().Linha(QStringLiteral("Data de Entrada:"),
                 {EditDatIniEntrada, CriaLabel(this, QStringLiteral("LabelAEntrada"), QStringLiteral("a")), EditDatFimEntrada});
  EditDatIniSaida = Data(QStringLiteral("EditDatIniSaida"));
  EditDatFimSaida = Data(QStringLiteral("EditDatFimSaida"));
  Campos().Linha(QStringLiteral("Data de Saída:"),
                 {EditDatIniSaida, CriaLabel(this, QStringLiteral("LabelASaida"), QStringLiteral("a")), EditDatFimSaida});
  // The leading blank entry keeps the index of each status equal to its code.
  ComboSituacao = CriaLista(this, QStringLiteral("ComboSituacao"), {QString()});
  for (int s = 1; s <= 9; ++s) ComboSituacao->Items()->Add(FormBib->DescricaoStatusOS(s));
  Campos().Linha(QStringLiteral("Situação da OS:"), ComboSituacao);
  tecnico_ = Par(QStringLiteral("Tecnico"), QStringLiteral("Técnico Responsável:"),
                 {.tabela = QStringLiteral("TECNICOS"), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("NOME")});
  EditTecnicoPesq = tecnico_.Edit;
  ComboTecnicoPesq = tecnico_.Combo;
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("RelatOrdSer"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

// Creates a date edit owned by this form.
TJvDateEdit* TFormRelatOrdSer::Data(const QString& nome) {
  return CriaData(this, nome);
}

// Starts with all four dates empty, no status and no technician, so the first report has no
// filters beyond the branch.
void TFormRelatOrdSer::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  for (TJvDateEdit* e : {EditDatIniEntrada, EditDatFimEntrada, EditDatIniSaida, EditDatFimSaida}) e->SetText(QString());
  ComboSituacao->SetItemIndex(-1);
  tecnico_.Limpa();
}

void TFormRelatOrdSer::Escreve(TRelatorioHtml& r) {
  TFiltroOrdSer f;
  f.Filial = CodigoDoFiltro(EditFilial->Text(), QStringLiteral("Filial"));
  f.FiliaisGrupo = FiliaisPermitidas();
  f.EntradaIni = DataDoFiltro(EditDatIniEntrada->Text());
  f.EntradaFim = DataDoFiltro(EditDatFimEntrada->Text());
  f.SaidaIni = DataDoFiltro(EditDatIniSaida->Text());
  f.SaidaFim = DataDoFiltro(EditDatFimSaida->Text());
  // Index -1, meaning no selection, becomes 0, which means no status filter.
  f.Situacao = qMax(0, ComboSituacao->ItemIndex());
  f.Tecnico = CodigoDoFiltro(EditTecnicoPesq->Text(), QStringLiteral("Técnico"));
  r.AbreCabecalhoPagina(QStringLiteral("Relatório de Ordens de Serviço"));
  if (!EditFilial->Text().isEmpty()) r.Filtro(QStringLiteral("Fiial:"), EditFilial->Text());
  // The date ranges are always printed, even when both of their ends are empty.
  r.Filtro(QStringLiteral("Data Entrada:"), EditDatIniEntrada->Text() + QStringLiteral(" a ") + EditDatFimEntrada->Text());
  r.Filtro(QStringLiteral("Data Saída:"), EditDatIniSaida->Text() + QStringLiteral(" a ") + EditDatFimSaida->Text());
  if (f.Situacao > 0) r.Filtro(QStringLiteral("Situação:"), ComboSituacao->Text());
  if (f.Tecnico)
    r.Filtro(QStringLiteral("Técnico:"), EditTecnicoPesq->Text().trimmed() + QLatin1Char(' ') + ComboTecnicoPesq->Text());
  r.FechaTabela();
  r.AbreTabela({.Atributos = QStringLiteral("class=p11c"),
                .Colunas = {{QStringLiteral("Filial"), QStringLiteral("p3c")},
                            {QStringLiteral("Nr OS"), QStringLiteral("p3c")},
                            {QStringLiteral("Situação"), QStringLiteral("p3c")},
                            {QStringLiteral("Cliente"), QStringLiteral("p3c")},
                            {QStringLiteral("Técnico"), QStringLiteral("p3c")},
                            {QStringLiteral("Data<br>Entrada"), QStringLiteral("p3c")},
                            {QStringLiteral("Data<br>Saída"), QStringLiteral("p3c")},
                            {QStringLiteral("Valor<br>da OS"), QStringLiteral("p3")},
                            {QStringLiteral("Custo<br>da OS"), QStringLiteral("p3")}},
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  // Value and cost are formatted with thousands separators and two decimals.
  const QString mascara = QStringLiteral("###,###,##0.00");
  ConsultaOrdSer(Banco(), f, [&](const TLinhaOrdSer& l) {
    const QString valor = FormataValor(mascara, l.Valor), custo = FormataValor(mascara, l.Custo);
    if (l.Tipo == TTipoLinha::Total) {
      // The label spans the first seven columns, so value and cost fall under their own headers.
      r.Linha({TCelula(QStringLiteral("Totais:")).Abrange(7).Classe(QStringLiteral("p3c")), valor, custo}, l.Tipo);
      return;
    }
    r.Linha({QString::number(l.Filial), QString::number(l.NrOs), l.Situacao, l.Cliente, l.Tecnico, l.Entrada, l.Saida,
             valor, custo});
  });
  r.FechaTabela();
  r.Fim();
}
