// The supervisor log report: the signatures of a period, optionally of one
// branch and one customer, written as an HTML report.
#include "PaginaEsperada.h"
#include "login_fixture.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/UnitDataModule1.h"
#include "config/UnitLogSupervisor.h"
#include "vcl/Buttons.h"
#include "Interacao.h"
#include <QFile>

namespace {

class LogSupervisor : public ::testing::Test {
protected:
  void SetUp() override {
    FormBib->ComandoVisualHtml = QStringLiteral("B");
    // The form takes this date as both ends of its initial period, in the "dd/mm/yy" form the
    // masks show.
    FormBib->DataSistema = QStringLiteral("10/03/24");
    // The trigger stamps today's date on insert; the rows are then moved to
    // the days the test needs.
    l.Sql(QStringLiteral(
        "insert into clientes (codigo, nome, fisjur, lojcad, pontos, datcad) values (25, 'ANA & FILHOS', 'F', 1, 0, current_date);"
        "insert into log (usulog, ususup, filial, estacao, operac, operac2, codcli, tipope) values ('MARIA', 'CHEFE', 1, 1, 'Alteração de par', 'âmetros', 0, 1);"
        "insert into log (usulog, ususup, filial, estacao, operac, operac2, codcli, tipope) values ('JOAO', 'CHEFE', 2, 3, 'Venda <acima> do limite', '', 25, 1);"
        "insert into log (usulog, ususup, filial, estacao, operac, operac2, codcli, tipope) values ('MARIA', 'CHEFE', 1, 2, 'Outro tipo', '', 0, 2);"
        "insert into log (usulog, ususup, filial, estacao, operac, operac2, codcli, tipope) values ('MARIA', 'CHEFE', 1, 1, 'Fora do periodo', '', 0, 1);"
        "insert into log (usulog, ususup, filial, estacao, operac, operac2, codcli, tipope) values ('PEDRO', 'CHEFE', 1, 1, 'Cliente sumido', '', 99, 1);"
        "update log set data = '2024-03-05', hora = '14:30:15';"
        "update log set data = '2024-02-01' where operac = 'Fora do periodo'"));
    // Held in a QPointer so TearDown deletes nothing if the form is already gone, since deleting a
    // null pointer does nothing.
    f = NewForm<TFormLogSupervisor>(Application);
  }
  void TearDown() override {
    delete f.data();
    // Lets the events queued by the deletion run before the next test's environment is built.
    Application->ProcessMessages();
  }
  // The report's lines from the column header on; the dates as shown
  // ("dd/mm/yy"), typed as their digits into the masks.
  QStringList Gera(const QString& ini, const QString& fim, const QString& filial = {}, const QString& cliente = {}) {
    // The masks take digits only: "01/03/24" is typed as "010324". An empty date types nothing.
    Redigita(f->EditDatIni, QString(ini).remove(QLatin1Char('/')));
    Redigita(f->EditDatFim, QString(fim).remove(QLatin1Char('/')));
    Redigita(f->EditFilial, filial);
    Redigita(f->EditCodCli, cliente);
    // BitBtn1 writes the report to html/LogSupervisor.htm under the program's folder. Each call
    // overwrites the file of the previous one.
    ClicaBotao(f->BitBtn1);
    QFile arq(l.ProgramDir() + QStringLiteral("/html/LogSupervisor.htm"));
    EXPECT_TRUE(arq.open(QIODevice::ReadOnly));
    // The bytes are decoded as Latin-1, so accented text such as "Alteração" only matches if the
    // report writes that encoding.
    const QString texto = QString::fromLatin1(arq.readAll());
    EXPECT_TRUE(texto.endsWith(QStringLiteral("</body></html>\r\n")));
    // The trailing CRLF leaves an empty last element, which the empty-period test expects.
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    // Everything before the table marker is the page header. If the marker were missing, indexOf
    // gives -1 and mid(0, -1) keeps every line.
    cabecalho = linhas.mid(0, linhas.indexOf(QStringLiteral("<tr><td><table class=p11c>")));
    // The +2 skips the marker and the line after it, the column header, so the result starts at
    // the first data row or at the footer.
    return linhas.mid(linhas.indexOf(QStringLiteral("<tr><td><table class=p11c>")) + 2);
  }
  // Data rows are the lines that start with a background colour. The header's branch row also has
  // one, but it lies before the cut Gera makes.
  static QStringList Dados(const QStringList& linhas) {
    QStringList r;
    for (const QString& s : linhas)
      if (s.startsWith(QStringLiteral("<tr bgcolor=#"))) r << s;
    return r;
  }

  AmbienteLogin l;
  QPointer<TFormLogSupervisor> f;
  // Filled by each Gera call and read by the tests that check the header.
  QStringList cabecalho;
};

TEST_F(LogSupervisor, PeriodoInicialEODiaDoSistema) {
  // Both ends of the period start at DataSistema as set in SetUp.
  EXPECT_EQ(f->EditDatIni->Text(), QStringLiteral("10/03/24"));
  EXPECT_EQ(f->EditDatFim->Text(), QStringLiteral("10/03/24"));
  EXPECT_EQ(f->Text(), QStringLiteral("Log de Supervisor"));
}

TEST_F(LogSupervisor, AssinaturasDoPeriodoComClientesECoresAlternadas) {
  // March covers every row except the February one.
  const QStringList linhas = Gera(QStringLiteral("01/03/24"), QStringLiteral("31/03/24"));
  EXPECT_TRUE(cabecalho.contains(QStringLiteral("<tr bgcolor=#C0E0C0><td class=p6><b>LOJA 1</b>")));
  EXPECT_TRUE(cabecalho.contains(QStringLiteral("<tr><td class=p5>Período:<td class=p5 width=90%>01/03/24 a 31/03/24")));
  const QStringList dados = Dados(linhas);
  // Three rows: MARIA's tipope 1, JOAO and PEDRO. The tipope 2 row and the February row are
  // excluded.
  ASSERT_EQ(dados.size(), 3) << linhas.join(QLatin1Char('\n')).toStdString();
  // Row colours alternate white and F0FFE0, starting with white.
  EXPECT_TRUE(dados[0].startsWith(QStringLiteral("<tr bgcolor=#FFFFFF>")));
  EXPECT_TRUE(dados[1].startsWith(QStringLiteral("<tr bgcolor=#F0FFE0>")));
  EXPECT_TRUE(dados[2].startsWith(QStringLiteral("<tr bgcolor=#FFFFFF>")));
  const QString todas = dados.join(QLatin1Char('\n'));
  // Date and time as "dd/mm/yy hh:mm:ss", then branch, station, the two users, and operac joined
  // to operac2 with no blank: "par" + "âmetros".
  EXPECT_TRUE(todas.contains(QStringLiteral("<td class=p3c>05/03/24 14:30:15<td class=p3c>1<td class=p3c>1"
                                            "<td class=p3c>MARIA<td class=p3c>CHEFE<td class=p3l>Alteração de parâmetros")))
      << todas.toStdString();
  // A customer code adds " / Cliente: code-name". The <, > and & typed in the operation and the
  // name come out as entities.
  EXPECT_TRUE(todas.contains(QStringLiteral("<td class=p3c>2<td class=p3c>3<td class=p3c>JOAO<td class=p3c>CHEFE"
                                            "<td class=p3l>Venda &lt;acima&gt; do limite / Cliente: 25-ANA &amp; FILHOS")))
      << todas.toStdString();
  // Customer 99 has no row, so only the code shows after the dash.
  EXPECT_TRUE(todas.contains(QStringLiteral("<td class=p3l>Cliente sumido / Cliente: 99-")));
  EXPECT_FALSE(todas.contains(QStringLiteral("Outro tipo")));
  EXPECT_FALSE(todas.contains(QStringLiteral("Fora do periodo")));
  // The footer carries the program's version and DataSistema, not today's date.
  EXPECT_TRUE(linhas.contains(QStringLiteral("<tr><td class=p4><font size=-3>Gerado por K7 v.4.5.161 em 10/03/24")));
  // Generating hands exactly one file to the viewer: the report itself.
  ASSERT_EQ(l.Abertos().size(), 1u);
  EXPECT_TRUE(l.Abertos()[0].endsWith(QStringLiteral("LogSupervisor.htm")));
}

TEST_F(LogSupervisor, FiltrosDeFilialEDeCliente) {
  // Branch 2 keeps only JOAO's row. Empty filter fields stand for no filter.
  QStringList dados = Dados(Gera(QStringLiteral("01/03/24"), QStringLiteral("31/03/24"), QStringLiteral("2")));
  ASSERT_EQ(dados.size(), 1);
  EXPECT_TRUE(dados[0].contains(QStringLiteral("JOAO")));
  // The second call clears the branch and filters by customer 99, which keeps only PEDRO's row.
  dados = Dados(Gera(QStringLiteral("01/03/24"), QStringLiteral("31/03/24"), QString(), QStringLiteral("99")));
  ASSERT_EQ(dados.size(), 1);
  EXPECT_TRUE(dados[0].contains(QStringLiteral("PEDRO")));
}

TEST_F(LogSupervisor, PeriodoSemAssinaturasTemSoCabecalhoERodape) {
  const QStringList linhas = Gera(QStringLiteral("01/01/24"), QStringLiteral("31/01/24"));
  EXPECT_TRUE(Dados(linhas).isEmpty());
  // With no rows, the part after the header is the table's close, the footer, the page's close and
  // the empty element left by the final CRLF.
  EXPECT_EQ(linhas.mid(0, 5), (QStringList{QStringLiteral("</table>"),
                                           QStringLiteral("<tr><td class=p4><font size=-3>Gerado por K7 v.4.5.161 em 10/03/24"),
                                           QStringLiteral("</table>"), QStringLiteral("</body></html>"), QString()}));
  // An empty date selects nothing either.
  EXPECT_TRUE(Dados(Gera(QString(), QStringLiteral("31/03/24"))).isEmpty());
}

// The query function on its own: rows reach the sink as they are read, the
// filters go in as parameters, and an operation cut at a blank keeps it.
TEST_F(LogSupervisor, ConsultaEntregaAsLinhasDoFiltro) {
  // The operation's first part ends in a blank, so joining the two parts needs no blank of its own
  // to read correctly.
  l.Sql(QStringLiteral(
      "insert into log (usulog, ususup, filial, estacao, operac, operac2, codcli, tipope) values ('MARIA', 'CHEFE', 3, 4, "
      "'Venda com desconto acima do limite para o cliente ', 'da loja', 25, 1);"
      "update log set data = '2024-03-06', hora = '09:00:00' where filial = 3"));
  // The sink is called once per row read, and the lambda collects the rows into a vector.
  const auto consulta = [](const TFiltroLogSupervisor& filtro) {
    std::vector<TLinhaLogSupervisor> linhas;
    ConsultaLogSupervisor(DataModule1->IBDatabase1, filtro, [&](const TLinhaLogSupervisor& x) { linhas.push_back(x); });
    return linhas;
  };
  const QDate marco1(2024, 3, 1), marco31(2024, 3, 31);
  // The filter is start date, end date, optional branch, optional customer. std::nullopt drops
  // that condition.
  std::vector<TLinhaLogSupervisor> linhas = consulta({marco1, marco31, 3, 25});
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].DataHora, QStringLiteral("06/03/24 09:00:00"));
  EXPECT_EQ(linhas[0].Filial, QStringLiteral("3"));
  EXPECT_EQ(linhas[0].Estacao, QStringLiteral("4"));
  EXPECT_EQ(linhas[0].UsuarioLogin, QStringLiteral("MARIA"));
  // The blank at the cut is kept: "cliente " + "da loja". The name's & is raw here, so escaping
  // happens when the page is written, not in the query.
  EXPECT_EQ(linhas[0].Descricao,
            QStringLiteral("Venda com desconto acima do limite para o cliente da loja / Cliente: 25-ANA & FILHOS"));
  // Without a branch, customer 25 matches JOAO's row on branch 2 and the new row on branch 3.
  EXPECT_EQ(consulta({marco1, marco31, std::nullopt, 25}).size(), 2u);
  EXPECT_EQ(consulta({marco1, marco31, 3, 99}).size(), 0u);
  // An invalid start date gives no rows, as the empty date does in the form.
  EXPECT_EQ(consulta({QDate(), marco31, std::nullopt, std::nullopt}).size(), 0u) << "no start date selects nothing";
}

}  // namespace

namespace {

// The whole page, byte for byte: every row kind the report has (an operation
// split in two, a customer, typed names that need escaping).
TEST_F(LogSupervisor, ThePageIsTheExpectedFile) {
  // A trade name with &, < and > puts the header's escaping into the bytes being compared.
  FormBib->Nomfan = QString::fromUtf8("Loja & Cia <Centro>");
  Gera(QStringLiteral("01/03/24"), QStringLiteral("31/03/24"));
  // The expected page is kept in the test tree. Any change to the page's layout needs that file
  // updated.
  EXPECT_TRUE(PaginaIgualEsperada(l.ProgramDir() + QStringLiteral("/html/LogSupervisor.htm"),
                                  QStringLiteral("tests/shell/esperado/LogSupervisor.htm")));
}

}  // namespace
