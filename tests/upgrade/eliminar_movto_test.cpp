// Old sales removal: the qualifying sales go with their payments,
// instalments and items, receipts stay, the payments' trigger is active
// again whatever happens, and bad input is refused before anything runs.
#include "manutencao_fixture.h"
#include "ProcessoFilho.h"
#include "RelayTcp.h"
#include "jvcl/JvToolEdit.h"
#include "upgrade/UnitEliminarMovto.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QThread>

namespace {

// Removes old sales through TFormEliminarMovto and checks what stays in the database, with five
// seeded sales numbered 901 to 905 covering cash, open credit, credit paid in full, a sale after
// the cutoff and another customer's sale, plus their instalments, a payment, items and receipt 77.
// Abre keeps the form in a QPointer, Executa fills the date and customer and clicks as a user
// would, and Vendas and GatilhoAtivo read back the surviving sales and the state of the
// PAGTVEND_BD0 trigger. Tests queue dialog answers and the supervisor's authorisation before
// Executa, because the click asks and reports inside its handler. One test runs the removal in a
// child process to see the trigger after the station dies mid-deletion.
class EliminarMovto : public Manutencao {
protected:
  void SetUp() override {
    Manutencao::SetUp();
    l.Sql(QStringLiteral(
        "insert into CLIENTES (CODIGO, NOME, PONTOS) values (2, 'CLIENTE DOIS', 0);"
        // 901 cash, 902 open credit, 903 credit paid in full, 904 recent, 905 paid of customer 2
        "insert into VENDAS (NRSEQ, FILIAL, CAIXA, DATA, CODCLI, VALBRU, VALLIQ, PAGDINHEI, QTDPAR, QTDPARQ) "
        "values (901, 1, 1, '2020-03-10', 1, 10, 10, 10, 0, 0);"
        "insert into VENDAS (NRSEQ, FILIAL, CAIXA, DATA, CODCLI, VALBRU, VALLIQ, PAGCREDIA, QTDPAR, QTDPARQ) "
        "values (902, 1, 1, '2020-03-10', 1, 50, 50, 50, 1, 0);"
        "insert into VENDAS (NRSEQ, FILIAL, CAIXA, DATA, CODCLI, VALBRU, VALLIQ, PAGCREDIA, QTDPAR, QTDPARQ) "
        "values (903, 1, 1, '2020-12-31', 1, 50, 50, 50, 1, 1);"
        "insert into VENDAS (NRSEQ, FILIAL, CAIXA, DATA, CODCLI, VALBRU, VALLIQ, PAGDINHEI, QTDPAR, QTDPARQ) "
        "values (904, 1, 1, '2021-01-01', 1, 10, 10, 10, 0, 0);"
        "insert into VENDAS (NRSEQ, FILIAL, CAIXA, DATA, CODCLI, VALBRU, VALLIQ, PAGDINHEI, QTDPAR, QTDPARQ) "
        "values (905, 1, 1, '2020-03-10', 2, 10, 10, 10, 0, 0);"
        "insert into PARCVEND (NRSEQ, PARCELA, DATVEN, VALPRE, SALDOP) values (902, 1, '2020-04-10', 50, 50);"
        "insert into PARCVEND (NRSEQ, PARCELA, DATVEN, VALPRE, SALDOP, DATQUI) values (903, 1, '2021-01-31', 50, 0, '2021-01-20');"
        "insert into PAGTVEND (NRSEQ, PARCELA, SEQPAG, DATPAG, VALPAGP, VALPAGJ, NRSEQREC) values (903, 1, 1, '2021-01-20', 50, 0, 77);"
        "insert into MERCVEND (NRSEQ, ITEM, QTDE, PRELIQ, PRETOT) values (901, 1, 1, 10, 10);"
        "insert into MERCVEND (NRSEQ, ITEM, QTDE, PRELIQ, PRETOT) values (903, 1, 1, 50, 50);"
        "insert into RECPRE (NRSEQ, FORPAG, DATREC, CODCLI, PAGDINHEI) values (77, 'Credia', '2021-01-20', 1, 50)"));
  }
  TFormEliminarMovto* Abre() {
    f = NewForm<TFormEliminarMovto>(Application);
    return f;
  }
  // An empty customer removes sales of every customer up to the date.
  void Executa(const QString& data, const QString& cliente = {}) {
    f->EditDatFim->SetText(data);
    f->EditCodCli->SetText(cliente);
    ClicaBotao(f->BitBtn1);  // as the mouse does: an error reaches the error box
    // Frees any form that released itself during the click, after which f reads null.
    LiberaFormularios();
  }
  // Only the seeded sales, above 900, in number order and comma-joined, e.g. "902,904".
  QString Vendas() { return Linhas(QStringLiteral("select NRSEQ from VENDAS where NRSEQ > 900 order by 1")).join(','); }
  // A null RDB$TRIGGER_INACTIVE counts as active; Valor returns the value as text, hence the
  // comparison with "0".
  bool GatilhoAtivo() {
    return Valor(QStringLiteral("select coalesce(RDB$TRIGGER_INACTIVE, 0) from RDB$TRIGGERS "
                                "where RDB$TRIGGER_NAME = 'PAGTVEND_BD0'")) == QLatin1String("0");
  }
  QPointer<TFormEliminarMovto> f;
};

TEST_F(EliminarMovto, EliminaAsVendasQuitadasComPagamentosEItensEMantemRecebimentos) {
  Abre();
  Autoriza();
  l.a.dialogos.Answer(QStringLiteral("Movimento Eliminado OK!"), IDOK);
  // With 31/12/20 as cutoff, 901 and 905 are cash sales before it and go; 903 is paid in full on
  // the cutoff date itself and goes; 902 still has an open instalment and 904 is dated 2021-01-01,
  // so both stay.
  Executa(QStringLiteral("31/12/20"));

  EXPECT_EQ(Vendas(), "902,904");  // the open credit sale and the later one stay
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from PAGTVEND where NRSEQ in (901, 903, 905)")), "0");
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from PARCVEND where NRSEQ = 903")), "0");
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from MERCVEND where NRSEQ in (901, 903)")), "0");
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from RECPRE where NRSEQ = 77")), "1");
  // The open sale's instalment keeps its full balance of 50.
  EXPECT_EQ(Valor(QStringLiteral("select SALDOP from PARCVEND where NRSEQ = 902")), "50");
  EXPECT_TRUE(GatilhoAtivo());
  EXPECT_EQ(OperacoesLogadas(), QStringList{QStringLiteral("Elimina vendas até 31/12/20!")});
  EXPECT_TRUE(f.isNull());
}

TEST_F(EliminarMovto, VendasEmAbertoSoComParametroECaixaMarcadaESoDoCliente) {
  Abre();
  // Without the parameter set to SIM, the box for open sales is hidden.
  EXPECT_FALSE(f->CheckBox1->isVisibleTo(f));
  delete f.data();

  l.Parametro(QStringLiteral("PERMITIR VENDAS EM ABERTO NA EXCLUSÃO DE MOVIMENTO"), QStringLiteral("SIM"));
  Abre();
  EXPECT_TRUE(f->CheckBox1->isVisibleTo(f));
  EXPECT_FALSE(f->CheckBox1->Checked());
  f->CheckBox1->SetChecked(true);
  Autoriza();
  l.a.dialogos.Answer(QStringLiteral("Movimento Eliminado OK!"), IDOK);
  // The customer code is given with spaces around it and is still read as customer 1; with the box
  // checked, open sale 902 goes too, leaving 904 after the cutoff and 905 of customer 2.
  Executa(QStringLiteral("31/12/20"), QStringLiteral(" 1 "));

  EXPECT_EQ(Vendas(), "904,905");  // customer 2's sale is not touched
  EXPECT_EQ(OperacoesLogadas(), QStringList{QStringLiteral("Elimina vendas até 31/12/20 do cliente 1!")});
}

TEST_F(EliminarMovto, EntradasInvalidasERecusasNaoApagamNada) {
  struct Caso {
    const char* data;
    const char* cliente;
    const char* mensagem;  // shown instead of the question
  };
  for (const Caso& c : {Caso{"31/12/20", "1 or 1=1", "Código de cliente inválido!"},
                        Caso{"", "", "É obrigatório informar a data!"}, Caso{"/  /", "", "É obrigatório informar a data!"}}) {
    SCOPED_TRACE(c.cliente);
    Abre();
    l.a.dialogos.Answer(QString::fromUtf8(c.mensagem), IDOK);
    Executa(QString::fromUtf8(c.data), QString::fromUtf8(c.cliente));
    EXPECT_FALSE(f.isNull());
    delete f.data();
  }
  // Each refusal, of the question or of the supervisor, leaves the window open and deletes
  // nothing.
  for (Recusa r : {Recusa::Pergunta, Recusa::Supervisor}) {
    Abre();
    PreparaRecusa(l.a.dialogos, r);
    Executa(QStringLiteral("31/12/20"));
    EXPECT_FALSE(f.isNull());
    delete f.data();
  }
  EXPECT_EQ(Vendas(), "901,902,903,904,905");
  // Nothing is written to the log when the removal does not run.
  EXPECT_TRUE(l.LinhasLog().isEmpty());
  EXPECT_TRUE(GatilhoAtivo());
}

TEST_F(EliminarMovto, FalhaNaExclusaoMostraAMensagemDoBancoEReativaOGatilho) {
  l.a.Sql({QStringLiteral("create exception E_TESTE_VENDA 'Venda protegida pelo teste'")});
  // Deleting sale 903 raises the exception, after other qualifying sales may already have been
  // deleted.
  l.a.Sql({QStringLiteral("create trigger VENDAS_BD_TESTE for VENDAS before delete as begin "
                          "if (old.NRSEQ = 903) then exception E_TESTE_VENDA; end")});
  Abre();
  Autoriza();
  l.a.dialogos.Answer(IDOK);
  Executa(QStringLiteral("31/12/20"));

  ASSERT_FALSE(l.a.dialogos.Boxes().empty());
  EXPECT_TRUE(l.a.dialogos.Boxes().back().text.contains(QStringLiteral("Venda protegida pelo teste")));
  // All five sales remain, so the deletions before the failure are undone too.
  EXPECT_EQ(Vendas(), "901,902,903,904,905");
  EXPECT_TRUE(GatilhoAtivo());
  EXPECT_FALSE(f.isNull());
  // The window stays open with the date still filled in, so the user can see the error and try
  // again.
  EXPECT_EQ(f->EditDatFim->Text(), QStringLiteral("31/12/20"));
  delete f.data();
}

// A second station removing old sales, killed or cut off while its
// deletion waits on a sale another station holds: the server rolls the
// removal back, and the payments' trigger must still be on (it never goes
// off), so a payment deleted afterwards reopens its instalment.
TEST(EliminarMovtoFilho, EliminaAsVendas) {
  const QString banco = OrdemDoFilho("K7_FILHO_BANCO");
  // Runs only when the parent test starts it with the database named in K7_FILHO_BANCO; otherwise
  // it is skipped.
  if (banco.isEmpty()) GTEST_SKIP() << "só como processo filho";
  TIBDatabase db;
  db.DatabaseName = banco;
  for (const QString& p : TestDatabase::Params()) db.Params()->Add(p);
  db.Open();
  TIBTransaction tr;
  tr.SetDefaultDatabase(&db);
  // Calls the removal directly, with no window and no customer, and is killed or cut off while it
  // waits.
  EliminaVendas(&tr, QDate(2020, 12, 31), std::nullopt, false);
}

TEST_F(EliminarMovto, EstacaoMortaOuDesconectadaNoMeioDaExclusaoNaoDeixaOGatilhoDesligado) {
  for (const bool corta : {false, true}) {
    SCOPED_TRACE(corta ? "conexão cortada" : "programa morto");
    RelayCongelavel relay;
    // Another station holds sale 903: the removal waits on it.
    auto outra = l.a.Banco().Connect();
    // The update leaves this transaction open with sale 903 locked, so the child's DELETE on
    // VENDAS blocks on it.
    ExecutaNaConexao(outra.get(), QStringLiteral("update VENDAS set VALBRU = VALBRU where NRSEQ = 903"));

    QProcessEnvironment ordens;
    ordens.insert(QStringLiteral("K7_FILHO_BANCO"),
                  corta ? QStringLiteral("127.0.0.1/%1:%2").arg(relay.Porta()).arg(l.a.Banco().Path())
                        : l.a.Banco().DatabaseName());
    auto filho = IniciaFilho(QStringLiteral("EliminarMovtoFilho.EliminaAsVendas"), ordens);
    const QString esperando = QStringLiteral(
        "select count(*) from MON$STATEMENTS where MON$STATE = 1 and MON$SQL_TEXT starting with 'DELETE FROM VENDAS'");
    // Polls for up to 600 × 50 ms = 30 s until exactly one DELETE FROM VENDAS is running in the
    // monitoring tables.
    for (int i = 0; i < 600 && Valor(esperando) != QLatin1String("1"); ++i) QThread::msleep(50);
    ASSERT_EQ(Valor(esperando), QLatin1String("1")) << filho->readAll().toStdString();

    if (corta) relay.Encerra();
    else filho->kill();
    filho->waitForFinished(-1);
    // Rolling back releases the lock on 903; the dead child's transaction is rolled back by the
    // server.
    outra->DefaultTransaction->Rollback();
    outra->Close();

    EXPECT_TRUE(GatilhoAtivo());
    EXPECT_EQ(Vendas(), "901,902,903,904,905");
    // Another station deletes the payment of 903: its instalment is open again.
    l.a.Sql({QStringLiteral("delete from PAGTVEND where NRSEQ = 903")});
    EXPECT_EQ(Linhas(QStringLiteral("select SALDOP, coalesce(DATQUI, 'aberta') from PARCVEND where NRSEQ = 903")),
              QStringList{QStringLiteral("50|aberta")});
    EXPECT_EQ(Valor(QStringLiteral("select QTDPARQ from VENDAS where NRSEQ = 903")), QLatin1String("0"));
    // The payment and the paid state are restored so the next pass starts from the seeded data.
    l.a.Sql({QStringLiteral("insert into PAGTVEND (NRSEQ, PARCELA, SEQPAG, DATPAG, VALPAGP, VALPAGJ, NRSEQREC) "
                            "values (903, 1, 1, '2021-01-20', 50, 0, 77)"),
             QStringLiteral("update PARCVEND set SALDOP = 0, DATQUI = '2021-01-20' where NRSEQ = 903"),
             QStringLiteral("update VENDAS set QTDPARQ = 1 where NRSEQ = 903")});
  }
}

// A trigger some earlier program left switched off is reported and switched
// on when the window opens.
TEST_F(EliminarMovto, GatilhoEncontradoDesligadoEAvisadoEReligado) {
  l.a.Sql({QStringLiteral("alter trigger PAGTVEND_BD0 inactive")});
  ASSERT_FALSE(GatilhoAtivo());
  l.a.dialogos.Answer(IDOK);
  Abre();
  EXPECT_TRUE(GatilhoAtivo());
  // Exactly one box, the notice that the trigger was switched on again.
  ASSERT_EQ(l.a.dialogos.Boxes().size(), 1u);
  EXPECT_TRUE(l.a.dialogos.Boxes()[0].text.contains(QStringLiteral("estava desativado e foi reativado")));
  delete f.data();
  Abre();  // nothing more to say
  EXPECT_EQ(l.a.dialogos.Boxes().size(), 1u);
  delete f.data();
}

TEST_F(EliminarMovto, DataInicialTresAnosAntes) {
  FormBib->DataSistema = QStringLiteral("29/02/24");
  Abre();
  // Three years before 29/02/24 falls on a year without 29 February, so the default date is
  // 28/02/21, the last day of that month.
  EXPECT_EQ(f->EditDatFim->Text(), QStringLiteral("28/02/21"));
  delete f.data();
}

}  // namespace
