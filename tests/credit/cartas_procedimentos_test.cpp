// The database's side of the collection letters on the shared store-credit
// fixture: which customers are marked for letters 1 to 3, and the marks
// turned into letter dates by the confirmation.
#include "ChamadaVenda.h"
#include "fixture_crediario.h"

using namespace crediario;

namespace {

class CartasProcedimentos : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    hoje = QDate::fromString(Hoje(), QStringLiteral("yyyy-MM-dd"));
    PreencheCrediario(*this, hoje);
  }
  QList<QStringList> Marcas() {
    return Linhas(QStringLiteral("select codigo, precar1, precar2, precar3 from clientes "
                                 "where precar1 = 'S' or precar2 = 'S' or precar3 = 'S' order by codigo"));
  }
  QDate hoje;
};

TEST_F(CartasProcedimentos, MarcaCadaCartaPeloAtrasoMaisAntigoEPelaFilial) {
  Executa(QStringLiteral("execute procedure prep_cartas_cobranca(0, 30, 60, 90)"));
  // 31 days: letter 1; 91 days: all three; 1 day, a cancelled sale and a cheque sale: none.
  const QList<QStringList> todas = {{"503", "S", "N", "N"}, {"504", "S", "S", "S"}, {"505", "S", "N", "N"}};
  EXPECT_EQ(Marcas(), todas);

  Executa(QStringLiteral("execute procedure prep_cartas_cobranca(2, 30, 60, 90)"));
  EXPECT_EQ(Marcas(), (QList<QStringList>{{"504", "S", "S", "S"}})) << "earlier marks are cleared";

  Executa(QStringLiteral("update clientes set datavi1 = current_date where codigo = 504"));
  Executa(QStringLiteral("execute procedure prep_cartas_cobranca(0, 0, 60, 90)"));
  EXPECT_EQ(Marcas(), (QList<QStringList>{{"504", "N", "S", "S"}})) << "a letter sent or without deadline is not due";
}

// A sale paid with store credit and a credit card, as the point of sale posts
// it: the card names the sale's payment form, and the overdue instalment of
// its store credit is still due a letter.
TEST_F(CartasProcedimentos, VendaComCartaoECrediarioTambemRecebeCarta) {
  auto dia = [&](int n) { return hoje.addDays(n).toString(QStringLiteral("yyyy-MM-dd")); };
  Executa("update paremp set estoqneg = 'S'");
  Executa("insert into clientes (codigo, nome, lojcad) values (9102, 'IARA CARTAO', 2)");
  ChamadaVenda mista;
  mista.Arg("CODCLI", "9102").Arg("DATA", Sql(hoje.addDays(-61))).Itens({{"1", "1", "200"}})
      .Arg("VALBRU", "200").Arg("VALLIQ", "200")
      .Arg("PAGCREDIA", "150").Parcelas({{dia(-31), "75"}, {dia(29), "75"}})
      .Arg("PAGCARCRE", "50").Arg("QTDPARCC", "1");
  const QString venda = Valor(mista.Sql());
  ASSERT_FALSE(venda.isEmpty());
  ASSERT_EQ(Valor(QStringLiteral("select forpag from vendas where nrseq = %1").arg(venda)).trimmed(), "CarCre");

  Executa(QStringLiteral("execute procedure prep_cartas_cobranca(2, 30, 60, 90)"));
  EXPECT_EQ(Marcas(), (QList<QStringList>{{"504", "S", "S", "S"}, {"9102", "S", "N", "N"}}));
}

TEST_F(CartasProcedimentos, ConfirmacaoGravaAsDatasDasCartasMarcadas) {
  Executa(QStringLiteral("update clientes set datavi1 = '2024-01-02' where codigo = 504"));
  Executa(QStringLiteral("execute procedure prep_cartas_cobranca(0, 30, 60, 90)"));
  Executa(QStringLiteral("execute procedure confirma_cartas_cobranca"));
  EXPECT_TRUE(Marcas().isEmpty());
  const QString h = hoje.toString(QStringLiteral("yyyy-MM-dd"));
  EXPECT_EQ(Linhas(QStringLiteral("select codigo, datavi1, datavi2, datavi3 from clientes where codigo in (502, 503, 504) "
                                  "order by codigo")),
            (QList<QStringList>{{"502", "<null>", "<null>", "<null>"},
                                {"503", h, "<null>", "<null>"},
                                {"504", "2024-01-02", h, h}}));
}

}  // namespace
