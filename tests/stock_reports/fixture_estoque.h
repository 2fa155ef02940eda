#pragma once
// A small chain's stock for the stock reports: two branches and the transit
// branch 999, a size table of five sizes (with an empty slot before the
// fifth) and one item in a size outside it, receipts in January and in
// March 2024, sales and a returned piece, a receipt reversal, a transfer
// between the branches, consignment, an item with negative stock and goods
// whose stock went back to zero. Stock is the sum of the movements (as the
// movement trigger keeps it), so every figure below follows from the rows.
//
// The report period is March 2024 (inicio..fim); April has later movements.
#include "SqlTeste.h"
#include "rtl/Currency.h"
#include "stock_reports/SqlGiro.h"
#include <QDate>

namespace estoque {

const QDate inicio(2024, 3, 1), fim(2024, 3, 31);

// Goods and items.
enum Mercadoria { Camisa = 100, Calca = 200, Meia = 300 };
enum Item {
  CamisaAzulP = 1001, CamisaAzulM = 1002, CamisaVerdeP = 1003, CamisaAzulU = 1004,  // U: outside the size table
  CalcaPretaG = 2001, CalcaPretaGG = 2002,
  MeiaUn = 3001
};
const int tabelaAdulto = 7;  // P, M, G, GG, (empty), XG

inline Currency Q(int n) { return Currency(n); }

// Figures of the period turnover: opening stock, receipts, sales, other
// movements, closing stock.
inline TFigurasGiro Giro(int ei, int c, int v, int o, int ef) {
  TFigurasGiro g;
  g.EstoqueInicial = Q(ei);
  g.Compras = Q(c);
  g.Vendas = Q(v);
  g.Outros = Q(o);
  g.EstoqueFinal = Q(ef);
  return g;
}

inline void PreencheEstoque(SqlTeste& s) {
  const QStringList sql = {
      "insert into marcas (codigo, descri) values (2, 'GRIFE & CIA')",
      "insert into grest (codigo, descri) values (2, 'CALÇAS')",
      "insert into tabtam (codigo, descri, tam01, tam02, tam03, tam04, tam05, tam06) "
      "values (7, 'ADULTO', 'P', 'M', 'G', 'GG', '', 'XG')",
      "insert into mercad (codmer, descri, marca, grupo, tabtam, refer, unid, codtri, precus, preven, ultrec) "
      "values (100, 'CAMISA POLO', 1, 1, 7, 'CP-01', 'UN', 'T', 20, 50, '2024-03-05')",
      "insert into mercad (codmer, descri, marca, grupo, tabtam, refer, unid, codtri, precus, preven, ultrec) "
      "values (200, 'CALÇA <JEANS>', 2, 2, 7, 'CJ-02', 'UN', 'T', 50, 90, '2024-03-02')",
      "insert into mercad (codmer, descri, marca, grupo, tabtam, refer, unid, codtri, precus, preven) "
      "values (300, 'MEIA', 1, 1, 1, 'ME-03', 'UN', 'T', 2, 5)",
      "insert into itens (codite, codmer, comple, tam, codbar) values (1001, 100, 'AZUL', 'P', 7001001)",
      "insert into itens (codite, codmer, comple, tam, codbar) values (1002, 100, 'AZUL', 'M', 7001002)",
      "insert into itens (codite, codmer, comple, tam, codbar) values (1003, 100, 'VERDE', 'P', 7001003)",
      "insert into itens (codite, codmer, comple, tam, codbar) values (1004, 100, 'AZUL', 'U', 7001004)",
      "insert into itens (codite, codmer, comple, tam, codbar) values (2001, 200, 'PRETA', 'G', 7002001)",
      "insert into itens (codite, codmer, comple, tam, codbar) values (2002, 200, 'PRETA', 'GG', 7002002)",
      "insert into itens (codite, codmer, comple, tam, codbar) values (3001, 300, '', 'UN', 7003001)",
      // Opening balances, December 2023.
      "insert into movest (codite, filial, qtde, tipmov, data) values (1001, 1, 8, 19, '2023-12-01')",
      "insert into movest (codite, filial, qtde, tipmov, data) values (1002, 1, 4, 19, '2023-12-01')",
      "insert into movest (codite, filial, qtde, tipmov, data) values (2002, 999, 1, 19, '2023-12-01')",
      "insert into movest (codite, filial, qtde, tipmov, data) values (3001, 1, 1, 19, '2023-12-01')",
      "insert into movest (codite, filial, qtde, tipmov, data) values (3001, 1, -1, 29, '2023-12-20')",
      // January: a receipt before the period.
      "insert into movest (codite, filial, qtde, tipmov, data, valuni) values (1001, 1, 10, 11, '2024-01-10', 20)",
      // March: the period.
      "insert into movest (codite, filial, qtde, tipmov, data, valuni) values (2001, 1, 6, 11, '2024-03-02', 50)",
      "insert into movest (codite, filial, qtde, tipmov, data) values (2001, 1, -1, 26, '2024-03-03')",
      "insert into movest (codite, filial, qtde, tipmov, data, valuni) values (1001, 1, 5, 11, '2024-03-05', 22)",
      "insert into movest (codite, filial, qtde, tipmov, data, valuni) values (1004, 1, 2, 11, '2024-03-06', 20)",
      "insert into movest (codite, filial, qtde, tipmov, data) values (1003, 1, -1, 20, '2024-03-08')",
      "insert into movest (codite, filial, qtde, tipmov, data) values (1001, 1, -4, 20, '2024-03-10')",
      "insert into movest (codite, filial, qtde, tipmov, data) values (1001, 1, 1, 20, '2024-03-12')",
      "insert into movest (codite, filial, qtde, tipmov, data) values (1001, 1, -2, 30, '2024-03-15')",
      "insert into movest (codite, filial, qtde, tipmov, data) values (1001, 2, 2, 30, '2024-03-16')",
      "insert into movest (codite, filial, qtde, tipmov, data) values (1002, 1, -1, 20, '2024-03-20')",
      "insert into movest (codite, filial, qtde, tipmov, data) values (2001, 1, -2, 20, '2024-03-25')",
      // April: after the period.
      "insert into movest (codite, filial, qtde, tipmov, data) values (1001, 1, -1, 20, '2024-04-02')",
      "insert into movest (codite, filial, qtde, tipmov, data) values (2001, 1, 1, 19, '2024-04-05')",
      // Consignment: one piece out from branch 1, two from branch 2 (no stock there).
      "update qtest set estconsig = 1 where codite = 2001 and loja = 1",
      "insert into qtest (codite, loja, estatu, estconsig) values (2001, 2, 0, 2)",
      // Sales of March (503 at 10% off), a returned piece, a cancelled sale and one in January.
      "insert into vendas (nrseq, filial, caixa, data, codcli, valbru, valliq, fator) values (501, 1, 1, '2024-03-10', 1, 200, 200, 1)",
      "insert into vendas (nrseq, filial, caixa, data, codcli, valbru, valliq, fator) values (502, 1, 1, '2024-03-12', 1, -50, -50, 1)",
      "insert into vendas (nrseq, filial, caixa, data, codcli, valbru, valliq, fator) values (503, 1, 1, '2024-03-25', 1, 180, 162, 0.9)",
      "insert into vendas (nrseq, filial, caixa, data, codcli, valbru, valliq, fator) values (504, 1, 1, '2024-03-20', 1, 60, 60, 1)",
      "insert into vendas (nrseq, filial, caixa, data, codcli, valbru, valliq, fator) values (505, 1, 1, '2024-03-08', 1, 55, 55, 1)",
      "insert into vendas (nrseq, filial, caixa, data, codcli, valbru, valliq, fator, situac) values (506, 1, 1, '2024-03-15', 1, 999, 999, 1, 'C')",
      "insert into vendas (nrseq, filial, caixa, data, codcli, valbru, valliq, fator) values (507, 2, 1, '2024-01-15', 1, 50, 50, 1)",
      "insert into mercvend (nrseq, item, codite, qtde, pretot, precus) values (501, 1, 1001, 4, 200, 20)",
      "insert into mercvend (nrseq, item, codite, qtde, pretot, precus) values (502, 1, 1001, -1, -50, 20)",
      "insert into mercvend (nrseq, item, codite, qtde, pretot, precus) values (503, 1, 2001, 2, 180, 50)",
      "insert into mercvend (nrseq, item, codite, qtde, pretot, precus) values (504, 1, 1002, 1, 60, 25)",
      "insert into mercvend (nrseq, item, codite, qtde, pretot, precus) values (505, 1, 1003, 1, 55, 25)",
      "insert into mercvend (nrseq, item, codite, qtde, pretot, precus) values (506, 1, 1001, 9, 999, 20)",
      "insert into mercvend (nrseq, item, codite, qtde, pretot, precus) values (507, 1, 1001, 1, 50, 20)",
  };
  for (const QString& q : sql) s.Executa(q);
}

// The March turnover of each item over every branch.
//   1001: 8 + 10 before; +5 received, 4 sold and 1 returned, 2 moved to
//         branch 2 and back in there; 1 sold in April.
inline const TFigurasGiro giroAzulP = Giro(18, 5, -3, 0, 20);
inline const TFigurasGiro giroAzulM = Giro(4, 0, -1, 0, 3);
inline const TFigurasGiro giroVerdeP = Giro(0, 0, -1, 0, -1);
inline const TFigurasGiro giroAzulU = Giro(0, 2, 0, 0, 2);
//   2001: 6 received, 1 reversed (other movements), 2 sold; 1 in after April.
inline const TFigurasGiro giroPretaG = Giro(0, 6, -2, -1, 3);
inline const TFigurasGiro giroPretaGG = Giro(1, 0, 0, 0, 1);

// Minimum and maximum stock per item and branch, against the stock the
// movements above leave (1001: 17 in branch 1 and 2 in branch 2; 1002: 3; 1003: -1; 1004: 2;
// 2001: 0 in branch 2; 2002: 1 in branch 999; 3001: 0).
inline void PreencheEstoqueMinimo(SqlTeste& s) {
  const QStringList sql = {
      "insert into estmin (codite, loja, estmin, estmax) values (1001, 1, 20, 10)",    // maximum below the stock
      "insert into estmin (codite, loja, estmin, estmax) values (1001, 2, 2, 5)",      // at the minimum
      "insert into estmin (codite, loja, estmin, estmax) values (1002, 1, 5, 12)",     // 3 below 5: buy 9
      "insert into estmin (codite, loja, estmin, estmax) values (1002, 2, 2, 6)",      // no stock row: buy 6
      "insert into estmin (codite, loja, estmin, estmax) values (1003, 1, 5, 10)",     // negative stock
      "insert into estmin (codite, loja, estmin, estmax) values (1004, 1, 5, 0)",      // no maximum
      "insert into estmin (codite, loja, estmin, estmax) values (2001, 1, null, 8)",   // no minimum
      "insert into estmin (codite, loja, estmin, estmax) values (2001, 2, 5, null)",   // no maximum
      "insert into estmin (codite, loja, estmin, estmax) values (2002, 999, 10, 4)",
      "insert into estmin (codite, loja, estmin, estmax) values (3001, 1, 0, 10)",     // minimum 0
  };
  for (const QString& q : sql) s.Executa(q);
}

// Goods receipts of June 2024, by invoice: "123" of supplier 5 on the 3rd
// (a large line and a fractional one, two branches), the same number from
// supplier 6 that day, a receipt without supplier or invoice and "123"
// again on the 4th; a reversal and another entry that are not receipts.
inline const QDate inicioJunho(2024, 6, 1), fimJunho(2024, 6, 30);
inline void PreencheRecebimentos(SqlTeste& s) {
  const QStringList sql = {
      "insert into fornec (codigo, nomfan) values (5, 'MALHAS <SUL> & CIA')",
      "insert into fornec (codigo, nomfan) values (6, 'TECIDOS')",
      "insert into movest (codite, filial, qtde, tipmov, data, valuni, codfor, nfe_nr) "
      "values (1001, 1, 99999, 11, '2024-06-03', 123.45, 5, '123')",
      "insert into movest (codite, filial, qtde, tipmov, data, valuni, codfor, nfe_nr) "
      "values (2001, 1, 3, 11, '2024-06-03', 50, 6, '123')",
      "insert into movest (codite, filial, qtde, tipmov, data, valuni, codfor, nfe_nr) "
      "values (1002, 2, 2.5, 11, '2024-06-03', 10, 5, '123')",
      "insert into movest (codite, filial, qtde, tipmov, data, valuni, codfor, nfe_nr) "
      "values (1003, 1, 1, 11, '2024-06-04', 20, 5, '123')",
      "insert into movest (codite, filial, qtde, tipmov, data, valuni) values (3001, 1, 4, 11, '2024-06-04', 2)",
      "insert into movest (codite, filial, qtde, tipmov, data, valuni, codfor, nfe_nr) "
      "values (1001, 1, -1, 26, '2024-06-05', 123.45, 5, '123')",
      "insert into movest (codite, filial, qtde, tipmov, data) values (1002, 1, 2, 19, '2024-06-05')",
  };
  for (const QString& q : sql) s.Executa(q);
}

// The inventory: legal data of branches 1 and 2, NCM codes (shirt and
// trousers share one at two costs) and average costs; the sock has no cost
// in branch 2's listing because it has no stock there.
inline void PreencheInventario(SqlTeste& s) {
  const QStringList sql = {
      "update filiais set razsoc = 'CONFECÇÕES <UM> LTDA', cnpj = '11.111.111/0001-11', insest = '111.111.111', "
      "ender = 'RUA A, 10', bairro = 'CENTRO', cep = '01000-000', cidade = 'SÃO PAULO', estado = 'SP', "
      "regjuncom = '35200000001', datregjuncom = '2001-02-03', texregjuncom = 'Registro na junta.' "
      "where codigo = 1",
      "insert into filiais (codigo, nomfan, razsoc, cnpj, insest, empresa) "
      "values (2, 'LOJA 2', 'CONFECÇÕES DOIS LTDA', '22.222.222/0001-22', '222.222.222', 1)",
      "update mercad set codncm = '61051000', cusmed = 21 where codmer = 100",
      "update mercad set codncm = '61051000', cusmed = 0 where codmer = 200",
      "update mercad set codncm = '61151000', cusmed = 2 where codmer = 300",
  };
  for (const QString& q : sql) s.Executa(q);
}

// Transfer notes from branch 1 to branch 2 and their counts: note 10 of 16
// March (1001 counted in full; 1002 sent on two lines, 2 + 1, and counted 2;
// 2001 never counted; 1003 counted but not sent), note 11 of 20 March (1004
// counted at branch 3) and note 12 of April (outside March).
inline void PreencheTransferencias(SqlTeste& s) {
  const QStringList sql = {
      "insert into movest (codite, filial, qtde, tipmov, data, nr_romaneio, filaux, digita) "
      "values (1001, 1, -2, 30, '2024-03-16', 10, 2, 'ANA')",
      "insert into movest (codite, filial, qtde, tipmov, data, nr_romaneio, filaux, digita) "
      "values (1001, 2, 2, 30, '2024-03-16', 10, 1, 'ANA')",
      "insert into movest (codite, filial, qtde, tipmov, data, nr_romaneio, filaux, digita) "
      "values (1002, 2, 2, 30, '2024-03-16', 10, 1, 'ANA')",
      "insert into movest (codite, filial, qtde, tipmov, data, nr_romaneio, filaux, digita) "
      "values (1002, 2, 1, 30, '2024-03-16', 10, 1, 'ANA')",
      "insert into movest (codite, filial, qtde, tipmov, data, nr_romaneio, filaux, digita) "
      "values (2001, 2, 1, 30, '2024-03-16', 10, 1, 'ANA')",
      "insert into movest (codite, filial, qtde, tipmov, data, nr_romaneio, filaux, digita) "
      "values (1004, 2, 1, 30, '2024-03-20', 11, 1, 'ANA')",
      "insert into movest (codite, filial, qtde, tipmov, data, nr_romaneio, filaux, digita) "
      "values (1001, 2, 5, 30, '2024-04-10', 12, 1, 'ANA')",
      "insert into conftran (nr_romaneio, codite, filrec, qtde, data, digita) values (10, 1001, 2, 2, '2024-03-18', 'BIA')",
      "insert into conftran (nr_romaneio, codite, filrec, qtde, data, digita) values (10, 1002, 2, 2, '2024-03-18', 'BIA')",
      "insert into conftran (nr_romaneio, codite, filrec, qtde, data, digita) values (10, 1003, 2, 1, '2024-03-18', 'BIA')",
      "insert into conftran (nr_romaneio, codite, filrec, qtde, data, digita) values (11, 1004, 3, 1, '2024-03-21', 'CAIO')",
      "insert into conftran (nr_romaneio, codite, filrec, qtde, data, digita) values (12, 1001, 2, 4, '2024-04-11', 'BIA')",
  };
  for (const QString& q : sql) s.Executa(q);
}

}  // namespace estoque
