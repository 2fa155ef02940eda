// The choice of customers for marketing material: each option and general
// filter against the store-credit fixture and its marketing customers.
#include "credit/EtiquetasEndereco.h"
#include "credit/PaginaSms.h"
#include "credit/SelecaoClientes.h"
#include "fixture_crediario.h"

using namespace crediario;

namespace {

// Every test starts from the store-credit fixture and the marketing customers, both dated Dia.
class SelecaoClientes : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    PreencheCrediario(*this, Dia);
    PreencheClientesMarketing(*this, Dia);
  }
  // Codes in the order the selection reports them; the expected lists compare order as well as
  // membership.
  std::vector<int> Codigos(const TFiltroSelecaoClientes& f) {
    std::vector<int> codigos;
    SelecionaClientes(Banco(), f, [&](const TClienteSelecionado& c) { codigos.push_back(c.Codigo); });
    return codigos;
  }
};

TEST_F(SelecaoClientes, OpcoesEFiltrosEscolhemOsClientes) {
  using O = TOpcaoSelecao;
  using S = TSituacaoFiltro;
  const QDate ano24(2024, 1, 1), fim24(2024, 12, 31);
  struct Caso {
    const char* nome;
    TFiltroSelecaoClientes filtro;
    std::vector<int> codigos;
  };
  // Numbers in the names are the selection options; an empty filter stands for the form's
  // defaults, and each list is in the name order the selection gives.
  const Caso casos[] = {
      {"as the form opens: outside SPC and agencies (a returned one counts as outside), by name", {},
       {cEmDia, cUmDia, cSemVenda, cConsignado}},
      {"2: latest valid sale on or after the date; a cancelled sale is no purchase",
       {.Opcao = O::CompraDesde, .DataBase = Dia.addDays(-35)}, {cUmDia, cConsignado}},
      {"2: seller, origin and branch apply to the same sales",
       {.Opcao = O::CompraDesde, .DataBase = Dia.addDays(-35), .VendedorVenda = "BIA", .Motivo = "VITRINE", .FilialVenda = 3},
       {cConsignado}},
      {"2: another origin", {.Opcao = O::CompraDesde, .DataBase = Dia.addDays(-35), .Motivo = "INSTAGRAM"}, {}},
      {"2: another branch", {.Opcao = O::CompraDesde, .DataBase = Dia.addDays(-35), .FilialVenda = 1}, {cUmDia}},
      {"2: empty date", {.Opcao = O::CompraDesde}, {}},
      {"3: registered from the date", {.Opcao = O::CadastradoDesde, .DataBase = ano24}, {cSemVenda}},
      {"4: latest valid sale before the date; never bought: not selected",
       {.Opcao = O::SemCompraDesde, .DataBase = Dia.addDays(-60)}, {cEmDia}},
      {"5: with points", {.Opcao = O::ComPontos}, {cSemVenda}},
      {"6: person without CPF, company with a blank CNPJ", {.Opcao = O::SemCpfCnpj}, {cSemVenda, cConsignado}},
      {"7: one consignment taken in the period is enough",
       {.Opcao = O::ConsignacaoNoPeriodo, .DataIni = Dia.addDays(-30), .DataFim = Dia}, {cConsignado}},
      {"7: none in the period", {.Opcao = O::ConsignacaoNoPeriodo, .DataIni = Dia.addDays(-9), .DataFim = Dia}, {}},
      {"8: registered in the period", {.Opcao = O::CadastradoNoPeriodo, .DataIni = ano24, .DataFim = fim24}, {cSemVenda}},
      {"8: empty dates", {.Opcao = O::CadastradoNoPeriodo}, {}},
      {"9: no valid sale in the period",
       {.Opcao = O::SemCompraNoPeriodo, .DataIni = Dia.addDays(-35), .DataFim = Dia}, {cEmDia, cSemVenda}},
      {"9: empty dates count no sale", {.Opcao = O::SemCompraNoPeriodo}, {cEmDia, cUmDia, cSemVenda, cConsignado}},
      {"female", {.Sexo = QLatin1Char('F')}, {cUmDia, cSemVenda}},
      {"in SPC (the returned one too)", {.Spc = S::Dentro, .Assessoria = S::Todos}, {cSpc, cDevolvido}},
      {"at an agency, any", {.Spc = S::Todos, .Assessoria = S::Dentro}, {cAssessoria}},
      {"at agency 3", {.Spc = S::Todos, .Assessoria = S::Dentro, .CodAssessoria = 3}, {cAssessoria}},
      {"at agency 4", {.Spc = S::Todos, .Assessoria = S::Dentro, .CodAssessoria = 4}, {}},
      {"registered by branch 2", {.Spc = S::Todos, .Assessoria = S::Todos, .FilialCadastro = 2}, {cAssessoria}},
      {"with an e-mail, whatever the option", {.Opcao = O::ComPontos, .SoComEmail = true}, {cSemVenda}},
      {"with an e-mail", {.SoComEmail = true}, {cEmDia, cSemVenda, cConsignado}},
      {"district in any case, quotes typed", {.Bairro = "fragata"}, {cSemVenda}},
      {"district with a quote", {.Bairro = "D'OESTE"}, {}},
      {"seller of the register", {.VendedorCadastro = "BIA"}, {cConsignado}},
  };
  // A missing customer, an extra one or a change of order each fails with the case's name.
  for (const Caso& c : casos) EXPECT_EQ(Codigos(c.filtro), c.codigos) << c.nome;
}

// The statement shown to the user carries the values in place of the
// parameters, and run as it is shown it picks the customers of the selection.
TEST_F(SelecaoClientes, SqlMostradoTemOsValoresEEscolheOsMesmosClientes) {
  using O = TOpcaoSelecao;
  using S = TSituacaoFiltro;
  // Each value is text the shown statement must hold; with Dia on 15.07.2024, Dia.addDays(-35)
  // shows as '10.06.2024' and Dia.addDays(-60) as '16.05.2024'.
  const struct {
    const char* nome;
    TFiltroSelecaoClientes filtro;
    const char* valor;  // a value the shown statement holds
  } casos[] = {
      {"2: bought since", {.Opcao = O::CompraDesde, .DataBase = Dia.addDays(-35)}, "'10.06.2024'"},
      {"2: seller, origin and branch of the sale",
       {.Opcao = O::CompraDesde, .DataBase = Dia.addDays(-35), .VendedorVenda = "BIA", .Motivo = "VITRINE", .FilialVenda = 3},
       "v.motivo = 'VITRINE'"},
      {"2: a quote in the origin", {.Opcao = O::CompraDesde, .DataBase = Dia.addDays(-35), .Motivo = "D'OESTE"}, "'D''OESTE'"},
      {"2: empty date", {.Opcao = O::CompraDesde}, ">= null"},
      {"4: no sale since", {.Opcao = O::SemCompraDesde, .DataBase = Dia.addDays(-60)}, "< '16.05.2024'"},
      {"7: consignment in the period", {.Opcao = O::ConsignacaoNoPeriodo, .DataIni = Dia.addDays(-30), .DataFim = Dia},
       "co.datret <= '15.07.2024'"},
      {"9: no sale in the period", {.Opcao = O::SemCompraNoPeriodo, .DataIni = Dia.addDays(-35), .DataFim = Dia},
       "v.data >= '10.06.2024'"},
  };
  // Taken by value, so the filter can be changed for the case without touching the constant table.
  for (auto c : casos) {
    // The changed filter is then used for the shown statement, the statement that is run and the
    // selection alike.
    c.filtro.Spc = c.filtro.Assessoria = S::Todos;
    const QString mostrado = SqlOpcaoSelecaoComValores(c.filtro);
    // No colon may be left over, so every parameter was replaced by its value; the dates are shown
    // with dots.
    EXPECT_FALSE(mostrado.contains(QLatin1Char(':'))) << c.nome << "\n" << mostrado.toStdString();
    EXPECT_TRUE(mostrado.contains(QString::fromUtf8(c.valor))) << c.nome << "\n" << mostrado.toStdString();
    EXPECT_TRUE(SqlOpcaoSelecao(c.filtro).contains(QLatin1Char(':'))) << c.nome << ": the statement run keeps its parameters";
    std::vector<int> lidos;
    // The shown statement runs as a subquery ordered by name and then code, and must give the same
    // codes in the same order as the selection.
    for (const QStringList& l : Linhas(QStringLiteral("select x.codigo from (") + mostrado + QStringLiteral(") x order by x.nome, x.codigo"))) lidos.push_back(l.value(0).toInt());
    EXPECT_EQ(lidos, Codigos(c.filtro)) << c.nome;
  }
}

TEST_F(SelecaoClientes, ColunasDoClienteEEnderecoDeCorreio) {
  std::vector<TClienteSelecionado> lidos;
  SelecionaClientes(Banco(), {.Spc = TSituacaoFiltro::Todos, .Assessoria = TSituacaoFiltro::Todos},
                    [&](const TClienteSelecionado& c) { lidos.push_back(c); });
  // Returns a copy of the customer read with that code; the code must be among those read.
  auto cliente = [&](int codigo) {
    return *std::find_if(lidos.begin(), lidos.end(), [&](const auto& c) { return c.Codigo == codigo; });
  };
  const TClienteSelecionado bruno = cliente(cEmDia);
  EXPECT_EQ(bruno.Nome, QStringLiteral("BRUNO EM DIA"));
  // DataCurta gives the date as dd/MM/yy.
  EXPECT_EQ(DataCurta(bruno.DatNas), QStringLiteral("10/07/80"));
  EXPECT_EQ(bruno.Email, QStringLiteral("bruno@loja.com"));
  EXPECT_EQ(bruno.Sexo, QStringLiteral("M"));
  // The agency customer has no birth date, which comes out as an empty text.
  EXPECT_EQ(DataCurta(cliente(cAssessoria).DatNas), QString());

  // Without a third argument the label carries no extra text.
  const TEtiquetaEndereco casa = EtiquetaDoCliente(bruno, bruno.Nome);
  EXPECT_EQ(casa.Endereco, QStringLiteral("RUA 501, 10"));
  EXPECT_EQ(casa.PontoReferencia, QStringLiteral("PERTO DA PRACA"));
  const TClienteSelecionado eduarda = cliente(cAssessoria);
  // The third argument goes into the label's Extra; this customer's label comes out with the work
  // address.
  const TEtiquetaEndereco trabalho = EtiquetaDoCliente(eduarda, eduarda.Nome, QStringLiteral("01/02"));
  EXPECT_EQ(trabalho.Endereco, QStringLiteral("AV TRABALHO, 500"));
  EXPECT_EQ(trabalho.Cidade, QStringLiteral("RIO GRANDE"));
  EXPECT_EQ(trabalho.PontoReferencia, QString()) << "the work address has no reference point";
  EXPECT_EQ(trabalho.Extra, QStringLiteral("01/02"));
  TClienteSelecionado outro = bruno;
  outro.LocCorreio = QStringLiteral("2");
  // Changing only the mailing place to 2 still gives the home address.
  EXPECT_EQ(EtiquetaDoCliente(outro, outro.Nome).Endereco, QStringLiteral("RUA 501, 10")) << "anything but 1 is home";
}

// Blanks around the name are dropped and the first word is kept; an empty name gives an empty
// text.
TEST(PaginaSms, PrimeiroNome) {
  EXPECT_EQ(PrimeiroNome(QStringLiteral("  ANA MARIA SILVA ")), QStringLiteral("ANA"));
  EXPECT_EQ(PrimeiroNome(QStringLiteral("GABRIELA ")), QStringLiteral("GABRIELA"));
  EXPECT_EQ(PrimeiroNome(QString()), QString());
}

}  // namespace
