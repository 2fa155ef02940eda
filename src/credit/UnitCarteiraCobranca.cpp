/*
 * Builds the report of how the store credit from sales in one period, falling due in another, is
 * being collected. ConsultaCarteiraCobranca puts together a query from the filter and passes each
 * instalment to the output callback while adding up the principal due and the principal still
 * open. It then sends one total row carrying the collected amount and the two shares. The form
 * collects the sale dates, the due-date period and two optional branch codes into that filter.
 * Escreve writes the heading and the detail table, and it closes that table with the summary when
 * the total row arrives.
 */
#include "credit/UnitCarteiraCobranca.h"
#include "credit/CondicoesCrediario.h"
#include "shared/Dinheiro.h"
#include "credit/CalculosCrediario.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"

void ConsultaCarteiraCobranca(TIBDatabase* banco, const TFiltroCarteiraCobranca& f,
                              const TSaida<TLinhaCarteiraCobranca>& saida) {
  // Only sales with a NULL situac count. VendaComCrediario is appended straight after the trailing
  // "and ", so it must return a bare condition. The sale and customer tables are left-joined, but
  // the conditions on v.data and v.situac in the where clause drop any instalment whose sale is
  // missing.
  QString sql = QStringLiteral(
      "select p.datven, v.data, v.codcli, c.nome, p.valpre, p.saldop from parcvend p "
      "left join vendas v on v.nrseq = p.nrseq left join clientes c on c.codigo = v.codcli "
      "where p.datven >= :VENCINI and p.datven <= :VENCFIM and v.data >= :VENDAINI and v.data <= :VENDAFIM "
      "and v.situac is null and ") + VendaComCrediario();
  // Each optional clause is appended under the same test that later binds its parameter. Changing
  // one test without the other would leave a parameter name in the SQL with no value bound to it,
  // or a value bound to a name the SQL does not contain.
  if (f.FilialVenda) sql += QStringLiteral(" and v.filial = :FILIAL");
  if (f.FilialCliente) sql += QStringLiteral(" and c.lojcad = :LOJCAD");
  sql += RestricaoGrupoSql(QStringLiteral("v.filial"), f.FiliaisGrupo);
  // Rows come out by due date, then by sale, then by instalment number. The instalments of one
  // sale that fall due on the same day therefore appear together and in order.
  sql += QStringLiteral(" order by p.datven, p.nrseq, p.parcela");
  TConsulta q(banco, sql);
  q.Param(QStringLiteral("VENCINI"), f.VencIni).Param(QStringLiteral("VENCFIM"), f.VencFim);
  q.Param(QStringLiteral("VENDAINI"), f.VendaIni).Param(QStringLiteral("VENDAFIM"), f.VendaFim);
  if (f.FilialVenda) q.Param(QStringLiteral("FILIAL"), *f.FilialVenda);
  if (f.FilialCliente) q.Param(QStringLiteral("LOJCAD"), *f.FilialCliente);
  // The column positions are looked up once, before the query is opened, so the loop reads each
  // field by index.
  const int datven = q.Coluna(QStringLiteral("DATVEN")), data = q.Coluna(QStringLiteral("DATA")),
            codcli = q.Coluna(QStringLiteral("CODCLI")), nome = q.Coluna(QStringLiteral("NOME")),
            valpre = q.Coluna(QStringLiteral("VALPRE")), saldop = q.Coluna(QStringLiteral("SALDOP"));
  // The total row is filled only through these sums and the fields derived after the loop. Its
  // date, customer and name fields keep their defaults.
  TLinhaCarteiraCobranca total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaCarteiraCobranca l;
    l.Data = q.Data(data);
    l.DatVen = q.Data(datven);
    l.CodCli = q.Inteiro(codcli);
    l.Nome = q.Texto(nome);
    l.ValPre = q.Dinheiro(valpre);
    l.SaldoP = q.Dinheiro(saldop);
    // Example: instalments of 100.00 (balance 100.00) and 100.00 (balance 40.00) give ValPre
    // 200.00 and SaldoP 140.00.
    total.ValPre += l.ValPre;
    total.SaldoP += l.SaldoP;
    saida(l);
  }
  // Collected principal is what was due less what is still open. In the example, 200.00 - 140.00 =
  // 60.00.
  total.Cobrado = total.ValPre - total.SaldoP;
  // Both shares take the principal due as their base. In the example these are the shares of 60.00
  // and 140.00 in 200.00.
  total.PartCobrado = Participacao(total.Cobrado, total.ValPre);
  total.PartAberto = Participacao(total.SaldoP, total.ValPre);
  // The total row is sent even when no instalment matched. Escreve depends on it to close the
  // detail table.
  saida(total);
}

// Fields appear in the order they are created here: first the sale-date pair, then the frame's
// due-date period, then the two optional branch codes and the report button.
TFormCarteiraCobranca::TFormCarteiraCobranca(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormCarteiraCobranca"), QStringLiteral("Análise da Carteira de Cobrança")) {
  EditDatIni2 = CriaData(this, QStringLiteral("EditDatIni2"));
  EditDatFim2 = CriaData(this, QStringLiteral("EditDatFim2"));
  Campos().Linha(QStringLiteral("Vendas do Período de:"),
                 {EditDatIni2, CriaLabel(this, QStringLiteral("LabelA2"), QStringLiteral("a")), EditDatFim2});
  Periodo(QStringLiteral("Com Vencimento Entre:"));
  EditFilialVenda = Numero(QStringLiteral("EditFilialVenda"), QStringLiteral("Somente de Vendas da Filial:"));
  Campos().Nota(QStringLiteral("(opcional)"));
  EditFilialCliente = Numero(QStringLiteral("EditFilialCliente"), QStringLiteral("Somente de Clientes da Filial:"));
  Campos().Nota(QStringLiteral("(opcional)"));
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("CarteiraCobranca"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

// The base setup runs first. Then both sale dates default to the system date, which makes the
// default sale period a single day.
void TFormCarteiraCobranca::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  EditDatIni2->SetText(FormBib->DataSistema);
  EditDatFim2->SetText(FormBib->DataSistema);
}

void TFormCarteiraCobranca::Escreve(TRelatorioHtml& r) {
  // The branch edits are trimmed in place. The filter and the heading's printed values then read
  // the same text.
  EditFilialVenda->SetText(EditFilialVenda->Text().trimmed());
  EditFilialCliente->SetText(EditFilialCliente->Text().trimmed());
  TFiltroCarteiraCobranca f;
  f.VendaIni = DataDoFiltro(EditDatIni2->Text());
  f.VendaFim = DataDoFiltro(EditDatFim2->Text());
  f.VencIni = DataIni();
  f.VencFim = DataFim();
  f.FilialVenda = CodigoDoFiltro(EditFilialVenda->Text(), QStringLiteral("Filial da Venda"));
  f.FilialCliente = CodigoDoFiltro(EditFilialCliente->Text(), QStringLiteral("Filial do Cliente"));
  f.FiliaisGrupo = FiliaisPermitidas();
  // This check runs after the filter is complete, so it sees the parsed sale branch, which is
  // empty when the field was blank.
  ExigeFilialPermitida(f.FilialVenda, EditFilialVenda);

  // Every filter line in the heading shares the same cell attributes.
  auto filtro = [&r](const char* rotulo, const QString& valor) {
    r.Filtro(QString::fromUtf8(rotulo), valor, QStringLiteral("class=p5 width=70%"));
  };
  r.AbreCabecalhoPagina(QStringLiteral("Relatório de Análise de Carteira de Cobrança"));
  // A branch line is printed only when that branch code was given.
  if (f.FilialVenda) filtro("Vendas Efetuadas na Filial:", EditFilialVenda->Text());
  if (f.FilialCliente) filtro("Clientes da Filial:", EditFilialCliente->Text());
  filtro("Vendas Efetuadas Entre:", EditDatIni2->Text() + QStringLiteral(" a ") + EditDatFim2->Text());
  filtro("Com Vencimento Entre:", TextoPeriodo());
  // The heading table is closed before the detail table opens.
  r.FechaTabela();
  const QString p3 = QStringLiteral("p3"), p3c = QStringLiteral("p3c");
  // The six columns here match, in the same order, the six cells written for each detail row
  // below.
  r.AbreTabela({.Atributos = QStringLiteral("class=p11c"),
                .Colunas = {{QStringLiteral("Data da Venda"), p3c}, {QStringLiteral("Data de Vencimento"), p3c},
                            {QStringLiteral("Código"), p3c}, {QStringLiteral("e Nome do Cliente"), QStringLiteral("p3l")},
                            {QStringLiteral("Valor da Prestação"), p3}, {QStringLiteral("Valor do Saldo Principal"), p3}},
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  auto valor = [](const Currency& c) { return FormataValor(QStringLiteral("###,###,##0.00"), c); };
  auto parte = [](const Currency& c) { return FormataValor(QStringLiteral("##0.0"), c) + QLatin1Char('%'); };
  ConsultaCarteiraCobranca(Banco(), f, [&](const TLinhaCarteiraCobranca& l) {
    // The total row ends the detail table. When the principal due adds up to zero, nothing further
    // is written, so no summary appears with empty shares.
    if (l.Tipo == TTipoLinha::Total) {
      r.FechaTabela();
      if (l.ValPre.Raw() == 0) return;
      r.AbreTabelaSemTitulos(
          {.Atributos = QStringLiteral("class=p2c"), .Colunas = {{{}, QStringLiteral("p3l")}, {{}, p3}, {{}, p3}, {{}, p3}}});
      auto linha = [](const char* rotulo, const QString& valor, const QString& parte) {
        return QList<TCelula>{TCelula::Negrito(QString::fromUtf8(rotulo)), TCelula::Negrito(QStringLiteral("R$ ") + valor),
                              TCelula::Negrito(parte)};
      };
      // The original principal is shown as a fixed 100% share. Only this first row carries the
      // extra 30%-wide spacer cell.
      r.LinhaNaCor(QString(), linha("Principal Original:", valor(l.ValPre), parte(Currency(100)))
                                  << TCelula::Espaco().Com(QStringLiteral("width=30%")));
      r.LinhaNaCor(QString(), linha("Principal Cobrado:", valor(l.Cobrado), parte(l.PartCobrado)));
      r.LinhaNaCor(QString(), linha("Principal Em Aberto:", valor(l.SaldoP), parte(l.PartAberto)));
      r.FechaTabela();
      return;
    }
    // The detail row's cells follow the column order set in AbreTabela.
    r.Linha({TCelula::Data(l.Data), TCelula::Data(l.DatVen), QString::number(l.CodCli), l.Nome,
             TCelula::Dinheiro(l.ValPre), TCelula::Dinheiro(l.SaldoP)});
  });
  // The report is finished only after the query has sent every row, including the total.
  r.Fim();
}
