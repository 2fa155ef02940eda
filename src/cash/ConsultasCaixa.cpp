#include "cash/ConsultasCaixa.h"
#include "rtl/SysUtils.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shared/Consulta.h"
#include <memory>

namespace {

LinhaMovtoCaixa Linha(SecaoMovtoCaixa secao, TTipoLinha tipo = TTipoLinha::Dados) {
  LinhaMovtoCaixa l;
  l.secao = secao;
  l.tipo = tipo;
  return l;
}

// A labelled total row of the sales or receipts.
LinhaMovtoCaixa Total(SecaoMovtoCaixa secao, const QString& rotulo, Currency valor) {
  LinhaMovtoCaixa l = Linha(secao, TTipoLinha::Total);
  l.rotulo = rotulo;
  l.valor = valor;
  return l;
}

// The customer's columns of a sale's or receipt's statement, found once.
struct ColunasCliente {
  int data, hora, usuario, codcli, nome, fones, celular, fontrab, codasscob, devasscob, regspc, spcPelaLoja, fidelidade;
  ColunasCliente(TConsulta& c, const char* colunaData, const char* colunaUsuario)
      : data(c.Coluna(QLatin1String(colunaData))),
        hora(c.Coluna(QStringLiteral("HORA"))),
        usuario(c.Coluna(QLatin1String(colunaUsuario))),
        codcli(c.Coluna(QStringLiteral("CODCLI"))),
        nome(c.Coluna(QStringLiteral("NOME"))),
        fones(c.Coluna(QStringLiteral("FONES"))),
        celular(c.Coluna(QStringLiteral("CELULAR"))),
        fontrab(c.Coluna(QStringLiteral("FONTRAB"))),
        codasscob(c.Coluna(QStringLiteral("CODASSCOB"))),
        devasscob(c.Coluna(QStringLiteral("DEVASSCOB"))),
        regspc(c.Coluna(QStringLiteral("REGSPC"))),
        spcPelaLoja(c.Coluna(QStringLiteral("SPC_PELA_LOJA"))),
        fidelidade(c.Coluna(QStringLiteral("TEM_CARTAO_FIDELIDADE"))) {}

  // The customer's three marks: handed to a collection agency, registered at
  // the credit-protection service, loyalty card.
  QString Marcas(const TConsulta& c) const {
    const QString nbsp = QStringLiteral("&nbsp;");
    const auto aparado = [&c](int coluna) { return c.Texto(coluna).trimmed(); };
    const QString ass =
        c.Inteiro(codasscob) >= 1 && aparado(devasscob) != QLatin1String("S") ? QStringLiteral("ASS") : nbsp;
    const QString spc = aparado(regspc) == QLatin1String("S") && aparado(spcPelaLoja) != QLatin1String("N")
                            ? QStringLiteral("SPC")
                            : nbsp;
    const QString fid = aparado(fidelidade) == QLatin1String("S") ? QStringLiteral("FID") : nbsp;
    return ass + QLatin1Char(' ') + spc + QLatin1Char(' ') + fid;
  }

  void Le(const TConsulta& c, MovimentoCliente& m) const {
    m.dataHora = c.Texto(data) + QLatin1Char(' ') + c.Texto(hora);
    m.usuario = c.Texto(usuario);
    m.codcli = c.Texto(codcli);
    m.nome = c.Texto(nome);
    m.fones = c.Texto(fones);
    m.celular = c.Texto(celular);
    m.fontrab = c.Texto(fontrab);
    m.marcas = Marcas(c);
  }
};

void Pagamento(MovimentoCliente& m, const QString& forma, Currency valor) {
  if (valor != Currency()) m.pagamentos.append({forma, valor});
}

const char* const colunasCliente =
    "c.nome, c.fones, c.celular, c.fontrab, c.codasscob, c.devasscob, c.regspc, c.spc_pela_loja, "
    "c.tem_cartao_fidelidade";

// The payment columns of a sale: the row they are listed as, and the kind
// they are totalled in. The vouchers are listed by their label and amount.
const struct {
  const char* rotulo;
  const char* coluna;
  FormaCaixa forma;
  bool vale;
} colunasVenda[] = {{"Dinheiro", "PAGDINHEI", fcDinheiro, false},
                    {"Cheque a Vista", "PAGCHEQUE", fcChequeVista, false},
                    {"Cheque Predatado", "PAGCHEPRE", fcChequePre, false},
                    {"Cartão de Débito", "PAGCARDEB", fcCartaoDebito, false},
                    {"Cartão de Débito", "PAGCARDEB2", fcCartaoDebito, false},
                    {"Cartão de Crédito", "PAGCARCRE", fcCartaoCredito, false},
                    {"Cartão de Crédito", "PAGCARCRE2", fcCartaoCredito, false},
                    {"Crediário", "PAGCREDIA", fcCrediario, false},
                    {"Crediário Terc.", "PAGCRETER", fcCrediarioTerc, false},
                    {"Convênio", "PAGCONVEN", fcConvenio, false},
                    {"Débito em Folha", "PAGFOLHA", fcFolha, false},
                    {"Pg.V.Compra = ", "PAGVALCOM", fcValeCompra, true},
                    {"Pg.V.Troca = ", "PAGVALTRO", fcValeTroca, true},
                    {"Pg.V.Presente = ", "PAGVALPRE", fcValePresente, true},
                    {"Pg.V.Brinde = ", "PAGVALBRI", fcValeBrinde, true},
                    {"Em.V.Troca = ", "VALVALTROGER", fcQuantidade, true},  // listed, never totalled
                    {"Depósito", "VALPAGDEP", fcDeposito, false},
                    {"DOC", "VALPAGDOC", fcDoc, false},
                    {"TED", "VALPAGTED", fcTed, false},
                    {"PIX", "VALPAGPIX", fcPix, false},
                    {"Transf. Bancária", "VALPAGTRA", fcTransferencia, false},
                    {"Pagto Boleto", "VALPAGBOL", fcBoleto, false},
                    {"Outras Oper. Bancárias", "VALPAGBANOUT", fcOutrasBancarias, false}};
constexpr int nColunasVenda = sizeof colunasVenda / sizeof colunasVenda[0];

// Sales: one payment row per means used; valid sales counted in every type.
void LeVendas(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, const ConfigMovtoCaixa& cfg,
              TotaisMovimentoCaixa& t, const TSaida<LinhaMovtoCaixa>& saida) {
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

  TConsulta c(banco, sql, tr);
  c.Param("INI", f.inicio).Param("FIM", f.fim).Param("FILIAL", f.filial).Param("CAIXA", f.caixa);
  if (!f.vendedor.isEmpty()) c.Param("VENDED", f.vendedor);
  const ColunasCliente cliente(c, "DATA", "USUCAD");
  const int valliqC = c.Coluna("VALLIQ"), vendedC = c.Coluna("VENDED"), situacC = c.Coluna("SITUAC"),
            obsC = c.Coluna("OBS"), qtdparC = c.Coluna("QTDPAR"), qtdparqC = c.Coluna("QTDPARQ"),
            qtdeC = cfg.formato2 ? c.Coluna("T_QTDE") : -1;
  std::array<int, nColunasVenda> pagC{};
  std::array<QString, nColunasVenda> rotulos;
  for (int i = 0; i < nColunasVenda; ++i) {
    pagC[i] = c.Coluna(QLatin1String(colunasVenda[i].coluna));
    rotulos[i] = QString::fromUtf8(colunasVenda[i].rotulo);
  }
  const bool lista = ListaVendas(f.tipo);
  if (lista) saida(Linha(SecaoMovtoCaixa::Vendas, TTipoLinha::Secao));

  LinhaMovtoCaixa l = Linha(SecaoMovtoCaixa::Vendas);
  std::array<Currency, nColunasVenda> pag{};
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    const Currency valliq = c.Dinheiro(valliqC);
    const QString vendedor = c.Texto(vendedC);
    if (valliq == Currency() && vendedor.trimmed().isEmpty()) continue;
    for (int i = 0; i < nColunasVenda; ++i) pag[i] = c.Dinheiro(pagC[i]);
    const bool valida = c.Texto(situacC).trimmed() != QLatin1String("C");
    if (valida) {
      t.totalVendas += valliq;
      for (int i = 0; i < nColunasVenda; ++i)
        if (colunasVenda[i].forma != fcQuantidade) t.vendas[colunasVenda[i].forma] += pag[i];
    }
    if (!lista) continue;

    VendaCaixa& v = l.venda;
    cliente.Le(c, v);
    v.valliq = valliq;
    v.vendedor = vendedor;
    v.situacao = c.Texto(situacC).trimmed();
    v.obs = c.Texto(obsC);
    if (cfg.formato2) {
      v.pecas = c.Dinheiro(qtdeC).Raw() / Currency::Scale;
      v.crediarioAberto = c.Inteiro(qtdparqC) != c.Inteiro(qtdparC);
    }
    v.pagamentos.clear();
    for (int i = 0; i < nColunasVenda; ++i) {
      if (!colunasVenda[i].vale)
        Pagamento(v, rotulos[i], pag[i]);
      else if (pag[i] > Currency())
        v.pagamentos.append({rotulos[i] + FormatCurr(QStringLiteral("#####0.00"), pag[i]), Currency()});
    }
    if (v.pagamentos.isEmpty()) v.pagamentos.append({QStringLiteral("Troca/Sem Pagto"), Currency()});
    saida(l);
  }
  if (!lista) return;
  Currency pagtos;
  for (int i = 0; i < fcQuantidade; ++i)
    if (!EhVale(static_cast<FormaCaixa>(i))) pagtos += t.vendas[i];
  saida(Total(SecaoMovtoCaixa::Vendas, QStringLiteral("TOTAL PAGTOS:"), pagtos));
  saida(Total(SecaoMovtoCaixa::Vendas, QStringLiteral("TOTAL VENDAS:"), t.totalVendas));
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
constexpr int nColunasRecebimento = sizeof colunasRecebimento / sizeof colunasRecebimento[0];

void LeRecebimentos(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, TotaisMovimentoCaixa& t,
                    const TSaida<LinhaMovtoCaixa>& saida) {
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
  TConsulta c(banco, sql, tr);
  c.Param("INI", f.inicio).Param("FIM", f.fim).Param("FILIAL", f.filial).Param("CAIXA", f.caixa);
  const ColunasCliente cliente(c, "DATREC", "USUARIO");
  std::array<int, nColunasRecebimento> pagC{};
  std::array<QString, nColunasRecebimento> rotulos;
  for (int i = 0; i < nColunasRecebimento; ++i) {
    pagC[i] = c.Coluna(QLatin1String(colunasRecebimento[i].coluna));
    rotulos[i] = QString::fromUtf8(colunasRecebimento[i].rotulo);
  }
  const bool lista = ListaRecebimentos(f.tipo);
  if (lista) saida(Linha(SecaoMovtoCaixa::Recebimentos, TTipoLinha::Secao));
  LinhaMovtoCaixa l = Linha(SecaoMovtoCaixa::Recebimentos);
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    MovimentoCliente& m = l.recebimento;
    m.pagamentos.clear();
    for (int i = 0; i < nColunasRecebimento; ++i) {
      const Currency valor = c.Dinheiro(pagC[i]);
      t.recebimentos[colunasRecebimento[i].forma] += valor;
      Pagamento(m, rotulos[i], valor);
    }
    if (!lista || m.pagamentos.isEmpty()) continue;
    cliente.Le(c, m);
    saida(l);
  }
  if (!lista) return;
  Currency total;
  for (int i = 0; i < fcQuantidade; ++i)
    if (TemRecebimento(static_cast<FormaCaixa>(i))) total += t.recebimentos[i];
  saida(Total(SecaoMovtoCaixa::Recebimentos, QStringLiteral("TOTAL:"), total));
}

// Money put into (entradascxa) or taken out of (saidascxa) the drawer; the
// section opens with its first row and is left out when it has none.
void LeGaveta(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, bool entradas, bool lista,
              TotaisMovimentoCaixa::Gaveta& soma, const TSaida<LinhaMovtoCaixa>& saida) {
  const QString sql =
      QStringLiteral("select * from ") + (entradas ? QStringLiteral("entradascxa") : QStringLiteral("saidascxa")) +
      QStringLiteral(" where data >= :INI and data <= :FIM and filial = :FILIAL and caixa = :CAIXA order by nrseq");
  TConsulta c(banco, sql, tr);
  c.Param("INI", f.inicio).Param("FIM", f.fim).Param("FILIAL", f.filial).Param("CAIXA", f.caixa);
  const int data = c.Coluna("DATA"), hora = c.Coluna("HORA"), descri = c.Coluna("DESCRI"), valor = c.Coluna("VALOR"),
            chevis = c.Coluna("VALOR_CHEVIS"), chepre = c.Coluna("VALOR_CHEPRE"),
            empcred = entradas ? c.Coluna("EMPCRED") : -1, contrato = entradas ? c.Coluna("NRCONTRAT") : -1,
            parcela = entradas ? c.Coluna("PARCELA") : -1;
  const SecaoMovtoCaixa secao = entradas ? SecaoMovtoCaixa::Entradas : SecaoMovtoCaixa::Saidas;
  LinhaMovtoCaixa l = Linha(secao);
  bool aberta = false;
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    MovimentoGaveta& m = l.gaveta;
    m.dinheiro = c.Dinheiro(valor);
    m.chequeVista = c.Dinheiro(chevis);
    m.chequePre = c.Dinheiro(chepre);
    soma.dinheiro += m.dinheiro;
    soma.chequeVista += m.chequeVista;
    soma.chequePre += m.chequePre;
    if (!lista) continue;
    m.dataHora = c.Texto(data) + QLatin1Char(' ') + c.Texto(hora);
    m.descricao = c.Texto(descri);
    const QString empresa = entradas ? c.Texto(empcred).trimmed() : QString();
    m.dadosAdicionais = empresa.isEmpty() ? QString()
                                          : QStringLiteral("Rec.Cred.Terc. Empresa: ") + empresa +
                                                QStringLiteral(", Contrato: ") + c.Texto(contrato).trimmed() +
                                                QStringLiteral(", Parcela: ") + c.Texto(parcela).trimmed();
    if (!aberta) saida(Linha(secao, TTipoLinha::Secao));
    aberta = true;
    saida(l);
  }
  if (!aberta) return;
  LinhaMovtoCaixa total = Linha(secao, TTipoLinha::Total);
  total.gaveta = {QString(), QStringLiteral("TOTAIS:"), soma.dinheiro, soma.chequeVista, soma.chequePre, QString()};
  saida(total);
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
    linha.forma = {QString::fromUtf8(l.rotulo), t.vendas[l.forma], t.recebimentos[l.forma], t.total[l.forma],
                   TemRecebimento(l.forma)};
    saida(linha);
  }
  linha.tipo = TTipoLinha::Total;
  linha.forma = {QStringLiteral("Total Geral:"), t.totalPagtosVendas, t.totalRecebimentos, {}, true};
  saida(linha);
}

// One grouped statement: every card payment of the register's sales (two
// debit and two credit slots) and its store-credit debit receipts, summed
// per card company.
void LeCartoes(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, const TSaida<LinhaMovtoCaixa>& saida) {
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
  const int nomfan = c.Coluna("NOMFAN"), totdeb = c.Coluna("TOTDEB"), totcre = c.Coluna("TOTCRE"),
            totdebrec = c.Coluna("TOTDEBREC");
  saida(Linha(SecaoMovtoCaixa::Cartoes, TTipoLinha::Secao));
  LinhaCartao total{QStringLiteral("Total de Cartões:"), {}, {}, {}};
  LinhaMovtoCaixa linha = Linha(SecaoMovtoCaixa::Cartoes);
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    LinhaCartao& l = linha.cartao;
    l = {c.Texto(nomfan), c.Dinheiro(totdeb), c.Dinheiro(totcre), c.Dinheiro(totdebrec)};
    if (l.debito == Currency() && l.credito == Currency() && l.debitoRec == Currency()) continue;
    total.debito += l.debito;
    total.credito += l.credito;
    total.debitoRec += l.debitoRec;
    saida(linha);
  }
  linha.tipo = TTipoLinha::Total;
  linha.cartao = total;
  saida(linha);
}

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
  const Currency real = f.saldos.atual, diferenca = real - saldoCaixa;
  const QString situacao = diferenca > Currency()    ? QStringLiteral("Sobrando")
                           : diferenca == Currency() ? QStringLiteral("Nenhuma")
                                                     : QStringLiteral("Faltando");
  linha(QStringLiteral("SALDO DE CAIXA:"), {}, {}, {}, saldoCaixa, TTipoLinha::Subtotal);
  linha(QStringLiteral("Saldo Real:"), {}, {}, {}, real, TTipoLinha::Total);
  linha(QStringLiteral("Diferença: (") + situacao + QLatin1Char(')'), {}, {}, {}, diferenca, TTipoLinha::Total);
  linha(QStringLiteral("Troco para o Dia Seguinte:"), {}, {}, {}, f.saldos.troco, TTipoLinha::Total);
  linha(QStringLiteral("Saldo Líquido (Retirada):"), {}, {}, {}, real - f.saldos.troco, TTipoLinha::Total);
}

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
    if (c.Inteiro(codcli) != 0)
      descricao += QStringLiteral(" / Cliente: ") + c.Texto(codcli) + QLatin1Char('-') + c.Texto(nome);
    l.log = {c.Texto(data) + QLatin1Char(' ') + c.Texto(hora), c.Texto(usulog), c.Texto(ususup), descricao};
    saida(l);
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

void ConsultaMovtoCaixa(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& filtro,
                        const ConfigMovtoCaixa& config, const TSaida<LinhaMovtoCaixa>& saida) {
  TotaisMovimentoCaixa t;
  LeVendas(banco, tr, filtro, config, t, saida);
  LeRecebimentos(banco, tr, filtro, t, saida);
  if (LeEntradas(filtro.tipo)) LeGaveta(banco, tr, filtro, true, ListaEntradas(filtro.tipo), t.entradas, saida);
  LeGaveta(banco, tr, filtro, false, ListaSaidas(filtro.tipo), t.saidas, saida);
  if (!MostraTotais(filtro.tipo)) return;
  TotalizaFormas(t);
  Formas(t, saida);
  LeCartoes(banco, tr, filtro, saida);
  if (!filtro.diario) return;
  Fecha(filtro, config, t, saida);
  if (config.logSupervisor) LeLogSupervisor(banco, tr, filtro, saida);
  if (config.declaracao) saida(Linha(SecaoMovtoCaixa::Declaracao, TTipoLinha::Secao));
}

// ---------------------------------------------------------------------------

CargaSaldosCaixa CarregaSaldosCaixa(TIBDatabase* banco, TIBTransaction* tr, int filial, int caixa, const QDate& dia,
                                    bool atualTroco) {
  CargaSaldosCaixa carga;
  {
    TConsulta c(banco,
                QStringLiteral("select salini, salfim, troco_final from saldoscxa"
                               " where data = :DIA and filial = :FILIAL and caixa = :CAIXA"),
                tr);
    c.Param("DIA", dia).Param("FILIAL", filial).Param("CAIXA", caixa);
    const int salini = c.Coluna("SALINI"), salfim = c.Coluna("SALFIM"), troco = c.Coluna("TROCO_FINAL");
    c.Abre();
    if (!c.Fim()) {
      carga.temLinha = true;
      carga.saldos = {c.Dinheiro(salini), c.Dinheiro(salfim), c.Dinheiro(troco)};
    }
  }
  if (!atualTroco) return carga;
  TConsulta c(banco,
              QStringLiteral("select first 1 troco_final from saldoscxa"
                             " where data < :DIA and filial = :FILIAL and caixa = :CAIXA order by data desc"),
              tr);
  c.Param("DIA", dia).Param("FILIAL", filial).Param("CAIXA", caixa);
  const int troco = c.Coluna("TROCO_FINAL");
  c.Abre();
  if (!c.Fim()) {
    carga.inicialTransportado = true;
    // A day already stored keeps the opening balance it was stored with.
    if (!carga.temLinha) carga.saldos.inicial = c.Dinheiro(troco);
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
      TConsulta c(banco,
                  QStringLiteral("select salini from saldoscxa where data = :DIA and filial = :FILIAL and caixa = :CAIXA"),
                  tr);
      c.Param("DIA", dia).Param("FILIAL", filial).Param("CAIXA", caixa);
      const int salini = c.Coluna("SALINI");
      c.Abre();
      if (!c.Fim() && !c.Nulo(salini)) saldos.inicial = c.Dinheiro(salini);
    }
    TConsulta grava(banco,
                    QStringLiteral("execute procedure grava_saldoscxa(:DIA, :FILIAL, :CAIXA, :SALINI, :SALFIM, :TROCO)"),
                    tr);
    grava.Param("DIA", dia).Param("FILIAL", filial).Param("CAIXA", caixa);
    grava.Param("SALINI", saldos.inicial).Param("SALFIM", saldos.atual).Param("TROCO", saldos.troco);
    grava.Executa();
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

void ConsultaMovtoPorLoja(TIBDatabase* banco, TIBTransaction* tr, const FiltroPeriodo& filtro,
                          const TSaida<LinhaMovtoLoja>& saida) {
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
  TConsulta c(banco, sql, tr);
  c.Param("INI", filtro.inicio).Param("FIM", filtro.fim);
  const int codigo = c.Coluna("CODIGO"), venda = c.Coluna("VENDA"), dichVenda = c.Coluna("DICH_VENDA"),
            dichRecpre = c.Coluna("DICH_RECPRE"), descVenda = c.Coluna("DESC_VENDA"),
            jurosVenda = c.Coluna("JUROS_VENDA"), descRec = c.Coluna("DESC_PAGTVEND"),
            jurosRec = c.Coluna("JUROS_PAGTVEND");
  LinhaMovtoLoja total;
  total.tipo = TTipoLinha::Total;
  total.loja = QStringLiteral("Totais:");
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    const LinhaMovtoLoja l{TTipoLinha::Dados,   c.Texto(codigo),      c.Dinheiro(venda),
                           c.Dinheiro(dichVenda) + c.Dinheiro(dichRecpre), c.Dinheiro(descVenda),
                           c.Dinheiro(jurosVenda), c.Dinheiro(descRec), c.Dinheiro(jurosRec)};
    total.venda += l.venda;
    total.recebimento += l.recebimento;
    total.descVenda += l.descVenda;
    total.jurosVenda += l.jurosVenda;
    total.descRec += l.descRec;
    total.jurosRec += l.jurosRec;
    saida(l);
  }
  saida(total);
}

void ConsultaResumoMovto(TIBDatabase* banco, TIBTransaction* tr, const FiltroResumoMovto& filtro,
                         const TSaida<LinhaResumoMovto>& saida) {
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
  TConsulta c(banco, sql, tr);
  c.Param("INI", filtro.inicio).Param("FIM", filtro.fim);
  if (!filtro.todasFiliais) c.Param("FILIAL", filtro.filial);
  const int codigo = c.Coluna("CODIGO"), avistaC = c.Coluna("VENDA_AVISTA"), entradasC = c.Coluna("VENDA_ENTRADAS"),
            checarC = c.Coluna("VENDA_CHECAR"), recpreC = c.Coluna("RECPRE");
  LinhaResumoMovto total;
  total.tipo = TTipoLinha::Total;
  total.loja = QStringLiteral("Totais:");
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    const LinhaResumoMovto l{TTipoLinha::Dados, c.Texto(codigo), c.Dinheiro(avistaC), c.Dinheiro(entradasC),
                             c.Dinheiro(checarC), c.Dinheiro(recpreC)};
    total.vendaAvista += l.vendaAvista;
    total.vendaEntradas += l.vendaEntradas;
    total.vendaChecar += l.vendaChecar;
    total.recebimentos += l.recebimentos;
    saida(l);
  }
  saida(total);
}

void ConsultaDiferCaixa(TIBDatabase* banco, TIBTransaction* tr, const FiltroDiferCaixa& filtro,
                        const TSaida<LinhaDiferCaixa>& saida) {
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
  TConsulta c(banco, sql, tr);
  c.Param("INI", filtro.inicio).Param("FIM", filtro.fim);
  if (!filtro.todasFiliais) c.Param("FILIAL", filtro.filial);
  if (!filtro.todosCaixas) c.Param("CAIXA", filtro.caixa);
  const int data = c.Coluna("DATA"), salini = c.Coluna("SALINI"), recebven = c.Coluna("RECEBVEN"),
            recebpre = c.Coluna("RECEBPRE"), entcai = c.Coluna("ENTCAI"), saicai = c.Coluna("SAICAI"),
            salfim = c.Coluna("SALFIM");
  LinhaDiferCaixa t;
  t.tipo = TTipoLinha::Total;
  t.data = QStringLiteral("Total:");
  LinhaDiferCaixa l;
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    l.data = c.Texto(data);
    l.saldoInicial = c.Dinheiro(salini);
    l.recebVendas = c.Dinheiro(recebven);
    l.recebPrest = c.Dinheiro(recebpre);
    l.entradas = c.Dinheiro(entcai);
    l.saidas = c.Dinheiro(saicai);
    l.saldoCalculado = l.saldoInicial + l.recebVendas + l.recebPrest + l.entradas - l.saidas;
    l.saldoReal = c.Dinheiro(salfim);
    l.diferenca = l.saldoReal - l.saldoCalculado;
    saida(l);
    t.saldoInicial += l.saldoInicial;
    t.recebVendas += l.recebVendas;
    t.recebPrest += l.recebPrest;
    t.entradas += l.entradas;
    t.saidas += l.saidas;
    t.saldoCalculado += l.saldoCalculado;
    t.saldoReal += l.saldoReal;
    t.diferenca += l.diferenca;
  }
  saida(t);
}
