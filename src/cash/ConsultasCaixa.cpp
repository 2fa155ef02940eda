#include "cash/ConsultasCaixa.h"
#include "rtl/SysUtils.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "cash/ConsultaSql.h"
#include "shared/Consulta.h"
#include <memory>

namespace {

using sqlcaixa::Consulta;

// The customer's three marks: handed to a collection agency, registered at
// the credit-protection service, loyalty card.
QString Marcas(const Consulta& c) {
  const QString nbsp = QStringLiteral("&nbsp;");
  const QString ass = c.Int("CODASSCOB") >= 1 && c.Aparado("DEVASSCOB") != QLatin1String("S") ? QStringLiteral("ASS") : nbsp;
  const QString spc = c.Aparado("REGSPC") == QLatin1String("S") && c.Aparado("SPC_PELA_LOJA") != QLatin1String("N")
                          ? QStringLiteral("SPC")
                          : nbsp;
  const QString fid = c.Aparado("TEM_CARTAO_FIDELIDADE") == QLatin1String("S") ? QStringLiteral("FID") : nbsp;
  return ass + QLatin1Char(' ') + spc + QLatin1Char(' ') + fid;
}

void LeCliente(const Consulta& c, MovimentoCliente& m, const char* data, const char* usuario) {
  m.dataHora = c.Txt(data) + QLatin1Char(' ') + c.Txt("HORA");
  m.usuario = c.Txt(usuario);
  m.codcli = c.Txt("CODCLI");
  m.nome = c.Txt("NOME");
  m.fones = c.Txt("FONES");
  m.celular = c.Txt("CELULAR");
  m.fontrab = c.Txt("FONTRAB");
  m.marcas = Marcas(c);
}

void Pagamento(MovimentoCliente& m, const QString& forma, Currency valor) {
  if (valor != Currency()) m.pagamentos.append({forma, valor});
}

const char* const colunasCliente =
    "c.nome, c.fones, c.celular, c.fontrab, c.codasscob, c.devasscob, c.regspc, c.spc_pela_loja, "
    "c.tem_cartao_fidelidade";

// Sales: one payment row per means used; valid sales counted in every type.
void LeVendas(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, const ConfigMovtoCaixa& cfg,
              RelatorioMovtoCaixa& r) {
  QString sql = QStringLiteral(
                    "select v.nrseq, v.data, v.hora, v.usucad, v.codcli, v.valliq, v.vended, v.situac, v.obs, "
                    "v.qtdpar, v.qtdparq, v.pagdinhei, v.pagcheque, v.pagchepre, v.pagcardeb, v.pagcardeb2, "
                    "v.pagcarcre, v.pagcarcre2, v.pagcredia, v.pagcreter, v.pagconven, v.pagfolha, v.pagvalcom, "
                    "v.pagvaltro, v.pagvalpre, v.pagvalbri, v.valvaltroger, v.valpagdep, v.valpagdoc, v.valpagted, "
                    "v.valpagtra, v.valpagpix, v.valpagbol, v.valpagbanout, ") +
                QLatin1String(colunasCliente);
  if (cfg.formato2)
    sql += QStringLiteral(
        ", (select sum(m.qtde) from mercvend m where m.nrseq = v.nrseq and m.qtde > 0) t_qtde");
  sql += QStringLiteral(
      " from vendas v left join clientes c on c.codigo = v.codcli"
      " where v.data >= :INI and v.data <= :FIM and v.filial = :FILIAL and v.caixa = :CAIXA");
  if (!f.vendedor.isEmpty()) sql += QStringLiteral(" and v.vended = :VENDED");
  if (f.somenteCrediario) sql += QStringLiteral(" and coalesce(v.pagcredia, 0) > 0");
  sql += f.ordemCliente ? QStringLiteral(" order by c.codigo, v.nrseq") : QStringLiteral(" order by v.nrseq");

  Consulta c(banco, tr, sql);
  c.Data("INI", f.inicio).Data("FIM", f.fim).Inteiro("FILIAL", f.filial).Inteiro("CAIXA", f.caixa);
  if (!f.vendedor.isEmpty()) c.Texto("VENDED", f.vendedor);
  TotaisMovimentoCaixa& t = r.totais;
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    const Currency valliq = c.Valor("VALLIQ");
    if (valliq == Currency() && c.Aparado("VENDED").isEmpty()) continue;

    VendaCaixa v;
    LeCliente(c, v, "DATA", "USUCAD");
    v.valliq = valliq;
    v.vendedor = c.Txt("VENDED");
    v.situacao = c.Aparado("SITUAC");
    v.obs = c.Txt("OBS");
    if (cfg.formato2) {
      v.pecas = c.Valor("T_QTDE").Raw() / Currency::Scale;
      v.crediarioAberto = c.Int("QTDPARQ") != c.Int("QTDPAR");
    }
    Pagamento(v, QStringLiteral("Dinheiro"), c.Valor("PAGDINHEI"));
    Pagamento(v, QStringLiteral("Cheque a Vista"), c.Valor("PAGCHEQUE"));
    Pagamento(v, QStringLiteral("Cheque Predatado"), c.Valor("PAGCHEPRE"));
    Pagamento(v, QStringLiteral("Cartão de Débito"), c.Valor("PAGCARDEB"));
    Pagamento(v, QStringLiteral("Cartão de Débito"), c.Valor("PAGCARDEB2"));
    Pagamento(v, QStringLiteral("Cartão de Crédito"), c.Valor("PAGCARCRE"));
    Pagamento(v, QStringLiteral("Cartão de Crédito"), c.Valor("PAGCARCRE2"));
    Pagamento(v, QStringLiteral("Crediário"), c.Valor("PAGCREDIA"));
    Pagamento(v, QStringLiteral("Crediário Terc."), c.Valor("PAGCRETER"));
    Pagamento(v, QStringLiteral("Convênio"), c.Valor("PAGCONVEN"));
    Pagamento(v, QStringLiteral("Débito em Folha"), c.Valor("PAGFOLHA"));
    const struct {
      const char* rotulo;
      const char* coluna;
    } vales[] = {{"Pg.V.Compra = ", "PAGVALCOM"},
                 {"Pg.V.Troca = ", "PAGVALTRO"},
                 {"Pg.V.Presente = ", "PAGVALPRE"},
                 {"Pg.V.Brinde = ", "PAGVALBRI"},
                 {"Em.V.Troca = ", "VALVALTROGER"}};
    for (const auto& vale : vales) {
      const Currency valor = c.Valor(vale.coluna);
      if (valor > Currency())
        v.pagamentos.append({QString::fromUtf8(vale.rotulo) + FormatCurr(QStringLiteral("#####0.00"), valor), Currency()});
    }
    Pagamento(v, QStringLiteral("Depósito"), c.Valor("VALPAGDEP"));
    Pagamento(v, QStringLiteral("DOC"), c.Valor("VALPAGDOC"));
    Pagamento(v, QStringLiteral("TED"), c.Valor("VALPAGTED"));
    Pagamento(v, QStringLiteral("PIX"), c.Valor("VALPAGPIX"));
    Pagamento(v, QStringLiteral("Transf. Bancária"), c.Valor("VALPAGTRA"));
    Pagamento(v, QStringLiteral("Pagto Boleto"), c.Valor("VALPAGBOL"));
    Pagamento(v, QStringLiteral("Outras Oper. Bancárias"), c.Valor("VALPAGBANOUT"));
    if (v.pagamentos.isEmpty()) v.pagamentos.append({QStringLiteral("Troca/Sem Pagto"), Currency()});

    if (v.situacao != QLatin1String("C")) {
      t.totalVendas += valliq;
      t.vendas[fcDinheiro] += c.Valor("PAGDINHEI");
      t.vendas[fcChequeVista] += c.Valor("PAGCHEQUE");
      t.vendas[fcChequePre] += c.Valor("PAGCHEPRE");
      t.vendas[fcCartaoDebito] += c.Valor("PAGCARDEB") + c.Valor("PAGCARDEB2");
      t.vendas[fcCartaoCredito] += c.Valor("PAGCARCRE") + c.Valor("PAGCARCRE2");
      t.vendas[fcCrediario] += c.Valor("PAGCREDIA");
      t.vendas[fcCrediarioTerc] += c.Valor("PAGCRETER");
      t.vendas[fcConvenio] += c.Valor("PAGCONVEN");
      t.vendas[fcFolha] += c.Valor("PAGFOLHA");
      t.vendas[fcValeCompra] += c.Valor("PAGVALCOM");
      t.vendas[fcValeTroca] += c.Valor("PAGVALTRO");
      t.vendas[fcValePresente] += c.Valor("PAGVALPRE");
      t.vendas[fcValeBrinde] += c.Valor("PAGVALBRI");
      t.vendas[fcDeposito] += c.Valor("VALPAGDEP");
      t.vendas[fcDoc] += c.Valor("VALPAGDOC");
      t.vendas[fcTed] += c.Valor("VALPAGTED");
      t.vendas[fcPix] += c.Valor("VALPAGPIX");
      t.vendas[fcTransferencia] += c.Valor("VALPAGTRA");
      t.vendas[fcBoleto] += c.Valor("VALPAGBOL");
      t.vendas[fcOutrasBancarias] += c.Valor("VALPAGBANOUT");
    }
    if (ListaVendas(f.tipo)) r.vendas.append(v);
  }
}

// The eleven receipt columns and their kinds, in listing order.
const struct {
  const char* rotulo;
  const char* coluna;
  FormaCaixa forma;
} colunasRecebimento[] = {{"Dinheiro", "PAGDINHEI", fcDinheiro},
                          {"Cheque a Vista", "PAGCHEQUE", fcChequeVista},
                          {"Cheque Predatado", "PAGCHEPRE", fcChequePre},
                          {"Cartão de Débito", "PAGCARDEB", fcCartaoDebito},
                          {"Depósito", "VALPAGDEP", fcDeposito},
                          {"DOC", "VALPAGDOC", fcDoc},
                          {"TED", "VALPAGTED", fcTed},
                          {"PIX", "VALPAGPIX", fcPix},
                          {"Transf. Bancária", "VALPAGTRA", fcTransferencia},
                          {"Pagto Boleto", "VALPAGBOL", fcBoleto},
                          {"Outras Oper. Bancárias", "VALPAGBANOUT", fcOutrasBancarias}};

void LeRecebimentos(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, RelatorioMovtoCaixa& r) {
  const QString sql =
      QStringLiteral(
          "select r.nrseq, r.datrec, r.hora, r.usuario, r.codcli, r.pagdinhei, r.pagcheque, r.pagchepre, "
          "r.pagcardeb, r.valpagdep, r.valpagdoc, r.valpagted, r.valpagtra, r.valpagpix, r.valpagbol, "
          "r.valpagbanout, ") +
      QLatin1String(colunasCliente) +
      QStringLiteral(
          " from recpre r left join clientes c on c.codigo = r.codcli"
          " where r.datrec >= :INI and r.datrec <= :FIM and r.forpag = 'Credia' and r.filrec = :FILIAL"
          " and r.cairec = :CAIXA") +
      (f.ordemCliente ? QStringLiteral(" order by r.codcli, r.nrseq") : QStringLiteral(" order by r.nrseq"));
  Consulta c(banco, tr, sql);
  c.Data("INI", f.inicio).Data("FIM", f.fim).Inteiro("FILIAL", f.filial).Inteiro("CAIXA", f.caixa);
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    MovimentoCliente m;
    LeCliente(c, m, "DATREC", "USUARIO");
    for (const auto& col : colunasRecebimento) {
      const Currency valor = c.Valor(col.coluna);
      r.totais.recebimentos[col.forma] += valor;
      Pagamento(m, QString::fromUtf8(col.rotulo), valor);
    }
    if (ListaRecebimentos(f.tipo) && !m.pagamentos.isEmpty()) r.recebimentos.append(m);
  }
}

// Money put into (entradascxa) or taken out of (saidascxa) the drawer.
QList<MovimentoGaveta> LeGaveta(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, bool entradas,
                                TotaisMovimentoCaixa::Gaveta& soma) {
  const QString sql =
      QStringLiteral("select * from ") + (entradas ? QStringLiteral("entradascxa") : QStringLiteral("saidascxa")) +
      QStringLiteral(" where data >= :INI and data <= :FIM and filial = :FILIAL and caixa = :CAIXA order by nrseq");
  Consulta c(banco, tr, sql);
  c.Data("INI", f.inicio).Data("FIM", f.fim).Inteiro("FILIAL", f.filial).Inteiro("CAIXA", f.caixa);
  QList<MovimentoGaveta> linhas;
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    MovimentoGaveta m;
    m.dataHora = c.Txt("DATA") + QLatin1Char(' ') + c.Txt("HORA");
    m.descricao = c.Txt("DESCRI");
    m.dinheiro = c.Valor("VALOR");
    m.chequeVista = c.Valor("VALOR_CHEVIS");
    m.chequePre = c.Valor("VALOR_CHEPRE");
    if (entradas && !c.Aparado("EMPCRED").isEmpty())
      m.dadosAdicionais = QStringLiteral("Rec.Cred.Terc. Empresa: ") + c.Aparado("EMPCRED") +
                          QStringLiteral(", Contrato: ") + c.Aparado("NRCONTRAT") + QStringLiteral(", Parcela: ") +
                          c.Aparado("PARCELA");
    soma.dinheiro += m.dinheiro;
    soma.chequeVista += m.chequeVista;
    soma.chequePre += m.chequePre;
    linhas.append(m);
  }
  return linhas;
}

void TotalizaFormas(TotaisMovimentoCaixa& t) {
  t.totalPagtosVendas = Currency();
  t.totalRecebimentos = Currency();
  for (int i = 0; i < fcQuantidade; ++i) {
    const auto forma = static_cast<FormaCaixa>(i);
    if (!EhVale(forma)) t.totalPagtosVendas += t.vendas[i];
    if (TemRecebimento(forma)) {
      t.totalRecebimentos += t.recebimentos[i];
      t.total[i] = t.vendas[i] + t.recebimentos[i];
    }
  }
}

// One grouped statement: every card payment of the register's sales (two
// debit and two credit slots) and its store-credit debit receipts, summed
// per card company.
void LeCartoes(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, RelatorioMovtoCaixa& r) {
  const auto vendas = [](const char* empresa, const char* deb, const char* cre) {
    return QStringLiteral("select v.%1 emp, %2 deb, %3 cre, cast(0 as numeric(15,2)) debrec from vendas v"
                          " where v.data >= :INI and v.data <= :FIM and v.filial = :FILIAL and v.caixa = :CAIXA"
                          " and v.situac is null and v.%1 is not null")
        .arg(QLatin1String(empresa), QLatin1String(deb), QLatin1String(cre));
  };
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
  r.temCartoes = true;
  r.totalCartoes = {QStringLiteral("Total de Cartões:"), {}, {}, {}};
  const int nomfan = c.Coluna("NOMFAN"), totdeb = c.Coluna("TOTDEB"), totcre = c.Coluna("TOTCRE"),
            totdebrec = c.Coluna("TOTDEBREC");
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    LinhaCartao l{c.Texto(nomfan), c.Dinheiro(totdeb), c.Dinheiro(totcre), c.Dinheiro(totdebrec)};
    if (l.debito == Currency() && l.credito == Currency() && l.debitoRec == Currency()) continue;
    r.cartoes.append(l);
    r.totalCartoes.debito += l.debito;
    r.totalCartoes.credito += l.credito;
    r.totalCartoes.debitoRec += l.debitoRec;
  }
}

void Fecha(const FiltroMovtoCaixa& f, const ConfigMovtoCaixa& cfg, RelatorioMovtoCaixa& r) {
  const TotaisMovimentoCaixa& t = r.totais;
  FechamentoCaixa& fc = r.fechamento;
  r.temFechamento = true;
  const Currency inicial = f.saldos.inicial;
  auto linha = [&fc](const QString& rotulo, Currency troco, Currency mais, Currency menos, Currency valor) {
    fc.linhas.append({rotulo, troco, mais, menos, valor});
    fc.saldoCaixa += valor;
  };
  if (cfg.cxDinhei) {
    const Currency mais = t.total[fcDinheiro] + t.entradas.dinheiro;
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
  fc.saldoReal = f.saldos.atual;
  fc.diferenca = fc.saldoReal - fc.saldoCaixa;
  fc.situacao = fc.diferenca > Currency()    ? QStringLiteral("Sobrando")
                : fc.diferenca == Currency() ? QStringLiteral("Nenhuma")
                                             : QStringLiteral("Faltando");
  fc.troco = f.saldos.troco;
  fc.liquido = fc.saldoReal - fc.troco;
}

void LeLogSupervisor(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, RelatorioMovtoCaixa& r) {
  Consulta c(banco, tr,
             QStringLiteral("select l.data, l.hora, l.usulog, l.ususup, l.operac, l.operac2, l.codcli, c.nome from log l\n"
                            "left join clientes c on c.codigo = l.codcli\n"
                            "left join estacoes e on e.filial = l.filial and e.codigo = l.estacao\n"
                            "where l.data >= :INI\nand l.data <= :FIM\nand l.tipope = 1\n"
                            "and l.filial = :FILIAL\nand e.caixa = :CAIXA\norder by l.data, l.hora"));
  c.Data("INI", f.inicio).Data("FIM", f.fim).Inteiro("FILIAL", f.filial).Inteiro("CAIXA", f.caixa);
  r.temLog = true;
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    QString descricao = (c.Txt("OPERAC") + c.Txt("OPERAC2")).trimmed();
    if (c.Int("CODCLI") != 0)
      descricao += QStringLiteral(" / Cliente: ") + c.Txt("CODCLI") + QLatin1Char('-') + c.Txt("NOME");
    r.log.append({c.Txt("DATA") + QLatin1Char(' ') + c.Txt("HORA"), c.Txt("USULOG"), c.Txt("USUSUP"), descricao});
  }
}

}  // namespace

bool EhVale(FormaCaixa f) { return f >= fcValeCompra && f <= fcValeBrinde; }
bool TemRecebimento(FormaCaixa f) {
  return f <= fcCartaoDebito || f >= fcDeposito;
}
Currency TotaisMovimentoCaixa::Vales() const {
  return vendas[fcValeCompra] + vendas[fcValeTroca] + vendas[fcValePresente] + vendas[fcValeBrinde];
}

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

bool ListaVendas(TipoMovtoCaixa t) { return t == tmCompleto || t == tmVendas; }
bool ListaRecebimentos(TipoMovtoCaixa t) { return t == tmCompleto; }
bool LeEntradas(TipoMovtoCaixa t) { return t == tmCompleto || t == tmResumido || t == tmTotalizacoes; }
bool ListaEntradas(TipoMovtoCaixa t) { return t == tmCompleto || t == tmResumido; }
bool ListaSaidas(TipoMovtoCaixa t) { return t == tmCompleto || t == tmResumido || t == tmSaidas; }
bool MostraTotais(TipoMovtoCaixa t) { return LeEntradas(t); }

RelatorioMovtoCaixa ConsultaMovtoCaixa(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& filtro,
                                       const ConfigMovtoCaixa& config) {
  RelatorioMovtoCaixa r;
  LeVendas(banco, tr, filtro, config, r);
  LeRecebimentos(banco, tr, filtro, r);
  if (LeEntradas(filtro.tipo)) {
    r.entradasLidas = true;
    r.entradas = LeGaveta(banco, tr, filtro, true, r.totais.entradas);
  }
  r.saidas = LeGaveta(banco, tr, filtro, false, r.totais.saidas);
  TotalizaFormas(r.totais);
  if (!MostraTotais(filtro.tipo)) return r;
  LeCartoes(banco, tr, filtro, r);
  if (!filtro.diario) return r;
  Fecha(filtro, config, r);
  if (config.logSupervisor) LeLogSupervisor(banco, tr, filtro, r);
  r.temDeclaracao = config.declaracao;
  return r;
}

// ---------------------------------------------------------------------------

CargaSaldosCaixa CarregaSaldosCaixa(TIBDatabase* banco, TIBTransaction* tr, int filial, int caixa, const QDate& dia,
                                    bool atualTroco) {
  CargaSaldosCaixa carga;
  {
    Consulta c(banco, tr,
               QStringLiteral("select salini, salfim, troco_final from saldoscxa"
                              " where data = :DIA and filial = :FILIAL and caixa = :CAIXA"));
    c.Data("DIA", dia).Inteiro("FILIAL", filial).Inteiro("CAIXA", caixa);
    c.Abre();
    if (!c.Fim()) {
      carga.temLinha = true;
      carga.saldos = {c.Valor("SALINI"), c.Valor("SALFIM"), c.Valor("TROCO_FINAL")};
    }
  }
  if (!atualTroco) return carga;
  Consulta c(banco, tr,
             QStringLiteral("select first 1 troco_final from saldoscxa"
                            " where data < :DIA and filial = :FILIAL and caixa = :CAIXA order by data desc"));
  c.Data("DIA", dia).Inteiro("FILIAL", filial).Inteiro("CAIXA", caixa);
  c.Abre();
  if (!c.Fim()) {
    carga.inicialTransportado = true;
    // A day already stored keeps the opening balance it was stored with.
    if (!carga.temLinha) carga.saldos.inicial = c.Valor("TROCO_FINAL");
  }
  return carga;
}

bool PodeAlterarSaldos(const QDate& dia, const QDate& dataSistema, bool acessoDiasAnteriores) {
  return dia == dataSistema || acessoDiasAnteriores;
}

SaldosCaixa GravaSaldosCaixa(TIBDatabase* banco, TIBTransaction* tr, int filial, int caixa, const QDate& dia,
                             SaldosCaixa saldos, bool inicialTransportado) {
  if (tr->InTransaction()) tr->Rollback();
  tr->StartTransaction();
  try {
    if (inicialTransportado) {
      Consulta c(banco, tr,
                 QStringLiteral("select salini from saldoscxa where data = :DIA and filial = :FILIAL and caixa = :CAIXA"
));
      c.Data("DIA", dia).Inteiro("FILIAL", filial).Inteiro("CAIXA", caixa);
      c.Abre();
      if (!c.Fim() && !c.Nulo("SALINI")) saldos.inicial = c.Valor("SALINI");
    }
    TIBSQL q;
    q.SetDatabase(banco);
    q.SetTransaction(tr);
    q.SQL()->Add(QStringLiteral("execute procedure grava_saldoscxa(:DIA, :FILIAL, :CAIXA, :SALINI, :SALFIM, :TROCO)"));
    q.ParamByName(QStringLiteral("DIA"))->SetAsDate(dia);
    q.ParamByName(QStringLiteral("FILIAL"))->SetAsInteger(filial);
    q.ParamByName(QStringLiteral("CAIXA"))->SetAsInteger(caixa);
    q.ParamByName(QStringLiteral("SALINI"))->SetAsCurrency(saldos.inicial);
    q.ParamByName(QStringLiteral("SALFIM"))->SetAsCurrency(saldos.atual);
    q.ParamByName(QStringLiteral("TROCO"))->SetAsCurrency(saldos.troco);
    q.ExecQuery();
    q.Close();
    tr->Commit();
  } catch (...) {
    if (tr->InTransaction()) tr->Rollback();
    throw;
  }
  return saldos;
}

// ---------------------------------------------------------------------------

namespace {

// A payment columns' sum with every NULL column read as 0.
QString SomaColunas(const QString& alias, const QStringList& colunas) {
  QStringList partes;
  for (const QString& c : colunas) partes << QStringLiteral("coalesce(%1.%2, 0)").arg(alias, c);
  return QStringLiteral("sum(") + partes.join(QLatin1Char('+')) + QLatin1Char(')');
}

const QStringList bancarias = {QStringLiteral("valpagdep"), QStringLiteral("valpagdoc"), QStringLiteral("valpagted"),
                               QStringLiteral("valpagtra"), QStringLiteral("valpagpix"), QStringLiteral("valpagbol"),
                               QStringLiteral("valpagbanout")};

}  // namespace

RelatorioMovtoPorLoja ConsultaMovtoPorLoja(TIBDatabase* banco, TIBTransaction* tr, const FiltroPeriodo& filtro) {
  const QString vendas = QStringLiteral(" from vendas v where v.filial = f.codigo and v.data between :INI and :FIM"
                                        " and v.situac is null");
  const QString pagtos = QStringLiteral(" from pagtvend pg where pg.filpag = f.codigo and pg.datpag between :INI and :FIM");
  const QString sql =
      QStringLiteral("select f.codigo, (select sum(v.valliq)") + vendas + QStringLiteral(") venda, (select sum(v.valacr)") +
      vendas + QStringLiteral(" and v.valacr < 0) desc_venda, (select sum(v.valacr)") + vendas +
      QStringLiteral(" and v.valacr > 0) juros_venda, (select ") +
      SomaColunas(QStringLiteral("v"), QStringList{QStringLiteral("pagdinhei"), QStringLiteral("pagcheque"),
                                                  QStringLiteral("pagchepre"), QStringLiteral("pagcardeb"),
                                                  QStringLiteral("pagcardeb2"), QStringLiteral("pagcarcre"),
                                                  QStringLiteral("pagcarcre2")} +
                                           bancarias) +
      vendas + QStringLiteral(") dich_venda, (select ") +
      SomaColunas(QStringLiteral("r"), QStringList{QStringLiteral("pagdinhei"), QStringLiteral("pagcheque"),
                                                  QStringLiteral("pagcardeb"), QStringLiteral("pagchepre")} +
                                           bancarias) +
      QStringLiteral(" from recpre r where r.filrec = f.codigo and r.datrec between :INI and :FIM) dich_recpre,"
                     " (select sum(pg.valpagj)") +
      pagtos + QStringLiteral(" and pg.valpagj < 0) desc_pagtvend, (select sum(pg.valpagj)") + pagtos +
      QStringLiteral(" and pg.valpagj > 0) juros_pagtvend from filiais f order by f.codigo");
  Consulta c(banco, tr, sql);
  c.Data("INI", filtro.inicio).Data("FIM", filtro.fim);
  RelatorioMovtoPorLoja r;
  r.total.loja = QStringLiteral("Totais:");
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    LinhaMovtoLoja l{c.Txt("CODIGO"),       c.Valor("VENDA"),         c.Valor("DICH_VENDA") + c.Valor("DICH_RECPRE"),
                     c.Valor("DESC_VENDA"), c.Valor("JUROS_VENDA"),   c.Valor("DESC_PAGTVEND"),
                     c.Valor("JUROS_PAGTVEND")};
    r.lojas.append(l);
    r.total.venda += l.venda;
    r.total.recebimento += l.recebimento;
    r.total.descVenda += l.descVenda;
    r.total.jurosVenda += l.jurosVenda;
    r.total.descRec += l.descRec;
    r.total.jurosRec += l.jurosRec;
  }
  return r;
}

RelatorioResumoMovto ConsultaResumoMovto(TIBDatabase* banco, TIBTransaction* tr, const FiltroResumoMovto& filtro) {
  const QString avista =
      SomaColunas(QStringLiteral("v"), QStringList{QStringLiteral("pagdinhei"), QStringLiteral("pagcheque"),
                                                  QStringLiteral("pagcardeb"), QStringLiteral("pagcardeb2")} +
                                           bancarias);
  const QString vendas = QStringLiteral(" from vendas v where v.filial = f.codigo and v.data between :INI and :FIM"
                                        " and v.situac is null and v.forpag ");
  QString sql = QStringLiteral("select f.codigo, (select ") + avista + vendas +
                QStringLiteral("= 'AVista') venda_avista, (select ") + avista + vendas +
                QStringLiteral("<> 'AVista') venda_entradas, (select ") +
                SomaColunas(QStringLiteral("v"), {QStringLiteral("pagchepre"), QStringLiteral("pagcarcre"),
                                                 QStringLiteral("pagcarcre2")}) +
                vendas +
                QStringLiteral(
                    "<> 'AVista') venda_checar, (select sum(coalesce(pg.valpagp, 0) + coalesce(pg.valpagj, 0))"
                    " from pagtvend pg left join vendas v on v.nrseq = pg.nrseq where pg.filpag = f.codigo"
                    " and pg.datpag between :INI and :FIM and v.forpag = 'Credia' and v.vended <> 'SALDO'"
                    " and v.situac is null) recpre from filiais f");
  if (!filtro.todasFiliais) sql += QStringLiteral(" where f.codigo = :FILIAL");
  sql += QStringLiteral(" order by f.codigo");
  Consulta c(banco, tr, sql);
  c.Data("INI", filtro.inicio).Data("FIM", filtro.fim);
  if (!filtro.todasFiliais) c.Inteiro("FILIAL", filtro.filial);
  RelatorioResumoMovto r;
  r.total.loja = QStringLiteral("Totais:");
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    LinhaResumoMovto l{c.Txt("CODIGO"), c.Valor("VENDA_AVISTA"), c.Valor("VENDA_ENTRADAS"), c.Valor("VENDA_CHECAR"),
                       c.Valor("RECPRE")};
    r.lojas.append(l);
    r.total.vendaAvista += l.vendaAvista;
    r.total.vendaEntradas += l.vendaEntradas;
    r.total.vendaChecar += l.vendaChecar;
    r.total.recebimentos += l.recebimentos;
  }
  return r;
}

RelatorioDiferCaixa ConsultaDiferCaixa(TIBDatabase* banco, TIBTransaction* tr, const FiltroDiferCaixa& filtro) {
  const ConfigMovtoCaixa& m = filtro.meios;
  QStringList venda, recebimento;
  auto ambos = [&](const QStringList& colunas) {
    venda << colunas;
    recebimento << colunas;
  };
  if (m.cxDinhei) ambos({QStringLiteral("pagdinhei")});
  if (m.cxCheque) ambos({QStringLiteral("pagcheque")});
  if (m.cxChepre) ambos({QStringLiteral("pagchepre")});
  if (m.cxCardeb) {
    venda << QStringLiteral("pagcardeb2");
    ambos({QStringLiteral("pagcardeb")});
  }
  if (m.cxCarcre) venda << QStringLiteral("pagcarcre") << QStringLiteral("pagcarcre2");
  if (m.cxFolha) venda << QStringLiteral("pagfolha");
  if (m.cxVales)
    venda << QStringLiteral("pagvalcom") << QStringLiteral("pagvaltro") << QStringLiteral("pagvalpre")
          << QStringLiteral("pagvalbri");
  if (m.cxConven) venda << QStringLiteral("pagconven");
  if (m.cxBancos) ambos(bancarias);
  // No counted means: the column is zero instead of an empty sum.
  auto soma = [](const QString& alias, const QStringList& colunas) {
    return colunas.isEmpty() ? QStringLiteral("sum(0)") : SomaColunas(alias, colunas);
  };
  QString sql =
      QStringLiteral("select\n  (select ") + soma(QStringLiteral("v"), venda) +
      QStringLiteral(
          "\n   from vendas v\n   where v.data = sa.data and v.filial = sa.filial and v.caixa = sa.caixa and v.situac is null)"
          " as recebven,\n  (select ") +
      soma(QStringLiteral("r"), recebimento) +
      QStringLiteral(
          "\n   from recpre r\n   where r.datrec = sa.data and r.filrec = sa.filial and r.cairec = sa.caixa and r.forpag = 'Credia')"
          " as recebpre,\n"
          "  (select sum(coalesce(ec.valor,0)+coalesce(ec.valor_chevis,0)+coalesce(ec.valor_chepre,0))\n"
          "   from entradascxa ec\n   where ec.data = sa.data and ec.filial = sa.filial and ec.caixa = sa.caixa) as entcai,\n"
          "  (select sum(coalesce(sc.valor,0)+coalesce(sc.valor_chevis,0)+coalesce(sc.valor_chepre,0))\n"
          "   from saidascxa sc\n   where sc.data = sa.data and sc.filial = sa.filial and sc.caixa = sa.caixa) as saicai,\n"
          "  sa.data, sa.filial, sa.caixa, sa.salini, sa.salfim from saldoscxa sa\nwhere sa.data between :INI and :FIM\n");
  if (!filtro.todasFiliais) sql += QStringLiteral("and sa.filial = :FILIAL\n");
  if (!filtro.todosCaixas) sql += QStringLiteral("and sa.caixa = :CAIXA\n");
  if (!filtro.filiaisPermitidas.isEmpty()) {
    QStringList numeros;
    for (int f : filtro.filiaisPermitidas) numeros << QString::number(f);
    sql += QStringLiteral("and sa.filial in (") + numeros.join(QLatin1Char(',')) + QStringLiteral(")\n");
  }
  sql += QStringLiteral("order by sa.data, sa.filial, sa.caixa\n");
  Consulta c(banco, tr, sql);
  c.Data("INI", filtro.inicio).Data("FIM", filtro.fim);
  if (!filtro.todasFiliais) c.Inteiro("FILIAL", filtro.filial);
  if (!filtro.todosCaixas) c.Inteiro("CAIXA", filtro.caixa);
  RelatorioDiferCaixa r;
  LinhaDiferCaixa& t = r.total;
  t.data = QStringLiteral("Total:");
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    LinhaDiferCaixa l;
    l.data = c.Txt("DATA");
    l.saldoInicial = c.Valor("SALINI");
    l.recebVendas = c.Valor("RECEBVEN");
    l.recebPrest = c.Valor("RECEBPRE");
    l.entradas = c.Valor("ENTCAI");
    l.saidas = c.Valor("SAICAI");
    l.saldoCalculado = l.saldoInicial + l.recebVendas + l.recebPrest + l.entradas - l.saidas;
    l.saldoReal = c.Valor("SALFIM");
    l.diferenca = l.saldoReal - l.saldoCalculado;
    r.dias.append(l);
    t.saldoInicial += l.saldoInicial;
    t.recebVendas += l.recebVendas;
    t.recebPrest += l.recebPrest;
    t.entradas += l.entradas;
    t.saidas += l.saidas;
    t.saldoCalculado += l.saldoCalculado;
    t.saldoReal += l.saldoReal;
    t.diferenca += l.diferenca;
  }
  return r;
}
