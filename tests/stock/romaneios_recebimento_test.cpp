// The receiving packing lists: one list per destination branch in the order
// branches first received goods, their rows and totals, the printed page
// (compared with its expected file), the question on closing, and the goods'
// last and previous receipts.
#include "PaginaEsperada.h"
#include "formularios_fixture.h"
#include "ibx/IBX.h"
#include "shell/UnitDataModule1.h"
#include "stock/RomaneiosRecebimento.h"
#include <QFile>

namespace {

// TearDown blanks EsTipeti, which the description test sets on the shared FormBib.
class Romaneios : public FormularioEstoque {
protected:
  void TearDown() override { FormBib->EsTipeti.clear(); }

  // A posting of the slots {size, quantity, stock after it, barcode, GTIN}.
  static TRecebimentoRomaneio Recebimento(int filial, const QString& descricao, const QString& cor,
                                          std::vector<TSlotRomaneio> tamanhos, double custo = 10, double venda = 25) {
    // Positional: branch, description, colour, cost, sale, slots. Cost defaults to 10 and sale to
    // 25.
    return {filial, descricao, cor, custo, venda, std::move(tamanhos)};
  }
  QString Pagina() {
    QFile f(l.ProgramDir() + "/html/RomaneiosDeRecebimento.htm");
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
    return QString::fromLatin1(f.readAll());
  }
};

TEST_F(Romaneios, ListsKeepTheOrderBranchesFirstReceivedGoodsWithTheirTotals) {
  TRomaneiosRecebimento r;
  EXPECT_TRUE(r.Vazio());
  // The M slot has no quantity and adds no row. "1,125" is read with a decimal comma as 1.125.
  r.Inclui(Recebimento(5, "BLUSA", "AZUL", {{"P", "2", "7", "1001", ""}, {"M", "", "", "1002", ""}, {"G", "1,125", "1,125", "", ""}},
                       10, 24));
  r.Inclui(Recebimento(2, "BLUSA", "AZUL", {{"P", "3", "3", "1001", ""}}));
  // The posted lines, their quantities already numbers.
  r.Inclui(5, {{"2001", "789", "SAIA", "VERDE ", "U", 0.1, 4.2, 20, 49.9}, {"2002", "", "SAIA", "VERDE", "G", 0, 3, 20, 49.9}});
  r.Inclui(Recebimento(7, "SAIA", "VERDE", {{"U", "", "", "2001", ""}}));  // nothing received: no list

  std::vector<QString> vistas;
  for (const auto& x : LinhasRomaneiosRecebimento(r)) {
    // Type 1 is a branch heading, type 0 an item and type 3 the totals. Only non-heading rows add
    // barcode, size, quantity, stock, cost, sale and colour.
    QString v = QString::number(static_cast<int>(x.Tipo)) + QLatin1Char('|') + QString::number(x.Filial);
    if (x.Tipo != TTipoLinha::Secao)
      v += QStringLiteral("|%1|%2|%3|%4|%5|%6|%7").arg(x.CodBar, x.Tamanho).arg(x.Qtde).arg(x.Estoque).arg(x.Custo).arg(x.Venda).arg(x.Cor);
    vistas.push_back(v);
  }
  // Branch 5 comes first because it received first, and branch 7 is absent because nothing was
  // received there. Branch 2 totals 3 × 10 = 30 in cost and 3 × 25 = 75 in sale.
  const std::vector<QString> esperadas{
      "1|5",
      "0|5|1001|P|2|7|10|24|AZUL",
      "0|5||G|1.125|1.125|10|24|AZUL",
      "0|5|2001|U|0.1|4.2|20|49.9|VERDE",
      // 3.225 pieces; stock 12.325; cost 20 + 11.25 + 2; sale 48 + 27 + 4.99
      "3|5|||3.225|12.325|33.25|79.99|",
      "1|2",
      "0|2|1001|P|3|3|10|25|AZUL",
      "3|2|||3|3|30|75|",
  };
  EXPECT_EQ(vistas, esperadas);
}

TEST_F(Romaneios, RoomForEveryDestinationBranchAndABadTextAddsNothing) {
  TRomaneiosRecebimento r;
  // Each branch gets its own list in the order it was included, so index 99 holds branch 100.
  for (int filial = 1; filial <= 999; ++filial) r.Inclui(Recebimento(filial, "BLUSA", "AZUL", {{"P", "1", "1", "1001", ""}}));
  ASSERT_EQ(r.Romaneios().size(), 999u);
  EXPECT_EQ(r.Romaneios()[99].Filial, 100);
  EXPECT_EQ(r.Romaneios().back().Filial, 999);

  // The second slot's stock "x" throws EConvertError, and the first slot, which parsed, must not
  // stay behind.
  EXPECT_THROW(r.Inclui(Recebimento(3, "BLUSA", "AZUL", {{"P", "1", "1", "1001", ""}, {"M", "1", "x", "1002", ""}})),
               EConvertError);
  EXPECT_EQ(r.Romaneios()[2].Itens.size(), 1u) << "a posting is added whole or not at all";
}

TEST_F(Romaneios, DescriptionFollowsTheReportParameters) {
  // Every text carries stray blanks, which all of the expected descriptions drop.
  const TMercadRomaneio m{" BLUSA LISA ", "MARCA UM ", " 1", "B100 "};
  const struct {
    const char *marca, *codMarca, *refer, *tipeti, *esperada;
  } casos[] = {
      {"NAO", "NAO", "NAO", "1", "BLUSA LISA"},
      {"SIM", "NAO", "NAO", "1", "BLUSA LISA MARCA UM"},
      {"SIM", "SIM", "SIM", "1", "BLUSA LISA MARCA UM (1) B100"},
      {"NAO", "SIM", "NAO", "2", "BLUSA LISA (1) - MARCA UM"},
  };
  for (const auto& c : casos) {
    // The parameters change between calls and the result follows them, so DescricaoRomaneio reads
    // them on every call.
    l.Parametro("INSERE MARCA NA DESCR DA MERCAD EM RELAT", c.marca);
    l.Parametro("INSERE COD MARCA NA DESCR DA MERCAD EM RELAT", c.codMarca);
    l.Parametro("INSERE REFER NA DESCR DA MERCAD EM RELAT", c.refer);
    FormBib->EsTipeti = QString::fromLatin1(c.tipeti);
    EXPECT_EQ(DescricaoRomaneio(m), QString::fromUtf8(c.esperada));
  }
}

// Branch 5 twice (the second posting with three decimals), then branch 2,
// every column shown, texts that need escaping.
TEST_F(Romaneios, PrintedListsMatchTheirExpectedPage) {
  l.Parametro("INCLUI PRECO DE CUSTO NO ROMANEIO DE ENTRADA", "SIM");
  l.Parametro("INCLUI PRECO DE VENDA NO ROMANEIO DE ENTRADA", "SIM");
  l.Parametro("MOSTRA QTDE ESTOQUE RELAT RECEBIMENTO", "SIM");
  FormBib->Nomfan = "MODA & CIA";
  FormBib->ComandoVisualHtml = "B";
  // The options are read once, here, so the three parameters above must be set before this line.
  const TOpcoesRomaneio opcoes = LeOpcoesRomaneio();
  EXPECT_TRUE(opcoes.ComCusto && opcoes.ComVenda && opcoes.ComEstoque);

  TRomaneiosRecebimento r;
  r.Inclui(Recebimento(5, "BLUSA <LISA>", "AZUL", {{"P", "2", "7", "1001", ""}, {"M", "1", "1", "1002", ""}}));
  r.Inclui(Recebimento(2, "BLUSA <LISA>", "VERDE", {{"P", "3", "3", "1003", "7891234567895"}}));
  // A second posting to branch 5 joins that branch's existing list instead of opening a third.
  r.Inclui(Recebimento(5, "SAIA & CIA", "PRETO", {{"U", "1.234,125", "1.234,125", "2001", ""}}, 1234.5, 2999.9));

  l.a.dialogos.Answer("Imprimir Romaneios?", IDYES);
  // The name, the description, "SAIA & CIA" and this padded title carry & and <>, which the
  // expected page holds escaped.
  PerguntaImprimirRomaneios(nullptr, r, opcoes, "  ENTREGA <URGENTE>  ");
  // The question is Yes/No with the question icon.
  EXPECT_EQ(l.a.dialogos.Boxes().front().flags & 0xFFFF, MB_YESNO | MB_ICONQUESTION);

  EXPECT_TRUE(PaginaIgualEsperada(l.ProgramDir() + "/html/RomaneiosDeRecebimento.htm",
                                  "tests/stock/esperado/RomaneiosDeRecebimento.htm"));
  ASSERT_EQ(l.Abertos().size(), 1u);
  EXPECT_TRUE(l.Abertos().front().endsWith("RomaneiosDeRecebimento.htm"));
  EXPECT_EQ(r.Romaneios().size(), 2u) << "printing keeps the lists";
}

TEST_F(Romaneios, WithoutPricesOrStockTheTotalsRowHoldsOnlyTheQuantity) {
  FormBib->ComandoVisualHtml = "B";
  TRomaneiosRecebimento r;
  r.Inclui(Recebimento(4, "BLUSA", "AZUL", {{"P", "2", "2", "1001", ""}, {"M", "1", "1", "1002", ""}}));
  l.a.dialogos.Answer("Imprimir Romaneios?", IDYES);
  // Default options have no cost, sale or stock columns, so the totals row holds only 2 + 1 = 3.
  PerguntaImprimirRomaneios(nullptr, r, TOpcoesRomaneio{}, QString());
  // The page's lines end in CRLF, so they are split on "\r\n".
  const QStringList linhas = Pagina().split(QStringLiteral("\r\n"));
  EXPECT_TRUE(linhas.contains("<tr bgcolor=#E0F0C0><td class=p3c>Código de Barras<td class=p3c>GTIN<td class=p3c>Qtde Rec."
                              "<td class=p3c>Descrição<td class=p3c>Complemento<td class=p3c>Tamanho"));
  EXPECT_TRUE(linhas.contains("<tr bgcolor=#FFFFFF><td class=p3c>1001<td class=p3c><td class=p3c>2<td class=p3c>BLUSA"
                              "<td class=p3c>AZUL<td class=p3c>P"));
  EXPECT_TRUE(linhas.contains("<tr bgcolor=#FFFFFF><td class=p3c colspan=2>Totais:<td class=p3c>3<td class=p3c colspan=3>&nbsp;"))
      << Pagina().toStdString();
}

TEST_F(Romaneios, ClosingAsksOnlyWhenAListHoldsABranch) {
  TRomaneiosRecebimento r;
  PerguntaImprimirRomaneios(nullptr, r, TOpcoesRomaneio{}, QString());  // no box: the host fails on one
  r.Inclui(Recebimento(4, "BLUSA", "AZUL", {{"P", "2", "2", "1001", ""}}));
  // After No, neither the page file nor an opened page exists.
  l.a.dialogos.Answer("Imprimir Romaneios?", IDNO);
  PerguntaImprimirRomaneios(nullptr, r, TOpcoesRomaneio{}, QString());
  EXPECT_EQ(Pagina(), "<none>");
  EXPECT_TRUE(l.Abertos().empty());
}

TEST_F(Romaneios, LastAndPreviousReceiptsOfTheGoods) {
  // Good 501 gets both receipts. Good 502 is new and was never received, and its unit ' UN' has a
  // leading blank.
  l.Sql("update MERCAD set ULTREC = '2024-03-04', QTDREC = 12, PRECUSREC = 1234.5, PREVENREC = 25, "
        "ULTRECANT = '2024-02-20', QTDRECANT = 1.125, PRECUSANT = 9.9, PREVENANT = 24.9 where CODMER = 501;"
        "insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, UNID, CODTRI) values (502, 'SAIA', 1, 'S1', 1, 1, ' UN', 'T')");
  const TUltimosRecebimentos recebida = ConsultaUltimosRecebimentos(DataModule1->IBDatabase1, 501);
  // Quantity, unit, a dd/mm/yy date, then cost and sale with two decimals and a thousands dot:
  // 1234.5 shows as 1.234,50.
  EXPECT_EQ(recebida.Ultimo, "12 PC em 04/03/24: 1.234,50 / 25,00");
  EXPECT_EQ(recebida.Anterior, "1,125 PC em 20/02/24: 9,90 / 24,90");
  const TUltimosRecebimentos nunca = ConsultaUltimosRecebimentos(DataModule1->IBDatabase1, 502);
  // Never received: the unit keeps its blank, the date is empty and both prices are 0,00.
  EXPECT_EQ(nunca.Ultimo, " UN em : 0,00 / 0,00");
  EXPECT_EQ(nunca.Anterior, " UN em : 0,00 / 0,00");

  // The form reads them from its goods query ("select * from mercad ...").
  TIBQuery q;
  // Same database and default transaction as the lookup, so the query sees the update made above.
  q.SetDatabase(DataModule1->IBDatabase1);
  q.SetTransaction(DataModule1->IBDatabase1->DefaultTransaction);
  q.SQL()->SetText(QStringLiteral("select * from mercad where codmer = 501"));
  q.Open();
  // The overload that reads an open query's current row must give the same text as the lookup by
  // code.
  EXPECT_EQ(UltimosRecebimentos(&q).Ultimo, recebida.Ultimo);
  // A code with no goods row gives an empty text, unlike 502's zeros.
  EXPECT_EQ(ConsultaUltimosRecebimentos(DataModule1->IBDatabase1, 9999).Ultimo, "");
}

}  // namespace
