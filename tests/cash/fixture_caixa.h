#pragma once
// A small day of one shop's registers: sales paid in cash, cheques, cards
// with instalments, store credit and vouchers, one with a NULL payment column,
// a cancelled one and one that is skipped; store-credit receipts, money put
// into and taken out of the drawer; a second register and a second branch.
// Every amount is named, so the expected totals read as sums of names.
#include "SqlTeste.h"
#include "rtl/Currency.h"
#include <QDate>

namespace caixa {

inline Currency Reais(qint64 centavos) { return Currency::FromRaw(centavos * 100); }

// Sales of branch 1, register 1, on 05/03/24.
const Currency vDinheiro = Reais(10010);      // 101: cash
const Currency vCheque = Reais(5000), vChequePre = Reais(3000);  // 102
const Currency vDebito = Reais(4000), vCredito3x = Reais(12000);  // 103: debit VISA, credit MASTER in 3
const Currency vCrediario = Reais(20000), vEntrada = Reais(2000);  // 104: store credit with a cash down payment
const Currency vVale = Reais(5000);           // 105: purchase voucher only
const Currency vPix = Reais(1500);            // 106: PIX, cash column NULL
const Currency vCancelada = Reais(99999);     // 107: cancelled
// Receipts of store credit at register 1.
const Currency rDinheiro = Reais(3000), rPix = Reais(1234), rDebito = Reais(2500);
// The drawer.
const Currency eReforco = Reais(2000), eCredTerc = Reais(1000);
const Currency sSangria = Reais(3000), sChequeVista = Reais(500);

const QDate dia(2024, 3, 5);

inline void PreencheDia(SqlTeste& s) {
  const QStringList sql = {
      "insert into clientes (codigo, nome, fisjur, lojcad, pontos, datcad, fones, celular, fontrab, codasscob, "
      "devasscob, regspc, spc_pela_loja, tem_cartao_fidelidade) values (20, 'ANA <SILVA> & CIA', 'F', 1, 0, "
      "current_date, '1111', '2222', '3333', 1, 'N', 'S', 'S', 'S')",
      "insert into vended (sigla, apelido) values ('ANA', 'Ana')",
      "insert into vended (sigla, apelido) values ('BIA', 'Bia')",
      "insert into empcartao (codigo, nomfan) values (1, 'VISA')",
      "insert into empcartao (codigo, nomfan) values (2, 'MASTER')",
      "insert into empcartao (codigo, nomfan) values (3, 'SEM MOVIMENTO')",
      "insert into vendas (nrseq, filial, caixa, data, hora, usucad, codcli, vended, valbru, valliq, pagdinhei) "
      "values (101, 1, 1, '2024-03-05', '09:00:00', 'OPERAD', 1, 'ANA', 100.10, 100.10, 100.10)",
      "insert into vendas (nrseq, filial, caixa, data, hora, usucad, codcli, vended, valbru, valliq, pagcheque, "
      "pagchepre) values (102, 1, 1, '2024-03-05', '09:30:00', 'OPERAD', 20, 'ANA', 80, 80, 50, 30)",
      "insert into vendas (nrseq, filial, caixa, data, hora, usucad, codcli, vended, valbru, valliq, pagcardeb, "
      "empcardeb, pagcarcre, empcarcre, qtdparcc) values (103, 1, 1, '2024-03-05', '10:00:00', 'OPERAD', 1, 'BIA', "
      "160, 160, 40, 1, 120, 2, 3)",
      "insert into vendas (nrseq, filial, caixa, data, hora, usucad, codcli, vended, valbru, valliq, pagcredia, "
      "pagdinhei, qtdpar, qtdparq) values (104, 1, 1, '2024-03-05', '11:00:00', 'OPERAD', 20, 'ANA', 220, 220, 200, "
      "20, 4, 0)",
      "insert into vendas (nrseq, filial, caixa, data, hora, usucad, codcli, vended, valbru, valliq, pagvalcom) "
      "values (105, 1, 1, '2024-03-05', '12:00:00', 'OPERAD', 1, 'BIA', 50, 50, 50)",
      "insert into vendas (nrseq, filial, caixa, data, hora, usucad, codcli, vended, valbru, valliq, pagdinhei, "
      "valpagpix) values (106, 1, 1, '2024-03-05', '13:00:00', 'OPERAD', 1, 'ANA', 15, 15, null, 15)",
      "insert into vendas (nrseq, filial, caixa, data, hora, usucad, codcli, vended, valbru, valliq, pagdinhei, "
      "situac) values (107, 1, 1, '2024-03-05', '14:00:00', 'OPERAD', 1, 'ANA', 999.99, 999.99, 999.99, 'C')",
      "insert into vendas (nrseq, filial, caixa, data, hora, usucad, codcli, vended, valbru, valliq) "
      "values (108, 1, 1, '2024-03-05', '15:00:00', 'OPERAD', 1, null, 0, 0)",
      // Another register, another day, another branch.
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, valbru, valliq, pagdinhei) "
      "values (109, 1, 2, '2024-03-05', '09:00:00', 1, 'ANA', 500, 500, 500)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, valbru, valliq, pagdinhei) "
      "values (110, 1, 1, '2024-03-06', '09:00:00', 1, 'ANA', 700, 700, 700)",
      "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, valbru, valliq, pagdinhei, valacr) "
      "values (111, 2, 1, '2024-03-05', '09:00:00', 1, 'ANA', 90, 81, 81, -9)",
      "insert into recpre (nrseq, forpag, datrec, hora, usuario, filrec, cairec, codcli, pagdinhei, valpagpix) "
      "values (201, 'Credia', '2024-03-05', '16:00:00', 'OPERAD', 1, 1, 20, 30, 12.34)",
      "insert into recpre (nrseq, forpag, datrec, hora, usuario, filrec, cairec, codcli, pagcardeb, empcardeb) "
      "values (202, 'Credia', '2024-03-05', '16:30:00', 'OPERAD', 1, 1, 1, 25, 1)",
      "insert into recpre (nrseq, forpag, datrec, hora, usuario, filrec, cairec, codcli, pagdinhei) "
      "values (203, 'ChePre', '2024-03-05', '17:00:00', 'OPERAD', 1, 1, 1, 999)",
      "insert into entradascxa (data, hora, filial, caixa, descri, valor, valor_chevis, valor_chepre) "
      "values ('2024-03-05', '08:00:00', 1, 1, 'Reforço <troco>', 20, 0, 0)",
      "insert into entradascxa (data, hora, filial, caixa, descri, valor, valor_chevis, valor_chepre, empcred, "
      "nrcontrat, parcela) values ('2024-03-05', '08:30:00', 1, 1, 'Parcela financeira', 10, 0, 0, 3, 'C-9', 2)",
      "insert into saidascxa (data, hora, filial, caixa, descri, valor, valor_chevis, valor_chepre) "
      "values ('2024-03-05', '18:00:00', 1, 1, 'Sangria', 30, 5, 0)",
  };
  for (const QString& q : sql) s.Executa(q);
}

}  // namespace caixa
