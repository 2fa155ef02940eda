// Open post-dated cheques due in a period.
#include "ChamadaVenda.h"
#include "credit/UnitChePreEmAberto.h"
#include "formularios_credito.h"
#include "jvcl/JvToolEdit.h"
#include "vcl/Buttons.h"
#include "Interacao.h"

using namespace crediario;

namespace {

class ConsultaCheques : public TesteNoBancoComum<> {
protected:
  QDate hoje;
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    hoje = QDate::fromString(Hoje(), QStringLiteral("yyyy-MM-dd"));
    PreencheCrediario(*this, hoje);
    PreencheCheques(*this, hoje);
  }
  // Collects every row of the open-cheque query in the order it emits them, with the total row
  // last.
  std::vector<TLinhaChePreEmAberto> Linhas(const TFiltroChePreEmAberto& f) {
    std::vector<TLinhaChePreEmAberto> linhas;
    ConsultaChePreEmAberto(Banco(), f, [&](const auto& l) { linhas.push_back(l); });
    return linhas;
  }
};

TEST_F(ConsultaCheques, ChequesEmAbertoNoPeriodoComTotal) {
  struct Caso {
    const char* nome;
    TFiltroChePreEmAberto filtro;
    std::vector<int> cheques;
    Currency total;
  };
  // Both ends of a period are inclusive. A window strictly between the two cheques finds nothing,
  // and an empty start date selects nothing, yet all three cases still end with a total row.
  const Caso casos[] = {
      {"both ends; a cheque already due is no longer open", {hoje.addDays(-5), hoje.addDays(30)}, {101, 102}, chHoje + ch30},
      {"between them", {hoje.addDays(1), hoje.addDays(29)}, {}, Currency()},
      {"empty date", {QDate(), hoje.addDays(30)}, {}, Currency()},
  };
  for (const Caso& c : casos) {
    const auto linhas = Linhas(c.filtro);
    std::vector<int> cheques;
    for (const auto& l : linhas)
      if (l.Tipo == TTipoLinha::Dados) cheques.push_back(l.NrCheq);
    EXPECT_EQ(cheques, c.cheques) << c.nome;
    // The total row comes last even when no cheque is listed, and its value is the sum of the
    // cheques in the case.
    EXPECT_EQ(linhas.back().Tipo, TTipoLinha::Total) << c.nome;
    EXPECT_EQ(linhas.back().ValChe, c.total) << c.nome;
  }
  // A single-day period holds only cheque 101 plus the total. The emitter's name is kept raw here,
  // angle brackets included, and only the page escapes it.
  const auto linhas = Linhas({hoje, hoje});
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].DatEmi, hoje.addDays(-10));
  EXPECT_EQ(linhas[0].Emitente, QStringLiteral("EMITENTE <502>"));
  EXPECT_EQ(linhas[0].CodCli, cUmDia);
  EXPECT_EQ(linhas[0].Banco, 341);
  EXPECT_EQ(linhas[0].Conta, QStringLiteral("45678-9"));
}

// The cheques as the point of sale and the instalment receipt post them: a
// sale paid by two post-dated cheques (each settling its instalment at once),
// and a store-credit instalment paid later by a post-dated cheque.
TEST_F(ConsultaCheques, ChequesDasVendasEDosRecebimentosPostadosPelosProcedimentos) {
  // Turns a day offset from hoje into the yyyy-MM-dd text that the SQL calls take.
  auto dia = [&](int n) { return hoje.addDays(n).toString(QStringLiteral("yyyy-MM-dd")); };
  Executa("update paremp set estoqneg = 'S'");
  Executa("insert into clientes (codigo, nome) values (9101, 'JOANA CHEQUES')");
  // This sale of 250,00 is paid by two post-dated cheques on bank 341. Cheque 301 is 100,00 due in
  // 10 days and cheque 302 is 150,00 due in 40 days.
  ChamadaVenda cheques;
  cheques.Arg("CODCLI", "9101").Itens({{"1", "1", "250"}}).Arg("VALBRU", "250").Arg("VALLIQ", "250")
      .Arg("PAGCHEPRE", "250").Texto("CPF", "123.456.789-00").Texto("EMITENTE", "JOANA CHEQUES")
      .Parcelas({{dia(10), "100", "341", "301", "0123", "45678-9"}, {dia(40), "150", "341", "302", "0123", "45678-9"}});
  // An empty result would mean the sale procedure posted nothing.
  ASSERT_FALSE(Valor(cheques.Sql()).isEmpty());

  // This sale of 90,00 is on store credit, with a single instalment due in 30 days.
  ChamadaVenda crediario;
  crediario.Arg("CODCLI", "9101").Itens({{"1", "1", "90"}}).Arg("VALBRU", "90").Arg("VALLIQ", "90")
      .Arg("PAGCREDIA", "90").Parcelas({{dia(30), "90"}});
  const QString venda = Valor(crediario.Sql());
  // The receipt record joins the sale, instalment 1, the value 90.00 and a zero at widths 9, 3, 15
  // and 15, in that order.
  const QString registro = campo(venda, 9) + campo("1", 3) + campo("90.00", 15) + campo("0", 15);
  // The payment procedure receives that record together with a post-dated cheque. As the checks
  // below confirm, that cheque is number 303 on bank 104 for 90, due dia(20).
  ASSERT_FALSE(Valor("select W_NRSEQREC from REGISTRA_PAGAMENTOS('" + registro + "', current_date, '" + dia(20) +
                   "', 1, 1, 1, 'CAIXA1', 0, 0, 0, 90, 0, 303, '99-1', '77', 104, 1, 9101, '123.456.789-00', "
                   "'JOANA CHEQUES', 0, 0, 0, 0, 0, 0, 0, '')").isEmpty());

  struct Caso {
    const char* nome;
    TFiltroChePreEmAberto filtro;
    std::vector<int> cheques;
    Currency total;
  };
  // The rows come in due-date order: 301 at +10, 303 at +20, 302 at +40. The total is 100,00 +
  // 90,00 + 150,00 = 340,00.
  const Caso casos[] = {
      {"every cheque, by due date", {hoje, hoje.addDays(60)}, {301, 303, 302}, Reais(34000)},
      {"the receipt's cheque falls due on the day it was given", {hoje.addDays(15), hoje.addDays(25)}, {303}, Reais(9000)},
      {"a sale's cheque falls due with its instalment", {hoje.addDays(40), hoje.addDays(40)}, {302}, Reais(15000)},
  };
  for (const Caso& c : casos) {
    std::vector<int> numeros;
    Currency total;
    for (const auto& l : Linhas(c.filtro))
      if (l.Tipo == TTipoLinha::Dados && l.CodCli == 9101) {
        numeros.push_back(l.NrCheq);
        total += l.ValChe;
      }
    EXPECT_EQ(numeros, c.cheques) << c.nome;
    EXPECT_EQ(total, c.total) << c.nome;
  }
  // The receipt's cheque is dated on the day it was registered and carries the bank passed to the
  // procedure.
  const auto linhas = Linhas({hoje.addDays(20), hoje.addDays(20)});
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].DatEmi, hoje);
  EXPECT_EQ(linhas[0].Banco, 104);
  EXPECT_EQ(linhas[0].Emitente, QStringLiteral("JOANA CHEQUES"));
}

class FormularioCheques : public FormulariosCredito {};

TEST_F(FormularioCheques, PeriodoDigitadoEPagina) {
  // The form's dates count from the server's day, so the fixture is dated from the same source.
  const QDate hoje = HojeServidor();
  Prepara(hoje);
  {
    // The cheques are committed before the window opens, so the form's queries can see them.
    SqlTeste s(l.a.Banco().Connect());
    PreencheCheques(s, hoje);
    s.Transacao()->Commit();
  }
  l.CriaJanela();
  EscolheNoMenu(l.Item(QStringLiteral("ChequesEmAberto1")));
  auto* f = Aberto<TFormChePreEmAberto>(QStringLiteral("TFormChePreEmAberto"));
  ASSERT_TRUE(f);
  // The start date defaults to the server's day, shown as dd/MM/yy.
  EXPECT_EQ(f->EditDatIni->Text(), hoje.toString(QStringLiteral("dd/MM/yy")));
  Redigita(f->EditDatFim, hoje.addDays(30).toString(QStringLiteral("ddMMyy")));
  ClicaBotao(f->BitBtn1);
  // The dates count from the server's, so the page is checked line by line rather than against a stored one.
  QFile pagina(Pagina(QStringLiteral("ChequePreEmAberto")));
  ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
  const QString html = QString::fromLatin1(pagina.readAll());
  auto dia = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yy")); };
  // Cheque 101 takes the first, white row: issued 10 days ago, due today, 123,45. The emitter's
  // angle brackets are HTML-escaped.
  EXPECT_TRUE(html.contains(QStringLiteral("<tr bgcolor=#FFFFFF><td class=p3c>") + dia(hoje.addDays(-10)) +
                            QStringLiteral("<td class=p3c>") + dia(hoje) +
                            QStringLiteral("<td class=p3>        123,45<td class=p3c>111.222.502-00<td class=p3l>EMITENTE "
                                           "&lt;502&gt;<td class=p3c>502<td class=p3c>341<td class=p3c>0123<td class=p3c>"
                                           "45678-9<td class=p3c>101\r\n")))
      << html.toStdString();
  // The second cheque, due in 30 days, takes the alternate row colour.
  EXPECT_TRUE(html.contains(QStringLiteral("<tr bgcolor=#F0FFE0><td class=p3c>") + dia(hoje.addDays(-10)) +
                            QStringLiteral("<td class=p3c>") + dia(hoje.addDays(30))));
  // The grand total of 191,34 is cheque 101's 123,45 plus the second cheque.
  EXPECT_TRUE(html.contains(QStringLiteral("</table>\r\n<tr><td><table class=p2c>\r\n<tr><td class=p5><b>Total Geral: R$         191,34\r\n</table>")));
  EXPECT_TRUE(f->BitBtn1->Enabled());
}

}  // namespace
