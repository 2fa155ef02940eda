// The sales and the store-credit receipts of the cash movement, with their
// payment rows.
#include "cash/ConsultasCaixa.h"
#include "shared/Dinheiro.h"
#include "cash/MovtoCaixaLeitura.h"
#include "rtl/SysUtils.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shared/Consulta.h"
#include <memory>

namespace {

// The customer's columns of a sale's or receipt's statement, found once.
struct ColunasCliente {
  // Column indexes into the statement's result, looked up by name once before the rows are read.
  // The caller passes the date and user column names because sales use DATA/USUCAD and receipts
  // use DATREC/USUARIO.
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
    // Each mark that does not apply becomes a non-breaking space, so the three slots keep their
    // place. E.g. codasscob 2 with devasscob "S", regspc "S", a blank spc_pela_loja and no loyalty
    // card gives "&nbsp; SPC &nbsp;".
    const QString nbsp = QStringLiteral("&nbsp;");
    const auto aparado = [&c](int coluna) { return c.Texto(coluna).trimmed(); };
    // ASS needs a code of at least 1 and a devasscob other than "S". The trimmed comparisons make
    // padded values such as "S " still match.
    const QString ass =
        c.Inteiro(codasscob) >= 1 && aparado(devasscob) != QLatin1String("S") ? QStringLiteral("ASS") : nbsp;
    // SPC is withheld only when spc_pela_loja is exactly "N" after trimming, so a blank value
    // there still shows SPC.
    const QString spc = aparado(regspc) == QLatin1String("S") && aparado(spcPelaLoja) != QLatin1String("N")
                            ? QStringLiteral("SPC")
                            : nbsp;
    const QString fid = aparado(fidelidade) == QLatin1String("S") ? QStringLiteral("FID") : nbsp;
    return ass + QLatin1Char(' ') + spc + QLatin1Char(' ') + fid;
  }

  // Fills the customer part of a row. Date and time are joined by one space, and the marks are
  // rebuilt from the same result row.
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

// Zero amounts are dropped, so only the means actually used become payment rows; negative amounts
// are kept.
void Pagamento(MovimentoCliente& m, const QString& forma, Currency valor) {
  if (valor != Currency()) m.pagamentos.append({forma, valor});
}

// These customer columns are appended to both statements. Both join clientes as c with a left
// join, so a sale or receipt without a customer still comes back, with these columns null.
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
// Entry count; it sizes the per-row index and amount arrays so they stay in step with the table.
constexpr int nColunasVenda = sizeof colunasVenda / sizeof colunasVenda[0];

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

}  // namespace

namespace movtocaixa {

// Returns a row with only its section and type set; callers fill the payload that matches the
// section.
LinhaMovtoCaixa Linha(SecaoMovtoCaixa secao, TTipoLinha tipo) {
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

// Sales: one payment row per means used; valid sales counted in every type.
void LeVendas(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, const ConfigMovtoCaixa& cfg,
              TotaisMovimentoCaixa& t, const TSaida<LinhaMovtoCaixa>& saida) {
  // The select must name every column listed in colunasVenda, because each one is looked up by
  // name below. The customer columns are appended from colunasCliente.
  QString sql = QStringLiteral(
                    "select v.nrseq, v.data, v.hora, v.usucad, v.codcli, v.valliq, v.vended, v.situac, v.obs, "
                    "v.qtdpar, v.qtdparq, v.pagdinhei, v.pagcheque, v.pagchepre, v.pagcardeb, v.pagcardeb2, "
                    "v.pagcarcre, v.pagcarcre2, v.pagcredia, v.pagcreter, v.pagconven, v.pagfolha, v.pagvalcom, "
                    "v.pagvaltro, v.pagvalpre, v.pagvalbri, v.valvaltroger, v.valpagdep, v.valpagdoc, v.valpagted, "
                    "v.valpagtra, v.valpagpix, v.valpagbol, v.valpagbanout, ") +
                QLatin1String(colunasCliente);
  // formato2 adds the piece count, the sum of positive mercvend quantities for the sale, which is
  // read later as T_QTDE.
  if (cfg.formato2)
    sql += QStringLiteral(
        ", (select sum(m.qtde) from mercvend m where m.nrseq = v.nrseq and m.qtde > 0) t_qtde");
  sql += QStringLiteral(
      " from vendas v left join clientes c on c.codigo = v.codcli"
      " where v.data >= :INI and v.data <= :FIM and v.filial = :FILIAL and v.caixa = :CAIXA");
  // The :VENDED placeholder is added only when a seller filter is set, and it is bound under the
  // same test below; the two must change together.
  if (!f.vendedor.isEmpty()) sql += QStringLiteral(" and v.vended = :VENDED");
  // Keeps only sales with a positive crediário payment; a null payment counts as zero.
  if (f.somenteCrediario) sql += QStringLiteral(" and coalesce(v.pagcredia, 0) > 0");
  sql += f.ordemCliente ? QStringLiteral(" order by c.codigo, v.nrseq") : QStringLiteral(" order by v.nrseq");

  TConsulta c(banco, sql, tr);
  c.Param("INI", f.inicio).Param("FIM", f.fim).Param("FILIAL", f.filial).Param("CAIXA", f.caixa);
  if (!f.vendedor.isEmpty()) c.Param("VENDED", f.vendedor);
  // Columns are resolved before Abre. qtdeC is -1 without formato2, and in that case it is never
  // read.
  const ColunasCliente cliente(c, "DATA", "USUCAD");
  const int valliqC = c.Coluna("VALLIQ"), vendedC = c.Coluna("VENDED"), situacC = c.Coluna("SITUAC"),
            obsC = c.Coluna("OBS"), qtdparC = c.Coluna("QTDPAR"), qtdparqC = c.Coluna("QTDPARQ"),
            qtdeC = cfg.formato2 ? c.Coluna("T_QTDE") : -1;
  // pagC and rotulos are indexed like colunasVenda, so entry i of each array describes the same
  // payment column.
  std::array<int, nColunasVenda> pagC{};
  std::array<QString, nColunasVenda> rotulos;
  for (int i = 0; i < nColunasVenda; ++i) {
    pagC[i] = c.Coluna(QLatin1String(colunasVenda[i].coluna));
    rotulos[i] = QString::fromUtf8(colunasVenda[i].rotulo);
  }
  // Totals are gathered even when the report type does not list sales; lista only decides whether
  // rows and total lines are emitted.
  const bool lista = ListaVendas(f.tipo);
  if (lista) saida(Linha(SecaoMovtoCaixa::Vendas, TTipoLinha::Secao));

  // One row object is reused for every sale. Each field read below is overwritten per sale; pecas
  // and crediarioAberto keep their defaults when formato2 is off.
  LinhaMovtoCaixa l = Linha(SecaoMovtoCaixa::Vendas);
  std::array<Currency, nColunasVenda> pag{};
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    const Currency valliq = c.Dinheiro(valliqC);
    const QString vendedor = c.Texto(vendedC);
    // A sale with a zero net value and a blank seller is neither totalled nor listed.
    if (valliq == Currency() && vendedor.trimmed().isEmpty()) continue;
    for (int i = 0; i < nColunasVenda; ++i) pag[i] = c.Dinheiro(pagC[i]);
    // Only a trimmed situation of "C" makes a sale invalid. Invalid sales are still listed with
    // their situation, but they add nothing to the totals.
    const bool valida = c.Texto(situacC).trimmed() != QLatin1String("C");
    if (valida) {
      t.totalVendas += valliq;
      // fcQuantidade marks the exchange-voucher column, which is listed but not totalled. It is
      // also the bound of the kind loops below, so it is not a slot of t.vendas.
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
      // Integer division by Currency::Scale keeps only the whole part of the quantity sum and
      // drops any fraction.
      v.pecas = c.Quantidade(qtdeC).Raw() / Currency::Scale;
      v.crediarioAberto = c.Inteiro(qtdparqC) != c.Inteiro(qtdparC);
    }
    // Cleared because l is reused; without this, each sale would also carry the previous sale's
    // payments.
    v.pagamentos.clear();
    // A non-voucher column becomes a row when it is non-zero. A voucher becomes a row only when
    // its amount is positive; the amount is folded into the label and the value is left at zero.
    // E.g. a PAGVALTRO of 25 gives "Pg.V.Troca = " followed by 25 formatted with two decimals.
    for (int i = 0; i < nColunasVenda; ++i) {
      if (!colunasVenda[i].vale)
        Pagamento(v, rotulos[i], pag[i]);
      else if (pag[i] > Currency())
        v.pagamentos.append({rotulos[i] + FormataValor(QStringLiteral("#####0.00"), pag[i]).trimmed(), Currency()});
    }
    // A sale with no payment row still gets one row, so its customer and value are printed.
    if (v.pagamentos.isEmpty()) v.pagamentos.append({QStringLiteral("Troca/Sem Pagto"), Currency()});
    saida(l);
  }
  if (!lista) return;
  Currency pagtos;
  // Sums every kind that EhVale rejects, so voucher payments stay out of TOTAL PAGTOS. Because
  // this reads t as a whole, any amounts t held before this call count too.
  for (int i = 0; i < fcQuantidade; ++i)
    if (!EhVale(static_cast<FormaCaixa>(i))) pagtos += t.vendas[i];
  saida(Total(SecaoMovtoCaixa::Vendas, QStringLiteral("TOTAL PAGTOS:"), pagtos));
  // TOTAL VENDAS is the sum of the valid net values, so it can differ from the payments total.
  saida(Total(SecaoMovtoCaixa::Vendas, QStringLiteral("TOTAL VENDAS:"), t.totalVendas));
}

void LeRecebimentos(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, TotaisMovimentoCaixa& t,
                    const TSaida<LinhaMovtoCaixa>& saida) {
  // Only receipts whose forpag is 'Credia' are read. The selected columns must cover
  // colunasRecebimento, whose names are looked up below.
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
  // One reused row, as in LeVendas; its payments are cleared for each receipt.
  LinhaMovtoCaixa l = Linha(SecaoMovtoCaixa::Recebimentos);
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    MovimentoCliente& m = l.recebimento;
    m.pagamentos.clear();
    for (int i = 0; i < nColunasRecebimento; ++i) {
      const Currency valor = c.Dinheiro(pagC[i]);
      // Every amount is added to t before the listing test, so unlisted receipts still reach the
      // totals.
      t.recebimentos[colunasRecebimento[i].forma] += valor;
      Pagamento(m, rotulos[i], valor);
    }
    // A receipt with no non-zero payment is not printed. Customer cells are read only for printed
    // rows, and they are overwritten each time.
    if (!lista || m.pagamentos.isEmpty()) continue;
    cliente.Le(c, m);
    saida(l);
  }
  if (!lista) return;
  Currency total;
  // Only kinds accepted by TemRecebimento enter TOTAL:, again reading t as a whole.
  for (int i = 0; i < fcQuantidade; ++i)
    if (TemRecebimento(static_cast<FormaCaixa>(i))) total += t.recebimentos[i];
  saida(Total(SecaoMovtoCaixa::Recebimentos, QStringLiteral("TOTAL:"), total));
}

}  // namespace movtocaixa
