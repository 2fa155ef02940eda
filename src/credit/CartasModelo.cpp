/*
 * Writes letters and sender pages either as HTML into a report or as Windows-1252 bytes to a
 * printer port. TExtrato builds a fixed-width statement that SubstituiVariaveis can place into a
 * template line. TSaidaCartas::Carta splits a template into lines, substitutes each line and sends
 * it through Linha, which routes it to the report or to the port. ExecutaCartas chooses the output
 * from TConfigCartas and runs the caller's writer inside it. In raw mode the port stays open until
 * Conclui succeeds; otherwise the destructor abandons it.
 */
#include "credit/CartasModelo.h"
#include "shared/Dinheiro.h"
#include "os/PrinterPort.h"
#include "rtl/SysUtils.h"
#include "rtl/Win1252.h"
#include "shared/ExecutaBotao.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "vcl/Forms.h"

namespace {

// Ten blanks put before every raw-text line and repeated after each line break inside the
// statement.
const QString kMargem(10, QLatin1Char(' '));

// An invalid date becomes eight blanks, the width of "dd/MM/yy", so the statement's columns stay
// aligned.
QString DataCurtaDe(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(8, QLatin1Char(' ')); }

// A character the printer's code page cannot hold is printed as '?'.
QByteArray Codifica(const QString& texto) {
  // If the whole text encodes, it is encoded in one call. Otherwise each character is tested on
  // its own and only the ones that fail are replaced.
  if (win1252::canEncode(texto)) return win1252::encode(texto);
  QString t = texto;
  for (QChar& ch : t)
    if (!win1252::canEncode(QString(ch))) ch = QLatin1Char('?');
  return win1252::encode(t);
}

// An empty port is named "(nenhuma)" so the error message never shows empty quotes.
QString Impressora(const QString& porta) { return porta.isEmpty() ? QStringLiteral("(nenhuma)") : porta; }

[[noreturn]] void FalhaImpressora(const QString& porta, const QString& motivo) {
  throw Exception(QStringLiteral("Não foi possível imprimir na impressora de cartas \"%1\": %2.")
                      .arg(Impressora(porta), motivo.isEmpty() ? QStringLiteral("falha de escrita") : motivo));
}

}  // namespace

TConfigCartas ConfigCartasDaSessao() {
  TConfigCartas c;
  c.Html = FormBib->Modimpcarta == 3;
  // Each value is trimmed before the test, so a port made only of blanks also falls back to the
  // text printer's port.
  c.Porta = FormBib->Ptaimpcarta.trimmed().isEmpty() ? FormBib->Ptaimptxt.trimmed() : FormBib->Ptaimpcarta.trimmed();
  return c;
}

// ---------------------------------------------------------------------------

TExtrato::TExtrato() {
  // These heading and rule lines are the first two entries of linhas_, ahead of every line added.
  linhas_ << QStringLiteral("Dt.Venda    Vl.Venda     Entrada  Vended  Pa   Vencto    Vl.Prest.  Dt.Pagto    Vl.Pagto")
          << QStringLiteral("========  ==========  ==========  ======  ==  ========  ==========  ========  ==========");
}

void TExtrato::Adiciona(const TLinhaExtrato& l) {
  const QString dois(2, QLatin1Char(' '));
  QString venda;
  // Only instalment 1 writes the sale's columns. Later instalments write blanks of the width
  // recorded here, so instalment 1 must be added before the sale's other lines.
  if (l.Parcela == 1) {
    venda = DataCurtaDe(l.Data) + dois + FormataValor(QStringLiteral("###,##0.00"), l.ValLiq) + dois + FormataValor(QStringLiteral("###,##0.00"), l.ValEnt) + dois + AlinhaEsquerda(l.Vended, 6);
    larguraVenda_ = int(venda.size());
  } else {
    venda = QString(larguraVenda_, QLatin1Char(' '));
  }
  QString parcela;
  // SeqPag 0 (no payment) and 1 (first payment) show the instalment. A second or later payment of
  // the same instalment leaves those columns blank, at the width of the last shown instalment.
  if (l.SeqPag <= 1) {
    parcela = dois + AlinhaDireita(QString::number(l.Parcela), 2) + dois + DataCurtaDe(l.DatVen) + dois + FormataValor(QStringLiteral("###,##0.00"), l.ValPre);
    larguraParcela_ = int(parcela.size());
  } else {
    parcela = QString(larguraParcela_, QLatin1Char(' '));
  }
  // A line without a payment ends after the instalment's value, so its length is shorter than a
  // line with a payment.
  const QString pagamento = l.SeqPag == 0 ? QString() : dois + DataCurtaDe(l.DatPag) + dois + FormataValor(QStringLiteral("###,##0.00"), l.ValPag);
  linhas_ << venda + parcela + pagamento;
}

QString TExtrato::Html() const {
  QString t;
  // Each line is escaped first and its blanks then become non-breaking, so the columns keep their
  // widths in the HTML.
  for (const QString& l : linhas_) t += EspacoHtml(TextoHtml(l)) + QStringLiteral("<br>");
  return QStringLiteral("<font face=\"Courier New\">") + t + QStringLiteral("</font>");
}

// ---------------------------------------------------------------------------

QStringList LinhasModelo(const QString& modelo) {
  QString t = modelo;
  // CRLF is replaced before lone CR, so that a Windows break counts as one line break and not two.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (t.isEmpty()) return {};
  // Only one trailing break is removed. "a\n\n" gives the lines "a" and "" (empty).
  if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  return t.split(QLatin1Char('\n'));
}

QString SubstituiVariaveis(const QString& linha, const TDadosCarta& dados, bool html) {
  auto texto = [html](const QString& s) { return html ? TextoHtml(s) : s; };
  QString extrato;
  // Carta puts the margin before a line's first statement row. Joining with CRLF plus the margin
  // gives every later row the same margin.
  if (dados.Extrato) extrato = html ? dados.Extrato->Html() : dados.Extrato->Linhas().join(QStringLiteral("\r\n") + kMargem);
  std::vector<std::pair<QString, QString>> variaveis{{QStringLiteral("<DATA>"), texto(dados.Data)},
                                                     {QStringLiteral("<NOME>"), texto(dados.Nome)}};
  if (!dados.SoDataENome)
    variaveis.insert(variaveis.end(), {{QStringLiteral("<CODIGO>"), texto(dados.Codigo)}, {QStringLiteral("<EXTRATO>"), extrato}});
  QString r;
  // `i` is the scan position and inicioTexto is the start of the text not yet copied. Plain text
  // is escaped in runs, while values are appended as they are because they were already escaped or
  // are markup.
  qsizetype i = 0, inicioTexto = 0;
  while (i < linha.size()) {
    // The first variable in list order that starts at `i` wins. The scan then resumes after the
    // variable's name, never inside the value that was inserted.
    const auto achada = std::find_if(std::begin(variaveis), std::end(variaveis),
                                      [&](const auto& v) { return QStringView(linha).mid(i).startsWith(v.first); });
    if (achada == std::end(variaveis)) {
      ++i;
      continue;
    }
    r += texto(linha.mid(inicioTexto, i - inicioTexto)) + achada->second;
    i += achada->first.size();
    inicioTexto = i;
  }
  // The text after the last variable (the whole line if there is none) is escaped the same way.
  return r + texto(linha.mid(inicioTexto));
}

// ---------------------------------------------------------------------------

TSaidaCartas::TSaidaCartas(TRelatorioHtml& relatorio) : html_(&relatorio) {}

TSaidaCartas::TSaidaCartas(const QString& porta) : porta_(porta) {
  QString erro;
  // A blank port is refused before any open is tried.
  if (porta.trimmed().isEmpty()) FalhaImpressora(porta, QStringLiteral("a estação não tem impressora de cartas"));
  handle_ = os::PortOpen(porta, &erro);
  // A negative handle means the open failed; `erro` carries the reason into the exception.
  if (handle_ < 0) FalhaImpressora(porta, erro);
}

TSaidaCartas::~TSaidaCartas() {
  // A port still open here (Conclui was never reached or never called) is abandoned instead of
  // closed.
  if (handle_ > 0) os::PortAbandon(handle_);
}

void TSaidaCartas::Bytes(const QByteArray& linha) {
  // Every write adds CRLF. A failed write raises with an empty reason, which FalhaImpressora
  // reports as "falha de escrita".
  if (!os::PortWrite(handle_, linha + "\r\n")) FalhaImpressora(porta_, {});
}

void TSaidaCartas::Linha(const QString& texto) {
  if (html_)
    html_->Html(texto);
  else
    Bytes(Codifica(texto));
}

void TSaidaCartas::Carta(const QString& modelo, const TDadosCarta& dados) {
  // The empty 60-pixel row and the 90-pixel cell set the letter's top and left margins in HTML.
  if (html_) Linha(QStringLiteral("<table><tr height=60><td colspan=2>&nbsp;<tr><td width=90>&nbsp;<td>"));
  for (const QString& l : LinhasModelo(modelo)) {
    const QString linha = SubstituiVariaveis(l, dados, html_ != nullptr);
    Linha(html_ ? QStringLiteral("<font face=\"Courier New\">") + linha + QStringLiteral("<br></font>") : kMargem + linha);
  }
  // In raw text the form feed makes each letter start on a new sheet.
  Linha(html_ ? QStringLiteral("</table><H3>&nbsp;</H3>") : QStringLiteral("\f"));
  ++cartas_;
}

void TSaidaCartas::Remetente(const QString& remetente) {
  const QStringList linhas = LinhasModelo(remetente);
  if (html_) {
    // These 10 and 24 empty lines place the stamp and then the sender's address further down the
    // page; the raw branch uses the same counts.
    for (int i = 0; i < 10; ++i) Linha(QStringLiteral("<br>"));
    Linha(QStringLiteral("I M P R E S S O"));
    for (int i = 0; i < 24; ++i) Linha(QStringLiteral("<br>"));
    for (const QString& l : linhas) Linha(TextoHtml(l) + QStringLiteral("<br>"));
    Linha(QStringLiteral("<H3>&nbsp;</H3>"));
    return;
  }
  for (int i = 0; i < 10; ++i) Bytes({});
  Bytes(QByteArray(50, ' ') + "\x1bW1 IMPRESSO \x1bW0");
  for (int i = 0; i < 24; ++i) Bytes({});
  // The raw sender lines are indented 30 blanks and go through Linha, so they are encoded like
  // letter text. The stamp line is already bytes.
  for (const QString& l : linhas) Linha(QString(30, QLatin1Char(' ')) + l);
  Linha(QStringLiteral("\f"));
}

void TSaidaCartas::Conclui() {
  if (handle_ <= 0) return;
  QString erro;
  // The handle is cleared before closing, so the destructor does not abandon a port whose close
  // just failed.
  const int h = handle_;
  handle_ = -1;
  if (!os::PortClose(h, &erro)) FalhaImpressora(porta_, erro);
}

// ---------------------------------------------------------------------------

bool ExecutaCartas(TControl* botao, const TConfigCartas& cfg, const QString& relatorio,
                   const std::function<void(TSaidaCartas&)>& escreve, TObject* janela) {
  // The report receives an empty Encerra only if the writer returns without throwing.
  if (cfg.Html)
    return ExecutaRelatorio(botao, relatorio, [&](TRelatorioHtml& r) {
      TSaidaCartas s(r);
      escreve(s);
      r.Encerra(QString());
    }, janela);
  // Conclui runs only when the writer finishes. If the writer throws, the destructor of `s`
  // abandons the job.
  return ExecutaBotao(botao, [&] {
    TSaidaCartas s(cfg.Porta);
    escreve(s);
    s.Conclui();
  });
}
