#pragma once
// Two days of sales of a small chain, shared by the tests of every sales
// report (by branch, seller, day and payment form, turnover, value bands,
// goods sold, commissions...). Small on purpose: each sale is listed below
// with what it is there to show, so an expected figure reads as a sum of
// sale numbers.
//
// Period of the tests: 04/03/24 to 05/03/24 (`dia1`, `dia2`). Branches 1 and
// 2 sell; branch 3 is registered and sells nothing. Sellers ANA and BIA are
// registered, CAU is registered and sells nothing, EXT sells but is no
// longer registered. Customer 1 is the anonymous consumer, 20 a registered
// customer. Goods: item 11 (CAMISA P), 12 (CAMISA M), 21 (CALÇA 42).
//
// nrseq fil day  hour  cli seller  VALBRU  VALLIQ  paid by                          items (qty x unit net)   NRCF
// 1001  1   04   07:59  1  ANA     100,00   90,00  cash 90 (sale discount 10)       11: 2 x 50               501
// 1002  1   04   08:00 20  BIA     160,00  160,00  debit 40 + credit 120 in 3       21: 1 x 160              502
// 1003  1   04   09:10 20  ANA     220,00  220,00  store credit 200 in 4 + cash 20  11: 3 x 50; 12: 1 x 70    503
//                                                                                     (list 80, item seller BIA)
// 1004  1   04   10:00 20  ANA      80,00   80,00  post-dated cheque 80 in 1        21: 1 x 80               0
// 1005  1   04   11:00  1  ANA       0,00    0,00  exchange                         11: -1 x 45; 12: 1 x 45  504
// 1006  1   04   12:00 20  BIA     -50,00  -50,00  return, cash -50                 21: -2 x 25              505
// 1007  1   04   13:00  1  ANA    1000,00 1000,00  cash; CANCELLED                  11: 5 x 200              506
// 1008  1   04   14:00  1  ANA      15,00   15,00  cash and debit 1 NULL, debit 2 5, PIX 10
//                                                                                   12: 1 x 15 (no item seller) 507
// 1009  1   04   15:00  1  BIA     200,00  180,00  cash 180 (discount 20); FATOR NULL  11: 4 x 50            508
// 1010  1   04   16:00 --  (none)   25,00   25,00  cash 25; no items, QTDITE 0, CODCLI NULL                   0
// 1011  1   05   09:00 20  EXT      60,00   60,00  cash 60                          12: 1,5 x 40             509
// 1012  1   05   10:00  1  BIA     150,00  150,00  credit 100 in 1 + credit 50 in 2 21: 1 x 150              510
// 1013  1   05   11:00 20  ANA      70,00   70,00  credit 70 in 1 (2nd slot NULL)   11: 1 x 70               511
// 1014  1   05   12:00 20  BIA     300,00  300,00  store credit 300 in 15           21: 2 x 150              512
// 2001  2   05   09:00  1  ANA      90,00   81,00  cash 81 (discount 9)             11: 2 x 45               601
// 2002  2   05   10:00 20  BIA      50,00   55,00  debit 35 + debit 20 (surcharge 5) 12: 1 x 50 (list 45)     602
// 1015  1   03/03 18:00 1  ANA     500,00  500,00  cash (before the period)         11: 1 x 500              513
// 1016  1   06/03 08:00 1  ANA    1000,00 1000,00  cash (after the period)          11: 1 x 1000             514
//
// Item lines carry their seller (the sale's, unless said), list price
// PRETAB, unit net price PRELIQ, line total PRETOT = PRELIQ x QTDE and the
// cost PRECUS of the goods (CAMISA 20,00, CALÇA 70,00). FORPAG is the one
// the sale trigger names from the payments ('AVista', 'Credia', 'ChePre',
// 'CarCre'); FATOR is the trigger's VALLIQ / VALBRU (1 when VALBRU is 0),
// except 1009's, set to NULL afterwards.
#include "SqlTeste.h"
#include "rtl/Currency.h"
#include <QDate>
#include <QStringList>

namespace vendas {

// An amount in cents: Reais(1234) is 12,34.
inline Currency Reais(qint64 centavos) { return Currency::FromRaw(centavos * 100); }
// A quantity in thousandths, as the item lines keep it: Pecas(1500) is 1,5.
inline Currency Pecas(qint64 milesimos) { return Currency::FromRaw(milesimos * 10); }

const QDate dia1(2024, 3, 4), dia2(2024, 3, 5);
const QString periodoIni = QStringLiteral("04/03/24"), periodoFim = QStringLiteral("05/03/24");

inline QStringList SqlVendas() {
  return {
      "insert into filiais (codigo, nomfan, empresa) values (2, 'LOJA 2', 1)",
      "insert into filiais (codigo, nomfan, empresa) values (3, 'LOJA 3', 2)",
      "insert into vended (sigla, apelido) values ('ANA', 'Ana')",
      "insert into vended (sigla, apelido) values ('BIA', 'Bia')",
      "insert into vended (sigla, apelido) values ('CAU', 'Cau')",
      "insert into clientes (codigo, nome, fisjur, lojcad, pontos, datcad) values (20, 'CLIENTE CADASTRADO', 'F', 1, 0, "
      "'2024-01-02')",
      "insert into empcartao (codigo, nomfan) values (1, 'VISA')",
      "insert into empcartao (codigo, nomfan) values (2, 'MASTER')",
      "insert into mercad (codmer, descri, grupo, marca, tabtam, refer, unid, codtri, preven, precus, datcad) "
      "values (9001, 'CAMISA', 1, 1, 1, 'CM1', 'UN', 'T1', 50, 20, '2024-01-02')",
      "insert into mercad (codmer, descri, grupo, marca, tabtam, refer, unid, codtri, preven, precus, datcad) "
      "values (9002, 'CALÇA', 1, 1, 1, 'CL1', 'UN', 'T1', 160, 70, '2024-01-02')",
      "insert into itens (codite, codmer, tam, codbar) values (11, 9001, 'P', 7899990000011)",
      "insert into itens (codite, codmer, tam, codbar) values (12, 9001, 'M', 7899990000012)",
      "insert into itens (codite, codmer, tam, codbar) values (21, 9002, '42', 7899990000021)",

      // Branch 1, 04/03/24.
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valdes1, valliq, pagdinhei, "
      "nrcf) values (1001, 1, 1, '2024-03-04', '07:59:00', 1, 'ANA', 1, 100, 10, 90, 90, 501)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagcardeb, empcardeb, "
      "pagcarcre, empcarcre, qtdparcc, nrcf) values (1002, 1, 1, '2024-03-04', '08:00:00', 20, 'BIA', 1, 160, 160, 40, 1, "
      "120, 2, 3, 502)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagcredia, qtdpar, "
      "pagdinhei, nrcf) values (1003, 1, 1, '2024-03-04', '09:10:00', 20, 'ANA', 2, 220, 220, 200, 4, 20, 503)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagchepre, qtdpar, "
      "nrcf) values (1004, 1, 1, '2024-03-04', '10:00:00', 20, 'ANA', 1, 80, 80, 80, 1, 0)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, nrcf) "
      "values (1005, 1, 1, '2024-03-04', '11:00:00', 1, 'ANA', 2, 0, 0, 504)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagdinhei, nrcf) "
      "values (1006, 1, 1, '2024-03-04', '12:00:00', 20, 'BIA', 1, -50, -50, -50, 505)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagdinhei, nrcf, "
      "situac) values (1007, 1, 1, '2024-03-04', '13:00:00', 1, 'ANA', 1, 1000, 1000, 1000, 506, 'C')",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagdinhei, "
      "pagcardeb, pagcardeb2, empcardeb2, valpagpix, nrcf) values (1008, 1, 1, '2024-03-04', '14:00:00', 1, 'ANA', 1, "
      "15, 15, null, null, 5, 1, 10, 507)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valdes1, valliq, pagdinhei, "
      "nrcf) values (1009, 1, 1, '2024-03-04', '15:00:00', 1, 'BIA', 1, 200, 20, 180, 180, 508)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagdinhei, nrcf) "
      "values (1010, 1, 1, '2024-03-04', '16:00:00', 1, null, 0, 25, 25, 25, 0)",
      // Branch 1, 05/03/24.
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagdinhei, nrcf) "
      "values (1011, 1, 1, '2024-03-05', '09:00:00', 20, 'EXT', 1, 60, 60, 60, 509)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagcarcre, empcarcre, "
      "qtdparcc, pagcarcre2, empcarcre2, qtdparcc2, nrcf) values (1012, 1, 1, '2024-03-05', '10:00:00', 1, 'BIA', 1, "
      "150, 150, 100, 1, 1, 50, 2, 2, 510)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagcarcre, empcarcre, "
      "qtdparcc, nrcf) values (1013, 1, 1, '2024-03-05', '11:00:00', 20, 'ANA', 1, 70, 70, 70, 2, 1, 511)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagcredia, qtdpar, "
      "nrcf) values (1014, 1, 1, '2024-03-05', '12:00:00', 20, 'BIA', 1, 300, 300, 300, 15, 512)",
      // Branch 2, 05/03/24.
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valdes1, valliq, pagdinhei, "
      "nrcf) values (2001, 2, 1, '2024-03-05', '09:00:00', 1, 'ANA', 1, 90, 9, 81, 81, 601)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valacr, valliq, pagcardeb, "
      "empcardeb, pagcardeb2, empcardeb2, nrcf) values (2002, 2, 1, '2024-03-05', '10:00:00', 20, 'BIA', 1, 50, 5, 55, "
      "35, 1, 20, 2, 602)",
      // Outside the period.
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagdinhei, nrcf) "
      "values (1015, 1, 1, '2024-03-03', '18:00:00', 1, 'ANA', 1, 500, 500, 500, 513)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagdinhei, nrcf) "
      "values (1016, 1, 1, '2024-03-06', '08:00:00', 1, 'ANA', 1, 1000, 1000, 1000, 514)",
      // What the point of sale can leave behind: a NULL factor, a sale without customer.
      "update vendas set fator = null where nrseq = 1009",
      "update vendas set codcli = null where nrseq = 1010",

      // Item lines: nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended.
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1001, 1, 11, 2, 50, 50, 100, 20, 'ANA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1002, 1, 21, 1, 160, 160, 160, 70, 'BIA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1003, 1, 11, 3, 50, 50, 150, 20, 'ANA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1003, 2, 12, 1, 80, 70, 70, 20, 'BIA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1004, 1, 21, 1, 80, 80, 80, 70, 'ANA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1005, 1, 11, -1, 45, 45, -45, 20, 'ANA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1005, 2, 12, 1, 45, 45, 45, 20, 'ANA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1006, 1, 21, -2, 25, 25, -50, 70, 'BIA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1007, 1, 11, 5, 200, 200, 1000, 20, 'ANA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1008, 1, 12, 1, 15, 15, 15, 20, null)",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1009, 1, 11, 4, 50, 50, 200, 20, 'BIA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1011, 1, 12, 1.5, 40, 40, 60, 20, 'EXT')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1012, 1, 21, 1, 150, 150, 150, 70, 'BIA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1013, 1, 11, 1, 70, 70, 70, 20, 'ANA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1014, 1, 21, 2, 150, 150, 300, 70, 'BIA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (2001, 1, 11, 2, 45, 45, 90, 20, 'ANA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (2002, 1, 12, 1, 45, 50, 50, 20, 'BIA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1015, 1, 11, 1, 500, 500, 500, 20, 'ANA')",
      "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
      "values (1016, 1, 11, 1, 1000, 1000, 1000, 20, 'ANA')",
  };
}

// Writes the sales into the session's transaction (not committed).
inline void PreencheVendas(SqlTeste& s) {
  for (const QString& q : SqlVendas()) s.Executa(q);
}

// Query tests: the program's shared test database with the sales above,
// rolled back after each test. Derive from it (or use it as it stands).
class FixtureVendas : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheVendas(*this);
  }
};

}  // namespace vendas
