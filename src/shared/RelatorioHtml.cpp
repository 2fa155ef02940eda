/*
 * Writes an HTML report page into a TArquivo line by line. Estado holds the open data table, the
 * table it sits in, the zebra counter, the page-wide alternation toggle, and whether the page
 * reached its end and whether the file was closed. The heading methods are built from Inicio,
 * AbreCabecalho, AbreTitulos and the title rows. AbreTabela and Linha write data tables whose rows
 * take their colour from corDaLinha and each cell's class from the open table's columns. The file
 * is kept only when Conclui runs after Encerra (which Fim calls); ExecutaRelatorio does this and
 * only then shows the page.
 */
#include "shared/RelatorioHtml.h"
#include <optional>
#include <utility>
#include "shared/Dinheiro.h"
#include "shared/ExecutaBotao.h"
#include "ibx/IBX.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

struct TRelatorioHtml::Estado {
  TArquivo arquivo;
  std::optional<TTabela> tabela;  // the open data table
  std::optional<TTabela> externa;  // the table holding it in one of its cells
  // Counts the data rows of a Zebrada table since it was opened; an even count gives white.
  int linhaZebra = 0;
  bool alternada = false;  // the page-wide toggle of CorAlternada()
  // Set only by Encerra; Conclui keeps the file only when it is set.
  bool fim = false;
  // Set once the file has been closed or discarded, so the destructor does not discard it again.
  bool fechado = false;
};

namespace {
// An unset function gives an empty name instead of calling an empty std::function, which would
// throw.
QString sessaoTexto(const std::function<QString()>& f) { return f ? f() : QString(); }

// "<td", the class, the columns it spans, the cell's attributes, ">" and its text.
QString celulaHtml(const TCelula& c, const QString& classe) {
  QString td = QStringLiteral("<td");
  if (!classe.isEmpty()) td += QStringLiteral(" class=") + classe;
  if (c.Colunas > 1) td += QStringLiteral(" colspan=") + QString::number(c.Colunas);
  // Attributes given with or without a leading blank both end up after a single space.
  if (!c.Atributos.isEmpty()) td += (c.Atributos.startsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ")) + c.Atributos;
  // No closing </td> is written; the next cell or row ends this one. Markup cells skip TextoHtml.
  return td + QLatin1Char('>') + (c.Markup ? c.Texto : TextoHtml(c.Texto));
}

// The caption cells: "<td class=" + the column's class + ">" + its caption (markup).
QString titulosHtml(const QList<TColuna>& colunas) {
  QString linha;
  for (const TColuna& c : colunas)
    linha += (c.Classe.isEmpty() ? QStringLiteral("<td>") : QStringLiteral("<td class=") + c.Classe + QLatin1Char('>')) +
             c.Titulo;
  return linha;
}

QString abreLinha(const QString& cor) {
  // The colour is given without '#': "F0FFE0" gives "<tr bgcolor=#F0FFE0>".
  return cor.isEmpty() ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=#") + cor + QLatin1Char('>');
}
}  // namespace

TCelula TCelula::Dinheiro(Currency valor, const QString& mascara) { return TCelula(FormataValor(mascara, valor)); }

TCelula TCelula::Quantidade(Currency quantidade, const QString& mascara) {
  return TCelula(FormataValor(mascara, quantidade));
}

TCelula TCelula::Data(const QDate& data, const QString& formato) {
  return TCelula(data.isValid() ? data.toString(formato) : QString());
}

TRelatorioHtml::TRelatorioHtml(const QString& nome) : e_(std::make_unique<Estado>()), nome_(nome) {
  e_->arquivo = CriaRelatorioHtml(nome);
  EscreveEstilosHtml(e_->arquivo);
}

TRelatorioHtml::~TRelatorioHtml() {
  // Also reached when Conclui raised on the flush before fechado was set.
  if (!e_->fechado) DescartaArquivo(e_->arquivo);
}

QString TRelatorioHtml::Caminho() const { return e_->arquivo.Caminho(); }

void TRelatorioHtml::Html(const QString& html) { EscreveLinha(e_->arquivo, html); }

void TRelatorioHtml::Inicio(const QString& corpo) {
  Html(corpo);
  Html(QStringLiteral("<table width=100%>"));
}

void TRelatorioHtml::InicioSimples() {
  Html(QStringLiteral("<html><body>"));
  Html(QStringLiteral("<table>"));
}

void TRelatorioHtml::AbreCabecalho(const QString& atributos) {
  Html(QStringLiteral("<tr><td><table ") + atributos + QLatin1Char('>'));
  Html(QStringLiteral("<tr bgcolor=#C0E0C0><td class=p6><b>") + TextoHtml(sessaoTexto(SessaoHelpers().NomeFantasia)) +
        QStringLiteral("</b>"));
}

void TRelatorioHtml::Titulo(const QString& titulo) {
  Html(QStringLiteral("<tr><td class=p5><b>") + TextoHtml(titulo) + QStringLiteral("</b>"));
}

void TRelatorioHtml::AbreTitulos(const QString& atributos) {
  Html(QStringLiteral("<tr><td><table ") + atributos + QLatin1Char('>'));
}

void TRelatorioHtml::TituloDuplo(const QString& titulo) {
  Html(QStringLiteral("<tr><td class=p5 colspan=2><b>") + TextoHtml(titulo) + QStringLiteral("</b>"));
}

void TRelatorioHtml::Filtro(const QString& rotulo, const QString& valor) {
  Filtro(rotulo, valor, QStringLiteral("class=p5 width=90%"));
}

void TRelatorioHtml::Filtro(const QString& rotulo, const QString& valor, const QString& atributosValor) {
  Html(QStringLiteral("<tr><td class=p5>") + TextoHtml(rotulo) + QStringLiteral("<td ") + atributosValor +
       QLatin1Char('>') + TextoHtml(valor));
}

void TRelatorioHtml::LinhaTitulo(const QString& texto, const QString& atributos) {
  Html(QStringLiteral("<tr><td ") + atributos + QLatin1Char('>') + TextoHtml(texto));
}

void TRelatorioHtml::AbreCabecalhoPagina(const QString& titulo, const TFormaCabecalho& forma) {
  Inicio(forma.Corpo);
  AbreCabecalho();
  // The shop's heading table is closed right after its first row; the title table opened next
  // stays open.
  FechaTabela();
  AbreTitulos(forma.Titulos);
  if (forma.TituloSimples)
    Titulo(titulo);
  else
    TituloDuplo(titulo);
}

void TRelatorioHtml::AbreCabecalhoCompacto(const QString& titulo, const QString& atributos) {
  Inicio();
  AbreCabecalho(atributos);
  Titulo(titulo);
}

void TRelatorioHtml::Cabecalho(const QString& titulo, const QList<QPair<QString, QString>>& filtros) {
  AbreCabecalhoPagina(titulo);
  for (const auto& [rotulo, valor] : filtros) Filtro(rotulo, valor);
  FechaTabela();
}

void TRelatorioHtml::FechaTabela() {
  Html(QStringLiteral("</table>"));
  // When the table was opened inside a cell, the outer table becomes the open one again; otherwise
  // no data table stays open, and later rows get no column classes.
  e_->tabela = std::exchange(e_->externa, std::nullopt);
}

void TRelatorioHtml::AbreTabela(const TTabela& tabela) {
  AbreTabelaSemTitulos(tabela);
  Html(abreLinha(tabela.CorCabecalho) + titulosHtml(tabela.Colunas));
}

QString TRelatorioHtml::corDaLinha(TTipoLinha tipo) {
  const TTabela* t = e_->tabela ? &*e_->tabela : nullptr;
  // With no data table open, rows get a bare "<tr>".
  if (!t) return {};
  // In an Alternada table every kind of row takes CorAlternada, and the zebra counter does not
  // move.
  if (t->Alternada) return CorAlternada();
  switch (tipo) {
    case TTipoLinha::Dados:
      // The first data row (counter 0) is FFFFFF and the second is F0FFE0. Section and total rows
      // do not advance the counter.
      if (t->Zebrada) return (e_->linhaZebra++ % 2 == 0) ? QStringLiteral("FFFFFF") : QStringLiteral("F0FFE0");
      return {};
    case TTipoLinha::Secao: return t->CorSecao;
    case TTipoLinha::Subtotal:
    case TTipoLinha::Separador:
    case TTipoLinha::Total: return t->CorTotal;
  }
  return {};
}

void TRelatorioHtml::Linha(const QList<TCelula>& celulas, TTipoLinha tipo) {
  LinhaNaCor(corDaLinha(tipo), celulas);
}

void TRelatorioHtml::AbreTabelaNaCelula(const QString& atributosCelula, const TTabela& tabela) {
  Html(QStringLiteral("<tr><td ") + atributosCelula + QStringLiteral("><table ") + tabela.Atributos + QLatin1Char('>'));
  // Only one level is kept: a second call before FechaTabela overwrites externa.
  e_->externa = std::exchange(e_->tabela, tabela);
  e_->linhaZebra = 0;
}

void TRelatorioHtml::MaisColunas(const QList<TColuna>& colunas) {
  Html(titulosHtml(colunas));
  // Later cells of each row then take the classes of the added columns.
  if (e_->tabela) e_->tabela->Colunas += colunas;
}

QString TRelatorioHtml::TabelaNaCelula(const QString& atributos, const QList<QList<TCelula>>& linhas) {
  QString t = QStringLiteral("<table ") + atributos + QLatin1Char('>');
  for (const QList<TCelula>& linha : linhas) {
    t += QStringLiteral("<tr>");
    for (const TCelula& c : linha) t += celulaHtml(c, QString());
  }
  return t + QStringLiteral("</table>");
}

QString TRelatorioHtml::CorAlternada() {
  // The toggle starts off, so the first call after a reset turns it on and returns FFFFFF.
  e_->alternada = !e_->alternada;
  return e_->alternada ? QStringLiteral("FFFFFF") : QStringLiteral("F0FFE0");
}

void TRelatorioHtml::ReiniciaAlternancia() { e_->alternada = false; }

void TRelatorioHtml::QuebraPagina() { Html(QStringLiteral("<H3>&nbsp;</H3>")); }

void TRelatorioHtml::Fim(bool comHora) {
  Rodape(comHora);
  Html(QStringLiteral("</table>"));
  Encerra();
}

void TRelatorioHtml::Rodape(bool comHora) {
  if (comHora)
    EscreveRodapeHtmlHora(e_->arquivo);
  else
    EscreveRodapeHtml(e_->arquivo);
}

void TRelatorioHtml::Encerra(const QString& fecho) {
  Html(fecho);
  // Only this marks the page whole; Fim reaches it through here.
  e_->fim = true;
}

bool TRelatorioHtml::Conclui() {
  if (!e_->fim) {
    // Setting fechado here also keeps the flush below and the destructor from touching the file.
    DescartaArquivo(e_->arquivo);  // a report cut short is never left to be shown
    e_->fechado = true;
  }
  if (!e_->fechado) {
    FechaTArquivo(e_->arquivo);  // raises on a failed flush; the destructor then removes the file
    e_->fechado = true;
  }
  // Returns false for a page that was cut short, after its file has been removed.
  return e_->fim;
}

// ---------------------------------------------------------------------------

int LinhasPorPaginaHtml() { return TextoParaInteiro(LeParametro(QStringLiteral("LINHAS POR PAGINA HTML"))); }

bool TPaginacao::NovaPagina() {
  // With N = 2: rows 1 to 3 fill page 1, and at row 4 naPagina is 3, above 2, so page 2 begins.
  // Each page holds N + 1 rows.
  const bool nova = pagina_ == 0 || naPagina_ > n_;
  if (nova) {
    ++pagina_;
    naPagina_ = 0;
  }
  ++naPagina_;
  return nova;
}

bool ExecutaRelatorio(TControl* botao, const QString& nome, const std::function<void(TRelatorioHtml&)>& escreve,
                      TObject* janela) {
  // The report object lives only inside the lambda, so when an exception leaves it the partial
  // file is removed before ExecutaBotao shows the error.
  const bool inteiro = ExecutaBotao(botao, [&] {
    TRelatorioHtml relatorio(nome);  // a file that cannot be created is announced and ends the run
    escreve(relatorio);
    // A writer that returns without Fim leaves no file and makes the run count as not whole, so
    // the viewer is not opened.
    if (!relatorio.Conclui()) throw Exception(QStringLiteral("O relatório ") + nome + QStringLiteral(" não foi concluído."));
  });
  // Lets pending events be handled before the viewer is asked to open the page.
  Application->ProcessMessages();
  if (inteiro) MostraRelatorioHtml(janela, nome);
  return inteiro;
}

// ---------------------------------------------------------------------------
// Tables and rows of any shape

TCelula TCelula::Negrito(const QString& texto) { return TCelula(THtml{QStringLiteral("<b>") + TextoHtml(texto)}); }

void TRelatorioHtml::AbreTabelaSemTitulos(const TTabela& tabela) {
  Html(QStringLiteral("<tr><td><table ") + tabela.Atributos + QLatin1Char('>'));
  e_->tabela = tabela;
  e_->linhaZebra = 0;
  if (tabela.Alternada) ReiniciaAlternancia();
}

void TRelatorioHtml::LinhaNaCor(const QString& cor, const QList<TCelula>& celulas, const QString& atributosLinha) {
  const TTabela* t = e_->tabela ? &*e_->tabela : nullptr;
  QString linha = abreLinha(cor);
  // The attributes are inserted after "<tr" (position 3), so "<tr bgcolor=#FFFFFF>" becomes "<tr
  // valign=top bgcolor=#FFFFFF>" and "<tr>" becomes "<tr valign=top>".
  if (!atributosLinha.isEmpty()) linha.insert(3, QLatin1Char(' ') + atributosLinha);
  int coluna = 0;
  for (const TCelula& c : celulas) {
    if (c.NovaLinha) {
      // Writes what the row holds so far as its own file line; on the first cell this is just the
      // "<tr ...>".
      Html(linha);
      linha.clear();
    }
    // A cell's own class wins, even when empty; otherwise it takes the class of the column at the
    // running index, and otherwise none.
    const QString classe = c.TemClassePropria ? c.ClassePropria
                           : (t && coluna < t->Colunas.size()) ? t->Colunas[coluna].Classe
                                                                : QString();
    linha += celulaHtml(c, classe);
    // Each continuation writes the line built so far and starts the next one with the continuation
    // markup; the following cells join that new line.
    for (const QString& continuacao : c.Continuacao) {
      Html(linha);
      linha = continuacao;
    }
    // A cell spanning 2 columns followed by a plain cell gives the plain cell the class of column
    // index 2.
    coluna += c.Colunas > 1 ? c.Colunas : 1;
  }
  // Always written, so a row with no cells is a bare "<tr>" line.
  Html(linha);
}
