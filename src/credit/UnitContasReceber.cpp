/*
 * Lists store-credit instalments that are still open and fall due in a period.
 * ConsultaContasReceber joins instalments to their sales and customers and keeps those with a
 * positive balance that pass the store-credit sale condition and have no sale status. It streams
 * one row per instalment, then a total of the open balances. TFormContasReceber lays out the
 * period, branch, agreement and seller fields, and disables the agreement fields when the
 * "CONVENIO NO CREDIARIO" parameter is "NAO". Its Escreve writes the table and, when the total row
 * arrives, closes the table and writes the grand total beneath it.
 */
#include "credit/UnitContasReceber.h"
#include "credit/CondicoesCrediario.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "vcl/StdCtrls.h"

void ConsultaContasReceber(TIBDatabase* banco, const TFiltroContasReceber& filtro,
                           const TSaida<TLinhaContasReceber>& saida) {
  // VendaComCrediario is appended right after "and ", so it must return one complete condition.
  QString sql = QStringLiteral(
      "select p.datven, v.data, v.codcli, c.nome, p.valpre, p.saldop, v.filial from parcvend p "
      "left join vendas v on v.nrseq = p.nrseq left join clientes c on c.codigo = v.codcli "
      "where p.datven >= :INI and p.datven <= :FIM and p.saldop > 0 and ") + VendaComCrediario();
  if (filtro.Filial) sql += QStringLiteral(" and v.filial = :FILIAL");
  sql += RestricaoGrupoSql(QStringLiteral("v.filial"), filtro.FiliaisGrupo);
  if (filtro.Convenio) sql += QStringLiteral(" and c.codempconv = :CONVENIO");
  if (!filtro.Vendedor.isEmpty()) sql += QStringLiteral(" and v.vended = :VENDEDOR");
  // Only sales whose situac is null are kept. The ordering keeps each sale's instalments together
  // by number within a due date.
  sql += QStringLiteral(" and v.situac is null order by p.datven, p.nrseq, p.parcela");
  TConsulta q(banco, sql);
  // The period bounds are always bound, unlike the optional filters below.
  q.Param(QStringLiteral("INI"), filtro.DataIni).Param(QStringLiteral("FIM"), filtro.DataFim);
  if (filtro.Filial) q.Param(QStringLiteral("FILIAL"), *filtro.Filial);
  if (filtro.Convenio) q.Param(QStringLiteral("CONVENIO"), *filtro.Convenio);
  if (!filtro.Vendedor.isEmpty()) q.Param(QStringLiteral("VENDEDOR"), filtro.Vendedor);
  const int datven = q.Coluna(QStringLiteral("DATVEN")), data = q.Coluna(QStringLiteral("DATA")),
            codcli = q.Coluna(QStringLiteral("CODCLI")), nome = q.Coluna(QStringLiteral("NOME")),
            valpre = q.Coluna(QStringLiteral("VALPRE")), saldop = q.Coluna(QStringLiteral("SALDOP")),
            filial = q.Coluna(QStringLiteral("FILIAL"));
  // Only the open balance is summed; the instalment value is not totalled.
  TLinhaContasReceber total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaContasReceber l;
    l.Data = q.Data(data);
    l.DatVen = q.Data(datven);
    l.Filial = q.Inteiro(filial);
    l.CodCli = q.Inteiro(codcli);
    l.Nome = q.Texto(nome);
    l.ValPre = q.Dinheiro(valpre);
    l.SaldoP = q.Dinheiro(saldop);
    total.SaldoP += l.SaldoP;
    saida(l);
  }
  saida(total);
}

TFormContasReceber::TFormContasReceber(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormContasReceber"), QStringLiteral("Crediário em Aberto")) {
  Periodo(QStringLiteral("Período de:"));
  Filial(QStringLiteral("Filial:"));
  convenio_ =
      Par(QStringLiteral("EmpConven"), QStringLiteral("Convênio:"),
          {.tabela = QStringLiteral("EMPCONVEN"), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("RAZSOC"),
           .ordem = QStringLiteral("CODIGO")});
  EditEmpConvenPesq = convenio_.Edit;
  ComboEmpConvenPesq = convenio_.Combo;
  // The last label is taken right after the agreement pair is created, so this call must stay
  // directly after that Par call.
  LabelConvenio = Campos().UltimoRotulo();
  LabelConvenio->Name = QStringLiteral("LabelConvenio");
  // The seller pair is created after the agreement label is captured, so it does not change which
  // label LabelConvenio refers to.
  vendedor_ =
      Par(QStringLiteral("Vended2"), QStringLiteral("Vendedor:"),
          {.tabela = QStringLiteral("VENDED"), .chave = QStringLiteral("SIGLA"), .mostrado = QStringLiteral("APELIDO"),
           .inicioDoCodigo = true});
  EditVendedPesq2 = vendedor_.Edit;
  EditVendedPesq2->Name = QStringLiteral("EditVendedPesq2");
  EditVendedPesq2->SetHint(QStringLiteral("Informe o vendedor que atendeu o cliente."));
  ComboVendedPesq2 = vendedor_.Combo;
  ComboVendedPesq2->Name = QStringLiteral("ComboVendedPesq2");
  Campos().Nota(QStringLiteral("Obs: Vendedor principal da venda."));
  // The button writes the report through Escreve under the report name "CrediarioEmAberto".
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("CrediarioEmAberto"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormContasReceber::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  // A disabled branch field keeps its text; only an editable one is cleared.
  if (EditFilial->Enabled()) EditFilial->SetText(QString());
  EditEmpConvenPesq->SetText(QString());
  EditVendedPesq2->SetText(QString());
  ComboVendedPesq2->SetText(QString());
  // With the parameter set to "NAO", the agreement edit, combo and label are all disabled. Escreve
  // then skips the agreement filter.
  if (LeParametro(QStringLiteral("CONVENIO NO CREDIARIO")) == QLatin1String("NAO")) {
    EditEmpConvenPesq->SetEnabled(false);
    ComboEmpConvenPesq->SetEnabled(false);
    LabelConvenio->SetEnabled(false);
  }
}

void TFormContasReceber::Escreve(TRelatorioHtml& r) {
  TFiltroContasReceber f;
  f.DataIni = DataIni();
  f.DataFim = DataFim();
  f.Filial = FilialEscolhida();
  f.FiliaisGrupo = FiliaisPermitidas();
  // The pairs yield only codes of their lists.
  if (EditEmpConvenPesq->Enabled()) f.Convenio = CodigoDoFiltro(convenio_.Codigo(), QStringLiteral("Convênio"));
  // The seller code is used as it stands; an empty code leaves the seller unfiltered.
  f.Vendedor = vendedor_.Codigo();

  r.AbreCabecalhoPagina(QStringLiteral("Relatório de Crediário em Aberto"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  if (f.Filial) r.Filtro(QStringLiteral("Filial:"), EditFilial->Text().trimmed());
  if (f.Convenio) r.Filtro(QStringLiteral("Convênio:"), EditEmpConvenPesq->Text().trimmed());
  if (!f.Vendedor.isEmpty()) r.Filtro(QStringLiteral("Vendedor Principal:"), f.Vendedor);
  r.FechaTabela();
  const QString p3 = QStringLiteral("p3"), p3c = QStringLiteral("p3c");
  // There are seven columns, and every data row below supplies exactly seven cells in the same
  // order.
  r.AbreTabela({.Atributos = QStringLiteral("class=p11c"),
                .Colunas = {{QStringLiteral("Data da Venda"), p3c}, {QStringLiteral("Loja"), p3c},
                            {QStringLiteral("Data de Vencimento"), p3c}, {QStringLiteral("Código"), p3c},
                            {QStringLiteral("e Nome do Cliente"), QStringLiteral("p3l")},
                            {QStringLiteral("Valor da Prestação"), p3}, {QStringLiteral("Valor do Saldo Principal"), p3}},
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  ConsultaContasReceber(Banco(), f, [&](const TLinhaContasReceber& l) {
    // The total is written in its own title block after the data table is closed, which is why the
    // table is closed here and not after the query.
    if (l.Tipo == TTipoLinha::Total) {
      r.FechaTabela();
      r.AbreTitulos();
      const QString total = QStringLiteral("Total Geral: R$ ") + FormataValor(QStringLiteral("###,###,##0.00"), l.SaldoP);
      r.LinhaNaCor(QString(), {TCelula::Negrito(total).Classe(QStringLiteral("p5"))});
      r.FechaTabela();
      return;
    }
    r.Linha({TCelula::Data(l.Data), QString::number(l.Filial), TCelula::Data(l.DatVen), QString::number(l.CodCli), l.Nome,
             TCelula::Dinheiro(l.ValPre), TCelula::Dinheiro(l.SaldoP)});
  });
  r.Fim();
}
