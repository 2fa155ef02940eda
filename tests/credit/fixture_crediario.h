#pragma once
// The store credit of a small shop, shared by the tests of the credit forms
// (defaulters, collection letters, store-credit reports, customer outputs).
//
// Every date counts back from the reference day `hoje` that the test gives:
// reports compared with an expected page use a fixed day (Dia), tests of the
// database's procedures, which count from the server's date, use that date.
// Every amount and every customer is named, so expected totals read as sums
// of names.
//
// Customers (all registered; 1 stays the anonymous consumer):
//   cEmDia      BRUNO EM DIA         branch 1; paid on time, paid 31 days late,
//                                    one instalment still to fall due
//   cUmDia      CARLA <UM DIA> & CIA branch 1; one instalment 1 day late; a
//                                    cancelled sale and a cheque sale, both late
//   cSpc        DANIEL NO SPC        branch 1; SPC registered by the shop; one
//                                    instalment 31 days late and partly paid
//                                    (two payments), the next one 1 day late
//   cAssessoria EDUARDA ASSESSORIA   branch 2; at collection agency 3, in the
//                                    office's collection, mailing address at
//                                    work; one instalment 91 days late
//   cDevolvido  FABIO DEVOLVIDO      branch 1; returned by the agency, SPC
//                                    registered by another party; one
//                                    instalment 31 days late
//
// Store-credit receipts (RECPRE) on the reference day: one per customer of
// the collection list, among them a bank transfer whose deposit column is
// NULL, a receipt paid half in cash and half by PIX, and one of zero.
//
// The company row holds the three collection-letter templates, the sender
// text and the deadlines 30, 60 and 90 days.
#include "SqlTeste.h"
#include "rtl/Currency.h"
#include <QDate>
#include <utility>
#include <vector>

namespace crediario {

inline Currency Reais(qint64 centavos) { return Currency::FromRaw(centavos * 100); }

// A fixed reference day for pages compared byte for byte.
const QDate Dia(2024, 7, 15);

// Customers.
constexpr int cEmDia = 501, cUmDia = 502, cSpc = 503, cAssessoria = 504, cDevolvido = 505;

// Sales (VENDAS.NRSEQ).
constexpr int vEmDia = 9001, vUmDia = 9002, vSpc = 9003, vAssessoria = 9004, vDevolvido = 9005;
constexpr int vCancelada = 9006, vCheque = 9007;

// Instalment values (VALPRE) and what is still open (SALDOP).
const Currency pEmDia1 = Reais(10000), pEmDia2 = Reais(10000), pEmDia3 = Reais(10000);  // paid, paid late, open
const Currency pUmDia = Reais(12050);                                                   // 1 day late, whole
const Currency pSpc1 = Reais(15000), pSpc1Pago1 = Reais(3000), pSpc1Pago2 = Reais(2000);  // 31 days, partly paid
const Currency sSpc1 = Reais(10000);                                                    // 150,00 - 30,00 - 20,00
const Currency pSpc2 = Reais(15000);                                                    // 1 day late, whole
const Currency pAssessoria = Reais(3333);                                               // 91 days late
const Currency pDevolvido = Reais(8000);                                                // 31 days late
const Currency pCancelada = Reais(99900), pCheque = Reais(4500);                        // never counted as credit

// Days late of each open instalment, counted from `hoje`.
constexpr int aUmDia = 1, aSpc1 = 31, aSpc2 = 1, aAssessoria = 91, aDevolvido = 31;

// The sales' values and down payments shown by the letters' statement.
const Currency vlEmDia = Reais(30000), vlUmDia = Reais(15050), enUmDia = Reais(3000);
const Currency vlSpc = Reais(30000), vlAssessoria = Reais(3333), vlDevolvido = Reais(8000);

// Receipts (RECPRE.NRSEQ) and their amounts.
constexpr int rSpc = 7001, rAssessoria = 7002, rDevolvido = 7003, rUmDia = 7004, rZero = 7005;
const Currency rSpcDinheiro = Reais(3000), rSpcPix = Reais(2000);  // half cash, half PIX
const Currency rAssessoriaTed = Reais(1500);                       // VALPAGDEP NULL
const Currency rDevolvidoDinheiro = Reais(5000), rUmDiaDinheiro = Reais(4000);

// Collection-letter deadlines of the company row.
constexpr int prazo1 = 30, prazo2 = 60, prazo3 = 90;
// Fine and interest of the session for corrected values.
constexpr int carencia = 5;
constexpr double multa = 2, juros = 2;

inline QString Num(const Currency& c) { return QString::number(c.Raw() / 10000.0, 'f', 4); }
inline QString Sql(const QDate& d) { return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''); }

inline void PreencheCrediario(SqlTeste& s, const QDate& hoje) {
  auto d = [&](int dias) { return Sql(hoje.addDays(dias)); };
  auto cliente = [&](int codigo, const QString& nome, const QString& colunas, const QString& valores) {
    s.Executa(QStringLiteral("insert into clientes (codigo, nome, apelido, fisjur, datcad, cpf, fones, celular, fontrab, "
                             "ender, bairro, cidade, estado, cep, pontoref%1) values (%2, '%3', 'APEL%2', 'F', "
                             "'2020-01-10', '111.222.%2-00', '3333-%2', '9999-%2', '4444-%2', 'RUA %2, 10', 'CENTRO', "
                             "'PELOTAS', 'RS', '96000-000', 'PERTO DA PRACA'%4)")
                  .arg(colunas).arg(codigo).arg(nome, valores));
  };
  cliente(cEmDia, QStringLiteral("BRUNO EM DIA"), QStringLiteral(", lojcad, regspc"), QStringLiteral(", 1, 'N'"));
  cliente(cUmDia, QStringLiteral("CARLA <UM DIA> & CIA"), QStringLiteral(", lojcad, obspri, obs1"),
          QStringLiteral(", 1, 'LIGAR <DEPOIS>', 'PROMETEU PAGAR'"));
  cliente(cSpc, QStringLiteral("DANIEL NO SPC"), QStringLiteral(", lojcad, regspc, tem_cartao_fidelidade"),
          QStringLiteral(", 1, 'S', 'S'"));
  cliente(cAssessoria, QStringLiteral("EDUARDA ASSESSORIA"),
          QStringLiteral(", lojcad, codasscob, devasscob, cobranca_escritorio, loc_correio, endtrab, baitrab, cidtrab, "
                         "esttrab, ceptrab, loctrab"),
          QStringLiteral(", 2, 3, 'N', 'S', 1, 'AV TRABALHO, 500', 'FRAGATA', 'RIO GRANDE', 'RS', '96200-000', "
                         "'LOJA DO PORTO'"));
  cliente(cDevolvido, QStringLiteral("FABIO DEVOLVIDO"),
          QStringLiteral(", lojcad, codasscob, devasscob, regspc, spc_pela_loja"), QStringLiteral(", 1, 3, 'S', 'S', 'N'"));

  auto venda = [&](int nrseq, int filial, int cliente, int diasVenda, const QString& forpag, const QString& situac,
                   const Currency& valliq, const Currency& pagcredia, int qtdpar) {
    s.Executa(QStringLiteral("insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, forpag, valbru, valliq, "
                             "pagcredia, pagdinhei, qtdpar, qtdparq, situac) values (%1, %2, 1, %3, '10:00:00', %4, "
                             "'ANA', '%5', %6, %6, %7, %8, %9, 0, %10)")
                  .arg(nrseq).arg(filial).arg(d(diasVenda)).arg(cliente).arg(forpag)
                  .arg(Num(valliq), Num(pagcredia), Num(valliq - pagcredia))
                  .arg(qtdpar).arg(situac.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + situac + QLatin1Char('\'')));
  };
  auto parcela = [&](int nrseq, int parcela, int diasVencto, const Currency& valpre, const Currency& saldop,
                     const QString& datqui) {
    s.Executa(QStringLiteral("insert into parcvend (nrseq, parcela, datven, valpre, saldop, datqui) values (%1, %2, %3, "
                             "%4, %5, %6)")
                  .arg(nrseq).arg(parcela).arg(d(diasVencto)).arg(Num(valpre), Num(saldop), datqui));
  };
  auto pagamento = [&](int nrseq, int parcela, int seq, int dias, const Currency& principal, const Currency& juros) {
    s.Executa(QStringLiteral("insert into pagtvend (nrseq, parcela, seqpag, datpag, valpagp, valpagj) values (%1, %2, %3, "
                             "%4, %5, %6)")
                  .arg(nrseq).arg(parcela).arg(seq).arg(d(dias)).arg(Num(principal), Num(juros)));
  };
  const Currency zero;
  const QString aberta = QStringLiteral("null");

  venda(vEmDia, 1, cEmDia, -90, QStringLiteral("Credia"), {}, vlEmDia, vlEmDia, 3);
  parcela(vEmDia, 1, -60, pEmDia1, zero, d(-60));
  pagamento(vEmDia, 1, 1, -60, pEmDia1, zero);
  parcela(vEmDia, 2, -40, pEmDia2, zero, d(-9));
  pagamento(vEmDia, 2, 1, -9, pEmDia2, Reais(150));
  parcela(vEmDia, 3, 29, pEmDia3, pEmDia3, aberta);

  venda(vUmDia, 1, cUmDia, -31, QStringLiteral("Credia"), {}, vlUmDia, vlUmDia - enUmDia, 1);
  parcela(vUmDia, 1, -aUmDia, pUmDia, pUmDia, aberta);
  venda(vCancelada, 1, cUmDia, -60, QStringLiteral("Credia"), QStringLiteral("C"), pCancelada, pCancelada, 1);
  parcela(vCancelada, 1, -30, pCancelada, pCancelada, aberta);
  venda(vCheque, 2, cUmDia, -40, QStringLiteral("ChePre"), {}, pCheque, zero, 1);
  parcela(vCheque, 1, -10, pCheque, pCheque, aberta);

  venda(vSpc, 1, cSpc, -61, QStringLiteral("Credia"), {}, vlSpc, vlSpc, 2);
  parcela(vSpc, 1, -aSpc1, pSpc1, sSpc1, aberta);
  pagamento(vSpc, 1, 1, -20, pSpc1Pago1, zero);
  pagamento(vSpc, 1, 2, -10, pSpc1Pago2, Reais(-100));
  parcela(vSpc, 2, -aSpc2, pSpc2, pSpc2, aberta);

  venda(vAssessoria, 2, cAssessoria, -121, QStringLiteral("Credia"), {}, vlAssessoria, vlAssessoria, 1);
  parcela(vAssessoria, 1, -aAssessoria, pAssessoria, pAssessoria, aberta);

  venda(vDevolvido, 1, cDevolvido, -61, QStringLiteral("Credia"), {}, vlDevolvido, vlDevolvido, 1);
  parcela(vDevolvido, 1, -aDevolvido, pDevolvido, pDevolvido, aberta);

  // Amounts in the order of the statement's columns: cash, cheque, post-dated cheque, debit card, then the
  // seven bank columns (deposit, bill, TED, transfer, PIX, boleto, other).
  auto recibo = [&](int nrseq, int cliente, const QString& valores) {
    s.Executa(QStringLiteral("insert into recpre (nrseq, forpag, datrec, hora, usuario, filrec, cairec, codcli, pagdinhei, "
                             "pagcheque, pagchepre, pagcardeb, valpagdep, valpagdoc, valpagted, valpagtra, valpagpix, "
                             "valpagbol, valpagbanout) values (%1, 'Credia', %2, '11:00:00', 'OPERAD', 1, 1, %3, %4)")
                  .arg(nrseq).arg(d(0)).arg(cliente).arg(valores));
  };
  recibo(rSpc, cSpc, QStringLiteral("30, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0"));
  recibo(rAssessoria, cAssessoria, QStringLiteral("0, 0, 0, 0, null, 0, 15, 0, 0, 0, 0"));
  recibo(rDevolvido, cDevolvido, QStringLiteral("50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"));
  recibo(rUmDia, cUmDia, QStringLiteral("40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"));
  recibo(rZero, cSpc, QStringLiteral("0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"));

  s.Executa(QStringLiteral(
      "update paremp set prazo_carta1 = %1, prazo_carta2 = %2, prazo_carta3 = %3, "
      "carta_cobranca1 = 'Pelotas, <DATA>' || ascii_char(13) || ascii_char(10) || 'Prezado(a) <NOME> (<CODIGO>),' || "
      "ascii_char(13) || ascii_char(10) || 'Consta em aberto:' || ascii_char(13) || ascii_char(10) || '<EXTRATO>', "
      "carta_cobranca2 = 'Segundo aviso a <NOME> & familia' || ascii_char(13) || ascii_char(10) || '<EXTRATO>', "
      "carta_cobranca3 = 'Ultimo aviso <CODIGO>', "
      "carta_remetente = 'LOJA MODELO' || ascii_char(13) || ascii_char(10) || 'RUA DA LOJA, 1'")
                .arg(prazo1).arg(prazo2).arg(prazo3));
}

// Customers for marketing material (after PreencheCrediario), counted back
// from `hoje`:
//   cEmDia (male, e-mail "bruno@loja.com", born 10/07/1980), cUmDia (female,
//   born 25/12/1990; spouse CARLOS CONJUGE born 05/01/1988, work phone
//   "5555-0502"; second note "VESTE <M>", sizes 42 and 37), cSpc (e-mail
//   "daniel@loja.com") and two new ones, both outside SPC and agencies:
//   cSemVenda   GABRIELA SEM VENDA  female, registered 01/03/2024, 10 points,
//                                   no CPF, district FRAGATA, e-mail, no
//                                   mobile, born 15/03/1995; only a cancelled
//                                   sale, 5 days before `hoje`
//   cConsignado HELIO CONSIGNADO    male company without CNPJ, registered
//                                   01/06/2023, seller BIA, e-mail; a sale 20
//                                   days before `hoje` at branch 3 by BIA from
//                                   "VITRINE"; one consignment taken 10 days
//                                   before `hoje` and one 100 days before
// The loyalty card: cEmDia joined on 10/06/2024, cConsignado on 20/06/2024.
constexpr int cSemVenda = 506, cConsignado = 507;
constexpr int vSemVendaCancelada = 9201, vConsignado = 9202;

inline void PreencheClientesMarketing(SqlTeste& s, const QDate& hoje) {
  auto d = [&](int dias) { return Sql(hoje.addDays(dias)); };
  s.Executa(QStringLiteral("update clientes set sexo = 'M', email = 'bruno@loja.com', datnas = '1980-07-10', "
                           "tem_cartao_fidelidade = 'S', data_cartao_fidelidade = '2024-06-10' where codigo = %1").arg(cEmDia));
  s.Executa(QStringLiteral("update clientes set sexo = 'F', datnas = '1990-12-25', nome_cj = 'CARLOS CONJUGE', "
                           "datnas_cj = '1988-01-05', fontrab_cj = '5555-0502', obspri2 = 'VESTE <M>', "
                           "nr_manequim = '42', nr_calcado = '37' where codigo = %1").arg(cUmDia));
  s.Executa(QStringLiteral("update clientes set email = 'daniel@loja.com' where codigo = %1").arg(cSpc));
  s.Executa(QStringLiteral("insert into clientes (codigo, nome, sexo, fisjur, datcad, pontos, email, ender, bairro, "
                           "cidade, estado, cep, fones, lojcad, datnas) values (%1, 'GABRIELA SEM VENDA', 'F', 'F', "
                           "'2024-03-01', 10, 'gabi@loja.com', 'RUA DO PORTO, 7', 'FRAGATA', 'PELOTAS', 'RS', "
                           "'96010-000', '3333-0506', 1, '1995-03-15')").arg(cSemVenda));
  s.Executa(QStringLiteral("insert into clientes (codigo, nome, sexo, fisjur, cnpj, datcad, email, vended, ender, "
                           "bairro, cidade, estado, cep, celular, lojcad, tem_cartao_fidelidade, "
                           "data_cartao_fidelidade) values (%1, 'HELIO CONSIGNADO', 'M', 'J', ' ', '2023-06-01', "
                           "'helio@loja.com', 'BIA', 'AV CENTRAL, 99', 'CENTRO', 'PELOTAS', 'RS', '96020-000', "
                           "' 9999-0507 ', 1, 'S', '2024-06-20')").arg(cConsignado));
  auto venda = [&](int nrseq, int filial, int cliente, int dias, const char* situac, const char* vended, const char* motivo) {
    s.Executa(QStringLiteral("insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, motivo, forpag, valbru, "
                             "valliq, pagdinhei, qtdpar, qtdparq, situac) values (%1, %2, 1, %3, '10:00:00', %4, '%5', %6, "
                             "'Dinhei', 10, 10, 10, 0, 0, %7)")
                  .arg(nrseq).arg(filial).arg(d(dias)).arg(cliente).arg(QLatin1String(vended))
                  .arg(QLatin1String(motivo), QLatin1String(situac)));
  };
  venda(vSemVendaCancelada, 1, cSemVenda, -5, "'C'", "ANA", "null");
  venda(vConsignado, 3, cConsignado, -20, "null", "BIA", "'VITRINE'");
  auto consignacao = [&](int nrseq, int dias) {
    s.Executa(QStringLiteral("insert into consig (nrseq, tipo, codcli, datret) values (%1, 'C', %2, %3)")
                  .arg(nrseq).arg(cConsignado).arg(d(dias)));
  };
  consignacao(9301, -10);
  consignacao(9302, -100);
}

// Agreement companies, for the store-credit reports' agreement filter: the
// customer cSpc works at company `eParceira`; `eOutra` has no customer.
constexpr int eParceira = 1, eOutra = 2;

inline void PreencheConvenios(SqlTeste& s) {
  s.Executa(QStringLiteral("insert into empconven (codigo, razsoc) values (%1, 'PARCEIRA <S/A>')").arg(eParceira));
  s.Executa(QStringLiteral("insert into empconven (codigo, razsoc) values (%1, 'OUTRA EMPRESA')").arg(eOutra));
  s.Executa(QStringLiteral("update clientes set codempconv = %1 where codigo = %2").arg(eParceira).arg(cSpc));
}

// A debt renegotiated by cAssessoria: a sale without items at branch 2 whose
// first instalment, due 100 days before `hoje`, was paid 5 days before it
// with interest, and whose second was settled with a payment of zero. The
// other sales of the fixture get one item.
constexpr int vRenegociacao = 9008;
const Currency pReneg1 = Reais(4000), jReneg1 = Reais(200);

inline void PreencheRenegociacao(SqlTeste& s, const QDate& hoje) {
  auto d = [&](int dias) { return Sql(hoje.addDays(dias)); };
  s.Executa(QStringLiteral("update vendas set qtdite = 1 where qtdite is null"));
  s.Executa(QStringLiteral("insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, forpag, valbru, valliq, "
                           "pagcredia, qtdpar, qtdparq, qtdite) values (%1, 2, 1, %2, '10:00:00', %3, 'ANA', 'Credia', "
                           "%4, %4, %4, 2, 2, 0)")
                .arg(vRenegociacao).arg(d(-130)).arg(cAssessoria).arg(Num(pReneg1)));
  s.Executa(QStringLiteral("insert into parcvend (nrseq, parcela, datven, valpre, saldop, datqui) values "
                           "(%1, 1, %2, %3, 0, %4)").arg(vRenegociacao).arg(d(-100), Num(pReneg1), d(-5)));
  s.Executa(QStringLiteral("insert into parcvend (nrseq, parcela, datven, valpre, saldop, datqui) values "
                           "(%1, 2, %2, 0, 0, %2)").arg(vRenegociacao).arg(d(-5)));
  s.Executa(QStringLiteral("insert into pagtvend (nrseq, parcela, seqpag, datpag, valpagp, valpagj) values "
                           "(%1, 1, 1, %2, %3, %4)").arg(vRenegociacao).arg(d(-5), Num(pReneg1), Num(jReneg1)));
  s.Executa(QStringLiteral("insert into pagtvend (nrseq, parcela, seqpag, datpag, valpagp, valpagj) values "
                           "(%1, 2, 1, %2, 0, 0)").arg(vRenegociacao).arg(d(-5)));
}

// Open instalments at the edges of the ageing bands, each of its own amount:
// due `dias` after `hoje` (negative: overdue), of one valid store-credit sale
// of cEmDia (after PreencheCrediario).
constexpr int vFaixas = 9009;
inline void PreencheFaixas(SqlTeste& s, const QDate& hoje, const std::vector<std::pair<int, Currency>>& parcelas) {
  // A store-credit sale of the instalments' sum (the sale trigger names it 'Credia' from that payment).
  Currency total;
  for (const auto& p : parcelas) total += p.second;
  s.Executa(QStringLiteral("insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, forpag, valbru, valliq, "
                           "pagcredia, qtdpar, qtdparq, qtdite) values (%1, 1, 1, %2, '10:00:00', %3, 'ANA', 'Credia', "
                           "%5, %5, %5, %4, 0, 1)")
                .arg(vFaixas).arg(Sql(hoje.addDays(-200))).arg(cEmDia).arg(parcelas.size()).arg(Num(total)));
  int n = 0;
  for (const auto& [dias, valor] : parcelas)
    s.Executa(QStringLiteral("insert into parcvend (nrseq, parcela, datven, valpre, saldop) values (%1, %2, %3, %4, %4)")
                  .arg(vFaixas).arg(++n).arg(Sql(hoje.addDays(dias))).arg(Num(valor)));
}

// Post-dated cheques taken on receipts (RECPRE, 'ChePre'): good on `hoje`,
// good in 30 days (both of cUmDia), and one of cEmDia already due yesterday,
// which is no longer open. Values in the order given.
constexpr int rCheque1 = 7101, rCheque2 = 7102, rChequeVencido = 7103;
const Currency chHoje = Reais(12345), ch30 = Reais(6789), chVencido = Reais(5000);

inline void PreencheCheques(SqlTeste& s, const QDate& hoje) {
  auto cheque = [&](int nrseq, int cliente, int dias, const Currency& valor, int nrcheq) {
    s.Executa(QStringLiteral("insert into recpre (nrseq, forpag, datrec, hora, usuario, filrec, cairec, codcli, pagcheque, "
                             "datval, cpf, emitente, banco, agencia, conta, nrcheq) values (%1, 'ChePre', %2, '11:00:00', "
                             "'OPERAD', 1, 1, %3, %4, %5, '111.222.%3-00', 'EMITENTE <%3>', 341, '0123', '45678-9', %6)")
                  .arg(nrseq).arg(Sql(hoje.addDays(-10))).arg(cliente).arg(Num(valor)).arg(Sql(hoje.addDays(dias)))
                  .arg(nrcheq));
  };
  cheque(rCheque1, cUmDia, 0, chHoje, 101);
  cheque(rCheque2, cUmDia, 30, ch30, 102);
  cheque(rChequeVencido, cEmDia, -1, chVencido, 103);
}

// Agreement sales of cEmDia on fixed days (after PreencheCrediario and
// PreencheConvenios): company eParceira 100,00 in 3 from 15/01/24, 0,05 in 3
// from 10/02/24, 50,00 in 1 on 20/02/24 at branch 2, a cancelled sale of
// 70,00 on 01/02/24; company eOutra 40,00 in 1 on 05/02/24.
constexpr int vConv100 = 9101, vConv005 = 9102, vConv50 = 9103, vConvCancelada = 9104, vConvOutra = 9105;

inline void PreencheVendasConvenio(SqlTeste& s) {
  auto venda = [&](int nrseq, int filial, const char* data, int empresa, const char* valor, int parcelas,
                   const char* situac) {
    s.Executa(QStringLiteral("insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, forpag, valbru, valliq, "
                             "pagconven, empconv, matconv, autconv, assconv, qtdparcv, qtdite, situac) values (%1, %2, 1, "
                             "'%3', '10:00:00', %4, 'ANA', 'Conven', %5, %5, %5, %6, 'M%1', 'AUT%1', 'SOCIO <%1>', %7, 1, %8)")
                  .arg(nrseq).arg(filial).arg(QLatin1String(data)).arg(cEmDia).arg(QLatin1String(valor)).arg(empresa)
                  .arg(parcelas).arg(QLatin1String(situac)));
  };
  venda(vConv100, 1, "2024-01-15", eParceira, "100", 3, "null");
  venda(vConv005, 1, "2024-02-10", eParceira, "0.05", 3, "null");
  venda(vConv50, 2, "2024-02-20", eParceira, "50", 1, "null");
  venda(vConvCancelada, 1, "2024-02-01", eParceira, "70", 1, "'C'");
  venda(vConvOutra, 1, "2024-02-05", eOutra, "40", 1, "null");
}

// Customers without an open account, for the customer lists and rankings
// (after PreencheCrediario, whose customers all have one):
//   cQuitado   GABRIELA QUITADA   branch 1, seller BIA, registered 40 days
//                                 before `hoje`; a store-credit sale
//                                 40 days before `hoje` fully settled
//                                 (vQuitada) and a cash sale 5 days before
//                                 holding goods of brand mMarca (vVista)
//   cNunca     HELENA SEM COMPRA  branch 2; never bought, no mobile number
//   cCancelado IGOR <CANCELADO>   branch 1; a cash sale 100 days before
//                                 (vAntiga) and a cancelled store-credit sale
//                                 3 days before whose instalment is open
// Districts, jobs and sex are set on these three for the customer chart; the
// earlier customers keep district CENTRO and no job or sex. The store-credit
// sale of cEmDia also holds goods of brand mMarca.
constexpr int cQuitado = 511, cNunca = 512, cCancelado = 513;
constexpr int vQuitada = 9211, vVista = 9212, vAntiga = 9213, vCanceladaAberta = 9214;
constexpr int mMarca = 2;
const Currency vlQuitada = Reais(20000), vlVista = Reais(8000), vlAntiga = Reais(12000), vlCanceladaAberta = Reais(50000);

inline void PreencheClientesSemConta(SqlTeste& s, const QDate& hoje) {
  auto d = [&](int dias) { return Sql(hoje.addDays(dias)); };
  for (const char* sql : {
           "insert into clientes (codigo, nome, fisjur, lojcad, vended, datnas, fones, celular, fontrab, ender, bairro, "
           "cidade, estado, cep, pontoref, cargo, loctrab, sexo, nr_manequim, nr_calcado) values (511, 'GABRIELA QUITADA', "
           "'F', 1, 'BIA', '1990-07-20', '3333-511', ' 9999-511 ', '4444-511', 'RUA 511, 10', 'FRAGATA', 'PELOTAS', "
           "'RS', '96000-000', 'AO LADO <DO> BAR', 'GERENTE', 'LOJA DO PORTO', 'F', '40', '37')",
           "insert into clientes (codigo, nome, fisjur, lojcad, celular, bairro, cargo, sexo) values (512, "
           "'HELENA SEM COMPRA', 'F', 2, '  ', null, 'GERENTE', 'F')",
           "insert into clientes (codigo, nome, fisjur, lojcad, celular, bairro, sexo) values (513, 'IGOR <CANCELADO>', "
           "'F', 1, '9999-513', 'FRAGATA', 'M')",
           "insert into vended (sigla, apelido) values ('BIA', 'Bia')",
           "insert into marcas (codigo, descri) values (2, 'MARCA <X>')",
           "insert into mercad (codmer, descri, grupo, marca, tabtam, refer, unid, codtri, preven, precus, datcad) values (9311, "
           "'BLUSA', 1, 2, 1, 'BL1', 'UN', 'T1', 80, 30, '2024-01-02')",
           "insert into itens (codite, codmer, tam, codbar) values (9311, 9311, 'P', 7899990093111)"})
    s.Executa(QString::fromUtf8(sql));
  auto venda = [&](int nrseq, int cliente, int dias, const char* forpag, const char* situac, const Currency& valliq,
                   int qtdpar, int qtdparq) {
    s.Executa(QStringLiteral("insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, forpag, valbru, valliq, "
                             "qtdpar, qtdparq, qtdite, situac) values (%1, 1, 1, %2, '10:00:00', %3, 'ANA', '%4', %5, %5, "
                             "%6, %7, 1, %8)")
                  .arg(nrseq).arg(d(dias)).arg(cliente).arg(QLatin1String(forpag)).arg(Num(valliq)).arg(qtdpar)
                  .arg(qtdparq).arg(QLatin1String(situac)));
  };
  s.Executa(QStringLiteral("update clientes set datcad = %1 where codigo = %2").arg(d(-40)).arg(cQuitado));
  venda(vQuitada, cQuitado, -40, "Credia", "null", vlQuitada, 2, 2);
  s.Executa(QStringLiteral("insert into parcvend (nrseq, parcela, datven, valpre, saldop, datqui) values (%1, 1, %2, %3, 0, "
                           "%2)").arg(vQuitada).arg(d(-10)).arg(Num(vlQuitada)));
  venda(vVista, cQuitado, -5, "Dinhei", "null", vlVista, 0, 0);
  venda(vAntiga, cCancelado, -100, "Dinhei", "null", vlAntiga, 0, 0);
  venda(vCanceladaAberta, cCancelado, -3, "Credia", "'C'", vlCanceladaAberta, 2, 0);
  s.Executa(QStringLiteral("insert into parcvend (nrseq, parcela, datven, valpre, saldop) values (%1, 1, %2, %3, %3)")
                .arg(vCanceladaAberta).arg(d(27)).arg(Num(vlCanceladaAberta)));
  for (int nrseq : {vVista, vEmDia})
    s.Executa(QStringLiteral("insert into mercvend (nrseq, item, codite, qtde, preliq, pretot) values (%1, 1, 9311, 1, 80, "
                             "80)").arg(nrseq));
}

// Consignments (after PreencheCrediario, whose customers take them), on
// fixed days. Goods: gVestido "VESTIDO FLORAL" of brand 81 "MARCA <M&A>",
// reference "vf1", cost 40,00, items iVestidoP (AZUL P, barcode) and
// iVestidoM (AZUL M); gBlusa "BLUSA" of brand 82, cost 2,50, item iBlusa.
// Rows taken from branch 1, open unless said otherwise:
//   kDaniel1   cSpc        2 x iVestidoP at 89,90 "MANGA CURTA", ANA, 01/07/24
//   kDaniel2   cSpc        0,333 x iBlusa at 9,99 (3,3266 exactly), BIA, 03/07/24
//   kCarla     cUmDia      1 x iVestidoM at 89,90, ANA, 02/07/24
//   kBruno     cEmDia      1 of an item that no longer exists at 15,00, ANA, 04/07/24
//   kFabioAb   cDevolvido  1 x iVestidoP at 89,90 still held, 28/06/24, of 3
//              taken that day: kFabioDev, the other 2, returned 05/07/24
//   kDevolvida cSpc        returned 25/06/24; kVendida cUmDia sold 22/06/24;
//   kPreVenda  cEmDia      a pre-sale (status 4) closed 22/06/24
//   kOutroTipo cEmDia      open, but not a consignment (kind 'V')
// and kEduarda, cAssessoria, 1 x iVestidoP open at branch 2 (05/07/24).
constexpr int gVestido = 8101, gBlusa = 8102, iVestidoP = 81011, iVestidoM = 81012, iBlusa = 81021;
constexpr int kDaniel1 = 8201, kDaniel2 = 8202, kCarla = 8203, kBruno = 8204, kFabioAb = 8205, kFabioDev = 8206,
              kDevolvida = 8207, kVendida = 8208, kPreVenda = 8209, kOutroTipo = 8210, kEduarda = 8211;
const Currency cVestido = Reais(4000), cBlusa = Reais(250), pVestido = Reais(8990), pBlusa = Reais(999);
const Currency pAvulsa = Reais(1500);

inline void PreencheConsignacoes(SqlTeste& s) {
  for (const char* sql : {
           "update or insert into vended (sigla, apelido) values ('ANA', 'ANA PAULA')",
           "update or insert into vended (sigla, apelido) values ('BIA', 'BEATRIZ')",
           "insert into grest (codigo, descri) values (81, 'VESTIDOS')",
           "insert into grest (codigo, descri) values (82, 'BLUSAS')",
           "insert into marcas (codigo, descri) values (81, 'MARCA <M&A>')",
           "insert into marcas (codigo, descri) values (82, 'OUTRA')",
           "insert into mercad (codmer, descri, grupo, marca, tabtam, refer, unid, codtri, preven, precus, datcad) "
           "values (8101, 'VESTIDO FLORAL', 81, 81, 1, 'vf1', 'PC', 'T', 89.9, 40, '2024-01-02')",
           "insert into mercad (codmer, descri, grupo, marca, tabtam, refer, unid, codtri, preven, precus, datcad) "
           "values (8102, 'BLUSA', 82, 82, 1, 'BL2', 'PC', 'T', 9.99, 2.5, '2024-01-02')",
           "insert into itens (codite, codmer, tam, comple, codbar) values (81011, 8101, 'P', 'AZUL', 7890000810111)",
           "insert into itens (codite, codmer, tam, comple) values (81012, 8101, 'M', 'AZUL')",
           "insert into itens (codite, codmer, tam) values (81021, 8102, 'U')",
       })
    s.Executa(QString::fromUtf8(sql));
  auto consig = [&](int nrseq, const char* tipo, int cliente, int item, const char* qtde, const char* preco,
                    const char* desaux, const char* vended, const char* retirada, int filial, const char* devolucao,
                    int situac) {
    s.Executa(QStringLiteral("insert into consig (nrseq, tipo, codcli, codite, qtde, preuni, desaux, vended, datret, "
                             "horret, filret, usuret, datdev, hordev, usudev, situac) values (%1, '%2', %3, %4, %5, %6, "
                             "'%7', '%8', '%9', '09:30:00', %10, 'CAIXA1', %11, %12, %13, %14)")
                  .arg(nrseq).arg(QLatin1String(tipo)).arg(cliente).arg(item).arg(QLatin1String(qtde))
                  .arg(QLatin1String(preco), QLatin1String(desaux), QLatin1String(vended), QLatin1String(retirada))
                  .arg(filial)
                  .arg(devolucao ? QStringLiteral("'%1'").arg(QLatin1String(devolucao)) : QStringLiteral("null"))
                  .arg(devolucao ? QStringLiteral("'17:45:00'") : QStringLiteral("null"))
                  .arg(devolucao ? QStringLiteral("'GERENT'") : QStringLiteral("null"))
                  .arg(situac));
  };
  consig(kDaniel1, "C", cSpc, iVestidoP, "2", "89.90", "MANGA CURTA", "ANA", "2024-07-01", 1, nullptr, 1);
  consig(kDaniel2, "C", cSpc, iBlusa, "0.333", "9.99", "", "BIA", "2024-07-03", 1, nullptr, 1);
  consig(kCarla, "C", cUmDia, iVestidoM, "1", "89.90", "", "ANA", "2024-07-02", 1, nullptr, 1);
  consig(kBruno, "C", cEmDia, 89999, "1", "15", "PECA AVULSA", "ANA", "2024-07-04", 1, nullptr, 1);
  consig(kFabioAb, "C", cDevolvido, iVestidoP, "1", "89.90", "", "ANA", "2024-06-28", 1, nullptr, 1);
  consig(kFabioDev, "C", cDevolvido, iVestidoP, "2", "89.90", "", "ANA", "2024-06-28", 1, "2024-07-05", 2);
  consig(kDevolvida, "C", cSpc, iVestidoM, "1", "89.90", "", "BIA", "2024-06-20", 1, "2024-06-25", 2);
  consig(kVendida, "C", cUmDia, iBlusa, "1", "9.99", "", "ANA", "2024-06-21", 1, "2024-06-22", 3);
  consig(kPreVenda, "C", cEmDia, iVestidoM, "1", "89.90", "", "BIA", "2024-06-22", 1, "2024-06-22", 4);
  consig(kOutroTipo, "V", cEmDia, iVestidoM, "1", "89.90", "", "ANA", "2024-07-01", 1, nullptr, 1);
  consig(kEduarda, "C", cAssessoria, iVestidoP, "1", "89.90", "", "ANA", "2024-07-05", 2, nullptr, 1);
}

// Outsourced credit (after PreencheCrediario), on fixed days. Companies
// ctBoa "FINANCEIRA <BOA> & CIA" and ctOutra. Sales financed by ctBoa:
//   vCt6      31/05/24 branch 1 register 1, cEmDia, 100,00 in 6 (five of 16,67, the last 16,65)
//   vCt3      10/07/24 branch 1 register 2, cUmDia, 250,00 in 3 (83,33, 83,33, 83,34)
//   vCtSemPar 12/07/24 branch 2, cSpc, 80,00 with no instalment count (one of 80,00)
//   vCtFim    31/07/24 branch 1, cEmDia, 60,00 in 2
//   and a cancelled sale of 500,00 on 11/07/24; ctOutra financed vCtOutra, 70,00 in 2 on 11/07/24.
// Cash-in entries of ctBoa in July: eCt1 05/07 branch 1 register 1, 10,00
// cash + 6,67 cheque on sight; eCt2 15/07 branch 1 register 2, 33,33 in a
// post-dated cheque (the cheque-on-sight column NULL); eCt3 20/07 branch 2,
// 80,00; and eCtJunho on 30/06, eCtOutra of ctOutra on 20/07.
constexpr int ctBoa = 1, ctOutra = 2;
constexpr int vCt6 = 9201, vCt3 = 9202, vCtSemPar = 9203, vCtCancelada = 9204, vCtOutra = 9205, vCtFim = 9206;
constexpr int eCt1 = 9301, eCt2 = 9302, eCt3 = 9303, eCtJunho = 9304, eCtOutra = 9305;

inline void PreencheCrediarioTerceirizado(SqlTeste& s) {
  s.Executa(QStringLiteral("insert into empcred (codigo, razsoc) values (%1, 'FINANCEIRA <BOA> & CIA')").arg(ctBoa));
  s.Executa(QStringLiteral("insert into empcred (codigo, razsoc) values (%1, 'OUTRA FINANCEIRA')").arg(ctOutra));
  auto venda = [&](int nrseq, int filial, int caixa, const char* data, int cliente, const char* vended, int empresa,
                   const char* contrato, const char* valor, const char* parcelas, const char* situac) {
    s.Executa(QStringLiteral("insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, forpag, valbru, valliq, "
                             "pagcreter, qtdparct, empcred, nrcontrat, qtdite, situac) values (%1, %2, %3, '%4', "
                             "'14:20:00', %5, '%6', 'CreTer', %7, %7, %7, %8, %9, '%10', 1, %11)")
                  .arg(nrseq).arg(filial).arg(caixa).arg(QLatin1String(data)).arg(cliente).arg(QLatin1String(vended))
                  .arg(QLatin1String(valor), QLatin1String(parcelas)).arg(empresa)
                  .arg(QLatin1String(contrato), QLatin1String(situac)));
  };
  venda(vCt6, 1, 1, "2024-05-31", cEmDia, "ANA", ctBoa, "CT-001  ", "100", "6", "null");
  venda(vCt3, 1, 2, "2024-07-10", cUmDia, "BIA", ctBoa, "CT-002", "250", "3", "null");
  venda(vCtSemPar, 2, 1, "2024-07-12", cSpc, "ANA", ctBoa, "CT-003", "80", "null", "null");
  venda(vCtCancelada, 1, 1, "2024-07-11", cDevolvido, "ANA", ctBoa, "CT-004", "500", "2", "'C'");
  venda(vCtOutra, 1, 1, "2024-07-11", cDevolvido, "ANA", ctOutra, "OF-1", "70", "2", "null");
  venda(vCtFim, 1, 1, "2024-07-31", cEmDia, "ANA", ctBoa, "CT-005", "60", "2", "null");
  auto entrada = [&](int nrseq, const char* data, int filial, int caixa, const char* valores, int empresa,
                     const char* contrato, int parcela) {
    s.Executa(QStringLiteral("insert into entradascxa (nrseq, data, hora, filial, caixa, descri, valor, valor_chevis, "
                             "valor_chepre, empcred, nrcontrat, parcela) values (%1, '%2', '16:05:00', %3, %4, "
                             "'RECEB. <%5>', %6, %7, '%5  ', %8)")
                  .arg(nrseq).arg(QLatin1String(data)).arg(filial).arg(caixa).arg(QLatin1String(contrato))
                  .arg(QLatin1String(valores)).arg(empresa).arg(parcela));
  };
  entrada(eCt1, "2024-07-05", 1, 1, "10, 6.67, 0", ctBoa, "CT-001", 1);
  entrada(eCt2, "2024-07-15", 1, 2, "0, null, 33.33", ctBoa, "CT-002", 1);
  entrada(eCt3, "2024-07-20", 2, 1, "80, 0, 0", ctBoa, "CT-003", 1);
  entrada(eCtJunho, "2024-06-30", 1, 1, "16.67, 0, 0", ctBoa, "CT-001", 1);
  entrada(eCtOutra, "2024-07-20", 1, 1, "35, 0, 0", ctOutra, "OF-1", 1);
}

}  // namespace crediario
