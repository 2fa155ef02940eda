/*
 * Lists each instalment of one agreement company's valid sales that falls due in a period, and
 * renders the list as an HTML table. ConsultaFechaConven runs the query and expands each sale into
 * its instalments. It passes each row, and at the end one total row, to a callback. The form's
 * Escreve builds the filter from the frame's fields, checks the start date and turns the
 * callback's rows into table rows. FormCreate preselects the first company of the lookup query.
 */
#include "credit/UnitFechaConven.h"
#include "shared/Dinheiro.h"
#include "credit/CalculosCrediario.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"

void ConsultaFechaConven(TIBDatabase* banco, const TFiltroFechaConven& f, const TSaida<TLinhaFechaConven>& saida) {
  // Only sales dated up to the period's end are read. The first instalment falls on the sale's
  // date and the later ones after it, so a sale dated after the end has none in the period.
  QString sql = QStringLiteral(
      "select v.filial, v.matconv, v.assconv, v.autconv, v.data, v.pagconven, v.qtdparcv from vendas v "
      "where v.data <= :FIM and v.empconv = :EMPRESA and v.situac is null");
  if (f.Filial) sql += QStringLiteral(" and v.filial = :FILIAL");
  sql += RestricaoGrupoSql(QStringLiteral("v.filial"), f.FiliaisGrupo);
  // nrseq breaks ties between sales of the same day, so they always come out in the same order.
  sql += QStringLiteral(" order by v.data, v.nrseq");
  TConsulta q(banco, sql);
  q.Param(QStringLiteral("FIM"), f.DataFim).Param(QStringLiteral("EMPRESA"), f.Empresa);
  if (f.Filial) q.Param(QStringLiteral("FILIAL"), *f.Filial);
  // Column indexes are looked up once, before the loop, and reused for every row.
  auto col = [&q](const char* n) { return q.Coluna(QLatin1String(n)); };
  const int filial = col("FILIAL"), matconv = col("MATCONV"), assconv = col("ASSCONV"), autconv = col("AUTCONV"),
            data = col("DATA"), pagconven = col("PAGCONVEN"), qtdparcv = col("QTDPARCV");
  TLinhaFechaConven total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaFechaConven l;
    l.Filial = q.Inteiro(filial);
    l.Data = q.Data(data);
    l.QtdParcelas = q.Inteiro(qtdparcv);
    l.Autorizacao = q.Texto(autconv).trimmed();
    l.Matricula = q.Texto(matconv).trimmed();
    l.Associado = q.Texto(assconv).trimmed();
    l.ValorConvenio = q.Dinheiro(pagconven);
    // Each instalment's due date is the sale's date plus i-1 months, and only those inside the
    // period become rows. Example: a sale of 15 Jan in 3 instalments, asked for 1–28 Feb, gives 15
    // Jan (skipped), 15 Feb (written) and 15 Mar (skipped). A sale with zero instalments writes
    // nothing.
    for (int i = 1; i <= l.QtdParcelas; ++i) {
      const QDate vencimento = IncMonth(l.Data, i - 1);
      if (vencimento < f.DataIni || vencimento > f.DataFim) continue;
      // The same row object is reused for every instalment of a sale; only Parcela and
      // ValorParcela change between calls.
      l.Parcela = i;
      // ParcelaConvenio works out instalment i's share from the agreement value, the instalment
      // count and the position.
      l.ValorParcela = ParcelaConvenio(l.ValorConvenio, l.QtdParcelas, i);
      total.ValorParcela += l.ValorParcela;
      saida(l);
    }
  }
  // The total row is sent even when no sale matched, and then carries a zero sum.
  saida(total);
}

TFormFechaConven::TFormFechaConven(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormFechaConven"), QStringLiteral("Fechamento Mensal de Convênios")) {
  Filial(QStringLiteral("Filial:"));
  Campos().Nota(QStringLiteral("(em branco = todas)"));
  empresa_ = Par(QStringLiteral("EmpConven"), QStringLiteral("Empresa Conveniada:"),
                 {.tabela = QStringLiteral("EMPCONVEN"), .chave = QStringLiteral("CODIGO"),
                  .mostrado = QStringLiteral("RAZSOC"), .ordem = QStringLiteral("CODIGO")});
  EditEmpConvenPesq = empresa_.Edit;
  ComboEmpConvenPesq = empresa_.Combo;
  IBQueryPesqEmpConven = empresa_.Query;
  Periodo(QStringLiteral("Período de:"));
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Exibir Relatório"), QStringLiteral("FechamentoConvenio"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormFechaConven::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  // When the user may choose a branch, the field starts empty, which the note beside it reads as
  // every branch.
  if (EditFilial->Enabled()) EditFilial->SetText(QString());
  // The company with the lowest code is chosen to begin with.
  if (IBQueryPesqEmpConven->Active() && !IBQueryPesqEmpConven->IsEmpty()) {
    IBQueryPesqEmpConven->First();
    EditEmpConvenPesq->SetText(IBQueryPesqEmpConven->FieldByName(QStringLiteral("CODIGO"))->AsString());
  }
}

void TFormFechaConven::Escreve(TRelatorioHtml& r) {
  TFiltroFechaConven f;
  f.Filial = FilialEscolhida();
  f.FiliaisGrupo = FiliaisPermitidas();
  // CodigoObrigatorio is given the company code together with the field's label for its message.
  f.Empresa = CodigoObrigatorio(empresa_.Codigo(), QStringLiteral("Empresa Conveniada"));
  f.DataIni = DataIni();
  f.DataFim = DataFim();
  // Only the start date is checked here. An invalid end date reaches the query, selects no sale,
  // and the report shows just the total row.
  if (!f.DataIni.isValid()) {
    Mensagem(QStringLiteral("Informe a data inicial do período!"), 64);
    EditDatIni->SetFocus();
    // Abort stops the report after the message and leaves the focus on the start date.
    Abort();
  }
  r.AbreCabecalhoPagina(QStringLiteral("Fechamento Mensal de Convênios"));
  if (f.Filial) r.LinhaTitulo(QStringLiteral("Filial: ") + EditFilial->Text().trimmed(), QStringLiteral("class=p5 colspan=2"));
  r.LinhaTitulo(QStringLiteral("Empresa: ") + ComboEmpConvenPesq->Text().trimmed(), QStringLiteral("class=p5 colspan=2"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  r.FechaTabela();
  const QString p3 = QStringLiteral("p3"), p3c = QStringLiteral("p3c");
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"),
                .Colunas = {{QStringLiteral("Loja"), p3c}, {QStringLiteral("Dt.Venda"), p3c}, {QStringLiteral("Parc."), p3c},
                            {QStringLiteral("Qt.Parc."), p3c}, {QStringLiteral("Nr.Autor."), p3c},
                            {QStringLiteral("Matrícula"), p3c}, {QStringLiteral("Nome Associado"), QString()},
                            {QStringLiteral("Vlr.Autor."), p3}, {QStringLiteral("Vlr.Parc."), p3}},
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  ConsultaFechaConven(Banco(), f, [&](const TLinhaFechaConven& l) {
    // The total row fills the last three cells: a seven-column label, a blank under Vlr.Autor. and
    // the sum under Vlr.Parc. That makes the nine columns of the header.
    if (l.Tipo == TTipoLinha::Total) {
      // The label spans the first seven columns ("colspan" written before the class), so each cell names its class.
      r.Linha({TCelula(QStringLiteral("Total:"), QStringLiteral("colspan=7 class=p3c")).Classe(QString()),
               TCelula::Espaco().Classe(p3), TCelula::Dinheiro(l.ValorParcela).Classe(p3)});
      return;
    }
    // The nine cells follow the header's order, and the agreement value repeats on each instalment
    // row of the same sale.
    r.Linha({QString::number(l.Filial), TCelula::Data(l.Data), QString::number(l.Parcela), QString::number(l.QtdParcelas),
             l.Autorizacao, l.Matricula, l.Associado, TCelula::Dinheiro(l.ValorConvenio), TCelula::Dinheiro(l.ValorParcela)});
  });
  r.FechaTabela();
  r.Fim();
}
