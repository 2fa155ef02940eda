// Every report of the main menu, opened on the demo shop with its default
// filters (the system date is the day the demo was made), shows data.
//
// A report page is empty when it has no data rows: its title, filter and
// column-heading rows, and the total rows it writes even with nothing to
// total, are the rows the same report shows on a shop with nothing posted
// (the test template). A page with no more rows than that, and the same
// figures in them (a summary of fixed lines all at zero), is empty. A chart
// is empty when "Preparar Gráfico" gives no point with a value.
#include "DemoConstruido.h"
#include "Interacao.h"
#include "ScriptedDialogs.h"
#include "frames/FormGrafico.h"
#include "frames/FormRelatorio.h"
#include "login_fixture.h"
#include "shell/MenuFormularios.h"
#include <QFile>
#include <algorithm>
#include <QMap>
#include <QRegularExpression>
#include <QTableView>

using namespace bancodb;

namespace {

// Reports that need more than their first button: what a clerk types into a
// report that has no useful default by design (a branch that is obligatory,
// a group for a listing that refuses all goods at once), the buttons in the
// order they are pressed (a list refreshed before its report; "Grade#n"
// clicks line n of a list, as a clerk picks a row), and the question
// answered "Sim".
struct Roteiro {
  const char* classe;
  std::vector<std::pair<const char*, const char*>> digitados;
  std::vector<const char*> botoes;
  const char* confirmacao = nullptr;
};
const Roteiro kRoteiros[] = {
    {"TFormInventario", {{"EditFilial", "1"}}, {"BitBtn1"}},
    {"TFormInventario2", {{"EditFilial", "1"}, {"EditValBas", "10000"}}, {"BitBtn1"}},
    {"TFormInventarioB", {{"EditFilial", "1"}}, {"BitBtn1"}},
    // The stock recorded before the count and the one recorded after it.
    {"TFormDiferencaEstoque", {{"EditFilial", "1"}}, {"BitBtn2", "DBGrid1#0", "DBGrid2#1", "BitBtn1"}},
    {"TFormGiroEstoque", {{"EditGrupoPesq", "2"}}, {"BitBtn1", "BitBtnImprimir"}},
    {"TFormGiroEstoque4", {}, {"BitBtn1", "BitBtnImprimir"}, "Atenção!\nTem certeza que deseja listar todas mercadorias?"},
    {"TFormGiroEstoque4b", {}, {"BitBtn1", "BitBtnImprimir"}, "Atenção!\nTem certeza que deseja listar todas mercadorias?"},
    {"TFormClientesComConta", {}, {"BitBtn1", "BitBtn2"}},
    {"TFormClientesSemConta", {}, {"BitBtn1", "BitBtn2"}},
    {"TFormGerInadimplentes", {}, {"BitBtn1", "BitBtn2"}},
    {"TFormEstatClientes", {}, {"BitBtn1", "BitBtn3"}},
    {"TFormRelatConcTransf", {}, {"BitBtn1", "BitBtn2"}},
    {"TFormMovtoCaixa", {{"EditCaixa", "1"}}, {"BitBtn2", "BitBtn1"}},
    // Periods that open blank: the last three months.
    {"TFormEstatFaixaValor", {{"EditDatIni", "%HOJE-90%"}, {"EditDatFim", "%HOJE%"}}, {"BitBtn1"}},
    {"TFormEstatInadimp", {{"EditDatIni", "%HOJE-90%"}, {"EditDatFim", "%HOJE%"}}, {"BitBtn1"}},
    {"TFormCarteiraCobranca",
     {{"EditDatIni", "%HOJE-90%"}, {"EditDatFim", "%HOJE%"}, {"EditDatIni2", "%HOJE-150%"}, {"EditDatFim2", "%HOJE%"}},
     {"BitBtn1"}},
};

// Lists of reference data the upgrade loads, the same on every shop: their
// rows are data however empty the shop is.
const char* const kListasDeReferencia[] = {"TFormListagemNcm"};

// A typed text; "%HOJE%" and "%HOJE-n%" stand for today's date and n days
// before it, as a clerk types them.
QString Texto(const char* texto) {
  static const QRegularExpression hoje(QStringLiteral("^%HOJE(-(\\d+))?%$"));
  const QString t = QString::fromUtf8(texto);
  const auto m = hoje.match(t);
  if (!m.hasMatch()) return t;
  return QDate::currentDate().addDays(-m.captured(2).toInt()).toString(QStringLiteral("dd/MM/yy"));
}

struct Resultado {
  int linhas = -1;        // rows of the page; -1: no page was opened
  int pontos = -1;        // points of a chart
  QStringList numeros;    // the figures of the page, in order
  QStringList mensagens;  // message boxes shown on the way
};

void LePagina(const QString& caminho, Resultado& res) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return;
  QString texto = QString::fromLatin1(f.readAll());
  static const QRegularExpression linha(QStringLiteral("<tr[ >]"), QRegularExpression::CaseInsensitiveOption);
  res.linhas = int(texto.count(linha));
  static const QRegularExpression marcas(QStringLiteral("<[^>]*>"));
  texto.remove(marcas);
  static const QRegularExpression numero(QStringLiteral("\\d[\\d.,/:]*"));
  for (auto m = numero.globalMatch(texto); m.hasNext();) res.numeros << m.next().captured();
}

// Opens every report entry of the menu on a copy of `origem` as the menu
// opens it, presses its button with the defaults and counts the rows of the
// page (and the points of a chart). Keyed by "menu item/class".
QMap<QString, Resultado> RodaRelatorios(const QString& origem) {
  QMap<QString, Resultado> r;
  AmbienteLogin l(origem);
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
    ShowAndActivate(form);
    const Roteiro* roteiro = nullptr;
    for (const Roteiro& rt : kRoteiros)
      if (classe == QLatin1String(rt.classe)) roteiro = &rt;
    Resultado res;
    dialogos.Clear();
    const size_t abertos = l.Abertos().size();
    if (roteiro) {
      for (const auto& [campo, texto] : roteiro->digitados) {
        auto* w = form->findChild<QWidget*>(QLatin1String(campo));
        EXPECT_NE(w, nullptr) << campo;
        if (w) Redigita(w, Texto(texto));
      }
      if (roteiro->confirmacao) dialogos.Answer(IDYES);
      for (const char* botao : roteiro->botoes) {
        const QStringList passo = QString::fromLatin1(botao).split(QLatin1Char('#'));
        auto* b = form->findChild<QWidget*>(passo[0]);
        EXPECT_NE(b, nullptr) << botao;
        if (passo.size() > 1) {
          auto* grade = qobject_cast<QTableView*>(b);
          // A list the empty shop leaves without that line is not clicked.
          if (grade && grade->model() && grade->model()->rowCount() > passo[1].toInt())
            ClicaLinhaGrade(grade, passo[1].toInt());
        } else if (b) {
          ClicaBotao(b);
        }
        LiberaFormularios();
      }
    } else if (grafico) {
      ClicaBotao(grafico->BitBtnPrepararGrafico);
      LiberaFormularios();
      res.pontos = int(std::count_if(grafico->Pontos().begin(), grafico->Pontos().end(),
                                     [](const TPontoGrafico& p) { return p.Valor != 0; }));
      // "Gerar Relatório" shows once the chart is prepared, on a chart that has a report.
      if (grafico->BitBtnGerarRelat->isVisible()) ClicaBotao(grafico->BitBtnGerarRelat);
    } else {
      ClicaBotao(relatorio->BitBtn1);
    }
    LiberaFormularios();
    if (l.Abertos().size() > abertos) LePagina(l.Abertos().back(), res);
    res.mensagens = dialogos.Texts();
    r.insert(item + QLatin1Char('/') + classe, res);
    form->Close();
    LiberaFormularios();
  }
  dialogos.Clear();
  return r;
}

}  // namespace

TEST(DemoRelatorios, EveryReportOfTheMenuShowsDataOnTheDemo) {
  QString erro;
  const QString demo = DemoConstruido::Caminho(&erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();

  const QMap<QString, Resultado> vazio = RodaRelatorios(TestDatabase::TemplatePath());
  const QMap<QString, Resultado> loja = RodaRelatorios(demo);
  ASSERT_FALSE(loja.isEmpty());
  for (auto it = loja.cbegin(); it != loja.cend(); ++it) {
    const Resultado& d = it.value();
    const Resultado v = vazio.value(it.key());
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
      if (d.linhas >= 0 && !referencia)
        EXPECT_TRUE(d.linhas > v.linhas || d.numeros != v.numeros) << it.key().toStdString() << ": empty page (" << d.linhas
                                    << " rows, as on a shop with nothing posted; figures "
            << d.numeros.mid(0, 40).join(QLatin1Char(' ')).toStdString() << "); " << msgs;
    }
  }
}
