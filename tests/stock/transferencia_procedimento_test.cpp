// The transfer procedure: sending puts the goods in transit under a new
// packing-list number, receiving takes them to the destination once, and
// the rows are the ones the receiving form and the reconciliation read.
#include "estoque_fixture.h"
#include "ScriptedDialogs.h"
#include "stock/FerramentasEstoque.h"
#include "stock/PostagensEstoque.h"
#include "stock_reports/UnitRelatConcTransf.h"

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

// A receipt is held to its packing list: never more of an item than the
// list still has in transit (whatever the company's negative-stock letter),
// a short receipt asks first and leaves the rest in transit, shown by the
// reconciliation and received later or written off, and a list with nothing
// left in transit is refused in words.
TEST_F(Transferencia, AReceiptIsHeldToItsPackingList) {
  Sql(QStringLiteral("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA) values (%1, 1, 3, 11, "
                     "'2-1-2024', 'ANA')")
          .arg(itemM));
  Confirma();
  const qint64 n1 = Transfere(1, 0, {{"1001", "2"}, {"1002", "3"}}).toLongLong();
  const qint64 n2 = Transfere(1, 0, {{"1001", "2"}}).toLongLong();
  ASSERT_GT(n2, n1);
  QList<TFaltaRomaneio> perguntadas;
  bool aceita = false;
  const auto recebe = [&](qint64 n, const QList<TLinhaLista>& linhas) {
    perguntadas.clear();
    TTransferencia t;
    t.Modo = TModoTransferencia::Recebimento;
    t.NrRomaneio = n;
    t.Origem = 1;
    t.Destino = 2;
    t.Linhas = linhas;
    t.Data = "07/03/24";
    t.Usuario = "RECEBE";
    return PostaTransferencia(
        a.sql.get(), t, "S", [](int, const QString&, double) { return true; },
        [&](const QList<TFaltaRomaneio>& f) {
          perguntadas = f;
          return aceita;
        });
  };
  const auto conciliacao = [this] {
    Confirma();
    QStringList r;
    ConsultaConcTransf(base.Banco(), QDate(2024, 3, 1), QDate(2024, 3, 31), [&](const TLinhaConcTransf& l) {
      if (l.Status != " E3") return;  // received lists never counted are the report's E1/E2 rows
      const auto q = [](const std::optional<Currency>& c) { return c ? FormatCurr("0.###", *c) : QString("-"); };
      r << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(l.NrRomaneio).arg(l.CodBar, q(l.QtdEnv), q(l.QtdRec),
                                                  q(l.Transito), l.Status);
    });
    return r;
  };

  // Four of A on a list that sent two: list 2's pieces are not taken.
  auto r = recebe(n1, {{"1001", "4"}});
  EXPECT_EQ(r.Situacao, TResultadoTransferencia::AcimaDoEnviado);
  EXPECT_EQ(r.CodBar, "1001");
  EXPECT_EQ(r.Disponivel, 2);
  EXPECT_EQ(Estoque(itemP, 999), "4");

  // B left out: asked item by item; "no" posts nothing, "yes" posts A.
  r = recebe(n1, {{"1001", "2"}});
  EXPECT_EQ(r.Situacao, TResultadoTransferencia::Desistiu);
  ASSERT_EQ(perguntadas.size(), 1);
  EXPECT_EQ(perguntadas[0].Item.CodBar, "1002");
  EXPECT_EQ(perguntadas[0].Fica(), 3);
  EXPECT_EQ(PerguntaFaltasRomaneio(n1, perguntadas).section('\n', 0, 2),
            QStringLiteral("Romaneio %1 recebido com falta:\n\nCód.Barras 1002: enviado 3, recebendo 0, fica em trânsito 3")
                .arg(n1));
  EXPECT_EQ(Estoque(itemP, 2), "<none>");
  aceita = true;
  EXPECT_EQ(recebe(n1, {{"1001", "2"}}).Situacao, TResultadoTransferencia::Postada);
  EXPECT_EQ(Estoque(itemP, 2), "2");
  EXPECT_EQ(Estoque(itemM, 999), "3");
  EXPECT_EQ(conciliacao(), (QStringList{QStringLiteral("%1|1002|3|0|3| E3").arg(n1), QStringLiteral("%1|1001|2|0|2| E3").arg(n2)}));

  // List 2 is whole, and B's pieces can still be received.
  EXPECT_EQ(recebe(n2, {{"1001", "2"}}).Situacao, TResultadoTransferencia::Postada);
  EXPECT_TRUE(perguntadas.isEmpty());
  EXPECT_EQ(recebe(n1, {{"1002", "1"}}).Situacao, TResultadoTransferencia::Postada);
  EXPECT_EQ(recebe(n1, {{"1002", "2"}}).Situacao, TResultadoTransferencia::Postada);
  EXPECT_TRUE(perguntadas.isEmpty()) << "nothing of the list is left";
  EXPECT_EQ(Estoque(itemP, 999), "0");
  EXPECT_EQ(Estoque(itemM, 999), "0");
  EXPECT_EQ(Estoque(itemM, 2), "3");
  // The later receipts' rows are the procedure's: out of 999, into the
  // destination with the list's number, the send's user and date.
  EXPECT_EQ(Linhas(QStringLiteral("select TIPROM, FILIAL, QTDE, NR_ROMANEIO, FILAUX, DIGITA, DATA from MOVEST "
                                  "where CODITE = %1 and TIPROM in (3, 4) order by NRSEQ")
                       .arg(itemM)),
            (QList<QStringList>{{"3", "999", "-1", "<null>", "2", "RECEBE", "2024-03-07"},
                                {"4", "2", "1", QString::number(n1), "1", "ENVIA", "2024-03-05"},
                                {"3", "999", "-2", "<null>", "2", "RECEBE", "2024-03-07"},
                                {"4", "2", "2", QString::number(n1), "1", "ENVIA", "2024-03-05"}}));
  EXPECT_TRUE(conciliacao().isEmpty());
  EXPECT_EQ(recebe(n1, {{"1002", "1"}}).Situacao, TResultadoTransferencia::JaRecebido);

  // What a supervisor writes off leaves transit for good.
  const qint64 n3 = Transfere(1, 0, {{"1001", "1"}}).toLongLong();
  EXPECT_EQ(conciliacao(), QStringList{QStringLiteral("%1|1001|1|0|1| E3").arg(n3)});
  EXPECT_EQ(BaixaTransito(a.sql.get(), n3, itemP, "08/03/24", "CHEFE"), 1);
  EXPECT_EQ(Estoque(itemP, 999), "0");
  EXPECT_TRUE(conciliacao().isEmpty());
  EXPECT_THROW(BaixaTransito(a.sql.get(), n3, itemP, "08/03/24", "CHEFE"), Exception);
  EXPECT_EQ(recebe(n3, {{"1001", "1"}}).Situacao, TResultadoTransferencia::JaRecebido);
  EXPECT_EQ(Estoque(itemP, 2), "4");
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
