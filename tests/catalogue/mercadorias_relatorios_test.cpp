// The goods register's reports: the stock position by complement, branch
// and size, an item's movements and consignments, and the average-cost
// history; their rows, and their pages byte for byte.
#include "PaginaEsperada.h"
#include "catalogue/RelatoriosMercadorias.h"
#include "fixture_mercadorias_abas.h"
#include "Interacao.h"

namespace {

class RelatoriosMercadorias : public TesteAbasMercadorias {
protected:
  // Builds the page path from the program directory: for "ConsultaEstoque" it is
  // <ProgramDir>/html/ConsultaEstoque.htm. The same string is compared with the paths opened, so
  // the two must be built alike.
  QString Pagina(const QString& nome) const { return l.ProgramDir() + QStringLiteral("/html/") + nome + QStringLiteral(".htm"); }

  // The page written by the last run against its expected file.
  void ComparaComEsperado(const QString& nome) {
    // The expected copy has the same name under tests/catalogue/esperado, so a new report page
    // needs a matching file there.
    EXPECT_TRUE(PaginaIgualEsperada(Pagina(nome), QStringLiteral("tests/catalogue/esperado/") + nome + QStringLiteral(".htm")));
  }
};

// Labels must match exactly. Trailing blanks are ignored, so "G   " finds slot 2. Lower case "p",
// a blank size and a label absent from the table ("XG") all fall to kSlotSemTamanho.
TEST(SlotTamanho, ASizeGoesToItsLabelOrToTheLastSlot) {
  // Ten of the thirteen labels are blank. A blank size still must not land on the first blank
  // label (slot 3): the "" case expects kSlotSemTamanho.
  const QStringList tamanhos{"P", "M", "G", "", "", "", "", "", "", "", "", "", ""};
  const struct {
    const char* tam;
    int slot;
  } casos[] = {{"P", 0}, {"G   ", 2}, {"XG", kSlotSemTamanho}, {"", kSlotSemTamanho}, {"p", kSlotSemTamanho}};
  for (const auto& c : casos) EXPECT_EQ(SlotTamanho(tamanhos, QLatin1String(c.tam)), c.slot) << c.tam;
}

TEST_F(RelatoriosMercadorias, StockRowsGoByComplementAndBranchWithEachSizeInItsSlot) {
  const auto linhas = ConsultaEstoque(DataModule1->IBDatabase1, {500});
  // Each complement gets a section row followed by one row per branch: AZUL, branch 1, branch 2,
  // BRANCA, branch 1, and one more row.
  ASSERT_EQ(linhas.size(), 6u);
  EXPECT_EQ(linhas[0].Tipo, TTipoLinha::Secao);
  EXPECT_EQ(linhas[0].Descricao, "CAMISETA BASICA");
  EXPECT_EQ(linhas[0].Complemento, "AZUL");
  EXPECT_EQ(linhas[0].Tamanhos.mid(0, 4), (QStringList{"P", "M", "G", ""}));

  const TLinhaConsultaEstoque& azul1 = linhas[1];
  EXPECT_EQ(azul1.Loja, "1");
  EXPECT_EQ(azul1.Estoque[0], 5);
  EXPECT_EQ(azul1.Consignado[0], 2);
  // Negative stock is kept as it is. A total of 3 is 5 plus -2, so the 2 consigned pieces are not
  // counted in Total.
  EXPECT_EQ(azul1.Estoque[1], -2);
  EXPECT_EQ(azul1.Total, 3);
  EXPECT_EQ(linhas[2].Loja, "2");
  EXPECT_EQ(linhas[2].Estoque[2], 4);
  EXPECT_EQ(linhas[2].Total, 4);

  EXPECT_EQ(linhas[3].Tipo, TTipoLinha::Secao);
  EXPECT_EQ(linhas[3].Complemento, "BRANCA");
  EXPECT_EQ(linhas[4].Loja, "1");
  EXPECT_EQ(linhas[4].Total, 0);
  // A size outside the table is not dropped: it goes to the last slot and still counts in the
  // total of 3.
  EXPECT_EQ(linhas[5].Estoque[kSlotSemTamanho], 3) << "XG is no size of the table";
  EXPECT_EQ(linhas[5].Total, 3);

  // Goods with no items give no rows at all, not even a lone section.
  EXPECT_TRUE(ConsultaEstoque(DataModule1->IBDatabase1, {501}).empty());
}

TEST_F(RelatoriosMercadorias, MovementNotesNameTheCustomerTransferAndSupplier) {
  const TMovimentoItemEstoque m = ConsultaMovimentoItemEstoque(DataModule1->IBDatabase1, {5001});
  EXPECT_EQ(m.Descricao, "CAMISETA BASICA");
  EXPECT_EQ(m.Complemento, "AZUL");
  EXPECT_EQ(m.Tamanho, "P");
  QStringList movimentos;
  // Each line is flattened to one string so a single comparison checks both order and content. A
  // section becomes "Loja <branch>" and a movement becomes seq|type|note|previous
  // balance|quantity|balance.
  for (const TLinhaMovimentoItem& l : m.Movimentos)
    movimentos << (l.Tipo == TTipoLinha::Secao ? QStringLiteral("Loja ") + l.Filial
                                               : l.NrSeq + "|" + l.TipoMovimento + "|" + l.Nota + "|" +
                                                     CurrToStr(l.SaldoAnterior) + "|" + CurrToStr(l.Quantidade) +
                                                     "|" + CurrToStr(l.Saldo));
  // Balances chain within a branch: 0 + -1 = -1, then -1 + -2 = -3. Branch 2 starts again from 0.
  // The customer, slip or supplier goes after a <br> in the note.
  EXPECT_EQ(movimentos, (QStringList{
                            "Loja 1",
                            "1001|Venda|EXTRA<br>Cliente: 120|0|-1|-1",
                            QString::fromUtf8("1002|Transferência|Romaneio: 77|-1|-2|-3"),
                            "Loja 2",
                            "1003|Recebimento de Mercadorias|NF 123<br>Fornecedor: 9 NF: 123 Filial: 2 Data: 01/03/24|0|10|10",
                        }));
  QStringList consignacoes;
  // An empty field still leaves its slot between bars, so a consignment with no return date ends
  // in "|".
  for (const TLinhaConsignacaoItem& c : m.Consignacoes)
    consignacoes << QStringList{c.Filial, c.DataRetirada, c.Cliente, c.Nome, QString::number(c.Quantidade), c.Vendedor.trimmed(),
                                c.Situacao, c.DataDevolucao}
                        .join('|');
  // The 1.5 shows that fractional quantities come through QString::number unrounded.
  EXPECT_EQ(consignacoes, (QStringList{"1|02/03/24|120|MARIA <SILVA>|2|ANA|Pendente|",
                                       "2|04/03/24|121||1.5|BIA|Vendida|06/03/24"}));

  // An item with no history still fills its own header fields, here the size XG.
  const TMovimentoItemEstoque vazio = ConsultaMovimentoItemEstoque(DataModule1->IBDatabase1, {5005});
  EXPECT_TRUE(vazio.Movimentos.empty());
  EXPECT_TRUE(vazio.Consignacoes.empty());
  EXPECT_EQ(vazio.Tamanho, "XG");
}

// Each button writes its page from the current goods or item; with nothing
// listed, or no history, it writes nothing (the item's movement says there
// is no goods, or no item, to read).
TEST_F(RelatoriosMercadorias, TheButtonsWriteTheExpectedPages) {
  // Fixing the shop name and the system date keeps the pages byte for byte stable. The & and the
  // accents are written into them.
  FormBib->Nomfan = QString::fromUtf8("Loja & Cia São José");
  FormBib->DataSistema = QStringLiteral("05/03/24");
  Abre();
  ClicaBotao(m->Abas->BitBtnConsultarEstoque);
  // The stock button with nothing listed writes nothing and asks nothing. This answer is queued
  // for the movement button, which is the one that shows the message.
  dialogos.Answer(QStringLiteral("Não há mercadoria escolhida: pesquise a mercadoria (ou grave a nova) para então "
                                 "cuidar dos seus itens."),
                  IDOK);
  ClicaBotao(m->Itens->BitBtnConsultarMovtoEstoque);
  // Neither button opened a page.
  EXPECT_TRUE(l.Abertos().empty());

  ProcuraItem(QStringLiteral("5001"));
  ClicaBotao(m->Abas->BitBtnConsultarEstoque);
  ComparaComEsperado(QStringLiteral("ConsultaEstoque"));
  ClicaBotao(m->Itens->BitBtnConsultarMovtoEstoque);
  ComparaComEsperado(QStringLiteral("MovimentoItemEstoque"));
  // Switches to the tab that holds the average-cost button before clicking it.
  Aba(4);
  ClicaBotao(m->Abas->BitBtnImprimeCusMed);
  ComparaComEsperado(QStringLiteral("HistoricoCustoMedio"));
  // Pages are recorded in the order they were opened, so the third is the cost history.
  ASSERT_EQ(l.Abertos().size(), 3u);
  EXPECT_EQ(l.Abertos()[2], Pagina(QStringLiteral("HistoricoCustoMedio")));

  ProcuraReferencia(QStringLiteral("R11"));
  ClicaBotao(m->Abas->BitBtnImprimeCusMed);
  dialogos.Answer(QStringLiteral("Não há item gravado escolhido: escolha um item da mercadoria (ou grave o novo) para "
                                 "consultar o seu movimento de estoque."),
                  IDOK);
  ClicaBotao(m->Itens->BitBtnConsultarMovtoEstoque);
  EXPECT_EQ(l.Abertos().size(), 3u) << "no history, no items: nothing written";
  // The two boxes are the ones queued above. The cost button with no history added none.
  EXPECT_EQ(dialogos.Boxes().size(), 2u);
}

}  // namespace
