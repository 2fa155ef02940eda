#pragma once
// The exports' data: the store-credit fixture of the credit tests, counted
// from the same reference day, plus what the outside files need of it.
//
// Collection agency 3 (assignment dates inside the period Dia-200 .. Dia
// unless said otherwise):
//   cAssessoria  EDUARDA (credit fixture) with everything filled: spouse,
//                relative, employment, references (one blank, one with leading
//                blanks), born in 1965
//   cDevolvido   FABIO (credit fixture): nothing filled but the basics
//   cCnpj        LOJA J: a company, two open sales (three and two open
//                instalments, part overdue, part still to fall due)
//   cCpfSemPonto a CPF stored as eleven bare digits
//   cCpfRuim     a CPF of three digits: left out, with a warning
//   cForaPeriodo assigned before the period: left out
#include "../credit/fixture_crediario.h"
#include "ChamadaVenda.h"

namespace exportacoes {

using crediario::Dia;
using crediario::Reais;

constexpr int cCnpj = 601, cCpfSemPonto = 602, cCpfRuim = 603, cForaPeriodo = 604;
constexpr int vCnpj1 = 9101, vCnpj2 = 9102, vCpfSemPonto = 9103, vCpfRuim = 9104, vForaPeriodo = 9105;
constexpr int agencia = 3;
const QDate inicioCobranca = Dia.addDays(-200);

inline void PreencheExportacoes(SqlTeste& s, const QDate& hoje) {
  using crediario::Num;
  using crediario::Sql;
  crediario::PreencheCrediario(s, hoje);
  auto d = [&](int dias) { return Sql(hoje.addDays(dias)); };
  s.Executa(QStringLiteral(
      "update clientes set datasscob = %1, sexo = 'F', estciv = 2, resprop = 'S', datnas = '1965-03-04', "
      "naturalidade = 'PELOTAS', ident = '1234567890', nommae = 'MARIA ASSESSORIA', nompai = 'JOSE ASSESSORIA', "
      "fontrab = '3232-0000', cargo = 'GERENTE', salario = 1500.5, nome_cj = 'PAULO CONJUGE', cpf_cj = '999.888.777-66', "
      "datnas_cj = '1970-12-01', loctrab_cj = 'OFICINA', endtrab_cj = 'RUA B, 2', fontrab_cj = '3232-1111', "
      "cargo_cj = 'MECANICO', parente = 'TIA ROSA', ender_pa = 'RUA C, 3', fones_pa = '3232-2222', "
      "loctrab_pa = 'ESCOLA', fontrab_pa = '3232-3333', refer1 = 'VIZINHA ANA', refer2 = '   ', "
      "refcom1 = '  LOJA DO ZE', refban1 = 'BANCO DO SUL AG 0001 CONTA 12345-6', "
      "obs6 = 'PAGA NO DIA 10' where codigo = %2")
                .arg(d(-100)).arg(crediario::cAssessoria));
  s.Executa(QStringLiteral("update clientes set datasscob = %1 where codigo = %2").arg(d(-10)).arg(crediario::cDevolvido));

  auto cliente = [&](int codigo, const QString& nome, const QString& fisjur, const QString& cpf, const QString& cnpj,
                     int diasCobranca) {
    s.Executa(QStringLiteral("insert into clientes (codigo, nome, fisjur, datcad, cpf, cnpj, ender, bairro, cidade, estado, "
                             "cep, lojcad, codasscob, datasscob) values (%1, '%2', '%3', '2020-01-10', %4, %5, "
                             "'RUA %1', 'CENTRO', 'PELOTAS', 'RS', '96000-000', 1, %6, %7)")
                  .arg(codigo).arg(nome, fisjur, cpf, cnpj).arg(agencia).arg(d(diasCobranca)));
  };
  cliente(cCnpj, QStringLiteral("LOJA J LTDA"), QStringLiteral("J"), QStringLiteral("null"),
          QStringLiteral("'12.345.678/0001-90'"), -5);
  cliente(cCpfSemPonto, QStringLiteral("GIL SEM PONTO"), QStringLiteral("F"), QStringLiteral("'11122260200'"),
          QStringLiteral("null"), -5);
  cliente(cCpfRuim, QStringLiteral("HELENA CPF RUIM"), QStringLiteral("F"), QStringLiteral("'123'"), QStringLiteral("null"), -5);
  cliente(cForaPeriodo, QStringLiteral("IVO FORA"), QStringLiteral("F"), QStringLiteral("'111.222.604-00'"),
          QStringLiteral("null"), -400);

  auto venda = [&](int nrseq, int filial, int cli, int qtdpar, int qtdparq, const Currency& valor) {
    s.Executa(QStringLiteral("insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, forpag, valbru, valliq, "
                             "pagcredia, qtdpar, qtdparq) values (%1, %2, 1, %3, '10:00:00', %4, 'ANA', 'Credia', %5, %5, %5, "
                             "%6, %7)")
                  .arg(nrseq).arg(filial).arg(d(-90)).arg(cli).arg(Num(valor)).arg(qtdpar).arg(qtdparq));
  };
  auto parcela = [&](int nrseq, int p, int dias, const Currency& valpre, const Currency& saldop) {
    s.Executa(QStringLiteral("insert into parcvend (nrseq, parcela, datven, valpre, saldop) values (%1, %2, %3, %4, %5)")
                  .arg(nrseq).arg(p).arg(d(dias)).arg(Num(valpre), Num(saldop)));
  };
  venda(vCnpj1, 2, cCnpj, 3, 0, Reais(300000));
  parcela(vCnpj1, 1, -30, Reais(100000), Reais(123456));  // 1.234,56 open (interest added)
  parcela(vCnpj1, 2, 0, Reais(100000), Reais(100000));    // falls due today: not yet overdue
  parcela(vCnpj1, 3, 30, Reais(100000), Reais(100000));
  venda(vCnpj2, 1, cCnpj, 3, 1, Reais(15000));
  s.Executa(QStringLiteral("insert into parcvend (nrseq, parcela, datven, valpre, saldop, datqui) values (%1, 1, %2, 50, 0, %2)")
                .arg(vCnpj2).arg(d(-60)));
  parcela(vCnpj2, 2, -1, Reais(5000), Reais(5000));
  parcela(vCnpj2, 3, 29, Reais(5000), Reais(5000));
  venda(vCpfSemPonto, 1, cCpfSemPonto, 1, 0, Reais(2000));
  parcela(vCpfSemPonto, 1, 10, Reais(2000), Reais(2000));
  venda(vCpfRuim, 1, cCpfRuim, 1, 0, Reais(2500));
  parcela(vCpfRuim, 1, -5, Reais(2500), Reais(2500));
  venda(vForaPeriodo, 1, cForaPeriodo, 1, 0, Reais(2600));
  parcela(vForaPeriodo, 1, -5, Reais(2600), Reais(2600));
}

// Goods for the CSV and web-site exports (codes far above the template's):
//   iPoloP   CAMISA POLO "SLIM" P: three invoiced receipts (the latest, by
//            invoice date, from TECIDOS NORTE) and a sale; stock 3 and -1
//   iPoloM   the same goods, M: no receipt; stock 2 and -2 (nothing in all)
//   iPoloG   the same goods, G: no barcode (stored as 0); stock 4
//   iCalca   "  CALÇA; JEANS <42> & CIA  ": stock 2,5 only in transit (999)
//   iSemDesc goods without a description; stock 7
constexpr int iPoloP = 97011, iPoloM = 97012, iPoloG = 97013, iCalca = 97021, iSemDesc = 97031;

inline void PreencheMercadorias(SqlTeste& s) {
  for (const char* sql : {
           "insert into setest (codigo, descri) values (71, 'ROUPAS')",
           "insert into grest (codigo, descri, setor) values (71, 'CAMISAS \"GOLA\"', 71)",
           "insert into marcas (codigo, descri) values (71, 'MARCA & CIA')",
           "insert into fornec (codigo, nomfan) values (71, 'MALHAS SUL')",
           "insert into fornec (codigo, nomfan) values (72, 'TECIDOS NORTE')",
           "insert into mercad (codmer, descri, grupo, marca, tabtam, refer, unid, codtri, codncm, preven, precus, datcad) "
           "values (97001, 'CAMISA POLO \"SLIM\"', 71, 71, 1, 'CP1', 'PC', 'T', '61051000', 30, 12.5, '2024-01-02')",
           "insert into mercad (codmer, descri, grupo, marca, tabtam, refer, unid, codtri, preven, precus, datcad) "
           "values (97002, '  CALÇA; JEANS <42> & CIA  ', 71, 71, 1, 'CJ1', 'UN', 'T', 159.9, 70, '2024-01-02')",
           "insert into mercad (codmer, descri, grupo, marca, tabtam, refer, unid, codtri, preven, precus, datcad) "
           "values (97003, 'SEM', 71, 71, 1, 'SD1', 'UN', 'T', 10, 5, '2024-01-02')",
           "insert into itens (codite, codmer, tam, comple, codbar) values (97011, 97001, 'P', 'AZUL', 7890000970111)",
           "insert into itens (codite, codmer, tam, comple, codbar) values (97012, 97001, 'M', 'AZUL', 7890000970122)",
           "insert into itens (codite, codmer, tam, comple, codbar) values (97013, 97001, 'G', 'AZUL', null)",
           "insert into itens (codite, codmer, tam, codbar) values (97021, 97002, '42', 7890000970211)",
           "insert into itens (codite, codmer, tam, codbar) values (97031, 97003, 'U', 7890000970311)",
           "insert into movest (codite, filial, qtde, tipmov, data, digita, codfor, nfe_nr, nfe_data, valuni) "
           "values (97011, 1, 2, 1, '2024-01-10', 'ANA', 71, '100', '2024-01-10', 12.5)",
           "insert into movest (codite, filial, qtde, tipmov, data, digita, codfor, nfe_nr, nfe_data, valuni) "
           "values (97011, 1, 2, 1, '2024-03-06', 'ANA', 72, '200', '2024-03-05', 12.5)",
           "insert into movest (codite, filial, qtde, tipmov, data, digita, codfor, nfe_nr, nfe_data, valuni) "
           "values (97011, 1, 1, 1, '2024-02-01', 'ANA', 71, '150', '2024-02-01', 12.5)",
           "insert into movest (codite, filial, qtde, tipmov, data, digita) values (97011, 1, -1, 2, '2024-03-10', 'ANA')",
           "update or insert into qtest (codite, loja, estatu, estconsig, etipen) values (97011, 1, 3, 0, 0)",
           "update or insert into qtest (codite, loja, estatu, estconsig, etipen) values (97011, 2, -1, 0, 0)",
           "update or insert into qtest (codite, loja, estatu, estconsig, etipen) values (97012, 1, 2, 0, 0)",
           "update or insert into qtest (codite, loja, estatu, estconsig, etipen) values (97012, 2, -2, 0, 0)",
           "update or insert into qtest (codite, loja, estatu, estconsig, etipen) values (97013, 1, 4, 0, 0)",
           "update or insert into qtest (codite, loja, estatu, estconsig, etipen) values (97021, 999, 2.5, 0, 0)",
           "update or insert into qtest (codite, loja, estatu, estconsig, etipen) values (97031, 1, 7, 0, 0)",
           // A description emptied after the goods were registered (older rows have them).
           "update mercad set descri = '' where codmer = 97003",
       })
    s.Executa(QString::fromUtf8(sql));
}

// A sale of 200,00 to `cliente`, 20 days before `hoje`, paid with 150,00 of
// store credit (two instalments of 75,00, one 10 days overdue, one due in 20
// days) and 50,00 on a credit card, posted by VENDA as the point of sale
// posts it: the card names the sale's payment form. Returns the sale's key.
inline QString PostaVendaMista(SqlTeste& s, int cliente, const QDate& hoje) {
  const auto dia = [&](int n) { return hoje.addDays(n).toString(QStringLiteral("yyyy-MM-dd")); };
  s.Executa(QStringLiteral("update paremp set estoqneg = 'S'"));
  ChamadaVenda mista;
  mista.Arg("CODCLI", QString::number(cliente)).Arg("DATA", crediario::Sql(hoje.addDays(-20)))
      .Itens({{"1", "1", "200"}}).Arg("VALBRU", "200").Arg("VALLIQ", "200")
      .Arg("PAGCREDIA", "150").Parcelas({{dia(-10), "75"}, {dia(20), "75"}})
      .Arg("PAGCARCRE", "50").Arg("QTDPARCC", "1");
  const QString venda = s.Valor(mista.Sql());
  EXPECT_EQ(s.Valor(QStringLiteral("select forpag from vendas where nrseq = %1").arg(venda)).trimmed(), "CarCre");
  return venda;
}

}  // namespace exportacoes
