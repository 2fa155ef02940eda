// The report frame: rows and escaping, page counting, the run wrapper's
// error paths and a write that fails half-way (the file-size limit stands in
// for a full disk).
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "ibx/IBX.h"
#include "os/Paths.h"
#include "os/Shell.h"
#include "rtl/Win1252.h"
#include "shared/Consulta.h"
#include "shared/ExecutaBotao.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

class RelatorioHtml : public ::testing::Test {
protected:
  void SetUp() override {
    os::SetProgramDir(raiz_.filePath("programa"));
    ASSERT_TRUE(QDir().mkpath(os::ReportDir()));
    TSessaoHelpers& s = SessaoHelpers();
    s.VersaoPrograma = [] { return QStringLiteral("4.5.161"); };
    s.DataSistema = [] { return QStringLiteral("05/03/24"); };
    s.ComandoVisualHtml = [] { return QStringLiteral("B"); };
    s.NomeFantasia = [] { return QStringLiteral("M&M <Modas>"); };
    anterior_ = os::SetOpener([this](const os::OpenRequest& r) {
      abertos_ << r.path;
      return true;
    });
    botao_ = new TBitBtn(nullptr);
  }
  void TearDown() override {
    delete botao_;
    os::SetOpener(anterior_);
    os::SetProgramDir({});
    LimpaSessaoHelpers();
  }
  QString caminho(const QString& nome) const { return QDir(os::ReportDir()).filePath(nome + ".htm"); }
  // The body lines after the style sheet.
  QStringList corpo(const QString& nome) const {
    QFile f(caminho(nome));
    if (!f.open(QIODevice::ReadOnly)) return {"<missing>"};
    const QStringList l = win1252::decode(f.readAll()).split("\r\n");
    return l.mid(l.indexOf("</STYLE>") + 1);
  }
  void esperaRestaurado() {
    EXPECT_TRUE(botao_->Enabled());
    EXPECT_EQ(Screen->Cursor(), crDefault);
  }

  QTemporaryDir raiz_;
  os::Opener anterior_;
  QStringList abertos_;
  TBitBtn* botao_ = nullptr;
  ScriptedDialogs dialogos;
};

TEST_F(RelatorioHtml, RowsOfEachKindEscapedAndColoured) {
  bool desabilitado = false;
  const TTabela tabela{"class=p11c", {{"Loja", "p3c"}, {"Descri<br>ção", "p3l"}, {"Valor", "p3"}}, "E0F0C0", true, "C0E0C0",
                       "E0E0E0"};
  ASSERT_TRUE(ExecutaRelatorio(botao_, "Exemplo", [&](TRelatorioHtml& r) {
    desabilitado = !botao_->Enabled() && Screen->Cursor() == crSQLWait;
    r.Inicio();
    r.AbreCabecalho();
    r.Titulo("Vendas de <todas> & cia");
    r.FechaTabela();
    r.AbreTabela(tabela);
    r.Linha({TCelula("Loja 1", "colspan=3")}, TTipoLinha::Secao);
    r.Linha({"1", "CAMISA \"P\" <M>", "10,00"});
    r.Linha({"1", THtml{"<b>x</b>"}, TCelula("-2,00", " STYLE='color=#FF0000'")});
    r.Linha({"1", "A'B", "1,00"});
    r.Linha({"", "Subtotal", "9,00"}, TTipoLinha::Subtotal);
    r.Linha({"", "Total", "9,00"}, TTipoLinha::Total);
    r.FechaTabela();
    r.Fim();
  }));
  EXPECT_TRUE(desabilitado);
  esperaRestaurado();
  EXPECT_EQ(corpo("Exemplo"),
            (QStringList{"<html><body>", "<table width=100%>", "<tr><td><table class=p2c>",
                         "<tr bgcolor=#C0E0C0><td class=p6><b>M&amp;M &lt;Modas&gt;</b>",
                         "<tr><td class=p5><b>Vendas de &lt;todas&gt; &amp; cia</b>", "</table>",
                         "<tr><td><table class=p11c>",
                         "<tr bgcolor=#E0F0C0><td class=p3c>Loja<td class=p3l>Descri<br>ção<td class=p3>Valor",
                         "<tr bgcolor=#C0E0C0><td class=p3c colspan=3>Loja 1",
                         "<tr bgcolor=#FFFFFF><td class=p3c>1<td class=p3l>CAMISA &quot;P&quot; &lt;M&gt;<td class=p3>10,00",
                         "<tr bgcolor=#F0FFE0><td class=p3c>1<td class=p3l><b>x</b><td class=p3 STYLE='color=#FF0000'>-2,00",
                         "<tr bgcolor=#FFFFFF><td class=p3c>1<td class=p3l>A&#39;B<td class=p3>1,00",
                         "<tr bgcolor=#E0E0E0><td class=p3c><td class=p3l>Subtotal<td class=p3>9,00",
                         "<tr bgcolor=#E0E0E0><td class=p3c><td class=p3l>Total<td class=p3>9,00", "</table>",
                         "<tr><td class=p4><font size=-3>Gerado por K7 v.4.5.161 em 05/03/24", "</table>",
                         "</body></html>", ""}));
  EXPECT_EQ(abertos_, QStringList{caminho("Exemplo")});
  EXPECT_TRUE(dialogos.Boxes().empty());
}

// Title table with a two-column title and filter lines, a plain outer table,
// and a table whose subtotal, separator and total rows take their turn in the
// alternation (cleared when the table opens).
TEST_F(RelatorioHtml, TitleFiltersAndRowsSharingTheAlternation) {
  const TTabela tabela{.Atributos = "class=p11c", .Colunas = {{"Data", "p3c"}, {"Valor", "p3"}},
                       .CorCabecalho = "E0F0C0", .Alternada = true};
  ASSERT_TRUE(ExecutaRelatorio(botao_, "Filtros", [&](TRelatorioHtml& r) {
    r.InicioSimples();
    r.CorAlternada();  // a turn taken before the table does not carry into it
    r.AbreTitulos();
    r.TituloDuplo("Vendas <por> Loja");
    r.Filtro("Período:", "01/05/26 a 31/05/26");
    r.Filtro("Filial:", "<Todas>");
    r.FechaTabela();
    r.AbreTabela(tabela);
    r.Linha({"01/05/26", "1,00"});
    r.Linha({"Subtotal", "1,00"}, TTipoLinha::Subtotal);
    r.Linha({TCelula("", "colspan=2")}, TTipoLinha::Separador);
    r.Linha({"Total", "1,00"}, TTipoLinha::Total);
    r.FechaTabela();
    r.Fim();
  }));
  EXPECT_EQ(corpo("Filtros"),
            (QStringList{"<html><body>", "<table>", "<tr><td><table class=p2c>",
                         "<tr><td class=p5 colspan=2><b>Vendas &lt;por&gt; Loja</b>",
                         "<tr><td class=p5>Período:<td class=p5 width=90%>01/05/26 a 31/05/26",
                         "<tr><td class=p5>Filial:<td class=p5 width=90%>&lt;Todas&gt;", "</table>",
                         "<tr><td><table class=p11c>", "<tr bgcolor=#E0F0C0><td class=p3c>Data<td class=p3>Valor",
                         "<tr bgcolor=#FFFFFF><td class=p3c>01/05/26<td class=p3>1,00",
                         "<tr bgcolor=#F0FFE0><td class=p3c>Subtotal<td class=p3>1,00",
                         "<tr bgcolor=#FFFFFF><td class=p3c colspan=2>",
                         "<tr bgcolor=#F0FFE0><td class=p3c>Total<td class=p3>1,00", "</table>",
                         "<tr><td class=p4><font size=-3>Gerado por K7 v.4.5.161 em 05/03/24", "</table>",
                         "</body></html>", ""}));
}

// Rows that do not follow the columns one to one: a cell spanning columns
// hands the next cell the class of the column after them, a cell's own class
// (or none) overrides its column's, a caption and a cell go on over lines of
// the file, and a title line carries its own classes with no table open.
TEST_F(RelatorioHtml, RowsOfAnyShapeSpanColumnsAndGoOnOverLines) {
  const TTabela tabela{.Atributos = "class=p11c", .Colunas = {{"", "p3c"}, {"", ""}, {"", "p3"}, {"", "p3c"}}};
  ASSERT_TRUE(ExecutaRelatorio(botao_, "Livre", [&](TRelatorioHtml& r) {
    r.InicioSimples();
    r.AbreTitulos();
    r.LinhaNaCor("", {TCelula::Negrito("Total <geral>").Classe("p5"), TCelula("x", "width=5%")});
    r.FechaTabela();
    r.AbreTabelaSemTitulos(tabela);
    r.LinhaNaCor("E0F0C0", {TCelula("Data").NaLinhaSeguinte(), TCelula("Cliente").Classe("").Abrange(2), "Sit."});
    r.LinhaAlternada({"01/05/26", "A&B", "10,00", TCelula("S").Continua(THtml{"<br>obs"})});
    r.LinhaAlternada({TCelula::Espaco().Abrange(2), "Total:", TCelula::Espaco().Classe("")});
    r.LinhaAlternada({"02/05/26", "B", TCelula("1,00").NaLinhaSeguinte(), "N"});
    r.FechaTabela();
    r.Fim();
  }));
  EXPECT_EQ(corpo("Livre"),
            (QStringList{"<html><body>", "<table>", "<tr><td><table class=p2c>",
                         "<tr><td class=p5><b>Total &lt;geral&gt;<td width=5%>x", "</table>", "<tr><td><table class=p11c>",
                         "<tr bgcolor=#E0F0C0>", "<td class=p3c>Data<td colspan=2>Cliente<td class=p3c>Sit.",
                         "<tr bgcolor=#FFFFFF><td class=p3c>01/05/26<td>A&amp;B<td class=p3>10,00<td class=p3c>S", "<br>obs",
                         "<tr bgcolor=#F0FFE0><td class=p3c colspan=2>&nbsp;<td class=p3>Total:<td>&nbsp;",
                         "<tr bgcolor=#FFFFFF><td class=p3c>02/05/26<td>B", "<td class=p3>1,00<td class=p3c>N", "</table>",
                         "<tr><td class=p4><font size=-3>Gerado por K7 v.4.5.161 em 05/03/24", "</table>", "</body></html>",
                         ""}));
}

// Rows over several lines of the file: the "<tr>" alone or with the first
// cells, a cell under the column after those a spanning cell covers, a cell
// whose attributes say everything (no class of its column), markup going on
// over the next line, columns added on a line of their own, a row with
// attributes of its own before its colour, a table in a cell going
// on with the alternation and giving the outer table back, and a table whose
// caption is a row taking its turn in the alternation.
TEST_F(RelatorioHtml, RowsInPartsFollowTheColumnsTheyFallUnder) {
  ASSERT_TRUE(ExecutaRelatorio(botao_, "Partes", [&](TRelatorioHtml& r) {
    r.InicioSimples();
    r.AbreTabela({.Atributos = "class=p11b",
                  .Colunas = {{"Produto", ""}, {"Tam", "p3c"}},
                  .CorCabecalho = "F0FFE0",
                  .Alternada = true});
    r.MaisColunas({{"Estoque", "p3"}, {"Valor", "p3"}});
    r.Linha({TCelula("A<B>").NaLinhaSeguinte(), "P", TCelula("1").NaLinhaSeguinte(), "2,00"});
    r.Linha({TCelula("Totais:", "align=center").Abrange(2).Classe(""), "1", TCelula("2,00").NaLinhaSeguinte()},
            TTipoLinha::Total);
    r.Linha({TCelula(THtml{"<font color=#C03000>X"}).Continua(THtml{" - Y"}),
             TCelula("tudo", "class=p3c").Abrange(2).Classe(""), "3,00"});
    r.LinhaNaCor("E0E0E0", {TCelula("").Abrange(4).Classe("")}, "valign=top");
    r.LinhaNaCor("", {"a", TCelula("b").NaLinhaSeguinte(), TCelula("c", "align=center").Classe("")});
    r.AbreTabelaNaCelula("colspan=4",
                         {.Atributos = "class=p11b width=100%", .Colunas = {{"", "p3l"}}, .Alternada = true});
    r.Linha({TCelula("NF").NaLinhaSeguinte()});
    r.FechaTabela();
    r.Linha({"x", "y"});
    r.FechaTabela();
    r.AbreTabelaSemTitulos({.Atributos = "class=p2c", .Colunas = {{"", "p3l"}, {"", "p3c"}}, .Alternada = true});
    r.Linha({TCelula(THtml{"&nbsp;"}).Com("width=400"), TCelula("Qtde", "width=100")});
    r.Linha({"Loja", "1"});
    r.FechaTabela();
    r.Fim();
  }));
  EXPECT_EQ(corpo("Partes"),
            (QStringList{"<html><body>",
                         "<table>",
                         "<tr><td><table class=p11b>",
                         "<tr bgcolor=#F0FFE0><td>Produto<td class=p3c>Tam",
                         "<td class=p3>Estoque<td class=p3>Valor",
                         "<tr bgcolor=#FFFFFF>",
                         "<td>A&lt;B&gt;<td class=p3c>P",
                         "<td class=p3>1<td class=p3>2,00",
                         "<tr bgcolor=#F0FFE0><td colspan=2 align=center>Totais:<td class=p3>1",
                         "<td class=p3>2,00",
                         "<tr bgcolor=#FFFFFF><td><font color=#C03000>X",
                         " - Y<td colspan=2 class=p3c>tudo<td class=p3>3,00",
                         "<tr valign=top bgcolor=#E0E0E0><td colspan=4>",
                         "<tr><td>a",
                         "<td class=p3c>b<td align=center>c",
                         "<tr><td colspan=4><table class=p11b width=100%>",
                         "<tr bgcolor=#F0FFE0>",
                         "<td class=p3l>NF",
                         "</table>",
                         "<tr bgcolor=#FFFFFF><td>x<td class=p3c>y",
                         "</table>",
                         "<tr><td><table class=p2c>",
                         "<tr bgcolor=#FFFFFF><td class=p3l width=400>&nbsp;<td class=p3c width=100>Qtde",
                         "<tr bgcolor=#F0FFE0><td class=p3l>Loja<td class=p3c>1",
                         "</table>",
                         "<tr><td class=p4><font size=-3>Gerado por K7 v.4.5.161 em 05/03/24",
                         "</table>",
                         "</body></html>",
                         ""}));
}

// The heading most pages open with, filter lines of both widths, and typed
// cells: money from its Currency with the half cent rounded away from zero
// (through double these would show a cent low), quantities, dates (an
// invalid one empty) and a cell given attributes.
TEST_F(RelatorioHtml, HeadingAndTypedCells) {
  const TTabela tabela{.Atributos = "class=p11c",
                       .Colunas = {{"Data", "p3c"}, {"Valor", "p3"}, {"Qtde", "p3"}},
                       .CorCabecalho = "E0F0C0",
                       .Alternada = true};
  struct Caso {
    Currency valor;
    QString texto;
  };
  const QList<Caso> casos{{Currency::FromRaw(10050), "1,01"},      {Currency::FromRaw(26750), "2,68"},
                          {Currency::FromRaw(1015050), "101,51"},  {Currency::FromRaw(-26750), "-2,68"},
                          {Currency::FromRaw(12345678900), "1.234.567,89"}};
  ASSERT_TRUE(ExecutaRelatorio(botao_, "Tipos", [&](TRelatorioHtml& r) {
    r.AbreCabecalhoPagina("Título <A>");
    r.Filtro("Filial:", "1", "class=p5");
    r.LinhaTitulo("Obs: só <vendas>", "class=p5 colspan=2");
    r.FechaTabela();
    r.Cabecalho("Outro", {{"Período:", "01/05/26 a 31/05/26"}});
    r.AbreCabecalhoPagina("Registro", {.Corpo = TRelatorioHtml::kCorpoSemMargem, .Titulos = "class=p10c",
                                       .TituloSimples = true});
    r.FechaTabela();
    r.AbreCabecalhoCompacto("Grade", "width=100% class=p2c");
    r.FechaTabela();
    r.AbreTabela(tabela);
    for (const Caso& c : casos) r.Linha({TCelula::Data(QDate(2026, 5, 1)), TCelula::Dinheiro(c.valor), ""});
    r.Linha({TCelula::Data(QDate()), TCelula::Dinheiro(Currency(5), "##0.0"),
             TCelula::Quantidade(Currency::FromRaw(15000)).Com("colspan=2")});
    r.Linha({"", "", TCelula::Quantidade(Currency::FromRaw(12345), "###,##0.000")});
    r.FechaTabela();
    r.Fim();
  }));
  const QStringList c = corpo("Tipos");
  const QStringList cabecalho{"<html><body>",
                              "<table width=100%>",
                              "<tr><td><table class=p2c>",
                              "<tr bgcolor=#C0E0C0><td class=p6><b>M&amp;M &lt;Modas&gt;</b>",
                              "</table>",
                              "<tr><td><table class=p2c>"};
  EXPECT_EQ(c.mid(0, 6), cabecalho);
  EXPECT_EQ(c.mid(6, 4), (QStringList{"<tr><td class=p5 colspan=2><b>Título &lt;A&gt;</b>",
                                      "<tr><td class=p5>Filial:<td class=p5>1",
                                      "<tr><td class=p5 colspan=2>Obs: só &lt;vendas&gt;", "</table>"}));
  EXPECT_EQ(c.mid(10, 6), cabecalho);
  EXPECT_EQ(c.mid(16, 3), (QStringList{"<tr><td class=p5 colspan=2><b>Outro</b>",
                                       "<tr><td class=p5>Período:<td class=p5 width=90%>01/05/26 a 31/05/26", "</table>"}));
  EXPECT_EQ(c.mid(19, 8), (QStringList{"<html><body topmargin=0 leftmargin=0>", "<table width=100%>", cabecalho[2],
                                       cabecalho[3], "</table>", "<tr><td><table class=p10c>",
                                       "<tr><td class=p5><b>Registro</b>", "</table>"}));
  EXPECT_EQ(c.mid(27, 5), (QStringList{"<html><body>", "<table width=100%>", "<tr><td><table width=100% class=p2c>",
                                       cabecalho[3], "<tr><td class=p5><b>Grade</b>"}));
  EXPECT_EQ(c[32], "</table>");
  QStringList linhas;
  for (const Caso& k : casos)
    linhas << QStringLiteral("<td class=p3c>01/05/26<td class=p3>") + k.texto.rightJustified(14) + "<td class=p3>";
  linhas << "<td class=p3c><td class=p3>  5,0<td class=p3 colspan=2>" + QString("2").rightJustified(11)
         << "<td class=p3c><td class=p3><td class=p3>" + QString("1,235").rightJustified(11);
  ASSERT_EQ(c.size(), 35 + linhas.size() + 5);
  for (int i = 0; i < linhas.size(); ++i) EXPECT_TRUE(c[35 + i].endsWith(linhas[i])) << c[35 + i].toStdString();
}

// The guard around a long button: cursor and button during the run, the
// error shown in Portuguese with the cursor already back, both restored, and
// a silent Abort. A button that was disabled before stays so.
TEST_F(RelatorioHtml, TheButtonGuardRestoresAndShowsTheError) {
  struct Caso {
    std::function<void()> acao;
    QString mensagem;  // empty: no box
    bool inteira;
  };
  const QList<Caso> casos{
      {[] {}, "", true},
      {[] { throw Exception("Arquivo em uso"); }, "Arquivo em uso.", false},
      {[] { throw std::runtime_error("disk"); }, "Erro inesperado: disk.", false},
      {[] { throw 42; }, "Erro inesperado.", false},
      {[] { Abort(); }, "", false},
  };
  for (const Caso& c : casos) {
    bool duranteOk = false;
    if (!c.mensagem.isEmpty())
      dialogos.Answer(c.mensagem, IDOK, [&] { EXPECT_EQ(Screen->Cursor(), crDefault) << c.mensagem.toStdString(); });
    EXPECT_EQ(ExecutaBotao(botao_, [&] {
                duranteOk = !botao_->Enabled() && Screen->Cursor() == crSQLWait;
                c.acao();
              }),
              c.inteira)
        << c.mensagem.toStdString();
    EXPECT_TRUE(duranteOk);
    esperaRestaurado();
  }
  EXPECT_EQ(dialogos.Boxes().size(), 3u);
  botao_->SetEnabled(false);
  EXPECT_TRUE(ExecutaBotao(botao_, [] {}));
  EXPECT_FALSE(botao_->Enabled());
  EXPECT_TRUE(ExecutaBotao(nullptr, [] {}));
}

// A run may show its error in words of its own, or hand it on to whoever
// pressed the button: in both the cursor and the button come back.
TEST_F(RelatorioHtml, TheButtonGuardShowsOrHandsOnTheErrorItsWay) {
  QStringList vistas;
  EXPECT_FALSE(ExecutaBotao(botao_, [] { throw Exception("Sem papel"); },
                            [&](const Exception& e) {
                              EXPECT_EQ(Screen->Cursor(), crDefault);
                              vistas << "Erro: " + e.Message;
                            }));
  EXPECT_EQ(vistas, QStringList{"Erro: Sem papel"});
  esperaRestaurado();
  struct Caso {
    std::function<void()> acao;
    QString mensagem;
  };
  const QList<Caso> casos{{[] { throw Exception("Arquivo recusado"); }, "Arquivo recusado"},
                          {[] { throw std::runtime_error("disk"); }, "disk"}};
  for (const Caso& c : casos) {
    QString recebida;
    try {
      ExecutaBotao(botao_, c.acao, RepassaErro);
      ADD_FAILURE() << "the error did not reach the caller";
    } catch (const Exception& e) {
      recebida = e.Message;
    } catch (const std::exception& e) {
      recebida = QString::fromLocal8Bit(e.what());
    }
    EXPECT_EQ(recebida, c.mensagem);
    esperaRestaurado();
  }
  EXPECT_TRUE(dialogos.Boxes().empty());
}

// The filter step: the filters read, or their refusal shown in words of the
// handler's own (or the error box) and nothing given back; a silent Abort
// shows nothing. The button is left alone.
TEST_F(RelatorioHtml, TheFilterStepGivesTheFiltersOrShowsTheRefusal) {
  EXPECT_EQ(LeFiltros([] { return 7; }), std::optional<int>(7));
  QStringList vistas;
  const auto mostra = [&](const Exception& e) { vistas << e.Message; };
  EXPECT_FALSE(LeFiltros([]() -> int { throw EFiltroInvalido(QStringLiteral("Grupo inválido!")); }, mostra));
  EXPECT_FALSE(LeFiltros([]() -> int { Abort(); }, mostra));
  EXPECT_EQ(vistas, QStringList{"Grupo inválido!"});
  dialogos.Answer(QStringLiteral("Data inválida."), IDOK);
  EXPECT_FALSE(LeFiltros([]() -> QDate { throw Exception(QStringLiteral("Data inválida")); }));
  EXPECT_EQ(dialogos.Boxes().size(), 1u);
  EXPECT_TRUE(botao_->Enabled());
}

// N rows per page means N + 1 rows on each page but the last; a negative N
// counts as 0 (one row per page).
TEST_F(RelatorioHtml, PageWideAlternationRunsThroughTablesUntilReset) {
  QStringList cores;
  ASSERT_TRUE(ExecutaRelatorio(botao_, "Alternada", [&](TRelatorioHtml& r) {
    r.Inicio();
    cores << r.CorAlternada() << r.CorAlternada();
    r.FechaTabela();
    cores << r.CorAlternada();  // the next table goes on where the last one stopped
    r.ReiniciaAlternancia();
    r.Html(r.AbreLinhaAlternada());
    r.Fim();
  }));
  EXPECT_EQ(cores, (QStringList{"FFFFFF", "F0FFE0", "FFFFFF"}));
  EXPECT_TRUE(corpo("Alternada").contains("<tr bgcolor=#FFFFFF>"));
}

TEST_F(RelatorioHtml, PagesHoldOneRowMoreThanTheParameter) {
  struct Caso {
    int n, linhas;
    QList<int> inicios;  // rows (from 1) that open a page
  };
  for (const Caso& c : {Caso{2, 7, {1, 4, 7}}, Caso{2, 3, {1}}, Caso{0, 3, {1, 2, 3}}, Caso{-5, 2, {1, 2}},
                        Caso{47, 0, {}}}) {
    TPaginacao p(c.n);
    QList<int> inicios;
    for (int i = 1; i <= c.linhas; ++i)
      if (p.NovaPagina()) inicios << i;
    EXPECT_EQ(inicios, c.inicios) << c.n << " " << c.linhas;
    EXPECT_EQ(p.Pagina(), c.inicios.size());
  }
  CarregaParametros({{"LINHAS POR PAGINA HTML", "50"}});
  EXPECT_EQ(LinhasPorPaginaHtml(), 50);
  CarregaParametros(QList<QPair<QString, QString>>{});
  EXPECT_EQ(LinhasPorPaginaHtml(), 0);
}

// An error half-way: the message is shown, the partial file is gone (the
// previous run's file too), the viewer is not opened, the button and cursor
// are back. The same for a report that never reached its end.
TEST_F(RelatorioHtml, AFailedRunShowsTheErrorAndLeavesNoFile) {
  ASSERT_TRUE(ExecutaRelatorio(botao_, "Listagem", [](TRelatorioHtml& r) {
    r.Inicio();
    r.Fim();
  }));
  abertos_.clear();
  dialogos.Answer("Falha no banco.", IDOK);
  EXPECT_FALSE(ExecutaRelatorio(botao_, "Listagem", [](TRelatorioHtml& r) {
    r.Inicio();
    throw Exception("Falha no banco");
  }));
  esperaRestaurado();
  EXPECT_FALSE(QFile::exists(caminho("Listagem")));
  EXPECT_TRUE(abertos_.isEmpty());

  dialogos.Answer(IDOK);
  EXPECT_FALSE(ExecutaRelatorio(botao_, "Listagem", [](TRelatorioHtml& r) { r.Inicio(); }));
  ASSERT_EQ(dialogos.Boxes().size(), 2u);
  EXPECT_TRUE(dialogos.Boxes()[1].text.contains("não foi concluído"));
  EXPECT_FALSE(QFile::exists(caminho("Listagem")));
  EXPECT_TRUE(abertos_.isEmpty());
  esperaRestaurado();
}

// The report folder is missing: the writer's own message, nothing else.
TEST_F(RelatorioHtml, AFileThatCannotBeCreatedEndsTheRunWithItsMessage) {
  ASSERT_TRUE(QDir(os::ReportDir()).removeRecursively());
  dialogos.Answer(IDOK);
  EXPECT_FALSE(ExecutaRelatorio(botao_, "Listagem", [](TRelatorioHtml&) { FAIL() << "nothing to write into"; }));
  ASSERT_EQ(dialogos.Boxes().size(), 1u);
  EXPECT_TRUE(dialogos.Boxes()[0].text.startsWith(QString::fromUtf8("Erro na criação do relatório HTML!")));
  EXPECT_TRUE(abertos_.isEmpty());
  esperaRestaurado();
}

// The report folder made a link to another place: the run is refused with
// the folder named, and nothing there is written, emptied or removed, by the
// run nor by the clean-up of old pages.
TEST_F(RelatorioHtml, AReportFolderMadeALinkIsRefused) {
  QTemporaryDir outra;
  const QString alheio = outra.filePath(QStringLiteral("Listagem.htm"));
  {
    QFile f(alheio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("de outro");
  }
  ASSERT_TRUE(QDir(os::ReportDir()).removeRecursively());
  ASSERT_TRUE(QFile::link(outra.path(), os::ReportDir()));
  dialogos.Answer(QStringLiteral("Erro na criação do relatório HTML!\n\n%1\nA pasta %2 é um link simbólico que leva a "
                                 "outro lugar, e não uma pasta do programa; remova o link e crie em seu lugar uma pasta "
                                 "comum com este nome.")
                      .arg(caminho("Listagem"), os::ReportDir()),
                  IDOK);
  EXPECT_FALSE(ExecutaRelatorio(botao_, "Listagem", [](TRelatorioHtml&) { FAIL() << "nowhere to write"; }));
  LimpaRelatoriosHtml();
  QFile f(alheio);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("de outro"));
  EXPECT_TRUE(abertos_.isEmpty());
  esperaRestaurado();
}

// At start the report folder is made as the writers make theirs: with the
// program's folder, the report folder or a folder between them and the root
// made a link, nothing is made where the link leads; the refusal is a
// warning naming the folder, and the program goes on.
TEST_F(RelatorioHtml, TheReportFolderIsMadeAtStartNeverThroughALink) {
  QTemporaryDir raiz;
  os::SetRoot(raiz.path());
  struct Volta {
    ~Volta() { os::SetRoot({}); }
  } volta;
  const QString programa = raiz.filePath(QStringLiteral("programa"));
  const QString loja = raiz.filePath(QStringLiteral("loja"));
  const struct {
    const char* caso;
    QString pastaPrograma;  // empty: the program's folder under the root
    QString pastas;         // folders made first
    QString link;           // made a link to another folder (empty: none)
  } casos[] = {
      {"no link", {}, {}, {}},
      {"the program's folder", {}, {}, programa},
      {"the report folder", {}, programa, programa + QStringLiteral("/html")},
      {"a folder above the program's under the root", loja + QStringLiteral("/programa"), {}, loja},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QTemporaryDir outra;
    os::SetProgramDir(c.pastaPrograma);
    ASSERT_TRUE(c.pastas.isEmpty() || QDir().mkpath(c.pastas));
    ASSERT_TRUE(c.link.isEmpty() || QFile::link(outra.path(), c.link));
    dialogos.Clear();
    if (!c.link.isEmpty())
      dialogos.Answer(QStringLiteral("A pasta dos relatórios não pôde ser criada:\n\n%1\nA pasta %2 é um link simbólico "
                                     "que leva a outro lugar, e não uma pasta do programa; remova o link e crie em seu "
                                     "lugar uma pasta comum com este nome.\n\nO programa continua, mas os relatórios "
                                     "só poderão ser gerados depois que isso for corrigido.")
                          .arg(os::ReportDir(), c.link),
                      IDOK);
    PreparaPastaRelatorios();
    EXPECT_TRUE(QDir(outra.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    const QFileInfo html(os::ReportDir());
    EXPECT_EQ(html.isDir() && !html.isSymLink(), c.link.isEmpty());
    EXPECT_EQ(dialogos.Boxes().size(), c.link.isEmpty() ? 0u : 1u);
    for (const auto& caixa : dialogos.Boxes()) EXPECT_EQ(caixa.flags & 0xF0, MB_ICONWARNING);
    if (!c.link.isEmpty()) QFile::remove(c.link);
    QDir(programa).removeRecursively();
    QDir(loja).removeRecursively();
  }
}

// A write that the disk refuses is reported, not left as a short report.
TEST_F(RelatorioHtml, AWriteTheDiskRefusesIsReported) {
  struct LimiteDeArquivo {
    LimiteDeArquivo() {
      getrlimit(RLIMIT_FSIZE, &antes);
      sinal = std::signal(SIGXFSZ, SIG_IGN);
      rlimit r = antes;
      r.rlim_cur = 16 * 1024;
      setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimiteDeArquivo() {
      setrlimit(RLIMIT_FSIZE, &antes);
      std::signal(SIGXFSZ, sinal);
    }
    rlimit antes{};
    void (*sinal)(int) = nullptr;
  };
  // Refused half-way, and in the last block, written as the page closes.
  for (const int linhas : {5000, 600}) {
    SCOPED_TRACE(linhas);
    dialogos.Clear();
    dialogos.Answer(IDOK);
    bool ok;
    {
      LimiteDeArquivo limite;
      ok = ExecutaRelatorio(botao_, "Grande", [linhas](TRelatorioHtml& r) {
        r.Inicio();
        for (int i = 0; i < linhas; ++i) r.Html(QStringLiteral("<tr><td>linha %1 de um relatório longo").arg(i));
        r.Fim();
      });
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(dialogos.Boxes().size(), 1u);
    EXPECT_EQ(dialogos.Boxes()[0].text,
              QStringLiteral("Erro na gravação do arquivo %1: O arquivo passou do tamanho máximo que o sistema permite a "
                             "esta conta; peça a quem administra o computador que aumente esse limite.")
                  .arg(caminho("Grande")));
    EXPECT_FALSE(QFile::exists(caminho("Grande")));
    EXPECT_TRUE(abertos_.isEmpty());
  }
  esperaRestaurado();
}

}  // namespace

// A report's query takes its filter's values as parameters: a quote in a
// typed text is only text.
TEST(ConsultaRelatorio, FilterValuesGoAsParameters) {
  TestDatabase db;
  auto conn = db.Connect();
  TSql sql{QStringLiteral("select cast(:TEXTO as varchar(10)) || '!' T, cast(:N as integer) + 1 N from rdb$database")};
  sql.Param("TEXTO", QStringLiteral("o'k")).Param("N", 41);
  TConsulta q(conn.get(), sql);
  q.Abre();
  EXPECT_EQ(q.Texto(q.Coluna("T")), QStringLiteral("o'k!"));
  EXPECT_EQ(q.Inteiro(q.Coluna("N")), 42);
}
