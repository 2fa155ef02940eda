// The administrator's other maintenance operations, each run whole in its
// own transaction: goods without stock deleted, one branch's credit written
// off, the average cost reset, the consignment balances recomputed; and what
// each refuses before anything runs.
#include "manutencao_fixture.h"
#include "BancoDb.h"
#include "jvcl/JvToolEdit.h"
#include "upgrade/UnitAtualizaConsig.h"
#include "upgrade/UnitAtualizarCustoMedio.h"
#include "upgrade/UnitBaixarCrediario.h"
#include "upgrade/UnitExclusaoMercadorias.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

namespace {

// Adds a way to set rows up through a bancodb session with its goods helpers, committing them
// before the window under test opens so that Linhas, which reads committed work only, sees them
// too.
class Operacoes : public Manutencao {
protected:
  // Statements committed through a session with the goods helpers.
  template <class F>
  void Prepara(F corpo) {
    // Each call opens its own connection to the test's database.
    bancodb::Sessao s(l.a.Banco().Connect());
    corpo(s);
    // The commit comes only after corpo returns, so a body that throws commits nothing.
    s.Transacao()->Commit();
  }
};

// Of four goods only semEstoque meets every condition: no stock, received by the end date, brand
// 1; each of the others fails exactly one of them.
TEST_F(Operacoes, ExclusaoGeralApagaMercadoriasSemEstoqueAteAData) {
  int semEstoque = 0, comEstoque = 0, recente = 0, outraMarca = 0, itemSemEstoque = 0;
  Prepara([&](bancodb::Sessao& s) {
    s.Executa(QStringLiteral("insert into MARCAS (CODIGO, DESCRI) values (2, 'MARCA DOIS')"));
    semEstoque = s.NovaMercadoria(QStringLiteral("R1"));
    comEstoque = s.NovaMercadoria(QStringLiteral("R2"));
    recente = s.NovaMercadoria(QStringLiteral("R3"));
    // The 2 is the brand inserted just above, while the form is given brand 1.
    outraMarca = s.NovaMercadoria(QStringLiteral("R4"), 2);
    itemSemEstoque = s.NovoItem(semEstoque, QStringLiteral("P"), 0);
    s.Movimenta(itemSemEstoque, 1, 5, 11);
    s.Movimenta(itemSemEstoque, 1, -5, 19);  // received and gone: no stock left, two movements
    // Two units in and none out, so comEstoque keeps stock; recente and outraMarca get no item at
    // all.
    s.Movimenta(s.NovoItem(comEstoque, QStringLiteral("P"), 0), 1, 2, 11);
    // Every good is first dated inside the range, then recente alone is moved past 31/12/20.
    s.Executa(QStringLiteral("update MERCAD set ULTREC = '2020-06-01'"));
    s.Executa(QStringLiteral("update MERCAD set ULTREC = '2021-06-01' where CODMER = %1").arg(recente));
  });
  auto* f = NewForm<TFormExclusaoMercadorias>(Application);
  // The QPointer lets the test see whether the window was destroyed after a successful run.
  QPointer<TFormExclusaoMercadorias> vivo(f);
  f->EditDatFim->SetText(QStringLiteral("31/12/20"));
  f->EditMarca->SetText(QStringLiteral("1"));
  // Dialog answers are scripted before the click that raises them.
  Autoriza();
  l.a.dialogos.Answer(QStringLiteral("Mercadorias Eliminadas OK!"), IDOK);
  ClicaBotao(f->BitBtn1);
  LiberaFormularios();

  const QString restantes = Linhas(QStringLiteral("select CODMER from MERCAD where CODMER in (%1, %2, %3, %4) order by 1")
                                       .arg(semEstoque).arg(comEstoque).arg(recente).arg(outraMarca))
                                .join(',');
  // Worked through: semEstoque is the only code missing, so the three others remain in ascending
  // order.
  EXPECT_EQ(restantes, QStringLiteral("%1,%2,%3").arg(comEstoque).arg(recente).arg(outraMarca));
  // The deleted good's item takes its two movements with it.
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVEST where CODITE = %1").arg(itemSemEstoque)), "0");
  // The logged text carries the end date as typed in the form.
  EXPECT_EQ(OperacoesLogadas(), QStringList{QStringLiteral("Elimina mercadorias recebidas até 31/12/20!")});
  EXPECT_TRUE(vivo.isNull());
}

// Sale 801 is in branch 1 with one open installment, sale 802 in branch 2 with two; only 802 must
// be written off.
TEST_F(Operacoes, BaixaDoCrediarioSoDaFilialInformadaComoNumero) {
  l.Sql(QStringLiteral(
      "insert into FILIAIS (CODIGO, NOMFAN) values (2, 'LOJA 2');"
      "insert into VENDAS (NRSEQ, FILIAL, CAIXA, DATA, CODCLI, VALBRU, VALLIQ, PAGCREDIA, QTDPAR, QTDPARQ) "
      "values (801, 1, 1, current_date, 1, 50, 50, 50, 1, 0);"
      "insert into VENDAS (NRSEQ, FILIAL, CAIXA, DATA, CODCLI, VALBRU, VALLIQ, PAGCREDIA, QTDPAR, QTDPARQ) "
      "values (802, 2, 1, current_date, 1, 100, 100, 100, 2, 0);"
      "insert into PARCVEND (NRSEQ, PARCELA, DATVEN, VALPRE, SALDOP) values (801, 1, current_date + 30, 50, 50);"
      "insert into PARCVEND (NRSEQ, PARCELA, DATVEN, VALPRE, SALDOP) values (802, 1, current_date + 30, 50, 50);"
      "insert into PARCVEND (NRSEQ, PARCELA, DATVEN, VALPRE, SALDOP) values (802, 2, current_date + 60, 50, 50)"));
  QPointer<TFormBaixarCrediario> f = NewForm<TFormBaixarCrediario>(Application);
  // The branch field starts blank, so the first click needs no clearing.
  EXPECT_TRUE(f->EditFilialVenda->Text().isEmpty());
  // Refused before the question: blank, not a number.
  l.a.dialogos.Answer(QStringLiteral("É obrigatório informar a filial!"), IDOK);
  // Both refusal messages are queued before the two clicks, the blank one answering the first and
  // the non-number the second.
  l.a.dialogos.Answer(QStringLiteral("Filial inválida!"), IDOK);
  f->EditFilialVenda->SetText(QStringLiteral("   "));
  ClicaBotao(f->BitBtn1);
  f->EditFilialVenda->SetText(QStringLiteral("2) or (1=1"));
  ClicaBotao(f->BitBtn1);
  // Neither refusal wrote any payment.
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from PAGTVEND")), "0");

  // Surrounding spaces are accepted; the branch read is 2.
  f->EditFilialVenda->SetText(QStringLiteral(" 2 "));
  Autoriza();
  l.a.dialogos.Answer(QStringLiteral("Rotina Concluída OK!"), IDOK);
  ClicaBotao(f->BitBtn1);
  LiberaFormularios();

  // Linhas renders the boolean column as False or True; 801 keeps its balance of 50 and no
  // settlement date.
  EXPECT_EQ(Linhas(QStringLiteral("select NRSEQ, SALDOP, DATQUI is not null from PARCVEND order by NRSEQ, PARCELA")),
            (QStringList{"801|50|False", "802|0|True", "802|0|True"}));
  // One payment row is written for each of 802's two installments.
  EXPECT_EQ(Linhas(QStringLiteral("select NRSEQ, VALPAGP from PAGTVEND order by NRSEQ, PARCELA")),
            (QStringList{"802|0", "802|0"}));
  EXPECT_EQ(OperacoesLogadas(), QStringList{QStringLiteral("Efetuar baixa automática do crediário da loja 2!")});
  EXPECT_TRUE(f.isNull());
}

// comCusto is created with a cost price of 10 and semCusto has its cost price nulled, so the reset
// must give 10 and 0.
TEST_F(Operacoes, CustoMedioVoltaAoPrecoDeCustoERecusasNaoMudamNada) {
  int comCusto = 0, semCusto = 0;
  Prepara([&](bancodb::Sessao& s) {
    comCusto = s.NovaMercadoria(QStringLiteral("C1"), 1, QStringLiteral("N"), 10);
    semCusto = s.NovaMercadoria(QStringLiteral("C2"));
    // Both start at 7 so that any change by a refusal would show.
    s.Executa(QStringLiteral("update MERCAD set CUSMED = 7"));
    s.Executa(QStringLiteral("update MERCAD set PRECUS = null where CODMER = %1").arg(semCusto));
  });
  const QString sql = QStringLiteral("select CUSMED from MERCAD where CODMER in (%1, %2) order by CODMER").arg(comCusto).arg(semCusto);
  // Each refusal runs on a new window; the window survives it and is deleted by hand.
  for (Recusa r : {Recusa::Pergunta, Recusa::Supervisor}) {
    QPointer<TFormAtualizarCustoMedio> f = NewForm<TFormAtualizarCustoMedio>(Application);
    PreparaRecusa(l.a.dialogos, r);
    ClicaBotao(f->BitBtn1);
    EXPECT_FALSE(f.isNull());
    delete f.data();
  }
  EXPECT_EQ(Linhas(sql), (QStringList{"7", "7"}));
  // Refused runs log no signature.
  EXPECT_TRUE(l.LinhasLog().isEmpty());
  // The supervisor form is not even shown when the question is refused.
  EXPECT_EQ(l.a.dialogos.ModalForms(), QStringList{QStringLiteral("TFormValidaSupervisor")});

  QPointer<TFormAtualizarCustoMedio> f = NewForm<TFormAtualizarCustoMedio>(Application);
  Autoriza();
  l.a.dialogos.Answer(QStringLiteral("Custo Médio Atualizado OK!"), IDOK);
  ClicaBotao(f->BitBtn1);
  LiberaFormularios();
  // Worked through: 7 becomes 10 for comCusto and 0 for the good with no cost price.
  EXPECT_EQ(Linhas(sql), (QStringList{"10", "0"}));
  EXPECT_EQ(OperacoesLogadas(), QStringList{QStringLiteral("Atualizar Custo Médio de Todas Mercadorias!")});
}

TEST_F(Operacoes, SaldosDeConsignacaoRecalculadosEFalhaDeixaOBotaoPronto) {
  int item = 0;
  Prepara([&](bancodb::Sessao& s) {
    // Rows 1 and 2 are situation 1 with quantities 2 and 1; the row of 5 is situation 2 and must
    // not count.
    item = s.NovoItem(s.NovaMercadoria(QStringLiteral("K1")), QStringLiteral("M"), 0);
    s.Executa(QStringLiteral("insert into CONSIG (TIPO, CODCLI, CODITE, QTDE, FILRET, SITUAC) values (null, 1, %1, 2, 1, 1)").arg(item));
    s.Executa(QStringLiteral("insert into CONSIG (TIPO, CODCLI, CODITE, QTDE, FILRET, SITUAC) values (null, 1, %1, 1, 1, 1)").arg(item));
    s.Executa(QStringLiteral("insert into CONSIG (TIPO, CODCLI, CODITE, QTDE, FILRET, SITUAC) values (null, 1, %1, 5, 1, 2)").arg(item));
  });
  // A balance of 99 is refused by the database.
  l.a.Sql({QStringLiteral("create exception E_TESTE_CONSIG 'Saldo travado pelo teste'")});
  // The trigger lets the test make one recalculation fail on demand.
  l.a.Sql({QStringLiteral("create trigger QTEST_BU_TESTE for QTEST before update as begin "
                          "if (new.ESTCONSIG = 99) then exception E_TESTE_CONSIG; end")});
  QPointer<TFormAtualizaConsig> f = NewForm<TFormAtualizaConsig>(Application);
  l.a.dialogos.Answer(QStringLiteral("Confirma Execução?"), IDNO);
  ClicaBotao(f->BitBtn1);
  // Answered No, QTEST gets no balance; coalesce turns the absent rows into 0.
  EXPECT_EQ(Valor(QStringLiteral("select coalesce(sum(ESTCONSIG), 0) from QTEST where CODITE = %1").arg(item)), "0");

  l.a.dialogos.Answer(QStringLiteral("Confirma Execução?"), IDYES);
  l.a.dialogos.Answer(QStringLiteral("Processo Concluído OK!"), IDOK);
  ClicaBotao(f->BitBtn1);
  // Worked through: 2 + 1 = 3 for branch 1, the situation 2 row left out.
  EXPECT_EQ(Valor(QStringLiteral("select ESTCONSIG from QTEST where CODITE = %1 and LOJA = 1").arg(item)), "3");
  // This operation asks no supervisor, so nothing is logged.
  EXPECT_TRUE(l.LinhasLog().isEmpty());

  // A failure shows the database's message, changes nothing, and the window
  // is ready for another try.
  l.a.Sql({QStringLiteral("insert into CONSIG (TIPO, CODCLI, CODITE, QTDE, FILRET, SITUAC) values (null, 1, %1, 96, 1, 1)").arg(item)});
  l.a.dialogos.Answer(QStringLiteral("Confirma Execução?"), IDYES);
  // Answers the next box whatever its text, since that text comes from the database's error.
  l.a.dialogos.Answer(IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_TRUE(l.a.dialogos.Boxes().back().text.contains(QStringLiteral("Saldo travado pelo teste")))
      << l.a.dialogos.Texts().join(QStringLiteral(" / ")).toStdString();
  // The failed run left the earlier balance of 3 untouched.
  EXPECT_EQ(Valor(QStringLiteral("select ESTCONSIG from QTEST where CODITE = %1 and LOJA = 1").arg(item)), "3");
  // After the failure the button is enabled again and the cursor is back to default.
  EXPECT_TRUE(f->BitBtn1->Enabled());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_FALSE(f.isNull());
  // A failure does not free the window, so the test deletes it.
  delete f.data();
}

}  // namespace
