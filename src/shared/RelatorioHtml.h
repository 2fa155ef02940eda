#pragma once
// The report frame. A report is three small pieces:
//
//   1. its query: a function of a filter struct that returns typed rows
//      (each with a TTipoLinha), every figure and total computed there, so
//      that a test checks the rows without any window;
//   2. its page: one TRelatorioHtml, which writes the frame every report
//      shares (style sheet, shop name, title, tables, rows, footer, page
//      breaks) and escapes every text that came from the user or the
//      database;
//   3. its button: ExecutaRelatorio, which runs 1 and 2 with the waiting
//      cursor and the button disabled, shows any error, and opens the page
//      in the station's viewer only when it was written whole.
//
// Markup versus text: what the program itself writes (captions, attributes,
// a "<br>" in a caption) is markup and goes out as given; cell texts and
// titles built from typed or stored values are text and are always escaped
// (TextoHtml). A cell that must carry program markup says so (THtml).
#include "rtl/Currency.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <memory>

class TControl;
class TIBDatabase;
class TIBQuery;
class TObject;

// What a row of a report's query is.
enum class TTipoLinha { Dados, Secao, Subtotal, Total, Separador };

// Program markup for a cell, written as it stands (never typed or stored text).
struct THtml {
  QString Texto;
};

// One cell: its text (escaped) or program markup, and the attributes of its
// <td> beyond the column's class ("colspan=5", " STYLE='color=#FF0000'").
struct TCelula {
  TCelula(const QString& texto) : Texto(texto) {}  // NOLINT: cells are written as plain texts
  TCelula(const char* texto) : Texto(QString::fromUtf8(texto)) {}  // NOLINT
  TCelula(const THtml& html) : Texto(html.Texto), Markup(true) {}  // NOLINT
  TCelula(const QString& texto, const QString& atributos) : Texto(texto), Atributos(atributos) {}
  // Typed cells, laid out as the pages show them. Money goes from its
  // Currency through FormataValor (exact: 1,005 shows 1,01), never through
  // double; a quantity the same way with a whole-number picture; a date
  // that is not valid is an empty cell.
  static TCelula Dinheiro(Currency valor, const QString& mascara = QStringLiteral("###,###,##0.00"));
  static TCelula Quantidade(Currency quantidade, const QString& mascara = QStringLiteral("###,###,##0"));
  static TCelula Data(const QDate& data, const QString& formato = QStringLiteral("dd/MM/yy"));
  // The same cell with attributes for its <td> ("colspan=2").
  TCelula Com(const QString& atributos) const {
    TCelula c = *this;
    c.Atributos = atributos;
    return c;
  }
  QString Texto;
  QString Atributos;
  bool Markup = false;

  // Cells of rows that do not follow the table's columns one to one.
  // Bold text: "<b>" and the text escaped.
  static TCelula Negrito(const QString& texto);
  // An empty cell that shows ("&nbsp;").
  static TCelula Espaco() { return TCelula(THtml{QStringLiteral("&nbsp;")}); }
  // The cell spans n columns: "colspan=n" after its class, and the next cell
  // takes the class of the column after them.
  TCelula Abrange(int colunas) const {
    TCelula c = *this;
    c.Colunas = colunas;
    return c;
  }
  // The cell's own class instead of its column's (empty: no class at all;
  // its attributes then say everything: "colspan=6 class=p3c").
  TCelula Classe(const QString& classe) const {
    TCelula c = *this;
    c.ClassePropria = classe;
    c.TemClassePropria = true;
    return c;
  }
  // The cell begins a new line of the file; the row goes on there.
  TCelula NaLinhaSeguinte() const {
    TCelula c = *this;
    c.NovaLinha = true;
    return c;
  }
  // The cell's text goes on at the next line of the file with `linha`
  // (program markup: "<br>" and an escaped value).
  TCelula Continua(const THtml& linha) const {
    TCelula c = *this;
    c.Continuacao << linha.Texto;
    return c;
  }
  int Colunas = 1;
  QStringList Continuacao;
  QString ClassePropria;
  bool TemClassePropria = false;
  bool NovaLinha = false;
};

// A column of a data table: its caption (markup) and the class of its
// cells ("p3" right, "p3c" centred, "p3l" left; empty for a bare <td>).
struct TColuna {
  QString Titulo;
  QString Classe;
};

// How a data table is written.
struct TTabela {
  QString Atributos;       // of the <table>: "class=p11c", "width=100% class=p11a"
  QList<TColuna> Colunas;
  QString CorCabecalho;    // bgcolor of the caption row ("E0F0C0"); empty: a bare <tr>
  bool Zebrada = false;    // data rows alternate #FFFFFF (first) and #F0FFE0
  QString CorSecao = QStringLiteral("C0E0C0");  // bgcolor of section heading rows
  QString CorTotal;        // bgcolor of subtotal and total rows; empty: a bare <tr>
  // Every row of the table, whatever its kind, takes its turn in the page's
  // alternation (CorAlternada), cleared when the table opens: the first row is
  // white. Zebrada, CorSecao and CorTotal are then not used.
  bool Alternada = false;
};

// How a page's heading is opened (TRelatorioHtml::AbreCabecalhoPagina).
struct TFormaCabecalho {
  QString Corpo = QStringLiteral("<html><body>");  // the page's opening (Inicio)
  QString Titulos = QStringLiteral("class=p2c");   // the title table's attributes (AbreTitulos)
  bool TituloSimples = false;                      // the title in one column (Titulo)
};

// One HTML report file being written. Created fresh in the report folder
// (an older file of the same name is removed first, so a failed run never
// leaves it to be shown); the style sheet is written at once. Every write is
// checked: a failed write (a full disk) raises Exception and the file is
// never reported whole. When the object goes away without Conclui() the
// file is closed and removed.
class TRelatorioHtml {
public:
  // A file that cannot be created is announced and ends the run (Abort).
  explicit TRelatorioHtml(const QString& nome);
  ~TRelatorioHtml();
  TRelatorioHtml(const TRelatorioHtml&) = delete;
  TRelatorioHtml& operator=(const TRelatorioHtml&) = delete;

  QString Nome() const { return nome_; }
  QString Caminho() const;

  // A line of program markup, as it stands (a value in it goes through
  // TextoHtml first).
  void Html(const QString& html);

  // "<html><body>" (or the given opening) and the outer "<table width=100%>".
  void Inicio(const QString& corpo = QStringLiteral("<html><body>"));
  // The same with a plain outer "<table>" (the chart reports).
  void InicioSimples();
  // The heading table "<tr><td><table ...>" and its first row with the
  // shop's trade name (escaped); the caller adds its title rows and closes
  // it with FechaTabela().
  void AbreCabecalho(const QString& atributos = QStringLiteral("class=p2c"));
  // A title row: "<tr><td class=p5><b>" + title (escaped) + "</b>".
  void Titulo(const QString& titulo);
  // The title table of a report with filter lines: "<tr><td><table ...>".
  void AbreTitulos(const QString& atributos = QStringLiteral("class=p2c"));
  // A title row over the two columns of the filter lines:
  // "<tr><td class=p5 colspan=2><b>" + title (escaped) + "</b>".
  void TituloDuplo(const QString& titulo);
  // A filter line: "<tr><td class=p5>" + label + "<td class=p5 width=90%>" +
  // value (both escaped): Filtro("Período:", "01/05/26 a 31/05/26"). The
  // value's cell takes `atributosValor` when given ("class=p5": as wide as
  // its text).
  void Filtro(const QString& rotulo, const QString& valor);
  void Filtro(const QString& rotulo, const QString& valor, const QString& atributosValor);
  // A line of the title table in one cell: "<tr><td " + attributes + ">" +
  // text (escaped): LinhaTitulo("Período: 01/05/26 a 31/05/26").
  void LinhaTitulo(const QString& texto, const QString& atributos = QStringLiteral("class=p5"));

  // The heading most pages open with: the page's opening and the outer table
  // (Inicio), the shop's heading table, and the title table with the title
  // over two columns (TituloDuplo, or Titulo in one column), left open for
  // the lines about the filters (Filtro, LinhaTitulo) and closed by the
  // caller with FechaTabela().
  static inline const QString kCorpoSemMargem = QStringLiteral("<html><body topmargin=0 leftmargin=0>");
  void AbreCabecalhoPagina(const QString& titulo, const TFormaCabecalho& forma = {});
  // The compact heading of listings and grids: the page's opening and the
  // outer table (Inicio), the shop's heading table with the given attributes
  // and the title under the shop's name (Titulo), left open for notes and
  // closed by the caller with FechaTabela().
  void AbreCabecalhoCompacto(const QString& titulo, const QString& atributos = QStringLiteral("class=p2c"));
  // The whole heading: AbreCabecalhoPagina, one Filtro line per pair (label,
  // value), the title table closed.
  void Cabecalho(const QString& titulo, const QList<QPair<QString, QString>>& filtros = {});
  // "</table>".
  void FechaTabela();

  // Opens a data table and writes its caption row (the description is copied).
  void AbreTabela(const TTabela& tabela);
  // One row of the open data table, of the given kind: data rows take the
  // zebra colour, section rows the section colour, subtotal, separator and
  // total rows the total colour (in an Alternada table every row takes the
  // next colour of the page's alternation). Cell i takes the class of column i (extra cells, for
  // rows with colspan, take none).
  void Linha(const QList<TCelula>& celulas, TTipoLinha tipo = TTipoLinha::Dados);
  // The page break of the style sheet ("<H3>&nbsp;</H3>").
  void QuebraPagina();

  // Reports whose rows alternate through several tables of one page (the
  // data, total and closing rows of each section taking their turn): each
  // call turns the page's toggle and gives its colour, "FFFFFF" when it has
  // just turned on (the first after a reset) and "F0FFE0" when it has just
  // turned off. Independent of the zebra of Linha().
  QString CorAlternada();
  void ReiniciaAlternancia();
  // "<tr bgcolor=#" with the next alternating colour and ">".
  QString AbreLinhaAlternada() { return QStringLiteral("<tr bgcolor=#") + CorAlternada() + QLatin1Char('>'); }

  // The footer row (with the server's time when asked), the outer "</table>"
  // and "</body></html>"; the report is then whole.
  void Fim(bool comHora = false);
  // For pages made of several framed sections, each closing with its own
  // footer: the footer row alone, and the page's closing ("</body></html>"),
  // after which the report is whole.
  void Rodape(bool comHora = false);
  void Encerra(const QString& fecho = QStringLiteral("</body></html>"));
  // Closes the file (a failed flush raises) and returns true when Fim() was
  // reached; a report that did not reach it is removed.
  bool Conclui();

  // Tables and rows of any shape: a caption over several lines of the file
  // or with cells spanning columns, rows coloured by the caller.
  // Opens a data table as AbreTabela does, without writing its caption row
  // (the caller writes it with LinhaNaCor).
  void AbreTabelaSemTitulos(const TTabela& tabela);
  // One row in the given colour (empty: a bare "<tr>"), its cells written as
  // Linha() writes them; with no data table open the cells take only their
  // own class and attributes (the title tables). The row's own attributes,
  // when given, go before its colour ("<tr valign=top bgcolor=#FFFFFF>").
  void LinhaNaCor(const QString& cor, const QList<TCelula>& celulas, const QString& atributosLinha = {});
  // One row in the next colour of the page's alternation (CorAlternada).
  void LinhaAlternada(const QList<TCelula>& celulas) { LinhaNaCor(CorAlternada(), celulas); }
  // A table inside one cell of a row of its own of the open table: "<tr><td "
  // + atributosCelula + "><table " + its attributes + ">", no caption row. Its
  // rows take its columns and colours (an Alternada one goes on with the
  // page's alternation, not reset); FechaTabela() goes back to the outer one.
  void AbreTabelaNaCelula(const QString& atributosCelula, const TTabela& tabela);
  // Further caption cells on a line of their own, after those AbreTabela
  // wrote, appended to the open table's columns (columns shown on a choice).
  void MaisColunas(const QList<TColuna>& colunas);
  // A small table as the markup of one cell, all on the cell's line: "<table "
  // + atributos + ">", each row "<tr>" and its cells (only their own
  // attributes, texts escaped), then "</table>".
  static QString TabelaNaCelula(const QString& atributos, const QList<QList<TCelula>>& linhas);

private:
  QString corDaLinha(TTipoLinha tipo);
  struct Estado;
  std::unique_ptr<Estado> e_;
  QString nome_;
};

// Page length of the reports that print pages: the parameter
// "LINHAS POR PAGINA HTML" as a whole number (0 when empty).
int LinhasPorPaginaHtml();

// Counts rows into pages of N + 1 rows (N below 0 counts as 0).
class TPaginacao {
public:
  explicit TPaginacao(int linhasPorPagina) : n_(linhasPorPagina < 0 ? 0 : linhasPorPagina) {}
  // Called once before each row: true when a page begins with it (the first
  // row, and the row after a page already holding N + 1 rows).
  bool NovaPagina();
  int Pagina() const { return pagina_; }

private:
  int n_;
  int pagina_ = 0;
  int naPagina_ = 0;
};


// Runs a report from its button through ExecutaBotao (shared/ExecutaBotao.h:
// waiting cursor and button disabled while `escreve` writes the page, any
// error shown, cursor and button restored); the partial file is closed and
// removed before the message, and the viewer opens the report only when it
// was written whole. Returns true when it was.
bool ExecutaRelatorio(TControl* botao, const QString& nome, const std::function<void(TRelatorioHtml&)>& escreve,
                      TObject* janela = nullptr);
