// The transfer procedure: sending puts the goods in transit under a new
// packing-list number, receiving takes them to the destination once, and
// the rows are the ones the receiving form and the reconciliation read.
#include "estoque_fixture.h"
#include "ScriptedDialogs.h"
#include "stock/FerramentasEstoque.h"

namespace {

class Transferencia : public EstoqueTeste {
protected:
  // "select * from transf_estoque(...)" as the transfer form writes it.
  QString Transfere(int modo, int romaneio, const QList<TLinhaLista>& linhas, const QString& data = "3-5-2024",
                    const QString& usuario = "ENVIA") {
    const TListaCompactada l = ListaItensCompactada(linhas);
    const QString recebe = modo == 1 ? "'N'" : "'S'", envia = modo == 2 ? "'N'" : "'S'";
    TIBSQL q;
    q.SetDatabase(a.conn.get());
    q.SetTransaction(a.tr.get());
    a.tr->StartTransaction();
    q.SQL()->Add(QStringLiteral("select * from transf_estoque(%1,'1','2','',%2,'%3','%4','%5','%6',%7,%8,%9)")
                     .arg(romaneio)
                     .arg(l.Quantidade)
                     .arg(l.CodigosBarras, l.Quantidades, data, usuario, recebe, envia)
                     .arg(modo));
    try {
      q.ExecQuery();
      const QString numero = q.Eof() ? QString() : q.FieldByName("NR_ROMANEIO")->AsString();
      q.Close();
      a.tr->Commit();
      return numero;
    } catch (const EIBError& e) {
      a.tr->Rollback();
      return "erro: " + e.Message;
    }
  }
  Estacao a{db};
};

TEST_F(Transferencia, SendThenReceiveThroughTheTransitBranch) {
  const QString n = Transfere(1, 0, {{"1001", "2"}, {"1002", "1"}, {"1001", "1"}});
  ASSERT_FALSE(n.isEmpty());
  ASSERT_FALSE(n.startsWith("erro")) << n.toStdString();
  EXPECT_EQ(Estoque(itemP, 1), "2");
  EXPECT_EQ(Estoque(itemP, 999), "3");
  EXPECT_EQ(Estoque(itemM, 999), "1");
  EXPECT_EQ(Linhas("select CODITE, FILIAL, FILAUX, QTDE from MOVEST where NR_ROMANEIO = " + n +
                   " and TIPROM = 1 and FILIAL <> 999 order by NRSEQ"),
            (QList<QStringList>{{QString::number(itemP), "1", "2", "-2"},
                                {QString::number(itemM), "1", "2", "-1"},
                                {QString::number(itemP), "1", "2", "-1"}}));

  EXPECT_EQ(Transfere(2, n.toInt(), {{"1001", "3"}, {"1002", "1"}}, "3-7-2024", "RECEBE"), "");
  EXPECT_EQ(Estoque(itemP, 999), "0");
  EXPECT_EQ(Estoque(itemP, 2), "3");
  EXPECT_EQ(Estoque(itemM, 2), "1");
  // The packing list's entry rows: at the destination, from the origin, with the send's user and date.
  EXPECT_EQ(Linhas("select CODITE, FILIAL, FILAUX, QTDE, DIGITA, DATA from MOVEST where NR_ROMANEIO = " + n +
                   " and QTDE > 0 order by NRSEQ"),
            (QList<QStringList>{{QString::number(itemP), "2", "1", "3", "ENVIA", "2024-03-05"},
                                {QString::number(itemM), "2", "1", "1", "ENVIA", "2024-03-05"}}));
  EXPECT_TRUE(Transfere(2, n.toInt(), {{"1001", "1"}}).contains("já recebido"));
  EXPECT_EQ(Estoque(itemP, 2), "3");
}

TEST_F(Transferencia, SendAndReceiveAtOnceAndRefusals) {
  const QString n = Transfere(3, 0, {{"1001", "1,5"}});
  EXPECT_EQ(Estoque(itemP, 1), "3.5");
  EXPECT_EQ(Estoque(itemP, 999), "0");
  EXPECT_EQ(Estoque(itemP, 2), "1.5");
  EXPECT_EQ(Valor("select count(*) from MOVEST where NR_ROMANEIO = " + n), "2");

  const int antes = Movimentos();
  EXPECT_TRUE(Transfere(1, 0, {{"", ""}}).contains("Nenhum item a transferir!"));
  EXPECT_TRUE(Transfere(1, 0, {{"1001", "1"}, {"555", "1"}}).contains("555"));
  EXPECT_TRUE(Transfere(2, 424242, {{"1001", "1"}}).contains("Romaneio de Envio Não Encontrado!"));
  EXPECT_EQ(Movimentos(), antes);
}

// An item goes on a packed list only under a barcode that names it alone:
// one without a barcode gets a new one (kept on a second call), a barcode
// shared by two items is refused, and the new barcode travels in the list.
TEST_F(Transferencia, AnItemWithoutBarcodeGetsOneOfItsOwnBeforeGoingOnAList) {
  const int semCodigo = NovoItem("ROSA", "G", 0);
  // A repeated barcode left by data older than the items' barcode check.
  Ddl("alter trigger ITENS_BI inactive");
  const int repetido = NovoItem("ROSA", "M", CbM);
  Confirma();
  Ddl("alter trigger ITENS_BI active");
  Sql(QStringLiteral("update ITENS set CODBAR = null where CODITE = %1").arg(NovoItem("ROSA", "P", 0)));
  Confirma();
  ScriptedDialogs dialogos;
  dialogos.Answer(IDOK);
  const auto novo = CodigoBarrasParaLista(a.sql.get(), semCodigo);
  ASSERT_TRUE(novo.has_value());
  EXPECT_GT(*novo, 0);
  EXPECT_EQ(dialogos.Texts(), QStringList{QStringLiteral("Item sem código de barras: recebeu o código %1.").arg(*novo)});
  EXPECT_EQ(Valor(QStringLiteral("select CODBAR from ITENS where CODITE = %1").arg(semCodigo)), QString::number(*novo));
  EXPECT_EQ(CodigoBarrasParaLista(a.sql.get(), semCodigo), novo) << "kept, and no second message";
  EXPECT_EQ(CodigoBarrasParaLista(a.sql.get(), itemP), CbP);

  dialogos.Answer(IDOK).Answer(IDOK);
  EXPECT_FALSE(CodigoBarrasParaLista(a.sql.get(), repetido).has_value());
  EXPECT_FALSE(CodigoBarrasParaLista(a.sql.get(), itemM).has_value());
  EXPECT_TRUE(dialogos.Texts().last().startsWith(QStringLiteral("Código de barras 1002 pertence a mais de um item!")));
  EXPECT_EQ(dialogos.Boxes().back().flags & 0xFF, 48);

  const QString n = Transfere(3, 0, {{QString::number(*novo), "1"}});
  EXPECT_EQ(Estoque(semCodigo, 2), "1");
  EXPECT_EQ(Valor("select CODITE from MOVEST where TIPROM = 4 and NR_ROMANEIO = " + n), QString::number(semCodigo));
}

// The batch entry's procedure reads the same packed list: a line naming no
// item (barcode 0 is every item without a barcode) or the transit branch
// stops it whole.
TEST_F(Transferencia, BatchEntryRefusesBarcodeZeroAndTheTransitBranch) {
  Sql("insert into ITENS (CODMER, COMPLE, TAM, CODBAR) values (" + QString::number(codmer) + ", 'ROSA', 'G', 0)");
  Confirma();
  const auto lote = [this](const QString& filial, const QList<TLinhaLista>& linhas) {
    const TListaCompactada l = ListaItensCompactada(linhas);
    return base.Erro(QStringLiteral("execute procedure entrada_lote_estoque(%1,19,'LOTE',%2,'%3','%4','3-5-2024','BIA')")
                         .arg(filial)
                         .arg(l.Quantidade)
                         .arg(l.CodigosBarras, l.Quantidades));
  };
  EXPECT_TRUE(lote("2", {{"1001", "1"}, {"0", "1"}}).contains("cadastrado: 0"));
  EXPECT_TRUE(lote("999", {{"1001", "1"}}).contains("Filial 999"));
  EXPECT_EQ(lote("2", {{"1001", "1"}, {"", ""}}), "");
  Confirma();
  EXPECT_EQ(Estoque(itemP, 2), "1");
}

}  // namespace
