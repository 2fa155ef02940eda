// Every report of the main menu, opened on the demo shop with its default
// filters (the system date is the day the demo was made), shows data.
//
// A report page is empty when it has no data rows: its title, filter and
// column-heading rows, and the total rows it writes even with nothing to
// total, are the rows the same report shows on a shop with nothing posted
// (the test template). A page with no more rows than that, and the same
// figures in them (a summary of fixed lines all at zero), is empty. A report
// the empty shop cannot run (it lacks the company or list the report asks
// for) is measured against the demo's own page for a year with nothing
// posted, when its page follows the period. A chart is empty when "Preparar Gráfico" gives no point with a
// value.
#include "DemoConstruido.h"
#include "RelatoriosDemo.h"
#include "shell/MenuFormularios.h"
#include <QMap>
#include <functional>

using namespace bancodb;
using namespace relatoriosdemo;

namespace {

// Lists of reference data the upgrade loads, the same on every shop: their
// rows are data however empty the shop is.
const char* const kListasDeReferencia[] = {"TFormListagemNcm"};

// What the demo must hold for a report to show something, by the report's
// class: the customers or documents that fill its page, as a query on the
// demo (the first column names them). With `naPagina` the page shows at least
// one of them by name.
struct Exigencia {
  const char* classe;
  const char* oque;
  const char* sql;
  bool naPagina;
};
#define K7_CONTA_ABERTA(c) \
  "exists (select 1 from VENDAS a where a.CODCLI = " c " and a.SITUAC is null and a.QTDPARQ < a.QTDPAR)"
const Exigencia kExigencias[] = {
    {"TFormClientesComConta",
     "customers with store credit open and nothing overdue (those who pay when due)",
     "select c.NOME from CLIENTES c where c.CODIGO > 1 and " K7_CONTA_ABERTA("c.CODIGO")
     " and (select min(p.DATVEN) from VENDAS v join PARCVEND p on p.NRSEQ = v.NRSEQ where v.CODCLI = c.CODIGO "
     "and p.SALDOP > 0 and v.SITUAC is null) >= current_date",
     true},
    {"TFormClientesSemConta",
     "customers without an open account (who pay cash or by card, or settled their store credit)",
     "select c.NOME from CLIENTES c where c.CODIGO > 1 and not " K7_CONTA_ABERTA("c.CODIGO"), true},
    // The collection desk opens on the instalments due today.
    {"TFormGerInadimplentes",
     "customers with an overdue store-credit instalment and another due today (who stopped paying)",
     "select distinct c.NOME from CLIENTES c join VENDAS v on v.CODCLI = c.CODIGO join PARCVEND p on p.NRSEQ = v.NRSEQ "
     "where v.FORPAG = 'Credia' and v.SITUAC is null and p.SALDOP > 0 and p.DATVEN < current_date "
     "and exists (select 1 from VENDAS h join PARCVEND q on q.NRSEQ = h.NRSEQ where h.CODCLI = c.CODIGO "
     "and h.FORPAG = 'Credia' and h.SITUAC is null and q.SALDOP > 0 and q.DATVEN = current_date)",
     true},
    // Without a period the detailed report lists group 2: settled, bought nothing in it.
    {"TFormEstatClientes", "customers who paid the last instalment of their store credit and have no open account",
     "select c.NOME from CLIENTES c where c.CODIGO > 1 and not " K7_CONTA_ABERTA("c.CODIGO")
     " and exists (select 1 from VENDAS q where q.CODCLI = c.CODIGO and q.SITUAC is null and q.QTDPAR > 0 "
     "and q.QTDPARQ >= q.QTDPAR)",
     true},
    {"TFormEstatInadimp", "store-credit instalments due in the last 90 days, some of them unpaid",
     "select p.NRSEQ from PARCVEND p join VENDAS v on v.NRSEQ = p.NRSEQ where v.FORPAG = 'Credia' "
     "and p.DATVEN between current_date - 90 and current_date - 1 and p.SALDOP > 0",
     false},
    {"TFormCarteiraCobranca", "store-credit instalments due in the last 90 days",
     "select p.NRSEQ from PARCVEND p join VENDAS v on v.NRSEQ = p.NRSEQ where v.FORPAG = 'Credia' "
     "and p.DATVEN between current_date - 90 and current_date",
     false},
    {"TFormDiferencaEstoque", "the head office's stock recorded before and after today's count",
     "select distinct HORA from QTESTESP where LOJA = 1 and DATA = current_date", false},
};
#undef K7_CONTA_ABERTA

const Exigencia* ExigenciaDe(const QString& chave) {
  for (const Exigencia& e : kExigencias)
    if (chave.endsWith(QLatin1Char('/') + QLatin1String(e.classe))) return &e;
  return nullptr;
}

// The page names one of `nomes` (in the page's own encoding or as UTF-8 read as Latin-1).
bool NomeiaAlgum(const QString& texto, const QList<QStringList>& nomes) {
  for (const QStringList& l : nomes) {
    const QString n = l.value(0).trimmed();
    if (!n.isEmpty() && (texto.contains(n) || texto.contains(QString::fromLatin1(n.toUtf8())))) return true;
  }
  return false;
}

// Opens every report entry of the menu on a copy of `origem` as the menu
// opens it, presses its button with the defaults and counts the rows of the
// page (and the points of a chart). Keyed by "menu item/class".
QMap<QString, Resultado> RodaRelatorios(const QString& origem, const std::function<void(TForm*)>& antes = {}) {
  QMap<QString, Resultado> r;
  AmbienteLogin l(origem);
  // On the empty shop too, so that the pages compare the same day.
  NoDiaDaDemo();
  FormBib->ComandoVisualHtml = QStringLiteral("B");
  ScriptedDialogs dialogos;
  dialogos.AllowUnexpected = true;
  for (const TEntradaMenuFormulario& e : TabelaMenuFormularios()) {
    const QString item = QLatin1String(e.Item), classe = QLatin1String(e.Classe);
    const TFabricaFormulario fabrica = FabricaDoMenu(item, classe);
    if (!fabrica) continue;
    TForm* form = fabrica(Application);
    auto* relatorio = dynamic_cast<TFormRelatorio*>(form);
    auto* grafico = dynamic_cast<TFormGrafico*>(form);
    if (!relatorio || (!grafico && !relatorio->BitBtn1)) {
      delete form;
      LiberaFormularios();
      continue;
    }
    const Resultado res = Roda(form, classe, l, dialogos, std::nullopt, antes);
    r.insert(item + QLatin1Char('/') + classe, res);
    form->Close();
    LiberaFormularios();
  }
  dialogos.Clear();
  return r;
}

// The period typed as a year before the demo's first day.
void AnoSemMovimento(TForm* form) {
  for (const char* campo : {"EditDatIni", "EditDatFim"})
    if (auto* w = form->findChild<QWidget*>(QLatin1String(campo)); w && w->isVisible() && w->isEnabled())
      Redigita(w, QLatin1String(campo) == QLatin1String("EditDatIni") ? QStringLiteral("01/01/01")
                                                                       : QStringLiteral("31/12/01"));
}

}  // namespace

TEST(DemoRelatorios, EveryReportOfTheMenuShowsDataOnTheDemo) {
  QString erro;
  const QString demo = DemoConstruido::Caminho(&erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();

  const QMap<QString, Resultado> vazio = RodaRelatorios(TestDatabase::TemplatePath());
  const QMap<QString, Resultado> loja = RodaRelatorios(demo);
  const QMap<QString, Resultado> lojaSemMovimento = RodaRelatorios(demo, AnoSemMovimento);
  ASSERT_FALSE(loja.isEmpty());
  for (auto it = loja.cbegin(); it != loja.cend(); ++it) {
    const Resultado& d = it.value();
    Resultado v = vazio.value(it.key());
    // A report whose page does not follow the period (stock positions) has
    // no such page to be measured against.
    if (v.linhas < 0 && lojaSemMovimento.value(it.key()).numeros != d.numeros) v = lojaSemMovimento.value(it.key());
    const std::string msgs = d.mensagens.join(QStringLiteral(" | ")).toStdString();
    if (d.pontos >= 0) {
      // The page of a chart is its points; a chart is empty when no point has a value.
      EXPECT_GT(d.pontos, 0) << it.key().toStdString() << ": chart without a value; " << msgs;
      continue;
    }
    bool referencia = false;
    for (const char* c : kListasDeReferencia) referencia |= it.key().endsWith(QLatin1Char('/') + QLatin1String(c));
    if (d.pontos < 0 || d.linhas >= 0 || v.linhas >= 0) {
      EXPECT_GE(d.linhas, 0) << it.key().toStdString() << ": no page; " << msgs;
      if (d.linhas >= 0 && !referencia) {
        const Exigencia* e = ExigenciaDe(it.key());
        EXPECT_TRUE(d.linhas > v.linhas || d.numeros != v.numeros)
            << it.key().toStdString() << ": empty page (" << d.linhas << " rows, as on a shop with nothing posted; figures "
            << d.numeros.mid(0, 40).join(QLatin1Char(' ')).toStdString() << "); " << msgs
            << (e ? std::string("; the demo must have ") + e->oque : std::string());
      }
    }
  }

  // The customers and documents that fill the reports that need them: the
  // demo has them, and the page shows them.
  Sessao s(TestDatabase::ConnectFile(demo));
  for (const Exigencia& e : kExigencias) {
    const QList<QStringList> linhas = s.Linhas(DemoConstruido::NoDia(QString::fromUtf8(e.sql)));
    EXPECT_FALSE(linhas.isEmpty()) << e.classe << ": the demo lacks " << e.oque;
    bool achou = false;
    for (auto it = loja.cbegin(); it != loja.cend(); ++it) {
      if (ExigenciaDe(it.key()) != &e) continue;
      achou = true;
      if (e.naPagina && !linhas.isEmpty()) {
        QStringList primeiros;
        for (const QStringList& l : linhas.mid(0, 5)) primeiros << l.value(0).trimmed();
        EXPECT_TRUE(NomeiaAlgum(it.value().texto, linhas))
            << it.key().toStdString() << ": the page names none of " << e.oque << " ("
            << primeiros.join(QStringLiteral(", ")).toStdString() << ", ...)";
      }
    }
    EXPECT_TRUE(achou) << e.classe << " is no report of the menu any more";
  }
}
