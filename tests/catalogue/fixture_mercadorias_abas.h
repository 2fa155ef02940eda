#pragma once
// One goods with its stock, movements, consignments, invoices and cost
// histories, and the goods register opened on it.
//
// Goods 500 "CAMISETA BASICA" (brand 12, whose name has 25 characters; group
// 100, label model 2; size table 50: P, M, G), items by complement and size:
//   5001 AZUL/P   branch 1: 5 on hand, 2 of them on consignment
//   5002 AZUL/M   branch 1: -2
//   5003 AZUL/G   branch 2: 4; limits only in branch 3 (1 to 5)
//   5004 BRANCA/P branch 1: 0
//   5005 BRANCA/XG (no such size in the table) branch 2: 3
// Goods 501 has no items and no history. Branches 1, 2 and 3.
// Item 5001 moved: a sale to customer 120 noted EXTRA and a transfer in
// branch 1, a receipt of invoice 123 of supplier 9 in branch 2; it has two
// consignments (and one row of another kind). Invoice 124 brought item 5002
// later. Two rows in each cost history.
#include "login_fixture.h"
#include "catalogue/UnitMercadorias.h"
#include "ibx/IBX.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QFile>
#include <QPointer>

class TesteAbasMercadorias : public ::testing::Test {
protected:
  void SetUp() override {
    l.Sql(QString::fromUtf8(
        "insert into FILIAIS (CODIGO, NOMFAN) values (2, 'LOJA 2');"
        "insert into FILIAIS (CODIGO, NOMFAN) values (3, 'LOJA 3');"
        "insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03) values (50, 'PMG', 'P', 'M', 'G');"
        "insert into GREST (CODIGO, DESCRI, TIPETI) values (100, 'CAMISETAS', 2);"
        "insert into MARCAS (CODIGO, DESCRI) values (12, 'MARCA COM VINTE E CINCO L');"
        "insert into MERCAD (CODMER, DESCRI, GRUPO, MARCA, REFER, TABTAM, UNID, CODTRI, PRECUS, PREVEN, CUSMED, DATCUSMED) "
        "values (500, 'CAMISETA BASICA', 100, 12, 'R10', 50, 'UN', 'T', 30, 59.9, 31.5, '2024-03-01');"
        "insert into MERCAD (CODMER, DESCRI, GRUPO, MARCA, REFER, TABTAM, UNID, CODTRI, PRECUS, PREVEN) "
        "values (501, 'CAMISETA SEM ITENS', 100, 12, 'R11', 50, 'UN', 'T', 10, 20);"
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (5001, 500, 'AZUL', 'P', 7890000050011);"
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (5002, 500, 'AZUL', 'M', 7890000050028);"
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (5003, 500, 'AZUL', 'G', 7890000050035);"
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (5004, 500, 'BRANCA', 'P', 7890000050042);"
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (5005, 500, 'BRANCA', 'XG', 7890000050059);"
        "insert into CLIENTES (CODIGO, NOME) values (120, 'MARIA <SILVA>');"
        "insert into FORNEC (CODIGO, NOMFAN, RAZSOC) values (9, 'MALHAS SUL', 'MALHAS DO SUL LTDA');"
        "insert into VENDAS (NRSEQ, FILIAL, CAIXA, DATA, CODCLI) values (900, 1, 1, '2024-03-05', 120);"
        "insert into MOVEST (NRSEQ, CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, NRDSL1) "
        "values (1001, 5001, 1, -1, 20, 'EXTRA', '2024-03-05', 'ANA', 900);"
        "insert into MOVEST (NRSEQ, CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, NR_ROMANEIO) "
        "values (1002, 5001, 1, -2, 30, '', '2024-03-06', 'ANA', 77);"
        "insert into MOVEST (NRSEQ, CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, CODFOR, NFE_NR, NFE_FILIAL, NFE_DATA) "
        "values (1003, 5001, 2, 10, 11, 'NF 123', '2024-03-01', 'BIA', 9, '123', 2, '2024-03-01');"
        "insert into MOVEST (NRSEQ, CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, CODFOR, NFE_NR, NFE_FILIAL, NFE_DATA) "
        "values (1004, 5002, 2, 6, 11, 'NF 123', '2024-03-01', 'BIA', 9, '123', 2, '2024-03-01');"
        "insert into MOVEST (NRSEQ, CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, CODFOR, NFE_NR, NFE_FILIAL, NFE_DATA) "
        "values (1005, 5002, 1, 2, 11, '', '2024-03-04', 'BIA', 9, '124', 1, '2024-03-04');"
        "delete from QTEST where CODITE between 5001 and 5005;"
        "insert into QTEST (CODITE, LOJA, ESTATU, ESTCONSIG) values (5001, 1, 5, 2);"
        "insert into QTEST (CODITE, LOJA, ESTATU, ESTCONSIG) values (5002, 1, -2, 0);"
        "insert into QTEST (CODITE, LOJA, ESTATU, ESTCONSIG) values (5003, 2, 4, 0);"
        "insert into QTEST (CODITE, LOJA, ESTATU, ESTCONSIG) values (5004, 1, 0, 0);"
        "insert into QTEST (CODITE, LOJA, ESTATU, ESTCONSIG) values (5005, 2, 3, 0);"
        "insert into ESTMIN (CODITE, LOJA, ESTMIN, ESTMAX) values (5003, 3, 1, 5);"
        "insert into CONSIG (NRSEQ, TIPO, CODCLI, CODITE, QTDE, VENDED, DATRET, FILRET, SITUAC) "
        "values (801, 'C', 120, 5001, 2, 'ANA', '2024-03-02', 1, 1);"
        "insert into CONSIG (NRSEQ, TIPO, CODCLI, CODITE, QTDE, VENDED, DATRET, FILRET, SITUAC, DATDEV) "
        "values (802, 'C', 121, 5001, 1.5, 'BIA', '2024-03-04', 2, 3, '2024-03-06');"
        "insert into CONSIG (NRSEQ, TIPO, CODCLI, CODITE, QTDE, VENDED, DATRET, FILRET, SITUAC) "
        "values (803, 'D', 120, 5001, 9, 'ANA', '2024-03-03', 1, 1);"
        "insert into HISPRECUS (NRSEQ, CODMER, DATA, DIGITA, PRECUS) values (1, 500, '2024-02-01', 'ANA', 28);"
        "insert into HISPRECUS (NRSEQ, CODMER, DATA, DIGITA, PRECUS) values (2, 500, '2024-03-01', 'BIA', 30);"
        "insert into HISCUSMED (NRSEQ, CODMER, DATENT, DIGITA, PRECUSENT, QTDENT, CUSMEDANT, QTDANT, NOVCUSMED, NOVQTD) "
        "values (1, 500, '2024-02-01', 'ANA', 28, 10, 0, 0, 28, 10);"
        "insert into HISCUSMED (NRSEQ, CODMER, DATENT, DIGITA, PRECUSENT, QTDENT, CUSMEDANT, QTDANT, NOVCUSMED, NOVQTD) "
        "values (2, 500, '2024-03-01', 'BIA', 1035, 10.5, 28, 10, 1234.5, 20.5)"));
    l.RecarregaParametros();
    FormBib->ComandoVisualHtml = QStringLiteral("B");
  }
  void TearDown() override {
    delete m.data();
    LiberaFormularios();
  }

  // The register, listing the goods of a search by internal code (the item
  // positioned) or by reference.
  TFormMercadorias* Abre() {
    m = NewForm<TFormMercadorias>(Application);
    return m;
  }
  void ProcuraItem(const QString& codite) {
    Redigita(m->EditCodItePesq, codite);
    ClicaBotao(m->BitBtnPesquisa);
    Redigita(m->EditCodItePesq, QString());
  }
  void ProcuraReferencia(const QString& refer) {
    Redigita(m->EditReferPesq, refer);
    ClicaBotao(m->BitBtnPesquisa);
    Redigita(m->EditReferPesq, QString());
  }
  // A tab chosen by the user.
  void Aba(int indice) { ClicaAba(m->PageControl1, m->PageControl1->tabText(indice)); }

  // Committed rows, columns joined by '|', texts trimmed.
  QStringList Linhas(const QString& sql) {
    QStringList r;
    auto conn = l.a.Banco().Connect();
    TIBSQL q;
    q.SetDatabase(conn.get());
    q.SetTransaction(conn->DefaultTransaction);
    q.SQL()->Add(sql);
    q.ExecQuery();
    for (; !q.Eof(); q.Next()) {
      QStringList c;
      for (int i = 0; i < q.FieldCount(); ++i) c << q.Fields(i)->AsString().trimmed();
      r << c.join(QLatin1Char('|'));
    }
    return r;
  }
  // The rows of an open dataset, the given fields joined by '|'.
  static QStringList Grade(TDataSet* ds, const QStringList& campos) {
    QStringList r;
    if (!ds->Active()) return r;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      QStringList c;
      for (const QString& campo : campos) c << ds->FieldByName(campo)->AsString().trimmed();
      r << c.join(QLatin1Char('|'));
    }
    ds->First();
    return r;
  }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
  QPointer<TFormMercadorias> m;
};
