/*
 * Writes the cash reports as HTML through TRelatorioHtml: the cash movement, the per-store
 * movement, the receipts summary, the cash differences and three card-checking pages. The first
 * four writers open a heading and a table, then give the caller's query a callback that writes
 * each row as it arrives, and close the table and the page once the query returns. The cash
 * movement goes through PaginaMovtoCaixa, which turns a stream of typed rows into one table per
 * section. It keeps an open-table flag and a separate colour toggle for the payment-form rows. The
 * card pages take data already gathered and write fixed rows.
 */
#include "cash/RelatoriosCaixaHtml.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"

namespace {

using Celulas = QList<TCelula>;

// Cell classes shared by the column definitions below.
const QString p3 = QStringLiteral("p3"), p3c = QStringLiteral("p3c");

// Money cells go through TCelula::Dinheiro everywhere in the file.
TCelula V(Currency c) { return TCelula::Dinheiro(c); }
// A cell of the program's own caption, written as it stands.
TCelula M(const QString& s) { return TCelula(THtml{s}); }
// A cell with no class spanning n columns, empty.
TCelula Vazia(int n) { return TCelula(QString()).Classe(QString()).Abrange(n); }
// A column with no caption and the given class, for tables whose heading row is written
// separately.
TColuna C(const QString& classe = {}) { return TColuna{{}, classe}; }

// Period filter line: inicio and fim as given, joined by " a ".
void Periodo(TRelatorioHtml& r, const QString& inicio, const QString& fim) {
  r.Filtro(QStringLiteral("Período:"), inicio + QStringLiteral(" a ") + fim);
}

// ---------------------------------------------------------------------------
// Cash movement: one table a section; one row-colour toggle runs through
// every section (white first after a reset).

class PaginaMovtoCaixa {
public:
  // vazioVenda_ counts the cells before a sale's payment form: five customer cells, three phone
  // cells when phones are shown, the value and the seller, plus two more with formato2. E.g. with
  // phones on and formato2 off it is 7 + 3 = 10. vazioRecebimento_ covers only the customer cells:
  // 5, or 8 with phones.
  PaginaMovtoCaixa(TRelatorioHtml& r, const CabecalhoMovtoCaixa& cab, const ConfigMovtoCaixa& cfg)
      : r_(r), cab_(cab), cfg_(cfg), vazioVenda_(7 + (cfg.formato2 ? 2 : 0) + (cab.telefones ? 3 : 0)),
        vazioRecebimento_(cab.telefones ? 8 : 5) {}

  void Cabecalho() {
    // The cash movement's heading row is not bold; the title's line goes on with the branch and register.
    r_.Inicio();
    r_.AbreTitulos();
    // The store name comes first, in its own table, which is closed before the title table opens.
    r_.LinhaNaCor(QStringLiteral("C0E0C0"), {TCelula(cab_.nomfan, QStringLiteral("class=p6"))});
    r_.FechaTabela();
    r_.AbreTitulos();
    // The title cell spans two columns and is continued with the branch and the register, both
    // escaped by TextoHtml.
    r_.LinhaNaCor(QString(), {TCelula(QStringLiteral("Relatório de Movimento de Caixa"), QStringLiteral("class=p5 colspan=2"))
                                  .Continua(THtml{QStringLiteral(" - Filial: ") + TextoHtml(cab_.filial)})
                                  .Continua(THtml{QStringLiteral(" - Caixa: ") + TextoHtml(cab_.caixa)})});
    Periodo(r_, cab_.inicio, cab_.fim);
    // The seller line appears only when a seller was filtered.
    if (!cab_.vendedor.isEmpty()) r_.Filtro(QStringLiteral("Vendedor(a):"), cab_.vendedor, QStringLiteral("class=p5"));
    r_.FechaTabela();
  }

  // Each row as it comes: a Secao row closes the section before and opens its own.
  void Linha(const LinhaMovtoCaixa& l) {
    // A Secao row first closes the open table, so each section needs just one Secao row; a second
    // one for the same section would start a new table.
    if (l.tipo == TTipoLinha::Secao) {
      FechaSecao();
      AbreSecao(l.secao);
      return;
    }
    switch (l.secao) {
      case SecaoMovtoCaixa::Vendas: Venda(l); break;
      case SecaoMovtoCaixa::Recebimentos: Recebimento(l); break;
      case SecaoMovtoCaixa::Entradas:
      case SecaoMovtoCaixa::Saidas: Gaveta(l); break;
      case SecaoMovtoCaixa::Formas: Forma(l); break;
      case SecaoMovtoCaixa::Cartoes: Cartao(l); break;
      case SecaoMovtoCaixa::Fechamento: Fechamento(l.fechamento); break;
      case SecaoMovtoCaixa::Log: LogSupervisor(l.log); break;
      // Declaration rows carry nothing; the whole section is its heading, written by AbreSecao.
      case SecaoMovtoCaixa::Declaracao: break;
    }
  }

  // Closes the last section before ending the page; if no section was ever opened, only the page
  // end is written.
  void Fim() {
    FechaSecao();
    r_.Fim();
  }

private:
  // Idempotent: a second call writes nothing, so Linha and Fim can call it without checking first.
  void FechaSecao() {
    if (aberta_) r_.FechaTabela();
    aberta_ = false;
  }

  // The columns of the customer's cells that open a sale's or receipt's first row.
  QList<TColuna> ColunasCliente() const {
    // Columns in the order Cliente writes its cells: date/time, user, code, name, the three phone
    // columns when shown, then the marks.
    QList<TColuna> c{C(p3c), C(p3c), C(p3), C()};
    if (cab_.telefones) c << C() << C() << C();
    return c << C(p3c);
  }
  // Their captions, over two or three lines of the file.
  Celulas TitulosCliente() const {
    // "Cliente" spans two columns, over the code and the name; the trailing blank sits over the
    // marks.
    Celulas t{QStringLiteral("Data / Hora"), QStringLiteral("Dig."),
              TCelula(QStringLiteral("Cliente")).Classe(QString()).Abrange(2)};
    if (cab_.telefones)
      t << TCelula(QStringLiteral("Fone Res")).NaLinhaSeguinte() << QStringLiteral("Celular") << QStringLiteral("Fone Com.");
    return t << TCelula::Espaco().NaLinhaSeguinte();
  }
  // A section's heading row across the table.
  void TituloSecao(int colunas, const QString& titulo) {
    // E.g. colunas 12 gives "colspan=12 class=p3c"; the cell's own class is set empty so that only
    // these attributes apply.
    const QString atributos = QStringLiteral("colspan=") + QString::number(colunas) + QStringLiteral(" class=p3c");
    r_.LinhaNaCor(QStringLiteral("C0E0C0"), {TCelula(titulo, atributos).Classe(QString())});
  }

  // The open flag is set first, so FechaSecao closes this table at the next Secao row or at Fim;
  // each case opens exactly one table.
  void AbreSecao(SecaoMovtoCaixa secao) {
    aberta_ = true;
    const QString titulos = QStringLiteral("E0F0C0");
    switch (secao) {
      case SecaoMovtoCaixa::Vendas: {
        // Columns and captions are built side by side, in the order Venda writes its cells; any
        // change here must be made in Venda too.
        QList<TColuna> colunas = ColunasCliente();
        colunas << C(p3) << C(p3c);
        Celulas t = TitulosCliente();
        t << QStringLiteral("Valor da Venda") << QStringLiteral("Vend.");
        if (cfg_.formato2) {
          colunas << C(p3c) << C(p3c);
          t << TCelula(QStringLiteral("Qt.Peças")).NaLinhaSeguinte() << TCelula(QStringLiteral("Cred.Aberto")).NaLinhaSeguinte();
        }
        colunas << C() << C(p3) << C(p3c);
        t << TCelula(QStringLiteral("Forma de Pagto")).NaLinhaSeguinte() << QStringLiteral("Valor do Pagto")
          << QStringLiteral("Sit.");
        if (cfg_.obs) {
          colunas << C(p3c);
          t << TCelula(QStringLiteral("Obs.")).NaLinhaSeguinte();
        }
        r_.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"), .Colunas = colunas});
        // The heading spans 15 or 12 columns, depending only on whether phones are shown.
        TituloSecao(cab_.telefones ? 15 : 12, QStringLiteral("VENDAS"));
        r_.LinhaNaCor(titulos, t);
        break;
      }
      case SecaoMovtoCaixa::Recebimentos: {
        QList<TColuna> colunas = ColunasCliente();
        colunas << C() << C(p3);
        r_.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"), .Colunas = colunas});
        TituloSecao(cab_.telefones ? 12 : 9, QStringLiteral("RECEBIMENTOS DE CREDIÁRIO"));
        r_.LinhaNaCor(titulos, TitulosCliente() << QStringLiteral("Forma de Pagto") << QStringLiteral("Valor do Pagto"));
        break;
      }
      case SecaoMovtoCaixa::Entradas:
      case SecaoMovtoCaixa::Saidas: {
        // Entradas and Saidas share one layout; only Entradas adds the Dados Adicionais caption.
        const bool entradas = secao == SecaoMovtoCaixa::Entradas;
        r_.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"), .Colunas = {C(p3c), C(), C(p3), C(p3), C(p3), C()}});
        TituloSecao(entradas ? 7 : 6, entradas ? QStringLiteral("ENTRADAS DE CAIXA") : QStringLiteral("SAÍDAS DE CAIXA"));
        Celulas t{TCelula(QStringLiteral("Data / Hora")).NaLinhaSeguinte(), QStringLiteral("Descrição"), QStringLiteral("Dinheiro"),
                  QStringLiteral("Ch.Vista"), QStringLiteral("Ch.Pre")};
        if (entradas) t << QStringLiteral("Dados Adicionais");
        r_.LinhaNaCor(titulos, t);
        break;
      }
      case SecaoMovtoCaixa::Formas:
        r_.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"), .Colunas = {C(), C(), C(p3), C(p3), C(p3)}});
        r_.LinhaNaCor(QStringLiteral("C3E3E3"),
                      {TCelula(QStringLiteral("TOTAIS POR FORMA DE PAGAMENTO:"), QStringLiteral("width=30%")).NaLinhaSeguinte(),
                       QStringLiteral("Forma de Pagamento"), QStringLiteral("Pag.Ref.Vendas"), QStringLiteral("Rec.Crediário"),
                       QStringLiteral("Valor Total")});
        // Resets the forms' own toggle so that Forma's first flip gives white.
        clara_ = false;
        break;
      case SecaoMovtoCaixa::Cartoes:
        r_.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"), .Colunas = {C(), C(), C(p3), C(p3), C(p3), C(p3)}});
        r_.LinhaNaCor(titulos, {TCelula(QStringLiteral("TOTAIS POR CARTÃO:"), QStringLiteral("width=30%")).NaLinhaSeguinte(),
                                QStringLiteral("Cartão"), QStringLiteral("Débito Venda"), QStringLiteral("Crédito Venda"),
                                QStringLiteral("Débito Rec.Prest."), QStringLiteral("Total Geral")});
        // The card and log tables restart the report's alternation; the other sections carry it
        // on.
        r_.ReiniciaAlternancia();
        break;
      case SecaoMovtoCaixa::Fechamento:
        r_.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"), .Colunas = {C(), C(), C(p3), C(p3)}});
        r_.LinhaNaCor(titulos, {TCelula(QStringLiteral("FECHAMENTO DE CAIXA:"), QStringLiteral("width=30%")).NaLinhaSeguinte(),
                                QStringLiteral("DESCRIÇÃO"), TCelula::Espaco(), QStringLiteral("VALOR")});
        break;
      case SecaoMovtoCaixa::Log:
        r_.AbreTabelaSemTitulos(
            {.Atributos = QStringLiteral("class=p11c"), .Colunas = {C(p3c), C(p3c), C(p3c), C(QStringLiteral("p3l"))}});
        r_.LinhaNaCor(titulos, {QStringLiteral("Data/Hora"), QStringLiteral("Usuário Login"), QStringLiteral("Supervisor"),
                                QStringLiteral("Descrição da Operação")});
        r_.ReiniciaAlternancia();
        break;
      case SecaoMovtoCaixa::Declaracao:
        r_.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"), .Colunas = {C(p3)}});
        // The declaration is a single caption row of fixed markup that ends in a signature line.
        r_.LinhaNaCor(titulos, {M(QString())
                                    .Continua(THtml{QStringLiteral(
                                        "<br>Declaro que conferi pessoalmente todos os lançamentos neste movimento de caixa "
                                        "sendo a expressão da verdade assino documento abaixo.")})
                                    .Continua(THtml{QStringLiteral("<br><br>Assinatura: ___________________________<br>&nbsp;")})});
        break;
    }
  }

  // A total row of the sales or receipts: blank cells under the customer's.
  void TotalCliente(const LinhaMovtoCaixa& l, int vazio) {
    // The blank span covers the cells before the payment form, so the label lands in the
    // payment-form column and the value under the payment value.
    r_.LinhaAlternada({TCelula::Espaco().Classe(p3).Abrange(vazio), M(l.rotulo), V(l.valor)});
  }

  void Venda(const LinhaMovtoCaixa& l) {
    // Total rows get the blank span. Data rows print one line per payment, so a sale with an empty
    // payment list prints nothing.
    if (l.tipo != TTipoLinha::Dados) return TotalCliente(l, vazioVenda_);
    const VendaCaixa& v = l.venda;
    bool primeira = true;
    for (const LinhaPagamento& p : v.pagamentos) {
      Celulas celulas;
      if (primeira) {
        // Only the first line carries the customer and sale cells; later lines replace them with
        // one empty cell spanning vazioVenda_.
        celulas = Cliente(v) << V(v.valliq) << v.vendedor;
        if (cfg_.formato2)
          celulas << QString::number(v.pecas) << (v.crediarioAberto ? QStringLiteral("S") : QStringLiteral("N"));
      } else {
        celulas << Vazia(vazioVenda_);
      }
      primeira = false;
      // The situation and, with cfg_.obs, the note are repeated on every payment line.
      celulas << p.forma << V(p.valor) << v.situacao;
      if (cfg_.obs) celulas << TCelula(v.obs).NaLinhaSeguinte();
      r_.LinhaAlternada(celulas);
    }
  }

  void Recebimento(const LinhaMovtoCaixa& l) {
    if (l.tipo != TTipoLinha::Dados) return TotalCliente(l, vazioRecebimento_);
    bool primeira = true;
    for (const LinhaPagamento& p : l.recebimento.pagamentos) {
      // Same layout as Venda with fewer cells: the customer on the first payment line, and an
      // empty span of vazioRecebimento_ on the lines after it.
      Celulas celulas = primeira ? Cliente(l.recebimento) : Celulas{Vazia(vazioRecebimento_)};
      primeira = false;
      r_.LinhaAlternada(celulas << p.forma << V(p.valor));
    }
  }

  void Gaveta(const LinhaMovtoCaixa& l) {
    const MovimentoGaveta& m = l.gaveta;
    // Total rows have no date or additional-data cell and write the description as it stands.
    if (l.tipo != TTipoLinha::Dados) {
      r_.LinhaAlternada({TCelula::Espaco().Classe(QString()), M(m.descricao), V(m.dinheiro), V(m.chequeVista), V(m.chequePre)});
      return;
    }
    Celulas celulas{m.dataHora, m.descricao, V(m.dinheiro), V(m.chequeVista), V(m.chequePre)};
    // Only entries have the extra cell; an empty text becomes a blank cell.
    if (l.secao == SecaoMovtoCaixa::Entradas)
      celulas << (m.dadosAdicionais.isEmpty() ? TCelula::Espaco() : TCelula(m.dadosAdicionais)).NaLinhaSeguinte();
    r_.LinhaAlternada(celulas);
  }

  // The payment forms' own two colours, white first.
  void Forma(const LinhaMovtoCaixa& l) {
    const LinhaFormaCaixa& f = l.forma;
    Celulas celulas{TCelula::Espaco(), M(f.rotulo), V(f.vendas)};
    // Total rows show the receipts sum with a blank total. Data rows show receipts and total only
    // for kinds that have receipts, and two blanks otherwise.
    if (l.tipo != TTipoLinha::Dados)
      celulas << V(f.recebimentos) << TCelula::Espaco();
    else if (f.comRecebimento)
      celulas << V(f.recebimentos) << V(f.total);
    else
      celulas << TCelula::Espaco() << TCelula::Espaco();
    // Toggled before use: clara_ is false after AbreSecao, so rows run white, D9F0F0, white, apart
    // from the report's own alternation.
    clara_ = !clara_;
    r_.LinhaNaCor(clara_ ? QStringLiteral("FFFFFF") : QStringLiteral("D9F0F0"), celulas);
  }

  void Cartao(const LinhaMovtoCaixa& l) {
    const LinhaCartao& c = l.cartao;
    // Data rows take the card name as text; total rows pass it through M.
    r_.LinhaAlternada({TCelula::Espaco(), l.tipo == TTipoLinha::Dados ? TCelula(c.nome) : M(c.nome), V(c.debito), V(c.credito),
                       V(c.debitoRec), V(c.Total())});
  }

  void LogSupervisor(const LinhaLogSupervisor& l) {
    // Four cells, in the order of the log heading.
    r_.LinhaAlternada({l.dataHora, l.usuarioLogin, l.supervisor, l.descricao});
  }

  // The first cells of a sale's or receipt's first row.
  Celulas Cliente(const MovimentoCliente& m) const {
    // These cells match ColunasCliente; the marks go through M because they hold &nbsp; entities.
    Celulas c{m.dataHora, m.usuario, m.codcli, m.nome};
    if (cab_.telefones) c << m.fones << m.celular << m.fontrab;
    return c << M(m.marcas);
  }

  // The value's parts (change, more, less) go on their own lines of the file.
  void Fechamento(const LinhaFechamento& l) {
    // The breakdown stays blank when all three parts are zero, or when the only part is mais and
    // it equals the value, which would just repeat it. E.g. troco 50, mais 0 and menos 10 give a
    // cell reading Troco 50, minus 10, then "=", before the value column.
    TCelula partes = TCelula::Espaco().NaLinhaSeguinte();
    const Currency zero;
    const bool semPartes = l.troco == zero && l.mais == zero && l.menos == zero;
    const bool soMais = l.troco == zero && l.menos == zero && l.mais == l.valor;
    const QString mascara = QStringLiteral("###,###,##0.00");
    if (!semPartes && !soMais) {
      if (l.troco != zero) partes = partes.Continua(THtml{QStringLiteral("Troco: ") + FormataValor(mascara, l.troco)});
      if (l.mais != zero) partes = partes.Continua(THtml{QStringLiteral(" + ") + FormataValor(mascara, l.mais)});
      if (l.menos != zero) partes = partes.Continua(THtml{QStringLiteral(" - ") + FormataValor(mascara, l.menos)});
      partes = partes.Continua(THtml{QStringLiteral(" =")});
    }
    r_.LinhaAlternada({TCelula::Espaco(), M(l.rotulo), partes, V(l.valor).NaLinhaSeguinte()});
  }

  // References only: the page must not outlive the report, header and config it was built with;
  // EscreveMovtoCaixa keeps all of them in scope.
  TRelatorioHtml& r_;
  const CabecalhoMovtoCaixa& cab_;
  const ConfigMovtoCaixa& cfg_;
  const int vazioVenda_, vazioRecebimento_;
  // True while a section table is open.
  bool aberta_ = false;
  // Forma's colour toggle, reset by AbreSecao for the Formas section.
  bool clara_ = false;
};

}  // namespace

void EscreveMovtoCaixa(TRelatorioHtml& relatorio, const CabecalhoMovtoCaixa& cab, const ConfigMovtoCaixa& config,
                       const std::function<void(const TSaida<LinhaMovtoCaixa>&)>& consulta) {
  // The caller's query drives the page: each row it passes to the callback is written at once, in
  // the order given. Fim runs only if the query returns normally.
  PaginaMovtoCaixa p(relatorio, cab, config);
  p.Cabecalho();
  consulta([&p](const LinhaMovtoCaixa& l) { p.Linha(l); });
  p.Fim();
}

void EscreveMovtoPorLoja(TRelatorioHtml& relatorio, const QString& inicio, const QString& fim,
                         const std::function<void(const TSaida<LinhaMovtoLoja>&)>& consulta) {
  TRelatorioHtml& r = relatorio;
  r.Cabecalho(QStringLiteral("Movimento Por Loja"), {{QStringLiteral("Período:"), inicio + QStringLiteral(" a ") + fim}});
  // One text column and eight money columns; the lambda writes the same nine cells per row, in the
  // same order.
  QList<TColuna> colunas{{QStringLiteral("Loja"), QStringLiteral("p3c")}};
  for (const char* t : {"Venda", "Recebimento", "Desc. Venda", "Juros Venda", "Desc. Rec.", "Juros Rec.", "Venda+Desc-Juros",
                        "Receb.+Desc-Juros"})
    colunas << TColuna{QString::fromUtf8(t), QStringLiteral("p3")};
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"), .Colunas = colunas, .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  auto linha = [&r](const LinhaMovtoLoja& l) {
    QList<TCelula> celulas{l.loja};
    // The last two values are derived by LinhaMovtoLoja's own methods.
    for (Currency c : {l.venda, l.recebimento, l.descVenda, l.jurosVenda, l.descRec, l.jurosRec, l.VendaLiquida(),
                       l.RecebimentoLiquido()})
      celulas << TCelula::Dinheiro(c);
    r.Linha(celulas);
  };
  consulta(linha);
  r.FechaTabela();
  r.Fim();
}

void EscreveResumoMovto(TRelatorioHtml& relatorio, const QString& inicio, const QString& fim,
                        const std::function<void(const TSaida<LinhaResumoMovto>&)>& consulta) {
  TRelatorioHtml& r = relatorio;
  // The title table is left open so that the period line joins it before it closes.
  r.AbreCabecalhoPagina(QStringLiteral("Resumo de Recebimentos"));
  Periodo(r, inicio, fim);
  r.FechaTabela();
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p2c"), .Colunas = {C(p3c), C(p3), C(p3), C(p3), C(p3)}});
  const QString largura = QStringLiteral("width=20%");
  // Heading row with fixed widths: 10% for the store and 20% for each of the four sums. The
  // two-line captions go through M so their <br> is kept.
  r.LinhaNaCor(QStringLiteral("E0F0C0"),
               {TCelula(QStringLiteral("Loja")).Com(QStringLiteral("width=10%")), TCelula(QStringLiteral("Vendas a Vista")).Com(largura),
                TCelula(QStringLiteral("Entradas a Vista")).Com(largura),
                M(QStringLiteral("Vendas com Cheque Pré<br>ou Cartão de Crédito")).Com(largura),
                M(QStringLiteral("Recebimentos<br>de Crediário")).Com(largura)});
  auto linha = [&r](const LinhaResumoMovto& l) {
    r.LinhaAlternada({l.loja, V(l.vendaAvista), V(l.vendaEntradas), V(l.vendaChecar), V(l.recebimentos)});
  };
  consulta(linha);
  r.FechaTabela();
  r.Fim();
}

void EscreveDiferCaixa(TRelatorioHtml& relatorio, const QString& filial, const QString& caixa,
                       const QString& inicio, const QString& fim,
                       const std::function<void(const TSaida<LinhaDiferCaixa>&)>& consulta) {
  TRelatorioHtml& r = relatorio;
  r.AbreCabecalhoPagina(QStringLiteral("Diferenças de Caixa"));
  // Appended to the title's line while the heading table is still open; the branch and the
  // register are escaped.
  r.Html(QStringLiteral(" - Filial: ") + TextoHtml(filial));  // the title's line goes on
  r.Html(QStringLiteral(" - Caixa: ") + TextoHtml(caixa));
  r.Filtro(QStringLiteral("Período:"), inicio + QStringLiteral(" a ") + fim);
  r.FechaTabela();
  // Nine columns, the date and eight sums, which the lambda writes in the same order.
  QList<TColuna> colunas{{QStringLiteral("Data"), QStringLiteral("p3c")}};
  for (const char* t : {"Saldo Inicial", "Receb. Vendas", "Receb. Prest.", "Entr. Caixa", "Saídas Caixa", "Saldo Calculado",
                        "Saldo Real", "Diferença"})
    colunas << TColuna{QString::fromUtf8(t), QStringLiteral("p3")};
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"), .Colunas = colunas, .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  auto linha = [&r](const LinhaDiferCaixa& l) {
    QList<TCelula> celulas{l.data};
    for (Currency c : {l.saldoInicial, l.recebVendas, l.recebPrest, l.entradas, l.saidas, l.saldoCalculado,
                       l.saldoReal, l.diferenca})
      celulas << TCelula::Dinheiro(c);
    r.Linha(celulas);
  };
  consulta(linha);
  r.FechaTabela();
  r.Fim();
}

// ---------------------------------------------------------------------------
// Card-sales checking

namespace {

// The page's heading; the title lines follow.
void AbreCartoes(TRelatorioHtml& r) {
  // The page heading table is closed at once; the title lines opened next are closed by
  // TabelaCartoes or by the caller.
  r.Inicio();
  r.AbreCabecalho();
  r.FechaTabela();
  r.AbreTitulos(QStringLiteral("class=p3c"));
}

// Closes the title lines and opens the table; its rows alternate from white.
void TabelaCartoes(TRelatorioHtml& r, const QList<TColuna>& colunas, const Celulas& titulos) {
  r.FechaTabela();
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"), .Colunas = colunas, .Alternada = true});
  r.LinhaNaCor(QStringLiteral("E0F0C0"), titulos);
}

// A cell holding an integer count.
TCelula Q(int n) { return TCelula(QString::number(n)); }

const QString p3l = QStringLiteral("p3l");

}  // namespace

void EscreveResumoCartoes(TRelatorioHtml& relatorio, const CabecalhoCartoes& cab, const ResumoCartao& resumo,
                          const SistemaCartao& s, const ComparacaoCartao& c) {
  TRelatorioHtml& r = relatorio;
  AbreCartoes(r);
  r.Titulo(QStringLiteral("Conferência do Resumo Diário do Cartão ") + cab.cartao);
  r.LinhaTitulo(QStringLiteral("Resumo do dia ") + cab.inicio + QStringLiteral(" da filial ") + cab.filial);
  // A blank unclassed cell over the labels, then the system value, the summary value, the
  // difference and two counts.
  TabelaCartoes(r, {C(p3l), C(p3), C(p3), C(p3), C(p3), C(p3)},
                {TCelula::Espaco().Classe(QString()), QStringLiteral("Sistem"), QStringLiteral("Resumo"), QStringLiteral("Diferença"),
                 QStringLiteral("QtVenPP"), QStringLiteral("QtPag")});
  // Every row is a label passed through M, followed by the given cells.
  auto linha = [&r](const QString& rotulo, const Celulas& celulas) { r.LinhaAlternada(Celulas{M(rotulo)} + celulas); };
  linha(QStringLiteral("Débito:"),
        {V(s.Debito()), V(resumo.valdeb), V(c.difDebito), Q(s.qtdVendasDeb), Q(s.qtdRecebimentosDeb)});
  // Parcels 1 to MaxParcelasCartao read index n-1, and parcel 1 is labelled A Vista. E.g. n = 3
  // gives "Crédito em 3x:" from index 2. Credit rows carry one count.
  for (int n = 1; n <= MaxParcelasCartao; ++n)
    linha(n == 1 ? QStringLiteral("Crédito A Vista:") : QStringLiteral("Crédito em %1x:").arg(n),
          {V(s.credito[n - 1]), V(resumo.valcre[n - 1]), V(c.difCredito[n - 1]), Q(s.qtdCredito[n - 1])});
  linha(QStringLiteral("TOTAIS:"), {V(s.Total()), V(c.resumoTotal), V(c.difTotal), Q(s.QtdTotal())});
  // The debit split rows carry only the system value.
  linha(QStringLiteral("Déb.Vendas:"), {V(s.debVendas)});
  linha(QStringLiteral("Déb.Receb.:"), {V(s.debRecebimentos)});
  r.FechaTabela();
  r.Fim();
}

void EscreveConferenciaCartoes(TRelatorioHtml& relatorio, const CabecalhoCartoes& cab,
                               const ListaCreditosCartao& lista) {
  TRelatorioHtml& r = relatorio;
  AbreCartoes(r);
  r.Titulo(QStringLiteral("Relatório de Conferência de Créditos do Cartão ") + cab.cartao + QStringLiteral(" (") + cab.tipo +
           QLatin1Char(')'));
  r.LinhaTitulo(QStringLiteral("No período de ") + cab.inicio + QStringLiteral(" a ") + cab.fim + QStringLiteral(" da filial ") +
                cab.filial);
  r.LinhaTitulo(QStringLiteral("Situação de Conferência: ") + cab.situacao);
  r.FechaTabela();
  r.AbreTabela({.Atributos = QStringLiteral("class=p11c"),
                .Colunas = {{QStringLiteral("Dt.Resumo"), p3c}, {QStringLiteral("Cartão"), p3c}, {QStringLiteral("Vlr.Resumo"), p3},
                            {QStringLiteral("Tipo"), p3c}, {QStringLiteral("PP"), p3c}, {QStringLiteral("QP"), p3c},
                            {QStringLiteral("Dt.Crédito"), p3c}, {QStringLiteral("Vlr.Crédito"), p3},
                            {QStringLiteral("Conferido"), p3c}},
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  // totalDia sums the current credit date; totalGeral takes in each day's total when the date
  // changes and at the end.
  Currency totalGeral, totalDia;
  // Starts invalid, so the first credit date does not print an empty day total.
  QDate diaAnterior;
  auto total = [&r](const QString& rotulo, const Celulas& valor) {
    // The label spans the first seven columns, which puts the value under Vlr.Crédito.
    r.Linha(Celulas{TCelula(rotulo).Classe(p3).Abrange(7)} + valor);
  };
  auto totalDoDia = [&] {
    if (diaAnterior.isValid())
      total(QStringLiteral("Total do Dia ") + diaAnterior.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char(':'), {V(totalDia)});
    totalGeral += totalDia;
    totalDia = Currency();
  };
  // A subtotal is written whenever datcre differs from the previous credit's date, so the list is
  // expected in credit-date order. E.g. 10 and 20 on one day, then 5 on the next, print day totals
  // of 30 and then 5, and a general total of 35.
  for (const CreditoCartao& k : lista.creditos) {
    if (k.datcre != diaAnterior) {
      totalDoDia();
      diaAnterior = k.datcre;
    }
    r.Linha({TCelula::Data(k.datres), k.nomfan, V(k.valres), k.tipo, Q(k.pp), Q(k.qp), TCelula::Data(k.datcre), V(k.valcre),
             k.conferido});
    totalDia += k.valcre;
  }
  // Flushes the last day; with an empty list nothing is printed here, and the general total is
  // zero.
  totalDoDia();
  // Spacer row before the general total.
  r.Linha({TCelula::Espaco().Classe(p3).Abrange(7)});
  total(QStringLiteral("Total Geral:"), {V(totalGeral)});
  r.FechaTabela();
  r.Fim();
}

void EscreveTotalizacaoCartoes(TRelatorioHtml& relatorio, const CabecalhoCartoes& cab, const TotalizacaoCartao& t,
                               bool incluiResumos) {
  TRelatorioHtml& r = relatorio;
  AbreCartoes(r);
  r.Titulo(QStringLiteral("Totalização de Resumos do Cartão ") + cab.cartao);
  r.LinhaTitulo(QStringLiteral("No período de ") + cab.inicio + QStringLiteral(" a ") + cab.fim + QStringLiteral(" da filial ") +
                cab.filial);
  Celulas titulos{TCelula::Espaco(), QStringLiteral("Vlr.Sistema")};
  if (incluiResumos) titulos << TCelula(QStringLiteral("Vlr.Resumo")).NaLinhaSeguinte();
  TabelaCartoes(r, {C(p3l), C(p3), C(p3)}, titulos);
  // Vlr.Resumo cells appear only with incluiResumos, matching the heading.
  auto linha = [&](const QString& rotulo, Currency sistema, Currency resumo) {
    Celulas celulas{M(rotulo), V(sistema)};
    if (incluiResumos) celulas << V(resumo).NaLinhaSeguinte();
    r.LinhaAlternada(celulas);
  };
  // The system debit is the sum of sales debits and receipt debits.
  linha(QStringLiteral("Débito:"), t.debVendas + t.debRecebimentos, t.resumoDebito);
  // One row per system credit parcel count. resumoCredito is read at the same indexes, so it needs
  // at least as many entries.
  for (int n = 1; n <= t.sistemaCredito.size(); ++n)
    linha(QStringLiteral("Crédito em %1x:").arg(n), t.sistemaCredito[n - 1], t.resumoCredito[n - 1]);
  // A blank separator spanning two columns.
  const TCelula vazia = TCelula::Espaco().Abrange(2);
  r.LinhaAlternada({vazia});
  linha(QStringLiteral("Total Geral:"), t.SistemaTotal(), t.ResumoTotal());
  r.LinhaAlternada({vazia});
  // The debit split rows, with plain label cells.
  r.LinhaAlternada({QStringLiteral("Total de Débitos ref. Vendas:"), V(t.debVendas)});
  r.LinhaAlternada({QStringLiteral("Total de Débitos ref. Recebimentos:"), V(t.debRecebimentos)});
  r.FechaTabela();
  r.Fim();
}
