/*
 * Produces an inventory register book and an inventory spreadsheet for one branch. Every run goes
 * through Executa, which works inside one work transaction. There it calls the inventario2
 * procedure with the branch and the entered value, and streams the branch's non-zero estinv2 rows
 * into a writer. It commits only after the writer is done. EscreveLivroInventario lays the rows
 * out in numbered pages with heads, a total and opening and closing terms;
 * EscrevePlanilhaInventario writes a single bordered table.
 */
#include "stock_reports/UnitInventario2.h"
#include "shared/Dinheiro.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "shared/Transacao.h"

#include <QRegularExpression>

void PreparaInventario2(TIBDatabase* banco, TIBTransaction* tr, int filial, Currency valor) {
  // The procedure runs in transaction tr, the same one ConsultaInventario2 reads with, so the
  // query sees its changes before the commit.
  TConsulta q(banco, QStringLiteral("select * from inventario2(:FILIAL, :VALOR)"), tr);
  q.Param(QStringLiteral("FILIAL"), filial).Param(QStringLiteral("VALOR"), valor);
  q.Abre();  // the procedure does its work before its one row
}

void ConsultaInventario2(TIBDatabase* banco, TIBTransaction* tr, int filial, const TSaida<TLinhaInventario2>& saida) {
  // Reads estinv2 rather than the live stock. The left joins keep stock rows whose item or goods
  // is missing, with empty texts.
  TConsulta q(banco,
              QStringLiteral("select qtest.codite, mercad.descri, mercad.refer, itens.comple, itens.tam, mercad.unid, "
                             "qtest.estinv2, mercad.precus from qtest "
                             "left join itens on itens.codite = qtest.codite "
                             "left join mercad on mercad.codmer = itens.codmer "
                             "where qtest.estinv2 <> 0 and qtest.loja = :FILIAL "
                             "order by upper(mercad.descri), mercad.codmer, itens.comple, itens.tam"),
              tr);
  q.Param(QStringLiteral("FILIAL"), filial);
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaInventario2 l;
    l.CodIte = q.Inteiro(0);
    l.Descri = q.Texto(1);
    l.Refer = q.Texto(2);
    l.Comple = q.Texto(3);
    l.Tam = q.Texto(4);
    l.Unid = q.Texto(5);
    l.Quantidade = q.Dinheiro(6);
    l.PreCus = q.Dinheiro(7);
    // For example, 3 units at 12.50 give 37.50. No total row is emitted; the writers add the
    // values up themselves.
    l.Valor = l.PreCus * l.Quantidade;
    saida(l);
  }
}

// --- pages ------------------------------------------------------------------

namespace {
QString Descricao(const TLinhaInventario2& l) {
  return TextoHtml(l.Descri + QLatin1Char(' ') + l.Refer + QLatin1Char(' ') + l.Comple + QLatin1Char(' ') + l.Tam);
}

void CabecalhoFolha(TRelatorioHtml& r, const TLivroInventario& livro, int folha) {
  // Sheet 2, the first list page, follows the tables opened at the start of the book. From sheet 3
  // on, the previous page's tables are closed with a rule and a page break, then reopened.
  if (folha > 2) {
    r.Html(QStringLiteral("<tr><td colspan=4><hr>"));
    r.FechaTabela();
    r.FechaTabela();
    r.QuebraPagina();
    r.Html(QStringLiteral("<table width=100%>"));
    r.Html(QStringLiteral("<tr><td><table width=100% class=p11x>"));
  }
  const TDadosFilial& e = livro.Empresa;
  r.Html(QStringLiteral("<tr><td colspan=4>"));
  r.Html(QStringLiteral("<table width=100% class=p11c>"));
  r.Html(QStringLiteral("<tr><td colspan=3 class=p3l><b>Livro Registro de Inventário</b>"));
  r.Html(QStringLiteral("<tr><td class=p3l><b>Empresa:<td colspan=2 class=p3l><b>") + TextoHtml(e.RazSoc));
  r.Html(QStringLiteral("<tr><td class=p3l><b>CNPJ:<td colspan=2 class=p3l><b>") + TextoHtml(e.Cnpj));
  r.Html(QStringLiteral("<tr><td class=p3l><b>Inscr.Est.:<td colspan=2 class=p3l><b>") + TextoHtml(e.InsEst));
  r.Html(QStringLiteral("<tr><td colspan=3 class=p3l><b>Livro ") + TextoHtml(livro.Livro) + QStringLiteral(" - Folha ") +
         QString::number(folha) + QStringLiteral(" - Posição do Estoque em ") + TextoHtml(livro.Encerramento));
  r.FechaTabela();
  r.Html(QStringLiteral("<tr><td>Descrição da Mercadoria<td class=p3>Estoque<td class=p3>Pr.Custo<td class=p3>Vl.Total"));
}

void Termo(TRelatorioHtml& r, const TLivroInventario& livro, bool abertura, int folhas) {
  const TDadosFilial& e = livro.Empresa;
  // Closes the two table levels left open by the caller before the page break.
  r.FechaTabela();
  r.FechaTabela();
  r.QuebraPagina();
  r.Html(QStringLiteral("<table width=100%>"));
  r.Html(QStringLiteral("<tr><td><table width=100% class=p11x>"));
  r.Html(QStringLiteral("<tr><td colspan=4><table width=100% class=p11c>"));
  r.Html(QStringLiteral("<tr><td colspan=2 class=p3l><b>") + TextoHtml(e.RazSoc) + QStringLiteral("</b>"));
  r.Html(QStringLiteral("<tr><td class=p3l><b>&nbsp;</b>"));
  // The opening term is sheet 1; the closing term is the last sheet, numbered `folhas`.
  r.Html(QStringLiteral("<td class=p3><b>Folha ") + QString::number(abertura ? 1 : folhas) + QStringLiteral("</b>"));
  r.FechaTabela();
  r.Html(QStringLiteral("<tr><td colspan=4><table width=100% class=p11x>"));
  r.Html(QStringLiteral("<tr><td width=20%>&nbsp;<td width=60%>"));
  r.Html(QStringLiteral("<table width=100% class=p11x>"));
  r.Html(QStringLiteral("<tr height=100><td>&nbsp;"));
  r.Html(QStringLiteral("<tr><td class=p6>TERMO DE ") + (abertura ? QStringLiteral("ABERTURA") : QStringLiteral("ENCERRAMENTO")));
  r.Html(QStringLiteral("<tr height=60><td>&nbsp;"));
  const QString t = QString::number(folhas);
  r.Html(QStringLiteral("<tr><td class=p3l>Contem o presente livro ") + t +
         QStringLiteral(" folhas numeradas sequencialmente de 1 a ") + t +
         QStringLiteral(", já escrituradas por sistema de processamento eletrônico de dados, que serviu como LIVRO "
                        "REGISTRO DE INVENTÁRIO número de ordem ") +
         TextoHtml(livro.Livro) + QStringLiteral(" da empresa ") + TextoHtml(e.RazSoc) + QStringLiteral(", situada a ") +
         TextoHtml(e.Ender) + QStringLiteral(", bairro ") + TextoHtml(e.Bairro) + QStringLiteral(", cep ") +
         TextoHtml(e.Cep) + QStringLiteral(", na cidade de ") + TextoHtml(e.Cidade) + QLatin1Char('/') +
         TextoHtml(e.Estado) + QStringLiteral(", regularmente inscrita no CNPJ/MF sob NR ") + TextoHtml(e.Cnpj) +
         QStringLiteral(", no estado sob Inscrição NR ") + TextoHtml(e.InsEst) +
         QStringLiteral(" e registrada na Junta Comercial do Estado sob NR ") + TextoHtml(e.RegJunCom) +
         QStringLiteral(" em ") + TextoHtml(e.DatRegJunCom) + QLatin1Char('.'));
  r.Html(QStringLiteral("<tr height=60><td>&nbsp;"));
  r.Html(QStringLiteral("<tr><td class=p3l>") + TextoHtml(e.Cidade) + QStringLiteral(", ") +
         TextoHtml(abertura ? livro.Abertura : livro.Encerramento) + QLatin1Char('.'));
  r.Html(QStringLiteral("<tr height=60><td>&nbsp;"));
  r.Html(QStringLiteral("<tr><td class=p3l>") + QString(45, QLatin1Char('_')));
  // Static so the pattern is compiled once; it splits the registration text on CRLF, CR or LF.
  static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
  if (!e.TexRegJunCom.isEmpty())
    for (const QString& linha : e.TexRegJunCom.split(quebra)) r.Html(QStringLiteral("<tr><td class=p3l>") + TextoHtml(linha));
  r.FechaTabela();
  r.Html(QStringLiteral("<td width=20%>&nbsp;"));
  r.FechaTabela();
}
}  // namespace

void EscreveLivroInventario(TRelatorioHtml& r, const TLivroInventario& livro,
                            const std::function<void(const TSaida<TLinhaInventario2>&)>& linhas) {
  r.Inicio(QStringLiteral("<html><body topmargin=0 leftmargin=50>"));
  r.Html(QStringLiteral("<tr><td><table width=100% class=p11x>"));
  // A page length below 1 becomes 1, so every page holds at least one line.
  const int n = std::max(1, livro.LinhasPorPagina);
  int folha = 1, naFolha = 0;
  Currency total;
  linhas([&](const TLinhaInventario2& l) {
    // The first line, and the first line after each full page, writes a page head with the next
    // sheet number. Sheet 1 is left for the opening term.
    if (folha == 1 || naFolha >= n) {
      CabecalhoFolha(r, livro, ++folha);
      naFolha = 0;
    }
    r.Html(QStringLiteral("<tr><td>") + Descricao(l) + QStringLiteral("<td class=p3>") +
           FormataQuantidade(l.Quantidade) + QStringLiteral("<td class=p3>") +
           Dinheiro(l.PreCus) + QStringLiteral("<td class=p3>") + Dinheiro(l.Valor));
    ++naFolha;
    total += l.Valor;
  });
  // Closes the last page's table and writes the stock total in a table of its own.
  r.FechaTabela();
  r.Html(QStringLiteral("<tr><td><table width=100% class=p11a>"));
  r.Html(QStringLiteral("<tr><td class=p5>Valor Total do Estoque: &nbsp; ") + Dinheiro(total));
  r.FechaTabela();
  // The book's sheets: the opening term, the list pages, the closing term.
  const int folhas = folha + 1;
  // Both terms are written after the list: the opening term first, then the closing term.
  Termo(r, livro, true, folhas);
  Termo(r, livro, false, folhas);
  r.FechaTabela();
  r.Encerra();
}

void EscrevePlanilhaInventario(TRelatorioHtml& r, const std::function<void(const TSaida<TLinhaInventario2>&)>& linhas) {
  // The spreadsheet has no page heads, terms or total.
  r.Html(QStringLiteral("<table border=1>"));
  r.Html(QStringLiteral("<tr><th>Código"));
  r.Html(QStringLiteral("<th>Descrição"));
  r.Html(QStringLiteral("<th class=p3>Qtde"));
  r.Html(QStringLiteral("<th class=p3>Unid"));
  r.Html(QStringLiteral("<th class=p3>Vlr.Unit."));
  r.Html(QStringLiteral("<th class=p3>Vlr.Total"));
  linhas([&](const TLinhaInventario2& l) {
    // Quantity keeps three decimals, unit and total value two, with the format's padding trimmed.
    r.Html(QStringLiteral("<tr><td>") + QString::number(l.CodIte) + QStringLiteral("<td>") + Descricao(l) +
           QStringLiteral("<td class=p3>") + FormataValor(QStringLiteral("########0.000"), l.Quantidade).trimmed() +
           QStringLiteral("<td class=p3>") + TextoHtml(l.Unid) + QStringLiteral("<td class=p3>") +
           FormataValor(QStringLiteral("########0.00"), l.PreCus).trimmed() + QStringLiteral("<td class=p3>") +
           FormataValor(QStringLiteral("########0.00"), l.Valor).trimmed());
  });
  r.Encerra(QStringLiteral("</table>"));
}

// --- the form ---------------------------------------------------------------

TFormInventario2::TFormInventario2(TComponent* Owner)
    : TFormRelatorioEstoque(Owner, QStringLiteral("FormInventario2"), QStringLiteral("Antigo Livro Registro de Inventário")) {
  FilialVazia();
  PeriodoVazio();
  Filial();
  Campos().Nota(QStringLiteral("(Obrigatória)"));
  EditDatIni = CriaData(this, QStringLiteral("EditDatIni"));
  Campos().Linha(QStringLiteral("Data Abertura:"), EditDatIni);
  EditDatFim = CriaData(this, QStringLiteral("EditDatFim"));
  Campos().Linha(QStringLiteral("Data Encerramento:"), EditDatFim);
  EditLivro = Texto(QStringLiteral("EditLivro"), QStringLiteral("Nr de Ordem do Livro:"), 10);
  // The value entered here is passed to the inventario2 procedure as VALOR.
  EditValBas = CriaCalc(this, QStringLiteral("EditValBas"), {.Formato = QStringLiteral("###,###,###,##0.00")});
  Campos().Linha(QStringLiteral("Valor Total:"), EditValBas);
  IBTransactionTrab = CriaTransacaoTrab(this);
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("Inventario"),
                 [this](TRelatorioHtml& r) { EscreveLivro(r); });
  // The spreadsheet button is stored so that the book run can disable it.
  BitBtn2 = BotaoRelatorio(QStringLiteral("BitBtn2"), QStringLiteral("Gerar Planilha"), QStringLiteral("Inventario"),
                           [this](TRelatorioHtml& r) { EscrevePlanilha(r); });
}

void TFormInventario2::Executa(
    TBitBtn* outro, const std::function<void(const std::function<void(const TSaida<TLinhaInventario2>&)>&)>& escreve) {
  // The branch and the value are read before any button is disabled, so an exception here leaves
  // the other button untouched.
  const int filial = FilialObrigatoria(false);
  const Currency valor = EditValBas->AsCurrency();
  // The pressed button is off while the frame runs the report; the other too.
  outro->SetEnabled(false);
  try {
    // The procedure and the reading share this transaction. It is committed only after the writer
    // has consumed every row.
    TTransacao t(IBTransactionTrab);
    PreparaInventario2(Banco(), IBTransactionTrab, filial, valor);
    escreve([&](const TSaida<TLinhaInventario2>& saida) { ConsultaInventario2(Banco(), IBTransactionTrab, filial, saida); });
    t.Commit();
  } catch (...) {
    // On any exception the other button is re-enabled before the exception is passed on.
    outro->SetEnabled(true);
    throw;
  }
  outro->SetEnabled(true);
}

void TFormInventario2::EscreveLivro(TRelatorioHtml& r) {
  TLivroInventario livro;
  const int filial = FilialObrigatoria(false);
  // The book's terms and page heads name both dates: none may be blank.
  for (const auto& [data, rotulo] : {std::pair{EditDatIni, "Data Abertura"}, std::pair{EditDatFim, "Data Encerramento"}})
    if (!DataDoFiltro(data->Text()).isValid()) {
      data->SetFocus();
      throw EFiltroInvalido(QStringLiteral("Informe a %1 do livro!").arg(QLatin1String(rotulo)));
    }
  // Without branch data an empty record is used, so the heads and terms print blanks.
  livro.Empresa = LeDadosFilial(Banco(), filial).value_or(TDadosFilial{});
  livro.Livro = EditLivro->Text();
  livro.Abertura = EditDatIni->Text();
  livro.Encerramento = EditDatFim->Text();
  // No page length set (or not a number): the usual 50.
  bool numero = false;
  const int n = LeParametro(QStringLiteral("LINHAS POR PAGINA HTML")).toInt(&numero);
  livro.LinhasPorPagina = numero && n > 0 ? n : 50;
  Executa(BitBtn2, [&](const auto& linhas) { EscreveLivroInventario(r, livro, linhas); });
}

void TFormInventario2::EscrevePlanilha(TRelatorioHtml& r) {
  // The spreadsheet skips the date checks and the page length, and disables the book button.
  Executa(BitBtn1, [&](const auto& linhas) { EscrevePlanilhaInventario(r, linhas); });
}
