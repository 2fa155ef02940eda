// Batch entry: the lines built from scans and searches, the one posting of
// the whole list through ENTRADA_LOTE_ESTOQUE, and what is refused before it
// (the transit branch, an empty list, a 51st line) or by it (lines kept).
#include "estoque_fixture.h"
#include "formularios_fixture.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/MenuFormularios.h"
#include "stock/UnitBalancoLote.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

namespace {

using PostagemLote = EstoqueTeste;

TEST_F(PostagemLote, FiftyLinesEnterInOneCall) {
  Estacao a{db};
  TEntradaLote lote;
  lote.Filial = 2;
  lote.Histor = "BALANCO";
  // Day/month/two-digit year, stored as 2024-03-05.
  lote.Data = "05/03/24";
  lote.Usuario = "BIA";
  const QString codigos[] = {QString::number(CbP), QString::number(CbM), QString::number(CbVerde)};
  for (int i = 0; i < 50; ++i) lote.Linhas.append({codigos[i % 3], i == 0 ? "1,257" : "1"});
  const int antes = Movimentos();
  PostaEntradaLote(a.sql.get(), lote);
  EXPECT_EQ(Movimentos() - antes, 50);
  // Every row carries the header: type 19, DESCRI from Histor, DIGITA from Usuario and the date.
  EXPECT_EQ(Linhas("select count(*), sum(QTDE), min(TIPMOV), max(TIPMOV), min(DESCRI), min(DIGITA), min(DATA) "
                   "from MOVEST where FILIAL = 2"),
            (QList<QStringList>{{"50", "50.257", "19", "19", "BALANCO", "BIA", "2024-03-05"}}));
  EXPECT_EQ(Estoque(itemP, 2), "17.257") << "the first line keeps its three decimals";
  EXPECT_EQ(Estoque(itemM, 2), "17");
  EXPECT_EQ(Estoque(itemVerde, 2), "16");
}

TEST_F(PostagemLote, RefusedListsPostNothing) {
  Estacao a{db};
  // Each case must throw, leave a.tr outside a transaction and post nothing. The third shows that
  // a good line is not kept once a later barcode is unknown, and the message names 555.
  const struct {
    const char* caso;
    int filial;
    QList<TLinhaLista> linhas;
    const char* mensagem;
  } casos[] = {
      {"empty list", 2, {}, "Nenhum item lançado!"},
      {"transit branch", 999, {{"1001", "1"}}, "Filial 999 é reservada para o sistema"},
      {"unknown barcode after a good line", 2, {{"1001", "1"}, {"555", "1"}}, "555"},
  };
  const int antes = Movimentos();
  for (const auto& c : casos) {
    TEntradaLote lote;
    lote.Filial = c.filial;
    lote.Linhas = c.linhas;
    lote.Data = "05/03/24";
    lote.Usuario = "BIA";
    try {
      PostaEntradaLote(a.sql.get(), lote);
      // Reached only when PostaEntradaLote returned without throwing.
      ADD_FAILURE() << c.caso;
    } catch (const Exception& e) {
      EXPECT_TRUE(e.Message.contains(QString::fromUtf8(c.mensagem))) << c.caso << ": " << e.Message.toStdString();
    }
    EXPECT_FALSE(a.tr->InTransaction()) << c.caso;
  }
  // Checked after all cases, so no refused list left a row behind.
  EXPECT_EQ(Movimentos(), antes);
}

class Lote : public FormularioEstoque {
protected:
  // A scan types the barcode and clicks BitBtn1. With CheckBox1 checked that adds the line;
  // otherwise the line still waits for Confirmar Lançamento.
  void Escaneia(TFormBalancoLote* f, const QString& codigo) {
    Redigita(f->EditCodBar, codigo);
    ClicaBotao(f->BitBtn1);
  }
  // One string per line for rows 1 to Linhas(): number, barcode and quantity from StringGrid1,
  // then complement and size from StringGrid2, joined by '|'.
  QStringList Grade(TFormBalancoLote* f) {
    QStringList r;
    for (int i = 1; i <= f->Linhas(); ++i)
      r << QStringList{f->StringGrid1->Cells(0, i), f->StringGrid1->Cells(1, i), f->StringGrid1->Cells(2, i),
                       f->StringGrid2->Cells(1, i), f->StringGrid2->Cells(2, i)}
               .join(QLatin1Char('|'));
    return r;
  }
};

// Typed and clicked as a person does.
TEST_F(Lote, ScansAndSearchesBecomeLinesPostedAsOneBatch) {
  QPointer<TFormBalancoLote> f = Abre<TFormBalancoLote>();
  // Opening defaults: branch 1, type 19, no automatic confirmation, the barcode edit focused and
  // no lines.
  EXPECT_EQ(f->EditFilEnt->Text(), "1");
  EXPECT_EQ(f->ComboTipMov->Text(), "19-Outras Entradas");
  EXPECT_FALSE(f->CheckBox1->Checked());
  EXPECT_TRUE(f->EditCodBar->Focused());
  EXPECT_EQ(f->Linhas(), 0);

  Redigita(f->EditFilEnt, "2");
  Redigita(f->EditHistor, "BALANCO");
  // Automatic confirmation on, so each of the three Enter presses on 1001 adds a line of quantity
  // 1.
  ClicaBotao(f->CheckBox1);
  EXPECT_TRUE(f->CheckBox1->Checked());
  for (int i = 0; i < 3; ++i) {
    Redigita(f->EditCodBar, "1001");
    PressKey(VK_RETURN);
  }
  EXPECT_EQ(f->EditPrecoVenda->Text(), "25,00");
  // Without automatic confirmation a scan waits for "Confirmar Lançamento".
  ClicaBotao(f->CheckBox1);
  Redigita(f->EditCodBar, "7891234567895");
  PressKey(VK_RETURN);
  // The scan moved focus to Confirmar Lançamento, which waits for a quantity.
  EXPECT_TRUE(f->BitBtnConfirmaSaida->Focused());
  Redigita(f->EditQtde, "2,5");
  ClicaBotao(f->BitBtnConfirmaSaida);
  EXPECT_EQ(Grade(f), (QStringList{"1|1001|1|AZUL|P", "2|1001|1|AZUL|P", "3|1001|1|AZUL|P", "4|1003|2,5|VERDE|P"}));
  // The total is the sum of the quantities: 1 + 1 + 1 + 2.5 = 5.5.
  EXPECT_EQ(f->LabelTotal->Text(), "5,5 Peças");
  EXPECT_TRUE(f->EditCodBar->Focused());

  // A brand typed key by key over the one the scan showed (no brand 4 on the
  // way to 47).
  EXPECT_EQ(f->EditMarca->Text(), "1");
  Redigita(f->EditMarca, "47");
  Redigita(f->EditRefer, "C200");
  ClicaBotao(f->BitBtnConfirmaMercad);
  // Brand and reference were found, so the complement and size panel opens; size G with 1,257
  // becomes item 1041 PRETO.
  ASSERT_TRUE(f->PanelCompTam->Visible());
  Redigita(f->EditTam, "G");
  Redigita(f->EditQtde, "1,257");
  ClicaBotao(f->BitBtnConfirmaSaida);
  Redigita(f->EditMarca, "1");
  Redigita(f->EditRefer, "B100");
  ClicaBotao(f->BitBtnConfirmaMercad);
  Redigita(f->EditTam, "M");
  Redigita(f->EditQtde, "100");
  ClicaBotao(f->BitBtnConfirmaSaida);  // exactly 100 is not questioned
  // Selects one 1001 line and cancels it; the rest renumber from 1, and the total becomes 1 + 1 +
  // 2.5 + 1.257 + 100 = 105.757.
  ClicaLinhaGrade(f->StringGrid1, 2, 1);
  ClicaBotao(f->BitBtnCancLancto);
  EXPECT_EQ(Grade(f), (QStringList{"1|1001|1|AZUL|P", "2|1001|1|AZUL|P", "3|1003|2,5|VERDE|P", "4|1041|1,257|PRETO|G",
                                   "5|1002|100|AZUL|M"}));
  EXPECT_EQ(f->LabelTotal->Text(), "105,757 Peças");

  l.a.dialogos.Answer("Operação Efetuada OK!", IDOK);
  ClicaBotao(f->BitBtnConfTransf);
  EXPECT_EQ(l.a.dialogos.Boxes().back().caption, "Aviso do Sistema");
  // Grid order is kept: barcodes 1001, 1001, 1003, 1041 and 1002 post as items 601, 601, 603, 641
  // and 602 at branch 2.
  EXPECT_EQ(Movimentos(),
            (QStringList{"2|601|1|19", "2|601|1|19", "2|603|2.5|19", "2|641|1.257|19", "2|602|100|19"}))
      << "three decimals reach the stock";
  EXPECT_EQ(Valor("select min(DESCRI) from MOVEST where DIGITA = 'BIA'"), "BALANCO");
  // A successful posting clears the lines and the total.
  EXPECT_EQ(f->Linhas(), 0);
  EXPECT_EQ(f->LabelTotal->Text(), "0 Peças");
  EXPECT_EQ(f->EditFilEnt->Text(), "2") << "the header stays for the next batch";
  EXPECT_EQ(f->EditHistor->Text(), "BALANCO");
  f->Close();
}

// An empty branch is asked for at "Confirmar Lançamento", not as the edit is
// left; a branch that is not registered is refused there too.
TEST_F(Lote, AnEmptyBranchIsAskedForWhenALineIsConfirmed) {
  QPointer<TFormBalancoLote> f = Abre<TFormBalancoLote>();
  // Ctrl+A then Backspace empties the branch as a user would.
  Clica(f->EditFilEnt);
  PressKey('A', {ssCtrl});
  PressKey(VK_BACK);
  Redigita(f->EditCodBar, "1001");
  EXPECT_TRUE(l.a.dialogos.Boxes().empty()) << "nothing said as the branch is left";
  PressKey(VK_RETURN);
  ASSERT_TRUE(f->PanelCompTam->Visible());
  l.a.dialogos.Answer("Por favor informe a Filial de Entrada", IDOK);
  // Only now is the empty branch reported; focus returns to it and no line is added.
  ClicaBotao(f->BitBtnConfirmaSaida);
  EXPECT_TRUE(f->EditFilEnt->Focused()) << NomeDoFoco().toStdString();
  EXPECT_EQ(f->Linhas(), 0);
  f->Close();
}

TEST_F(Lote, FiftyLinesAtMostAndTheTransitBranchOrAnEmptyListNeverPost) {
  QPointer<TFormBalancoLote> f = Abre<TFormBalancoLote>();
  l.a.dialogos.Answer("Nenhum item lançado!", IDOK);
  // An empty list is refused at the posting button with its own box.
  ClicaBotao(f->BitBtnConfTransf);

  MarcaCaixa(f->CheckBox1, true);
  // i % 2 alternates 1002 and 1001, 25 of each, filling the 50 allowed.
  for (int i = 0; i < TFormBalancoLote::MaximoLinhas; ++i) Escaneia(f, i % 2 ? "1001" : "1002");
  EXPECT_EQ(f->Linhas(), 50);
  l.a.dialogos.Answer("No máximo 50 itens por tranferência!", IDOK);
  // The 51st scan gets the limit box and the grid stays at 50.
  Escaneia(f, "1001");
  EXPECT_EQ(f->Linhas(), 50);

  // The transit branch is refused as the edit is left, which empties it; an
  // empty branch is asked for by the button.
  Redigita(f->EditFilEnt, "999");
  l.a.dialogos.Answer("Filial 999 é reservada para o sistema", IDOK);
  PressKey(VK_TAB);
  EXPECT_TRUE(f->EditFilEnt->Focused()) << NomeDoFoco().toStdString();
  EXPECT_EQ(f->EditFilEnt->Text(), "");
  // A lone space counts as empty at the button, so nothing is posted and the 50 lines remain.
  Redigita(f->EditFilEnt, " ");
  l.a.dialogos.Answer("Por favor informe a Filial de Entrada", IDOK);
  ClicaBotao(f->BitBtnConfTransf);
  EXPECT_TRUE(f->EditFilEnt->Focused()) << NomeDoFoco().toStdString();
  EXPECT_TRUE(Movimentos().isEmpty());
  EXPECT_EQ(f->Linhas(), 50);

  Redigita(f->EditFilEnt, "1");
  l.a.dialogos.Answer("Operação Efetuada OK!", IDOK);
  // Posting to branch 1: item 601 goes from the fixture's 5 to 30 with its 25 pieces, and 602
  // reaches 25.
  ClicaBotao(f->BitBtnConfTransf);
  EXPECT_EQ(Movimentos().size(), 50);
  EXPECT_EQ(Estoque(601), "30");
  EXPECT_EQ(Estoque(602, 1), "25");
  f->Close();
}

TEST_F(Lote, AnItemWithoutBarcodeGetsOneAndAFailedPostingKeepsTheLines) {
  // Item 604 has CODBAR 0. Confirming a line of it assigns a barcode and reports it in an OK box.
  l.Sql("insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (604, 501, 'ROSA', 'G', 0)");
  QPointer<TFormBalancoLote> f = Abre<TFormBalancoLote>();
  Redigita(f->EditMarca, "1");
  Redigita(f->EditRefer, "B100");
  ClicaBotao(f->BitBtnConfirmaMercad);
  Redigita(f->ComboComple, "ROSA");
  Redigita(f->EditTam, "G");
  Redigita(f->EditQtde, "2");
  // Answered without text because the box shows the new code, which is read back afterwards.
  l.a.dialogos.Answer(IDOK);
  ClicaBotao(f->BitBtnConfirmaSaida);
  const QString codbar = Valor("select CODBAR from ITENS where CODITE = 604");
  EXPECT_NE(codbar, "0");
  EXPECT_EQ(l.a.dialogos.Boxes().back().text, "Item sem código de barras: recebeu o código " + codbar + ".");
  Escaneia(f, "1002");
  ClicaBotao(f->BitBtnConfirmaSaida);
  // The assigned code stands in the grid like a scanned one.
  EXPECT_EQ(Grade(f), (QStringList{"1|" + codbar + "|2|ROSA|G", "2|1002|1|AZUL|M"}));

  // The second item loses its barcode before the posting: the procedure
  // refuses the whole batch, and the lines wait on the screen.
  l.Sql("update ITENS set CODBAR = 0 where CODITE = 602");
  l.a.dialogos.Answer(IDOK);
  ClicaBotao(f->BitBtnConfTransf);
  EXPECT_TRUE(l.a.dialogos.Boxes().back().text.contains("1002"));
  // The form stays usable after the refusal: lines kept, button re-enabled, cursor back to default
  // and Postando cleared, so the same batch can be posted again.
  EXPECT_TRUE(Movimentos().isEmpty());
  EXPECT_EQ(f->Linhas(), 2);
  EXPECT_TRUE(f->BitBtnConfTransf->Enabled());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_FALSE(f->Postando);

  // With the barcode restored, the same two lines post to branch 1 in grid order.
  l.Sql("update ITENS set CODBAR = 1002 where CODITE = 602");
  l.a.dialogos.Answer("Operação Efetuada OK!", IDOK);
  ClicaBotao(f->BitBtnConfTransf);
  EXPECT_EQ(Movimentos(), (QStringList{"1|604|2|19", "1|602|1|19"}));
  f->Close();
}

TEST_F(Lote, WithFixedQuantityEveryLineIsOnePiece) {
  // Altqtdtra "1" fixes the quantity: the edit is disabled and every line is one piece.
  FormBib->Altqtdtra = "1";
  QPointer<TFormBalancoLote> f = Abre<TFormBalancoLote>();
  EXPECT_FALSE(f->EditQtde->Enabled());
  Escaneia(f, "1001");
  // Enter confirms the scanned line with its fixed quantity of 1.
  PressKey(VK_RETURN);
  EXPECT_EQ(Grade(f), QStringList{"1|1001|1|AZUL|P"});
  f->Close();
}

// The batch window must be reachable from the menu entry EntradaporLote1.
TEST(MenuEstoque, BatchEntryOpensFromItsEntry) { EXPECT_TRUE(EntradaMenuDisponivel("EntradaporLote1")); }

}  // namespace
