/*
 * Lists the open post-dated cheques that fall due in a chosen period, with their total.
 * ConsultaChePreEmAberto reads two kinds of receipt in one query, passes each cheque to the
 * callback and then sends a single total row. The form asks only for the due-date period. Escreve
 * turns the rows into a ten-column table and closes it with a grand total.
 */
#include "credit/UnitChePreEmAberto.h"
#include "shared/Dinheiro.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"

void ConsultaChePreEmAberto(TIBDatabase* banco, const TFiltroChePreEmAberto& f,
                            const TSaida<TLinhaChePreEmAberto>& saida) {
  // The database's view CHEQUES_PREDATADOS has no branch: its two parts are
  // read here, each restricted to the company group's branches by the branch
  // that received the cheque.
  const QString grupo = RestricaoGrupoSql(QStringLiteral("r.filrec"), f.FiliaisGrupo);
  // The first part covers 'ChePre' receipts. Their due date is r.datval or, when that is NULL, the
  // earliest due date among the instalments that the receipt paid. Their value is pagcheque when
  // non-zero, otherwise pagchepre. A receipt is dropped if any sale it paid has a non-NULL situac.
  // The second part covers 'Credia' receipts that hold a post-dated amount, using r.datval.
  // Because a union takes its column names from its first select, the aliases datemi, datven and
  // valche are given there only. The outer filter keeps cheques due today or later that also fall
  // inside the period.
  TConsulta q(banco,
              QStringLiteral("select ch.* from (\n"
                             "select r.datrec datemi,\n"
                             "  coalesce(r.datval, (select min(p.datven) from pagtvend g\n"
                             "                      join parcvend p on p.nrseq = g.nrseq and p.parcela = g.parcela\n"
                             "                      where g.nrseqrec = r.nrseq)) datven,\n"
                             "  iif(coalesce(r.pagcheque, 0) <> 0, r.pagcheque, r.pagchepre) valche,\n"
                             "  r.cpf, r.emitente, r.codcli, r.banco, r.agencia, r.conta, r.nrcheq\n"
                             "from recpre r\n"
                             "where r.forpag = 'ChePre'") +
                  grupo +
                  QStringLiteral("\n  and not exists (select 1 from pagtvend g join vendas v on v.nrseq = g.nrseq\n"
                                 "                  where g.nrseqrec = r.nrseq and v.situac is not null)\n"
                                 "union all\n"
                                 "select r.datrec, r.datval, r.pagchepre, r.cpf, r.emitente, r.codcli, r.banco, r.agencia, "
                                 "r.conta, r.nrcheq\n"
                                 "from recpre r\n"
                                 "where r.forpag = 'Credia' and r.pagchepre > 0") +
                  grupo +
                  QStringLiteral(") ch\nwhere ch.datven >= current_date and ch.datven >= :INI and ch.datven <= :FIM "
                                 "order by ch.datven, ch.nrcheq"));
  // Both bounds are always bound. Because of the current_date condition, a period that lies wholly
  // in the past returns nothing.
  q.Param(QStringLiteral("INI"), f.DataIni).Param(QStringLiteral("FIM"), f.DataFim);
  // The lookup helper turns each name into a column index once, before the rows are read.
  auto col = [&q](const char* n) { return q.Coluna(QLatin1String(n)); };
  const int datemi = col("DATEMI"), datven = col("DATVEN"), valche = col("VALCHE"), cpf = col("CPF"),
            emitente = col("EMITENTE"), codcli = col("CODCLI"), bco = col("BANCO"), agencia = col("AGENCIA"),
            conta = col("CONTA"), nrcheq = col("NRCHEQ");
  // Only ValChe is accumulated in the total row.
  TLinhaChePreEmAberto total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaChePreEmAberto l;
    l.DatEmi = q.Data(datemi);
    l.DatVen = q.Data(datven);
    l.ValChe = q.Dinheiro(valche);
    l.Cpf = q.Texto(cpf);
    l.Emitente = q.Texto(emitente);
    l.CodCli = q.Inteiro(codcli);
    l.Banco = q.Inteiro(bco);
    l.Agencia = q.Texto(agencia);
    l.Conta = q.Texto(conta);
    l.NrCheq = q.Inteiro(nrcheq);
    total.ValChe += l.ValChe;
    saida(l);
  }
  // The total row is sent even when no cheque matched, so the caller always receives a row that
  // ends the table.
  saida(total);
}

// Only the frame's period and the report button are added. There are no other filter fields.
TFormChePreEmAberto::TFormChePreEmAberto(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormChePreEmAberto"), QStringLiteral("Cheques Predatados em Aberto")) {
  Periodo(QStringLiteral("Período de:"));
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("ChequePreEmAberto"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormChePreEmAberto::Escreve(TRelatorioHtml& r) {
  // Aggregate initialisation follows the struct's field order: due-date start, due-date end, then
  // the user's permitted branches.
  const TFiltroChePreEmAberto f{DataIni(), DataFim(), FiliaisPermitidas()};
  r.AbreCabecalhoPagina(QStringLiteral("Relatório de Cheques Predatados em Aberto"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  r.FechaTabela();
  const QString p3 = QStringLiteral("p3"), p3c = QStringLiteral("p3c"), p3l = QStringLiteral("p3l");
  r.AbreTabela({.Atributos = QStringLiteral("class=p11c"),
                .Colunas = {{QStringLiteral("Emissão"), p3c}, {QStringLiteral("Vencto"), p3c}, {QStringLiteral("Valor"), p3},
                            {QStringLiteral("CPF"), p3c}, {QStringLiteral("Emitente"), p3l}, {QStringLiteral("Cliente"), p3c},
                            {QStringLiteral("Bco"), p3c}, {QStringLiteral("Agência"), p3c}, {QStringLiteral("Conta"), p3c},
                            {QStringLiteral("Nr.Ch."), p3c}},
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  ConsultaChePreEmAberto(Banco(), f, [&](const TLinhaChePreEmAberto& l) {
    // The total is written in its own title table after the detail table is closed, so it is not
    // counted among the detail rows.
    if (l.Tipo == TTipoLinha::Total) {
      r.FechaTabela();
      r.AbreTitulos();
      const QString total = QStringLiteral("Total Geral: R$ ") + FormataValor(QStringLiteral("###,###,##0.00"), l.ValChe);
      r.LinhaNaCor(QString(), {TCelula::Negrito(total).Classe(QStringLiteral("p5"))});
      r.FechaTabela();
      return;
    }
    // The ten cells match the ten columns opened above, in the same order.
    r.Linha({TCelula::Data(l.DatEmi), TCelula::Data(l.DatVen), TCelula::Dinheiro(l.ValChe), l.Cpf, l.Emitente,
             QString::number(l.CodCli), QString::number(l.Banco), l.Agencia, l.Conta, QString::number(l.NrCheq)});
  });
  r.Fim();
}
