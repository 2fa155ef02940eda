// Customers without an open account and customers with their account up to date.
#include "ApagaFormularios.h"
#include "credit/UnitClientesComConta.h"
#include "credit/UnitClientesSemConta.h"
#include "formularios_credito.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "os/PrinterPort.h"
#include "vcl/Buttons.h"
#include "Interacao.h"
#include <QTemporaryDir>

using namespace crediario;

namespace {

class ConsultaListas : public TesteNoBancoComum<> {
protected:
  QDate hoje;
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    hoje = QDate::fromString(Hoje(), QStringLiteral("yyyy-MM-dd"));
    PreencheCrediario(*this, hoje);
    PreencheClientesSemConta(*this, hoje);
  }
  std::vector<TLinhaListaClientes> ComConta(const TFiltroClientesComConta& f) {
    std::vector<TLinhaListaClientes> l;
    ConsultaClientesComConta(Banco(), f, [&](const TLinhaListaClientes& c) { l.push_back(c); });
    return l;
  }
  std::vector<TLinhaListaClientes> SemConta(const TFiltroClientesSemConta& f) {
    std::vector<TLinhaListaClientes> l;
    ConsultaClientesSemConta(Banco(), f, [&](const TLinhaListaClientes& c) { l.push_back(c); });
    return l;
  }
  static std::vector<int> Codigos(const std::vector<TLinhaListaClientes>& l) {
    std::vector<int> c;
    for (const auto& x : l) c.push_back(x.Codigo);
    return c;
  }
};

// The oldest open balance of each customer, from the server's date: cEmDia none
// late (due in 29 days), cUmDia 10 days (its cheque sale counts as a valid sale
// with instalments; its cancelled sale does not), cSpc and cDevolvido 31,
// cAssessoria 91 (branch 2). cQuitado has settled every instalment, and
// cCancelado's only open account is on a cancelled sale.
TEST_F(ConsultaListas, ComContaAteNDiasDeAtraso) {
  struct Caso {
    int atraso;
    std::optional<int> filial;
    std::vector<int> codigos;
    QList<int> grupo = {};  // the company group of a user who left the branch empty
  };
  const Caso casos[] = {
      {0, {}, {cEmDia}},
      {9, {}, {cEmDia}},
      {10, {}, {cEmDia, cUmDia}},
      {30, {}, {cEmDia, cUmDia}},
      {31, {}, {cEmDia, cUmDia, cSpc, cDevolvido}},
      {91, {}, {cEmDia, cUmDia, cSpc, cAssessoria, cDevolvido}},
      {91, 2, {cAssessoria}},
      {31, 1, {cEmDia, cUmDia, cSpc, cDevolvido}},
      {91, {}, {cEmDia, cUmDia, cSpc, cDevolvido}, {1}},
      {91, {}, {cAssessoria}, {2, 3}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Codigos(ComConta({c.filial, c.atraso, c.grupo})), c.codigos)
        << c.atraso << " days, branch " << c.filial.value_or(0) << ", group of " << c.grupo.size() << " branches";
}

TEST_F(ConsultaListas, ComContaNoLimiteExatoDeDias) {
  // cEmDia gets an open instalment due five days ago: listed with 5 days, not with 4.
  PreencheFaixas(*this, hoje, {{-5, Reais(1000)}});
  EXPECT_EQ(Codigos(ComConta({{}, 5})), std::vector<int>{cEmDia});
  EXPECT_EQ(Codigos(ComConta({{}, 4})), std::vector<int>{});
  // An instalment due today is not late.
  Executa(QStringLiteral("update parcvend set datven = current_date where nrseq = %1").arg(vFaixas));
  EXPECT_EQ(Codigos(ComConta({{}, 0})), std::vector<int>{cEmDia});
  // With the balance paid, the open account alone does not exclude it.
  Executa(QStringLiteral("update parcvend set datven = current_date - 60, saldop = 0 where nrseq = %1").arg(vFaixas));
  EXPECT_EQ(Codigos(ComConta({{}, 0})), std::vector<int>{cEmDia});
}

// cQuitado bought 40 (store credit) and 5 days ago, cNunca never, cCancelado
// 100 days ago (and a cancelled sale 3 days ago, which is its last sale).
TEST_F(ConsultaListas, SemContaComFiltrosDeCompra) {
  struct Caso {
    const char* nome;
    TFiltroClientesSemConta filtro;
    std::vector<int> codigos;
  };
  auto dia = [&](int d) { return hoje.addDays(d); };
  const Caso casos[] = {
      {"no filter", {}, {cQuitado, cNunca, cCancelado}},
      {"branch 2", {.Filial = 2}, {cNunca}},
      {"no purchase since 10 days ago", {.SemDesde = true, .DataSemDesde = dia(-10)}, {cNunca, cCancelado}},
      {"no purchase since 4 days ago: the cancelled sale 3 days ago does not count",
       {.SemDesde = true, .DataSemDesde = dia(-4)},
       {cQuitado, cNunca, cCancelado}},
      {"no purchase from 50 to 20 days ago",
       {.SemDesde = true, .SemAte = true, .DataSemDesde = dia(-50), .DataSemAte = dia(-20)},
       {cNunca, cCancelado}},
      {"no purchase until 101 days ago", {.SemAte = true, .DataSemAte = dia(-101)}, {cQuitado, cNunca, cCancelado}},
      {"a purchase since 10 days ago", {.ComDesde = true, .DataComDesde = dia(-10)}, {cQuitado}},
      {"a purchase until 50 days ago", {.ComAte = true, .DataComAte = dia(-50)}, {cCancelado}},
      {"a purchase from 100 to 40 days ago",
       {.ComDesde = true, .ComAte = true, .DataComDesde = dia(-100), .DataComAte = dia(-40)},
       {cQuitado, cCancelado}},
      {"'no purchase since' ticked without a date drops nobody", {.SemDesde = true}, {cQuitado, cNunca, cCancelado}},
      {"'a purchase since' ticked without a date keeps nobody", {.ComDesde = true}, {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(Codigos(SemConta(c.filtro)), c.codigos) << c.nome;

  const auto l = SemConta({});
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].UltVen, dia(-5));
  EXPECT_FALSE(l[1].UltVen.isValid()) << "never bought";
  EXPECT_EQ(l[2].UltVen, dia(-3)) << "the last sale whatever its status";
  EXPECT_EQ(l[0].Nome, QStringLiteral("GABRIELA QUITADA"));
  EXPECT_EQ(l[0].DatNas, QDate(1990, 7, 20));
  EXPECT_EQ(l[0].FonTrab, QStringLiteral("4444-511"));
}

// The forms, on the fixture counted back from a fixed day (so the pages hold
// fixed dates) and with the labels written to a port file.
class FormulariosListas : public FormulariosCredito {
protected:
  void SetUp() override {
    Prepara(Dia);
    SqlTeste s(l.a.Banco().Connect());
    PreencheClientesSemConta(s, Dia);
    s.Transacao()->Commit();
    os::SetPortDir(pasta.path());
    FormBib->Modimpcb = 2;
    FormBib->Ptaimpcb = pasta.filePath(QStringLiteral("etiquetas.prn"));
    l.CriaJanela();
  }
  void TearDown() override {
    os::SetPortDir(QString());
    FormulariosCredito::TearDown();
    ApagaFormularios([](TForm* f) { return f->ClassName().startsWith(QLatin1String("TFormClientes")); });
  }
  template <class F>
  F* Abre(const QString& item, const QString& classe) {
    EscolheNoMenu(l.Item(item));
    return Aberto<F>(classe);
  }
  QByteArray Etiquetas() const {
    QFile a(FormBib->Ptaimpcb);
    return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
  }
  QTemporaryDir pasta;
};

TEST_F(FormulariosListas, ComContaDiasDigitadosEPagina) {
  auto* f = Abre<TFormClientesComConta>(QStringLiteral("ClientesComContaemDia1"), QStringLiteral("TFormClientesComConta"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EditAtraso->Text(), QStringLiteral("0"));
  EXPECT_EQ(f->EditFilial->Text(), QString());
  EXPECT_TRUE(f->EditFilial->Enabled());
  EXPECT_FALSE(f->BitBtn2->Enabled());

  // The fixture's day is long past: with days enough, everyone with an open balance.
  Redigita(f->EditAtraso, QStringLiteral("99999"));
  ClicaBotao(f->BitBtn1);
  ASSERT_TRUE(f->ListaCarregada());
  EXPECT_EQ(f->IBQueryTrab->RecordCount(), 5);
  EXPECT_TRUE(f->BitBtn2->Enabled());
  // The report lists what was loaded, not what the filters say now.
  Redigita(f->EditFilial, QStringLiteral("2"));
  ClicaBotao(f->BitBtn2);
  ComparaComEsperado(QStringLiteral("ClientesComConta"), QStringLiteral("ClientesComConta.htm"));
}

TEST_F(FormulariosListas, SemContaFiltrosPaginaEEtiquetas) {
  auto* f = Abre<TFormClientesSemConta>(QStringLiteral("ClientesSemConta"), QStringLiteral("TFormClientesSemConta"));
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->EditDatIni->Enabled());
  EXPECT_FALSE(f->BitBtn3->Enabled()) << "no labels for all before a list is loaded";
  dialogos.Answer(QStringLiteral("Primeiro selecione um cliente!"), IDOK);
  ClicaBotao(f->BitBtnImprimirEtiqueta);
  EXPECT_TRUE(Etiquetas().isEmpty());

  ClicaBotao(f->CheckBox1);
  ASSERT_TRUE(f->EditDatIni->Enabled());
  Redigita(f->EditDatIni, Dia.addDays(-10).toString(QStringLiteral("ddMMyy")));
  ClicaBotao(f->BitBtn1);
  ASSERT_EQ(f->IBQueryTrab->RecordCount(), 2) << "HELENA and IGOR did not buy in the last ten days";

  ClicaBotao(f->CheckBox1);
  ClicaBotao(f->BitBtn1);
  ASSERT_EQ(f->IBQueryTrab->RecordCount(), 3);
  ClicaBotao(f->BitBtn2);
  ComparaComEsperado(QStringLiteral("ClientesSemConta"), QStringLiteral("ClientesSemConta.htm"));

  f->IBQueryTrab->First();
  ClicaBotao(f->BitBtnImprimirEtiqueta);
  QByteArray e = Etiquetas();
  EXPECT_TRUE(e.contains("GABRIELA QUITADA"));
  EXPECT_TRUE(e.contains("AO LADO <DO> BAR")) << "the reference point is printed";
  EXPECT_FALSE(e.contains("HELENA"));

  dialogos.Answer(QStringLiteral("Imprimir etiquetas para todos clientes relacionados ao lado?"), IDYES);
  ClicaBotao(f->BitBtn3);
  e = Etiquetas();
  for (const char* nome : {"GABRIELA QUITADA", "HELENA SEM COMPRA", "IGOR <CANCELADO>"})
    EXPECT_EQ(e.count(nome), 1) << nome;
  EXPECT_LT(e.indexOf("GABRIELA"), e.indexOf("HELENA"));
  EXPECT_LT(e.indexOf("HELENA"), e.indexOf("IGOR"));

  // A printer that cannot be reached stops the run with a message.
  FormBib->Ptaimpcb = pasta.filePath(QStringLiteral("nao/existe/etiquetas.prn"));
  dialogos.Answer(IDYES);
  dialogos.AllowUnexpected = true;
  ClicaBotao(f->BitBtn3);
  ASSERT_EQ(dialogos.Boxes().size(), 4u);
  EXPECT_TRUE(dialogos.Boxes().back().text.startsWith(QStringLiteral("A impressão das etiquetas foi interrompida:")))
      << dialogos.Boxes().back().text.toStdString();
}

// A payment posted between loading a list and printing it: the customer who
// settled the account leaves one list and joins the other in a new reading,
// but each page prints the grid's customers.
TEST_F(FormulariosListas, PaginaImprimeAListaDaTelaMesmoComPagamentoDepois) {
  struct Caso {
    const char *item, *classe, *pagina;
    bool naTela;  // the paying customer was listed when loaded
  };
  const Caso casos[] = {
      {"ClientesComContaemDia1", "TFormClientesComConta", "ClientesComConta", true},
      {"ClientesSemConta", "TFormClientesSemConta", "ClientesSemConta", false},
  };
  std::vector<TFormListaClientes*> forms;
  for (const Caso& c : casos) {
    auto* f = Abre<TFormListaClientes>(QLatin1String(c.item), QLatin1String(c.classe));
    ASSERT_TRUE(f) << c.classe;
    if (auto* comConta = dynamic_cast<TFormClientesComConta*>(f)) Redigita(comConta->EditAtraso, QStringLiteral("99999"));
    ClicaBotao(f->BitBtn1);
    ASSERT_TRUE(f->ListaCarregada()) << c.classe;
    forms.push_back(f);
  }
  PagaParcela(vAssessoria, 1, pAssessoria, cAssessoria);

  for (size_t i = 0; i < forms.size(); ++i) {
    const Caso& c = casos[i];
    TFormListaClientes* f = forms[i];
    QStringList tela;
    for (f->IBQueryTrab->First(); !f->IBQueryTrab->Eof(); f->IBQueryTrab->Next())
      tela << f->IBQueryTrab->FieldByName(QStringLiteral("NOME"))->AsString().trimmed();
    EXPECT_EQ(tela.contains(QStringLiteral("EDUARDA ASSESSORIA")), c.naTela) << c.classe;
    ClicaBotao(f->BitBtn2);
    QFile a(Pagina(QLatin1String(c.pagina)));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << c.classe;
    const QString html = QString::fromUtf8(a.readAll());
    for (const QString& nome : tela) EXPECT_TRUE(html.contains(nome.toHtmlEscaped())) << c.classe << ": " << nome.toStdString();
    EXPECT_EQ(html.contains(QStringLiteral("EDUARDA ASSESSORIA")), c.naTela) << c.classe;
    EXPECT_EQ(html.count(QStringLiteral("<tr bgcolor=")), tela.size() + 2)
        << c.classe << ": the shop's heading, the titles and a row per customer";
  }
}

}  // namespace
