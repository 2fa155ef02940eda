// The most-sold goods: the three rankings with their ties, goods sold and
// returned, the averages, the count of goods asked and the page.
#include "fixture_vendas.h"
#include "formularios_vendas.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "sales_reports/UnitMercadoriasMaisVendidas.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace vendas;

namespace {

// Besides the fixture's CAMISA (771,00, 16,5 pieces, cost 330,00) and CALÇA
// (640,00, 3 pieces, cost 210,00): BERMUDA ties CALÇA's value at no cost,
// AGASALHO sells 20 pieces at 1,00 and cost 1,00, MEIA is sold and returned.
const QStringList sqlMaisVendidas{
    "insert into mercad (codmer, descri, grupo, marca, tabtam, refer, unid, codtri, preven, precus) values "
    "(9003, 'BERMUDA', 1, 1, 1, 'BE1', 'UN', 'T1', 640, 0)",
    "insert into mercad (codmer, descri, grupo, marca, tabtam, refer, unid, codtri, preven, precus) values "
    "(9004, 'AGASALHO', 1, 1, 1, 'AG1', 'UN', 'T1', 1, 1)",
    "insert into mercad (codmer, descri, grupo, marca, tabtam, refer, unid, codtri, preven, precus) values "
    "(9005, 'MEIA', 1, 1, 1, 'ME1', 'UN', 'T1', 10, 2)",
    "insert into itens (codite, codmer, tam, codbar) values (31, 9003, 'U', 31)",
    "insert into itens (codite, codmer, tam, codbar) values (41, 9004, 'U', 41)",
    "insert into itens (codite, codmer, tam, codbar) values (51, 9005, 'U', 51)",
    "insert into vendas (nrseq, filial, caixa, data, hora, codcli, vended, qtdite, valbru, valliq, pagdinhei) "
    "values (3001, 1, 1, '2024-03-04', '17:00:00', 1, 'ANA', 4, 660, 660, 660)",
    "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
    "values (3001, 1, 31, 1, 640, 640, 640, null, 'ANA')",
    "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
    "values (3001, 2, 41, 20, 1, 1, 20, 1, 'ANA')",
    "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
    "values (3001, 3, 51, 1, 10, 10, 10, 2, 'ANA')",
    "insert into mercvend (nrseq, item, codite, qtde, pretab, preliq, pretot, precus, vended) "
    "values (3001, 4, 51, -1, 10, 10, -10, 2, 'ANA')",
};

class MaisVendidas : public FixtureVendas {
protected:
  void SetUp() override {
    FixtureVendas::SetUp();
    for (const QString& q : sqlMaisVendidas) Executa(q);
  }
  std::vector<TLinhaMaisVendidas> Linhas(const TFiltroMaisVendidas& f) {
    std::vector<TLinhaMaisVendidas> r;
    ConsultaMaisVendidas(Banco(), f, [&](const TLinhaMaisVendidas& l) { r.push_back(l); });
    return r;
  }
  QStringList Ordem(TOrdemMaisVendidas o, int n = 10) {
    QStringList r;
    for (const auto& l : Linhas({n, o, dia1, dia2, {}, {}, {}}))
      if (l.Tipo == TTipoLinha::Dados) r << l.Descricao;
    return r;
  }
};

TEST_F(MaisVendidas, TresOrdensComEmpatesPelaDescricao) {
  EXPECT_EQ(Ordem(TOrdemMaisVendidas::Valor), (QStringList{"CAMISA", "BERMUDA", "CALÇA", "AGASALHO"}));
  EXPECT_EQ(Ordem(TOrdemMaisVendidas::Lucro), (QStringList{"BERMUDA", "CAMISA", "CALÇA", "AGASALHO"}));
  EXPECT_EQ(Ordem(TOrdemMaisVendidas::Quantidade), (QStringList{"AGASALHO", "CAMISA", "CALÇA", "BERMUDA"}));
  // The tie at the second place is cut the same way every time.
  EXPECT_EQ(Ordem(TOrdemMaisVendidas::Valor, 2), (QStringList{"CAMISA", "BERMUDA"}));
  // MEIA, sold and returned, is among the first 5 but not listed.
  EXPECT_EQ(Ordem(TOrdemMaisVendidas::Valor, 5).size(), 4);
}

TEST_F(MaisVendidas, ValoresMediasETotais) {
  auto l = Linhas({3, TOrdemMaisVendidas::Valor, dia1, dia2, {}, {}, {}});
  ASSERT_EQ(l.size(), 4u);
  // CAMISA: 1009's NULL factor worked out (180,00), 2001's 81,00 and 2002's 55,00 included.
  EXPECT_EQ(l[0].Valor, Reais(77100));
  EXPECT_EQ(l[0].Qtde, Pecas(16500));
  EXPECT_EQ(l[0].Custo, Reais(33000));
  EXPECT_EQ(l[0].MediaValor, Currency::FromRaw(467272));  // 771 / 16,5 cut to four decimals
  EXPECT_EQ(l[1].Custo, Currency());                      // no cost recorded
  EXPECT_EQ(l.back().Tipo, TTipoLinha::Total);
  EXPECT_EQ(l.back().Valor, Reais(205100));  // the three listed goods only
  EXPECT_EQ(l.back().Qtde, Pecas(20500));
  // One branch, one group: branch 2 sold two CAMISAs and one; CALÇA's group has none there.
  l = Linhas({10, TOrdemMaisVendidas::Valor, {}, {}, 2, 1, 1});
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].Valor, Reais(13600));
  // A blank end date: every sale from the start on, 1015 and 1016 too (the cancelled 1007 never).
  l = Linhas({10, TOrdemMaisVendidas::Valor, dia1.addDays(-1), {}, {}, {}, {}});
  EXPECT_EQ(l.back().Valor, Reais(207100 + 150000));
  // Nothing sold: the totals alone, without averages.
  l = Linhas({10, TOrdemMaisVendidas::Valor, dia2.addDays(5), dia2.addDays(5), {}, {}, {}});
  ASSERT_EQ(l.size(), 1u);
  EXPECT_FALSE(l[0].TemMedia);
}

class FormularioMaisVendidas : public FormulariosVendas {};

TEST_F(FormularioMaisVendidas, QuantidadeDeMercadoriasEPagina) {
  auto* f = Abre<TFormMercadoriasMaisVendidas>();
  EXPECT_EQ(f->EditQtde->Text(), "10");
  EXPECT_EQ(f->EditFilial->Text(), "");
  const struct {
    const char* qtde;
    const char* mensagem;
  } recusas[] = {{"0", "No mínimo 1 mercadoria!"}, {"", "No mínimo 1 mercadoria!"}, {"101", "No máximo 100 mercadorias!"}};
  for (const auto& c : recusas) {
    Redigita(f->EditQtde, QString::fromUtf8(c.qtde));
    dialogos.Answer(IDOK);
    Clica(f->BitBtn1);
    ASSERT_FALSE(dialogos.Boxes().empty());
    EXPECT_EQ(dialogos.Boxes().back().text, QString::fromUtf8(c.mensagem)) << c.qtde;
  }
  EXPECT_FALSE(QFile::exists(Pagina("MercadoriasMaisVendidas")));
  Redigita(f->EditQtde, "100");
  Redigita(f->EditDatIni, periodoIni);
  Clica(f->CheckBox1);
  f->ComboBox1->SetFocus();
  PressKey(VK_DOWN);
  Clica(f->BitBtn1);
  EXPECT_TRUE(IgualEsperada("MercadoriasMaisVendidas", "MercadoriasMaisVendidas.htm"));
}

}  // namespace
