#pragma once
// A report form run as a clerk runs it on the demo shop: the fields a report
// without a useful default needs typed, its buttons pressed in order (a chart
// prepared, and its report asked for when it has one), and what came out read
// back: the page's rows, figures and text, or the chart's points.
#include "DemoConstruido.h"
#include "Interacao.h"
#include "ScriptedDialogs.h"
#include "frames/FormGrafico.h"
#include "frames/FormRelatorio.h"
#include "jvcl/JvValidateEdit.h"
#include "login_fixture.h"
#include <QFile>
#include <QRegularExpression>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace relatoriosdemo {

// Reports that need more than their first button: what a clerk types into a
// report that has no useful default by design (a branch that is obligatory,
// a group for a listing that refuses all goods at once), the buttons in the
// order they are pressed (a list refreshed before its report; "Grade#n"
// clicks line n of a list, as a clerk picks a row; on a chart, the options
// ticked before it is prepared), and the question answered "Sim".
struct Roteiro {
  const char* classe;
  std::vector<std::pair<const char*, const char*>> digitados;
  std::vector<const char*> botoes;
  const char* confirmacao = nullptr;
};
inline const Roteiro kRoteiros[] = {
    {"TFormInventario", {{"EditFilial", "1"}}, {"BitBtn1"}},
    // The book names its opening and closing dates.
    {"TFormInventario2",
     {{"EditFilial", "1"}, {"EditDatIni", "%HOJE-365%"}, {"EditDatFim", "%HOJE%"}, {"EditValBas", "10000"}},
     {"BitBtn1"}},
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
    // The open post-dated cheques are those not yet due by the server's date:
    // a month ahead, so that a run after the demo's day still finds some.
    {"TFormChePreEmAberto", {{"EditDatIni", "%HOJE%"}, {"EditDatFim", "%HOJE+31%"}}, {"BitBtn1"}},
    // Periods that open blank: the last three months.
    {"TFormEstatFaixaValor", {{"EditDatIni", "%HOJE-90%"}, {"EditDatFim", "%HOJE%"}}, {"BitBtn1"}},
    {"TFormEstatInadimp", {{"EditDatIni", "%HOJE-90%"}, {"EditDatFim", "%HOJE%"}}, {"BitBtn1"}},
    // Sales by hour counts Monday to Friday unless told: on a weekend the day
    // it opens on has none, so Saturdays and Sundays are ticked before the
    // chart is prepared.
    {"TFormGraficoVendasHora", {}, {"CheckBox2", "CheckBox3"}},
    {"TFormCarteiraCobranca",
     {{"EditDatIni", "%HOJE-90%"}, {"EditDatFim", "%HOJE%"}, {"EditDatIni2", "%HOJE-150%"}, {"EditDatFim2", "%HOJE%"}},
     {"BitBtn1"}},
};

inline const Roteiro* RoteiroDe(const QString& classe) {
  for (const Roteiro& r : kRoteiros)
    if (classe == QLatin1String(r.classe)) return &r;
  return nullptr;
}

// The session's system date is the day the demo was made: the reports
// default to it and the periods typed count from it, however long after that
// day the test runs.
inline void NoDiaDaDemo() {
  FormBib->DataSistema = FormBib->DataServidor = DateToStr(bancodb::DemoConstruido::Dia());
}

// A typed text; "%HOJE%", "%HOJE-n%" and "%HOJE+n%" stand for the system date
// and n days before or after it, as a clerk types them.
inline QString Texto(const char* texto) {
  static const QRegularExpression hoje(QStringLiteral("^%HOJE([-+]\\d+)?%$"));
  const QString t = QString::fromUtf8(texto);
  const auto m = hoje.match(t);
  if (!m.hasMatch()) return t;
  return StrToDate(FormBib->DataSistema).addDays(m.captured(1).toInt()).toString(QStringLiteral("dd/MM/yy"));
}

struct Resultado {
  int linhas = -1;        // rows of the page; -1: no page was opened
  int pontos = -1;        // points of a chart
  QStringList numeros;    // the figures of the page, in order
  QString texto;          // the page's text without its markup and the time it was written
  QStringList rotulos;    // the chart's points, "label=value"
  QStringList mensagens;  // message boxes shown on the way
  // With a branch given: whether it was typed into the branch edit, or the
  // text of a branch edit shown locked.
  bool filialDigitada = false;
  QString filialTravada;
};

inline void LePagina(const QString& caminho, Resultado& res) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return;
  QString texto = QString::fromLatin1(f.readAll());
  static const QRegularExpression linha(QStringLiteral("<tr[ >]"), QRegularExpression::CaseInsensitiveOption);
  res.linhas = int(texto.count(linha));
  static const QRegularExpression marcas(QStringLiteral("<[^>]*>"));
  texto.remove(marcas);
  static const QRegularExpression numero(QStringLiteral("\\d[\\d.,/:]*"));
  for (auto m = numero.globalMatch(texto); m.hasNext();) res.numeros << m.next().captured();
  static const QRegularExpression hora(QStringLiteral("\\b\\d\\d:\\d\\d(:\\d\\d)?\\b"));
  res.texto = texto.remove(hora);
}

// A report form's branch edit: the frame's, or the plain edit a form makes
// itself under the same name; null when it has none.
inline TCustomEdit* EdicaoFilial(TForm* form) {
  auto* relatorio = dynamic_cast<TFormRelatorio*>(form);
  if (relatorio && relatorio->EditFilial) return relatorio->EditFilial;
  return form->findChild<TCustomEdit*>(QStringLiteral("EditFilial"));
}

// Runs an open report form: `antes` types what the caller wants first; the
// roteiro's fields are typed (with `filial` the branch edit, when it takes
// keys, is typed so instead, an empty text emptying it) and its buttons
// pressed; a chart is then prepared, and a report without a roteiro gets its
// first button pressed; the page opened is read.
inline Resultado Roda(TForm* form, const QString& classe, AmbienteLogin& l, ScriptedDialogs& dialogos,
                      const std::optional<QString>& filial = std::nullopt,
                      const std::function<void(TForm*)>& antes = {}) {
  auto* relatorio = dynamic_cast<TFormRelatorio*>(form);
  auto* grafico = dynamic_cast<TFormGrafico*>(form);
  ShowAndActivate(form);
  const Roteiro* roteiro = RoteiroDe(classe);
  Resultado res;
  dialogos.Clear();
  const size_t abertos = l.Abertos().size();
  if (antes) antes(form);
  TCustomEdit* edicaoFilial = EdicaoFilial(form);
  if (filial && edicaoFilial && edicaoFilial->isVisible()) {
    if (edicaoFilial->isEnabled()) {
      Redigita(edicaoFilial, *filial);  // selects the whole text
      if (filial->isEmpty()) PressKey(VK_BACK);
      res.filialDigitada = true;
    } else {
      res.filialTravada = edicaoFilial->Text();
    }
  }
  if (roteiro) {
    if (roteiro->confirmacao) dialogos.Answer(IDYES);
    for (const auto& [campo, texto] : roteiro->digitados) {
      if (filial && QLatin1String(campo) == QLatin1String("EditFilial")) continue;
      auto* w = form->findChild<QWidget*>(QLatin1String(campo));
      EXPECT_NE(w, nullptr) << campo;
      if (w) Redigita(w, Texto(texto));
    }
    for (const char* botao : roteiro->botoes) {
      const QStringList passo = QString::fromLatin1(botao).split(QLatin1Char('#'));
      auto* b = form->findChild<QWidget*>(passo[0]);
      EXPECT_NE(b, nullptr) << botao;
      if (passo.size() > 1) {
        auto* grade = qobject_cast<QTableView*>(b);
        // A list the empty shop leaves without that line is not clicked.
        if (grade && grade->model() && grade->model()->rowCount() > passo[1].toInt())
          ClicaLinhaGrade(grade, passo[1].toInt());
      } else if (b && (!filial || (b->isVisible() && b->isEnabled()))) {
        // With the branch emptied or refused a list may come out empty and leave the next button disabled.
        ClicaBotao(b);
      }
      LiberaFormularios();
    }
  }
  if (grafico) {
    ClicaBotao(grafico->BitBtnPrepararGrafico);
    LiberaFormularios();
    res.pontos = int(std::count_if(grafico->Pontos().begin(), grafico->Pontos().end(),
                                   [](const TPontoGrafico& p) { return p.Valor != 0; }));
    for (const TPontoGrafico& p : grafico->Pontos()) res.rotulos << p.Rotulo + QLatin1Char('=') + QString::number(p.Valor);
    // "Gerar Relatório" shows once the chart is prepared, on a chart that has a report.
    if (grafico->BitBtnGerarRelat->isVisible()) ClicaBotao(grafico->BitBtnGerarRelat);
  } else if (!roteiro && relatorio && relatorio->BitBtn1) {
    ClicaBotao(relatorio->BitBtn1);
  }
  LiberaFormularios();
  if (l.Abertos().size() > abertos) LePagina(l.Abertos().back(), res);
  res.mensagens = dialogos.Texts();
  return res;
}

}  // namespace relatoriosdemo
