// The goods register's related-record tabs (invoices, minimum stock, cost
// histories) and its single price tags.
#include "fixture_mercadorias_abas.h"
#include "labels/MotorEtiquetas.h"
#include "jvcl/JvDBControls.h"
#include "vcl/DBGrids.h"
#include "os/PrinterPort.h"
#include "Interacao.h"
#include "ScriptedDialogs.h"
#include "TecladoNumerico.h"
#include <QClipboard>

namespace {

using AbasMercadorias = TesteAbasMercadorias;

// The invoice grid stays hidden until BitBtnConsultaNFs is clicked for a listed goods record, and
// any new search hides it again; with R1 finding nothing, the click leaves it hidden.
TEST_F(AbasMercadorias, InvoicesAreListedOnDemandNewestFirstAndHiddenOnScroll) {
  Abre();
  ProcuraReferencia(QStringLiteral("R1"));  // nothing: the button stops there
  Aba(2);
  ClicaBotao(m->Abas->BitBtnConsultaNFs);
  EXPECT_FALSE(m->Abas->DBGrid3->isVisibleTo(m));

  // Listing the goods by item 5001 does not show the grid by itself; it waits for the button.
  ProcuraItem(QStringLiteral("5001"));
  EXPECT_FALSE(m->Abas->DBGrid3->isVisibleTo(m));
  ClicaBotao(m->Abas->BitBtnConsultaNFs);
  EXPECT_TRUE(m->Abas->DBGrid3->isVisibleTo(m));
  // One line per invoice over all the goods' items; the sale has neither number nor supplier.
  EXPECT_EQ(Grade(m->Abas->IBQueryHisRec, {"NFE_FILIAL", "NFE_NR", "NFE_DATA", "NOMFAN", "RAZSOC"}),
            (QStringList{"1|124|04/03/24|MALHAS SUL|MALHAS DO SUL LTDA", "2|123|01/03/24|MALHAS SUL|MALHAS DO SUL LTDA"}));
  // The new search hides the grid before the button is clicked again.
  ProcuraReferencia(QStringLiteral("R11"));
  EXPECT_FALSE(m->Abas->DBGrid3->isVisibleTo(m));
}

// The grid has one row per branch even where no ESTMIN row exists, and the limits stay blank
// there. The total is the sum of ESTATU over the rows: 0 + 4 + 0 = 4,000.
TEST_F(AbasMercadorias, MinimumStockShowsEveryBranchAndLeavingTheGridSavesTheLimits) {
  Abre();
  ProcuraReferencia(QStringLiteral("R10"));  // first item: AZUL/G, stocked in branch 2, limited in branch 3
  EXPECT_FALSE(m->Abas->IBDataSetEstMin->Active()) << "loaded only on its tab";
  Aba(3);
  const QStringList campos{"LOJA", "ESTATU", "ESTMIN", "ESTMAX"};
  EXPECT_EQ(Grade(m->Abas->IBDataSetEstMin, campos), (QStringList{"1|0||", "2|4||", "3|0|1|5"}));
  EXPECT_EQ(m->Abas->EditEstAtuTot->Text(), "4,000");

  // Append aborts silently, so the grid can never add a branch row of its own.
  EXPECT_THROW(m->Abas->IBDataSetEstMin->Append(), EAbort);
  EXPECT_EQ(m->Abas->IBDataSetEstMin->State(), TDataSetState::dsBrowse) << "no row is inserted";
  m->Abas->IBDataSetEstMin->Edit();
  m->Abas->IBDataSetEstMin->FieldByName("ESTMIN")->SetAsString("2");
  // Leaving the grid posts the edited row, so branch 1, which had no limits, now gets a row
  // written.
  m->Abas->DBGrid4Exit(m->Abas->DBGrid4);
  m->Abas->IBDataSetEstMin->Last();
  m->Abas->IBDataSetEstMin->Edit();
  m->Abas->IBDataSetEstMin->FieldByName("ESTMAX")->SetAsString("8");
  m->Abas->DBGrid4Exit(m->Abas->DBGrid4);
  // Only branches that carry a limit end up in ESTMIN: branch 2, never edited, gets no row, and
  // branch 3 keeps its minimum 1 beside the new maximum 8.
  EXPECT_EQ(Linhas("select codite, loja, estmin, estmax from estmin order by codite, loja"),
            (QStringList{"5003|1|2|", "5003|3|1|8"}));

  m->Itens->IBDataSetItens->Next();  // AZUL/M: the grid follows the item
  EXPECT_EQ(Grade(m->Abas->IBDataSetEstMin, campos), (QStringList{"1|-2||", "2|0||", "3|0||"}));
  // The total follows the new item: -2 + 0 + 0 = -2,000.
  EXPECT_EQ(m->Abas->EditEstAtuTot->Text(), "-2,000");
  ProcuraReferencia(QStringLiteral("R11"));
  EXPECT_FALSE(m->Abas->IBDataSetEstMin->Active()) << "goods without items";
  ProcuraReferencia(QStringLiteral("R10"));
  EXPECT_TRUE(m->Abas->IBDataSetEstMin->Active());
  Aba(0);
  // Leaving the tab closes the dataset, just as a goods record without items does.
  EXPECT_FALSE(m->Abas->IBDataSetEstMin->Active());
}

// The limits are typed in the grid as into a number edit: the keypad's
// decimal key on a US layout types the comma, and a pasted "10.5" is 10,5.
TEST_F(AbasMercadorias, LimitsTypedWithTheKeypadOrPastedAreTheFiguresTheyAre) {
  Abre();
  ProcuraReferencia(QStringLiteral("R10"));
  Aba(3);
  TDBGrid* grade = m->Abas->DBGrid4;
  ClicaLinhaGrade(grade, 0, 2);  // branch 1, its minimum
  DigitaNoTeclado(QStringLiteral("2,5"), TLayoutTeclado::US);
  ClicaLinhaGrade(grade, 0, 3);  // its maximum
  QApplication::clipboard()->setText(QStringLiteral("10.5"));
  // F2 opens the cell editor and Ctrl+A selects its text, so the paste replaces the value instead
  // of adding to it.
  PressKey(VK_F2);
  PressKey('A', {ssCtrl});
  PressKey('V', {ssCtrl});
  // Moving to another row posts the row being left; branch 3 still has 1 and 5.
  ClicaLinhaGrade(grade, 1, 2);  // another branch: the row is saved
  EXPECT_EQ(Linhas("select codite, loja, estmin, estmax from estmin order by codite, loja"),
            (QStringList{"5003|1|2,5|10,5", "5003|3|1|5"}));
}

TEST_F(AbasMercadorias, CostHistoriesFollowTheGoodsNewestFirst) {
  Abre();
  ProcuraItem(QStringLiteral("5001"));
  EXPECT_FALSE(m->Abas->IBQueryHisCusMed->Active()) << "loaded only on its tab";
  Aba(4);
  // Grade shows the stored values as they are ("30"), while the field's display text below has two
  // decimals.
  EXPECT_EQ(Grade(m->Abas->IBQueryHisPreCus, {"DATA", "DIGITA", "PRECUS"}), (QStringList{"01/03/24|BIA|30", "01/02/24|ANA|28"}));
  EXPECT_EQ(Grade(m->Abas->IBQueryHisCusMed, {"DATENT", "NOVCUSMED", "NOVQTD"}),
            (QStringList{"01/03/24|1234,5|20,5", "01/02/24|28|10"}));
  EXPECT_EQ(m->Abas->IBQueryHisPreCus->FieldByName("PRECUS")->DisplayText(), "30,00");
  EXPECT_EQ(m->Abas->EditCusMed->Text(), "31,50");
  // R11 has no history rows, so both grids come out empty.
  ProcuraReferencia(QStringLiteral("R11"));
  EXPECT_TRUE(Grade(m->Abas->IBQueryHisPreCus, {"DATA"}).isEmpty());
  EXPECT_TRUE(Grade(m->Abas->IBQueryHisCusMed, {"DATENT"}).isEmpty());
}

// The price tags as the engine receives them, and the job sent on closing.
class EtiquetasAvulsas : public TesteAbasMercadorias {
protected:
  // Both engine callbacks are replaced, so each tag is recorded as one '|'-joined line, with the
  // reference and size trimmed and NometiEtiqueta last, and each send is only counted. Returning
  // true reports the tag as printed.
  void SetUp() override {
    TesteAbasMercadorias::SetUp();
    anterior = ServicoEtiquetas();
    ServicoEtiquetas().ImprimeEtiquetaMercadoria = [this](const QString& descricao, const QString& marca,
                                                          const QString& complemento, const QString& referencia,
                                                          const QString& tamanho, const QString& codigoBarras,
                                                          Currency venda, int filial, int modelo, Currency custo) {
      etiquetas << QStringList{descricao, marca, complemento, referencia.trimmed(), tamanho.trimmed(), codigoBarras,
                               CurrToStr(venda), QString::number(filial), QString::number(modelo), CurrToStr(custo),
                               FormBib->NometiEtiqueta}
                       .join('|');
      return true;
    };
    ServicoEtiquetas().EnviaEtiquetasArgox = [this] { ++envios; };
    FormBib->Nometi = QStringLiteral("LOJA CENTRO");
  }
  void TearDown() override {
    TesteAbasMercadorias::TearDown();
    // The service is restored only after the base TearDown, so calls made while the forms are
    // freed still reach the fakes.
    ServicoEtiquetas() = anterior;
  }
  TServicoEtiquetas anterior;
  QStringList etiquetas;
  int envios = 0;
};

TEST_F(EtiquetasAvulsas, EachCopyReachesTheEngineAndTheJobGoesOutOnClose) {
  l.Parametro(QStringLiteral("CODIGO DA MARCA NA ETIQUETA"), QStringLiteral("SIM"));
  Abre();
  ClicaBotao(m->Itens->BitBtnEtiqAvulsa);
  EXPECT_TRUE(etiquetas.isEmpty()) << "no items listed";

  ProcuraItem(QStringLiteral("5001"));
  Redigita(m->Itens->EditEtiquetas, QStringLiteral("3"));
  ClicaBotao(m->Itens->BitBtnEtiqAvulsa);
  // With the code option on, the brand field is "12-" plus the name, cut to 20 characters (3 +
  // 17).
  const QString etiqueta = QStringLiteral("CAMISETA BASICA|12-MARCA COM VINTE E|AZUL|R10|P|7890000050011|59,9|0|2|30|LOJA CENTRO");
  EXPECT_EQ(etiquetas, QStringList(3, etiqueta));

  l.Parametro(QStringLiteral("CODIGO DA MARCA NA ETIQUETA"), QStringLiteral("NAO"));
  // An empty count and a zero count print nothing, so the single tag below is the fourth.
  for (const char* contagem : {"", "0"}) {
    Redigita(m->Itens->EditEtiquetas, QLatin1String(contagem));
    ClicaBotao(m->Itens->BitBtnEtiqAvulsa);
  }
  Redigita(m->Itens->EditEtiquetas, QStringLiteral("1"));
  ClicaBotao(m->Itens->BitBtnEtiqAvulsa);
  ASSERT_EQ(etiquetas.size(), 4);
  EXPECT_EQ(etiquetas[3].section('|', 1, 1), "MARCA COM VINTE E CI") << "the name alone, 20 characters";

  dialogos.AllowUnexpected = true;  // the conversion error
  Redigita(m->Itens->EditEtiquetas, QStringLiteral("2x"));
  // "2x" is not a number: one error box is shown and no tag is added.
  ClicaBotao(m->Itens->BitBtnEtiqAvulsa);
  EXPECT_EQ(etiquetas.size(), 4);
  EXPECT_EQ(dialogos.Boxes().size(), 1u);

  EXPECT_EQ(envios, 0) << "the tags wait until the register closes";
  m->Close();
  LiberaFormularios();
  // The job goes out exactly once, when the register is closed and freed.
  EXPECT_EQ(envios, 1);
}

// Through the engine itself: the tag lands in its buffer and is printed
// to the station's port when the register closes.
TEST_F(AbasMercadorias, SingleTagsAreWrittenToTheLabelPortOnClose) {
  l.Parametro(QStringLiteral("MULTIPLOS MODELOS ETIQUETAS"), QStringLiteral("SIM"));  // the group's model
  QTemporaryDir pasta;
  os::SetPortDir(pasta.path());  // the port file lives in the port folder
  // The destructor puts the port folder back even when an ASSERT leaves the test early.
  const struct Volta {
    ~Volta() { os::SetPortDir(QString()); }
  } volta;
  FormBib->Ptaimpcb = pasta.filePath(QStringLiteral("etiquetas.prn"));
  Abre();
  ProcuraItem(QStringLiteral("5001"));
  ClicaBotao(m->Itens->BitBtnEtiqAvulsa);
  // The tag waits in the engine's buffer until the register closes.
  EXPECT_TRUE(EstadoEtiquetas().BufferEtiquetas.join('\n').contains(QStringLiteral("CAMISETA BASICA")));
  m->Close();
  LiberaFormularios();
  // On close the buffer is emptied and its contents are written to the file named in Ptaimpcb.
  EXPECT_TRUE(EstadoEtiquetas().BufferEtiquetas.isEmpty());
  QFile porta(FormBib->Ptaimpcb);
  ASSERT_TRUE(porta.open(QIODevice::ReadOnly));
  EXPECT_TRUE(porta.readAll().contains("CAMISETA BASICA"));
}

}  // namespace
