#pragma once
// A small month of two shops for the charts: sales with a return, a
// cancelled one, a NULL payment column, a NULL factor, a sale with no items,
// one stored at 00:00:00 and one on a Saturday; purchases from two suppliers
// of one trade name and one without a supplier, a movement of another type;
// stock with a negative row, a zero row, branch 0 and goods in transit
// (branch 999). The expected figures are in the comments beside each row.
#include "SqlTeste.h"
#include <QStringList>

namespace graficos {

// Goods: 100 CAMISAS/MARCA A/VERAO (cost 40, price 100, average 35),
// 101 CALCAS/MARCA B (no cost, price 50, no average), 102 group 99 without a
// row in GREST/MARCA A (cost 20, price 60, average 25).
inline const QStringList kCadastros = {
    "insert into grest (codigo, descri) values (10, 'CAMISAS')",
    "insert into grest (codigo, descri) values (11, 'CALCAS')",
    "insert into marcas (codigo, descri) values (20, 'MARCA A')",
    "insert into marcas (codigo, descri) values (21, 'MARCA B')",
    "insert into colecoes (codigo, descri) values (30, 'VERAO')",
    "insert into vended (sigla, apelido) values ('ANA', 'Ana')",
    "insert into vended (sigla, apelido) values ('BIA', 'Bia')",
    "insert into vended (sigla, apelido) values ('CAIO', 'Caio')",
    "insert into fornec (codigo, nomfan) values (50, 'FORN A')",
    "insert into fornec (codigo, nomfan) values (51, 'FORN B')",
    "insert into fornec (codigo, nomfan) values (52, 'FORN A')",
    "insert into mercad (codmer, descri, refer, tabtam, unid, codtri, grupo, marca, colecao, precus, preven, cusmed) "
    "values (100, 'CAMISA', 'C1', 1, 'UN', '00', 10, 20, 30, 40, 100, 35)",
    "insert into mercad (codmer, descri, refer, tabtam, unid, codtri, grupo, marca, precus, preven) "
    "values (101, 'CALCA', 'C2', 1, 'UN', '00', 11, 21, null, 50)",
    "insert into mercad (codmer, descri, refer, tabtam, unid, codtri, grupo, marca, precus, preven, cusmed) "
    "values (102, 'BONE', 'B1', 1, 'UN', '00', 99, 20, 20, 60, 25)",
    "insert into itens (codite, codmer) values (1000, 100)",
    "insert into itens (codite, codmer) values (1001, 101)",
    "insert into itens (codite, codmer) values (1002, 102)",
};

// March 2024 (the 4th a Monday, the 9th a Saturday) and one sale in April.
//   value by branch: 1 = 180 + (-100 + 180) + 60 = 320; 2 = 100 x 0.9 = 90
//   value by item seller: BIA 330, ANA 180, no item 0, CAIO -100
//   payments: cash 100 + 80 + 30 = 210, debit 80, credit 90, PIX 60 (440)
//   per day: 04/03 180, 05/03 90 + 80 + 30 + 7 = 207, 09/03 60
inline const QStringList kVendas = {
    // Debit on the second card column NULL: the first still counts.
    "insert into vendas (nrseq, caixa, codcli, filial, data, hora, vended, qtdite, valbru, valliq, fator, motivo, tipo, "
    "pagdinhei, pagcardeb, pagcardeb2) values (501, 1, 1, 1, '2024-03-04', '10:15:00', 'ANA', 1, 200, 180, 0.9, "
    "'INDICACAO', 'LOJA', 100, 80, null)",
    "insert into mercvend (nrseq, item, codite, qtde, pretot, precus, vended) values (501, 1, 1000, 2, 200, 40, 'ANA')",
    // Stored without its factor (set below): counts at 90 / 100.
    "insert into vendas (nrseq, caixa, codcli, filial, data, hora, vended, qtdite, valbru, valliq, fator, tipo, pagcarcre) "
    "values (502, 1, 1, 2, '2024-03-05', '14:37:12', 'BIA', 1, 100, 90, null, 'SITE', 90)",
    "insert into mercvend (nrseq, item, codite, qtde, pretot, precus, vended) values (502, 1, 1001, 1, 100, null, 'BIA')",
    "update vendas set fator = null where nrseq = 502",
    // An exchange: one shirt returned, three caps sold.
    "insert into vendas (nrseq, caixa, codcli, filial, data, hora, vended, qtdite, valbru, valliq, fator, pagdinhei) "
    "values (503, 1, 1, 1, '2024-03-05', '09:59:59', 'BIA', 2, 80, 80, 1, 80)",
    "insert into mercvend (nrseq, item, codite, qtde, pretot, precus, vended) values (503, 1, 1000, -1, -100, 40, 'CAIO')",
    "insert into mercvend (nrseq, item, codite, qtde, pretot, precus, vended) values (503, 2, 1002, 3, 180, 20, 'BIA')",
    // Cancelled.
    "insert into vendas (nrseq, caixa, codcli, filial, data, hora, vended, qtdite, valbru, valliq, fator, pagdinhei, situac) "
    "values (504, 1, 1, 1, '2024-03-05', '11:00:00', 'ANA', 1, 999, 999, 1, 999, 1)",
    "insert into mercvend (nrseq, item, codite, qtde, pretot, precus, vended) values (504, 1, 1000, 10, 999, 40, 'ANA')",
    // Saturday.
    "insert into vendas (nrseq, caixa, codcli, filial, data, hora, vended, qtdite, valbru, valliq, fator, tipo, valpagpix) "
    "values (505, 1, 1, 1, '2024-03-09', '16:00:00', 'BIA', 1, 60, 60, 1, 'LOJA', 60)",
    "insert into mercvend (nrseq, item, codite, qtde, pretot, precus, vended) values (505, 1, 1002, 1, 60, 20, 'BIA')",
    // No items, typed with its date changed (00:00:00).
    "insert into vendas (nrseq, caixa, codcli, filial, data, hora, vended, qtdite, valbru, valliq, fator, pagdinhei) "
    "values (506, 1, 1, 1, '2024-03-05', '00:00:00', 'ANA', 0, 30, 30, 1, 30)",
    // April.
    "insert into vendas (nrseq, caixa, codcli, filial, data, hora, vended, qtdite, valbru, valliq, fator, pagdinhei) "
    "values (507, 1, 1, 2, '2024-04-02', '10:05:00', 'ANA', 1, 40, 40, 1, 40)",
    "insert into mercvend (nrseq, item, codite, qtde, pretot, precus, vended) values (507, 1, 1001, 1, 40, null, 'ANA')",
    // No items and no seller: not a sale for the payment chart.
    "insert into vendas (nrseq, caixa, codcli, filial, data, hora, vended, qtdite, valbru, valliq, fator, pagdinhei) "
    "values (508, 1, 1, 1, '2024-03-05', '12:00:00', '', 0, 7, 7, 1, 7)",
};

// Receipts (type 11) by branch: 1 = 400 + 80 = 480, 2 = 150 + 40 = 190;
// by supplier: FORN A (50) 400, FORN B 150, FORN A (52) 80, none 40.
inline const QStringList kCompras = {
    "insert into movest (codite, filial, qtde, tipmov, data, valuni, codfor) values (1000, 1, 10, 11, '2024-03-05', 40, 50)",
    "insert into movest (codite, filial, qtde, tipmov, data, valuni, codfor) values (1001, 2, 5, 11, '2024-03-06', 30, 51)",
    "insert into movest (codite, filial, qtde, tipmov, data, valuni, codfor) values (1002, 1, 4, 11, '2024-03-06', 20, 52)",
    "insert into movest (codite, filial, qtde, tipmov, data, valuni, codfor) values (1000, 1, 3, 12, '2024-03-07', 40, 50)",
    "insert into movest (codite, filial, qtde, tipmov, data, valuni, codfor) values (1002, 2, 2, 11, '2024-03-08', 20, null)",
};

// Stock now: at the sale price by branch 1 = 8 x 100 - 2 x 60 = 680,
// 2 = 5 x 50 = 250, 999 = 3 x 60 = 180; branch 0 left out.
// At the end of 05/03 (movements after it undone), at cost: 1 = 5 x 40 - 6 x 20
// = 80, 999 = 60, 2 = -2 x 20 = -40.
inline const QStringList kEstoque = {
    "update or insert into qtest (codite, loja, estatu) values (1000, 1, 8) matching (codite, loja)",
    "update or insert into qtest (codite, loja, estatu) values (1001, 2, 5) matching (codite, loja)",
    "update or insert into qtest (codite, loja, estatu) values (1002, 1, -2) matching (codite, loja)",
    "update or insert into qtest (codite, loja, estatu) values (1002, 2, 0) matching (codite, loja)",
    "update or insert into qtest (codite, loja, estatu) values (1002, 999, 3) matching (codite, loja)",
    "update or insert into qtest (codite, loja, estatu) values (1000, 0, 4) matching (codite, loja)",
    "update or insert into qtest (codite, loja, estatu) values (1001, 1, 0) matching (codite, loja)",
};

inline void PreencheGraficos(SqlTeste& s) {
  for (const QStringList* lista : {&kCadastros, &kVendas, &kCompras, &kEstoque})
    for (const QString& q : *lista) s.Executa(q);
}

}  // namespace graficos
