/*
 * Builds the cash-register movement report as a stream of typed rows handed to a TSaida callback.
 * ConsultaMovtoCaixa runs the sections in a fixed order: sales and receipts, drawer entries and
 * exits, totals by payment form, card companies, the closing balance, the supervisor log and the
 * declaration heading. The report type and the daily flag decide how far it goes. One
 * TotaisMovimentoCaixa is filled by the readers and then read by TotalizaFormas and Fecha, so the
 * readers must run first. Each section begins with a Secao row.
 */
#include "cash/ConsultasCaixa.h"
#include "cash/MovtoCaixaLeitura.h"
#include "rtl/SysUtils.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shared/Consulta.h"
#include <memory>

using movtocaixa::Linha;
using movtocaixa::Total;
using movtocaixa::LeVendas;
using movtocaixa::LeRecebimentos;

namespace {

// Money put into (entradascxa) or taken out of (saidascxa) the drawer; the
// section opens with its first row and is left out when it has none.
void LeGaveta(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, bool entradas, bool lista,
              TotaisMovimentoCaixa::Gaveta& soma, const TSaida<LinhaMovtoCaixa>& saida) {
  // The table depends on entradas. Dates are inclusive at both ends, the rows are limited to one
  // branch and register, and they are ordered by nrseq.
  const QString sql =
      QStringLiteral("select * from ") + (entradas ? QStringLiteral("entradascxa") : QStringLiteral("saidascxa")) +
      QStringLiteral(" where data >= :INI and data <= :FIM and filial = :FILIAL and caixa = :CAIXA order by nrseq");
  TConsulta c(banco, sql, tr);
  c.Param("INI", f.inicio).Param("FIM", f.fim).Param("FILIAL", f.filial).Param("CAIXA", f.caixa);
  // Column positions are looked up once. The exits table is not asked for company, contract or
  // instalment; those stay -1 and are not read, because empresa stays empty when entradas is
  // false.
  const int data = c.Coluna("DATA"), hora = c.Coluna("HORA"), descri = c.Coluna("DESCRI"), valor = c.Coluna("VALOR"),
            chevis = c.Coluna("VALOR_CHEVIS"), chepre = c.Coluna("VALOR_CHEPRE"),
            empcred = entradas ? c.Coluna("EMPCRED") : -1, contrato = entradas ? c.Coluna("NRCONTRAT") : -1,
            parcela = entradas ? c.Coluna("PARCELA") : -1;
  const SecaoMovtoCaixa secao = entradas ? SecaoMovtoCaixa::Entradas : SecaoMovtoCaixa::Saidas;
  // One row object is reused, and its fields are overwritten on every record.
  LinhaMovtoCaixa l = Linha(secao);
  bool aberta = false;
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    MovimentoGaveta& m = l.gaveta;
    m.dinheiro = c.Dinheiro(valor);
    m.chequeVista = c.Dinheiro(chevis);
    m.chequePre = c.Dinheiro(chepre);
    // The sums grow even when the section is not listed, so Fecha still gets the entries and
    // exits.
    soma.dinheiro += m.dinheiro;
    soma.chequeVista += m.chequeVista;
    soma.chequePre += m.chequePre;
    // When not listing, nothing is emitted at all. Because aberta stays false, the function
    // returns before the heading or total row.
    if (!lista) continue;
    m.dataHora = c.Texto(data) + QLatin1Char(' ') + c.Texto(hora);
    m.descricao = c.Texto(descri);
    const QString empresa = entradas ? c.Texto(empcred).trimmed() : QString();
    // Extra data appears only for entries that carry a company, and then includes that entry's
    // contract and instalment.
    m.dadosAdicionais = empresa.isEmpty() ? QString()
                                          : QStringLiteral("Rec.Cred.Terc. Empresa: ") + empresa +
                                                QStringLiteral(", Contrato: ") + c.Texto(contrato).trimmed() +
                                                QStringLiteral(", Parcela: ") + c.Texto(parcela).trimmed();
    // The heading is emitted only before the first listed row, so an empty section leaves no
    // trace.
    if (!aberta) saida(Linha(secao, TTipoLinha::Secao));
    aberta = true;
    saida(l);
  }
  if (!aberta) return;
  LinhaMovtoCaixa total = Linha(secao, TTipoLinha::Total);
  // The total shows the caller's accumulator. ConsultaMovtoCaixa passes a fresh one, so it holds
  // just this section's sums.
  total.gaveta = {QString(), QStringLiteral("TOTAIS:"), soma.dinheiro, soma.chequeVista, soma.chequePre, QString()};
  saida(total);
}

// Both grand totals are reset first, so a second call does not double them. total[i] is written
// only for forms with receipts; for other forms it keeps what the readers left.
void TotalizaFormas(TotaisMovimentoCaixa& t) {
  t.totalPagtosVendas = Currency();
  t.totalRecebimentos = Currency();
  for (int i = 0; i < fcQuantidade; ++i) {
    const auto forma = static_cast<FormaCaixa>(i);
    // The four vale forms are kept out of the sales-payments total.
    if (!EhVale(forma)) t.totalPagtosVendas += t.vendas[i];
    if (TemRecebimento(forma)) {
      t.totalRecebimentos += t.recebimentos[i];
      t.total[i] = t.vendas[i] + t.recebimentos[i];
    }
  }
}

// Lists 16 payment forms in a fixed display order, with no vale rows, then a grand total row. One
// row object is reused for all of them.
void Formas(const TotaisMovimentoCaixa& t, const TSaida<LinhaMovtoCaixa>& saida) {
  const struct {
    const char* rotulo;
    FormaCaixa forma;
  } linhas[] = {{"Dinheiro:", fcDinheiro},           {"Cheque a Vista:", fcChequeVista},
                {"Cheque Predatado:", fcChequePre},  {"Cartão de Débito:", fcCartaoDebito},
                {"Cartão de Crédito:", fcCartaoCredito}, {"Crediário:", fcCrediario},
                {"Crediário Terc.:", fcCrediarioTerc}, {"Convênio:", fcConvenio},
                {"Débito em Folha:", fcFolha},       {"Depósito:", fcDeposito},
                {"DOC:", fcDoc},                     {"TED:", fcTed},
                {"PIX:", fcPix},                     {"Transf. Bancária:", fcTransferencia},
                {"Boleto:", fcBoleto},               {"Outras Oper. Bancárias:", fcOutrasBancarias}};
  saida(Linha(SecaoMovtoCaixa::Formas, TTipoLinha::Secao));
  LinhaMovtoCaixa linha = Linha(SecaoMovtoCaixa::Formas);
  for (const auto& l : linhas) {
    // The last field tells the row whether this form has a receipts column.
    linha.forma = {QString::fromUtf8(l.rotulo), t.vendas[l.forma], t.recebimentos[l.forma], t.total[l.forma],
                   TemRecebimento(l.forma)};
    saida(linha);
  }
  linha.tipo = TTipoLinha::Total;
  // The grand total leaves the combined column empty and is flagged as having receipts.
  linha.forma = {QStringLiteral("Total Geral:"), t.totalPagtosVendas, t.totalRecebimentos, {}, true};
  saida(linha);
}

// One grouped statement: every card payment of the register's sales (two
// debit and two credit slots) and its store-credit debit receipts, summed
// per card company.
void LeCartoes(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, const TSaida<LinhaMovtoCaixa>& saida) {
  // Builds one branch of the union: a sale's company column renamed emp, its amount in the deb or
  // cre column, the other column zero, and debrec zero. %1 is used twice: once for emp and once
  // for the not-null test. Cancelled sales (situac not null) are dropped.
  const auto vendas = [](const char* empresa, const char* deb, const char* cre) {
    return QStringLiteral("select v.%1 emp, %2 deb, %3 cre, cast(0 as numeric(15,2)) debrec from vendas v"
                          " where v.data >= :INI and v.data <= :FIM and v.filial = :FILIAL and v.caixa = :CAIXA"
                          " and v.situac is null and v.%1 is not null")
        .arg(QLatin1String(empresa), QLatin1String(deb), QLatin1String(cre));
  };
  // Four sale slots, plus store-credit instalments paid by debit card, which land only in debrec.
  // The first branch casts its zeros so the union's columns get a numeric type. The inner join
  // drops codes missing from empcartao, and the rows are summed per company.
  const QString sql =
      QStringLiteral("select ec.codigo, ec.nomfan, sum(x.deb) totdeb, sum(x.cre) totcre, sum(x.debrec) totdebrec from (") +
      vendas("empcardeb", "v.pagcardeb", "cast(0 as numeric(15,2))") + QStringLiteral(" union all ") +
      vendas("empcardeb2", "v.pagcardeb2", "0") + QStringLiteral(" union all ") +
      vendas("empcarcre", "0", "v.pagcarcre") + QStringLiteral(" union all ") +
      vendas("empcarcre2", "0", "v.pagcarcre2") +
      QStringLiteral(
          " union all select r.empcardeb, 0, 0, r.pagcardeb from recpre r where r.forpag = 'Credia'"
          " and r.filrec = :FILIAL and r.cairec = :CAIXA and r.datrec >= :INI and r.datrec <= :FIM"
          " and r.empcardeb is not null) x"
          " join empcartao ec on ec.codigo = x.emp group by ec.codigo, ec.nomfan order by ec.codigo");
  TConsulta c(banco, sql, tr);
  c.Param("INI", f.inicio).Param("FIM", f.fim).Param("FILIAL", f.filial).Param("CAIXA", f.caixa);
  const int nomfan = c.Coluna("NOMFAN"), totdeb = c.Coluna("TOTDEB"), totcre = c.Coluna("TOTCRE"),
            totdebrec = c.Coluna("TOTDEBREC");
  saida(Linha(SecaoMovtoCaixa::Cartoes, TTipoLinha::Secao));
  LinhaCartao total{QStringLiteral("Total de Cartões:"), {}, {}, {}};
  LinhaMovtoCaixa linha = Linha(SecaoMovtoCaixa::Cartoes);
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    LinhaCartao& l = linha.cartao;
    l = {c.Texto(nomfan), c.Dinheiro(totdeb), c.Dinheiro(totcre), c.Dinheiro(totdebrec)};
    // Companies whose three sums are all zero are neither listed nor added to the total.
    if (l.debito == Currency() && l.credito == Currency() && l.debitoRec == Currency()) continue;
    total.debito += l.debito;
    total.credito += l.credito;
    total.debitoRec += l.debitoRec;
    saida(linha);
  }
  // The total row is emitted even when no company was listed, and then holds zeros.
  linha.tipo = TTipoLinha::Total;
  linha.cartao = total;
  saida(linha);
}

// Each Dados row adds its value to saldoCaixa; Subtotal and Total rows do not.
void Fecha(const FiltroMovtoCaixa& f, const ConfigMovtoCaixa& cfg, const TotaisMovimentoCaixa& t,
           const TSaida<LinhaMovtoCaixa>& saida) {
  saida(Linha(SecaoMovtoCaixa::Fechamento, TTipoLinha::Secao));
  const Currency inicial = f.saldos.inicial;
  Currency saldoCaixa;
  auto linha = [&](const QString& rotulo, Currency troco, Currency mais, Currency menos, Currency valor,
                   TTipoLinha tipo = TTipoLinha::Dados) {
    LinhaMovtoCaixa l = Linha(SecaoMovtoCaixa::Fechamento, tipo);
    l.fechamento = {rotulo, troco, mais, menos, valor};
    saida(l);
    if (tipo == TTipoLinha::Dados) saldoCaixa += valor;
  };
  if (cfg.cxDinhei) {
    const Currency mais = t.total[fcDinheiro] + t.entradas.dinheiro;
    // Only cash carries the opening balance. For example, 100 opening + 500 in − 50 out gives 550.
    linha(QStringLiteral("Dinheiro:"), inicial, mais, t.saidas.dinheiro, inicial + mais - t.saidas.dinheiro);
  }
  if (cfg.cxCheque) {
    const Currency mais = t.total[fcChequeVista] + t.entradas.chequeVista;
    linha(QStringLiteral("Cheque a Vista:"), {}, mais, t.saidas.chequeVista, mais - t.saidas.chequeVista);
  }
  if (cfg.cxChepre) {
    const Currency mais = t.total[fcChequePre] + t.entradas.chequePre;
    linha(QStringLiteral("Cheque Predatado:"), {}, mais, t.saidas.chequePre, mais - t.saidas.chequePre);
  }
  // Debit cards use total (sales plus receipts). Credit cards, payroll and agreements use sales
  // only.
  if (cfg.cxCardeb) linha(QStringLiteral("Cartão de Débito:"), {}, {}, {}, t.total[fcCartaoDebito]);
  if (cfg.cxCarcre) linha(QStringLiteral("Cartão de Crédito:"), {}, {}, {}, t.vendas[fcCartaoCredito]);
  if (cfg.cxFolha) linha(QStringLiteral("Débito em Folha:"), {}, {}, {}, t.vendas[fcFolha]);
  if (cfg.cxVales) linha(QStringLiteral("Vales Recebidos:"), {}, {}, {}, t.Vales());
  if (cfg.cxConven) linha(QStringLiteral("Convênio:"), {}, {}, {}, t.vendas[fcConvenio]);
  if (cfg.cxBancos) {
    linha(QStringLiteral("Depósitos:"), {}, {}, {}, t.total[fcDeposito]);
    linha(QStringLiteral("DOC:"), {}, {}, {}, t.total[fcDoc]);
    linha(QStringLiteral("TED:"), {}, {}, {}, t.total[fcTed]);
    linha(QStringLiteral("PIX:"), {}, {}, {}, t.total[fcPix]);
    linha(QStringLiteral("Transf.Bancária:"), {}, {}, {}, t.total[fcTransferencia]);
    linha(QStringLiteral("Pagto Boletos:"), {}, {}, {}, t.total[fcBoleto]);
    linha(QStringLiteral("Outras Oper. Bancárias"), {}, {}, {}, t.total[fcOutrasBancarias]);
  }
  // Example: a real balance of 560 against a computed 550 gives +10, "Sobrando"; a negative gap
  // reads "Faltando".
  const Currency real = f.saldos.atual, diferenca = real - saldoCaixa;
  const QString situacao = diferenca > Currency()    ? QStringLiteral("Sobrando")
                           : diferenca == Currency() ? QStringLiteral("Nenhuma")
                                                     : QStringLiteral("Faltando");
  // Emitted as Subtotal, so it is not added to saldoCaixa again.
  linha(QStringLiteral("SALDO DE CAIXA:"), {}, {}, {}, saldoCaixa, TTipoLinha::Subtotal);
  linha(QStringLiteral("Saldo Real:"), {}, {}, {}, real, TTipoLinha::Total);
  linha(QStringLiteral("Diferença: (") + situacao + QLatin1Char(')'), {}, {}, {}, diferenca, TTipoLinha::Total);
  linha(QStringLiteral("Troco para o Dia Seguinte:"), {}, {}, {}, f.saldos.troco, TTipoLinha::Total);
  // The net amount withdrawn is the real balance minus the change kept for the next day.
  linha(QStringLiteral("Saldo Líquido (Retirada):"), {}, {}, {}, real - f.saldos.troco, TTipoLinha::Total);
}

// Supervisor log entries (tipope = 1) for the branch, in time order. The filter on e.caixa keeps
// only entries whose station is found and belongs to this register.
void LeLogSupervisor(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f,
                     const TSaida<LinhaMovtoCaixa>& saida) {
  TConsulta c(banco,
              QStringLiteral("select l.data, l.hora, l.usulog, l.ususup, l.operac, l.operac2, l.codcli, c.nome from log l\n"
                             "left join clientes c on c.codigo = l.codcli\n"
                             "left join estacoes e on e.filial = l.filial and e.codigo = l.estacao\n"
                             "where l.data >= :INI\nand l.data <= :FIM\nand l.tipope = 1\n"
                             "and l.filial = :FILIAL\nand e.caixa = :CAIXA\norder by l.data, l.hora"),
              tr);
  c.Param("INI", f.inicio).Param("FIM", f.fim).Param("FILIAL", f.filial).Param("CAIXA", f.caixa);
  const int data = c.Coluna("DATA"), hora = c.Coluna("HORA"), usulog = c.Coluna("USULOG"), ususup = c.Coluna("USUSUP"),
            operac = c.Coluna("OPERAC"), operac2 = c.Coluna("OPERAC2"), codcli = c.Coluna("CODCLI"),
            nome = c.Coluna("NOME");
  saida(Linha(SecaoMovtoCaixa::Log, TTipoLinha::Secao));
  LinhaMovtoCaixa l = Linha(SecaoMovtoCaixa::Log);
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    QString descricao = (c.Texto(operac) + c.Texto(operac2)).trimmed();
    // The client code and name are appended only when codcli is nonzero.
    if (c.Inteiro(codcli) != 0)
      descricao += QStringLiteral(" / Cliente: ") + c.Texto(codcli) + QLatin1Char('-') + c.Texto(nome);
    l.log = {c.Texto(data) + QLatin1Char(' ') + c.Texto(hora), c.Texto(usulog), c.Texto(ususup), descricao};
    saida(l);
  }
}

}  // namespace

// Relies on the four vale forms lying next to each other between fcValeCompra and fcValeBrinde.
bool EhVale(FormaCaixa f) { return f >= fcValeCompra && f <= fcValeBrinde; }
// True for forms up to card debit and from deposit on; the forms in between get no receipts column
// and no total.
bool TemRecebimento(FormaCaixa f) {
  return f <= fcCartaoDebito || f >= fcDeposito;
}
Currency TotaisMovimentoCaixa::Vales() const {
  return vendas[fcValeCompra] + vendas[fcValeTroca] + vendas[fcValePresente] + vendas[fcValeBrinde];
}

// Report options are read from session parameters and compared exactly. The cx* flags are set only
// when FormBib exists; otherwise they keep the struct's defaults.
ConfigMovtoCaixa ConfigMovtoCaixa::DaSessao() {
  ConfigMovtoCaixa c;
  c.formato2 = LeParametro(QStringLiteral("FORMATO RELAT MOVIM CAIXA")) == QLatin1String("2");
  c.obs = LeParametro(QStringLiteral("OBS NO RELAT CAIXA")) == QLatin1String("SIM");
  c.logSupervisor = LeParametro(QStringLiteral("LOG SUPERVISOR NO RELAT CAIXA")) == QLatin1String("SIM");
  c.declaracao = LeParametro(QStringLiteral("VISTO CONFERENCIA NO RELAT CAIXA")) == QLatin1String("SIM");
  if (FormBib) {
    c.cxDinhei = FormBib->CxDinhei == QLatin1String("S");
    c.cxCheque = FormBib->CxCheque == QLatin1String("S");
    c.cxChepre = FormBib->CxChepre == QLatin1String("S");
    c.cxCardeb = FormBib->CxCardeb == QLatin1String("S");
    c.cxCarcre = FormBib->CxCarcre == QLatin1String("S");
    c.cxFolha = FormBib->CxFolha == QLatin1String("S");
    c.cxConven = FormBib->CxConven == QLatin1String("S");
    c.cxVales = FormBib->CxVales == QLatin1String("S");
    c.cxBancos = FormBib->CxBancos == QLatin1String("S");
  }
  return c;
}

// Which sections each report type reads and lists. Exits are always summed, but they are listed
// only for complete, summary and exits-only reports.
bool ListaVendas(TipoMovtoCaixa t) { return t == tmCompleto || t == tmVendas; }
bool ListaRecebimentos(TipoMovtoCaixa t) { return t == tmCompleto; }
bool LeEntradas(TipoMovtoCaixa t) { return t == tmCompleto || t == tmResumido || t == tmTotalizacoes; }
bool ListaEntradas(TipoMovtoCaixa t) { return t == tmCompleto || t == tmResumido; }
bool ListaSaidas(TipoMovtoCaixa t) { return t == tmCompleto || t == tmResumido || t == tmSaidas; }
// Totals appear exactly when entries were read, so the closing never runs without them.
bool MostraTotais(TipoMovtoCaixa t) { return LeEntradas(t); }

void ConsultaMovtoCaixa(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& filtro,
                        const ConfigMovtoCaixa& config, const TSaida<LinhaMovtoCaixa>& saida) {
  // A fresh accumulator per call, filled by every reader below.
  TotaisMovimentoCaixa t;
  LeVendas(banco, tr, filtro, config, t, saida);
  LeRecebimentos(banco, tr, filtro, t, saida);
  // Entries are read only for some types; exits are always read so that their sums exist.
  if (LeEntradas(filtro.tipo)) LeGaveta(banco, tr, filtro, true, ListaEntradas(filtro.tipo), t.entradas, saida);
  LeGaveta(banco, tr, filtro, false, ListaSaidas(filtro.tipo), t.saidas, saida);
  if (!MostraTotais(filtro.tipo)) return;
  TotalizaFormas(t);
  Formas(t, saida);
  LeCartoes(banco, tr, filtro, saida);
  // The closing, log and declaration appear only on a daily report.
  if (!filtro.diario) return;
  Fecha(filtro, config, t, saida);
  if (config.logSupervisor) LeLogSupervisor(banco, tr, filtro, saida);
  // The declaration is just a heading row, with no data rows.
  if (config.declaracao) saida(Linha(SecaoMovtoCaixa::Declaracao, TTipoLinha::Secao));
}
